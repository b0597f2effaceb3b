#pragma once

// A student's sign-in with the whole program against the course server: a
// device set up before, the selector's name tags, the password typed on the
// keys, the messages over the form and the home it leads to.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ControllerKit.h"
#include "SampleMedia.h"
#include "components/OnlineIndicator.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/unscroller/Unscroller.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "testing/LayoutCheck.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv::controllertest {

class StudentLoginRoadE2E : public AppFixture {
protected:
    void TearDown() override
    {
        // The double-entry lock is process-wide: its timer must run on this loop.
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        AppFixture::TearDown();
        StudentHomeMainMenu::tours().fill(nullptr);
    }

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadEveryPackageClip());
    }

    // The device as the first run leaves it (the course tables, the account,
    // Ann and Ben on this device, the set-up key), through a model of its own
    // that is gone before the application starts; Ann's wallpaper came down at
    // an earlier start of the program. The server serves the course's content.
    void prepareDevice(const qv::testing::SampleServer& server)
    {
        writeContent(server.dir());
        useServer(server.url());
        auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*model));
        ASSERT_NO_FATAL_FAILURE(closeDevice(model));

        // Ann keeps the course's first wallpaper, a bright red sheet that tells it from the
        // default; the program brought it down at an earlier start, as it downloads in the
        // background before the selector.
        auto picture = courseserver::Picture::draw(96, 55, [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_paint(cr);
        });
        const auto served = server.dir() / "content" / "wallpaper" / "DN.jpg";
        ASSERT_TRUE(std::filesystem::exists(served)) << "the course serves its first wallpaper";
        std::ofstream(served, std::ios::binary) << courseserver::SampleMedia::jpeg(picture);
        ASSERT_NO_FATAL_FAILURE(startApp());
        const auto downloaded = dir / "storage" / "wallpaperimages" / "DN.jpg";
        ASSERT_TRUE(settle([&] { return std::filesystem::exists(downloaded) && !popups()->showingLoading() &&
                                        selectorNames().has_value(); },
                           120000, 10))
            << Debug::getBuffer().substr(0, 3000);
        closeApp();
    }

    // The application started and its road run to the ready selector.
    void startToSelector()
    {
        startApp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        auto ended = [&] {
            const auto& steps = controller()->startupSteps();
            return selectorNames().has_value() && !popups()->showingLoading() &&
                   (controller()->startupStep() == "loginScreenReady" ||
                    std::find(steps.begin(), steps.end(), "uploadAnswersAndViews") == steps.end());
        };
        ASSERT_TRUE(settle(ended, 120000, 10)) << "last step " << controller()->startupStep();
        pass(600); // the picker builds its page a frame later; the entrance ends
    }

    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

    std::shared_ptr<StudentLoginPasswordForm> lastForm;

    std::shared_ptr<StudentLoginSelectorScreen> selector() const
    {
        return login() ? login()->getStudentLoginScreen() : nullptr;
    }
    std::shared_ptr<StudentLoginPasswordForm> form() const
    {
        return login() ? login()->getStudentLoginPasswordForm() : nullptr;
    }

    void tapTag(int position)
    {
        auto s = selector();
        ASSERT_TRUE(s && s->picker());
        auto tag = s->picker()->clip()->childByName("nametag" + std::to_string(position));
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        pass(600);
    }

    // Lower-case letters tapped on the on-screen keyboard, then its Enter key.
    void tapKeys(const std::string& letters)
    {
        pass(1000); // the keyboard slides in
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        std::string ids;
        for (char c : letters) {
            auto key = keyboard->asset()->childByName("key" + std::string(1, static_cast<char>(std::toupper(c))));
            ASSERT_NE(key, nullptr) << c;
            tap(*key, false);
            pass(10);
        }
        auto enter = keyboard->asset()->childByName("keyEnter");
        ASSERT_NE(enter, nullptr);
        tap(*enter, false);
        loop.pump();
    }

    void type(const std::string& text)
    {
        for (char c : text) {
            shell->input().keyDown(c, static_cast<char32_t>(c));
            shell->input().keyUp(c, static_cast<char32_t>(c));
        }
        loop.pump();
    }

    // Ann's password typed and entered with the Enter key (on a device build
    // the on-screen keyboard covers Next); the answer has come when this returns.
    void signInAsAnn(const std::string& password)
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        tapTag(1);
        auto f = form();
        ASSERT_NE(f, nullptr) << "no password form";
        lastForm = f;
        type(password);
        ASSERT_EQ(f->getPassword(), password);
        EXPECT_TRUE(f->nextEnabled());
        shell->input().keyDown(platform::KeyCodes::ENTER);
        shell->input().keyUp(platform::KeyCodes::ENTER);
        loop.pump();
        EXPECT_TRUE(f->locked()) << "locked while the sign-in runs";
        // The answer: the animation goes, or a message comes over it.
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading() || popups()->showingPopup(); }, 30000, 10));
    }

    std::shared_ptr<Alert> message() const { return std::dynamic_pointer_cast<Alert>(popups()->popupWindow()); }
    std::string messageText() const
    {
        auto alert = message();
        return alert && alert->messageField() ? alert->messageField()->text() : "";
    }
    std::string messageCode() const
    {
        auto alert = message();
        return alert && alert->errorField() ? alert->errorField()->text() : "";
    }
    // The message's only button, after its fade-in.
    void closeMessage()
    {
        pass(1000);
        auto alert = message();
        ASSERT_TRUE(alert && alert->buttonClips().size() == 1);
        tap(*alert->buttonClips()[0]);
        pass(1000);
    }

    // The selector header's online mark: frame 1 online, 2 offline.
    int selectorMarkFrame() const
    {
        auto s = selector();
        auto header = s ? std::dynamic_pointer_cast<PageHeaderUI>(s->headerMC) : nullptr;
        if (!header || !header->indicator())
            return 0;
        auto picture = std::dynamic_pointer_cast<platform::Clip>(header->indicator()->childAt(0));
        return picture ? picture->currentFrame() : 0;
    }

    // The home shown, filled and faded in.
    std::shared_ptr<UserMainMenuView> reachHome()
    {
        std::shared_ptr<UserMainMenuView> home;
        settle(
            [&] {
                home = view()->getMainMenuView();
                return home && home->getScreenMainMenu() && home->getScreenMainMenu()->studentData();
            },
            10000, 10);
        pass(700);
        if (home)
            closeStudentHomeTour();
        return home;
    }

    static std::string homeTitle(UserMainMenuView& home)
    {
        auto header = std::dynamic_pointer_cast<PageHeaderUI>(home.getScreenMainMenu()->headerMC);
        return header ? header->titleLabel() : "";
    }

    void expectAnnsHome(UserMainMenuView& home)
    {
        EXPECT_EQ(homeTitle(home), "Ann's " + Config::PRODUCT_NAME);
        ASSERT_EQ(home.studentWP().numChildren(), 1);
        auto picture = home.studentWP().childAt(0);
        EXPECT_EQ(picture->name(), "studentWallpaper") << "her own wallpaper, not the default sheet";
        EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent()->id, 11);
    }

    // The application closed and started again on the same device.
    void restart()
    {
        closeApp();
        startToSelector();
    }

    // Ann's preferences in memory, changed by fn (as the parent's settings would arrive).
    void changeAnnsPreferences(const std::function<void(UserPreference&)>& fn)
    {
        auto ann = model()->getStudentSubscriptionData()->loggedInStudent();
        UserPreference preferences = UserPreference::fromURLEncodedJSON(ann->preferencesRawData);
        fn(preferences);
        ann->preferencesRawData = preferences.getEncodedJSON();
    }

    void logout(UserMainMenuView& home)
    {
        auto header = std::dynamic_pointer_cast<PageHeaderUI>(home.getScreenMainMenu()->headerMC);
        ASSERT_NE(header, nullptr);
        tap(*header->getLeftButton());
        ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 5000, 10));
        pass(600);
    }
};


} // namespace qv::controllertest
