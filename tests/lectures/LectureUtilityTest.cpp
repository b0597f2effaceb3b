/*
 * Checks lecture helpers that work on shared static state. Records come from LectureProblem::make,
 * are installed with LectureUtility::setProblemData and are then used by the counting, cursor and
 * audio-name calls, so a test sets the record before it asks. The tests call getTextCount before
 * they ask whether inputs are faux or fetch the counted fields, as those answers follow the clip
 * counted last. The configuration lookup is a slot that a test fills with a function.
 */
#include <gtest/gtest.h>

#include "constants/Config.h"
#include "lectures/LC.h"
#include "lectures/LectureClassFactory.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "model/data/LecProbConfig.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Timeline.h"
#include "platform/text/TextBox.h"

using namespace qv;
using platform::Clip;

namespace {
// A configuration lookup over a function.
struct LookupFn : LectureUtility::IConfigLookup {
    explicit LookupFn(std::function<std::optional<LecProbConfig>(const std::string&)> f) : fn(std::move(f)) {}
    std::optional<LecProbConfig> find(const std::string& key) override { return fn(key); }
    std::function<std::optional<LecProbConfig>(const std::string&)> fn;
};

struct UtilityTest : ::testing::Test {
    // The statics of LectureUtility outlive a test, so a record or lookup left behind would be
    // seen by the next one. The course code is not covered here: a test that changes it puts it
    // back itself.
    ~UtilityTest() override
    {
        LectureUtility::reset();
        LectureUtility::configLookup().fill(nullptr);
    }
};

// Builds one faux input for each number, named "input" plus that number. The numbers may leave
// gaps, which the counting test relies on.
std::shared_ptr<Clip> withInputs(std::initializer_list<int> numbers)
{
    auto clip = std::make_shared<Clip>();
    for (int n : numbers) {
        auto box = std::make_shared<Clip>(std::make_shared<platform::Timeline>(2));
        box->setName("input" + std::to_string(n));
        clip->addChild(box);
    }
    return clip;
}
} // namespace

TEST_F(UtilityTest, recordsReadTheirAnswersAndLengths)
{
    auto one = LectureProblem::make(1, "TXT_NINPUT_BUTTON", "5");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->correctArray().dump(), R"(["5"])");
    EXPECT_EQ(one->cursorArray, (std::vector<int>{1}));
    EXPECT_TRUE(one->needsKeyboard());

    auto two = LectureProblem::make(2, "MC_NCHOICE", "%5B%2212%22%2C%223%7Cthree%22%5D");
    ASSERT_TRUE(two) << "an escaped [ is still an array";
    // The whole entry counts here, bar included: "12" is 2 long and "3|three" is 7.
    EXPECT_EQ(two->cursorArray, (std::vector<int>{2, 7}));
    EXPECT_FALSE(two->needsKeyboard());

    std::string error;
    EXPECT_FALSE(LectureProblem::make(3, "TXT_NINPUT_BUTTON", "[1, 2", 0, &error));
    EXPECT_NE(error.find("JSON"), std::string::npos);

    // The lengths of faux inputs: the longest alternative, or the longest of all.
    auto clip = withInputs({1, 2});
    LectureUtility::setProblemData(LectureProblem::make(2, "TXT_NINPUT_NOBUTTON", R"(["12","3|three"])"));
    EXPECT_EQ(LectureUtility::getTextCount(clip), 2);
    ASSERT_TRUE(LectureUtility::isUsingFauxInput());
    auto record = LectureUtility::getProblemData();
    LectureUtility::populateCursorArray(*record, *clip, 2);
    // For inputs the entry "3|three" is split at the bar, and the longer of "3" (1) and "three"
    // (5) sets the length.
    EXPECT_EQ(record->cursorArray, (std::vector<int>{2, 5}));
    record->commutative = 1;
    LectureUtility::populateCursorArray(*record, *clip, 2);
    // With a commutative answer either value may go in either box, so both get the larger of 2 and
    // 5.
    EXPECT_EQ(record->cursorArray, (std::vector<int>{5, 5}));
}

