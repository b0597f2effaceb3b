// The student's screens on a headless stage: the selector, the password
// form, the home's panel and the hint settings, tapped and typed through the
// input layer; and the plain-name rule for file names from the server.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "components/ComponentsFixtures.h"
#include "components/ComponentsModule.h"
#include "components/FauxTextInputs.h"
#include "components/OnOffToggle.h"
#include "components/OnlineIndicator.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/unscroller/Unscroller.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/data/StudentSubscription.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/storage/Storage.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "views/QVView.h"
#include "views/screens/SettingsMainMenu.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/StudentLoginSelectorScreen.h"
#include "views/screens/components/HintSoundSettingItem.h"

using namespace qv;
using platform::Clip;
using platform::DisplayItem;
using platform::Event;

namespace {

// Shared base of the screen tests. Screens are built into the holder, which hangs on the stage;
// taps and keys go in through the input layer, and the events that come out are logged by type in
// heard. Time moves only when a test advances or pumps the loop.
struct StudentScreens : screenkit::StageFixture {
    std::shared_ptr<AssetContainer> holder = std::make_shared<AssetContainer>();
    // Event types in order of arrival. The helpers never empty it, so counts are totals since the
    // fixture was built.
    std::vector<std::string> heard;

    StudentScreens()
    {
        // The loader answers with an error text, and an empty text means that the file was loaded.
        for (const char* file : {"headers.json", "pickers.json", "student.json", "switches.json", "keyboard.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        // Ties the stage to the loop: advancing the loop ticks the stage, without which clips and
        // timed changes would stand still.
        loop.addFrameListener([this] { stage->tick(); });
        // The watcher and the popup manager are process-wide, so they are reset here and again in
        // the destructor; otherwise one test's state would reach the next.
        OnlineWatcher::getInstance().reset();
        ComponentsModule::registerWith();
        PopupManager::destroyInstance();
        stage->addChild(holder);
        // These events are caught on the stage after bubbling up from the screen that sent them.
        for (std::string_view name :
             {QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN, QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL,
              QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED, QVEvents::EVENT_VIEW_BACK,
              QVEvents::EVENT_VIEW_MMENU_LESSONS, QVEvents::EVENT_VIEW_MMENU_EBOOK, QVEvents::EVENT_VIEW_MMENU_GB,
              QVEvents::EVENT_VIEW_MMENU_WALLPAPER, QVEvents::EVENT_VIEW_MMENU_STICKER,
              QVEvents::EVENT_VIEW_MMENU_SETTINGS, QVEvents::EVENT_VIEW_SETTINGS_UPDATED})
            stage->addEventListener(std::string(name), [this](Event& e) { heard.push_back(e.type()); });
        // The cancel event does not bubble: the login screen hears it on the holder.
        holder->addEventListener(std::string(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL),
                                 [this](Event& e) { heard.push_back(e.type()); });
    }
    ~StudentScreens() override
    {
        PopupManager::destroyInstance();
        OnlineWatcher::getInstance().reset();
    }

    void pass(int64_t ms) { loop.advance(ms); }
    // Taps the middle of the item's bounds in stage coordinates instead of calling a handler, so
    // position and lock count as they would for a finger. The pump then runs what the tap queued.
    void tap(const DisplayItem& item)
    {
        const auto r = item.bounds(stage.get());
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
        loop.pump();
    }
    // Sends a key down and a key up for each character, with the character's code serving as key
    // code too. This suits the plain ASCII text used here. The loop is not pumped afterwards.
    void type(const std::string& text)
    {
        for (char c : text) {
            input.keyDown(c, static_cast<char32_t>(c));
            input.keyUp(c, static_cast<char32_t>(c));
        }
    }
    int count(std::string_view name) const
    {
        return static_cast<int>(std::count(heard.begin(), heard.end(), std::string(name)));
    }

    static std::shared_ptr<StudentSubscription> student(int id, const std::string& first, const std::string& nick = "")
    {
        auto s = std::make_shared<StudentSubscription>();
        s->id = id;
        s->firstname = first;
        s->nickname = nick;
        return s;
    }
};

// ---- The selector

struct SelectorLayoutCase {
    // The number of real students, without the Parent entry; tagsOnFirstPage does include that
    // entry.
    int students;
    std::string layout;
    int tagsOnFirstPage;
};

// Joins the stage fixture to a parameter, so each case starts with a fresh stage, holder and event
// log.
class SelectorLayouts : public StudentScreens, public ::testing::WithParamInterface<SelectorLayoutCase> {};

TEST_P(SelectorLayouts, theParentEntryCountsTowardsTheLayoutLimits)
{
    const auto& c = GetParam();
    StudentLoginSelectorScreen::Students list;
    for (int i = 0; i < c.students; ++i)
        list.push_back(student(100 + i, "S" + std::to_string(i)));
    StudentLoginSelectorScreen selector(holder);
    selector.setData(list, nullptr);
    // The data goes in before the layout, because the number of entries decides which picker
    // layout is chosen.
    selector.layout();
    pass(100);
    ASSERT_NE(selector.picker(), nullptr);
    auto picker = selector.picker()->clip();
    EXPECT_EQ(picker->currentLabel(), c.layout);
    int shown = 0;
    // The probe goes past the largest expected count of 8, so surplus tags would be noticed. Names
    // the picker does not have give null and are skipped.
    for (int i = 0; i < 12; ++i)
        if (auto tag = picker->childByName("nametag" + std::to_string(i)); tag && tag->visible())
            ++shown;
    EXPECT_EQ(shown, c.tagsOnFirstPage);
    EXPECT_EQ(selector.entryNames().front(), "Parent");
    EXPECT_EQ(selector.renderData().front()->id, -1);
}

// One entry is added for the parent: 0 students make 1 entry and layout1, 3 make 4 and layout2, 10
// make 11 and layout4. In the last case 8 tags are on the first page and 3 entries are left over.
INSTANTIATE_TEST_SUITE_P(Counts, SelectorLayouts,
                         ::testing::Values(SelectorLayoutCase{0, "layout1", 1}, SelectorLayoutCase{3, "layout2", 4},
                                           SelectorLayoutCase{10, "layout4", 8}));

TEST_F(StudentScreens, aTagTapGivesItsPositionClearsTheUpdateTagAndLockKeepsTapsOut)
{
    StudentLoginSelectorScreen selector(holder);
    // Covers the three ways to a shown name: no nickname given, a nickname that replaces the first
    // name, and an explicitly empty nickname.
    selector.setData({student(11, "Ann"), student(12, "Benjamin", "Ben"), student(13, "Cleo", "")}, nullptr);
    selector.layout();
    pass(600);
    EXPECT_EQ(selector.entryNames(), (std::vector<std::string>{"Parent", "Ann", "Ben", "Cleo"}));
    // As a position, -1 means that nothing is chosen yet. The Parent entry's data also carries the
    // id -1, but its position is 0.
    EXPECT_EQ(selector.getSelectedID(), -1);
    selector.setUpdateTag("available");
    auto tags = selector.picker()->clip();

    tap(*tags->childByName("nametag0"));
    EXPECT_EQ(selector.getSelectedID(), 0);
    ASSERT_NE(selector.getSelectedData(), nullptr);
    EXPECT_EQ(selector.getSelectedData()->id, -1) << "the Parent entry";
    EXPECT_EQ(selector.updateTag(), "");
    auto tag = std::dynamic_pointer_cast<PageHeaderUI>(selector.headerMC)->childAs<Clip>("updateAvailable");
    EXPECT_EQ(tag->currentFrame(), 1) << "the notice is cleared by a tap";

    tap(*tags->childByName("nametag3"));
    EXPECT_EQ(selector.getSelectedID(), 3);
    EXPECT_EQ(selector.getSelectedData()->userName(), "Cleo") << "no nickname: the first name";
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN), 2);

