// A student's way in, the program against the course server on loopback, on
// a device set up before and driven through the input layer: the selector
// lists the device's students, a wrong password gives Code-B3, the right one
// reaches the student home with the student's wallpaper and name, Logout
// brings the selector back; the same sign-in works with the server stopped,
// and the header's online mark follows connectivity.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StudentLoginKit.h"
#include "components/FauxTextInputs.h"
#include "constants/UIMessages.h"
#include "controllers/StudentHomeRoad.h"
#include "controllers/StudentLoginRoad.h"
#include "model/OnlineWatcher.h"
#include "model/data/Subscription.h"
#include "platform/display/PixelBuffer.h"
#include "platform/shell/HeadlessHost.h"
#include "testing/LayoutCheck.h"
#include "views/SettingsView.h"
#include "views/screens/SettingsMainMenu.h"
#include "views/screens/components/HintSoundSettingItem.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/gradebook/StudentGradebookView.h"
#include "views/screens/lessonSelector/LessonSelectView.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The tours as the home sees them.
struct RecordingTours : IStudentHomeTour {
    // Tour name and delay in the order the tours were asked for, so a test can check which tour
    // ran and how many times.
    std::vector<std::pair<std::string, double>> shown;
    // Says yes to every name, so a tour missing from shown is never down to this answer.
    bool isAvailable(const std::string&) override { return true; }
    void showTutorial(const std::string& tour, std::shared_ptr<platform::Container>, std::function<void(int)>,
                      double delay, std::function<void()> onExit) override
    {
        // The tour is noted and ended within the same call: onExit runs before showTutorial
        // returns, so nothing stays open over the home. An empty std::function throws when called,
        // hence the check on onExit.
        shown.emplace_back(tour, delay);
        if (onExit)
            onExit();
    }
};

} // namespace