TEST_F(UtilityTest, inputsAreCountedUpToTheFirstGap)
{
    // Input 3 is missing, so counting stops at 2 and input 4 is not reached.
    EXPECT_EQ(LectureUtility::getTextCount(withInputs({1, 2, 4})), 2);
    std::shared_ptr<Clip> all = std::make_shared<Clip>();
    for (int n = 1; n <= 30; ++n) {
        auto field = std::make_shared<platform::TextBox>();
        field->setType(platform::TextBoxType::Input);
        field->setName("input" + std::to_string(n));
        all->addChild(field);
    }
    // Thirty fields without a gap still give 29, so the count has an upper limit.
    EXPECT_EQ(LectureUtility::getTextCount(all), 29);
    EXPECT_FALSE(LectureUtility::isUsingFauxInput());
    ASSERT_EQ(LectureUtility::getTextCountFields().size(), 29u);
    EXPECT_EQ(LectureUtility::getTextCountFields()[0]->name(), "input1");
    EXPECT_FALSE(LectureUtility::getTextCountFields()[0]->acceptsChar(U' ')) << "native inputs refuse punctuation";
    EXPECT_TRUE(LectureUtility::getTextCountFields()[0]->acceptsChar(U'7'));
}

TEST_F(UtilityTest, configurationsAreFoundByTheLabelsNumber)
{
    EXPECT_EQ(LectureUtility::configKey("LP03"), "LP3");
    EXPECT_EQ(LectureUtility::configKey("BONUS_ROUND_TUTORIAL"), "BONUS_ROUND_TUTORIAL");
    LectureUtility::configLookup().fill(std::make_shared<LookupFn>([](const std::string& key) -> std::optional<LecProbConfig> {
        LecProbConfig c;
        c.pnum = 9;
        c.name = "TXT_NINPUT_BUTTON";
        // Only LP1 and LP3 return the record, and LP3's answer is an array that never closes, so
        // the three labels cover found, absent and unreadable.
        c.answer = key == "LP3" ? "[broken" : "4";
        return key == "LP1" || key == "LP3" ? std::optional<LecProbConfig>(c) : std::nullopt;
    }));
    EXPECT_TRUE(LectureUtility::extractProblemDataForLabel("LP1"));
    auto first = LectureUtility::getProblemData();
    EXPECT_FALSE(LectureUtility::extractProblemDataForLabel("LP2"));
    EXPECT_FALSE(LectureUtility::extractProblemDataForLabel("LP3")) << "an unreadable answer is no question";
    // Compares pointers: neither failed extraction replaced or cleared the record that LP1
    // installed.
    EXPECT_EQ(LectureUtility::getProblemData(), first) << "the record stays";
}

TEST_F(UtilityTest, responseAudioNamesFollowTheVerdict)
{
    std::string course = Config::COURSE_ID;
    Config::COURSE_ID = "PC";
    auto record = LectureProblem::make(1, "MC_NCHOICE", "button1");
    record->problemID = "3";
    LectureUtility::setProblemData(record);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());
    // 12 is padded to three digits after L and problem "3" to two; the form with true below pads 4
    // to two digits after Q.
    EXPECT_EQ(LectureUtility::getAudioFileName(12, false), "QV.PC.L012.WR.03.mp3");
    LectureUtility::playSoundResponse(true);
    EXPECT_EQ(LectureUtility::getAudioFileName(12, false), "QV.PC.L012.CO.03.mp3");
    EXPECT_EQ(LectureUtility::getAudioFileName(4, true), "QV.PC.Q04.CO.03.mp3");
    Config::COURSE_ID = course;
}

TEST_F(UtilityTest, theRegistryIsClosed)
{
    auto clip = std::make_shared<Clip>();
    EXPECT_TRUE(LectureClassFactory::create("MC_CUSTOM", clip));
    EXPECT_TRUE(LectureClassFactory::create("com.qv.lectures.MC_NCHOICE", clip));
    for (const char* name : {"NO_SUCH_TYPE", "", "com.qv.lectures.", "../MC_NCHOICE", "mc_nchoice"})
        EXPECT_FALSE(LectureClassFactory::create(name, clip)) << name;
    // Registering or dropping a type changes this number, so the two have to move together.
    EXPECT_EQ(LectureClassFactory::names().size(), 17u);
}
