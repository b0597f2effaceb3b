// A run loop that waits in its HTTP transfers' own poll: replies, timers and
// tasks posted from other threads must each wake it, and quitting with a
// transfer under way must leave nothing running and nothing on disk.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpServer.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/NetworkLoop.h"

using namespace qv::platform;
using qv::platform::testing::Gate;
using qv::platform::testing::TestHttpServer;
namespace fs = std::filesystem;

namespace {

struct NetworkLoopTest : ::testing::Test {
    TestHttpServer server;
    Gate gate;
    fs::path folder;

    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("qv-netloop-" + std::to_string(::getpid()) + "-"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Headers and body in one segment each way, as the course server sends them.
        server.server.set_tcp_nodelay(true);
        server.server.Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("body " + req.matches[1].str(), "text/plain");
        });
        server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1 << 20, "application/octet-stream",
                [this](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0)
                        gate.enter();
                    std::string piece(64 * 1024, 'x');
                    sink.write(piece.data(), piece.size());
                    return true;
                });
        });
        server.start();
    }
    void TearDown() override
    {
        gate.open();
        server.stop();
        fs::remove_all(folder);
    }

    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

int64_t msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// The download worker's pattern: each reply starts the next request from its
// handler, files land whole, then a timer and a task from another thread are
// heard while the loop sleeps in the poll. The loop's longest sleep is a
// second, so a wake-up that got lost shows as a stall of about that long.
TEST_F(NetworkLoopTest, chainedRepliesTimersAndForeignPostsAllWakeTheLoop)
{
    RunLoop loop;
    NetworkLoop network(loop);
    auto client = std::make_unique<HttpClient>(loop);
    const auto thread = std::this_thread::get_id();
    std::vector<std::string> bodies;
    bool offThread = false;
    std::atomic<bool> idle{false};
    std::function<void(int)> fetch = [&](int n) {
        HttpClient::Handlers h;
        h.onResponse = [&, n](const HttpResponse& r) {
            offThread = offThread || std::this_thread::get_id() != thread;
            bodies.push_back(r.body);
            if (n + 1 < 10)
                fetch(n + 1);
            else
                client->download(HttpRequest{server.url("/n/10")}, folder / "sub" / "ten.txt", {
                    .onResponse = [&](const HttpResponse& file) {
                        bodies.push_back(file.fileSaved ? readFile(folder / "sub" / "ten.txt") : "not saved");
                        loop.setTimeout(20, [&] {
                            bodies.push_back("timer");
                            idle = true;
                        });
                    }});
        };
        h.onError = [&](const HttpError& e) { bodies.push_back("error " + e.describe()); };
        client->send(HttpRequest{server.url("/n/" + std::to_string(n))}, std::move(h));
    };
    fetch(0);

    // Posted while the loop has nothing else to do: only the wake-up brings it in.
    int64_t postWaitedMs = -1;
    std::thread poster([&] {
        auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!idle && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto posted = std::chrono::steady_clock::now();
        loop.post([&, posted] {
            postWaitedMs = msSince(posted);
            loop.quit();
        });
    });
    network.run();
    poster.join();

    std::vector<std::string> expected;
    for (int i = 0; i <= 10; ++i)
        expected.push_back("body " + std::to_string(i));
    expected.push_back("timer");
    EXPECT_EQ(bodies, expected);
    EXPECT_FALSE(offThread);
    EXPECT_GE(postWaitedMs, 0);
    EXPECT_LT(postWaitedMs, 500) << "the post did not wake the poll";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "sub"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ten.txt"}) << "no piece beside it";
}

TEST_F(NetworkLoopTest, quittingWithADownloadUnderWayLeavesNothingRunningNorOnDisk)
{
    const size_t before = HttpEngine::transfersInFlight();
    bool reported = false;
    {
        RunLoop loop;
        NetworkLoop network(loop);
        HttpClient client(loop);
        HttpClient::Handlers h;
        h.onResponse = [&](const HttpResponse&) { reported = true; };
        h.onError = [&](const HttpError&) { reported = true; };
        h.onProgress = [&](int64_t, int64_t) {
            if (gate.entered() == 1)
                loop.quit();
        };
        client.download(HttpRequest{server.url("/held")}, folder / "big.bin", std::move(h));
        // Progress stops coming once the server holds, so a timer asks again.
        loop.setInterval(10, [&] {
            if (gate.entered() == 1)
                loop.quit();
        });
        network.run();
        EXPECT_EQ(HttpEngine::transfersInFlight(), before + 1);
    }
    gate.open();
    EXPECT_FALSE(reported);
    EXPECT_EQ(HttpEngine::transfersInFlight(), before);
    EXPECT_TRUE(fs::is_empty(folder)) << "the piece of the unfinished download is removed";
}

// A download whose file cannot be made fails before it reaches the network:
// the error is reported and the count of transfers in flight, which the
// tests' settling waits on, is back where it was, on the shared engine's
// thread and on a loop's own engine alike.
TEST_F(NetworkLoopTest, aRequestThatFailsAtOnceLeavesTheInFlightCountAsItWas)
{
    { std::ofstream(folder / "plain") << "a file, not a folder"; }
    for (const bool ownEngine : {false, true}) {
        SCOPED_TRACE(ownEngine ? "the loop's own engine" : "the shared engine");
        const size_t before = HttpEngine::transfersInFlight();
        RunLoop loop;
        std::unique_ptr<NetworkLoop> network = ownEngine ? std::make_unique<NetworkLoop>(loop) : nullptr;
        HttpClient client(loop);
        std::optional<HttpError> error;
        HttpClient::Handlers h;
        h.onResponse = [&](const HttpResponse&) { loop.quit(); };
        h.onError = [&](const HttpError& e) {
            error = e;
            loop.quit();
        };
        client.download(HttpRequest{server.url("/n/1")}, folder / "plain" / "one.txt", std::move(h));
        loop.setTimeout(10000, [&] { loop.quit(); });
        if (network)
            network->run();
        else
            loop.run();
        ASSERT_TRUE(error) << "the failure is reported";
        EXPECT_EQ(error->kind, HttpErrorKind::Io) << error->describe();
        // The shared engine's thread counts down just after it posts the report.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (HttpEngine::transfersInFlight() != before && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(HttpEngine::transfersInFlight(), before);
    }
}