    // While locked, a tap must neither send an event nor move the selection. The same tag is
    // tapped again after unlocking, which shows that the lock was what held it back.
    selector.lock(true);
    tap(*tags->childByName("nametag1"));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN), 2);
    EXPECT_EQ(selector.getSelectedID(), 3);
    selector.lock(false);
    tap(*tags->childByName("nametag1"));
    EXPECT_EQ(selector.getSelectedID(), 1);
}

TEST_F(StudentScreens, theSelectorHeaderMarkFollowsTheConnectivityWatcher)
{
    StudentLoginSelectorScreen selector(holder);
    auto services = std::make_shared<ScreenServices>();
    services->online = &OnlineWatcher::getInstance();
    // The services are handed over before the layout, so the watcher is known by the time the
    // header's mark is examined.
    selector.useServices(services);
    selector.setData({student(11, "Ann")}, nullptr);
    selector.layout();
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(selector.headerMC);
    ASSERT_TRUE(header && header->indicator());
    auto picture = std::dynamic_pointer_cast<Clip>(header->indicator()->childAt(0));
    EXPECT_EQ(picture->currentFrame(), 2) << "the watcher starts offline";
    // The mark is read straight after the call with no loop time in between, so the watcher has to
    // update it at once.
    OnlineWatcher::getInstance().online();
    EXPECT_EQ(picture->currentFrame(), 1);
    OnlineWatcher::getInstance().offline();
    EXPECT_EQ(picture->currentFrame(), 2);
    EXPECT_EQ(OnlineWatcher::getInstance().indicatorOf(*header), header->indicator());
}