// One form serves both tries: the refused password is followed by the right one on the same open
// form, which shows that closing the message really gives the form back.
TEST_F(StudentLoginRoadE2E, aWrongPasswordGivesCodeB3AndTheFormComesBackUnlocked)
{
    qv::testing::SampleServer server("qv-login");
    prepareDevice(server);
    startToSelector();
    // The order matters as well as the names: tapTag counts from 0, so Parent is 0, Ann 1 and Ben
    // 2, and signInAsAnn relies on Ann being at 1.
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_EQ(selectorMarkFrame(), 1) << "the header reads online with the server";

    // Returns as soon as a popup shows or the loading animation goes, so the message can be read
    // straight away, and the lock checks below run while it is still open.
    signInAsAnn("pear");
    EXPECT_EQ(messageText(), std::string(UIMessages::ERROR_STUDENT_LOGIN));
    EXPECT_EQ(messageCode(), "Code-B3");
    EXPECT_TRUE(form()->locked()) << "locked until the message is closed";
    EXPECT_TRUE(selector()->locked());

    closeMessage();
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_FALSE(form()->locked());
    EXPECT_TRUE(popups()->isFullKeyboardActive()) << "a device build brings the keyboard back";
    EXPECT_TRUE(selector()->locked()) << "the selector stays locked behind the form";
    EXPECT_EQ(view()->getMainMenuView(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);

    // The refused password is gone: the next try starts on an empty box.
    EXPECT_EQ(form()->getPassword(), "");
    // The form's password and the text in its input box are read separately, so a box still
    // showing the old letters would be noticed even if the password itself were empty.
    EXPECT_EQ(form()->inputs()->getTextByIndex(0), "");
    EXPECT_FALSE(form()->nextEnabled());
    // signInAsAnn would not do here, as it begins by tapping a name tag and the selector is still
    // locked behind the open form. The letters go to the on-screen keys instead, "a" to the key
    // named "keyA", and Enter follows.
    tapKeys("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr) << messageText();
    expectAnnsHome(*home);
    // The server is a local of this test and goes at the closing brace, while TearDown runs only
    // afterwards. Resetting app here lets go of the application while its server is still there.
    app.reset();
}

TEST_F(StudentLoginRoadE2E, theRightPasswordReachesHerHomeAndLogoutBringsTheSelectorBack)
{
    qv::testing::SampleServer server("qv-login");
    prepareDevice(server);
    startToSelector();
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr) << Debug::getBuffer().substr(0, 3000);
    expectAnnsHome(*home);
    // By now the form is no longer the one form() would return, so the check uses the pointer
    // signInAsAnn kept in lastForm.
    EXPECT_TRUE(lastForm->exited());

    logout(*home);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_EQ(selector()->getSelectedID(), -1) << "a fresh selector";
    EXPECT_FALSE(selector()->locked());
    // form() is also null when there is no login view at all; the checks on the selector above
    // rule that out.
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
    app.reset();
}

TEST_F(StudentLoginRoadE2E, withTheServerStoppedTheSameSignInWorksAndTheHeaderReadsOffline)
{
    {
        // The inner block ends the server's life before the application is started again.
        // prepareDevice has to run inside it, since its own first start downloads the course's
        // content from this server.
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    EXPECT_FALSE(model()->isOnline());
    // selectorMarkFrame gives 0 when the header or its mark cannot be found, so 2 also proves that
    // the mark is there.
    EXPECT_EQ(selectorMarkFrame(), 2);
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr) << Debug::getBuffer().substr(0, 3000);
    expectAnnsHome(*home);
}

TEST_F(StudentLoginRoadE2E, theFirstVisitStartsTheTourOnceThroughTheTourSeam)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    // Filled after the earlier start, whose end empties the seams.
    auto tours = std::make_shared<RecordingTours>();
    // Must come before the sign-in, as the home asks for its tour through this seam. TearDown
    // fills it with null again, so the recorder does not reach the next test.
    StudentHomeMainMenu::tours().fill(tours);
    startToSelector();
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    // Comparing the whole list checks the name, the delay and that there was exactly one call.
    EXPECT_EQ(tours->shown, (std::vector<std::pair<std::string, double>>{{"student-home", 1.0}}));
    // An optional tells "no answer yet" from an answer that is an empty string, so the wait below
    // ends on either kind of answer.
    std::optional<std::string> key;
    model()->getUserKey("Ann", StudentHomeMainMenu::TOUR_KEY, [&](const std::string& v) { key = v; });
    ASSERT_TRUE(settle([&] { return key.has_value(); }));
    EXPECT_EQ(*key, "YES");

    logout(*home);
    signInAsAnn("apple");
    ASSERT_NE(reachHome(), nullptr);
    EXPECT_EQ(tours->shown.size(), 1u) << "the tour starts by itself only once per student";
}

// Each tile that may not open answers with its alert; the checks go in the
// order the parent's switches and the downloads are tested.
TEST_F(StudentLoginRoadE2E, aTileThatMayNotOpenShowsItsAlertAndOpensNothing)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    // One row is the complete state the tiles look at, plus the alert expected from tapping the
    // button in that state.
    struct Case {
        std::string button;
        bool wallpapersReady, stickersReady, ebookReady;
        std::string wallpapersAllowed;
        bool stickersDisabled, hintsAllowed;
        std::string_view alert;
    };
    // Some rows hold two reasons to refuse, which pins the order of the checks. Wallpapers neither
    // ready nor allowed give the checking alert, so the download is tested first; stickers neither
    // ready nor allowed give the locked alert, so there the parent's switch is tested first. The
    // row after each of these removes the first reason and expects the other alert.
    const Case cases[] = {
        {"btnWallpaper", false, true, true, "none", false, true, UIMessages::ALERT_CHECKING_WALLPAPERS},
        {"btnWallpaper", true, true, true, "none", false, true, UIMessages::ALERT_LOCKED_WALLPAPERS},
        {"btnSticker", true, false, true, "all", true, true, UIMessages::ALERT_LOCKED_STICKERS},
        {"btnSticker", true, false, true, "all", false, true, UIMessages::ALERT_CHECKING_STICKERS},
        {"btnEbook", true, true, false, "all", false, true, UIMessages::ALERT_CHECKING_EBOOK},
        {"btnHint", true, true, true, "all", false, false, UIMessages::ALERT_LOCKED_HINT_ANIMATIONS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + " " + std::string(c.alert));
        // All three flags and all three preferences are set on every round, so nothing is carried
        // over from the row before.
        model()->allWallPapersAvailable = c.wallpapersReady;
        model()->allStickersAvailable = c.stickersReady;
        model()->ebookAvailable = c.ebookReady;
        // Works on the logged-in student's record, so it can only be used after the sign-in.
        changeAnnsPreferences([&](UserPreference& p) {
            p.setWallpapersAllowed(c.wallpapersAllowed);
            p.setStickersDisabled(c.stickersDisabled);
            p.setAnimationHintsParent(c.hintsAllowed);
        });
        tap(*home->getScreenMainMenu()->part(c.button));
        EXPECT_EQ(messageText(), std::string(c.alert));
        // Needed before the next round: it waits out the fade on both sides of the tap, so the
        // next tile is not tapped under a popup.
        closeMessage();
        EXPECT_FALSE(popups()->showingPopup());
        EXPECT_EQ(view()->getMainMenuView(), home) << "no screen opened";
    }
}

