/*
 * Runs the LoadScreen and Sounds views alone on a test stage, without the rest of the reader. The
 * fixtures own the models and the popup manager, change a model first and then call the view's
 * update by hand, so a view reacts at a known moment. Timed effects such as the fade are stepped
 * with pass. ReaderSounds builds on ReaderLeafViews and adds a sound system on the same loop,
 * together with the package folder that the tap sound is read from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ViewsKit.h"
#include "ebook/constants/ActionsKeys.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/view/LoadScreen.h"
#include "ebook/view/Sounds.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundSystem.h"
#include "platform/text/TextBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupManager.h"
#include "utils/InstallFolders.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// Without QV_SOURCE_DIR the path is relative, "./package", so the tests then have to be started
// from the repository's root.
std::filesystem::path repositoryPackage()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "package";
}

// The state and sounds models the two views read, and the popup manager a
// hosted load screen shows its animation through.
struct ReaderLeafViews : viewskit::StageFixture {
    std::shared_ptr<EBookModel> app = std::make_shared<EBookModel>(EBookModel::Links{});
    std::shared_ptr<EBookSoundsModel> soundsModel = std::make_shared<EBookSoundsModel>();
    ModelsKeeper models;
    std::shared_ptr<PopupManager> popups;

    ReaderLeafViews()
    {
        // Just the state and sounds models are supplied; the four slots between them stay null, so
        // views tested here must manage without those models.
        models.init(app, nullptr, nullptr, nullptr, nullptr, soundsModel);
        // The manager is a process-wide singleton, so one left by an earlier test is dropped
        // before a new one is fetched and given its builders and clips.
        PopupManager::destroyInstance();
        popups = PopupManager::getInstance();
        installPopupBuilders(*popups);
        EXPECT_EQ(qv::testing::loadPackageClips("hintpopups.json"), "");
    }
    ~ReaderLeafViews() override
    {
        // The fixture's own reference goes first, so that it does not keep the manager alive past
        // destroyInstance.
        popups.reset();
        PopupManager::destroyInstance();
    }
    std::shared_ptr<LoadScreen> loadScreen(bool standalone)
    {
        // The lambda reads popups when the view asks for it, not when the view is made, and it
        // captures the fixture, which must outlive those calls.
        auto view = std::make_shared<LoadScreen>(standalone, [this] { return popups; });
        stage->addChild(view);
        view->setModel(&models);
        return view;
    }
    void state(LoadScreen& view, const std::string& name, double progress = 0)
    {
        // The model must change before update runs, because the notification carries just a key
        // and the view has to read the new state from the model.
        app->setState(name, progress);
        view.update(ActionsKeys::APP_STATE_CHANGED);
    }
};

TEST_F(ReaderLeafViews, standaloneLoadScreenShowsTruncatedPercentsAndFadesAtLaunch)
{
    auto view = loadScreen(true);
    ASSERT_TRUE(view->isBuilt()) << "it builds on reaching the stage, before it has models";
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->percent()->text(), "0%");
    EXPECT_FALSE(view->mouseEnabled());
    EXPECT_FALSE(view->mouseChildren());

    state(*view, "initializing");
    EXPECT_TRUE(view->visible());
    pass(100);
    EXPECT_EQ(view->alpha(), 1);
    struct Case {
        double fraction;
        const char* shown;
    };
    // The percent is cut, not rounded: 0.999 is 99.9 percent and shows 99%, and 0.004 is 0.4
    // percent and shows 0%. So 100% appears only for a finished load.
    for (const Case& c : {Case{0.5, "50%"}, Case{0.999, "99%"}, Case{1, "100%"}, Case{0.004, "0%"}}) {
        state(*view, "loading-content-progress", c.fraction);
        EXPECT_EQ(view->percent()->text(), c.shown) << c.fraction;
    }
    // NaN has no integer value to convert to, so it must be caught before the text is made; it
    // shows as 0%.
    view->setProgress(NAN);
    EXPECT_EQ(view->percent()->text(), "0%");

    state(*view, "launched");
    EXPECT_TRUE(view->visible()) << "still fading";
    pass(300);
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_FALSE(view->visible());
}

// Hosted, the application's download animation covers the load (once, however
// many loading states come), counts the percent and goes at launch; a reader
// that goes while loading takes it down, or the screens would stay disabled.
TEST_F(ReaderLeafViews, hostedLoadScreenDrivesTheApplicationsDownloadAnimation)
{
    auto view = loadScreen(false);
    EXPECT_EQ(view->label(), nullptr) << "hosted, it draws nothing of its own";
    state(*view, "initializing");
    auto animation = popups->downloadAnimation();
    ASSERT_NE(animation, nullptr);
    state(*view, "loading-content");
    EXPECT_EQ(popups->downloadAnimation(), animation);
    state(*view, "loading-content-progress", 0.999);
    EXPECT_EQ(popups->getDownloadAnimationPercent(), 99);
    state(*view, "launched");
    EXPECT_EQ(popups->downloadAnimation(), nullptr);
    state(*view, "loading-content-progress", 0.5);
    EXPECT_EQ(popups->downloadAnimation(), nullptr) << "progress alone brings nothing back";

    auto second = loadScreen(false);
    state(*second, "initializing");
    ASSERT_NE(popups->downloadAnimation(), nullptr);
    second->dispose();
    EXPECT_EQ(popups->downloadAnimation(), nullptr);
}

struct ReaderSounds : ReaderLeafViews {
    platform::SoundSystem system{loop};
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();

    ReaderSounds()
    {
        // The folder seam is global. It is filled before the view gets its models and is
        // validated, and emptied again in the destructor so that later tests do not inherit this
        // package path.
        InstallFolders::seam().fill(InstallFolders::at(repositoryPackage()));
        sounds->setModel(&models);
        sounds->validate();
    }
    ~ReaderSounds() override { InstallFolders::seam().fill(nullptr); }
    void tap(const std::string& key = "nav-tap")
    {
        // playSound records the key in the model, and the update that follows makes the view act
        // on it.
        soundsModel->playSound(key);
        sounds->update(ActionsKeys::SOUND_PLAYED);
    }
};

TEST_F(ReaderSounds, theTapSoundIsInThePackageAndPlays)
{
    std::string error;
    auto sound = system.embedded(Sounds::NAV_TAP_SOUND, &error);
    ASSERT_NE(sound, nullptr) << error;
    EXPECT_GT(sound->length(), 0);
    tap();
    EXPECT_EQ(sounds->lastPlayed(), "nav-tap");
}

// A quick second tap restarts the sound; an unknown key, a muted model and a
// disposed view play nothing.
TEST_F(ReaderSounds, aSecondTapRestartsTheSoundAndNothingElsePlays)
{
    tap();
    EXPECT_EQ(system.playingCount(), 1u);
    tap();
    EXPECT_EQ(system.playingCount(), 1u) << "the first play was stopped, not overlapped";
    // Silence is restored first, so a count of 0 after the unknown key shows that nothing new
    // started.
    system.stopAll();
    tap("no-such-sound");
    EXPECT_EQ(system.playingCount(), 0u);
    soundsModel->mute(true);
    tap();
    EXPECT_EQ(system.playingCount(), 0u);
    soundsModel->mute(false);
    sounds->update(ActionsKeys::APP_DISPOSED);
    tap();
    EXPECT_EQ(system.playingCount(), 0u);
}

} // namespace
