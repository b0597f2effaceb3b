/*
 * Generates the sample course once, then checks the resulting files against the tables and the
 * sample description they have to agree with. The fixture writes the tables and the content into
 * one temporary folder and loads the tables back, and its tests share both through static members
 * they only read. Most tests walk the curriculum, rebuild the expected file, label or export names
 * from unit and problem numbers, and look for them on disk or in the parsed movie. The naming
 * scheme is therefore spelled out here a second time, so a change to names in the generator needs
 * the same change here. The worked-solution test needs no files and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "CourseTables.h"
#include "SampleContent.h"
#include "SampleCourse.h"
#include "SampleProblemTypes.h"
#include "ServerProcess.h"
#include "platform/display/DisplayItem.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"

namespace qv::courseserver::testing {

namespace fs = std::filesystem;

namespace {

// Fills with zeros on the left up to the width and never cuts: pad(7, 3) gives "007", while
// pad(123, 2) stays "123". The comparison is done in int before subtracting, so a number longer
// than the width asks for zero fill characters instead of wrapping around to a huge unsigned
// count.
std::string pad(int n, int width)
{
    std::string s = std::to_string(n);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

// A file that cannot be opened gives an empty string instead of an error, so a missing file shows
// up later as a parse failure or a mismatch in the caller. Binary mode keeps the bytes unchanged
// for the parser and the signature checks.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The generator is run once for the whole suite; it takes a few seconds.
class SampleContentTest : public ::testing::Test {
protected:
    // The tables must be written before the load, which reads them back from the "tables" folder.
    // Both objects are held by static pointers because GoogleTest builds a new fixture object for
    // each test, and ordinary members would mean running the generator again every time.
    static void SetUpTestSuite()
    {
        _dir = new TempDir();
        SampleCourse::writeTables(_dir->path());
        SampleContent::write(_dir->path() / "content");
        _tables = new CourseTables(CourseTables::load(_dir->path() / "tables"));
    }
    // Deleting the TempDir also removes the generated files from disk, so no path from content()
    // is usable after this.
    static void TearDownTestSuite()
    {
        delete _tables;
        delete _dir;
    }

    static fs::path content() { return _dir->path() / "content"; }

    // A parse failure is recorded with EXPECT because ASSERT can only be used in functions
    // returning void. The test goes on after that, so callers check the returned pointer before
    // they dereference it.
    static std::shared_ptr<const platform::MovieDocument> movie(const fs::path& file)
    {
        auto result = platform::MovieParser::parse(bytesOf(file), file.filename().string());
        EXPECT_TRUE(result) << result.error;
        return result.document;
    }

    // Problem numbers with a hint, read from the table the device downloads.
    static std::set<int> hinted(const char* table, int set)
    {
        // Column 0 holds the lesson or quiz number, column 1 the problem number and column 5 the
        // hint flag, which must be exactly "yes". A row needs at least six columns, and std::stoi
        // throws if one of the numbers is not numeric. A set without hints gives an empty result.
        std::set<int> numbers;
        for (const auto& row : _tables->rows(table)) {
            auto p = splitRow(row);
            if (std::stoi(p[0]) == set && p[5] == "yes")
                numbers.insert(std::stoi(p[1]));
        }
        return numbers;
    }

    static inline TempDir* _dir = nullptr;
    static inline CourseTables* _tables = nullptr;
};

} // namespace

TEST_F(SampleContentTest, everyFileTheDeviceDownloadsForALessonOrTestIsThere)
{
    for (const CourseUnit* u : _tables->curriculum()) {
        std::string prefix = u->lti;
        // Quiz folders take two digits and lesson folders three: quiz 4 is "quiz04" and lesson 4
        // is "lesson004". The other curriculum loops build the same path.
        fs::path folder = content() / "PC" / (u->isQuiz ? "quiz" + pad(u->number, 2) : "lesson" + pad(u->number, 3));
        std::vector<std::string> files = {prefix + ".swf"};
        std::vector<std::string> sounds;
        // Graded problems count from 1 with two digits (".P03.swf"), while practice problems below
        // have no padding (".X3.swf"). Each problem needs a movie in the unit folder and a sound
        // of the same stem.
        for (int p = 1; p <= u->graded; ++p) {
            files.push_back(prefix + ".P" + pad(p, 2) + ".swf");
            sounds.push_back(prefix + ".P" + pad(p, 2) + ".mp3");
        }
        for (int x = 1; x <= u->practice; ++x) {
            files.push_back(prefix + ".X" + std::to_string(x) + ".swf");
            sounds.push_back(prefix + ".X" + std::to_string(x) + ".mp3");
        }
        // Hint sounds are expected just for the problems the table flags. Padding follows the
        // problem kind again: ".H03.mp3" for a graded problem, ".HX3.mp3" for a practice one.
        for (int h : hinted(u->isQuiz ? "quizprob" : "lssnprob", u->number))
            sounds.push_back(prefix + ".H" + pad(h, 2) + ".mp3");
        if (!u->isQuiz) {
            files.push_back(prefix + ".N.swf");
            for (int h : hinted("praxprob", u->number))
                sounds.push_back(prefix + ".HX" + std::to_string(h) + ".mp3");
            // The table covers all lessons, so rows of other lessons are skipped. A lecture
            // question needs two sounds, CO and WR, with its number padded: question 5 gives
            // ".CO.05.mp3" and ".WR.05.mp3".
            for (const auto& row : _tables->rows("lectprob")) {
                auto p = splitRow(row);
                if (std::stoi(p[0]) != u->number)
                    continue;
                sounds.push_back(prefix + ".CO." + pad(std::stoi(p[1]), 2) + ".mp3");
                sounds.push_back(prefix + ".WR." + pad(std::stoi(p[1]), 2) + ".mp3");
            }
        }
        // EXPECT instead of ASSERT lets one run report all the missing files of all units.
        for (const auto& f : files)
            EXPECT_TRUE(fs::is_regular_file(folder / f)) << (folder / f);
        for (const auto& s : sounds)
            EXPECT_TRUE(fs::is_regular_file(folder / "audio" / s)) << s;
    }
}

TEST_F(SampleContentTest, problemSetsCarryALabelPanelAndHintForEveryProblem)
{
    for (const CourseUnit* u : _tables->curriculum()) {
        fs::path folder = content() / "PC" / (u->isQuiz ? "quiz" + pad(u->number, 2) : "lesson" + pad(u->number, 3));
        auto doc = movie(folder / (u->lti + ".swf"));
        ASSERT_TRUE(doc) << u->lti;
        // The root symbol has to be a timeline; std::get throws for another kind of symbol and the
        // test fails there.
        const auto& root = std::get<platform::MovieTimeline>(doc->symbol(doc->root)->body);
        std::set<std::string> labels;
        for (const auto& l : root.labels)
            labels.insert(l.name);
        // Export names use the plain number, unlike file names: lesson 7 gives "L7_User1" and quiz
        // 2 gives "Q2_User1".
        std::string cls = (u->isQuiz ? "Q" : "L") + std::to_string(u->number) + "_";
        std::set<int> hints = hinted(u->isQuiz ? "quizprob" : "lssnprob", u->number);
        for (int p = 1; p <= u->graded; ++p) {
            EXPECT_TRUE(labels.count("problem" + std::to_string(p))) << u->lti << " problem " << p;
            EXPECT_TRUE(doc->exports.count(cls + "User" + std::to_string(p))) << u->lti << " panel " << p;
            // Both counts are 0 or 1, so equality checks both directions: a flagged problem
            // without a hint export fails, and so does a hint export the table does not flag.
            EXPECT_EQ(doc->exports.count(cls + "hint" + std::to_string(p)), hints.count(p)) << u->lti << " hint " << p;
        }
        for (int x = 1; x <= u->practice; ++x) {
            // Practice problems are lettered inside the movie though numbered in file names: x = 1
            // becomes 'A' and x = 3 becomes 'C', giving "practiceC" and "L7_UserC".
            std::string letter(1, static_cast<char>('A' + x - 1));
            EXPECT_TRUE(labels.count("practice" + letter)) << u->lti << " practice " << letter;
            EXPECT_TRUE(doc->exports.count(cls + "User" + letter)) << u->lti << " panel " << letter;
        }
        // A text panel has as many boxes as its answer has parts, in order.
        const auto& panel = std::get<platform::MovieTimeline>(doc->symbol(doc->exports.at(cls + "User1"))->body);
        // Just the first graded panel is looked into. It needs a "button1" plus either a text box
        // or an option, which covers typed and multiple-choice answers.
        std::set<std::string> names;
        for (const auto& i : panel.instances)
            names.insert(i.name);
        EXPECT_TRUE(names.count("button1")) << u->lti;
        EXPECT_TRUE(names.count("textBox1") || names.count("option1")) << u->lti;
    }
}

// A worked solution names the whole answer, not its first box: 3/4, not 3.
TEST(SampleCourseSolutions, everyWorkedSolutionNamesEveryBoxOfItsAnswer)
{
    const auto& d = SampleCourse::description();
    const SampleProblem& fraction = d.lessons.at(0).problems.at(2);
    ASSERT_EQ(fraction.type, "TXT_2INPUT_FRACTION");
    EXPECT_EQ(fraction.solution, "The answer is 3/4.");
    // The pointers refer to elements inside the description, which is held by reference, so
    // lessons and quizzes can be walked in one loop without copying.
    std::vector<const SampleUnit*> units;
    for (const auto& u : d.lessons)
        units.push_back(&u);
    for (const auto& q : d.quizzes)
        units.push_back(&q);
    for (const SampleUnit* u : units)
        for (const auto* list : {&u->practice, &u->problems})
            for (const auto& p : *list) {
                // rfind with position 0 can match only at the very start, which makes this a
                // prefix test.
                if (p.solution.rfind("The answer is ", 0) != 0)
                    continue; // a solution of its own words
                // The search cursor makes the parts appear in order and without overlap. For "The
                // answer is 3/4." with parts "3" and "4", the first is found at 14, the cursor
                // moves to 15, and the second is found at 16. With parts "3" and "3", the second
                // search would fail because the only 3 is already used.
                size_t from = 0;
                for (const auto& part : p.answer) {
                    const size_t at = p.solution.find(part, from);
                    EXPECT_NE(at, std::string::npos) << u->lti() << " " << p.pnum << ": " << p.solution;
                    // A missing part leaves the cursor where it was, so the remaining parts are
                    // still checked and reported.
                    from = at == std::string::npos ? from : at + part.size();
                }
            }
}

TEST_F(SampleContentTest, theProofProblemHasItsLaunchPanelAndItsProofPanel)
{
    // Zero means no such problem was found, and the assertion after the loop stops the test before
    // a name is built from it.
    int pnum = 0;
    for (const auto& sample : SampleProblemTypes::samples())
        if (sample.problem.type == "MIX_PROOF")
            pnum = sample.problem.pnum;
    ASSERT_GT(pnum, 0);
    const int lesson = SampleProblemTypes::LESSON_NUMBER;
    auto doc = movie(content() / "PC" / ("lesson" + pad(lesson, 3)) / ("QV.PC.L" + pad(lesson, 3) + ".swf"));
    ASSERT_TRUE(doc);
    // Collects the instance names placed on a symbol's timeline. It takes the symbol an export
    // points to, not the export name, so the callers assert that the export exists before they
    // look it up with at().
    auto names = [&](const std::string& symbol) {
        std::set<std::string> found;
        for (const auto& i : std::get<platform::MovieTimeline>(doc->symbol(symbol)->body).instances)
            found.insert(i.name);
        return found;
    };
    const std::string cls = "L" + std::to_string(lesson) + "_";
    ASSERT_TRUE(doc->exports.count(cls + "User" + std::to_string(pnum)));
    EXPECT_TRUE(names(doc->exports.at(cls + "User" + std::to_string(pnum))).count("startBTN"));
    ASSERT_TRUE(doc->exports.count(cls + "Proof" + std::to_string(pnum)));
    auto panel = names(doc->exports.at(cls + "Proof" + std::to_string(pnum)));
    for (const char* child : {"back", "proofText", "proofMask", "hintBTN", "clearBTN", "exitBTN", "goBTN"})
        EXPECT_TRUE(panel.count(child)) << child;
}

TEST_F(SampleContentTest, lecturesStopForEveryQuestionAtItsLabel)
{
    for (const auto& u : _tables->lessons()) {
        fs::path file = content() / "PC" / ("lesson" + pad(u.number, 3)) / (u.lti + ".N.swf");
        auto doc = movie(file);
        ASSERT_TRUE(doc);
        const auto& root = std::get<platform::MovieTimeline>(doc->symbol(doc->root)->body);
        std::set<std::string> labels;
        for (const auto& l : root.labels)
            labels.insert(l.name);
        for (const auto& row : _tables->rows("lectprob")) {
            auto p = splitRow(row);
            if (std::stoi(p[0]) != u.number)
                continue;
            // The label and class use the column text as it stands, without padding: "5" gives
            // "LP5", though the sound files of the same question use "05".
            EXPECT_TRUE(labels.count("LP" + p[1])) << file;
            std::string cls = "LEC" + std::to_string(u.number) + "_User" + p[1];
            ASSERT_TRUE(doc->exports.count(cls)) << cls;
            const auto& clip = std::get<platform::MovieTimeline>(doc->symbol(doc->exports.at(cls))->body);
            std::set<std::string> names;
            for (const auto& i : clip.instances)
                names.insert(i.name);
            EXPECT_TRUE(names.count("input1") || names.count("button1")) << cls;
        }
        EXPECT_FALSE(root.actions.empty());
        // Equality with the frame count means action frames are numbered from 1: in a 120-frame
        // lecture the last listed action must sit on frame 120.
        EXPECT_EQ(root.actions.back().frame, root.frames) << "the lecture stops on its last frame";
    }
}

TEST_F(SampleContentTest, textbookRewardsAndVideoAreInTheirFormats)
{
    for (const char* page : {"Lesson1_1.swf", "Lesson4_2.swf", "Test1_1.swf", "Test2_1.swf", "AppendixA_2.swf"})
        EXPECT_TRUE(movie(content() / "PC" / "ebook" / page)) << page;
    // Reads the first n bytes as a file signature. A missing or shorter file gives a shorter
    // string, which then fails the comparison.
    auto start = [](const fs::path& f, size_t n) { return bytesOf(f).substr(0, n); };
    const auto& d = SampleCourse::description();
    for (const auto& w : d.wallpapers) {
        fs::path file = content() / "wallpaper" / (w.name + "." + w.ext);
        if (w.ext == "jpg")
            EXPECT_EQ(start(file, 3), "\xFF\xD8\xFF") << file;
        else
            EXPECT_TRUE(movie(file)) << file;
        EXPECT_EQ(start(content() / "wallpaper" / (w.name + ".T.jpg"), 3), "\xFF\xD8\xFF") << w.name;
    }
    for (const auto& s : d.stickers)
        EXPECT_EQ(start(content() / "sticker" / (s.name + ".gif"), 6), "GIF89a") << s.name;
    // An MP4 file begins with a box whose first four bytes are its size and the next four its
    // type, so "ftyp" is looked for at offset 4.
    EXPECT_EQ(start(content() / "PC" / "QV.PC.FCA.mp4", 12).substr(4, 4), "ftyp");
    // The whole content must be these two bytes; a trailing newline would fail.
    EXPECT_EQ(bytesOf(content() / "online.txt"), "OK");
}

// Goes a step beyond parsing: the root and each exported class must also be instantiated, which
// catches symbols that parse but cannot be built. The class loop needs a built library, hence the
// ASSERT before it.
TEST_F(SampleContentTest, theMoviesBuildIntoDisplayItems)
{
    for (const CourseUnit* u : _tables->curriculum()) {
        fs::path folder = content() / "PC" / (u->isQuiz ? "quiz" + pad(u->number, 2) : "lesson" + pad(u->number, 3));
        std::vector<fs::path> files = {folder / (u->lti + ".swf")};
        if (!u->isQuiz)
            files.push_back(folder / (u->lti + ".N.swf"));
        for (const auto& file : files) {
            auto doc = movie(file);
            ASSERT_TRUE(doc);
            std::string error;
            auto library = platform::MovieLibrary::build(doc, {}, file.filename().string(), &error);
            ASSERT_TRUE(library) << error;
            EXPECT_TRUE(library->createRoot()) << file;
            for (const auto& [cls, symbol] : doc->exports)
                EXPECT_TRUE(library->createClass(cls)) << file << " " << cls;
        }
    }
}

} // namespace qv::courseserver::testing
