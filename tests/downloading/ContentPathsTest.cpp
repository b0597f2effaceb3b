// Names of content files online and on the device, and the check that keeps
// names from outside inside their folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "constants/Config.h"
#include "downloading/ContentPaths.h"
#include "model/valueobjects/LessonInfo.h"

using namespace qv;

namespace {

LessonInfo lesson(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::LESSONTYPE)); }
LessonInfo quiz(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::QUIZTYPE)); }

class ContentPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _course = Config::COURSE_ID;
        _content = Config::CONTENT_HOST_ROOT;
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
        Config::COURSE_ID = "PC";
        Config::CONTENT_HOST_ROOT = "http://content.test";
        Config::FALLBACK_CONTENT_HOST_ROOT = "http://mirror.test";
    }
    void TearDown() override
    {
        Config::COURSE_ID = _course;
        Config::CONTENT_HOST_ROOT = _content;
        Config::FALLBACK_CONTENT_HOST_ROOT = _fallback;
    }

private:
    std::string _course, _content, _fallback;
};

} // namespace

TEST_F(ContentPathsTest, lessonAndTestFilesFollowTheNamingScheme)
{
    struct Case {
        std::string got, want;
    } cases[] = {
        {ContentPaths::getLessonContentPath(lesson(1)), "lesson001/QV.PC.L001.swf"},
        {ContentPaths::getLessonContentPath(lesson(1), false, "swf", true), "lesson001/QV.PC.L001.N.swf"},
        {ContentPaths::getLessonContentPath(lesson(7), false, ""), "lesson007/"},
        {ContentPaths::getLessonContentPath(lesson(7), false, "mp3"), "lesson007/audio/"},
        {ContentPaths::getLessonContentPath(lesson(1234), false, ""), "lesson1234/"},
        {ContentPaths::getLessonContentPath(quiz(5)), "quiz05/QV.PC.Q05.swf"},
        // A test has no lecture: the flag gives its problem-set movie.
        {ContentPaths::getLessonContentPath(quiz(7), false, "swf", true), "quiz07/QV.PC.Q07.swf"},
        {ContentPaths::getLessonContentPath(quiz(5), false, "mp3"), "quiz05/audio/"},
        {ContentPaths::getLessonSolution("PC", false, 1, 2), "QV.PC.L001.P03.swf"},
        {ContentPaths::getLessonSolution("PC", false, 1, 122), "QV.PC.L001.P123.swf"},
        {ContentPaths::getPracticeSolution("PC", false, 1, 9), "QV.PC.L001.X10.swf"},
        {ContentPaths::getPracticeHintAudio("PC", false, 1, 9), "QV.PC.L001.HX10.mp3"},
        {ContentPaths::getProblemHintAudio("PC", true, 5, 1), "QV.PC.Q05.H02.mp3"},
        {ContentPaths::getProblemAudio("PC", false, 1, 11), "QV.PC.L001.P12.mp3"},
        {ContentPaths::getLectureResponseAudio("PC", false, 1, 3, true), "QV.PC.L001.CO.04.mp3"},
        // A problem's own files by one name: practice by letter place, graded by number.
        {ContentPaths::getProblemFileName("PC", false, 1, true, 0, ContentPaths::ProblemFile::HintAudio),
            "QV.PC.L001.HX1.mp3"},
        {ContentPaths::getProblemFileName("PC", false, 1, false, 2, ContentPaths::ProblemFile::HintAudio),
            "QV.PC.L001.H03.mp3"},
        {ContentPaths::getProblemFileName("PC", false, 1, true, 1, ContentPaths::ProblemFile::Audio),
            "QV.PC.L001.X2.mp3"},
        {ContentPaths::getProblemFileName("PC", true, 5, false, 6, ContentPaths::ProblemFile::Solution),
            "QV.PC.Q05.P07.swf"},
        {ContentPaths::getLectureResponseAudio("PC", false, 1, 3, false), "QV.PC.L001.WR.04.mp3"},
        // Online: the course root in front; the fallback flag picks the mirror.
        {ContentPaths::getLessonContentPath(lesson(1), true), "http://content.test/PC/lesson001/QV.PC.L001.swf"},
        {ContentPaths::getLessonContentPath(lesson(1), true, "swf", false, true),
            "http://mirror.test/PC/lesson001/QV.PC.L001.swf"},
        // A local path never names a host, fallback or not.
        {ContentPaths::getLessonContentPath(lesson(1), false, "swf", false, true), "lesson001/QV.PC.L001.swf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST_F(ContentPathsTest, randomIndexFavoursInnerValues)
{
    EXPECT_EQ(ContentPaths::randomInt(0, 0, 0.99), 0);
    EXPECT_EQ(ContentPaths::randomInt(0, 3, 0.0), 0);
    EXPECT_EQ(ContentPaths::randomInt(0, 3, 1.0 / 6 - 1e-9), 0);
    EXPECT_EQ(ContentPaths::randomInt(0, 3, 1.0 / 6), 1);
    EXPECT_EQ(ContentPaths::randomInt(0, 3, 0.99), 3);
}

TEST_F(ContentPathsTest, onlyPlainRelativePathsAreAccepted)
{
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"stickers/DN1.gif", true},
        {"lesson001/audio/QV.PC.L001.P01.mp3", true},
        {"lesson001/", true},
        {"", false},
        {"/etc/passwd", false},
        {"stickers/../qv_PC.db", false},
        {"../outside.txt", false},
        {"stickers/./x.gif", false},
        {"stickers//x.gif", false},
        {"stickers/.hidden", false},
        {"stickers/a\\..\\b", false},
        {"stickers/x y.gif", false},
        {"stickers/x\n.gif", false},
        {"wallpaperimages/%2e%2e", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentPaths::isSafeRelativePath(c.path), c.safe) << c.path;
    EXPECT_FALSE(ContentPaths::isSafeRelativePath(std::string("a\0b", 3)));
}

// The place a relative path names, in its plain form whatever the root's
// spelling; nothing on disk is needed for that.
TEST_F(ContentPathsTest, aSafePathIsThePlainFormUnderTheRoot)
{
    struct Case {
        const char* root;
        const char* relative;
        const char* place;
    } cases[] = {
        {"/s/storage", "lesson001/P01.swf", "/s/storage/lesson001/P01.swf"},
        {"/s/storage/", "lesson001/P01.swf", "/s/storage/lesson001/P01.swf"},
        {"/s/./storage/x/..", "stickers/DN1.gif", "/s/storage/stickers/DN1.gif"},
        {"/s//storage", "stickers/DN1.gif", "/s/storage/stickers/DN1.gif"},
        {"/s/storage/.", "stickers/DN1.gif", "/s/storage/stickers/DN1.gif"},
        {"s/storage/..", "DN1.gif", "s/DN1.gif"},
        {"/s/storage", "lesson001/", "/s/storage/lesson001/"},
        {".", "lesson001/P01.swf", "lesson001/P01.swf"},
        {"a/..", "DN1.gif", "DN1.gif"},
        {"/", "DN1.gif", "/DN1.gif"},
    };
    for (const auto& c : cases) {
        const auto place = ContentPaths::safeLocalPath(c.root, c.relative);
        ASSERT_TRUE(place) << c.root << " " << c.relative;
        EXPECT_EQ(place->string(), c.place) << c.root << " " << c.relative;
    }
}

// The one rule for names from the server's tables before they become paths.
TEST_F(ContentPathsTest, plainNamesAreLettersDigitsAndUnderscoreDashDotNotLeadingDotNorTooLong)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {{"DN", true}, {"WP_OCEAN-2.v1", true}, {std::string(255, 'a'), true}, {"", false},
        {".", false}, {"..", false}, {".hidden", false}, {std::string(256, 'a'), false}, {"../x", false},
        {"a/b", false}, {"a\\b", false}, {std::string("a\0b", 3), false}, {"name with space", false},
        {"%2e%2e", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ContentPaths::isPlainName(c.name), c.plain) << c.name;
}

TEST_F(ContentPathsTest, aSymlinkInsideTheFolderDoesNotLeadOut)
{
    auto root = std::filesystem::temp_directory_path() / ("qv-paths-" + std::to_string(::getpid()));
    auto outside = root / "outside";
    auto storage = root / "storage";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(storage);
    std::filesystem::create_directory_symlink(outside, storage / "stickers");
    EXPECT_FALSE(ContentPaths::safeLocalPath(storage, "stickers/DN1.gif").has_value());
    // A dangling link is refused as well: writing through it would make its target outside.
    std::filesystem::create_symlink(outside / "missing.gif", storage / "dangling.gif");
    std::filesystem::create_directory_symlink(outside / "gone", storage / "lesson001");
    std::filesystem::create_symlink(storage / "dangling.gif", storage / "chain.gif");
    // A link below plain folders is found as well.
    std::filesystem::create_directories(storage / "PC" / "lesson002");
    std::filesystem::create_directory_symlink(outside, storage / "PC" / "lesson002" / "art");
    std::filesystem::create_symlink(outside / "missing.swf", storage / "PC" / "lesson002" / "P01.swf");
    for (const char* path : {"dangling.gif", "lesson001/QV.PC.L001.swf", "chain.gif", "PC/lesson002/art/a.png",
             "PC/lesson002/P01.swf"})
        EXPECT_FALSE(ContentPaths::safeLocalPath(storage, path).has_value()) << path;
    // A link that stays inside is a path like any other.
    std::filesystem::create_symlink(storage / "wallpaperimages" / "DN.jpg", storage / "inner.jpg");
    EXPECT_TRUE(ContentPaths::safeLocalPath(storage, "inner.jpg").has_value());
    auto inside = ContentPaths::safeLocalPath(storage, "wallpaperimages/DN.jpg");
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(*inside, storage / "wallpaperimages" / "DN.jpg");
    std::filesystem::remove_all(root);
}

// One batch's checks spare the plain folders found before, and only them: a
// folder missing at first, a link and the file itself are looked at each time.
TEST_F(ContentPathsTest, aBatchSparesThePlainFoldersItFoundButNotLinksNorTheFile)
{
    namespace fs = std::filesystem;
    auto root = fs::temp_directory_path() / ("qv-paths-batch-" + std::to_string(::getpid()));
    auto outside = root / "outside";
    auto storage = root / "storage";
    fs::create_directories(outside);
    fs::create_directories(storage / "PC" / "lesson001");
    ContentPaths::PlainFolders known;
    ASSERT_TRUE(ContentPaths::safeLocalPath(storage, "PC/lesson001/P01.swf", &known).has_value());
    EXPECT_EQ(known, (ContentPaths::PlainFolders{(storage / "PC").native(), (storage / "PC" / "lesson001").native()}));

    // Missing at the first file, a link by the second: refused.
    ASSERT_TRUE(ContentPaths::safeLocalPath(storage, "PC/lesson002/P01.swf", &known).has_value());
    fs::create_directory_symlink(outside, storage / "PC" / "lesson002");
    EXPECT_FALSE(ContentPaths::safeLocalPath(storage, "PC/lesson002/P01.swf", &known).has_value());
    // A link that led inside is followed again when it is turned outside.
    fs::create_directory_symlink(storage / "PC" / "lesson001", storage / "PC" / "inner");
    ASSERT_TRUE(ContentPaths::safeLocalPath(storage, "PC/inner/P02.swf", &known).has_value());
    fs::remove(storage / "PC" / "inner");
    fs::create_directory_symlink(outside, storage / "PC" / "inner");
    EXPECT_FALSE(ContentPaths::safeLocalPath(storage, "PC/inner/P02.swf", &known).has_value());
    // The file itself, in a folder found plain, is looked at too.
    fs::create_symlink(outside / "missing.swf", storage / "PC" / "lesson001" / "P03.swf");
    EXPECT_FALSE(ContentPaths::safeLocalPath(storage, "PC/lesson001/P03.swf", &known).has_value());
    EXPECT_FALSE(known.count((storage / "PC" / "lesson002").native()));
    EXPECT_FALSE(known.count((storage / "PC" / "inner").native()));
    fs::remove_all(root);
}
