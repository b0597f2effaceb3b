/*
 * Checks the sticker loader against a local HTTP server that serves a whole GIF, a cut-off one and
 * a 404. Each test listens to a loader, starts a load and runs the loop until the first event is
 * heard, then looks at the player and the error texts. The server answers over a real connection
 * while the loop's clock is manual, so animation moves only when a test advances it. The fixture
 * has to be listening before load() is called, or the outcome could be missed.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <memory>
#include <string>
#include <vector>

#include "components/loaders/AnimGIFLoader.h"
#include "model/LoaderEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/MediaFixtures.h"
#include "platform/net/TestHttpServer.h"

using namespace qv;
using qv::platform::testing::closedPort;
using qv::platform::testing::TestHttpServer;

namespace {

// A 4 by 2 sticker of two frames (red, then green), and its damaged twin:
// the same file cut off in the middle of its picture data.
std::string stickerGif()
{
    using qv::mediatest::GifFrameDesc;
    // Eight pixel values, one for each pixel of the 4 by 2 frame, all of the same colour index.
    GifFrameDesc red{0, 0, 4, 2, std::vector<uint8_t>(8, 1), 10, DISPOSE_DO_NOT};
    GifFrameDesc green{0, 0, 4, 2, std::vector<uint8_t>(8, 2), 10, DISPOSE_DO_NOT};
    return qv::mediatest::makeGif(4, 2, {red, green}, 0);
}

struct AnimGIFLoaderTest : ::testing::Test {
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    TestHttpServer server;
    std::string gif = stickerGif();
    // Cut from gif, so it must be declared after it; members are initialised in the order of their
    // declaration.
    std::string damaged = gif.substr(0, gif.size() / 2);

    AnimGIFLoaderTest()
    {
        auto& s = server.server;
        s.Get("/sticker.gif", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(gif, "image/gif");
        });
        s.Get("/damaged.gif", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(damaged, "image/gif");
        });
        s.Get("/missing.gif", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Started once all three routes are in place, so a request cannot come in before its
        // handler.
        server.start();
    }

    // The loader's events in order, each with whether the player had decoded by then.
    struct Heard {
        std::vector<std::string> events;
        std::vector<bool> decoded;
        // True from the first event of either kind, so a wait ends on an error as well as on
        // success.
        bool done() const { return !events.empty(); }
    };
    // The listeners hold both arguments by reference, so the loader and the record must outlive
    // the delivery of events.
    void listen(AnimGIFLoader& loader, Heard& heard)
    {
        for (auto type : {LoaderEvents::EVENT_LOADED, LoaderEvents::EVENT_ERROR})
            loader.addEventListener(std::string(type), [&heard, &loader](platform::Event& e) {
                heard.events.push_back(e.type());
                // Taken at the moment of the event, since a check made after the wait could not
                // tell whether the player had decoded before or after the notice. It is false when
                // there is no player.
                heard.decoded.push_back(loader.getGIFPlayer() && loader.getGIFPlayer()->isDecoded());
            });
    }
    void waitFor(const Heard& heard) { ASSERT_TRUE(loop.runUntil([&] { return heard.done(); })); }
};

} // namespace

TEST_F(AnimGIFLoaderTest, announcesTheStickerOnceItHasDecodedAtItsScale)
{
    struct Case {
        std::optional<platform::Point> scale;
        // Without a scale the player stays at 1 by 1. With 2 by 0.5 the picture, 4 wide, measures
        // 8.
        double x, y;
    } cases[] = {{std::nullopt, 1, 1}, {platform::Point{2, 0.5}, 2, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto loader = std::make_shared<AnimGIFLoader>(c.scale);
        Heard heard;
        listen(*loader, heard);
        EXPECT_EQ(loader->getGIFPlayer(), nullptr);
        loader->load(server.url("/sticker.gif"));
        waitFor(heard);
        // Only the decoded notice: the early one, when the bytes came, is held back.
        EXPECT_EQ(heard.events, std::vector<std::string>{"EVENT_LOADED"});
        EXPECT_EQ(heard.decoded, std::vector<bool>{true});
        auto player = loader->getGIFPlayer();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->totalFrames(), 2);
        EXPECT_TRUE(player->isPlaying()) << "the player plays on its own";
        EXPECT_DOUBLE_EQ(player->scaleX(), c.x);
        EXPECT_DOUBLE_EQ(player->scaleY(), c.y);
        EXPECT_DOUBLE_EQ(player->width(), 4 * c.x);
    }
}

TEST_F(AnimGIFLoaderTest, everyWayOfGettingNoPictureEndsInTheErrorEvent)
{
    struct Case {
        const char* name;
        std::string url;
        // A player is made once the bytes of a good reply arrive, before they are decoded. Damaged
        // data therefore leaves a player behind, while a 404 or a refused connection leaves none.
        bool hasPlayer;
        std::string shortMessage;
    } cases[] = {
        {"bytes that do not decode", server.url("/damaged.gif"), true, ""},
        {"a reply that is not 2xx", server.url("/missing.gif"), false, ""},
        {"no reply", "http://127.0.0.1:" + std::to_string(closedPort()) + "/sticker.gif", false, "IOERROR 1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loader = std::make_shared<AnimGIFLoader>();
        Heard heard;
        listen(*loader, heard);
        loader->load(c.url);
        waitFor(heard);
        EXPECT_EQ(heard.events, std::vector<std::string>{"EVENT_ERROR"});
        EXPECT_EQ(bool(loader->getGIFPlayer()), c.hasPlayer);
        EXPECT_EQ(loader->getErrorShortMessage(), c.shortMessage);
        // Exactly one of the two texts is filled: a lost connection gives the short message and an
        // empty picture error, the other two cases the reverse.
        EXPECT_EQ(loader->getPictureError().empty(), !c.shortMessage.empty()) << loader->getPictureError();
        // Nothing follows later.
        loop.pump();
        EXPECT_EQ(heard.events.size(), 1u);
    }
}

TEST_F(AnimGIFLoaderTest, playerControlsWaitForThePlayer)
{
    auto loader = std::make_shared<AnimGIFLoader>();
    // With no player yet, these four calls do nothing and are not remembered for later.
    loader->pause();
    loader->unpause();
    loader->unload();
    loader->dropShadow(1);
    EXPECT_EQ(loader->getGIFPlayer(), nullptr);

    Heard heard;
    listen(*loader, heard);
    loader->load(server.url("/sticker.gif"));
    waitFor(heard);
    auto player = loader->getGIFPlayer();
    ASSERT_TRUE(player);
    loader->pause();
    EXPECT_FALSE(player->isPlaying());
    loader->unpause();
    EXPECT_TRUE(player->isPlaying());
    // Enough time for the second frame, which has index 1 as frames count from 0.
    loop.advance(100);
    EXPECT_EQ(player->currentFrame(), 1);
    // Stops the player and takes it back to its first frame; the player itself stays.
    loader->unload();
    EXPECT_EQ(player->currentFrame(), 0);
    EXPECT_FALSE(player->isPlaying());

    loader->dropShadow(2);
    // One filter, not two: the dropShadow(1) made before the load left nothing behind, and the
    // blur below is the 2 passed here.
    ASSERT_EQ(player->filters().size(), 1u);
    auto shadow = std::dynamic_pointer_cast<const platform::DropShadowFilter>(player->filters()[0]);
    ASSERT_TRUE(shadow);
    EXPECT_DOUBLE_EQ(shadow->options().distance, 6);
    EXPECT_DOUBLE_EQ(shadow->options().angle, 65);
    EXPECT_EQ(shadow->options().color, 0x000000u);
    EXPECT_DOUBLE_EQ(shadow->options().alpha, 0.4);
    EXPECT_DOUBLE_EQ(shadow->options().blurX, 2);
    EXPECT_DOUBLE_EQ(shadow->options().blurY, 2);
}

TEST_F(AnimGIFLoaderTest, aSecondLoadMakesANewPlayer)
{
    auto loader = std::make_shared<AnimGIFLoader>();
    Heard first;
    listen(*loader, first);
    loader->load(server.url("/sticker.gif"));
    waitFor(first);
    // Holding the old player keeps it alive, so the new one cannot turn up at the same address and
    // spoil the comparison below.
    auto old = loader->getGIFPlayer();
    // Without this the record would still count as done, and the second wait would return at once
    // on the first load's event.
    first.events.clear();
    loader->load(server.url("/sticker.gif"));
    EXPECT_EQ(loader->getGIFPlayer(), old) << "the old player stays until the new bytes arrive";
    waitFor(first);
    EXPECT_NE(loader->getGIFPlayer(), old);
    EXPECT_TRUE(loader->getGIFPlayer()->isDecoded());
}
