/*
 * Runs HttpClient against a real HTTP server within the test process and checks what each request
 * reports and what it leaves on disk. Requests are sent from the test's thread, their callbacks
 * arrive while loop.runUntil runs, and an Outcome collects them until a response or an error ends
 * the request. The server's handlers run on other threads, so a Gate, mutexes and a condition
 * variable hold an answer back or pace a download. Tests that expect silence from a closed request
 * or a destroyed client complete a later request first and only then count the reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "OpenPieces.h"
#include "SmallDisk.h"
#include "TestHttpServer.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"

using namespace qv::platform;
using qv::platform::testing::closedPort;
using qv::platform::testing::Gate;
using qv::platform::testing::TestHttpServer;
namespace fs = std::filesystem;

namespace {

// Everything one request reported, in order.
struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    std::optional<int> status;
    HttpHeaders statusHeaders;
    std::vector<std::pair<int64_t, int64_t>> progress;
    // Names of the reports as they came, with a run of progress reports kept as one entry.
    std::vector<std::string> order;

    // The handlers hold a pointer to this Outcome, so it must stay alive and in place until the
    // request has ended, been closed or lost its client.
    HttpClient::Handlers handlers()
    {
        HttpClient::Handlers h;
        h.onResponse = [this](const HttpResponse& r) {
            order.push_back("response");
            response = r;
        };
        h.onError = [this](const HttpError& e) {
            order.push_back("error");
            error = e;
        };
        h.onStatus = [this](int s, const HttpHeaders& headers) {
            order.push_back("status");
            status = s;
            statusHeaders = headers;
        };
        h.onProgress = [this](int64_t loaded, int64_t total) {
            // How many progress reports arrive depends on timing. Folding a run into one entry
            // lets a test compare the whole order, while the progress list still gets each pair.
            if (order.empty() || order.back() != "progress")
                order.push_back("progress");
            progress.emplace_back(loaded, total);
        };
        return h;
    }
    bool done() const { return response || error; }
    // Counts entries of order, so a run of progress reports adds one, however long it is.
    size_t reports() const { return order.size(); }
};

std::string binaryBytes()
{
    // Each of the 256 byte values four times, 1024 bytes in all. Zero bytes and line ends are
    // among them, so a body cut at a zero or changed as text would not compare equal.
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

std::string randomBytes(size_t size)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using qv::testing::piecesOpenIn;

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting makes the result fit for comparing
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

constexpr size_t DOWNLOAD_SIZE = 1024 * 1024;
// An eighth of the download, so a whole one takes 8 chunks.
constexpr size_t DOWNLOAD_CHUNK = 128 * 1024;

struct HttpClientTest : ::testing::Test {
    RunLoop loop;
    TestHttpServer server;
    std::unique_ptr<HttpClient> owned = std::make_unique<HttpClient>(loop);
    // Refers to what owned holds, so it must not be used once TearDown has reset owned.
    HttpClient& client = *owned;
    Gate gate;
    fs::path folder;
    std::string download = randomBytes(DOWNLOAD_SIZE);

    // What the POST handler saw.
    std::mutex seenMutex;
    std::string seenBody, seenField, seenSecond, seenHeader, seenContentType;
    // Atomic because handlers count on the server's threads while the test reads the value on its
    // own.
    std::atomic<int> hits{0};

    // The download handler sends its next chunk only once the client has
    // reported the previous one, so progress comes in several steps.
    std::mutex progressMutex;
    std::condition_variable progressCv;
    // Bytes the client has reported so far. Guarded by progressMutex, as the test's thread writes
    // it and the /file handler reads it. It starts at 0 for each test, since each gets a new
    // fixture.
    int64_t clientLoaded = 0;

    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("qv-http-" + std::to_string(::getpid()) + "-"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder of this name.
        fs::remove_all(folder);
        fs::create_directories(folder);

        auto& s = server.server;
        s.Get("/text", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello world", "text/plain");
        });
        s.Get("/binary", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(binaryBytes(), "application/octet-stream");
        });
        s.Get("/head", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("X-Tag", "tag-1");
            res.set_content("a body HEAD must not bring", "text/plain");
        });
        s.Get("/missing", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            std::lock_guard<std::mutex> lock(seenMutex);
            seenBody = req.body;
            seenField = req.get_param_value("field");
            // Tells a field sent with an empty value from one not sent at all, which
            // get_param_value alone does not.
            seenSecond = req.has_param("second") ? "present:" + req.get_param_value("second") : "absent";
            seenHeader = req.get_header_value("X-Custom");
            seenContentType = req.get_header_value("Content-Type");
            res.set_content("posted", "text/plain");
        });
        s.Get("/echo", [&](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.has_header("X-Custom") ? req.get_header_value("X-Custom") : "no header", "text/plain");
        });
        s.Get("/wait", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Holds the answer back until the test or TearDown opens the gate. By then the request
            // has reached the server, which entered() lets a test wait for.
            gate.enter();
            res.set_content("late", "text/plain");
        });
        s.Get("/file", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("ETag", "\"v1-abc\"");
            res.set_content_provider(DOWNLOAD_SIZE, "application/octet-stream",
                                     [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                         {
                                             std::unique_lock<std::mutex> lock(progressMutex);
                                             // The first call has offset 0 and passes at once. The
                                             // second has offset 131072 and waits until the client
                                             // has reported that many bytes. After five seconds it
                                             // goes on regardless, so a client that reports
                                             // nothing cannot hold the server for good.
                                             progressCv.wait_for(lock, std::chrono::seconds(5), [&] {
                                                 return clientLoaded >= static_cast<int64_t>(offset);
                                             });
                                         }
                                         // Sends at most one chunk, though length covers all that
                                         // is left; the server calls again with a higher offset
                                         // for the rest.
                                         sink.write(download.data() + offset, std::min(length, DOWNLOAD_CHUNK));
                                         return true;
                                     });
        });
        s.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // No Content-Length: the size is known only at the end.
            res.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
                // Without a length only done() tells the server that the body is complete.
                if (offset >= DOWNLOAD_SIZE) {
                    sink.done();
                    return true;
                }
                sink.write(download.data() + offset, std::min(DOWNLOAD_SIZE - offset, DOWNLOAD_CHUNK));
                return true;
            });
        });
        s.Get("/broken", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Promises a megabyte, sends a chunk and hangs up.
            res.set_content_provider(DOWNLOAD_SIZE, "application/octet-stream",
                                     [&](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Returning false ends the transfer with the promised
                                         // length not reached.
                                         if (offset > 0)
                                             return false;
                                         sink.write(download.data(), DOWNLOAD_CHUNK);
                                         return true;
                                     });
        });
        s.Get("/slowfile", [&](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content_provider(DOWNLOAD_SIZE, "application/octet-stream",
                                     [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // The first chunk goes out freely, so the client has
                                         // something to report and to write; the rest waits at the
                                         // gate. This stops a download in the middle for as long
                                         // as a test needs.
                                         if (offset > 0)
                                             gate.enter();
                                         sink.write(download.data() + offset, std::min(length, DOWNLOAD_CHUNK));
                                         return true;
                                     });
        });
        // Started only after all routes are in place, so no request can meet a half-filled table.
        server.start();
    }

    void TearDown() override
    {
        // Handlers still waiting at the gate have to be let go first, or stopping the server would
        // wait for them.
        gate.open();
        progressCv.notify_all();
        // Ending the last client closes its kept-alive connections, so the
        // server stops without waiting them out.
        owned.reset();
        server.stop();
        fs::remove_all(folder);
    }

    // Progress handler that also lets the /file handler go on.
    HttpClient::Handlers pacedHandlers(Outcome& outcome)
    {
        auto handlers = outcome.handlers();
        // The Outcome's own handler is kept and called first, so pacing adds to the recording and
        // does not replace it.
        auto report = handlers.onProgress;
        handlers.onProgress = [this, report](int64_t loaded, int64_t total) {
            report(loaded, total);
            // The value changes under the lock the waiting handler checks it with; otherwise the
            // change could fall between its check and its wait, and the wake-up would be lost.
            std::lock_guard<std::mutex> lock(progressMutex);
            clientLoaded = loaded;
            progressCv.notify_all();
        };
        return handlers;
    }

    HttpRequest get(const std::string& path) { return HttpRequest{server.url(path)}; }
};

TEST_F(HttpClientTest, getBringsTextAndBinaryBodiesWithStatusAndHeaders)
{
    struct Case {
        std::string path;
        std::string body;
        std::string contentType;
    };
    for (const Case& c : {Case{"/text", "hello world", "text/plain"},
                          Case{"/binary", binaryBytes(), "application/octet-stream"}}) {
        SCOPED_TRACE(c.path);
        Outcome outcome;
        client.send(get(c.path), outcome.handlers());
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
        // The message is built only when the check fails. The request is done by then, so with no
        // response there is an error to describe.
        ASSERT_TRUE(outcome.response) << outcome.error->describe();
        EXPECT_EQ(outcome.response->status, 200);
        EXPECT_EQ(outcome.response->body, c.body);
        // The odd spelling checks that header names are looked up without regard to case.
        EXPECT_EQ(outcome.response->headers.get("content-TYPE"), c.contentType);
        EXPECT_EQ(outcome.response->headers.get("Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(outcome.order.front(), "status");
        EXPECT_EQ(outcome.order.back(), "response");
    }
}

TEST_F(HttpClientTest, postSendsFormFieldsAndHeadersExactlyAsGiven)
{
    HttpRequest request{server.url("/form"), HttpMethod::Post};
    request.headers = {{"X-Custom", "api 1234-abcd"}};
    // The value contains the characters that have a meaning of their own in a form body, and one
    // outside ASCII.
    request.form = {{"field", "a+b=c&d é"}, {"second", ""}};
    Outcome outcome;
    client.send(request, outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response) << outcome.error->describe();
    EXPECT_EQ(outcome.response->body, "posted");

    // The handler filled these fields on a server thread, so they are read under the same lock.
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(seenField, "a+b=c&d é");
    EXPECT_EQ(seenSecond, "present:");
    EXPECT_EQ(seenHeader, "api 1234-abcd");
    EXPECT_EQ(seenContentType, "application/x-www-form-urlencoded");
    // Plus, equals and ampersand become %2B, %3D and %26, the space becomes %20 and not a plus,
    // and é goes out as its two UTF-8 bytes, %C3%A9. The empty field keeps its name and equals
    // sign.
    EXPECT_EQ(seenBody, "field=a%2Bb%3Dc%26d%20%C3%A9&second=");
}

TEST_F(HttpClientTest, headGivesStatusAndHeadersButNoBody)
{
    Outcome outcome;
    client.send(HttpRequest{server.url("/head"), HttpMethod::Head}, outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response) << outcome.error->describe();
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->headers.get("x-tag"), "tag-1");
    EXPECT_EQ(outcome.response->body, "");
    // The server sets a body for this route, but none of it is sent for a HEAD, so there is
    // nothing to report progress on.
    EXPECT_TRUE(outcome.progress.empty());
}

// Ended transfers leave their handles to the next ones: nothing of one
// request (method, headers, time limit, redirects) reaches the one after it.
TEST_F(HttpClientTest, aRequestCarriesNothingOfTheOneBeforeIt)
{
    // Waits for each request to end before returning, so the next one starts when the previous
    // transfer is free for reuse. The Outcome can be handed back because nothing reports to it any
    // more.
    auto run = [&](HttpRequest request) {
        Outcome outcome;
        client.send(std::move(request), outcome.handlers());
        EXPECT_TRUE(loop.runUntil([&] { return outcome.done(); }));
        return outcome;
    };
    HttpRequest withHeader = get("/echo");
    withHeader.headers = {{"X-Custom", "first"}};
    withHeader.timeoutMs = 100;
    withHeader.maxRedirects = 3;
    HttpRequest post{server.url("/form"), HttpMethod::Post};
    post.form = {{"field", "x"}};
    struct Step {
        const char* name;
        HttpRequest request;
        std::string body;
    };
    // Each unusual request is followed by a plain GET that would show what it left behind: a
    // missing body after the HEAD, or "first" in place of "no header" after the request with
    // headers.
    const std::vector<Step> steps = {{"head", HttpRequest{server.url("/head"), HttpMethod::Head}, ""},
        {"a GET after a HEAD has its body", get("/text"), "hello world"},
        {"headers, a limit and redirects", withHeader, "first"}, {"a GET after them", get("/echo"), "no header"},
        {"post", post, "posted"}, {"a GET after a POST", get("/echo"), "no header"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Outcome outcome = run(step.request);
        ASSERT_TRUE(outcome.response) << outcome.error->describe();
        EXPECT_EQ(outcome.response->status, 200);
        EXPECT_EQ(outcome.response->body, step.body);
    }
    // The last limit was the 100 ms one: a request without one waits.
    std::thread opener([&] {
        // Three times the earlier limit of 100 ms, so a limit carried over would end the request
        // before the gate opens.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gate.open();
    });
    Outcome late = run(get("/wait"));
    // Joined before the assertion below, which may leave the test: destroying a thread that is not
    // yet joined ends the program.
    opener.join();
    ASSERT_TRUE(late.response) << late.error->describe();
    EXPECT_EQ(late.response->body, "late");
}

TEST_F(HttpClientTest, notFoundIsACompletedResponseNotAnError)
{
    Outcome outcome;
    client.send(get("/missing"), outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    // Checked first and fatally, because the lines below read the response, which is there only if
    // no error came.
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(outcome.response->status, 404);
    EXPECT_EQ(outcome.response->body, "no such page");
}

TEST_F(HttpClientTest, downloadStreamsToTheFileWithEtagAndGrowingProgress)
{
    // The folder lesson001 does not exist yet, so the download has to create it.
    fs::path target = folder / "lesson001" / "movie.bin";
    Outcome outcome;
    auto id = client.download(get("/file"), target, pacedHandlers(outcome));
    EXPECT_TRUE(client.isRunning(id));
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }, 20000));
    ASSERT_TRUE(outcome.response) << outcome.error->describe();
    EXPECT_FALSE(client.isRunning(id));

    // The status comes before the first bytes, so a caller can look at the headers while the body
    // is still on its way.
    EXPECT_EQ(outcome.order, (std::vector<std::string>{"status", "progress", "response"}));
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.statusHeaders.get("etag"), "\"v1-abc\"");
    EXPECT_EQ(outcome.response->headers.get("ETag"), "\"v1-abc\"");
    EXPECT_TRUE(outcome.response->fileSaved);
    // The bytes went to the file, so the response does not carry them a second time.
    EXPECT_EQ(outcome.response->body, "");

    // 1 MiB / 128 KiB = 8. The handler holds each chunk until the one before it is reported, so
    // there is at least one report per chunk.
    ASSERT_GE(outcome.progress.size(), DOWNLOAD_SIZE / DOWNLOAD_CHUNK);
    for (size_t i = 1; i < outcome.progress.size(); ++i)
        EXPECT_GT(outcome.progress[i].first, outcome.progress[i - 1].first);
    for (auto& [loaded, total] : outcome.progress)
        EXPECT_EQ(total, static_cast<int64_t>(DOWNLOAD_SIZE));
    EXPECT_EQ(outcome.progress.back().first, static_cast<int64_t>(DOWNLOAD_SIZE));

    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both megabytes on a mismatch.
    EXPECT_TRUE(readFile(target) == download);
    // The finished file stands alone: nothing used while writing is left next to it.
    EXPECT_EQ(filesIn(target.parent_path()), std::vector<std::string>{"movie.bin"});
}

TEST_F(HttpClientTest, progressOfABodyOfUnknownSizeHasNoTotal)
{
    Outcome outcome;
    client.send(get("/chunked"), outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.response) << outcome.error->describe();
    EXPECT_TRUE(outcome.response->body == download);
    ASSERT_FALSE(outcome.progress.empty());
    // With no Content-Length the total is given as -1, and that holds for the last report too,
    // when the whole size has arrived.
    for (auto& [loaded, total] : outcome.progress)
        EXPECT_EQ(total, -1);
    EXPECT_EQ(outcome.progress.back().first, static_cast<int64_t>(DOWNLOAD_SIZE));
}

TEST_F(HttpClientTest, failedDownloadLeavesTheTargetAsItWas)
{
    struct Case {
        std::string name;
        std::string url;
        // Each case sets either a status, for an answer that completes, or an error, for a
        // transfer that fails. The checks below branch on which one is there.
        std::optional<int> status;
        std::optional<HttpErrorCode> error;
    };
    std::vector<Case> cases = {
        {"status 404", server.url("/missing"), 404, std::nullopt},
        {"broken transfer", server.url("/broken"), std::nullopt, HttpErrorCode::TransferFailed},
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/file", std::nullopt,
         HttpErrorCode::CouldNotConnect},
    };
    fs::path target = folder / "page.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(target, std::ios::binary) << "previous"; }
        Outcome outcome;
        client.download(HttpRequest{c.url}, target, outcome.handlers());
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
        if (c.status) {
            ASSERT_TRUE(outcome.response);
            EXPECT_EQ(outcome.response->status, *c.status);
            // A 404 is a complete response, but its page must not be stored under the name of the
            // wanted file.
            EXPECT_FALSE(outcome.response->fileSaved);
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
            EXPECT_EQ(outcome.error->code, *c.error) << outcome.error->describe();
        }
        EXPECT_EQ(readFile(target), "previous");
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"page.bin"});
    }
}

// A whole download replaces what stood under its name in one step: an older
// copy, or a link, which is replaced and not written through.
TEST_F(HttpClientTest, wholeDownloadReplacesAnOlderCopyOrALink)
{
    // Kept out of the folder the download writes to, so the listing of that folder shows only the
    // target and what might be left beside it.
    const fs::path outside = folder / "outside.bin";
    const fs::path inside = folder / "inside";
    fs::create_directories(inside);
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "an older copy");
        const fs::path target = inside / "page.bin";
        { std::ofstream(outside, std::ios::binary) << "outside"; }
        if (link)
            fs::create_symlink(outside, target);
        else
            std::ofstream(target, std::ios::binary) << "previous";
        Outcome outcome;
        client.download(get("/binary"), target, outcome.handlers());
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }, 20000));
        ASSERT_TRUE(outcome.response) << outcome.error->describe();
        EXPECT_TRUE(outcome.response->fileSaved);
        // Looks at the entry itself and does not follow it, so it fails if the link is still in
        // place.
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_TRUE(readFile(target) == binaryBytes());
        // Following the link while writing would have put the new bytes here.
        EXPECT_EQ(readFile(outside), "outside");
        EXPECT_EQ(filesIn(inside), std::vector<std::string>{"page.bin"}) << "no piece left beside it";
        // Clears the name for the next round, as a symlink cannot be created over an existing
        // file.
        fs::remove(target);
    }
}

TEST_F(HttpClientTest, refusedConnectionIsAnIoErrorWithItsCodes)
{
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/text";
    Outcome outcome;
    client.send(HttpRequest{url}, outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
    EXPECT_EQ(outcome.error->code, HttpErrorCode::CouldNotConnect);
    // The number curl itself uses for a connection it could not make, kept next to the client's
    // own code.
    EXPECT_EQ(outcome.error->curlCode, 7);
    EXPECT_FALSE(outcome.error->message.empty());
    EXPECT_EQ(outcome.error->url, url);
}

TEST_F(HttpClientTest, tlsFailureIsASecurityError)
{
    // The test server speaks plain HTTP, so the TLS handshake cannot succeed.
    Outcome outcome;
    client.send(HttpRequest{"https://127.0.0.1:" + std::to_string(server.port()) + "/text"}, outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Security) << outcome.error->describe();
    EXPECT_EQ(outcome.error->code, HttpErrorCode::Tls);
}

TEST_F(HttpClientTest, requestLongerThanItsTimeoutIsAnIoError)
{
    HttpRequest request = get("/wait");
    // The gate stays shut until TearDown, so the time limit is what ends this request.
    request.timeoutMs = 150;
    Outcome outcome;
    client.send(request, outcome.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind, HttpErrorKind::Io);
    EXPECT_EQ(outcome.error->code, HttpErrorCode::TimedOut);
}

TEST_F(HttpClientTest, onlyHttpAndHttpsAddressesAreAccepted)
{
    // Besides other schemes, the list has an address with no scheme and one whose scheme merely
    // begins with http, which a check of the first letters alone would let through.
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/file", "gopher://127.0.0.1/", "dict://127.0.0.1/",
                            "127.0.0.1/text", "", "httpx://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        Outcome outcome;
        // A download and not a plain send, so an address that was followed after all could show as
        // a file in the folder, which is checked to be empty at the end.
        auto id = client.download(HttpRequest{url}, folder / "stolen", outcome.handlers());
        EXPECT_EQ(outcome.reports(), 0u); // never within the call
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind, HttpErrorKind::Security);
        EXPECT_EQ(outcome.error->code, HttpErrorCode::RefusedScheme);
        // The error is the one report: no status or progress comes before it.
        EXPECT_EQ(outcome.reports(), 1u);
        EXPECT_FALSE(client.isRunning(id));
    }
    EXPECT_TRUE(filesIn(folder).empty());

    Outcome upper;
    // The scheme is compared without regard to case, so capitals pass.
    client.send(HttpRequest{"HTTP://127.0.0.1:" + std::to_string(server.port()) + "/text"}, upper.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return upper.done(); }));
    ASSERT_TRUE(upper.response);
    EXPECT_EQ(upper.response->body, "hello world");
}

TEST_F(HttpClientTest, headerThatWouldSplitTheRequestIsRefused)
{
    // The values try to begin a new line with CR LF and with a bare LF. The names hold a space,
    // nothing at all, and a colon, none of which a header name may have.
    std::vector<std::pair<std::string, std::string>> bad = {
        {"X-Custom", "value\r\nX-Injected: 1"}, {"X-Custom", "value\nGET /text HTTP/1.1"},
        {"Bad Name", "value"}, {"", "value"}, {"X-Custom:", "value"}};
    for (auto& [name, value] : bad) {
        SCOPED_TRACE(name + "|" + value);
        HttpRequest request{server.url("/form"), HttpMethod::Post};
        request.headers = {{name, value}};
        Outcome outcome;
        client.send(request, outcome.handlers());
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind, HttpErrorKind::Security);
        EXPECT_EQ(outcome.error->code, HttpErrorCode::RefusedHeader);
    }
    // The handler of /form counts each call, so zero shows that the refused requests did not reach
    // it.
    EXPECT_EQ(hits, 0);
}

TEST_F(HttpClientTest, closedRequestReportsNothingMore)
{
    Outcome closed;
    auto id = client.send(get("/wait"), closed.handlers());
    // Waits until the handler has the request, so the close meets a transfer under way and not one
    // still to be sent.
    ASSERT_TRUE(loop.runUntil([&] { return gate.entered() == 1; }));
    client.close(id);
    EXPECT_FALSE(client.isRunning(id));
    // Lets the server answer now, which gives the closed request its chance to report wrongly.
    gate.open();

    // A later request on the same thread has completed, so anything the closed
    // one could still report would have come by now.
    Outcome later;
    client.send(get("/text"), later.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return later.done(); }));
    EXPECT_TRUE(later.response);
    EXPECT_EQ(closed.reports(), 0u);
}

TEST_F(HttpClientTest, closingADownloadRemovesItsPartialFile)
{
    fs::path target = folder / "big.bin";
    Outcome outcome;
    HttpClient::RequestId id = 0;
    auto handlers = outcome.handlers();
    bool sawProgress = false;
    // Replaces the recording handler, so the Outcome stays out of progress and only the flag tells
    // that bytes have come.
    handlers.onProgress = [&](int64_t, int64_t) { sawProgress = true; };
    id = client.download(get("/slowfile"), target, handlers);
    // Both have to hold: the client has taken in bytes, and the handler is waiting before its
    // second chunk. The download then stands still, partly written.
    ASSERT_TRUE(loop.runUntil([&] { return sawProgress && gate.entered() == 1; }));
    ASSERT_EQ(piecesOpenIn(folder), 1u); // the piece being written
    EXPECT_FALSE(fs::exists(target)) << "nothing under the target's name before it is whole";
    client.close(id);
    // The piece need not be gone when close returns, so the loop runs until it is. The gate is
    // still shut, so the cleaning up cannot rely on the server sending more.
    ASSERT_TRUE(loop.runUntil([&] { return filesIn(folder).empty() && piecesOpenIn(folder) == 0; }));
    gate.open();

    Outcome later;
    client.send(get("/text"), later.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return later.done(); }));
    // The close was the test's own doing, so it is reported neither as an error nor as a response.
    EXPECT_FALSE(outcome.done());
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(HttpClientTest, destroyedClientReportsNothing)
{
    // A client of its own, because the fixture's client is still needed for the later request.
    auto other = std::make_unique<HttpClient>(loop);
    Outcome waiting;
    other->send(get("/wait"), waiting.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return gate.entered() == 1; }));
    other.reset();
    gate.open();

    Outcome later;
    client.send(get("/text"), later.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return later.done(); }));
    EXPECT_EQ(waiting.reports(), 0u);
}

TEST_F(HttpClientTest, clientMayBeDestroyedFromItsOwnCallback)
{
    auto own = std::make_unique<HttpClient>(loop);
    Outcome second;
    bool first = false;
    HttpClient::Handlers handlers;
    handlers.onResponse = [&](const HttpResponse&) {
        first = true;
        // Destroys the client while it is in the middle of calling this handler, so the client
        // must not touch its own members after the call returns.
        own.reset();
    };
    own->send(get("/text"), handlers);
    // Cannot be answered while the gate is shut, so it is still pending when the first response
    // destroys the client.
    own->send(get("/wait"), second.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return first; }));
    EXPECT_EQ(own, nullptr);
    gate.open();

    Outcome later;
    client.send(get("/text"), later.handlers());
    ASSERT_TRUE(loop.runUntil([&] { return later.done(); }));
    EXPECT_EQ(second.reports(), 0u);
}

} // namespace

// A download onto a full device fails as a full device, not as a lost
// connection, and leaves neither the file nor its piece behind.
TEST(HttpClientFullDisk, aFullDeviceIsToldApartFromOtherWriteFailures)
{
    qv::testing::SmallDisk disk;
    const fs::path folder = fs::temp_directory_path() / ("qv-http-full-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // A mount gives back a reason when it fails. Not every machine lets a test mount a disk, so
    // that skips the test and does not fail it.
    if (auto why = disk.mount(folder, 256))
        GTEST_SKIP() << "no small disk: " << *why;
    // Four times what the disk holds, so the write must run out of room on the way.
    const std::string bytes = randomBytes(DOWNLOAD_SIZE);
    RunLoop loop;
    TestHttpServer server;
    server.server.Get("/file", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/octet-stream");
    });
    server.start();
    {
        // The inner block ends the client before the server stops and the disk is unmounted, so no
        // connection and no open file of its own stands in the way of either.
        HttpClient client(loop);
        Outcome outcome;
        client.download(HttpRequest{server.url("/file")}, folder / "lesson001" / "movie.bin", outcome.handlers());
        ASSERT_TRUE(loop.runUntil([&] { return outcome.done(); }, 20000));
        ASSERT_TRUE(outcome.error) << "a megabyte does not fit in 256 KiB";
        EXPECT_EQ(outcome.error->code, HttpErrorCode::DeviceFull) << outcome.error->describe();
        // The folder made for the download stays, and only its contents must be gone; listing a
        // folder that does not exist would throw.
        EXPECT_TRUE(filesIn(folder / "lesson001").empty());
    }
    server.stop();
    // The disk is mounted on this folder, which cannot be removed while it is a mount point.
    disk.unmount();
    fs::remove_all(folder);
}
