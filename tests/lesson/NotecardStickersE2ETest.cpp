// The notecard's stickers with the sample course's own: its sticker table
// and the pictures its content host serves, put where the downloader keeps
// them. A right answer shows one of the student's stickers on the card's back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleContent.h"
#include "SampleCourse.h"
#include "constants/Config.h"
#include "model/data/StickerConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/media/GifPlayer.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "model/PerformanceModel.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "testing/LayoutCheck.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

struct NotecardStickers : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    fs::path dir = fs::temp_directory_path() / ("qv-notecard-stickers-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Container> marks = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Clip> body;
    std::unique_ptr<LessonUI> chrome;
    std::vector<std::shared_ptr<StickerConfig>> stickers;

    void SetUp() override
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
        // The sample course's stickers, downloaded into the storage folder.
        courseserver::SampleContent::write(dir / "content");
        fs::create_directories(dir / "storage/stickers");
        fs::create_directories(dir / "cache");
        for (const auto& s : courseserver::SampleCourse::description().stickers) {
            fs::copy_file(dir / "content/sticker" / (s.name + "." + s.ext),
                          dir / "storage" / Config::LOCAL_STICKER_DOWNLOADS / (s.name + "." + s.ext));
            auto row = std::make_shared<StickerConfig>();
            row->id = s.id;
            row->name = s.name;
            row->title = s.title;
            row->sad = s.sad;
            // The groups as the sample's sticker table gives them.
            row->neutral = s.group == 'N' ? 1 : 0;
            row->boy = s.group == 'B' ? 1 : 0;
            row->girl = s.group == 'G' ? 1 : 0;
            row->downloaded = 1;
            stickers.push_back(row);
        }
        platform::Storage::setInstance(std::make_shared<platform::Storage>(
            platform::StorageFolders{repository() / "package", dir / "storage", dir / "cache"}));
        ASSERT_FALSE(platform::ApplicationClips::load(repository() / "package", platform::ClassLibrary::instance()));
        stage->setBackgroundColor(0xFFFFFFFF);
        body = platform::ClassLibrary::instance().createAs<platform::Clip>("LessonViewUI");
        ASSERT_NE(body, nullptr);
        stage->addChild(body);
        stage->addChild(marks);
        chrome = std::make_unique<LessonUI>(body, marks);
        stage->tick();
    }
    void TearDown() override
    {
        chrome.reset();
        stage->removeChildren();
        platform::Storage::setInstance(nullptr);
        platform::Tweener::reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Notepad& card() { return *chrome->notepadComponent(); }
    void screenshot(const char* name)
    {
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << name;
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        stage->tick();
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((fs::path(out) / "docs" / name).string(), &error)) << error;
    }
};

} // namespace

TEST_F(NotecardStickers, aRightAnswerShowsOneOfTheStudentsStickersOnTheBack)
{
    // Each student gets the neutral stickers and those of her set, a dozen
    // of each; the sad ones are never given.
    std::map<char, std::set<std::string>> groups;
    for (const auto& s : courseserver::SampleCourse::description().stickers)
        groups[s.sad ? 'S' : s.group].insert(s.name);
    ASSERT_EQ(groups['N'].size(), 12u);
    ASSERT_EQ(groups['B'].size(), 12u);
    ASSERT_EQ(groups['G'].size(), 12u);
    ASSERT_FALSE(groups['S'].empty());
    auto both = [&](char set) {
        std::set<std::string> names = groups['N'];
        names.insert(groups[set].begin(), groups[set].end());
        return names;
    };
    UserPreference prefs;
    auto winnable = [&](const char* gender) {
        prefs.setGender(gender);
        chrome->initData(stickers, prefs, 1);
        std::set<std::string> names;
        for (const auto& s : card().genderStickers())
            names.insert(*s->name);
        return names;
    };
    EXPECT_EQ(winnable("B"), both('B'));
    EXPECT_EQ(winnable("G"), both('G'));
    EXPECT_EQ(winnable("N"), groups['N']);

    // The card after a right answer: its back with the answers and the sticker.
    auto& performance = PerformanceModel::getInstance();
    const bool was = performance.isLowQualityMode();
    performance.setIsLowQualityMode(true);
    card().answerContainer()->setVisible(true);
    card().answerContainer()->childAs<platform::TextBox>("content2")->setText("Your answer: 7");
    card().answerContainer()->childAs<platform::TextBox>("correctAnswer")->setText("Correct answer: 7");
    card().answerContainer()->childAs<platform::TextBox>("totalScore")->setText("Score: 100%");
    card().feedbackSetup(false);
    card().setCorrectAnswer(false);
    card().flipNotepad();
    performance.setIsLowQualityMode(was);
    auto& holder = *card().stickerContainer();
    ASSERT_TRUE(loop.runUntil([&] { return holder.numChildren() > 0; }, 5000)) << "the sticker arrives";
    auto picture = std::dynamic_pointer_cast<platform::GifPlayer>(holder.childAt(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->totalFrames(), 1) << "an animated sticker";
    EXPECT_GT(picture->width(), 0);
    for (int i = 0; i < 3; ++i) {
        loop.advance(42);
        stage->tick();
    }
    screenshot("lesson-notecard-stickers.png");
}