// ---- The password form

struct PossessiveCase {
    // The name as entered, beside the form expected in both the header title and the password
    // label.
    std::string name;
    std::string possessive;
};

class PasswordTitles : public StudentScreens, public ::testing::WithParamInterface<PossessiveCase> {};

TEST_P(PasswordTitles, onlyALowerCaseFinalSTakesTheApostropheAlone)
{
    // The setting is process-wide. It is switched on before the form is constructed and put back
    // to false at the end for the tests that follow.
    Config::DESKTOP_VERSION = true;
    StudentLoginPasswordForm form(holder);
    form.setStudentName(GetParam().name);
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(form.headerMC);
    EXPECT_EQ(header->titleLabel(), GetParam().possessive + " " + Config::PRODUCT_NAME);
    EXPECT_EQ(header->button1Label(), "Back");
    ASSERT_NE(form.instructions(), nullptr);
    EXPECT_EQ(form.instructions()->text(), GetParam().possessive + " Password:");
    form.exit();
    Config::DESKTOP_VERSION = false;
}

// James ends in a lower-case s and gets the apostrophe alone. JAMES ends in a capital S and is
// treated like Ann, with 's added.
INSTANTIATE_TEST_SUITE_P(Names, PasswordTitles,
                         ::testing::Values(PossessiveCase{"James", "James'"}, PossessiveCase{"JAMES", "JAMES's"},
                                           PossessiveCase{"Ann", "Ann's"}));

TEST_F(StudentScreens, blanksKeepNextOffTheEntryIsTrimmedAndALockedFormIgnoresKeysEnterAndBack)
{
    Config::DESKTOP_VERSION = true;
    StudentLoginPasswordForm form(holder);
    form.setStudentName("Ann");
    // Gives the form loop time to finish opening before any key is sent.
    pass(600);
    EXPECT_EQ(SoftKeyboardSource::source, "SCREEN_STUDENT_LOGIN");
    EXPECT_FALSE(form.nextEnabled()) << "empty at the start";

    type("   ");
    EXPECT_FALSE(form.nextEnabled());
    // Enter is a second way to send the form, so it must refuse a blank entry just as the disabled
    // Next does.
    input.keyDown(platform::KeyCodes::ENTER);
    input.keyUp(platform::KeyCodes::ENTER);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED), 0);

    // The three blanks typed earlier are still in the box, so it now holds blanks on both sides of
    // ab, and getPassword has to trim both ends.
    type("ab ");
    EXPECT_TRUE(form.nextEnabled());
    EXPECT_EQ(form.getPassword(), "ab") << "blanks at both ends go";

    form.lock(true);
    // A key typed under the lock is dropped: the password stays ab and does not become abc.
    type("c");
    EXPECT_EQ(form.getPassword(), "ab");
    input.keyUp(platform::KeyCodes::ENTER);
    tap(*form.nextButton());
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(form.headerMC);
    tap(*header->getLeftButton());
    // The whole log is checked and not one count, so an event of any recorded type since the form
    // was built would fail here.
    EXPECT_TRUE(heard.empty()) << "nothing leaves a locked form, Back included";

    form.lock(false);
    tap(*form.nextButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED), 1);
    // Back stays active after its first use, so two taps give two cancel events, which the
    // listener on the holder records.
    tap(*header->getLeftButton());
    tap(*header->getLeftButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL), 2) << "every tap on Back";
    form.exit();
    Config::DESKTOP_VERSION = false;
}

