/*
 * Checks the sticker book, its grid and thumbnails, and the wallpaper book with clips loaded from
 * rewards.json. Tests fill a book or grid with records, dispatch clicks straight to its items and
 * read the state back. Work spread over time runs as the test moves the loop on, and picture loads
 * are waited for with settle(). Tests that load pictures point the process-wide Storage at a
 * temporary folder and clear it again before that folder is deleted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ComponentsFixtures.h"
#include "LoopSettle.h"
#include "platform/media/MediaFixtures.h"
#include "platform/storage/Storage.h"
#include "components/OnOffToggle.h"
#include "components/TabControls.h"
#include "components/ui/UIEvent.h"
#include "constants/Config.h"
#include "model/data/WallpaperConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "views/screens/components/stickerBook/StickerThumb.h"
#include "views/screens/components/stickerBook/StickersBook.h"
#include "views/screens/components/stickerBook/StickersGrid.h"
#include "views/screens/components/stickerBook/WallpapersGrid.h"
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"

using namespace qv;

namespace {

struct RewardBooks : ::testing::Test {
    // Declared before the loop, because members are initialised in this order and the loop is
    // given the clock.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};

    void SetUp() override
    {
        platform::Tweener::reset();
        Config::COURSE_ID = "PC";
        // The loader returns its error as text, empty for success. A fatal failure in SetUp keeps
        // the test body from running without its clips.
        ASSERT_EQ(qv::testing::loadPackageClips("rewards.json"), "");
    }
    void TearDown() override { platform::Tweener::reset(); }
    static std::shared_ptr<platform::Clip> make(const char* name)
    {
        return platform::ClassLibrary::instance().createAs<platform::Clip>(name);
    }
    static void click(platform::DisplayItem& item)
    {
        // Sent straight to the item with no pointer position, so what lies over the item on the
        // stage plays no part.
        platform::Event e(platform::InputEvents::CLICK, true, false);
        item.dispatchEvent(e);
    }
};

// The off flag goes into the record's "selected" key: to the sticker book a selected sticker is
// one that is switched off.
Json sticker(int id, bool locked, bool off = false, const std::string& title = "t")
{
    return Json{{"id", id}, {"sid", "ST" + std::to_string(id)}, {"title", title}, {"isNew", false},
                {"locked", locked}, {"selected", off}};
}

} // namespace

TEST_F(RewardBooks, theStickerBookSwitchesStickersOffAndOnOneByOneAndAllAtOnce)
{
    auto body = make("StickersViewer");
    ASSERT_NE(body, nullptr);
    StickersBook book(body->childAs<platform::Clip>("stickerbookAsset"));
    std::vector<std::string> heard;
    for (const char* name : {"EVENT_VIEW_STICKER_LOADING", "EVENT_VIEW_STICKER_LOADED", UIEvent::LIST_CLICK})
        book.addEventListener(name, [&heard, name](platform::Event&) { heard.push_back(name); });
    // Sticker 1 starts off and 2 on, while 3 is locked yet marked off, so its mark has to be left
    // out of the selected ids.
    book.populate({sticker(1, false, true), sticker(2, false), sticker(3, true, true)});
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_VIEW_STICKER_LOADING", "EVENT_VIEW_STICKER_LOADED"}))
        << "a short list is complete within populate";
    EXPECT_EQ(book.getSelectedIDs(), std::vector<int>{1}) << "a locked sticker is never switched off";
    // One unlocked sticker still on, number 2, is enough to keep the all-toggle on.
    EXPECT_TRUE(book.allToggle()->isOn());
    auto* two = dynamic_cast<StickerThumb*>(book.grid()->getStickerByID("ST2").get());
    ASSERT_NE(two, nullptr);
    click(*two);
    EXPECT_EQ(book.getSelectedIDs(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(book.allToggle()->isOn()) << "every unlocked sticker is off";
    EXPECT_EQ(two->state(), "unselected");
    click(*two);
    EXPECT_EQ(book.getSelectedIDs(), std::vector<int>{1});
    // The locked one takes no tap and shows LOCKED.
    auto* three = dynamic_cast<StickerThumb*>(book.grid()->getStickerByID("ST3").get());
    click(*three);
    EXPECT_EQ(book.getSelectedIDs(), std::vector<int>{1});
    EXPECT_EQ(three->label()->text(), "LOCKED");
    // The all-toggle: on -> off switches every unlocked one off.
    auto toggle = body->childAs<platform::Clip>("stickerbookAsset")->childAs<platform::Clip>("allToggle");
    platform::Event down(platform::InputEvents::POINTER_DOWN, true, false);
    toggle->dispatchEvent(down);
    click(*toggle);
    EXPECT_EQ(book.getSelectedIDs(), (std::vector<int>{1, 2}));
    // Two clicks on sticker 2 and one on the all-toggle make three; the click on the locked
    // sticker sent nothing.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string(UIEvent::LIST_CLICK)), 3);
}

TEST_F(RewardBooks, theStickerGridBuildsInSlicesOf149)
{
    // A full slice needs a further tick to find out that nothing is left, so 148 records are
    // complete within setData and 149 take one tick. 300 records come as 149, 149 and 2: the first
    // slice in setData, the others on ticks one and two.
    for (auto [count, completeAt] : {std::pair{0, 0}, std::pair{148, 0}, std::pair{149, 1}, std::pair{300, 2}}) {
        ThumbsGridConfig config(
            [](const Json& r) -> std::shared_ptr<platform::Container> { return std::make_shared<StickerThumb>(make("sticker_preview_sprite"), r); },
            Json::object());
        StickersGrid grid(std::move(config));
        std::vector<Json> records;
        for (int i = 0; i < count; ++i)
            records.push_back(sticker(i, false));
        grid.setData(records);
        int ticks = 0;
        // The cap of ten ends the loop with a failure, not a hang, if the grid does not complete.
        while (!grid.created() && ticks < 10) {
            // At the default 24 frames a second a tick lasts about 41.7 ms, so 42 ms covers one
            // tick and not two.
            loop.advance(42);
            ++ticks;
        }
        EXPECT_EQ(ticks, completeAt) << count << " records";
        EXPECT_EQ(grid.thumbs().size(), static_cast<size_t>(count));
    }
}

TEST_F(RewardBooks, aPictureThatDoesNotDecodeKeepsThePlaceholderAndIsTriedAgainOnTheNextPass)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv-sticker-thumb-" + std::to_string(::getpid()));
    fs::create_directories(dir / "storage" / "stickers");
    fs::create_directories(dir / "package");
    // The signature makes it look like a GIF, but there is no frame to decode. The temporary
    // stream closes at the end of the statement, so the bytes are written out before the load.
    std::ofstream(dir / "storage" / "stickers" / "ST1.gif", std::ios::binary) << "GIF89a but nothing more";
    platform::Storage::setInstance(std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
    StickerThumb thumb(make("sticker_preview_sprite"), Json{{"id", 1}, {"sid", "ST1"}, {"folder", "stored/"}});
    auto settleLoad = [&] {
        // Either outcome ends the wait: success sets loadCompleted(), and failure clears
        // loadStarted() again.
        qv::testing::settle(loop, [&] { return !thumb.loadStarted() || thumb.loadCompleted(); }, 5000);
    };
    thumb.loadSticker(0);
    settleLoad();
    EXPECT_FALSE(thumb.loadCompleted());
    EXPECT_FALSE(thumb.loadStarted()) << "the next pass may try again";
    EXPECT_EQ(thumb.clip()->childAs<platform::Clip>("stickerLoad")->numChildren(), 1) << "the placeholder stays";
    // A whole 4 by 4 GIF with one colour index for its sixteen pixels replaces the broken file
    // under the same name, so the second pass differs from the first in the file's content alone.
    qv::mediatest::GifFrameDesc frame{0, 0, 4, 4, std::vector<uint8_t>(16, 1), 10, 0};
    std::ofstream(dir / "storage" / "stickers" / "ST1.gif", std::ios::binary) << qv::mediatest::makeGif(4, 4, {frame}, 0);
    thumb.loadSticker(0);
    settleLoad();
    EXPECT_TRUE(thumb.loadCompleted());
    // The shared Storage goes first, so that nothing later in the process reads from the deleted
    // folder.
    platform::Storage::setInstance(nullptr);
    fs::remove_all(dir);
}

// A picture that arrives fades in, and draws the drop shadow scaled as the
// picture when the book asks for one.
TEST_F(RewardBooks, aLoadedPictureFadesInWithTheShadowTheBookAsksFor)
{
    loop.setFrameRate(24);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv-sticker-shadow-" + std::to_string(::getpid()));
    fs::create_directories(dir / "storage" / "stickers");
    fs::create_directories(dir / "package");
    qv::mediatest::GifFrameDesc frame{0, 0, 4, 4, std::vector<uint8_t>(16, 1), 10, 0};
    std::ofstream(dir / "storage" / "stickers" / "ST1.gif", std::ios::binary) << qv::mediatest::makeGif(4, 4, {frame}, 0);
    platform::Storage::setInstance(std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
    for (bool shadow : {true, false}) {
        SCOPED_TRACE(shadow ? "with the shadow" : "without");
        StickerThumb thumb(make("sticker_preview_sprite"),
                           Json{{"id", 1}, {"sid", "ST1"}, {"folder", "stored/"}, {"dropShadow", shadow}});
        thumb.loadSticker(0);
        qv::testing::settle(loop, [&] { return !thumb.loadStarted() || thumb.loadCompleted(); }, 5000);
        ASSERT_TRUE(thumb.loadCompleted());
        auto holder = thumb.clip()->childAs<platform::Clip>("stickerLoad");
        // A single child here means that the picture took the placeholder's place and was not put
        // on top of it.
        ASSERT_EQ(holder->numChildren(), 1);
        const auto& filters = holder->childAt(0)->filters();
        if (shadow) {
            ASSERT_EQ(filters.size(), 1u);
            auto* drop = dynamic_cast<const platform::DropShadowFilter*>(filters.front().get());
            ASSERT_NE(drop, nullptr);
            // Of the three values checked, the distance alone follows the picture's scale: 3 times
            // 0.53 is 1.59, while angle and alpha stay as they are.
            EXPECT_DOUBLE_EQ(drop->options().distance, 3 * 0.53);
            EXPECT_DOUBLE_EQ(drop->options().angle, 65);
            EXPECT_DOUBLE_EQ(drop->options().alpha, 0.4);
        } else {
            EXPECT_TRUE(filters.empty());
        }
        EXPECT_LT(holder->alpha(), 1) << "it fades in";
        // Set once an alpha strictly between 0 and 1 has been seen; without it a jump from 0 to 1
        // would pass too.
        bool between = false;
        for (int t = 0; t < 300; t += 5) {
            loop.advance(5);
            between = between || (holder->alpha() > 0 && holder->alpha() < 1);
        }
        EXPECT_TRUE(between) << "through the values between";
        EXPECT_DOUBLE_EQ(holder->alpha(), 1);
    }
    platform::Storage::setInstance(nullptr);
    fs::remove_all(dir);
}

// A thumbnail picture larger than its place in the chooser is held at the
// place's size, not at its own.
TEST_F(RewardBooks, aWallpaperThumbnailLargerThanItsPlaceIsHeldAtThePlacesSize)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qv-wallpaper-thumb-" + std::to_string(::getpid()));
    fs::create_directories(dir / "storage" / "wallpaperimages");
    fs::create_directories(dir / "package");
    const auto big = platform::PixelBuffer::create(4 * WallpaperPreview::THUMB_WIDTH, 4 * WallpaperPreview::THUMB_HEIGHT,
                                                   false, 0xFF3366CC);
    // The bytes are PNG although the name ends in .jpg, so the picture has to be recognised by its
    // content. PNG loses nothing, which allows the exact colour check at the end.
    ASSERT_TRUE(big->writePng((dir / "storage" / "wallpaperimages" / "WP_BIG.T.jpg").string()));
    platform::Storage::setInstance(std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
    WallpaperPreview preview(make("WallpaperPreviewAsset"), 1, "WP_BIG", "Big", "", false, false, false, false);
    // A lambda cannot call itself by its own name, so it sits in a std::function that it captures
    // by reference. The search goes depth first and returns null as long as the picture has not
    // arrived.
    std::function<std::shared_ptr<platform::Bitmap>(const platform::Container&)> find =
        [&](const platform::Container& c) -> std::shared_ptr<platform::Bitmap> {
        for (const auto& child : c.children()) {
            if (child->name() == "thumbnailPicture")
                return std::dynamic_pointer_cast<platform::Bitmap>(child);
            if (auto inner = std::dynamic_pointer_cast<platform::Container>(child))
                if (auto found = find(*inner))
                    return found;
        }
        return nullptr;
    };
    preview.preview("WP_BIG");
    qv::testing::settle(loop, [&] { return find(preview) != nullptr; }, 5000);
    auto picture = find(preview);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->pixels(), nullptr);
    // This is the size of the pixel buffer itself, not of the item on the stage, so scaling the
    // big picture down only while drawing would fail here.
    EXPECT_EQ(picture->pixels()->width(), WallpaperPreview::THUMB_WIDTH);
    EXPECT_EQ(picture->pixels()->height(), WallpaperPreview::THUMB_HEIGHT);
    EXPECT_EQ(picture->pixels()->getPixel32(10, 10), 0xFF3366CCu);
    platform::Storage::setInstance(nullptr);
    fs::remove_all(dir);
}

namespace {

std::shared_ptr<WallpaperConfig> wp(const std::string& name, const std::string& title, bool buddy, bool locked = false,
                                    bool isNew = false)
{
    auto w = std::make_shared<WallpaperConfig>();
    w->name = name;
    w->title = title;
    w->buddy = buddy ? 1 : 0;
    w->locked = locked;
    w->New = isNew;
    return w;
}

std::vector<std::string> order(WallpapersGrid* grid)
{
    std::vector<std::string> out;
    // The star marks a selected preview, so one comparison covers the order and the mark.
    for (auto* p : grid->previews())
        out.push_back(p->iid() + (p->isSelected() ? "*" : ""));
    return out;
}

} // namespace

TEST_F(RewardBooks, theWallpaperBookSortsMarksAndMovesItsMarkOnlyOnceTheChoiceIsSaved)
{
    auto body = make("Wallpapers");
    ASSERT_NE(body, nullptr);
    UserPreference prefs(Json{{"wpAllowed", "simple"}});
    WallpaperBook book(body->childAs<platform::Clip>("wallpaperchooser"), prefs);
    book.setChosen("DN");
    int asked = 0;
    book.addEventListener(WallpaperBook::EVENT_WALLPAPER_CHOSEN, [&](platform::Event&) { ++asked; });
    // The flag names the grid to fill: true the animated wallpapers, false the plain ones.
    book.populate({wp("WP_OWL", "Owl", true)}, true);
    book.populate({wp("WP_Z", "zebra", false), wp("WP_L", "Lake", false, true), wp("DN", "Daybreak", false),
                   wp("WP_N", "Night", false, false, true), wp("WP_A", "apple", false)},
                  false);
    // Daybreak is first as the current one and Night second as new; apple comes before zebra, and
    // Lake, which by title would go between them, is last because it is locked.
    EXPECT_EQ(order(book.grid(false)), (std::vector<std::string>{"DN*", "WP_N", "WP_A", "WP_Z", "WP_L"}))
        << "current, new, unlocked by title ignoring case, locked";
    auto label = [](TabControls* t) { return t->movie()->childAs<platform::TextBox>("tabLabel")->text(); };
    EXPECT_EQ(label(book.plainTab()), "Wallpapers");
    EXPECT_EQ(label(book.buddyTab()), "Animated Wallpapers");
    EXPECT_TRUE(book.plainTab()->isSelected()) << "the plain tab opens first";
    EXPECT_LT(book.buddyTab()->movie()->alpha(), 1) << "simple: the animated tab is disabled";
    // The current and a locked one ask for nothing; another one asks once.
    click(*book.preview("DN"));
    click(*book.preview("WP_L"));
    EXPECT_EQ(asked, 0);
    click(*book.preview("WP_A"));
    EXPECT_EQ(asked, 1);
    // A click merely records the request and sends the event; the mark moves when success is
    // reported through choiceSaved().
    ASSERT_TRUE(book.requested());
    EXPECT_EQ(*book.requested(), "WP_A");
    EXPECT_TRUE(book.preview("DN")->isSelected()) << "not saved yet: the mark stays";
    EXPECT_FALSE(book.preview("WP_A")->isSelected());
    book.choiceSaved("WP_A");
    EXPECT_FALSE(book.preview("DN")->isSelected());
    EXPECT_TRUE(book.preview("WP_A")->isSelected());
    // Across tabs.
    click(*book.preview("WP_OWL"));
    // This wallpaper is in the other grid, so saving it has to clear the mark in the plain grid as
    // well as set the new one.
    EXPECT_EQ(asked, 2);
    book.choiceSaved("WP_OWL");
    EXPECT_FALSE(book.preview("WP_A")->isSelected());
    EXPECT_TRUE(book.preview("WP_OWL")->isSelected());
}

// The books' numbers are read by the checked reader: a value of another type
// or beyond an int is no value, never a throw or a wrapped number.
TEST_F(RewardBooks, gridSettingsOfAnotherTypeOrBeyondAnIntKeepTheirDefaults)
{
    struct Case {
        const char* settings;
        int columns, perTick, fps;
    };
    // perTick has two defaults: 150 when there is no async object, 500 when there is one without a
    // usable perTick. A bad value falls back by itself and leaves its neighbours alone, as in the
    // fifth case, where fps stays 30.
    for (const auto& c : std::vector<Case>{
             {R"({"columns": 5, "async": {"perTick": 300, "fps": 30}})", 5, 300, 30},
             {R"({"columns": "5"})", 6, 150, 24},
             {R"({"columns": 5000000000})", 6, 150, 24},
             {R"({"columns": 1e20})", 6, 150, 24},
             {R"({"async": {"perTick": "many", "fps": 30}})", 6, 500, 30},
             {R"({"async": {"perTick": 300, "fps": -5000000000}})", 6, 300, 24},
             {R"({"async": {"fps": true}})", 6, 500, 24},
         }) {
        SCOPED_TRACE(c.settings);
        // An optional, so the config can be built inside the macro and still be used after it.
        std::optional<ThumbsGridConfig> config;
        ASSERT_NO_THROW(config.emplace([](const Json&) { return std::make_shared<platform::Container>(); },
                                       Json::parse(c.settings)));
        EXPECT_EQ(config->columns(), c.columns);
        EXPECT_EQ(config->perTick(), c.perTick);
        EXPECT_EQ(config->fps(), c.fps);
    }
}

TEST_F(RewardBooks, aStickerIdOfAnotherTypeOrBeyondAnIntIsNoId)
{
    auto body = make("StickersViewer");
    ASSERT_NE(body, nullptr);
    StickersBook book(body->childAs<platform::Clip>("stickerbookAsset"));
    std::vector<Json> records;
    // Cut to 32 bits, 5000000003 would become 705032707, a plausible but wrong id; it has to give
    // 0, as do the text "7" and true.
    for (const Json& id : {Json("7"), Json(5000000003LL), Json(true), Json(3)}) {
        Json r = sticker(static_cast<int>(records.size()) + 1, false);
        r["id"] = id;
        records.push_back(r);
    }
    ASSERT_NO_THROW(book.populate(records));
    EXPECT_EQ(book.getAllIDs(), (std::vector<int>{0, 0, 0, 3}));
    StickerThumb thumb(make("sticker_preview_sprite"), records[1]);
    EXPECT_EQ(thumb.id(), 0);
}

TEST_F(RewardBooks, aWallpaperBuddyMarkOfAnotherTypeOrBeyondAnIntMarksNoBuddy)
{
    std::map<std::string, Json> made; // by name; the grid also makes an unnamed item to measure a cell
    WallpapersGrid grid(ThumbsGridConfig(
        [&made](const Json& record) {
            // The factory sees the grid's prepared record, in which the wallpaper's name is under
            // "id", not "name".
            made[record.value("id", std::string())] = record;
            return std::make_shared<platform::Container>();
        },
        Json::object()));
    std::vector<Json> records;
    // 4294967297 is 2 to the power of 32 plus 1, so cut to 32 bits it would be 1 and mark a buddy
    // by mistake.
    for (const Json& buddy : {Json("1"), Json(4294967297LL), Json(1e20), Json(1)})
        records.push_back(Json{{"name", "WP" + std::to_string(records.size())}, {"buddy", buddy}});
    ASSERT_NO_THROW(grid.setData(records));
    qv::testing::settle(loop, [&] { return grid.created(); }, 5000);
    for (size_t i = 0; i < records.size(); ++i) {
        const Json& prepared = made[records[i]["name"].get<std::string>()];
        // The last record alone holds a plain number 1; the others must come out as 0 in the
        // prepared record.
        EXPECT_EQ(prepared["buddy"], i + 1 == records.size() ? 1 : 0) << records[i].dump();
    }
}