TEST_F(StudentLoginRoadE2E, hintChoicesAreSavedInThePreferencesAndSurviveARestart)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    // A copy taken before the tap, used below to show that switching a sound leaves the animation
    // choices alone.
    const auto before = model()->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    tap(*home->getScreenMainMenu()->part("btnHint"));
    std::shared_ptr<SettingsView> settings;
    ASSERT_TRUE(settle([&] {
        settings = view()->getSettingsView();
        return settings && settings->getScreenMainMenu() && !settings->getScreenMainMenu()->items().empty();
    }));
    pass(700);
    auto menu = settings->getScreenMainMenu();
    ASSERT_EQ(menu->items().size(), 2u) << "the course's two hint sounds";
    // Read before the tap, because the test expects the opposite of whatever the setting was and
    // so does not depend on its starting value.
    const bool first = menu->items()[0]->enabled();
    tap(*menu->items()[0]->toggleClip());
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading(); }));
    auto saved = model()->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    // Stops the test here when the list is empty, since reading element 0 would then be out of
    // range.
    ASSERT_GE(saved.soundHints().size(), 1u);
    EXPECT_EQ(saved.soundHints()[0], !first);
    EXPECT_EQ(saved.animationHints(), before.animationHints());

    // Back pops the settings; the home is built anew and filled again.
    auto back = std::dynamic_pointer_cast<PageHeaderUI>(menu->headerMC);
    ASSERT_TRUE(back && back->indicator());
    EXPECT_EQ(OnlineWatcher::getInstance().indicatorOf(*back), back->indicator())
        << "the settings' header mark switches with the connection";
    tap(*back->getLeftButton());
    // The view is the same object as before, so its pointer alone would not show that the home is
    // ready; the wait also asks for its new menu to hold the student's data.
    ASSERT_TRUE(settle([&] {
        auto again = view()->getMainMenuView();
        return again == home && again->getScreenMainMenu() && again->getScreenMainMenu()->studentData();
    }));

    // The server went before the first start, so after this restart the choice can only come from
    // what was stored on the device.
    restart();
    signInAsAnn("apple");
    ASSERT_NE(reachHome(), nullptr);
    auto again = model()->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    ASSERT_GE(again.soundHints().size(), 1u);
    EXPECT_EQ(again.soundHints()[0], !first) << "read back from the device after the restart";
}

// Fault mended: a student without an enrolment gets the warning and, when it
// is closed, the selector again instead of a form locked for good.
TEST_F(StudentLoginRoadE2E, aStudentWithoutAnEnrolmentIsWarnedAndBackOnTheSelector)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    // 11 is Ann's id. The change is made in the running model, after the start has loaded it and
    // before the sign-in looks at it; an id of 0 stands for no enrolment.
    model()->getStudentSubscriptionData()->getSubscriptionByStudentID(11)->id = 0;
    signInAsAnn("apple");
    EXPECT_EQ(messageText(), std::string(StudentLoginRoad::NO_ENROLMENT_WARNING) + "11");
    closeMessage();
    // signInAsAnn also returns when a message lies over a running animation, so the animation may
    // still have been there until the message was closed.
    EXPECT_FALSE(popups()->showingLoading()) << "the loading animation goes";
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_FALSE(selector()->locked());
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(view()->getMainMenuView(), nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->loggedInStudent(), nullptr);
}

