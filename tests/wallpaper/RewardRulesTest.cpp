/*
 * Checks which stickers and wallpapers a student's unlock share opens, in what order they are
 * listed, and which wallpaper file then gets loaded. The unlock tests build small records in
 * memory, pass them with preferences and a fraction through StickerMainMenu::sortStickers or
 * WallpaperMainMenu::setData, and compare the result as one compact string. Two further concerns
 * are event timing, driven by a manual clock, and file choice, which needs real files in a
 * temporary folder. Course id, storage and wallpaper controller are process-wide state, so they
 * are set before the code that depends on them runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/data/WallpaperConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/movie/MovieLoader.h"
#include "platform/storage/Storage.h"
#include "views/base/AssetContainer.h"
#include "views/screens/StickerMainMenu.h"
#include "views/screens/WallpaperMainMenu.h"
#include "wallpaper/WPController.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// group: 'B', 'G', 'N'.
std::shared_ptr<StickerConfig> sticker(int id, char group, const std::string& title, bool sad = false,
                                       int downloaded = 1)
{
    auto s = std::make_shared<StickerConfig>();
    s->id = id;
    s->name = "ST" + std::to_string(id);
    s->title = title;
    // At most one of the three flags becomes true; a letter outside B, G and N leaves all three
    // false and gives no error.
    s->boy = group == 'B';
    s->girl = group == 'G';
    s->neutral = group == 'N';
    s->sad = sad;
    s->downloaded = downloaded;
    return s;
}

std::shared_ptr<WallpaperConfig> wallpaper(int id, char group, bool buddy = false)
{
    auto w = std::make_shared<WallpaperConfig>();
    w->id = id;
    w->name = "WP" + std::to_string(id);
    w->title = "Title " + std::to_string(id);
    // Extension and buddy flag are set together, so a record from here is either a plain jpg or an
    // animated swf.
    w->ext = buddy ? "swf" : "jpg";
    w->buddy = buddy ? 1 : 0;
    w->girl = group == 'G';
    w->boy = group == 'B';
    w->neutral = group == 'N';
    w->bg = "3A7BD5";
    return w;
}

// The lists differ in what they hold: the sticker lists take numeric ids, while wallpapersNew
// takes names such as "WP2". The current wallpaper starts as DN.jpg, and tests that need another
// one call the setters afterwards.
UserPreference prefs(const std::string& gender, Json stickersNew = Json::array(), Json wallpapersNew = Json::array(),
                     Json stickersOff = Json::array())
{
    return UserPreference(Json{{"gender", gender},
                               {"stickersNew", std::move(stickersNew)},
                               {"wallpapersNew", std::move(wallpapersNew)},
                               {"stickersOff", std::move(stickersOff)},
                               {"wallpaper", "DN"},
                               {"wallpaperExt", "jpg"}});
}

// "id:L" locked, "id:U" unlocked, "id:N" new, "id:NL" new and locked, in book order.
std::string shown(const std::vector<Json>& records)
{
    std::string out;
    for (const auto& r : records) {
        const bool locked = r["locked"].get<bool>();
        out += (out.empty() ? "" : " ") + std::to_string(r["id"].get<int>()) + ":"
               + (r["isNew"].get<bool>() ? (locked ? "NL" : "N") : locked ? "L" : "U");
    }
    return out;
}

// Same notation as the overload above, read from the record's own fields, so sticker and wallpaper
// expectations can be written alike.
std::string shown(const std::vector<std::shared_ptr<WallpaperConfig>>& list)
{
    std::string out;
    for (const auto& w : list)
        out += (out.empty() ? "" : " ") + std::to_string(w->id) + ":"
               + (w->New ? (w->locked ? "NL" : "N") : w->locked ? "L" : "U");
    return out;
}

} // namespace

// Two stickers of each group in list order (titles keep that order), the
// second of each newly earned in some rows: a new sticker beyond the
// unlocked places is shown new and unlocked, whatever its group.
TEST(StickerUnlockRule, fractionsGendersAndNewStickersBeyondTheCount)
{
    struct Case {
        double fraction;
        std::string gender;
        bool secondsNew;
        std::string book;
    };
    // The share is applied inside each group, not to the pooled list. With 0.5 and "B", one of two
    // boys' and one of two neutral stickers open, giving 1 and 5; pooling the four would have
    // opened 1 and 2. Rows run new, then unlocked, then locked. Gender "X" matches no group and
    // lists all three.
    const std::vector<Case> cases = {
        {0, "B", false, "1:L 2:L 5:L 6:L"},   {0, "G", false, "3:L 4:L 5:L 6:L"},
        {0, "N", false, "5:L 6:L"},           {0, "N", true, "6:N 5:L"},
        {0, "B", true, "2:N 6:N 1:L 5:L"},    {0.5, "B", false, "1:U 5:U 2:L 6:L"},
        {0.5, "G", true, "4:N 6:N 3:U 5:U"},  {0.5, "N", false, "5:U 6:L"},
        {1, "B", false, "1:U 2:U 5:U 6:U"},   {1, "G", true, "4:N 6:N 3:U 5:U"},
        {1, "N", false, "5:U 6:U"},           {0.5, "X", false, "1:U 3:U 5:U 2:L 4:L 6:L"},
    };
    for (const auto& c : cases) {
        // Built afresh for each row because sorting writes state such as selected into these
        // shared records. Sticker 7 is sad and must neither appear nor count: with three neutral
        // ones, 0.5 would give 1.5, rounded up to 2, and 6 would open as well.
        std::vector<std::shared_ptr<StickerConfig>> stickers = {
            sticker(1, 'B', "a1"), sticker(2, 'B', "a2"), sticker(3, 'G', "a3"),
            sticker(4, 'G', "a4"), sticker(5, 'N', "a5"), sticker(6, 'N', "a6"),
            sticker(7, 'N', "a7 sad", true)};
        auto sorted = StickerMainMenu::sortStickers(
            stickers, prefs(c.gender, c.secondsNew ? Json::array({2, 4, 6}) : Json::array()), c.fraction);
        EXPECT_EQ(shown(sorted.grouped), c.book) << c.fraction << " " << c.gender << " " << c.secondsNew;
    }
}

TEST(StickerUnlockRule, placesRoundHalvesUpAndNewStickersUseTheirPlace)
{
    std::vector<std::shared_ptr<StickerConfig>> seven;
    // Single-digit ids keep title order equal to list order, so the expected strings depend only
    // on the places and the new marks.
    for (int i = 1; i <= 7; ++i)
        seven.push_back(sticker(i, 'N', "t" + std::to_string(i)));
    // 7 * 0.5 = 3.5, which rounds up to 4 places.
    EXPECT_EQ(shown(StickerMainMenu::sortStickers(seven, prefs("N"), 0.5).grouped), "1:U 2:U 3:U 4:U 5:L 6:L 7:L");
    // Four places, new sticker in 2nd place: places 1 to 4 stay the unlocked ones.
    EXPECT_EQ(shown(StickerMainMenu::sortStickers(seven, prefs("N", Json::array({2})), 4.0 / 7).grouped),
              "2:N 1:U 3:U 4:U 5:L 6:L 7:L");
    // New in 6th place: unlocked; the 5th and 7th stay locked.
    EXPECT_EQ(shown(StickerMainMenu::sortStickers(seven, prefs("N", Json::array({6})), 4.0 / 7).grouped),
              "6:N 1:U 2:U 3:U 4:U 5:L 7:L");
}

TEST(StickerUnlockRule, switchedOffSadMissingAndTitleOrder)
{
    // Places are handed out in list order and titles only arrange the display. Four stickers count
    // (1, 2, 3, 5), so 0.75 opens three: 1, 2 and 3. Going by title, "locked one" would come
    // before "moon" and 3 would be the locked one instead.
    std::vector<std::shared_ptr<StickerConfig>> stickers = {
        sticker(1, 'N', "apple"), sticker(2, 'N', "Zebra"), sticker(3, 'N', "moon", false, 0),
        sticker(4, 'N', "rain", true), sticker(5, 'N', "locked one")};
    // Four places of four (the sad one takes none); 5 locked at 0.75.
    auto p = prefs("N", Json::array(), Json::array(), Json::array({1, 5}));
    auto book = StickerMainMenu::sortStickers(stickers, p, 0.75);
    EXPECT_EQ(shown(book.grouped), "2:U 1:U 3:U 5:L") << "capital Z before small a; the sad one not shown";
    // Here selected means switched off. Both 1 and 5 are in stickersOff, but only the unlocked one
    // takes the flag.
    EXPECT_TRUE(stickers[0]->selected);
    EXPECT_FALSE(stickers[4]->selected) << "a locked sticker is never switched off";
    // The answer card's call: only the downloaded, unlocked, switched-on ones.
    auto card = StickerMainMenu::sortStickers(stickers, p, 0.75, true, true, true);
    // Sticker 1 drops out as switched off, 5 as locked, and 3 goes to the missed category because
    // it is not downloaded. The size is asserted first since the next line indexes the list.
    ASSERT_EQ(card.gender.size(), 1u);
    EXPECT_EQ(card.gender[0]->id, 2);
    EXPECT_EQ(shown(card.categories.missed), "3:U");
    ASSERT_EQ(card.sad.size(), 1u);
    EXPECT_EQ(card.sad[0]->id, 4);
}

TEST(StickerUnlockRule, switchChangesAreThrottledToOneASecondAndBackFlushesThem)
{
    // Time moves only through loop.advance, so the recorded milliseconds are exact.
    auto clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    auto holder = std::make_shared<AssetContainer>();
    std::vector<std::string> heard;
    holder->addEventListener(std::string(QVEvents::EVENT_VIEW_STICKER_CHOSEN),
                             [&](platform::Event&) { heard.push_back("chosen@" + std::to_string(loop.now())); });
    StickerMainMenu menu(holder, prefs("N"), std::make_shared<Subscription>());
    const int64_t t0 = loop.now();
    menu.changed();
    loop.advance(300);
    menu.changed();
    loop.advance(300);
    menu.changed();
    loop.advance(1000);
    // The first change is reported at once. Those at t0+300 and t0+600 merge into a single report
    // at t0+1000, although the loop runs on to t0+1600.
    EXPECT_EQ(heard, (std::vector<std::string>{"chosen@" + std::to_string(t0), "chosen@" + std::to_string(t0 + 1000)}));
    heard.clear();
    // It is now t0+1600, only 600 ms after the last report, so both changes are held back until
    // exit sends them as one.
    menu.changed();
    menu.changed();
    menu.exit();
    EXPECT_EQ(heard.size(), 1u) << "the change less than a second before Back goes out with Back";
    // Runs well past t0+2000, when the held report would have been due, to show that exit also
    // cancelled it.
    loop.advance(2000);
    EXPECT_EQ(heard.size(), 1u);
}

// Two plain wallpapers per group and one new beyond the count in some rows.
TEST(WallpaperUnlockRule, fractionsGendersAndNewWallpapersBeyondTheCount)
{
    Config::COURSE_ID = "PC";
    struct Case {
        double fraction;
        std::string gender;
        bool secondsNew;
        std::string plain;
    };
    // Gender hides nothing here: each row lists all six. Unlocked ones come group by group (1 2 3
    // 4 5 6 at share 1), while locked ones take one from each group in turn (1 3 5 2 4 6 at share
    // 0).
    const std::vector<Case> cases = {
        {0, "B", false, "1:L 3:L 5:L 2:L 4:L 6:L"}, {0, "G", true, "2:N 4:N 6:N 1:L 3:L 5:L"},
        {0.5, "N", false, "1:U 3:U 5:U 2:L 4:L 6:L"}, {0.5, "B", true, "2:N 4:N 6:N 1:U 3:U 5:U"},
        {1, "G", false, "1:U 2:U 3:U 4:U 5:U 6:U"},   {1, "N", true, "2:N 4:N 6:N 1:U 3:U 5:U"},
    };
    for (const auto& c : cases) {
        // Table order: girls 1, 2; boys 3, 4; neutral 5, 6; one buddy per group.
        std::vector<std::shared_ptr<WallpaperConfig>> all = {wallpaper(1, 'G'), wallpaper(2, 'G'), wallpaper(3, 'B'),
                                                             wallpaper(4, 'B'), wallpaper(5, 'N'), wallpaper(6, 'N'),
                                                             wallpaper(7, 'N', true)};
        auto sub = std::make_shared<Subscription>();
        sub->unlock_wallpapers = c.fraction;
        // At fraction 0 this share is 1, so a menu that read it would show the buddy unlocked and
        // fail the check below.
        sub->unlock_buddies = 1 - c.fraction; // not this course's share
        WallpaperMainMenu menu(nullptr);
        menu.setData(all, prefs(c.gender, Json::array(), c.secondsNew ? Json::array({"WP2", "WP4", "WP6"}) : Json::array()),
                     sub);
        EXPECT_EQ(shown(menu.wallpaperdata()), c.plain) << c.fraction << " " << c.gender << " " << c.secondsNew;
        // With a single buddy, 0.5 gives half a place, which rounds down to none; stickers round
        // the same half up.
        EXPECT_EQ(shown(menu.buddydata()), c.fraction == 1 ? "7:U" : "7:L") << "the animated ones share the fraction";
    }
}

TEST(WallpaperUnlockRule, theCurrentWallpaperIsNeverLockedAndOnlyUnlockedChoicesGoOn)
{
    std::vector<std::shared_ptr<WallpaperConfig>> all = {wallpaper(1, 'N'), wallpaper(2, 'N'), wallpaper(3, 'N')};
    auto p = prefs("N");
    p.setWallpaper("WP3");
    auto holder = std::make_shared<AssetContainer>();
    int chosen = 0, viewed = 0;
    holder->addEventListener(std::string(QVEvents::EVENT_VIEW_WALLPAPER_CHOSEN), [&](platform::Event&) { ++chosen; });
    holder->addEventListener(std::string(QVEvents::EVENT_VIEW_WALLPAPER_VIEWED), [&](platform::Event&) { ++viewed; });
    WallpaperMainMenu menu(holder);
    auto sub = std::make_shared<Subscription>();
    sub->unlock_wallpapers = 0.5; // 1.5 rounds down to 1
    menu.setData(all, p, sub);
    // Only 1 fits the single place. 3 is open in addition because it is the current wallpaper, and
    // 2 stays locked.
    EXPECT_EQ(shown(menu.wallpaperdata()), "1:U 3:U 2:L");
    EXPECT_TRUE(menu.isDefaultWallpaper());
    EXPECT_EQ(viewed, 0);
    menu.chosen("WP2");
    EXPECT_EQ(chosen, 0) << "a locked wallpaper is not chosen";
    menu.chosen("WP1");
    EXPECT_EQ(chosen, 1);
    ASSERT_NE(menu.getChosenWallpaperItem(), nullptr);
    EXPECT_EQ(menu.getChosenWallpaperItem()->id, 1);
    // A new list naming nothing marks nothing but is still reported as seen.
    WallpaperMainMenu again(holder);
    again.setData(all, prefs("N", Json::array(), Json::array({"WP_NONE"})), sub);
    EXPECT_EQ(viewed, 1);
}

// Which file the wallpaper controller loads: the course's own wallpaper of
// that name and kind when its file is there, else the default picture.
TEST(WallpaperChoice, permissionsNamesAndMissingFilesFallBackToTheDefault)
{
    Config::COURSE_ID = "PC";
    auto clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    auto dir = fs::temp_directory_path() / ("qv-wallpaper-" + std::to_string(::getpid()));
    fs::create_directories(dir / "storage" / "wallpaperimages");
    fs::create_directories(dir / "package");
    for (const char* f : {"DN.jpg", "WP_SEA.jpg", "WP_OWL.swf"})
        std::ofstream(dir / "storage" / "wallpaperimages" / f) << "x";
    // Lies one folder above the images and has no table row, so both "../secret" and "secret" must
    // end in the default.
    std::ofstream(dir / "storage" / "secret.jpg") << "x";
    platform::Storage::setInstance(std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
    auto& controller = WPController::getInstance();
    // The helper names records after their id, so they are renamed to match the files above.
    // WP_GONE gets a row but no file, which separates a missing file from an unknown name.
    controller.setWallpaperTable([] {
        auto sea = wallpaper(2, 'N');
        sea->name = "WP_SEA";
        auto owl = wallpaper(3, 'N', true);
        owl->name = "WP_OWL";
        auto gone = wallpaper(4, 'N');
        gone->name = "WP_GONE";
        return std::vector<std::shared_ptr<WallpaperConfig>>{sea, owl, gone};
    });
    struct Case {
        std::string allowed, name, ext, expected;
    };
    // "simple" lets plain pictures through but not animated ones, in either letter case of the
    // extension. Name and extension must also match the same row: WP_SEA exists as jpg, so asking
    // for its swf gives DN.jpg.
    for (const auto& c : std::vector<Case>{{"all", "WP_SEA", "jpg", "WP_SEA.jpg"},
                                           {"none", "WP_SEA", "jpg", "DN.jpg"},
                                           {"simple", "WP_OWL", "swf", "DN.jpg"},
                                           {"simple", "WP_SEA", "jpg", "WP_SEA.jpg"},
                                           {"simple", "WP_OWL", "SWF", "DN.jpg"},
                                           {"all", "WP_OWL", "swf", "WP_OWL.swf"},
                                           {"all", "../secret", "jpg", "DN.jpg"},
                                           {"all", "secret", "jpg", "DN.jpg"},
                                           {"all", "WP_SEA", "exe", "DN.jpg"},
                                           {"all", "WP_SEA", "swf", "DN.jpg"},
                                           {"all", "WP_GONE", "jpg", "DN.jpg"}}) {
        UserPreference p = prefs("N");
        p.setWallpapersAllowed(c.allowed);
        p.setWallpaper(c.name);
        p.setWallpaperExt(c.ext);
        controller.loadWallpaper(p);
        // The run loop is not advanced here, so a movie may still be loading; that counts as swf
        // too. The controller is reused between rows, so a picture following WP_OWL.swf also has
        // to end that load to be seen as jpg.
        const std::string loaded = controller.wallpaperName() + "." + (controller.movie() || controller.wallpaperLoader()->isLoading() ? "swf" : "jpg");
        EXPECT_EQ(loaded, c.expected) << c.allowed << " " << c.name << "." << c.ext;
        EXPECT_FALSE(controller.useReactions()) << "this course's buddies never react";
    }
    // The controller goes first, while run loop, storage and files still exist. Storage is then
    // reset so that later tests in this process do not get the folder deleted on the last line.
    WPController::destroyInstance();
    platform::Storage::setInstance(nullptr);
    fs::remove_all(dir);
}
