/*
 * Checks the gradebook from its grade arithmetic up to its files: pure rules on built lessons,
 * lists and rows driven by a hand-moved clock, printed pages, then the PDF writer and the export
 * into the documents folder. lesson() builds the grades that the rule and print tests share, and
 * GradebookListTest supplies the clock, the run loop and JSON rows. The file tests work on a real
 * disk, in a temporary folder whose name carries the process id, and remove it at the end. The
 * random source, the print settings and the environment variables belong to the whole process, so
 * a test that changes one puts it back or sets it again before it relies on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ComponentsFixtures.h"
#include "HeldPiece.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/ShareSheet.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "SeamFills.h"
#include "components/gradebookLists/AwardListItem.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/GradebookAwardsList.h"
#include "platform/movie/ClassLibrary.h"
#include "components/gradebookLists/GradebookItemEntity.h"
#include "components/gradebookLists/GradebookItemsEntity.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "components/gradebookLists/GradeRules.h"
#include "components/gradebookLists/IGradebookListItem.h"
#include "components/gradebookLists/LessonListItem.h"
#include "views/screens/gradebook/PrintUtil.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Builds a grade and its matching config from one string of marks. A lesson's string is three
// practice marks, a blank, then the graded marks, so "CCC CCCCX" has 9 characters and 9 - 4 = 5
// graded problems. A test's string has no practice part and no blank, and all its marks are
// graded. A lesson with another number of practice marks needs its counts and strings set again by
// the caller.
std::shared_ptr<LessonGrade> lesson(int number, const std::string& problems, int done, int correct, int bonus = 0,
                                    bool quiz = false)
{
    auto g = std::make_shared<Grade>();
    g->isQuiz = quiz;
    g->problems = problems;
    g->attempts = std::string(problems.size(), '0');
    g->hints = std::string(problems.size(), '_');
    g->solutions = std::string(problems.size(), '-');
    // The four strings run in parallel, one character to a problem, so the blank between practice
    // and graded marks has to stand at index 3 in each of them.
    if (!quiz && problems.size() > 3) {
        g->attempts[3] = g->hints[3] = g->solutions[3] = ' ';
    }
    g->probsdone = done;
    g->probscorrect = correct;
    g->bonuspoints = bonus;
    g->probstotal = static_cast<int>(problems.size()) - (quiz ? 0 : 4);
    g->lastwork = "3/1/2024";
    auto config = std::make_shared<LessonInfoConfig>();
    config->isQuiz = quiz;
    config->lnum = number;
    config->lessonLabel = (quiz ? "Test 0" : "Lesson 0") + std::to_string(number);
    config->lti = "QV.PC.L00" + std::to_string(number);
    config->praxprobs = quiz ? 0 : 3;
    config->lssnprobs = g->probstotal;
    config->problemcount = g->probstotal;
    return std::make_shared<LessonGrade>("", "", std::nullopt, g, config);
}

TEST(GradeRulesTest, percentagesRoundHalvesUpAndDoneZeroGivesZero)
{
    // Bonus points count as further correct answers: (10 + 3) / 10 gives 130, so a score may pass
    // 100. 1/8 is 12.5 and gives 13, 1/200 is 0.5 and gives 1. With nothing done the result is 0
    // even with 5 correct and a bonus point, which also keeps the division from a zero divisor.
    struct Case {
        int correct, done, bonus, expected;
    } cases[] = {{0, 0, 0, 0}, {5, 0, 1, 0}, {1, 8, 0, 13}, {2, 3, 0, 67}, {7, 9, 0, 78}, {10, 10, 3, 130}, {1, 200, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeRules::getTotalAverage(c.correct, c.done, c.bonus), c.expected)
            << c.correct << "/" << c.done << "+" << c.bonus;
    // 10 of 12 done and 3 bonus points over the course.
    EXPECT_EQ(GradeRules::getCourseAverage({lesson(1, "CCC CCCCX", 6, 5, 1), lesson(2, "CCC CCCCX", 6, 5, 2)}), 108);
}

TEST(GradeRulesTest, theLastWorkDateNeedsAnAttemptAndReadsBackItsOwnText)
{
    // lesson() fills in lastwork for untried lessons too, so the date is present here and the
    // marks alone must hold it back. The second argument is what comes back when there is no date
    // to show.
    auto untried = lesson(1, "--- -----", 0, 0);
    EXPECT_EQ(GradeRules::getLastWorkDate(*untried->gradeData, "-"), "-") << "a date without attempts";
    // The one attempt sits at index 1, which in a lesson would be a practice mark. A test has no
    // practice part, so it counts.
    auto test = lesson(1, "-C---", 1, 1, 0, true);
    EXPECT_EQ(GradeRules::getLastWorkDate(*test->gradeData, "-"), "3/1/2024") << "a test's graded part decides";
    // Text that does not read as a date gives the fallback and is not passed on.
    test->gradeData->lastwork = "yesterday";
    EXPECT_EQ(GradeRules::getLastWorkDate(*test->gradeData, "-"), "-");
    // The text made from a time stamp has to be readable by getLastWorkDate, or a date the program
    // wrote itself would be shown as "-". The comparison is with that same text, so the local time
    // zone does not matter.
    test->gradeData->lastwork = GradeRules::getLastDateString(1709294400000.0); // 2024-03-01 12:00 UTC
    EXPECT_EQ(GradeRules::getLastWorkDate(*test->gradeData, "-"), test->gradeData->lastwork);
    // The complete lesson is put first on purpose: index 0 is skipped, and what is left is one
    // untried lesson, so the amount is 0.
    auto done = lesson(1, "CCC CCCCC", 5, 5);
    done->gradeData->complete = 1;
    EXPECT_EQ(GradeRules::getCompletionAmount({done, lesson(2, "--- -----", 0, 0)}), 0)
        << "the first entry is the placeholder";
}

TEST(GradeRulesTest, markWords)
{
    // The arrays run in parallel, so a new mark needs an entry at the same index in all of them
    // and a higher loop bound. "Q" stands for a mark the rules do not know: it gets the same words
    // as "_". The label and the number do not follow each other, since "I" and "V" both read
    // "incomplete" but give 0 and -1.
    const char* marks[] = {"C", "X", "I", "V", "-", "_", "Q"};
    const char* hint[] = {"N/A", "N/A", "N/A", "Yes", "No", "N/A", "N/A"};
    const char* solution[] = {"No", "No", "No", "Yes", "No", "No", "No"};
    const char* correct[] = {"correct", "incorrect", "incomplete", "incomplete", "not attempted", "incomplete",
                             "incomplete"};
    const int asInt[] = {1, 0, 0, -1, -1, -1, -1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(GradeRules::convertHintLabel(marks[i]), hint[i]) << marks[i];
        EXPECT_EQ(GradeRules::convertSolutionLabel(marks[i]), solution[i]) << marks[i];
        EXPECT_EQ(GradeRules::convertCorrectLabel(marks[i]), correct[i]) << marks[i];
        EXPECT_EQ(GradeRules::convertCorrectToInt(marks[i]), asInt[i]) << marks[i];
    }
}

class GradebookListTest : public ::testing::Test {
protected:
    // Declared before the loop because members are initialised in the order of declaration and the
    // loop is built from this clock.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    // Moves the manual clock on by 50 ms and lets the loop run what is due. An entity's init
    // finishes on the loop, so the tests tick after init and before they read the list.
    void tick() { loop.advance(50); }
    // Ids and titles count up together from firstId: rows(2, 5) gives ids 5 and 6 titled "Lesson
    // 5" and "Lesson 6". From the default 0, a row's id equals its index.
    static Json rows(int n, int firstId = 0)
    {
        Json items = Json::array();
        for (int i = 0; i < n; ++i)
            items.push_back({{"id", firstId + i}, {"title", "Lesson " + std::to_string(firstId + i)}});
        return {{"items", items}};
    }
};

TEST_F(GradebookListTest, shortListsArePaddedToTenAndUpdatesChangeRowsInPlace)
{
    // A document without "items" still parses and still gives ten rows, all of them fillers.
    // isEmpty therefore tells whether there is data, which the length of the list cannot.
    GradebookItemsEntity none(Json::object());
    none.init({});
    tick();
    ASSERT_TRUE(none.isParsed());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.getList().size(), 10u);

    GradebookItemsEntity three(rows(3));
    bool done = false;
    three.init([&] { done = true; });
    tick();
    ASSERT_TRUE(done);
    ASSERT_EQ(three.getList().size(), 10u);
    EXPECT_FALSE(three.isEmpty());
    // A filler takes its index as its id, so index 3 carries id 3 after the real ids 0 to 2. An id
    // alone does not prove a real row: ask isEmpty, or getItem, which finds no filler.
    EXPECT_EQ(three.getList()[3]->id(), 3);
    EXPECT_EQ(three.getList()[9]->id(), 9);
    EXPECT_TRUE(three.getList()[9]->isEmpty());
    EXPECT_EQ(three.getItem(3), nullptr) << "fillers are not looked up by id";

    // Row 1 renamed, row 0 left out, an unknown id ignored.
    three.update({{"items", Json::array({{{"id", 1}, {"title", ""}}, {{"id", 42}, {"title", "new"}}})}});
    // The update is read back after another init and tick. Rows are matched by id, so row 0, which
    // the update leaves out, keeps its title.
    three.init({});
    tick();
    EXPECT_EQ(three.getList().size(), 10u);
    EXPECT_EQ(three.getList()[0]->getString("title"), "Lesson 0");
    EXPECT_EQ(three.getList()[1]->getString("title"), "-") << "an empty title reads as -";

    // Ten is a minimum and not a limit: twelve rows stay twelve, with no filler added.
    GradebookItemsEntity twelve(rows(12));
    twelve.init({});
    tick();
    EXPECT_EQ(twelve.getList().size(), 12u);
}

// A row of a known size, 600 by 30, whose show, reset and setData do nothing. No data can change
// its height, so the positions in the layout tests can be worked out by hand.
class FixedRow : public platform::Container, public IGradebookListItem {
public:
    FixedRow()
    {
        auto box = make<platform::Shape>();
        box->drawing().beginFill(0x000000);
        box->drawing().drawRect(0, 0, 600, 30);
    }
    void show() override {}
    void reset() override {}
    void setData(const GradebookItemEntity&) override {}
    // Hands out the row itself as its display item, so the row has to be owned by a shared_ptr, as
    // FixedList sees to with make_shared.
    std::shared_ptr<platform::DisplayItem> item() override { return sharedSelf(); }
};

// Supplies only the row factory. Stacking, centring and the work per tick are those of
// ContentAbstractList, which is what the two tests below measure.
class FixedList : public ContentAbstractList {
public:
    using ContentAbstractList::ContentAbstractList;

protected:
    std::shared_ptr<IGradebookListItem> generateItem() override { return std::make_shared<FixedRow>(); }
};

TEST_F(GradebookListTest, rowsAreCentredAndStackedByTheGap)
{
    for (double gap : {0.0, -1.0}) {
        auto store = std::make_shared<GradebookItemsEntity>(rows(12));
        store->init({});
        tick();
        // With an area 1000 wide and rows 600 wide, x is (1000 - 600) / 2 = 200. The second row
        // starts at 30 for a gap of 0 and at 29 for -1, where the rows overlap by one. Twelve rows
        // have eleven gaps, so the heights are 360 and 349.
        ContentListConfig config;
        config.area = {0, 0, 1000, 400};
        config.gap = gap;
        auto list = std::make_shared<FixedList>(config, store);
        bool created = false;
        // Registered before validate because a list this short completes inside that call, and a
        // listener added afterwards would miss the event.
        list->addEventListener(ContentAbstractList::CREATION_COMPLETE, [&](platform::Event&) { created = true; });
        list->validate();
        ASSERT_TRUE(created) << "12 rows are laid out within validate";
        EXPECT_EQ(store->getList()[0]->x, 200);
        EXPECT_EQ(store->getList()[1]->y, 30 + gap);
        EXPECT_EQ(list->shownViews().size(), 12u);
        EXPECT_EQ(list->height(), 12 * 30 + 11 * gap);
        list->dispose();
    }
}

TEST_F(GradebookListTest, aTickLaysOutOneRowFewerThanItsPerTickAndAtLeastOne)
{
    // A tick takes max(1, perTick - 1) steps, and 12 rows need 13 steps, the last of which finds
    // the end. A perTick of 5 gives 4 steps a tick and so 4 ticks, 2 and 1 both give one step and
    // 13 ticks, and 14 gives 13 steps, enough to finish inside validate.
    struct Case {
        int perTick;
        int ticks; // for 12 rows, the one inside validate counted; the end is found by a step of its own
    };
    for (const auto& c : {Case{1, 13}, Case{2, 13}, Case{5, 4}, Case{14, 1}}) {
        SCOPED_TRACE(c.perTick);
        auto store = std::make_shared<GradebookItemsEntity>(rows(12));
        store->init({});
        tick();
        ContentListConfig config;
        config.perTick = c.perTick;
        auto list = std::make_shared<FixedList>(config, store);
        // Starts at 1 for the steps that validate takes itself. Each turn of the loop below moves
        // the clock by one frame, and the bound of 50 ends the test when a list never completes.
        int ticks = 1;
        list->validate();
        while (!list->created() && ticks < 50) {
            loop.advance(1000 / config.fps);
            ++ticks;
        }
        EXPECT_TRUE(list->created());
        EXPECT_EQ(ticks, c.ticks);
        list->dispose();
    }
}

TEST(GradebookAwardsTest, titlesNameTheSectionInWords)
{
    // A quiz number of -1 means that there is none, and the title then drops " - Quiz" as well as
    // the number.
    EXPECT_EQ(GradebookItemEntity::formatAwardTitle(21, 57, 3),
              "Section Twenty One Certificate of Completion (Lesson 57 - Quiz 3)");
    EXPECT_EQ(GradebookItemEntity::formatAwardTitle(21, 57, -1),
              "Section Twenty One Certificate of Completion (Lesson 57)");
}

// The developer's sample awards: ids in order, each number drawn within its
// range, a test only where its draw says so, every row marked a sample, which
// its title says first.
TEST(GradebookAwardsTest, sampleAwardsKeepToTheirRangesAndSayTheyAreSamples)
{
    // No awards is still an object with an empty "items" array, the same shape as a filled one.
    EXPECT_EQ(GradebookAwardsList::getFakeData(0), Json({{"items", Json::array()}}));
    // Row 0: section 1, lesson 140, a test (0.5 is at most a half), test 1.
    // Row 1: section 99, lesson 1, no test.
    const std::vector<double> draws = {0.0, 0.9999, 0.5, 0.0, 0.9999, 0.0, 0.51};
    size_t at = 0;
    // Row 0 uses four draws and row 1 only three, because without a test no test number is drawn.
    // at() throws on an eighth draw, and the count checked below shows up a missing one.
    qv::testing::fillRandom([&] { return draws.at(at++); });
    const Json data = GradebookAwardsList::getFakeData(2);
    // The filled source refers to locals of this test, so it is taken out again before any
    // assertion can leave the function.
    QVUtils::randomSource().fill(nullptr);
    EXPECT_EQ(at, draws.size());
    ASSERT_EQ(data["items"].size(), 2u);
    // Compared as sets of fields, whatever their order.
    auto fields = [](const Json& row) { return nlohmann::json::parse(row.dump()); };
    EXPECT_EQ(fields(data["items"][0]),
              nlohmann::json({{"id", 0}, {"section", 1}, {"lesson", 140}, {"quiz", 1}, {"sample", true}}));
    EXPECT_EQ(fields(data["items"][1]), nlohmann::json({{"id", 1}, {"section", 99}, {"lesson", 1}, {"sample", true}}));

    // The loader returns its error text, so an empty string means success. The clips must be
    // loaded before the class library can create the row's design.
    ASSERT_EQ(qv::testing::loadPackageClips("gradebook.json"), "");
    auto design = platform::ClassLibrary::instance().createAs<platform::Clip>(AwardListItem::DESIGN_CLASS);
    ASSERT_NE(design, nullptr);
    AwardListItem item(design);
    auto title = design->childAs<platform::TextBox>("title");
    ASSERT_NE(title, nullptr);
    item.setData(GradebookItemEntity(data["items"][1]));
    // rfind with a start position of 0 can match only at the beginning, so the result is 0 exactly
    // when the title starts with these words.
    EXPECT_EQ(title->text().rfind("Sample: Section Ninety Nine", 0), 0u) << title->text();
    // The same item is filled again with an award that has no "sample" field, so the mark of the
    // earlier fill must go.
    item.setData(GradebookItemEntity(Json({{"id", 2}, {"section", 21}, {"lesson", 57}})));
    EXPECT_EQ(title->text().rfind("Section Twenty One", 0), 0u) << "an earned award's title: " << title->text();
}

// A row's id beyond an int is no id: the row is a row without one, never a
// number cut to whatever the conversion gives.
TEST(GradebookItemTest, anIdBeyondAnIntIsNoId)
{
    // 5000000000 cut to 32 bits would read as 705032704, an id that looks real, and 1e20 does not
    // fit 64 bits either. Text and booleans do not count as ids, even "12". The second check shows
    // that the field read as a string agrees with id(), and does not still give the raw value.
    for (const auto& [id, expected] : std::vector<std::pair<Json, int>>{
             {Json(12), 12}, {Json(5000000000LL), 0}, {Json(1e20), 0}, {Json(-1e20), 0},
             {Json("12"), 0}, {Json(true), 0}}) {
        GradebookItemEntity row({{"id", id}, {"title", "Lesson 1"}});
        EXPECT_EQ(row.id(), expected) << id.dump();
        EXPECT_EQ(row.getString("id"), std::to_string(expected)) << id.dump();
    }
}

TEST(GradebookScreenTest, aServersPermissionMessageIsBoundedOnACharacterBoundary)
{
    EXPECT_EQ(GradebookScreen::permissionText("<b>read only</b>"), "<b>read only</b>") << "shown as typed";
    // The limit counts bytes. With LIMIT - 1 letters in front, the two-byte character would be
    // split after its first byte, so it is left out whole. The three dots come on top: the result
    // is LIMIT + 2 bytes long.
    std::string longText(GradebookScreen::PERMISSION_MESSAGE_LIMIT - 1, 'a');
    // The letter t is not a hex digit and so ends the \xA9 escape. A letter from a to f in its
    // place would be read as part of it.
    longText += "\xC3\xA9tage";
    const std::string cut = GradebookScreen::permissionText(longText);
    EXPECT_EQ(cut, std::string(GradebookScreen::PERMISSION_MESSAGE_LIMIT - 1, 'a') + "...");
}

// Loads the row designs before each test. A fatal failure in SetUp makes GoogleTest skip the test
// body, so the bodies can count on the clips.
class GradebookRowTest : public GradebookListTest {
protected:
    void SetUp() override { ASSERT_EQ(qv::testing::loadPackageClips("gradebook.json"), ""); }
};

TEST_F(GradebookRowTest, aViewButtonHiddenByOneFillComesBackWithTheNext)
{
    auto design = platform::ClassLibrary::instance().createAs<platform::Clip>(LessonListItem::DESIGN_CLASS);
    ASSERT_NE(design, nullptr);
    // One row object is filled three times, as a list that reuses its rows would do. Each fill has
    // to set the buttons both ways, or a button hidden for one lesson would stay hidden for the
    // next.
    auto row = std::make_shared<LessonListItem>(design);
    // Delete is off here although "student" is false: this fill neither allows viewing nor says
    // that a problem was tried.
    row->setData(GradebookItemEntity({{"id", 0}, {"title", "Lesson 1"}, {"canView", false}, {"student", false}}));
    EXPECT_FALSE(row->viewButton()->clip()->visible());
    EXPECT_FALSE(row->deleteButton()->visible());
    row->setData(GradebookItemEntity(
        {{"id", 0}, {"title", "Lesson 1"}, {"canView", true}, {"probTried", true}, {"student", false}}));
    EXPECT_TRUE(row->viewButton()->clip()->visible());
    EXPECT_TRUE(row->deleteButton()->visible());
    row->setData(GradebookItemEntity({{"id", 1}, {"canView", true}, {"probTried", true}, {"student", true}}));
    EXPECT_FALSE(row->deleteButton()->visible()) << "read-only: no Delete";
}

TEST_F(GradebookRowTest, printedPagesKeepEveryRow)
{
    auto holder = std::make_shared<AssetContainer>();
    auto screen = std::make_shared<GradebookScreen>(holder, true);
    // Index 0 of a lesson list is a placeholder that is not printed, so the 120 real lessons start
    // at index 1.
    std::vector<std::shared_ptr<LessonGrade>> lessons{std::make_shared<LessonGrade>()};
    for (int i = 1; i <= 120; ++i)
        lessons.push_back(lesson(i % 10, "--- -----", 0, 0));
    screen->setLessonData(lessons);
    // A single shared object that keeps its settings between calls, so each setting stays in force
    // until it is set again. The overview mode chosen here lasts until the details are printed
    // further down.
    auto& print = PrintUtil::getInstance();
    print.setOverView(true);
    print.setShowTime(true);
    // At an equal number of rows to a page, 5 pages for 120 lessons means 24 to 29 rows on each,
    // and the 3 pages without the time mean 40 to 59.
    EXPECT_EQ(print.makePages(*screen).size(), 5u);
    print.setShowTime(false);
    EXPECT_EQ(print.makePages(*screen).size(), 3u);

    // Work done with every answer wrong prints its counts and score.
    lessons = {std::make_shared<LessonGrade>(), lesson(1, "XXX XX---", 2, 0), lesson(2, "--- -----", 0, 0)};
    screen->setLessonData(lessons);
    print.setShowTime(true);
    auto pages = print.makePages(*screen);
    ASSERT_EQ(pages.size(), 1u);
    auto text = [&](const char* name) { return pages[0]->childAs<platform::TextBox>(name)->text(); };
    // Field names count the printed rows from 0, so "complete0" belongs to lessons[1]. A zero is
    // printed where work was done, while a lesson never tried leaves its fields blank.
    EXPECT_EQ(text("complete0"), "2");
    EXPECT_EQ(text("correct0"), "0");
    EXPECT_EQ(text("score0"), lessons[1]->gradeData->score == 0 ? "0%" : text("score0"));
    EXPECT_EQ(text("date0"), "3/1/2024");
    EXPECT_EQ(text("complete1"), "") << "never tried";
    EXPECT_EQ(text("lesson0"), "Lesson 1") << "no leading zero on paper";

    // A lesson of 5 practice and 40 graded problems goes on over a second page.
    std::string many = "CCCCC " + std::string(40, 'C');
    // lesson() assumes three practice marks: from these 46 characters it would count 42 graded
    // problems and put its blanks at index 3. The lines below replace the practice and graded
    // counts and the three strings to fit five practice marks.
    auto big = lesson(3, many, 45, 45);
    big->lessonConfig->praxprobs = 5;
    big->gradeData->probstotal = 40;
    big->gradeData->attempts = "11111 " + std::string(40, '1');
    big->gradeData->hints = "_____ " + std::string(40, '_');
    big->gradeData->solutions = "----- " + std::string(40, '-');
    lessons = {std::make_shared<LessonGrade>(), big};
    screen->setLessonData(lessons);
    print.setOverView(false);
    print.setAllPages(true);
    pages = print.makePages(*screen);
    ASSERT_EQ(pages.size(), 2u);
    // The second page is filled up to "problem13" and blank from "problem14", which makes 14 rows
    // there and leaves 31 of the 45 for the first page.
    EXPECT_NE(pages[1]->childAs<platform::TextBox>("problem13")->text(), "");
    EXPECT_EQ(pages[1]->childAs<platform::TextBox>("problem14")->text(), "");
}

// Reads a whole file byte for byte. A file that cannot be opened gives an empty string and no
// error, so callers compare with text that is not empty.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PdfWriterTest, onePageImagePerPageAndNoPartialFileOnFailure)
{
    auto image = platform::PixelBuffer::create(100, 50, false, 0xFF336699);
    ASSERT_NE(image, nullptr);
    platform::PdfWriter writer(platform::PdfWriter::LETTER_WIDTH, platform::PdfWriter::LETTER_HEIGHT, "Gradebook");
    writer.addPage(*image, platform::PdfWriter::Placement::OwnSize, 2);
    writer.addPage(*image, platform::PdfWriter::Placement::Fit);
    EXPECT_EQ(writer.pageCount(), 2);
    const std::string bytes = writer.finish();
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);

    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    const fs::path file = dir / "Gradebook.pdf";
    ASSERT_TRUE(platform::PdfWriter::writeFile(file.string(), bytes, error)) << error;
    EXPECT_EQ(fs::file_size(file), bytes.size());
    // A folder where the file should go: refused, and the older file under
    // that name is all that stays.
    EXPECT_FALSE(platform::PdfWriter::writeFile((dir / "missing" / "Gradebook.pdf").string(), bytes, error));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // A folder that is not empty cannot be replaced by a file, so here the write fails at its
    // target, while in the case above the parent folder is absent.
    fs::create_directories(dir / "taken.pdf" / "inside");
    EXPECT_FALSE(platform::PdfWriter::writeFile((dir / "taken.pdf").string(), bytes, error));
    // Unfinished pieces have names that start with a dot. Looking after both failures shows that
    // neither left one behind.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a piece stays: " << entry.path();
    // Empty content is refused before it can touch the document already there, whose size stays
    // the same.
    EXPECT_FALSE(platform::PdfWriter::writeFile(file.string(), "", error)) << "an empty document";
    EXPECT_EQ(fs::file_size(file), bytes.size());
    fs::remove_all(dir);
}

// The pieces a writer leaves when it is killed half-way: only hidden names,
// removed at the next start; what is not such a piece, or is this process's
// own, stays.
TEST(PdfWriterTest, aKilledWriterLeavesOnlyAHiddenPieceThatTheNextStartRemoves)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // 16 MiB and four bytes, so that a write takes long enough for the parent to see its
    // unfinished piece.
    const std::string bytes = "%PDF" + std::string(size_t(16) << 20, 'x');
    const fs::path file = dir / "Gradebook.pdf";
    std::vector<std::string> left;
    for (int attempt = 0; attempt < 20 && left.empty(); ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child writes the same document over and over and leaves this loop only by being
        // killed, so it never runs on into the test's own code.
        if (child == 0) {
            std::string error;
            for (;;)
                platform::PdfWriter::writeFile(file.string(), bytes, error);
        }
        // Looks once a millisecond, up to 5000 times, for any name other than the finished
        // document. The first one seen ends the wait, and the child is killed at once.
        for (int wait = 0; wait < 5000 && left.empty(); ++wait) {
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename() != "Gradebook.pdf")
                    left.push_back(entry.path().filename().string());
            if (left.empty())
                ::usleep(1000);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The name seen before the kill may have been finished and renamed in the meantime. The
        // child has been waited for, so the folder no longer changes and this second listing is
        // the one that counts. If it is empty, the next attempt starts.
        left.clear();
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "Gradebook.pdf")
                left.push_back(entry.path().filename().string());
    }
    ASSERT_FALSE(left.empty()) << "the writer was never caught half-way";
    for (const auto& name : left)
        EXPECT_EQ(name.front(), '.') << name << " shows in the family's folder";

    // A piece is named with a dot, the document, a process id, a number and ".part". The four
    // others each miss some of that: the leading dot, the ".pdf", both numbers, or one of the two.
    const std::string own = ".Gradebook.pdf." + std::to_string(::getpid()) + ".7.part";
    for (const char* other : {"Notes.pdf.part", ".Notes.part", ".Notes.pdf.part", ".Notes.pdf.12.part"})
        std::ofstream(dir / other) << "not ours";
    // This piece stays because it is held open, not because it carries this process's id: a later
    // test has pieces with the same id removed once nobody holds them.
    qv::testing::HeldPiece writing(dir / own);
    EXPECT_EQ(platform::PdfWriter::removeStalePieces(dir.string()), int(left.size()));
    for (const auto& name : left)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* other : {"Notes.pdf.part", ".Notes.part", ".Notes.pdf.part", ".Notes.pdf.12.part"})
        EXPECT_TRUE(fs::exists(dir / other)) << other;
    EXPECT_TRUE(fs::exists(dir / own));
    fs::remove_all(dir);
}

// A link put where the writer's temporary file goes, to the old visible name
// or to the hidden names this process would take next, is never written
// through: the writer passes over them to a free name.
TEST(PdfWriterTest, theTemporaryFileIsNeverOpenedThroughALinkAlreadyThere)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path victim = dir / "victim";
    std::vector<fs::path> links{dir / "Gradebook.pdf.part"};
    // Takes the numbers 1 to 200, because earlier writes in this process may have moved the count
    // on from 1.
    for (int n = 1; n <= 200; ++n)
        links.push_back(dir / (".Gradebook.pdf." + std::to_string(::getpid()) + "." + std::to_string(n) + ".part"));
    // The links point to a file that does not exist. Writing through any of them would create it,
    // so its absence afterwards is the proof. is_symlink is asked at the end because exists
    // follows a link and would report a dangling one as missing.
    for (const auto& link : links)
        fs::create_symlink(victim, link);
    std::string error;
    EXPECT_TRUE(platform::PdfWriter::writeFile((dir / "Gradebook.pdf").string(), "%PDF", error)) << error;
    EXPECT_FALSE(fs::exists(victim)) << "written through a link";
    EXPECT_EQ(contents(dir / "Gradebook.pdf"), "%PDF");
    for (const auto& link : links)
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    fs::remove_all(dir);
}

// An export never replaces what the documents folder holds: it takes the
// first free "NAME (n).pdf", whatever holds the names before it (the
// family's file, a link, a folder), and those stay byte for byte.
TEST(ShareSheetTest, anExportTakesTheFirstFreeNameAndKeepsTheFilesThere)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-share-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path documents = dir / "Documents";
    fs::create_directories(documents);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // they are read back.
    std::ofstream(dir / "export.pdf", std::ios::binary) << "%PDF the new export";
    const char* kept = std::getenv("XDG_DOCUMENTS_DIR");
    // Copied into a string because the pointer from getenv need not survive the setenv that
    // follows.
    const std::optional<std::string> saved = kept ? std::optional<std::string>(kept) : std::nullopt;
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    std::string error;
    auto save = [&](const std::string& name) {
        return platform::ShareSheet::saveBytesToDocuments(contents(dir / "export.pdf"), name, error);
    };

    EXPECT_EQ(save("Ann's Gradebook.pdf"), documents / "Ann's Gradebook.pdf") << error;
    const std::string family = "%PDF-1.4 the family's own\n" + std::string(5000, '\x01');
    // Replaces the first export with other content, so that the check at the end can tell the file
    // that was there from anything an export writes.
    std::ofstream(documents / "Ann's Gradebook.pdf", std::ios::binary) << family;
    // Numbering starts at 2, the plain name being the first.
    EXPECT_EQ(save("Ann's Gradebook.pdf"), documents / "Ann's Gradebook (2).pdf") << error;
    // The link leads nowhere, so a plain test for existence would call (3) free. It counts as
    // taken, as does the folder at (4), and the export goes to (5).
    fs::create_symlink(dir / "nowhere", documents / "Ann's Gradebook (3).pdf");
    fs::create_directory(documents / "Ann's Gradebook (4).pdf");
    EXPECT_EQ(save("Ann's Gradebook.pdf"), documents / "Ann's Gradebook (5).pdf") << error;
    // A name without an extension takes its number at the very end, "Notes (2)".
    EXPECT_EQ(save("Notes"), documents / "Notes") << error;
    EXPECT_EQ(save("Notes"), documents / "Notes (2)") << error;

    // Compared as a boolean so that a failure does not print thousands of control characters.
    EXPECT_TRUE(contents(documents / "Ann's Gradebook.pdf") == family) << "the family's file changed";
    EXPECT_EQ(contents(documents / "Ann's Gradebook (2).pdf"), "%PDF the new export");
    EXPECT_EQ(contents(documents / "Ann's Gradebook (5).pdf"), "%PDF the new export");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "written through a link";
    EXPECT_TRUE(fs::is_directory(documents / "Ann's Gradebook (4).pdf"));
    for (const auto& entry : fs::directory_iterator(documents))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a piece stays: " << entry.path();
    // Later tests run in the same process, so the variable goes back to its old value, or to being
    // unset if it was unset before.
    if (saved)
        ::setenv("XDG_DOCUMENTS_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DOCUMENTS_DIR");
    fs::remove_all(dir);
}

// A second program exporting into the same folder keeps its piece while it
// runs; the piece goes at the first start after that program has ended.
// What a piece's name says of its pid decides nothing: pids are reused (pid
// 1 always runs, and in a pid namespace every start is pid 1), and 0 is no
// process.
TEST(PdfWriterTest, aPieceStaysWhileItsWriterHoldsItWhateverPidItsNameCarries)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-live-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The last id lies far above the highest that Linux gives out, so no process there can have
    // it.
    const std::string pids[] = {"0", "1", std::to_string(::getpid()), "999999999"};
    std::vector<fs::path> dead, held;
    std::vector<std::unique_ptr<qv::testing::HeldPiece>> writers;
    // Each id gets a pair: a piece that is written and closed, and one that a writer still holds.
    // The pairs share their ids, so only the hold can explain why the first call removes four
    // pieces and leaves four.
    for (const auto& pid : pids) {
        dead.push_back(dir / (".Ann's Gradebook.pdf." + pid + ".3.part"));
        std::ofstream(dead.back()) << "%PDF-1.5 cut by a kill";
        held.push_back(dir / (".Ben's Gradebook.pdf." + pid + ".1.part"));
        writers.push_back(std::make_unique<qv::testing::HeldPiece>(held.back()));
    }
    EXPECT_EQ(platform::PdfWriter::removeStalePieces(dir.string()), int(dead.size()));
    for (const auto& piece : dead)
        EXPECT_FALSE(fs::exists(piece)) << piece;
    for (const auto& piece : held)
        EXPECT_TRUE(fs::exists(piece)) << piece;
    // Destroying the holders ends their hold but leaves the files, and the second call then
    // removes these four.
    writers.clear();
    EXPECT_EQ(platform::PdfWriter::removeStalePieces(dir.string()), int(held.size()));
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

// A start with the pid of a dead export (as every start in a pid namespace
// has) finds that export's pieces under the names it would take: it writes
// under the next free one.
TEST(PdfWriterTest, aWriterPassesOverPiecesADeadProcessOfItsPidLeft)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-reused-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int n = 1; n <= 100; ++n)
        std::ofstream(dir / (".Gradebook.pdf." + std::to_string(::getpid()) + "." + std::to_string(n) + ".part"))
            << "%PDF-1.5 cut";
    std::string error;
    EXPECT_TRUE(platform::PdfWriter::writeFile((dir / "Gradebook.pdf").string(), "%PDF new", error)) << error;
    EXPECT_EQ(contents(dir / "Gradebook.pdf"), "%PDF new");
    // writeNewFile returns the path it wrote, where writeFile returns only success or failure.
    EXPECT_EQ(platform::PdfWriter::writeNewFile(dir.string(), "Ann.pdf", "%PDF Ann", error), (dir / "Ann.pdf").string())
        << error;
    // Exactly 100 shows two things at once: the writes above neither reused nor removed an old
    // piece, and they left none of their own.
    EXPECT_EQ(platform::PdfWriter::removeStalePieces(dir.string()), 100);
    fs::remove_all(dir);
}

// Another account's export under way in a shared folder: its piece cannot be
// opened, so nothing tells it is gone, and it stays.
TEST(PdfWriterTest, anotherAccountsPieceIsLeftAlone)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a second account needs root to be played";
    const fs::path dir = fs::temp_directory_path() / ("qv-pdf-other-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The chmod that follows opens the folder to all accounts, so the folder's own permissions are
    // not what keeps the piece there.
    fs::create_directories(dir);
    ::chmod(dir.c_str(), 0777);
    const fs::path piece = dir / ".Ben's Gradebook.pdf.1.1.part";
    qv::testing::HeldPiece writing(piece); // root's, 0600
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // do it. Status 100 marks a failed change, so that it cannot pass for "nothing removed".
        // _exit ends the child without running the exit handlers it copied from the test process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(platform::PdfWriter::removeStalePieces(dir.string()));
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    // Only a normal exit carries the count. A child ended by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "pieces removed by the other account";
    EXPECT_TRUE(fs::exists(piece));
    writing.end();
    fs::remove_all(dir);
}

// Without HOME the documents folder is the account's own, never a shared
// temporary folder.
TEST(ShareSheetTest, withoutHomeTheDocumentsFolderIsTheAccountsOwn)
{
    // The optional keeps an unset variable apart from one set to an empty text, so each can be put
    // back as it was.
    std::map<std::string, std::optional<std::string>> kept;
    for (const char* name : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        kept[name] = value ? std::optional<std::string>(value) : std::nullopt;
        ::unsetenv(name);
    }
    const passwd* account = ::getpwuid(::getuid());
    // Copied before documentsFolder is called, since a further getpwuid may overwrite the record
    // it returned. Without an account entry, or with a home that is not an absolute path, the
    // expected folder is empty.
    const std::string expected =
        account && account->pw_dir && account->pw_dir[0] == '/' ? std::string(account->pw_dir) + "/Documents" : "";
    // Asked while the three variables are unset, and they are set again before the checks. Those
    // that were unset to begin with need nothing more.
    const std::string folder = platform::ShareSheet::documentsFolder();
    for (const auto& [name, value] : kept)
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
    EXPECT_EQ(folder, expected);
    EXPECT_NE(folder, fs::temp_directory_path() / "Documents");
}

} // namespace
} // namespace qv
