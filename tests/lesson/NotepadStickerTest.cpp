#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LessonKit.h"
#include "model/data/StickerConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/MediaFixtures.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "views/screens/components/lesson/UI/Notepad.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

using Stickers = std::vector<std::shared_ptr<StickerConfig>>;

std::shared_ptr<StickerConfig> sticker(int id, const std::string& name, int boy = 0, int girl = 0, int neutral = 1,
                                       bool sad = false, int downloaded = 1)
{
    auto s = std::make_shared<StickerConfig>();
    s->id = id;
    s->name = name;
    s->title = name;
    s->boy = boy;
    s->girl = girl;
    s->neutral = neutral;
    s->sad = sad;
    s->downloaded = downloaded;
    return s;
}

// A one-frame picture of the given width; the width tells the pictures apart.
std::string picture(int width)
{
    qv::mediatest::GifFrameDesc frame{0, 0, width, 2, std::vector<uint8_t>(static_cast<size_t>(width) * 2, 1), 10, 0};
    return qv::mediatest::makeGif(width, 2, {frame}, 0);
}

void write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

constexpr int DEFAULT_RIGHT = 10, DEFAULT_WRONG = 20, STAR = 30, MOON = 40;

// The card of the package's lesson body, with a package that holds one
// default picture of each kind and a storage folder with two downloaded
// stickers.
struct NotepadStickerTest : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    fs::path dir = fs::temp_directory_path() / ("qv-notepad-stickers-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Clip> body;
    std::shared_ptr<platform::Container> marks = std::make_shared<platform::Container>();
    std::unique_ptr<Notepad> card;

    NotepadStickerTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("lesson.json"), "");
        write(dir / "package/assets/global/image/stickers/DN1.gif", picture(DEFAULT_RIGHT));
        write(dir / "package/assets/global/image/stickers/WDN1.gif", picture(DEFAULT_WRONG));
        write(dir / "storage/stickers/star.gif", picture(STAR));
        write(dir / "storage/stickers/moon.gif", picture(MOON));
        write(dir / "storage/escape.gif", picture(50)); // what "../escape" would reach
        usePackage(dir / "package");
        body = platform::ClassLibrary::instance().createAs<platform::Clip>("LessonViewUI");
        card = std::make_unique<Notepad>(body->childAs<platform::Clip>("notepadComponent"), marks);
    }
    ~NotepadStickerTest() override
    {
        card.reset();
        platform::Storage::setInstance(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void usePackage(const fs::path& package)
    {
        fs::create_directories(package);
        platform::Storage::setInstance(
            std::make_shared<platform::Storage>(platform::StorageFolders{package, dir / "storage", dir / "cache"}));
    }
    void pool(const Stickers& stickers, const std::string& gender = "N")
    {
        UserPreference prefs;
        prefs.setGender(gender);
        card->initData(stickers, prefs, 1);
    }
    // The width of the one picture in the holder once the loads have ended; 0 for none.
    int shown()
    {
        auto& holder = *card->stickerContainer();
        loop.runUntil([&] { return holder.numChildren() > 0; }, 1000);
        // Any load still on its way has its chance to (wrongly) arrive.
        loop.runUntil([] { return false; }, 100);
        if (holder.numChildren() == 0)
            return 0;
        EXPECT_EQ(holder.numChildren(), 1u);
        return static_cast<int>(holder.childAt(0)->width());
    }
};

TEST_F(NotepadStickerTest, theStickerFollowsTheAnswerThePreferenceAndThePool)
{
    struct Case {
        const char* what;
        Stickers stickers;
        bool correct;
        bool disabled;
        int width;
    };
    const std::vector<Case> cases{
        {"a right answer draws from the student's stickers", {sticker(1, "star")}, true, false, STAR},
        {"stickers switched off by the parent", {sticker(1, "star")}, true, true, DEFAULT_RIGHT},
        {"nothing earned yet", {}, true, false, DEFAULT_RIGHT},
        {"a wrong answer, even with stickers earned", {sticker(1, "star")}, false, false, DEFAULT_WRONG},
        {"a wrong answer with stickers off", {}, false, true, DEFAULT_WRONG},
        {"a name that leaves the sticker folder", {sticker(1, "../escape")}, true, false, DEFAULT_RIGHT},
        {"a name with a separator", {sticker(1, "sub/star")}, true, false, DEFAULT_RIGHT},
        {"a picture not on the device", {sticker(1, "gone")}, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pool(c.stickers);
        if (c.correct)
            card->setCorrectAnswer(c.disabled);
        else
            card->setWrongAnswer(c.disabled);
        EXPECT_EQ(shown(), c.width);
        if (c.width) {
            const auto& picture = card->stickerContainer()->childAt(0);
            const auto area = card->stickerArea();
            EXPECT_DOUBLE_EQ(picture->x(), area.x + (area.width - c.width) / 2) << "centred across the card";
            EXPECT_EQ(picture->y(), 0);
            EXPECT_EQ(picture->filters().size(), 1u) << "its drop shadow";
        }
    }
}

TEST_F(NotepadStickerTest, onlyTheNewestRequestEndsUpInTheHolder)
{
    pool({sticker(1, "star")});
    card->setCorrectAnswer(false);
    card->setWrongAnswer(false);
    EXPECT_EQ(shown(), DEFAULT_WRONG) << "the first load is dropped though it ends later";

    // A new request takes the old picture away at once.
    card->setCorrectAnswer(false);
    EXPECT_EQ(card->stickerContainer()->numChildren(), 0u);
    EXPECT_EQ(shown(), STAR);

    // A failed load leaves the holder empty: the previous sticker is already gone.
    pool({sticker(2, "gone")});
    card->setCorrectAnswer(false);
    EXPECT_EQ(shown(), 0);
}

TEST_F(NotepadStickerTest, withoutDefaultPicturesInThePackageNoStickerShows)
{
    usePackage(dir / "bare-package");
    card->setWrongAnswer(false);
    card->setCorrectAnswer(true);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(card->sticker(), nullptr);
}

// Which stickers a right answer may give: the sticker book's unlock rule,
// keeping only unlocked, downloaded, switched-on stickers of the student's
// groups and never a sad one.
TEST_F(NotepadStickerTest, thePoolHoldsTheStudentsUnlockedStickers)
{
    auto names = [this] {
        std::string out;
        for (const auto& s : card->genderStickers())
            out += (out.empty() ? "" : " ") + *s->name;
        return out;
    };
    const Stickers mixed{sticker(1, "n1"), sticker(2, "b1", 1, 0, 0), sticker(3, "g1", 0, 1, 0),
                         sticker(4, "sad", 0, 0, 1, true), sticker(5, "n2"), sticker(6, "b2", 1, 0, 0)};
    struct Case {
        const char* gender;
        double fraction;
        std::string json; // further preferences
        std::string kept;
    };
    const std::vector<Case> cases{
        {"B", 1, "{}", "n1 b1 n2 b2"},
        {"G", 1, "{}", "n1 g1 n2"},
        {"N", 1, "{}", "n1 n2"},
        {"X", 1, "{}", "n1 b1 g1 n2 b2"}, // an unknown gender filters nothing
        // Half of each group unlocked, halves up: 1 of 2 boys, 1 of 2 neutral.
        {"B", 0.5, "{}", "n1 b1"},
        {"B", 0.25, "{}", "n1 b1"}, // 2 x 0.25 = 0.5 rounds up to 1
        {"B", 0, "{}", ""},
        // A newly earned sticker is never locked, though it takes its place.
        {"B", 0.5, R"({"stickersNew":[6]})", "n1 b1 b2"},
        {"B", 0.5, R"({"stickersNew":[2]})", "n1 b1"},
        // Switched off: left out.
        {"B", 1, R"({"stickersOff":[1,6]})", "b1 n2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gender) + " " + std::to_string(c.fraction) + " " + c.json);
        UserPreference prefs(Json::parse(c.json));
        prefs.setGender(c.gender);
        card->initData(mixed, prefs, c.fraction);
        EXPECT_EQ(names(), c.kept);
    }

    // Not yet downloaded (or changed on the server): set apart.
    UserPreference prefs;
    prefs.setGender("N");
    card->initData({sticker(1, "n1", 0, 0, 1, false, 0), sticker(2, "n2", 0, 0, 1, false, -1), sticker(3, "n3")}, prefs,
                   1);
    EXPECT_EQ(names(), "n3");
}

} // namespace