// A parent's change is told once: the notice before the home, and after it is
// closed the cleared fields are stored, so the next sign-in goes straight home.
TEST_F(StudentLoginRoadE2E, theParentChangeNoticeComesOnceBeforeTheHome)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    auto ann = model()->getStudentSubscriptionData()->getStudentById(11);
    ASSERT_NE(ann, nullptr);
    UserPreference preferences = UserPreference::fromURLEncodedJSON(ann->preferencesRawData);
    preferences.setParentchangedate(1700000000000.0);
    preferences.setParentchangeitems("Wallpapers");
    // Written straight to her record, because changeAnnsPreferences goes through the logged-in
    // student and nobody is signed in yet.
    ann->preferencesRawData = preferences.getEncodedJSON();

    signInAsAnn("apple");
    // signInAsAnn may return when the loading animation goes, before any message has come, so the
    // notice gets a wait of its own.
    ASSERT_TRUE(settle([&] { return !messageText().empty(); }, 5000, 10));
    EXPECT_EQ(messageText(), std::string(UIMessages::WARNING_PARENT_CHANGED_PREFS) + "Wallpapers");
    EXPECT_EQ(view()->getMainMenuView(), nullptr) << "the home waits for the notice";
    closeMessage();
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(model()->getStudentSubscriptionData()->getLoggedInStudentPreferences().parentchangedate(), 0);

    logout(*home);
    signInAsAnn("apple");
    EXPECT_NE(reachHome(), nullptr);
    // messageText gives an empty string when no alert is open, which is what is expected with the
    // home already reached.
    EXPECT_TRUE(messageText().empty()) << "no second notice";
}

// The four screens drawn headless; with QV_WRITE_DOC_SCREENSHOTS set to the
// source folder they are written under docs/. The home shows her wallpaper
// (a red sheet) where the panel leaves it free.
TEST_F(StudentLoginRoadE2E, docScreenshotsOfTheStudentScreens)
{
    qv::testing::SampleServer server("qv-login");
    prepareDevice(server);
    startToSelector();
    // Null when the variable is not set; the screens are then still drawn and checked for layout,
    // but no file is written.
    const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
    // Lets the screen come to rest, checks its layout, draws it and writes it if asked. The pixels
    // are returned so that the caller can look at single points.
    auto shoot = [&](const std::string& file) {
        pass(1000);
        EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << file;
        auto pixels = platform::HeadlessHost::renderStage(shell->stage());
        EXPECT_NE(pixels, nullptr) << file;
        if (pixels && out) {
            std::string error;
            EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / file).string(), &error)) << error;
        }
        return pixels;
    };
    shoot("student-selector.png");
    tapTag(1);
    // The steps of signInAsAnn are spelled out, as a picture is needed between the typing and
    // Enter.
    type("apple");
    shoot("student-password.png");
    shell->input().keyDown(platform::KeyCodes::ENTER);
    shell->input().keyUp(platform::KeyCodes::ENTER);
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    auto pixels = shoot("student-home.png");
    ASSERT_NE(pixels, nullptr);
    // Red sits in bits 16 to 23 and green in bits 8 to 15: 0xFFFE0000 gives red 0xFE, above 0xC0,
    // and green 0, below 0x40. The limits are loose because the sheet is served as a JPEG, which
    // does not keep colours exactly.
    const uint32_t corner = pixels->getPixel(4, 546);
    EXPECT_GT((corner >> 16) & 0xFF, 0xC0u) << std::hex << corner;
    EXPECT_LT((corner >> 8) & 0xFF, 0x40u) << std::hex << corner;
    tap(*home->getScreenMainMenu()->part("btnHint"));
    ASSERT_TRUE(settle([&] { return view()->getSettingsView() && view()->getSettingsView()->getScreenMainMenu(); }));
    shoot("hint-settings.png");
    app.reset();
}

