// A card's pictures named by path or address: which locations the popup
// loads at all, and how a load fills the card (first picture shown, later
// ones transparent, their mask and fit kept, the rotate button for two) or
// leaves it empty (a failed load, a load ending after the card was reset).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LoopSettle.h"
#include "ScrollKit.h"
#include "components/factories/ButtonsFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/ui/CardPictureLocation.h"
#include "mail/ui/MailPopupImages.h"
#include "platform/display/Clip.h"
#include "platform/movie/MovieWriter.h"
#include "platform/storage/Storage.h"

using namespace qv;
using namespace qv::mail;
namespace fs = std::filesystem;

namespace {

// Checks which picture locations are accepted, first on the rule alone, then through a postcard
// popup that loads real movie files from temporary folders. The popup gives each accepted location
// a slot in pictures(), in the order of the calls, and the slot stays null until its load
// succeeds. Index 0 is therefore the front and index 1 the back, while shown() lists only what has
// reached the holder. Loads end while the loop runs, so the tests pass through settle() or
// advance() before they look at results.
TEST(CardPictureLocation, loadsOnlyFromTheContentHostAndTheDevicesFolders)
{
    const std::string host = "https://content.example/qv";
    struct Case {
        const char* given;
        bool loaded;
    };
    const Case cases[] = {
        {"https://content.example/qv/cards/front.swf", true},
        {"https://content.example/qv/cards/front.swf?cbrk=2", true},
        {"package/cards/front.swf", true},
        {"cards/front.swf", true}, // the storage folder
        {"", false},
        {"https://content.example/qv", false},             // the root itself is no picture
        {"https://content.example/qvother/front.swf", false}, // another folder beside the root
        {"https://content.example/other/front.swf", false},
        {"https://content.example/qv/../admin/front.swf", false},
        {"https://content.example/qv/cards/./front.swf", false},
        {"https://content.example/qv/cards\\..\\front.swf", false},
        {"https://content.example/qv/cards/front.swf?up=../../admin", true}, // a query is no path
        {"https://content.example/qv/cards/front%20card.swf", true},
        // Dots and slashes a server decodes before it resolves the path.
        {"https://content.example/qv/%2e%2e/admin/front.swf", false},
        {"https://content.example/qv/.%2e/admin/front.swf", false},
        {"https://content.example/qv/%2E./admin/front.swf", false},
        {"https://content.example/qv/..%2fadmin/front.swf", false},
        {"https://content.example/qv/cards%5c..%5cfront.swf", false},
        {"https://content.example/qv/%252e%252e/admin/front.swf", false}, // encoded twice
        {"https://content.example/qv/cards/front%2.swf", false},           // a malformed escape
        {"https://content.example.evil.test/qv/front.swf", false},
        {"https://content.example@evil.test/qv/front.swf", false},
        {"https://content.example:8443/qv/front.swf", false},
        {"http://content.example/qv/front.swf", false}, // not the host's scheme
        {"https://elsewhere.test/front.swf", false},
        {"ftp://content.example/qv/front.swf", false},
        {"file:///etc/hosts", false},
        {"/etc/hosts", false},
        {"../../etc/hosts", false},
        {"package/../../etc/hosts", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Holds the location to load, or no value when it is refused.
        const auto allowed = CardPictureLocation::allowed(c.given, host);
        EXPECT_EQ(allowed.has_value(), c.loaded);
        if (allowed) {
            // Whatever decoding the check does must not reach the result: the query ?cbrk=2 and
            // the escape %20 have to come back unchanged.
            EXPECT_EQ(*allowed, c.given) << "loaded as given";
        }
    }
    // The root already ends in a slash here, so the check must not ask for a second one before the
    // path.
    EXPECT_TRUE(CardPictureLocation::allowed("https://content.example/qv/a.swf", host + "/"))
        << "a host written with its slash";
    EXPECT_FALSE(CardPictureLocation::allowed("https://content.example/qv/a.swf", "")) << "no content host, no address";
}

// A movie of one filled rectangle of that size.
std::string pictureMovie(double width, double height, uint32_t color)
{
    // Stage and rectangle get the same size, so the width of a loaded picture is known beforehand;
    // the tests rely on 120 for the back.
    platform::MovieWriter w;
    w.setStage(width, height, 24);
    w.shape("paint").fill(color).rect(0, 0, width, height).endFill();
    auto& root = w.clip("Card");
    root.place("paint", "", 1);
    w.setRoot("Card");
    return w.toBytes(false);
}

// Puts a postcard popup on the stage with one movie behind each kind of path: package/ locations
// are read from the package folder, other relative ones from the storage folder.
struct CardPictures : qv::scrollkit::ScrollFixture {
    fs::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::shared_ptr<MailPopupImages> card;

    void SetUp() override
    {
        ScrollFixture::SetUp();
        ASSERT_EQ(qv::testing::loadPackageClips("mail.json"), "");
        dir = fs::temp_directory_path() / ("qv-card-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir / "package" / "cards");
        fs::create_directories(dir / "storage" / "cards");
        // Binary mode keeps the movie's bytes from being altered as line ends on some platforms.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(dir / "package" / "cards" / "front.swf", std::ios::binary) << pictureMovie(400, 250, 0xCC3344);
        std::ofstream(dir / "storage" / "cards" / "back.swf", std::ios::binary) << pictureMovie(120, 80, 0x3344CC);
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        card = UIFactory::getInstance().getMailPopupPostcard(ButtonsFactory::getInstance());
        stage->addChild(card);
        card->validate();
    }
    void TearDown() override
    {
        // The popup goes first, so none is left when the storage instance is cleared.
        card->dispose();
        card.reset();
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool settle(const std::function<bool()>& done, int64_t ms = 3000)
    {
        return qv::testing::settle(loop, done, ms, {});
    }
    // What the card's picture holder shows, in order.
    std::vector<platform::DisplayItem*> shown() const
    {
        // Plain pointers without ownership, good for comparing identity and order while the holder
        // keeps its children.
        std::vector<platform::DisplayItem*> out;
        auto holder = card->design()->childAs<platform::Container>("pictures");
        for (const auto& child : holder->children())
            out.push_back(child.get());
        return out;
    }
};

TEST_F(CardPictures, bothSidesLoadWithTheirOwnFlagsAndTheBackWaitsTransparent)
{
    card->addExternalImage("package/cards/front.swf");
    // With both flags off, the back should end up without a mask and at its own size, unlike the
    // front, which takes the defaults.
    card->addExternalImage("cards/back.swf", false, false);
    // The path is already on the card, so the count checked next stays at two.
    card->addExternalImage("package/cards/front.swf"); // once only
    ASSERT_EQ(card->pictures().size(), 2u) << "both on the card while they load";
    EXPECT_EQ(card->pictures()[0], nullptr);
    EXPECT_TRUE(card->rotateButton()->visible()) << "two pictures, loaded or not";
    EXPECT_TRUE(shown().empty()) << "nothing shows before it is loaded";

    // Waits for both slots because either load may end first; the order checked below must follow
    // the calls, not the arrivals.
    ASSERT_TRUE(settle([&] { return card->pictures()[0] && card->pictures()[1]; }));
    const auto area = card->bodyArea();
    const auto& front = card->pictures()[0];
    const auto& back = card->pictures()[1];
    EXPECT_EQ(shown(), (std::vector<platform::DisplayItem*>{front.get(), back.get()}));
    EXPECT_DOUBLE_EQ(front->alpha(), 1);
    EXPECT_NE(front->mask(), nullptr) << "masked by default";
    EXPECT_NEAR(front->width(), area.width, 1e-6) << "fitted to the area";
    // The front is 400 by 250, so fitted to the width it is 250 * area.width / 400 high, which
    // must not fall short of the area. The small term absorbs rounding.
    EXPECT_GE(front->height() + 1e-6, area.height) << "covering it";
    EXPECT_DOUBLE_EQ(back->alpha(), 0) << "the back waits unseen";
    EXPECT_EQ(back->mask(), nullptr);
    EXPECT_NEAR(back->width(), 120, 1e-6) << "at its own size";
    // For an area 600 wide, the 120 wide back would start at (600 - 120) / 2 = 240.
    EXPECT_NEAR(back->x(), (area.width - back->width()) / 2, 1e-6) << "centred";

    card->turn();
    // Gives the turn time to run before the side and the label are read.
    advance(600);
    EXPECT_FALSE(card->showingFront());
    EXPECT_EQ(card->rotateLabel(), MailPopupImages::BACK_LABEL);
}

// A load that fails keeps its null slot, so the popup has to look at the slot itself, not just at
// the number of slots, before it turns.
TEST_F(CardPictures, aFailedLoadShowsNothingAndItsSideCannotBeTurnedTo)
{
    card->addExternalImage("package/cards/front.swf");
    card->addExternalImage("cards/missing.swf");
    ASSERT_TRUE(settle([&] { return card->pictures()[0] != nullptr; }));
    // The card shows no sign of a failed load, so there is no condition to wait for, only a fixed
    // time.
    advance(500);
    EXPECT_EQ(card->pictures()[1], nullptr);
    EXPECT_EQ(shown().size(), 1u);
    card->turn();
    EXPECT_TRUE(card->showingFront()) << "the missing back is not turned to";
    EXPECT_EQ(card->rotateLabel(), MailPopupImages::FRONT_LABEL);
}

// Unlike a failed load, a refusal adds no slot at all, so the rotate button, which goes by the
// number of slots, stays hidden.
TEST_F(CardPictures, aRefusedLocationIsNoSideOfTheCard)
{
    card->addExternalImage("/etc/hosts");
    card->addExternalImage("https://elsewhere.test/front.swf");
    card->addExternalImage("package/../../etc/hosts");
    EXPECT_TRUE(card->pictures().empty());
    EXPECT_FALSE(card->rotateButton()->visible());
    // Leaves time for a load that was started by mistake to show itself.
    advance(500);
    EXPECT_TRUE(shown().empty());
}

TEST_F(CardPictures, aLoadEndingAfterAResetIsDroppedAndThePathMayComeAgain)
{
    card->addExternalImage("package/cards/front.swf");
    card->addExternalImage("cards/back.swf");
    // The loop has not run since the two calls above, so both loads are still open when the card
    // is emptied.
    card->reset();
    EXPECT_TRUE(card->pictures().empty());
    EXPECT_FALSE(card->rotateButton()->visible());
    // The condition is never true, so this runs for the whole second, and its result is of no
    // interest.
    settle([] { return false; }, 1000);
    EXPECT_TRUE(shown().empty()) << "the old card's pictures never arrive";

    // The next card of the same popup names one of them again.
    card->addExternalImage("cards/back.swf");
    // Reset must also forget which paths were added: if the once-only rule still remembered this
    // one, no slot would appear and the wait would run out.
    ASSERT_TRUE(settle([&] { return card->pictures().size() == 1 && card->pictures()[0]; }));
    EXPECT_EQ(shown().size(), 1u);
    // The same file was second on the old card, where it would have waited at alpha 0; the place
    // on the card decides, not the file.
    EXPECT_DOUBLE_EQ(card->pictures()[0]->alpha(), 1) << "now the first picture";
    EXPECT_FALSE(card->rotateButton()->visible());
}

} // namespace
