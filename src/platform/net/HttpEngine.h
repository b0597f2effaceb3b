#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpClient.h"

namespace qv::platform {

class RunLoop;

// Internal to the net area: libcurl's multi interface behind the HttpClients.
// The shared engine has a network thread of its own, made with the first
// client and joined when the last one goes. A loop driven by a NetworkLoop has
// an inline engine instead, stepped on the loop's own thread. Either posts
// every report to the client's loop.
class HttpEngine {
public:
    // Where a client's reports go. The client closes it on destruction, so the
    // network thread never posts to a run loop that may be gone.
    class Mailbox {
    public:
        explicit Mailbox(RunLoop& loop) : _loop(&loop) { }
        void post(std::function<void()> fn);
        void close();

    private:
        std::mutex _mutex;
        RunLoop* _loop = nullptr;
    };

    // One request from start to report. Fields are owned by the thread named.
    struct Transfer : std::enable_shared_from_this<Transfer> {
        // Set on the loop thread before submission, then read-only.
        HttpRequest request;
        std::string postBody;
        std::optional<std::filesystem::path> target;
        std::shared_ptr<Mailbox> mailbox;
        bool wantsStatus = false;
        bool wantsProgress = false;

        // Set by the loop thread when closed or reported; the network thread reads
        // it to skip work nobody will see.
        std::atomic<bool> closed{false};

        // Loop thread only.
        HttpClient::Handlers handlers;
        std::function<void()> onFinished;
        int64_t lastReportedLoaded = -1;

        // Coalesced progress: the network thread stores the latest figures and
        // posts a report only when none is waiting.
        std::atomic<int64_t> latestLoaded{0};
        std::atomic<int64_t> latestTotal{-1};
        std::atomic<bool> progressPending{false};

        // Network thread only.
        void* easy = nullptr;       // CURL*
        void* headerList = nullptr; // curl_slist*
        int file = -1; // the temporary file being written, or -1
        std::filesystem::path tempPath;
        std::string body;
        HttpHeaders headers;
        int64_t loaded = 0;
        int64_t total = -1;
        bool writeFailed = false;
        bool inRedirect = false; // between a followed redirect's headers and the next reply
        std::string writeError;
        int writeErrno = 0;
        std::array<char, 256> errorBuffer{};

        // Loop thread: hand one report to the handlers unless closed.
        void reportStatus(int status, const HttpHeaders& headers);
        void reportProgress();
        void reportResponse(const HttpResponse& response);
        void reportError(const HttpError& error);
    };

    // The engine shared by every client alive; made with the first.
    static std::shared_ptr<HttpEngine> acquire();
    // The engine for a client of `loop`: the inline engine bound to it, or the
    // shared one.
    static std::shared_ptr<HttpEngine> acquireFor(RunLoop& loop);
    // An engine without a thread; its owner binds it to a loop and drives it
    // from that loop's thread with step() and wait().
    static std::shared_ptr<HttpEngine> makeInline();
    static void bind(RunLoop& loop, const std::shared_ptr<HttpEngine>& engine);
    static void unbind(RunLoop& loop);
    ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    void submit(std::shared_ptr<Transfer> transfer);
    void cancel(std::shared_ptr<Transfer> transfer);

    // Transfers submitted whose last report is not yet posted, in every
    // engine of the process: tests wait for them before they move a manual
    // clock far.
    static size_t transfersInFlight();

    // Inline engine, on its thread: begins and closes what was asked, moves
    // every transfer on and reports the finished ones; does not wait.
    void step();
    // Inline engine, on its thread: waits up to timeoutMs for a socket or wake().
    void wait(int timeoutMs);
    // Any thread: ends a wait() under way or the next one.
    void wake();
    // The engine's transfers are driven on the calling thread.
    bool onOwnThread() const { return std::this_thread::get_id() == _owner; }

private:
    explicit HttpEngine(bool threaded);
    void run();
    void closeAll();
    void begin(const std::shared_ptr<Transfer>& transfer);
    void finish(Transfer& transfer, int curlCode);
    void discard(Transfer& transfer);
    void fail(Transfer& transfer, const HttpError& error);

    struct Command {
        bool add;
        std::shared_ptr<Transfer> transfer;
    };

    std::mutex _mutex;
    std::vector<Command> _commands;
    bool _stopping = false;
    void* _multi = nullptr; // CURLM*
    std::unordered_map<Transfer*, std::shared_ptr<Transfer>> _active;
    // Handles of ended transfers, for the next ones (owner's thread). After a
    // GET a handle keeps its options: a GET after it sets each of its own
    // again, and anything else resets it first.
    struct IdleEasy {
        void* easy; // CURL*
        bool afterGet;
    };
    std::vector<IdleEasy> _idleEasy;
    std::thread _thread;
    std::thread::id _owner; // the thread that drives the transfers
};

} // namespace qv::platform
