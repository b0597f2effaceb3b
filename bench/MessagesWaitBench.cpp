// How long the messages screen keeps the student waiting with a long
// mailbox: from the data handed to the module to its launch (parse, first
// sort and the lists' layout, each in its timer slices), and from a tap on
// the date header to the re-sorted list, on the manual clock at the
// program's 24 frames a second. Counters: wait_s, the clock time of the
// frames until it is done (the figure the student sees); ticks, those
// frames; work_ms, the processor time of all those frames; longest_frame_ms,
// the longest one (what a slice holds a frame up). The baseline is the same
// records sorted at once with std::stable_sort. Set QV_SOURCE_DIR to the repository.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MailboxKit.h"
#include "mail/main/Mail.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "mail/view/Messages.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/interfaces/IMessagesData.h"
#include "platform/codec/Json.h"

using namespace qv;
using namespace qv::platform;

namespace {

constexpr int FRAME_MS = benchkit::MAIL_FRAME_MS;

struct Wait {
    int ticks = 0;
    double workMs = 0, longestMs = 0;
};

// The module waited on: its launch with the data, and a re-sort by a tap.
struct WaitScene : benchkit::MailScene {
    // Frames until done() holds, each timed with its drawing.
    template <class Done>
    Wait until(Done&& done)
    {
        Wait w;
        for (int i = 0; i < 100000 && !done(); ++i) {
            const double ms = frame();
            ++w.ticks;
            w.workMs += ms;
            w.longestMs = std::max(w.longestMs, ms);
        }
        return w;
    }
    Wait load(int count)
    {
        const Json data = mail::Mail::generateMails(count, "unread");
        const auto start = std::chrono::steady_clock::now();
        mail->setMailData(data);
        const double inCall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Wait w = until([this] { return launched; });
        w.workMs += inCall;
        w.longestMs = std::max(w.longestMs, inCall);
        return w;
    }
    Wait resort()
    {
        sorted = false;
        auto hit = mail->messages()->sorting()->headers()[2]->hit();
        const Rect r = hit->bounds(stage.get());
        const auto start = std::chrono::steady_clock::now();
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
        const double inCall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Wait w = until([this] { return sorted; });
        w.workMs += inCall;
        w.longestMs = std::max(w.longestMs, inCall);
        return w;
    }
};

void report(benchmark::State& state, const Wait& w)
{
    state.counters["wait_s"] = w.ticks * FRAME_MS / 1000.0;
    state.counters["ticks"] = w.ticks;
    state.counters["work_ms"] = w.workMs;
    state.counters["longest_frame_ms"] = w.longestMs;
}

void messagesLaunch(benchmark::State& state)
{
    if (!benchkit::mailPackageReady(state))
        return;
    Wait w;
    for (auto _ : state) {
        WaitScene scene;
        w = scene.load(int(state.range(0)));
        if (!scene.launched)
            state.SkipWithError("the module never launched");
    }
    report(state, w);
}

void messagesResort(benchmark::State& state)
{
    if (!benchkit::mailPackageReady(state))
        return;
    Wait w;
    for (auto _ : state) {
        WaitScene scene;
        scene.load(int(state.range(0)));
        for (int i = 0; i < 24; ++i)
            scene.loop.advance(FRAME_MS);
        w = scene.resort();
        if (!scene.sorted)
            state.SkipWithError("the re-sort never ended");
    }
    report(state, w);
}

// The same records sorted at once by their date.
void messagesStableSort(benchmark::State& state)
{
    // The generated data kept: a loop over a member of the temporary would read it after its end.
    const Json data = mail::Mail::generateMails(int(state.range(0)), "unread");
    mail::MessageList list;
    for (const auto& raw : data["mails"])
        list.push_back(std::make_shared<mail::MessageEntity>(raw, false));
    if (list.size() != size_t(state.range(0))) {
        state.SkipWithError("the generated mailbox is not the size asked for");
        return;
    }
    for (auto _ : state) {
        mail::MessageList sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a->dateInt() > b->dateInt(); });
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

BENCHMARK(messagesLaunch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(messagesResort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(messagesStableSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
