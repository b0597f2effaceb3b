/*
 * Checks over real HTTP how the server hands out content files, and how a device learns which of
 * its files and wallpapers are out of date. The files are on disk before the server starts; a
 * plain HTTP client then fetches them, while VerifyEtags and VerifyWallpapers go through the
 * command helpers of the base fixture. The ETag of a download links the two halves: one test sends
 * it back as If-None-Match, another hands it to VerifyEtags.
 */
#include <httplib.h>

#include <fstream>

#include "CourseServerFixture.h"

namespace qv::courseserver::testing {

namespace {

// Relative to the content folder; the same text serves as the path on disk and as the end of the
// URL.
constexpr const char* LESSON_FILE = "PC/lesson001/QV.PC.L001.swf";

// Replaces a file that is already there. The stream is a temporary, closed at the end of its
// statement, so the bytes are written out before the next request is made.
void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

class CourseServerContentTest : public CourseServerTest {
protected:
    void SetUp() override
    {
        // The base class must come first, as it fills the folder with the tables and the account
        // that the server is started on.
        CourseServerTest::SetUp();
        writeFile(_dir.path() / "content" / LESSON_FILE, "lesson one movie bytes");
        writeFile(_dir.path() / "content" / "sticker" / "ST_STAR.swf", "a star");
        startServer();
        _http.emplace("127.0.0.1", _server.port());
    }

    // Empty until SetUp, because the client needs the port of the running server.
    std::optional<httplib::Client> _http;
};

TEST_F(CourseServerContentTest, aContentFileComesWithItsEtagAndLastModified)
{
    auto res = _http->Get(std::string("/content/") + LESSON_FILE);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "lesson one movie bytes");
    std::string etag = res->get_header_value("ETag");
    EXPECT_EQ(etag.front(), '"');
    EXPECT_EQ(etag.back(), '"');
    EXPECT_NE(res->get_header_value("Last-Modified").find(" GMT"), std::string::npos);

    struct Case {
        const char* name;
        std::string ifNoneMatch;
        int status;
    } cases[] = {{"the same tag", etag, 304},
                 {"the weak form", "W/" + etag, 304},
                 {"in a list", "\"other\", " + etag, 304},
                 {"any", "*", 304},
                 {"another tag", "\"stale\"", 200}};
    for (const auto& c : cases) {
        // The tag must match as a strong tag, a weak one, a list member or a star. A 304 still
        // carries the ETag but no body.
        auto again = _http->Get(std::string("/content/") + LESSON_FILE, {{"If-None-Match", c.ifNoneMatch}});
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->status, c.status) << c.name;
        EXPECT_EQ(again->get_header_value("ETag"), etag) << c.name;
        EXPECT_EQ(again->body.empty(), c.status == 304) << c.name;
    }

    // A cache-breaking query changes nothing.
    auto busted = _http->Get(std::string("/content/") + LESSON_FILE + "?t=1709287200000");
    ASSERT_TRUE(busted);
    EXPECT_EQ(busted->status, 200);
    EXPECT_EQ(busted->body, "lesson one movie bytes");
    EXPECT_EQ(busted->get_header_value("ETag"), etag);

    // A changed file gets a new tag.
    writeFile(_dir.path() / "content" / LESSON_FILE, "lesson one, second edition");
    // The old tag now has to miss. The two texts also differ in length, 22 against 26 bytes, so
    // the change does not show in the file time alone.
    auto changed = _http->Get(std::string("/content/") + LESSON_FILE, {{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->get_header_value("ETag"), etag);
}

TEST_F(CourseServerContentTest, headOfOnlineTxtAnswersAtBothRoots)
{
    for (const char* path : {"/online.txt", "/content/online.txt", "/online.txt?nocache=5"}) {
        auto res = _http->Head(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_TRUE(res->body.empty()) << path;
    }
    auto get = _http->Get("/online.txt");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->body, "OK");
}

TEST_F(CourseServerContentTest, namesOutsideTheContentTreeAreNotServed)
{
    // The name of the link lies inside the content tree, so the text of the URL gives no hint that
    // its target is outside.
    std::filesystem::create_symlink(_dir.path() / "server.key", _dir.path() / "content" / "key.swf");
    for (const char* path : {"/content/../server.key", "/content/%2e%2e/server.key", "/content/PC/../../server.db",
                             "/content/key.swf", "/content/PC/lesson001", "/content/PC/lesson009/missing.swf",
                             "/server.db", "/content/PC%5c..%5c..%5cserver.db"}) {
        auto res = _http->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(CourseServerContentTest, verifyEtagsNamesTheTagsOfChangedFiles)
{
    auto res = _http->Get(std::string("/content/") + LESSON_FILE);
    ASSERT_TRUE(res);
    std::string current = res->get_header_value("ETag");
    Json changed = succeed("VerifyEtags", {{"etags", current + ",\"gone-away\""}});
    EXPECT_TRUE(changed["data"]["shouldUpdateData"].get<bool>());
    // Etags is JSON text inside a string, so it is parsed a second time; the quotes belong to the
    // tag itself.
    EXPECT_EQ(Json::parse(changed["data"]["Etags"].get<std::string>()), Json::parse(R"(["\"gone-away\""])"));
    Json same = succeed("VerifyEtags", {{"etags", current}});
    EXPECT_FALSE(same["data"]["shouldUpdateData"].get<bool>());
    EXPECT_EQ(same["data"]["Etags"], "[]");
}

TEST_F(CourseServerContentTest, verifyWallpapersGivesTheRowsTheDeviceLacks)
{
    // The device lists the ids it holds. With 1 and 2 held, rows 3 and 5 are due; with 1, 2, 3 and
    // 5 held, nothing is.
    Json missing = succeed("VerifyWallpapers", {{"idcsv", "1,2"}, {"coursenumber", 9}});
    EXPECT_TRUE(missing["data"]["shouldUpdateData"].get<bool>());
    const Json& table = missing["data"]["tableData"];
    EXPECT_EQ(table["TableName"], "wallpaper");
    ASSERT_EQ(table["Rows"].size(), 2u); // the buddy wallpaper 4 is not listed by the device
    EXPECT_EQ(table["Rows"][0]["r"].get<std::string>().rfind("3|WP_FOREST|", 0), 0u);
    EXPECT_EQ(table["Rows"][1]["r"].get<std::string>().rfind("5|WP_SUNSET|", 0), 0u);
    Json none = succeed("VerifyWallpapers", {{"idcsv", "1,2,3,5"}, {"coursenumber", 9}});
    EXPECT_FALSE(none["data"]["shouldUpdateData"].get<bool>());
    EXPECT_TRUE(none["data"]["tableData"]["Rows"].empty());
}

} // namespace qv::courseserver::testing
