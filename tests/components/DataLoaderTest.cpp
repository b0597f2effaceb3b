/*
 * Runs the loader against a test HTTP server and checks its callbacks, the content it keeps, the
 * requests it sends and its disposal. The fixture starts the server with one handler per path. A
 * test builds a config from JSON settings, connects it to a Seen that records the callbacks, and
 * turns the run loop until a success or an error is recorded. Handlers run on the server's
 * threads, so what they record is read under a mutex or through an atomic. The config class has a
 * test of its own that needs no server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "components/ui/DataEvent.h"
#include "components/ui/DataLoader.h"
#include "components/ui/DataLoaderConfig.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpError.h"
#include "platform/net/TestHttpServer.h"

using namespace qv;
using qv::platform::HttpErrorCode;
using qv::platform::testing::closedPort;
using qv::platform::testing::Gate;
using qv::platform::testing::TestHttpServer;

namespace {

constexpr size_t SIZED_BYTES = 64 * 1024;
// A sized or chunked body is sent as eight pieces, 65536 / 8192, so progress can be seen before
// the end.
constexpr size_t CHUNK = 8 * 1024;

// What one loader's callbacks saw.
struct Seen {
    int successes = 0;
    std::vector<int> errors;
    std::vector<double> fractions;
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> args;
    std::optional<std::string> contentAtSuccess;

    // The lambdas capture this, so the Seen must outlive the loader and stay at its address. Tests
    // declare it before the loader, which destroys it after the loader. Assigning a new Seen{} to
    // it clears the records without breaking the callbacks.
    DataLoaderConfig::Callbacks callbacks(std::function<void()> onSuccess = {})
    {
        DataLoaderConfig::Callbacks c;
        c.success = [this, onSuccess] {
            ++successes;
            if (onSuccess)
                onSuccess();
        };
        c.error = [this](int id) { errors.push_back(id); };
        c.progress = [this](double f) { fractions.push_back(f); };
        c.debug = [this](const std::string& line, const std::vector<std::string>& extra) {
            lines.push_back(line);
            args.push_back(extra);
        };
        return c;
    }
    // Either outcome ends the wait, so a test that expects success must still check which one
    // came.
    bool done() const { return successes + int(errors.size()) > 0; }
};

struct DataLoaderTest : ::testing::Test {
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    TestHttpServer server;
    Gate gate;
    std::mutex mutex;
    std::vector<std::multimap<std::string, std::string>> queries; // one per GET of /text
    std::vector<std::multimap<std::string, std::string>> forms;   // one per POST of /form
    // Counts the requests that have reached /hold. It is atomic because the test polls it from the
    // run loop while a server thread increments it.
    std::atomic<int> holds{0};
    std::string binary;

    DataLoaderTest()
    {
        for (int i = 0; i < 256; ++i)
            binary.push_back(char(i));
        // The explicit length of 3 keeps the zero bytes; built from the pointer alone, the string
        // would end at the first one. The body is then 259 bytes: each byte value once, then 0, 0
        // and 255.
        binary += std::string("\0\0\xff", 3);
        auto& s = server.server;
        s.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            queries.emplace_back(req.params.begin(), req.params.end());
            res.set_content("hello", "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            forms.emplace_back(req.params.begin(), req.params.end());
            res.set_content("posted", "text/plain");
        });
        s.Get("/binary", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary, "application/octet-stream");
        });
        s.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(SIZED_BYTES, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // The length passed in is what remains of the body, so
                                         // the minimum keeps the last piece from running past the
                                         // announced total.
                                         std::string part(std::min(length, CHUNK), 'x');
                                         sink.write(part.data(), part.size());
                                         // Returning false would cancel the transfer. The offsets
                                         // asked for lie below the total, so this holds for each
                                         // piece.
                                         return offset < SIZED_BYTES;
                                     });
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // A chunked reply announces no length, so the provider must end it itself. Offsets
                // 0 to 57344 each send a piece, and the call at 65536 finishes the body.
                if (offset >= SIZED_BYTES) {
                    sink.done();
                    return true;
                }
                std::string part(CHUNK, 'y');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait at the gate, so a test can tell that the request has arrived
            // while its reply is still held back.
            ++holds;
            gate.enter();
            res.set_content("late", "text/plain");
        });
        server.start();
    }
    ~DataLoaderTest() override
    {
        // The gate opens first so that a handler still waiting in /hold can return while the
        // server shuts down.
        gate.open();
        server.stop();
    }

    Json settings(const std::string& id, const std::string& path, Json extra = Json::object())
    {
        Json s = {{"id", id}, {"url", server.url(path)}};
        // Keys in extra replace those already set, so a test can add options or override the id
        // and url.
        s.update(extra);
        return s;
    }
    // A failed ASSERT returns from this helper only; the calling test records the failure and runs
    // on.
    void waitFor(const Seen& seen) { ASSERT_TRUE(loop.runUntil([&] { return seen.done(); })); }
    std::string line(const std::string& id, const std::string& ending) { return "DataLoader \"" + id + "\"" + ending; }
};

} // namespace

TEST_F(DataLoaderTest, aLoaderThatIsNotPendingStartsAtOnceAndKeepsTheReply)
{
    Seen seen;
    DataLoader loader(DataLoaderConfig(settings("book", "/text"), seen.callbacks()));
    // The reply is handled while the loop runs, so right after construction the loader cannot be
    // complete, even though its request has started.
    EXPECT_FALSE(loader.isComplete());
    waitFor(seen);
    EXPECT_EQ(seen.successes, 1);
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(loader.getContent(), "hello");
    EXPECT_TRUE(loader.isComplete());
    // The constructor's arming begins with a reset; progress lines come between.
    std::vector<std::string> lines;
    std::string lastProgress;
    // The conditional picks the target of the assignment: a progress line overwrites lastProgress,
    // any other line fills a new entry in lines. The number of progress lines depends on how the
    // bytes arrive, so only the last is compared.
    for (const auto& l : seen.lines)
        (l.find(" progress: ") != std::string::npos ? lastProgress : lines.emplace_back()) = l;
    EXPECT_EQ(lines, (std::vector<std::string>{line("book", " reset"), line("book", " init"),
                                               line("book", " succeed")}));
    EXPECT_EQ(lastProgress, line("book", " progress: 5/5"));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(queries.size(), 1u) << "a settings object without a method loads with GET";
    EXPECT_TRUE(queries[0].empty());
}

TEST_F(DataLoaderTest, variablesTravelAsTheQueryOfAGetAndTheFormBodyOfAPost)
{
    Seen get;
    // Pending holds the request back, which leaves time for setVars before load().
    DataLoader getter(DataLoaderConfig(settings("get", "/text", {{"pending", true}}), get.callbacks()));
    getter.setVars({{"a", 1}, {"b", "x y&z"}});
    getter.load();
    waitFor(get);

    Seen post;
    DataLoader poster(DataLoaderConfig(
        settings("post", "/form", {{"method", "POST"}, {"vars", {{"name", "Ann"}, {"n", 2.5}, {"ok", true}}}}),
        post.callbacks()));
    // This loader is not pending, so it sends the vars of its settings without a call to load().
    waitFor(post);
    EXPECT_EQ(post.successes, 1);
    EXPECT_EQ(poster.getContent(), "posted");

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(queries.size(), 1u);
    // The value holds a space and an ampersand, so it survives only if it is escaped; a bare
    // ampersand would split it into two parameters.
    EXPECT_EQ(queries[0], (std::multimap<std::string, std::string>{{"a", "1"}, {"b", "x y&z"}}));
    ASSERT_EQ(forms.size(), 1u);
    // Form values travel as text: the number 2.5 arrives as "2.5" and the boolean as "true".
    EXPECT_EQ(forms[0], (std::multimap<std::string, std::string>{{"name", "Ann"}, {"n", "2.5"}, {"ok", "true"}}));
}

TEST_F(DataLoaderTest, eachLoadOfAPendingLoaderSendsAFreshRequestWithTheCurrentVariables)
{
    Seen seen;
    DataLoader saver(DataLoaderConfig(settings("saver", "/text", {{"pending", true}}), seen.callbacks()));
    // Turning the loop gives a wrongly started request a chance to show up before the list is
    // checked.
    loop.pump();
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(queries.empty()) << "a pending loader waits for load()";
    }
    for (int round = 1; round <= 2; ++round) {
        seen = Seen{};
        // Logs the first of the three reset lines expected below; load() logs the other two.
        saver.reset();
        saver.setVars({{"round", round}});
        saver.load();
        waitFor(seen);
        EXPECT_EQ(seen.successes, 1);
        ASSERT_FALSE(seen.lines.empty());
        // load: resets, arms (another reset), then names the address.
        EXPECT_EQ(std::vector<std::string>(seen.lines.begin(), seen.lines.begin() + 4),
                  (std::vector<std::string>{line("saver", " reset"), line("saver", " reset"), line("saver", " reset"),
                                            line("saver", " load:")}));
        // Each debug line has an args entry at the same index, so index 3 belongs to the " load:"
        // line.
        EXPECT_EQ(seen.args[3], std::vector<std::string>{server.url("/text")});
    }
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].find("round")->second, "1");
    EXPECT_EQ(queries[1].find("round")->second, "2");
}

TEST_F(DataLoaderTest, binaryRepliesArriveByteForByte)
{
    Seen seen;
    DataLoader loader(DataLoaderConfig(settings("bytes", "/binary"), seen.callbacks()));
    waitFor(seen);
    ASSERT_TRUE(loader.getContent());
    EXPECT_EQ(*loader.getContent(), binary);
}

TEST_F(DataLoaderTest, progressIsAFractionOfTheTotalAndZeroWhileTheTotalIsUnknown)
{
    Seen sized;
    DataLoader known(DataLoaderConfig(settings("sized", "/sized"), sized.callbacks()));
    waitFor(sized);
    ASSERT_FALSE(sized.fractions.empty());
    for (size_t i = 0; i < sized.fractions.size(); ++i) {
        // Fractions may repeat but never fall: the first is compared with 0, each later one with
        // its predecessor.
        EXPECT_GE(sized.fractions[i], i == 0 ? 0.0 : sized.fractions[i - 1]);
        EXPECT_LE(sized.fractions[i], 1.0);
    }
    EXPECT_DOUBLE_EQ(sized.fractions.back(), 1.0);
    EXPECT_EQ(known.getContent()->size(), SIZED_BYTES);

    Seen chunked;
    DataLoader unknown(DataLoaderConfig(settings("chunked", "/chunked"), chunked.callbacks()));
    waitFor(chunked);
    ASSERT_FALSE(chunked.fractions.empty());
    for (double f : chunked.fractions) {
        // Dividing by an unknown total of 0 would give infinity or NaN, so the loader has to
        // report 0 instead.
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_EQ(f, 0.0);
    }
    // The bytes received are still counted without a total, so the line reads 65536/0.
    const std::string last = chunked.lines[chunked.lines.size() - 2]; // before " succeed"
    EXPECT_EQ(last, line("chunked", " progress: " + std::to_string(SIZED_BYTES) + "/0"));
}

TEST_F(DataLoaderTest, everyFailureKindEndsInTheErrorCallback)
{
    struct Case {
        const char* name;
        std::string url;
        int id;
        std::optional<std::string> content;
    } cases[] = {
        {"status not 2xx", server.url("/missing"), 404, "no such page"},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort()) + "/text",
         int(HttpErrorCode::CouldNotConnect), std::nullopt},
        {"TLS refused", "https://127.0.0.1:" + std::to_string(server.port()) + "/text", int(HttpErrorCode::Tls),
         std::nullopt},
        {"scheme refused", "ftp://127.0.0.1/text", int(HttpErrorCode::RefusedScheme), std::nullopt},
    };
    // The callback's single int carries two kinds of id: the HTTP status when a reply came, such
    // as 404, or the value of an HttpErrorCode when none did. In the latter cases there is no
    // body, so the content stays unset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        DataLoader loader(DataLoaderConfig(Json{{"id", "f"}, {"url", c.url}}, seen.callbacks()));
        waitFor(seen);
        EXPECT_EQ(seen.successes, 0);
        EXPECT_EQ(seen.errors, std::vector<int>{c.id});
        EXPECT_EQ(seen.lines.back(), line("f", " error: " + std::to_string(c.id)));
        EXPECT_EQ(loader.getContent(), c.content) << "a failure keeps whatever body came";
        EXPECT_FALSE(loader.isComplete()) << "only a success completes";
    }
}

TEST_F(DataLoaderTest, autoDisposeFollowsTheOutcomeAndAnnouncesTheId)
{
    struct Case {
        const char* path;
        bool succeeds;
    } cases[] = {{"/text", true}, {"/missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Seen seen;
        // Declared empty first because the success lambda reads it by reference. That works since
        // the callback runs from the loop, after the assignment below; during construction the
        // pointer would still be null.
        std::shared_ptr<DataLoader> loader;
        std::vector<std::string> disposedIds;
        std::optional<std::string> contentInSuccess;
        loader = std::make_shared<DataLoader>(DataLoaderConfig(
            settings("auto", c.path, {{"autoDispose", true}}), seen.callbacks([&] { contentInSuccess = loader->getContent(); })));
        loader->addEventListener(DataEvent::DISPOSED, [&](platform::Event& e) {
            const auto* data = static_cast<DataEvent&>(e).dataAs<Json>();
            disposedIds.push_back(data ? data->get<std::string>() : "<none>");
            // The content is already gone when listeners hear DISPOSED, so they cannot collect it
            // there.
            EXPECT_FALSE(loader->getContent());
        });
        waitFor(seen);
        EXPECT_EQ(seen.successes, c.succeeds ? 1 : 0);
        if (c.succeeds) {
            // The success callback runs before the automatic dispose, which makes it the last
            // place to read the content.
            EXPECT_EQ(contentInSuccess, "hello");
        }
        EXPECT_EQ(disposedIds, std::vector<std::string>{"auto"});
        EXPECT_EQ(seen.lines.back(), line("auto", " dispose"));
        EXPECT_FALSE(loader->getContent());
        EXPECT_FALSE(loader->isComplete());
    }
}

TEST_F(DataLoaderTest, aLaterLoadOnALoaderThatStartedClosesItAndStartsNothing)
{
    Seen seen;
    DataLoader loader(DataLoaderConfig(settings("busy", "/hold"), seen.callbacks()));
    // Waits until the server holds the request, so the next load() meets a loader that is really
    // in flight.
    ASSERT_TRUE(loop.runUntil([&] { return holds.load() == 1; }));
    loader.load();
    gate.open();
    // A second loader's whole round trip lets anything the first might still send arrive.
    Seen probe;
    DataLoader other(DataLoaderConfig(settings("probe", "/text"), probe.callbacks()));
    waitFor(probe);
    // Still 1: the second load() closed the first request without sending another, and the late
    // reply reached no callback.
    EXPECT_EQ(holds.load(), 1);
    EXPECT_FALSE(seen.done());
    EXPECT_TRUE(seen.fractions.empty());
    EXPECT_FALSE(loader.getContent());
}

TEST_F(DataLoaderTest, aFullDisposeIsFinal)
{
    Seen seen;
    DataLoader loader(DataLoaderConfig(settings("gone", "/text", {{"pending", true}, {"vars", {{"k", "v"}}}}),
                                       seen.callbacks()));
    EXPECT_EQ(loader.toString(),
              "[DataLoader id=\"gone\" path=\"" + server.url("/text") + "\" method=\"GET\" vars=\"{\"k\":\"v\"}\"]");
    std::vector<bool> withId;
    loader.addEventListener(DataEvent::DISPOSED, [&](platform::Event& e) {
        // Records whether the event carried data, giving one entry per dispose.
        withId.push_back(static_cast<DataEvent&>(e).data().has_value());
    });
    loader.dispose();
    loader.setVars({{"k", "w"}});
    // After a dispose neither new variables nor load() revive the loader; the empty query list
    // below confirms that nothing was sent.
    loader.load();
    loader.dispose();
    EXPECT_EQ(withId, (std::vector<bool>{true, false})) << "the second dispose has no id left to send";
    loop.pump();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(queries.empty());
    EXPECT_FALSE(loader.isComplete());
    EXPECT_FALSE(loader.getContent());
}

TEST(DataLoaderConfig, keepsAPrivateCopyAndSharesTheCallbacksWithItsClones)
{
    int calls = 0;
    DataLoaderConfig::Callbacks callbacks;
    callbacks.success = [&] { ++calls; };
    // The id is a number and must stay one, the empty method falls back to GET, and pending holds
    // a string where a boolean is expected.
    Json source = {{"id", 7}, {"url", "http://x/"}, {"method", ""}, {"pending", "yes"}};
    DataLoaderConfig config(source, callbacks);
    source["url"] = "http://changed/";
    EXPECT_EQ(config.url(), "http://x/");
    EXPECT_EQ(config.id(), Json(7));
    EXPECT_EQ(config.method(), "GET");
    EXPECT_FALSE(config.pending()) << "a value of the wrong kind gives the default";
    EXPECT_FALSE(config.autoDispose());
    Json vars = config.vars();
    // Changes only the returned value; the config must not pick up the new key.
    vars["added"] = 1;
    EXPECT_EQ(config.vars(), Json::object()) << "each read of missing vars is a fresh record";

    DataLoaderConfig copy = config.clone();
    copy.setVars({{"a", 1}});
    EXPECT_EQ(config.vars(), Json::object());
    // The first call returns the stored callback and the second runs it. The count goes up
    // although the callback was handed to the original config, so the clone shares it.
    copy.success()();
    EXPECT_EQ(calls, 1);
}
