/*
 * Checks how ServerSettings turns the text of a settings file and command-line overrides into the
 * addresses in Config and the API key. Those values are global to the process, so the fixture
 * resets them around each test and keeps a snapshot to compare with. Most tests hand the text
 * straight to apply(), while the tests of load() go through a path. For both calls an empty
 * optional means success, and a filled one carries the error message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GatewayFixtures.h"
#include "constants/Config.h"
#include "model/ServerSettings.h"

namespace qv::gatewaytest {
namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes before the snapshot; otherwise values left by an earlier test in this
        // process would be recorded as the build's own.
        ServerSettings::reset();
        _root = Config::SERVER_ROOT;
        _ip = Config::SERVER_IP;
        _content = Config::CONTENT_HOST_ROOT;
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
        _key = ServerSettings::apiKey();
        _courseId = Config::COURSE_ID;
    }
    void TearDown() override
    {
        ServerSettings::reset();
        // Put back by hand because aChosenRootOutlivesTheCourseDerivedRoot assigns it directly.
        Config::COURSE_ID = _courseId;
        std::error_code ec;
        // Empty unless the test made a folder. The error_code overload keeps a failed removal from
        // throwing out of the teardown.
        if (!_dir.empty())
            std::filesystem::remove_all(_dir, ec);
    }
    // Compares with the snapshot rather than with literals, so it holds whatever addresses the
    // build carries.
    void expectBuildValues()
    {
        EXPECT_EQ(Config::SERVER_ROOT, _root);
        EXPECT_EQ(Config::SERVER_IP, _ip);
        EXPECT_EQ(Config::CONTENT_HOST_ROOT, _content);
        EXPECT_EQ(Config::FALLBACK_CONTENT_HOST_ROOT, _fallback);
        EXPECT_EQ(ServerSettings::apiKey(), _key);
    }

    std::string _root, _ip, _content, _fallback, _key, _courseId;
    std::filesystem::path _dir;
};

TEST_F(ServerSettingsTest, withoutFileOrOptionsTheBuildValuesStay)
{
    EXPECT_TRUE(ServerSettings::isValidApiKey(ServerSettings::apiKey()));
    EXPECT_EQ(ServerSettings::apply(std::nullopt), std::nullopt);
    expectBuildValues();
    EXPECT_EQ(ServerSettings::chosenServerRoot(), std::nullopt);
    // A missing file counts as no settings, not as an error.
    EXPECT_EQ(ServerSettings::load("/nonexistent/settings.cfg"), std::nullopt);
    expectBuildValues();
}

TEST_F(ServerSettingsTest, theFileSetsAllFourAndTheCommandLineWinsOverIt)
{
    // Mixes a comment, CRLF and LF endings, a blank line, spaces around "=" and a trailing slash.
    // The first address must lose both its "\r" and its "/" to come out as expected below.
    const std::string file = "# the development set-up\r\n"
                             "server-root = https://core.example.org/\r\n"
                             "\n"
                             "content-host=https://cdn.example.org/files\n"
                             "content-fallback=https://mirror.example.org\n"
                             "api-key=0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n";
    ASSERT_EQ(ServerSettings::apply(file), std::nullopt);
    EXPECT_EQ(Config::SERVER_ROOT, "https://core.example.org");
    EXPECT_EQ(Config::SERVER_IP, "https://core.example.org/App/Base");
    EXPECT_EQ(Config::SERVER_ONLINE(), "https://core.example.org/online.txt");
    EXPECT_EQ(Config::CONTENT_HOST_ROOT, "https://cdn.example.org/files");
    EXPECT_EQ(Config::SERVER_CONTENT_ONLINE(), "https://cdn.example.org/files/online.txt");
    EXPECT_EQ(Config::FALLBACK_CONTENT_HOST_ROOT, "https://mirror.example.org");
    EXPECT_EQ(ServerSettings::apiKey(), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

    // In order: server, content, API key. There is no option for the fallback host, so the file's
    // value must survive the second apply().
    ServerSettings::Overrides o{"http://127.0.0.1:8080", "http://localhost:8080/content/",
        "ffffffff-0000-4000-8000-000000000001"};
    ASSERT_EQ(ServerSettings::apply(file, o), std::nullopt);
    EXPECT_EQ(Config::SERVER_IP, "http://127.0.0.1:8080/App/Base");
    EXPECT_EQ(Config::CONTENT_HOST_ROOT, "http://localhost:8080/content");
    EXPECT_EQ(Config::FALLBACK_CONTENT_HOST_ROOT, "https://mirror.example.org");
    EXPECT_EQ(ServerSettings::apiKey(), "ffffffff-0000-4000-8000-000000000001");
}

TEST_F(ServerSettingsTest, aFaultyFileOrOptionIsNamedAndChangesNothing)
{
    struct Case {
        std::string file;
        ServerSettings::Overrides options;
        std::string error; // a part of the message
    };
    const std::vector<Case> cases = {
        {"server-root https://a.example.org\n", {}, "line 1: expected name=value"},
        {"# ok\nserver-url=https://a.example.org\n", {}, "line 2: unknown setting \"server-url\""},
        {"server-root=http://core.example.org\n", {}, "server-root must be an https address"},
        {"content-host=ftp://files.example.org\n", {}, "content-host must be"},
        {"content-fallback=https://m.example.org/?x=1\n", {}, "content-fallback must be"},
        {"server-root=https://user@core.example.org\n", {}, "server-root must be"},
        {"api-key=not-a-guid\n", {}, "api-key must be a GUID"},
        {"api-key=0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4\n", {}, "api-key must be a GUID"},
        {"", {"https://core example.org", "", ""}, "--server must be"},
        {"", {"", "http://10.0.0.5/content", ""}, "--content must be"},
        {"", {"", "", "k3y"}, "--api-key must be a GUID"},
        {"server-root=https://ok.example.org\n", {"", "", "k3y"}, "--api-key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + "|" + c.options.serverUrl + c.options.contentUrl + c.options.apiKey);
        auto error = ServerSettings::apply(c.file, c.options);
        // Must be fatal, as the next line dereferences the optional.
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        // No reset between rows, so a value that slipped through would show here.
        expectBuildValues();
    }
}

TEST_F(ServerSettingsTest, loopbackHostsMayUsePlainHttp)
{
    for (const char* url : {"http://127.0.0.1:9000", "http://localhost", "http://[::1]:80/x", "https://[::1]"})
        EXPECT_TRUE(ServerSettings::isAllowedRoot(url)) << url;
    for (const char* url : {"http://127.0.0.1.example.org", "http://127.0.0", "http://localhost.example.org", "http://", "https://",
             "https://:80", "http://[::2]"})
        EXPECT_FALSE(ServerSettings::isAllowedRoot(url)) << url;
}

TEST_F(ServerSettingsTest, aChosenRootOutlivesTheCourseDerivedRoot)
{
    Config::COURSE_ID = "PC";
    ServerSettings::updateServerIP();
    // The course id goes into the host name in lower case: "PC" gives "pc.".
    EXPECT_EQ(Config::SERVER_ROOT, "https://pc." + Config::SERVER_DOMAIN);

    ServerSettings::Overrides o;
    o.serverUrl = "http://127.0.0.1:7000";
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    // COURSE_ID is still "PC", so this call would bring back the "pc." address if the chosen root
    // were not remembered.
    ServerSettings::updateServerIP();
    EXPECT_EQ(Config::SERVER_ROOT, "http://127.0.0.1:7000");
    EXPECT_EQ(Config::SERVER_IP, "http://127.0.0.1:7000/App/Base");
    EXPECT_EQ(ServerSettings::chosenServerRoot(), "http://127.0.0.1:7000");
}

TEST_F(ServerSettingsTest, theSettingsFileIsReadFromItsPath)
{
    _dir = makeTempDir("qv-settings");
    {
        // The inner scope closes the stream, so the text is on disk before load() reads it.
        std::ofstream out(_dir / ServerSettings::FILE_NAME);
        out << "content-fallback=https://mirror.example.org\n";
    }
    EXPECT_EQ(ServerSettings::load(_dir / ServerSettings::FILE_NAME), std::nullopt);
    EXPECT_EQ(Config::FALLBACK_CONTENT_HOST_ROOT, "https://mirror.example.org");
    // A folder where the file should be cannot be read.
    std::filesystem::create_directories(_dir / "sub" / "settings.cfg");
    // Unlike a missing path, one that exists but cannot be read is an error.
    EXPECT_TRUE(ServerSettings::load(_dir / "sub" / "settings.cfg"));
}

// The production domain is a setting: a core server in it or below it is the
// production one; a look-alike that only contains the name is not.
TEST_F(ServerSettingsTest, theProductionDomainIsASettingAndMatchesWholeHostNames)
{
    EXPECT_TRUE(ServerSettings::onProductionServer()) << "the build's own server";
    struct Case {
        const char* file;
        const char* server;
        bool production;
    };
    // "notorvessa.example" ends with the domain but not after a dot, so it does not match. A
    // production-domain line replaces the built-in domain, as the last row shows, and letter case
    // is ignored.
    const Case cases[] = {
        {"", "https://core.orvessa.example", true},
        {"", "https://orvessa.example", true},
        {"", "https://orvessa.example.other.test", false},
        {"", "https://notorvessa.example", false},
        {"", "http://127.0.0.1:8080", false},
        {"production-domain=127.0.0.1", "http://127.0.0.1:8080", true},
        {"production-domain=Staging.Orvessa.Example", "https://api.staging.orvessa.example", true},
        {"production-domain=staging.orvessa.example", "https://core.orvessa.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.server);
        // Keeps a production-domain set by one row from deciding the next.
        ServerSettings::reset();
        ServerSettings::Overrides o;
        o.serverUrl = c.server;
        ASSERT_EQ(ServerSettings::apply(std::string(c.file), o), std::nullopt);
        EXPECT_EQ(ServerSettings::onProductionServer(), c.production);
    }
    // An empty value, a space, a leading dot and a path are each refused, since the setting takes
    // a bare host name.
    for (const char* bad : {"production-domain=", "production-domain=a b", "production-domain=.example",
             "production-domain=x.example/path"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(ServerSettings::apply(std::string(bad)), std::nullopt) << "refused";
    }
}

} // namespace
} // namespace qv::gatewaytest
