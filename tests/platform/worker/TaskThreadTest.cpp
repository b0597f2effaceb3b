/*
 * Tests TaskThread with real threads: each piece of work runs away from the loop, and its result
 * is handed to a second callback while the loop runs. The tests cover the order of delivery, a
 * piece that throws, and dropping the thread while a piece is running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/worker/TaskThread.h"

using namespace qv::platform;

namespace {

TEST(TaskThread, workRunsOffTheLoopAndResultsComeBackOnItInOrder)
{
    RunLoop loop;
    const auto loopThread = std::this_thread::get_id();
    std::vector<std::string> delivered;
    std::atomic<int> offLoop{0};
    {
        TaskThread thread(loop);
        // The index is captured by value, because the pieces run after this loop has moved on.
        for (int i = 0; i < 5; ++i)
            thread.run<std::string>(
                [&, i] {
                    // Adds 1 when the piece runs on another thread, so five pieces give 5.
                    offLoop += std::this_thread::get_id() != loopThread;
                    // The first piece is the slowest: order must not follow speed.
                    if (i == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    return "piece " + std::to_string(i);
                },
                [&](std::string result) {
                    EXPECT_EQ(std::this_thread::get_id(), loopThread);
                    delivered.push_back(std::move(result));
                });
        EXPECT_TRUE(delivered.empty()) << "nothing comes back within the call";
        // A piece counts as pending until its result is delivered, so all five count here, however
        // far the work has got.
        EXPECT_EQ(thread.pending(), 5u);
        ASSERT_TRUE(loop.runUntil([&] { return delivered.size() == 5; }));
        EXPECT_EQ(thread.pending(), 0u);
    }
    EXPECT_EQ(offLoop, 5);
    EXPECT_EQ(delivered, (std::vector<std::string>{"piece 0", "piece 1", "piece 2", "piece 3", "piece 4"}));
}

TEST(TaskThread, aFailingPieceReachesTheLoopsHandlerAndTheNextOnesStillRun)
{
    RunLoop loop;
    std::string caught;
    loop.setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            caught = ex.what();
        }
    });
    TaskThread thread(loop);
    bool failedDelivered = false;
    int next = 0;
    thread.run<int>([]() -> int { throw std::runtime_error("out of memory"); }, [&](int) { failedDelivered = true; });
    thread.run<int>([] { return 7; }, [&](int v) { next = v; });
    // Results keep their order, so once the second piece has delivered its 7 the first one's
    // failure has been reported.
    ASSERT_TRUE(loop.runUntil([&] { return next == 7; }));
    EXPECT_EQ(caught, "out of memory");
    EXPECT_FALSE(failedDelivered);
}

TEST(TaskThread, droppedWhileWorkingItWaitsForThePieceAndDeliversNothingLater)
{
    RunLoop loop;
    std::atomic<bool> started{false};
    bool delivered = false;
    {
        TaskThread thread(loop);
        thread.run<int>(
            [&] {
                started = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return 1;
            },
            [&](int) { delivered = true; });
        thread.run<int>([] { return 2; }, [&](int) { delivered = true; });
        // Makes sure the first piece is running when the scope ends, so the destructor meets work
        // in progress.
        while (!started)
            std::this_thread::yield();
    }
    // The condition is never true, so the loop runs for the full 100 ms and a late delivery would
    // be noticed.
    loop.runUntil([] { return false; }, 100);
    EXPECT_FALSE(delivered);
}

} // namespace
