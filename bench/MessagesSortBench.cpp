// A re-sort of 1 000 messages by date and by sender: the messages sorter,
// its timer slices run back to back on the manual clock, beside
// std::stable_sort of the same records by the same key. Senders repeat, so
// runs of equal keys are part of the work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "mail/constants/SortingTypes.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesSorter.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

using namespace qv;
using namespace qv::mail;

namespace {

const MessageList& messages()
{
    static const MessageList list = [] {
        MessageList l;
        for (int i = 0; i < 1000; ++i) {
            // Dates and senders in a scrambled order, 40 senders in all.
            const int k = (i * 7919) % 1000;
            Json raw = {{"sender", "Sender " + std::to_string(k % 40)},
                        {"subject", "Subject " + std::to_string(k)},
                        {"date", "2026-" + std::to_string(1 + k % 12) + "-" + std::to_string(1 + k % 28) + " 10:" +
                                     std::to_string(10 + k % 50) + ":00"},
                        {"body", "hello"}};
            l.push_back(std::make_shared<MessageEntity>(raw, false));
        }
        return l;
    }();
    return list;
}

std::string keyOf(int64_t arg)
{
    return std::string(arg == 0 ? SortingTypes::BY_DATE_ASCEND : SortingTypes::BY_SENDER_ASCEND);
}

void BM_MessagesSorter(benchmark::State& state)
{
    platform::RunLoop loop(std::make_shared<platform::ManualClock>());
    const std::string key = keyOf(state.range(0));
    for (auto _ : state) {
        MessageList sorted;
        bool done = false;
        MessagesSorter sorter(messages(), key, [&](MessageList result) {
            sorted = std::move(result);
            done = true;
        });
        sorter.start();
        while (!done)
            loop.advance(42);
        benchmark::DoNotOptimize(sorted.data());
    }
}

void BM_StableSort(benchmark::State& state)
{
    const bool byDate = state.range(0) == 0;
    for (auto _ : state) {
        MessageList sorted = messages();
        if (byDate)
            std::stable_sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a->dateInt() < b->dateInt(); });
        else
            std::stable_sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a->sender() < b->sender(); });
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

// Argument: 0 by date, 1 by sender.
BENCHMARK(BM_MessagesSorter)->ArgName("sender")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSort)->ArgName("sender")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
