#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/movieplayer/PSPlayer.h"
#include "constants/Config.h"
#include "lectures/LectureQuestions.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "popups/PopupManager.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/DLCAssetManager.h"
#include "views/screens/components/lesson/LessonModule.h"
#include "utils/PSPuzzle.h"

using namespace qv;

namespace {

// The course code of the test, restored after it.
struct ClipMapTest : ::testing::Test {
    std::string course = Config::COURSE_ID;
    void use(const std::string& code)
    {
        Config::COURSE_ID = code;
        DLCAssetManager::forgetMapName();
    }
    ClipMapTest() { use("PC"); }
    ~ClipMapTest() override { use(course); }
};

} // namespace

TEST_F(ClipMapTest, aKeyResolvesToItsGroupsPanelOrToItself)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"L1_UserA", "L1_User1"}, // a practice problem shares a graded problem's panel
        {"L4_UserA", "L4_User2"},
        {"L1_User1", "L1_User1"}, // a representative maps to itself
        {"L1_User2", "L1_User2"}, // not a key: a panel of its own name
        {"Q1_User1", "Q1_User1"},
        {"L1_user1", "L1_user1"}, // the movie's placeholder child, not a key
        {"L1_hint1", "L1_hint1"}, // hint clips never go through the map
        {"L5_User12", "L5_User12"},
        {"", ""},
    };
    for (const auto& [key, shown] : cases)
        EXPECT_EQ(DLCAssetManager::getAssetString(key), shown) << key;
}

TEST_F(ClipMapTest, aCourseWithoutAMapShowsEveryKeyAsItsOwnClass)
{
    use("M3");
    EXPECT_EQ(DLCAssetManager::findMap("com.qv.productSpecific.DLCAssetMapM3"), nullptr);
    EXPECT_EQ(DLCAssetManager::getAssetString("L1_UserA"), "L1_UserA");
    // The map's name is taken once: a later change of the course code is not seen.
    Config::COURSE_ID = "PC";
    EXPECT_EQ(DLCAssetManager::getAssetString("L1_UserA"), "L1_UserA");
    use("PC");
    EXPECT_EQ(DLCAssetManager::getAssetString("L1_UserA"), "L1_User1");
}

// The navigator names its panels through the lesson module's model.
TEST_F(ClipMapTest, theLessonModuleGivesTheNavigatorTheMappedPanel)
{
    PopupManager::destroyInstance();
    auto manager = PopupManager::getInstance();
    LessonModule::registerWith(*manager);
    auto* model = ProblemNavi::model.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->panelClassName("L4_UserC"), "L4_User1");
    EXPECT_EQ(model->panelClassName("L4_User3"), "L4_User3");
    ProblemNavi::model.fill(nullptr);
    LessonSession::paths.fill(nullptr);
    PSPlayer::host.fill(nullptr);
    LectureQuestions::lesson.fill(nullptr);
    PSPuzzle::intro.fill(nullptr);
    PopupManager::hintContent().fill(nullptr);
    manager.reset();
    PopupManager::destroyInstance();
}