TEST_F(StudentScreens, theToggleRevealsAndHidesTheTypedPassword)
{
    Config::DESKTOP_VERSION = true;
    StudentLoginPasswordForm form(holder);
    form.setStudentName("Ann");
    pass(600);
    type("pie");
    auto box = form.inputs()->getTextFieldByIndex(0);
    // The box itself holds one star per character while hidden; the real text must be read through
    // getPassword.
    EXPECT_EQ(box->text(), "***");
    tap(*form.toggleClip());
    EXPECT_EQ(box->text(), "pie");
    // Typing goes on while the text is revealed. The new letter must show in clear and still be
    // counted when the text is hidden again, hence four stars.
    type("s");
    EXPECT_EQ(box->text(), "pies");
    tap(*form.toggleClip());
    EXPECT_EQ(box->text(), "****");
    EXPECT_EQ(form.getPassword(), "pies");
    form.exit();
    Config::DESKTOP_VERSION = false;
}

// ---- The home's panel

// The tours as the home sees them.
struct FakeTours : IStudentHomeTour {
    bool available = true;
    // Name and delay of each tour that was asked for, in order.
    std::vector<std::pair<std::string, double>> shown;
    std::function<void()> exit;
    bool isAvailable(const std::string&) override { return available; }
    void showTutorial(const std::string& tour, std::shared_ptr<platform::Container>, std::function<void(int)>,
                      double delay, std::function<void()> onExit) override
    {
        // Nothing is displayed and no callback is run: the call is recorded and the exit callback
        // is kept.
        shown.emplace_back(tour, delay);
        exit = std::move(onExit);
    }
};

struct HomePanel : StudentScreens {
    std::shared_ptr<StudentHomeMainMenu> menu;
    // Collects each value the menu passes to its enable callback, in order.
    std::vector<bool> enables;
    std::shared_ptr<FakeTours> tours = std::make_shared<FakeTours>();

    // The tour slot is static and must be filled before build() creates the menu. The destructor
    // empties it again, so no later test finds this fixture's fake there.
    HomePanel() { StudentHomeMainMenu::tours().fill(tours); }
    ~HomePanel() override { StudentHomeMainMenu::tours().fill(nullptr); }

    // Preferences are applied last, after the layout and the student's data, so a test sets all
    // its switches before calling this. The 700 ms then let the opening run out.
    void build(const UserPreference& preferences)
    {
        menu = std::make_shared<StudentHomeMainMenu>(holder, [this](bool f) { enables.push_back(f); });
        menu->layout();
        menu->setStudentData(student(11, "Ann"));
        menu->initAssets(preferences);
        pass(700);
    }
    // A part that does not exist counts as not shown, the same as one that is hidden.
    bool shown(const char* part) const { return menu->part(part) && menu->part(part)->visible(); }
};

TEST_F(HomePanel, coversFollowTheParentsSwitchesAndOnlyAClosedHintTileRepeats)
{
    UserPreference preferences;
    // Wallpapers and hints are closed by the parent and stickers are left open, so covers must
    // appear on the first two tiles and not on the third.
    preferences.setWallpapersAllowed("none");
    preferences.setStickersDisabled(false);
    preferences.setAnimationHintsParent(false);
    build(preferences);
    EXPECT_TRUE(shown("closedWP"));
    EXPECT_FALSE(shown("wpNewBadge"));
    EXPECT_FALSE(shown("loadingWP"));
    EXPECT_FALSE(shown("closedSticker"));
    EXPECT_TRUE(shown("closedHints"));
    EXPECT_FALSE(shown("lockWallpaper"));

    // All six buttons are tapped in two rounds. A count of 2 means that the tile answers each tap,
    // and 1 means that the second tap was ignored, as for lessons and gradebook.
    for (int i = 0; i < 2; ++i)
        for (const char* button : {"btnHint", "btnLesson", "btnGradebook", "btnWallpaper", "btnSticker", "btnEbook"})
            tap(*menu->part(button));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_SETTINGS), 2) << "closed: every tap";
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_LESSONS), 1);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_GB), 1);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_WALLPAPER), 2);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_STICKER), 2);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_EBOOK), 2);
}

