// The single-file repair of a running lesson against the course server on
// loopback: a moved file is fetched from where it went and only the final
// reply is stored; too many hops, a bad status and a hostile name store
// nothing and leave the good copy as it was.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoopSettle.h"
#include "../model/SampleServer.h"
#include "ServerOptions.h"
#include "downloading/ContentPaths.h"
#include "downloading/LocalFileOperations.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Storage.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

fs::path makeTempDir(const std::string& stem)
{
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::set<std::string> filesBelow(const fs::path& root)
{
    std::set<std::string> out;
    if (!fs::exists(root))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out.insert(fs::relative(e.path(), root).string());
    return out;
}

class RepairDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = makeTempDir("qv-repair");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
    }
    void TearDown() override
    {
        server.reset();
        settle([] { return false; }, 20);
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void startServer(courseserver::ServerOptions options = {})
    {
        server = std::make_unique<qv::testing::SampleServer>("qv-repair-server", options);
        writeFile(server->dir() / "content" / path, served);
    }

    bool settle(const std::function<bool()>& pred, int64_t maxMs = 20000)
    {
        return qv::testing::settle(loop, pred, maxMs);
    }

    // One repair: true when done ran, false when error ran.
    std::optional<bool> repair(const std::string& localPath)
    {
        std::optional<bool> result;
        LocalFileOperations::create()->loadAndSave(server->url() + "/content/" + path, localPath,
            [&] { result = true; }, [&] { result = false; });
        settle([&] { return result.has_value(); });
        settle([] { return false; }, 200); // late callbacks and pieces would show here
        return result;
    }

    fs::path stored(const std::string& p) const { return dir / "storage" / p; }

    // The lecture of lesson 2, named by the identifier scheme.
    const std::string path = [] {
        LessonInfo lesson;
        lesson.id = 2;
        lesson.type = LessonInfo::LESSONTYPE;
        return ContentPaths::getLessonContentPath(lesson, false, "swf", true);
    }();
    const std::string served = std::string(30000, 'L') + "the new lecture";
    const std::string goodCopy = "the copy that worked yesterday";

    fs::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::unique_ptr<qv::testing::SampleServer> server;
};

// Hops within the bound end in the file; past it, or on a status that is not
// 2xx, nothing is stored and the copy already there stays whole. A redirect's
// own body is never what lands in the file.
TEST_F(RepairDownload, redirectsAreFollowedWithinTheirBoundAndOnlyTheFinalReplyIsSaved)
{
    struct Case {
        const char* name;
        int hops;
        int status;
        bool saved;
    };
    const Case cases[] = {
        {"direct", 0, 0, true},
        {"one hop", 1, 0, true},
        {"at the bound", LocalFileOperations::MAX_REDIRECTS, 0, true},
        {"past the bound", LocalFileOperations::MAX_REDIRECTS + 1, 0, false},
        {"a loop", 100, 0, false},
        {"redirect without a target", 0, 302, false},
        {"moved then missing", 1, 404, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        courseserver::ServerOptions o;
        o.redirectHops = c.hops;
        o.contentStatus = c.status;
        startServer(o);
        writeFile(stored(path), goodCopy);

        EXPECT_EQ(repair(path), c.saved);
        EXPECT_EQ(readFile(stored(path)), c.saved ? served : goodCopy);
        EXPECT_EQ(filesBelow(dir / "storage"), (std::set<std::string>{path})) << "no piece left behind";
        server.reset();
    }
}

TEST_F(RepairDownload, aHostileNameIsRefusedWithoutWritingAnything)
{
    startServer();
    writeFile(dir / "storage" / "qv_PC.db", "database");
    // An absolute name within this test's own folder, outside the storage.
    const std::string absolute = (dir / "absolute.swf").string();
    for (const std::string& name : std::vector<std::string>{"../outside.swf", "lesson002/../../outside.swf", absolute,
             "lesson002/../qv_PC.db", "lesson002\\..\\..\\outside.swf", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(repair(name), false);
    }
    EXPECT_EQ(readFile(dir / "storage" / "qv_PC.db"), "database");
    EXPECT_FALSE(fs::exists(dir / "outside.swf"));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_EQ(filesBelow(dir), (std::set<std::string>{"storage/qv_PC.db"}));
}

} // namespace

namespace {

// The HTTP layer under the repair: a followed redirect is invisible to the
// handlers (one status, the final one; the final body), while a request that
// follows none reports the redirect itself.
TEST_F(RepairDownload, theHttpLayerReportsOnlyTheFinalReplyOfAFollowedRedirect)
{
    courseserver::ServerOptions o;
    o.redirectHops = 2;
    startServer(o);
    platform::HttpClient client(loop);
    for (int hops : {0, 3}) {
        SCOPED_TRACE(hops);
        platform::HttpRequest request;
        request.url = server->url() + "/content/" + path;
        request.maxRedirects = hops;
        std::vector<int> statuses;
        std::optional<platform::HttpResponse> response;
        platform::HttpClient::Handlers handlers;
        handlers.onStatus = [&](int status, const platform::HttpHeaders&) { statuses.push_back(status); };
        handlers.onResponse = [&](const platform::HttpResponse& r) { response = r; };
        handlers.onError = [&](const platform::HttpError&) { response = platform::HttpResponse{}; };
        client.send(request, handlers);
        ASSERT_TRUE(settle([&] { return response.has_value(); }));
        if (hops == 0) {
            EXPECT_EQ(response->status, 302);
            EXPECT_EQ(response->body, "redirect 1");
            EXPECT_EQ(statuses, (std::vector<int>{302}));
        } else {
            EXPECT_EQ(response->status, 200);
            EXPECT_EQ(response->body, served);
            EXPECT_EQ(statuses, (std::vector<int>{200}));
            EXPECT_NE(response->url.find("hop=2"), std::string::npos) << response->url;
        }
    }
}

} // namespace