// Safe form: key-value entries are bound, so quotes and SQL in a key or a
// value are stored and read back as they are and change nothing else.
TEST_F(StudentLoginRoadE2E, keyValueEntriesWithQuotesAndSqlAreStoredAsTheyAre)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    // Holds both kinds of quote, a bracket, a semicolon and a comment mark, so any of them being
    // read as SQL would change the stored text or the table.
    const std::string value = "{'page':3}\"); DROP TABLE keyvalue; --";
    std::optional<bool> written;
    model()->setKey("ebook-data", value, [&](bool ok) { written = ok; });
    ASSERT_TRUE(settle([&] { return written.has_value(); }));
    EXPECT_EQ(written, true);
    // Here the quotes are in the user's name as well, so the key side is tried and not only the
    // value.
    model()->setUserKey("O'Brien\"", StudentHomeMainMenu::TOUR_KEY, "YES'--");
    std::optional<std::string> read, user;
    model()->getKey("ebook-data", [&](const std::string& v) { read = v; });
    ASSERT_TRUE(settle([&] { return read.has_value(); }));
    EXPECT_EQ(*read, value);
    model()->getUserKey("O'Brien\"", StudentHomeMainMenu::TOUR_KEY, [&](const std::string& v) { user = v; });
    ASSERT_TRUE(settle([&] { return user.has_value(); }));
    EXPECT_EQ(*user, "YES'--");
    // An entry the device had before this test wrote anything; reading it back shows that the
    // table and its other rows are still there.
    std::optional<std::string> setUp;
    model()->getKey("configtablesdownloaded", [&](const std::string& v) { setUp = v; });
    ASSERT_TRUE(settle([&] { return setUp.has_value(); }));
    EXPECT_EQ(*setUp, "1700000000000") << "the rest of the store is untouched";
}

// Gradebook and lessons: the loading animation for half a second, then the
// screen of that tile; "Parent" with the server stopped says the parent area
// needs a connection and gives the selector back.
TEST_F(StudentLoginRoadE2E, theLessonAndGradebookTilesHandOverAfterTheWaitAndParentDoesNotFreeze)
{
    {
        qv::testing::SampleServer server("qv-login");
        prepareDevice(server);
    }
    startToSelector();
    tapTag(0);
    EXPECT_EQ(messageText(), std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE));
    // An ASSERT inside a helper only leaves the helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    EXPECT_FALSE(selector()->locked()) << "the selector is not left locked";
    EXPECT_EQ(form(), nullptr) << "Parent never shows the student's password form";

    signInAsAnn("apple");
    auto home = reachHome();
    ASSERT_NE(home, nullptr);
    // The gradebook comes first because its Back leads home again, where the next tile is tapped;
    // the lessons come last, as nothing here leads back from them.
    const struct {
        const char* tile;
        std::function<bool()> opened;
    } tiles[] = {
        {"btnGradebook", [&] { return view()->activeViewAs<StudentGradebookView>() != nullptr; }},
        {"btnLesson", [&] { return view()->activeViewAs<LessonSelectView>() != nullptr; }},
    };
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.tile);
        // Fetched anew on each round, since the gradebook replaces the home and Back may bring
        // another one.
        auto menu = view()->getMainMenuView();
        ASSERT_TRUE(menu && menu->getScreenMainMenu()) << "on the home";
        tap(*menu->getScreenMainMenu()->part(t.tile));
        EXPECT_TRUE(popups()->showingLoading());
        // The condition is never true, so the loop runs for the full time: with a wait of 500 ms
        // that is 450 ms, just short of the moment the screen may open.
        settle([] { return false; }, StudentHomeRoad::OPEN_DELAY_MS - 50, 10); // the home's half-second wait
        EXPECT_FALSE(t.opened());
        ASSERT_TRUE(settle(t.opened, 10000, 10)) << Debug::getBuffer().substr(0, 3000);
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading(); }, 10000, 10)) << "the animation does not stay";
        pass(1000);
        // The gradebook's Back leads home for the next tile.
        if (auto gradebook = view()->activeViewAs<StudentGradebookView>()) {
            auto screen = gradebook->getGradebookScreen();
            ASSERT_TRUE(screen && screen->header() && screen->header()->getLeftButton());
            tap(*screen->header()->getLeftButton());
            ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10));
            pass(1000);
        }
    }
}