TEST_F(HomePanel, anOpenHintTileSendsOnceTheTitleIsHersAndLogoutGoesBack)
{
    UserPreference preferences;
    preferences.setAnimationHintsParent(true);
    build(preferences);
    EXPECT_FALSE(shown("closedHints"));
    // With hints allowed the same two taps give one event, where the closed tile gives two.
    tap(*menu->part("btnHint"));
    tap(*menu->part("btnHint"));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_MMENU_SETTINGS), 1);

    auto header = std::dynamic_pointer_cast<PageHeaderUI>(menu->headerMC);
    EXPECT_EQ(header->titleLabel(), "Ann's " + Config::PRODUCT_NAME);
    EXPECT_EQ(header->button1Label(), "Logout");
    // The fake reports its tour as available, which is what puts the question mark into the
    // header.
    EXPECT_EQ(menu->query()->parent(), header.get()) << "the tour exists: \"?\" takes the right slot";
    tap(*header->getLeftButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_BACK), 1);
}

TEST_F(HomePanel, theTourActionsGreyTheScreenAndHideAndShowTheBody)
{
    build(UserPreference());
    // The actions run in sequence on one menu: the body is hidden once 2 has run and back after 3.
    // Over all four calls the callback hears false once and then true once.
    menu->tutorialAction(1);
    menu->tutorialAction(2);
    EXPECT_FALSE(menu->bodyMC->visible());
    menu->tutorialAction(3);
    EXPECT_TRUE(menu->bodyMC->visible());
    menu->tutorialAction(7);
    EXPECT_EQ(enables, (std::vector<bool>{false, true}));
}

// ---- The hint settings

struct HintPanel : StudentScreens {
    std::shared_ptr<SettingsMainMenu> menu;

    // Makes numbered sounds, such as Sound 0 with HS_0. The flag list may be shorter than the
    // number of sounds, which the tests use on purpose.
    void build(int sounds, std::vector<bool> flags, bool animation = true)
    {
        std::vector<HintSoundVO> list;
        for (int i = 0; i < sounds; ++i)
            list.emplace_back("Sound " + std::to_string(i), "HS_" + std::to_string(i));
        UserPreference preferences;
        preferences.setSoundHints(flags);
        preferences.setAnimationHints(animation);
        menu = std::make_shared<SettingsMainMenu>(holder);
        menu->setData(list, preferences);
        menu->init();
        pass(700);
    }
};

TEST_F(HintPanel, rowsFillTheFirstColumnWithFiveThenGrowTheSecond)
{
    build(12, {});
    ASSERT_EQ(menu->items().size(), 12u);
    // Rows are 48 apart and start at y 112. Indexes 0 to 4 stand at x 97 and the rest at x 467, so
    // index 11 is the seventh row of the second column: 112 + 6 * 48 = 400. The second column
    // passes five rows instead of opening a third.
    const std::vector<std::pair<double, double>> expected = {{97, 112},  {97, 160},  {97, 208},  {97, 256},
                                                             {97, 304},  {467, 112}, {467, 160}, {467, 208},
                                                             {467, 256}, {467, 304}, {467, 352}, {467, 400}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menu->items()[i]->x(), expected[i].first) << i;
        EXPECT_EQ(menu->items()[i]->y(), expected[i].second) << i;
    }
}

TEST_F(HintPanel, aShortFlagListOpensTheExtraRowsOffAndOneTapSendsOneUpdateWithTheNewFlag)
{
    // Three sounds but one flag: row 0 takes the flag, and rows 1 and 2 have none and must open as
    // off.
    build(3, {true}, false);
    EXPECT_TRUE(heard.empty()) << "opening with animated hints off sends nothing";
    EXPECT_FALSE(menu->animationHintsEnabled());
    EXPECT_TRUE(menu->items()[0]->enabled());
    EXPECT_FALSE(menu->items()[2]->enabled());
    EXPECT_EQ(menu->items()[2]->field()->defaultTextFormat().color, std::optional<uint32_t>(HintSoundSettingItem::DISABLED_COLOR));

    // The flags are copied inside the listener, which proves that the new value is already in
    // place when the event goes out and not merely afterwards.
    std::vector<bool> atEvent;
    stage->addEventListener(std::string(QVEvents::EVENT_VIEW_SETTINGS_UPDATED),
                            [&](Event&) { atEvent = menu->soundHints(); });
    tap(*menu->items()[2]->toggleClip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SETTINGS_UPDATED), 1);
    // The result covers all three rows although one flag was given: row 0 as set, row 1 filled in
    // as off, row 2 just switched on.
    EXPECT_EQ(atEvent, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(menu->items()[2]->field()->defaultTextFormat().color, std::optional<uint32_t>(HintSoundSettingItem::ENABLED_COLOR));

    tap(*menu->items()[1]->playClip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SETTINGS_UPDATED), 1) << "the play button changes nothing";
    EXPECT_FALSE(menu->items()[1]->enabled());
}

