#!/usr/bin/env bash
# A benchmark beside its baseline in split runs: each side in processes of
# its own, the two alternating, RUNS times each (default 5). Each process
# reports the median of its repetitions (real time per iteration); the
# medians of the runs are printed with their range, and the ratio of the two.
# The load average when the runs began and ended is printed with them.
#   bench/SplitRuns.sh PROGRAM SUBJECT_FILTER BASELINE_FILTER [RUNS]
# e.g. bench/SplitRuns.sh build-rel/bin/reader_drag_bench readerStripDragFrame readerStripPlainCairo
#      bench/SplitRuns.sh build-rel/bin/download_bench 'BM_DownloadWorker/bare:0' 'BM_PlainCurl/bare:0'
# Run from the repository (QV_SOURCE_DIR is set to it).
set -euo pipefail
program=$(realpath "$1")
subject=$2
baseline=$3
runs=${4:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
export QV_SOURCE_DIR=$root SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One process: the median real time of its repetitions, in ms.
one() {
  (cd "$root" && "$program" --benchmark_filter="$1" --benchmark_repetitions=5 \
     --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/out.json" 2>/dev/null)
  python3 - "$work/out.json" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1]))
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
medians = [b for b in data["benchmarks"] if b.get("aggregate_name") == "median"]
if not medians:
    sys.exit("no median in the run")
b = medians[0]
print(b["real_time"] * scale[b.get("time_unit", "ns")])
EOF
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
s=() b=()
for ((i = 1; i <= runs; i++)); do
  s+=("$(one "$subject")")
  b+=("$(one "$baseline")")
  echo "run $i: $subject ${s[-1]} ms, $baseline ${b[-1]} ms"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "${s[*]}" "${b[*]}" "$subject" "$baseline" <<'EOF'
import statistics, sys
s = [float(x) for x in sys.argv[1].split()]
b = [float(x) for x in sys.argv[2].split()]
ms, mb = statistics.median(s), statistics.median(b)
ratios = [x / y for x, y in zip(s, b)]
print(f"{sys.argv[3]}: median {ms:.4g} ms ({min(s):.4g}-{max(s):.4g})")
print(f"{sys.argv[4]}: median {mb:.4g} ms ({min(b):.4g}-{max(b):.4g})")
print(f"ratio of the medians {ms / mb:.2f}x (runs {min(ratios):.2f}-{max(ratios):.2f}x)")
EOF
