/*
 * Checks the parsing of config file text and the paths, server names and sizes that Config derives
 * from the course. Config holds static state, so the fixture copies the values when it is
 * constructed, clears the four file settings before the test body and writes the copies back
 * afterwards. Tests that change the course set the Config fields first and then read the derived
 * values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "constants/Config.h"

using qv::Config;

namespace {

// Config is process-wide; each test starts from the load-time values and puts them back.
struct ConfigState : ::testing::Test {
    // These initialisers run in the fixture's constructor, before SetUp clears the file settings,
    // so they hold what was there before the test. A new Config field that a test changes needs a
    // copy here and a line in TearDown.
    std::string courseId = Config::COURSE_ID, productName = Config::PRODUCT_NAME;
    int courseNumber = Config::COURSE_NUMBER;
    std::string serverRoot = Config::SERVER_ROOT, serverIp = Config::SERVER_IP;
    bool keep = Config::KEEP_DOWNLOADS, all = Config::DOWNLOAD_ALL_LESSONS;
    std::optional<std::string> showDebug = Config::SHOW_DEBUG_CONFIG, useS3 = Config::USE_S3_CONFIG;

    void SetUp() override { resetFileSettings(); }
    void TearDown() override
    {
        Config::COURSE_ID = courseId;
        Config::PRODUCT_NAME = productName;
        Config::COURSE_NUMBER = courseNumber;
        Config::SERVER_ROOT = serverRoot;
        Config::SERVER_IP = serverIp;
        Config::KEEP_DOWNLOADS = keep;
        Config::DOWNLOAD_ALL_LESSONS = all;
        Config::SHOW_DEBUG_CONFIG = showDebug;
        Config::USE_S3_CONFIG = useS3;
        // One test stores a lambda that refers to a local variable. That variable is gone once the
        // test body ends, so the function must be cleared before anything calls it again.
        Config::isLowQualityMode = nullptr;
    }
    // Static and separate from SetUp so that the table test can also call it between rows.
    static void resetFileSettings()
    {
        Config::KEEP_DOWNLOADS = false;
        Config::DOWNLOAD_ALL_LESSONS = false;
        Config::SHOW_DEBUG_CONFIG.reset();
        Config::USE_S3_CONFIG.reset();
    }
};

// One row of the parser table: the input text and the four settings expected after it. An empty
// optional means the key was never set, which differs from a key set to an empty string: "use-s3="
// stores "", while "use-s3" without the equals sign stores nothing.
struct FileCase {
    const char* text;
    bool keepDownloads;
    bool downloadAll;
    std::optional<std::string> showDebug;
    std::optional<std::string> useS3;
};

using ConfigFile = ConfigState;

TEST_F(ConfigFile, parsesEveryCaseOfTheFileFormat)
{
    // The two switches turn on only for the exact value "true". In the row with a lone "\r"
    // between two keys, the value of keep-downloads becomes "true\rdownload-all-lessons", cut at
    // the second "=", so it is not "true" and the second key is never seen.
    const FileCase cases[] = {
        {"keep-downloads=true", true, false, {}, {}},
        // Nothing is trimmed and nothing changes case.
        {"keep-downloads=TRUE", false, false, {}, {}},
        {"keep-downloads = true", false, false, {}, {}},
        {"keep-downloads=true ", false, false, {}, {}},
        {" keep-downloads=true", false, false, {}, {}},
        // Text after a second "=" is dropped.
        {"keep-downloads=true=x", true, false, {}, {}},
        {"keep-downloads", false, false, {}, {}},
        {"download-all-lessons=true\nkeep-downloads=true", true, true, {}, {}},
        // Windows line breaks parse like plain ones.
        {"download-all-lessons=true\r\nkeep-downloads=true\r\n", true, true, {}, {}},
        // A lone "\r" does not end a line: the value runs on.
        {"keep-downloads=true\rdownload-all-lessons=true", false, false, {}, {}},
        {"download-all-lessons=true\rkeep-downloads=true", false, false, {}, {}},
        // The last line of a key given twice wins.
        {"keep-downloads=true\nkeep-downloads=false", false, false, {}, {}},
        {"keep-downloads=false\nkeep-downloads=true", true, false, {}, {}},
        {"use-s3=", false, false, {}, std::string()},
        {"use-s3=false", false, false, {}, std::string("false")},
        {"use-s3", false, false, {}, {}},
        {"show-debug=false", false, false, std::string("false"), {}},
        {"show-debug=true", false, false, std::string("true"), {}},
        {"show-debug", false, false, {}, {}},
        {"unknown=true\n\n=true\nkeep-downloads=true", true, false, {}, {}},
        // A last line that ends in a lone "\r" keeps it in the value.
        {"keep-downloads=true\r", false, false, {}, {}},
    };
    for (const auto& c : cases) {
        // Without this reset a row could pass on a value left by the row before it, since a key
        // missing from the text leaves its setting alone.
        resetFileSettings();
        Config::setFileConfigObject(c.text, true);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Config::KEEP_DOWNLOADS, c.keepDownloads);
        EXPECT_EQ(Config::DOWNLOAD_ALL_LESSONS, c.downloadAll);
        EXPECT_EQ(Config::SHOW_DEBUG_CONFIG, c.showDebug);
        EXPECT_EQ(Config::USE_S3_CONFIG, c.useS3);
    }
}

TEST_F(ConfigFile, emptyTextChangesNothing)
{
    // Both settings start away from their cleared state, so a parser that reset them on empty text
    // would be caught.
    Config::KEEP_DOWNLOADS = true;
    Config::USE_S3_CONFIG = "true";
    Config::setFileConfigObject("", true);
    EXPECT_TRUE(Config::KEEP_DOWNLOADS);
    EXPECT_EQ(Config::USE_S3_CONFIG, std::optional<std::string>("true"));
}

TEST_F(ConfigFile, releaseBuildIgnoresTheSwitchThatShowsTheDeveloperPanel)
{
    // The second argument decides whether "show-debug=true" is accepted; with false that line
    // alone is skipped and the next one still counts.
    Config::setFileConfigObject("show-debug=true\nkeep-downloads=true", false);
    EXPECT_FALSE(Config::SHOW_DEBUG_CONFIG.has_value());
    EXPECT_TRUE(Config::KEEP_DOWNLOADS);
    // Hiding it is always honoured.
    Config::setFileConfigObject("show-debug=false", false);
    EXPECT_EQ(Config::SHOW_DEBUG_CONFIG, std::optional<std::string>("false"));
}

using ConfigIdentity = ConfigState;

TEST_F(ConfigIdentity, defaultsBeforeInitialisationAndPathsAfter)
{
    // The fixture's copies are compared, not Config itself, so this also fails if an earlier test
    // in the process left the course changed.
    EXPECT_EQ(courseId, "M3");
    EXPECT_EQ(courseNumber, -1);
    EXPECT_EQ(productName, "Math 3");

    Config::COURSE_ID = "PC";
    Config::COURSE_NUMBER = 9;
    Config::PRODUCT_NAME = "Zed-Uzurovor";
    const std::string content = Config::CONTENT_HOST_ROOT + "/";
    const std::string fallback = Config::FALLBACK_CONTENT_HOST_ROOT + "/";
    EXPECT_EQ(Config::getContentPath(), content + "PC/");
    // The first argument picks the fallback host and the second, when false, leaves out the course
    // folder: the result is the host root and a slash, with no "PC/".
    EXPECT_EQ(Config::getContentPath(true, false), fallback);
    EXPECT_EQ(Config::getEbookContentPath(), content + "PC/ebook/");
    EXPECT_EQ(Config::getStickerContentPath(true), fallback + "sticker/");
    EXPECT_EQ(Config::getWallpaperContentPath(), content + "wallpaper/");
    EXPECT_EQ(Config::getCongratsContentPath(), content + "PC/");
    EXPECT_EQ(Config::congratsFileName(), "QV.PC.FCA");
    EXPECT_EQ(Config::congratsFilePath(), "congrats/QV.PC.FCA.mp4");
    EXPECT_EQ(Config::getContentPath().substr(0, 8), "https://");
}

TEST_F(ConfigIdentity, dataServerIsNamedByTheLowerCaseCourseCode)
{
    Config::COURSE_ID = "PC";
    // The server fields are stored, not computed on reading, so this call must follow a change of
    // COURSE_ID. "PC" becomes the host label "pc", and SERVER_IP is built on the new SERVER_ROOT.
    Config::updateServerIP();
    EXPECT_EQ(Config::SERVER_ROOT, "https://pc." + Config::SERVER_DOMAIN);
    EXPECT_EQ(Config::SERVER_IP, Config::SERVER_ROOT + "/App/Base");
    EXPECT_EQ(Config::SERVER_ONLINE(), Config::SERVER_ROOT + "/online.txt");
}

TEST_F(ConfigIdentity, effectTimeFollowsTheLowQualityFlagOnEveryRead)
{
    // With no function installed the normal time of 0.5 applies.
    EXPECT_EQ(Config::EFFECT_TIME(), 0.5);
    bool low = true;
    // Capturing by reference lets the test flip the flag without installing a new function, which
    // shows that the result is not cached.
    Config::isLowQualityMode = [&] { return low; };
    EXPECT_EQ(Config::EFFECT_TIME(), 0.1);
    low = false;
    EXPECT_EQ(Config::EFFECT_TIME(), 0.5);
}

TEST(ConfigTables, downloadSizesOfThisCourse)
{
    auto pc = Config::downloadSizesFor("PC");
    // Stops the test here when the course has no entry, because the lines below dereference the
    // optional.
    ASSERT_TRUE(pc.has_value());
    EXPECT_EQ(pc->initial, 2);
    EXPECT_EQ(pc->perLesson, 1);
    EXPECT_EQ(pc->perQuiz, 1);
    EXPECT_FALSE(Config::downloadSizesFor("XX").has_value());
    EXPECT_EQ(Config::SKETCH_DATA_LIMIT, 4194304);
}

} // namespace