TEST_F(HintPanel, aMissingPreviewPlaysNothingAndAnUnsafeNamePlaysNoFileAtAll)
{
    // The first name is plain but has no sound file; the second climbs out of the folder. Neither
    // may throw, and they must be told apart in the log.
    std::vector<HintSoundVO> list = {{"Bell", "HS_MISSING"}, {"Sneaky", "../../secret"}};
    // Built by hand, because build() makes only names of the HS_ and number kind.
    menu = std::make_shared<SettingsMainMenu>(holder);
    menu->setData(list, UserPreference());
    menu->init();
    pass(700);
    EXPECT_NO_THROW(tap(*menu->items()[0]->playClip()));
    EXPECT_NO_THROW(tap(*menu->items()[1]->playClip()));
    pass(100);
    // Exactly one line is expected: the climbing name is refused and logged, while a plain name
    // without a file does not count as refused.
    EXPECT_EQ(screenkit::logLinesWith("not a plain file name"), 1);
    EXPECT_EQ(SettingsMainMenu::previewPath("HS_BELL"), "package/sounds/HS_BELL.mp3");
}

// ---- Names from the server's tables

TEST(PlainNames, aWallpaperFileIsMadeOnlyOfPlainNames)
{
    EXPECT_EQ(QVView::wallpaperFile("DN", "jpg"), std::optional<std::string>("wallpaperimages/DN.jpg"));
    EXPECT_EQ(QVView::wallpaperFile("..", "jpg"), std::nullopt);
    // The extension is checked as strictly as the name, since it too could carry a path.
    EXPECT_EQ(QVView::wallpaperFile("DN", "jpg/../../x"), std::nullopt);
    // A leading dot is refused even when letters follow it.
    EXPECT_EQ(QVView::wallpaperFile(".DN", "jpg"), std::nullopt);
}

