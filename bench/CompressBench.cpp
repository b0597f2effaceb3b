// The wire codec against zlib's own deflate and inflate of the same bytes, on
// a 1 MB JSON text shaped like a server reply.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "utils/Compress.h"

namespace {

// Built once, on the first call, and kept until the process ends, so the benchmarks all work on
// the same bytes and the cost of building never falls inside a timed loop.
const std::string& jsonText()
{
    static const std::string text = [] {
        std::string out = "{\"command\":\"gettable\",\"success\":true,\"data\":{\"tableData\":{\"TableName\":"
                          "\"lssnprob\",\"Rows\":[";
        // The loop stops on size, not on a row count. A row takes at least 41 bytes, so 1 MB needs
        // at most about 25 600 rows and lesson stays below 1000. The zero padding relies on that:
        // 3 minus the digit count is unsigned and would wrap for a four-digit lesson.
        for (int i = 0; out.size() < 1024 * 1024; ++i) {
            if (i)
                out += ",";
            // Thirty problems to a lesson: i = 31 gives lesson 2, problem 2 and the row
            // "2|2|10|c|961/7|yes|QV.PC.L002.P02|X|1".
            int lesson = i / 30 + 1, problem = i % 30 + 1;
            out += "{\"r\":\"" + std::to_string(lesson) + "|" + std::to_string(problem) + "|" +
                   std::to_string(i * 7 % 23) + "|c|" + std::to_string(i * 31 % 997) + "/" +
                   std::to_string(i % 13 + 2) + "|" + (i % 3 ? "yes" : "no") + "|QV.PC.L" +
                   std::string(3 - std::to_string(lesson).size(), '0') + std::to_string(lesson) + ".P" +
                   (problem < 10 ? "0" : "") + std::to_string(problem) + "|X|" + std::to_string(i % 2) + "\"}";
        }
        return out + "]}}}";
    }();
    return text;
}

std::string zlibDeflate(const std::string& in)
{
    z_stream zs{};
    // Negative window bits select raw deflate, without zlib's header and checksum. zlibInflate
    // must pass the same value to read the result.
    deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case for these settings, so it follows deflateInit2, and the
    // single Z_FINISH call has room to end the stream. The unused tail is cut off afterwards by
    // total_out.
    std::string out(deflateBound(&zs, in.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A raw deflate stream does not carry its decoded length, so the caller passes it as size, and one
// inflate call can fill the whole buffer.
std::string zlibInflate(const std::string& in, size_t size)
{
    z_stream zs{};
    inflateInit2(&zs, -MAX_WBITS);
    std::string out(size, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}

void BM_compressGZEncodeString(benchmark::State& state)
{
    const std::string& text = jsonText();
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::Compress::compressGZEncodeString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_zlibDeflate(benchmark::State& state)
{
    const std::string& text = jsonText();
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibDeflate(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_decodeGZDecompressString(benchmark::State& state)
{
    const std::string& text = jsonText();
    // Encoded once outside the loop, so only decoding is timed. The byte rate below counts the
    // decoded text, not the wire form, which keeps it comparable with the compressing benchmarks.
    const std::string wire = qv::Compress::compressGZEncodeString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::Compress::decodeGZDecompressString(wire));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["wire_bytes"] = static_cast<double>(wire.size());
}

void BM_zlibInflate(benchmark::State& state)
{
    const std::string& text = jsonText();
    const std::string deflated = zlibDeflate(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibInflate(deflated, text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["deflated_bytes"] = static_cast<double>(deflated.size());
}

BENCHMARK(BM_compressGZEncodeString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decodeGZDecompressString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zlibInflate)->Unit(benchmark::kMillisecond);

} // namespace