// A grey PNG of side x side, some 260 KB for 16384, deflated row by row: its
// pixels are never held here.
std::string hugeGreyPng(uint32_t side)
{
    // Appends the number with its highest byte first, as PNG requires: 16384 becomes 00 00 40 00.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((v >> shift) & 0xFF);
    };
    // The length field counts the data alone, whereas the checksum covers the four type letters
    // and the data, so the two are joined before crc32 runs.
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        const std::string typed = std::string(type, 4) + data;
        out += typed;
        be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    std::string header;
    be32(header, side);
    be32(header, side);
    // The length is given explicitly because the text contains zero bytes, at which a plain C
    // string would end.
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, not interlaced
    std::string compressed;
    z_stream z{};
    deflateInit(&z, 9);
    // One row buffer serves for the whole picture: a filter byte and then side equal grey bytes.
    // For 16384 that is some 268 million bytes of input, which the repetition lets deflate shrink
    // to a few hundred KB.
    std::vector<Bytef> row(side + 1, 0x40), out(1 << 16);
    row[0] = 0; // no filter
    for (uint32_t y = 0; y < side; ++y) {
        const bool last = y + 1 == side;
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        int status = Z_OK;
        // A completely filled output buffer may mean that more is waiting, so deflate is called
        // again. On the last row it repeats until the stream reports its end; stopping earlier
        // would cut off the tail of the data.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&z);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

// This is the highest memory use over the whole life of the process, so it never goes down. On
// Linux the unit is KiB.
long peakResidentKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Safe form: a wallpaper whose name from the server is not plain counts as
// not downloaded and the default sheet shows, even where a file of that name
// exists outside the wallpaper folder; a plain name that is on the device shows.
TEST_F(StudentScreens, aWallpaperNameThatIsNotPlainGivesTheDefaultSheet)
{
    // The process id in the folder name keeps test runs that overlap apart.
    const auto root = std::filesystem::temp_directory_path() / ("qv-wallpaper-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "storage" / "wallpaperimages");
    auto storage = std::make_shared<platform::Storage>(
        platform::StorageFolders{root / "package", root / "storage", root / "cache"});
    // The storage is process-wide and has to be in place before the view looks for a wallpaper.
    platform::Storage::setInstance(storage);
    auto picture = platform::PixelBuffer::create(8, 8, false, 0xFFFF0000);
    // This file lies one level above the wallpaper folder, exactly where ../secret would lead. A
    // default sheet in that case therefore shows a refusal and not a missing file.
    ASSERT_TRUE(picture->writePng((root / "storage" / "secret.png").string()));
    ASSERT_TRUE(picture->writePng((root / "storage" / "wallpaperimages" / "WP_RED.png").string()));

    auto navigator = std::make_shared<platform::ScreenNavigator>();
    auto view = std::make_shared<QVView>(nullptr, navigator);
    // The last field is the display name of the sheet that should be up once loading has finished.
    struct Case {
        std::string name, ext, shown;
    };
    const Case cases[] = {{"../secret", "png", "defaultWallpaper"},
                          {"..", "png", "defaultWallpaper"},
                          {"WP_MISSING", "png", "defaultWallpaper"},
                          {"WP_RED", "png", "studentWallpaper"}};
    for (const auto& c : cases) {
        UserPreference preferences;
        preferences.setWallpaper(c.name);
        preferences.setWallpaperExt(c.ext);
        view->preloadWallpaper(preferences);
        // Loading goes through the loop, so the loop is run until the expected sheet is up, for
        // 5000 ms at most.
        ASSERT_TRUE(loop.runUntil([&] { return view->getWallpaper() && view->getWallpaper()->name() == c.shown; },
                                  5000))
            << c.name;
    }
    // The view goes first, while the storage is still installed, and the folder is deleted last.
    // The error code overload keeps a failed clean-up from throwing.
    view.reset();
    platform::Storage::setInstance(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}


// A wallpaper of 16384 x 16384 pixels (a few hundred KB on disk) is never
// decoded whole: it is refused for the stage, the default sheet shows, and
// the program's peak memory hardly moves.
TEST_F(StudentScreens, aHugeWallpaperIsRefusedWithoutDecodingItWhole)
{
    const auto root = std::filesystem::temp_directory_path() / ("qv-hugewp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "storage" / "wallpaperimages");
    auto storage = std::make_shared<platform::Storage>(
        platform::StorageFolders{root / "package", root / "storage", root / "cache"});
    platform::Storage::setInstance(storage);
    const std::string huge = hugeGreyPng(16384);
    // Confirms that the file is small on disk, so that the size in pixels is what must cause the
    // refusal.
    EXPECT_LT(huge.size(), 400u * 1024);
    {
        // The stream lives in its own block, so the file is written out and closed before the view
        // opens it.
        std::ofstream out(root / "storage" / "wallpaperimages" / "WP_HUGE.png", std::ios::binary);
        out << huge;
    }
    auto navigator = std::make_shared<platform::ScreenNavigator>();
    auto view = std::make_shared<QVView>(nullptr, navigator);
    // Measured after the picture has been generated, so the generator's own memory is already part
    // of the starting peak.
    const long before = peakResidentKib();
    UserPreference preferences;
    preferences.setWallpaper("WP_HUGE");
    preferences.setWallpaperExt("png");
    view->preloadWallpaper(preferences);
    // Waits for any sheet to appear and checks its name afterwards, so a wrongly accepted picture
    // shows up as a wrong name and not as a timeout.
    ASSERT_TRUE(loop.runUntil([&] { return view->getWallpaper() != nullptr; }, 20000));
    EXPECT_EQ(view->getWallpaper()->name(), "defaultWallpaper");
    // The limit is 128 MiB, given in KiB. Held whole, the picture would need 256 MiB at one byte
    // per pixel and 1 GiB at four, so either would go past it.
    EXPECT_LT(peakResidentKib() - before, 128 * 1024) << "KiB more at the peak";
    view.reset();
    platform::Storage::setInstance(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
