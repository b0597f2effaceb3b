/*
 * Covers three pieces around leaving the app for a download: the countdown shown before closing,
 * the address and opening of the installer, and the layer shown while loading. The countdown gets
 * a recording view and a hand-advanced loop, so each text and callback can be checked to the
 * millisecond. The installer tests change shared course settings, which their fixture puts back.
 * The layer tests use the package's clips, or an empty library to see what remains without them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "constants/Config.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Shape.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/text/TextBox.h"
#include "views/screens/AppDownloader.h"
#include "views/screens/CountdownPopup.h"
#include "views/base/IWaitPopupView.h"
#include "views/screens/LoadingWithProgressView.h"

using namespace qv;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

const std::string PREFIX = "Downloading in a browser window. Closing this app in";

// Records what the countdown asks of the view manager, with the time.
struct RecordingWaitView : IWaitPopupView {
    explicit RecordingWaitView(RunLoop& loop) : loop(loop) {}
    void addPopupWaitMessage(const std::string& text) override { calls.push_back(stamp("add: " + text)); }
    void updatePopupWaitMessage(const std::string& text) override { calls.push_back(stamp("update: " + text)); }
    // Puts the time in front of the text, so one comparison of the lists checks wording, order and
    // moment together.
    std::string stamp(const std::string& s) const { return std::to_string(loop.now()) + " " + s; }

    RunLoop& loop;
    std::vector<std::string> calls;
};

struct CountdownFixture : ::testing::Test {
    // The members are built in this order: the loop needs the clock, and the view and the callback
    // read the loop.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    RecordingWaitView view{loop};
    std::vector<int64_t> callbacks;
    std::function<void()> callback = [this] { callbacks.push_back(loop.now()); };
};

} // namespace

TEST_F(CountdownFixture, tenSecondsShowTenTextsAndCallBackTenSecondsLater)
{
    const int64_t t0 = loop.now();
    // The returned owner is gone at the end of this statement; the weak pointer only watches.
    std::weak_ptr<CountdownPopup> countdown = CountdownPopup::start(PREFIX, 10, callback, view, loop);
    // The caller keeps no reference: the pending timer keeps it alive.
    ASSERT_FALSE(countdown.expired());
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[0], std::to_string(t0) + " add: " + PREFIX);
    EXPECT_EQ(view.calls[1], std::to_string(t0) + " update: " + PREFIX + " 10 seconds.");

    loop.advance(9999);
    EXPECT_TRUE(callbacks.empty());
    // One add, then the updates from 10 at 0 ms down to 1 at 9000 ms. No text for 0 follows; the
    // callback comes in its place at 10000.
    EXPECT_EQ(view.calls.size(), 11u);
    loop.advance(1);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0], t0 + 10000);

    std::vector<std::string> expected{std::to_string(t0) + " add: " + PREFIX};
    for (int s = 10; s >= 1; --s)
        expected.push_back(std::to_string(t0 + (10 - s) * 1000) + " update: " + PREFIX + " " + std::to_string(s) +
                           " seconds.");
    EXPECT_EQ(view.calls, expected);

    // Done: nothing more is scheduled, and the countdown is released.
    loop.advance(5000);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(view.calls.size(), 11u);
    EXPECT_TRUE(countdown.expired());
}

TEST_F(CountdownFixture, zeroSecondsShowThePrefixAloneAndCallBackAtOnce)
{
    auto countdown = CountdownPopup::start(PREFIX, 0, callback, view, loop);
    // With no seconds to count there is no update after the add, so the prefix stands without a
    // number.
    EXPECT_EQ(view.calls, (std::vector<std::string>{std::to_string(loop.now()) + " add: " + PREFIX}));
    ASSERT_EQ(callbacks.size(), 1u);
    // The test holds the countdown here, so it can still be asked after it has ended.
    EXPECT_TRUE(countdown->finished());
    loop.advance(3000);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(CountdownFixture, negativeSecondsCountAsZero)
{
    auto countdown = CountdownPopup::start(PREFIX, -3, callback, view, loop);
    EXPECT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(countdown->secondsLeft(), 0);
}

TEST_F(CountdownFixture, withoutACallbackTheCountdownStillEnds)
{
    std::weak_ptr<CountdownPopup> countdown = CountdownPopup::start(PREFIX, 2, nullptr, view, loop);
    loop.advance(2000);
    EXPECT_TRUE(countdown.expired());
    // The add and the texts for 2 and 1 second; a missing callback changes nothing about the end.
    EXPECT_EQ(view.calls.size(), 3u);
}

namespace {

// The course settings the installer address is made of, restored afterwards.
struct InstallerFixture : ::testing::Test {
    // The settings are copied when the fixture is built, before the test body changes them, and
    // the destructor writes them back even after a failed assertion.
    std::string course = Config::COURSE_ID;
    std::string product = Config::PRODUCT_NAME;
    std::string host = Config::CONTENT_HOST_ROOT;
    ~InstallerFixture() override
    {
        Config::COURSE_ID = course;
        Config::PRODUCT_NAME = product;
        Config::CONTENT_HOST_ROOT = host;
    }
};

} // namespace

TEST_F(InstallerFixture, theAddressLiesUnderBuildsAndTheLowerCaseCourse)
{
    Config::COURSE_ID = "M3";
    Config::PRODUCT_NAME = "Math-3";
    Config::CONTENT_HOST_ROOT = "https://content.orvessa.example";
    // The course is put in lower case for the folder, M3 to m3, while the product keeps its case
    // and loses its hyphen, Math-3 to Math3. The flag picks the folder, the name's ending and the
    // file type together.
    EXPECT_EQ(AppDownloader::installerURL(true),
              "https://content.orvessa.example/builds/m3/mac/Math3MacInstaller.dmg");
    EXPECT_EQ(AppDownloader::installerURL(false),
              "https://content.orvessa.example/builds/m3/pc/Math3PCInstaller.msi");

    // Always https on the host of the setting, whatever its scheme or path.
    Config::CONTENT_HOST_ROOT = "http://127.0.0.1:8123/content";
    EXPECT_EQ(AppDownloader::installerURL(false), "https://127.0.0.1:8123/builds/m3/pc/Math3PCInstaller.msi");
}

TEST_F(InstallerFixture, theInstallerNameDropsTheFirstBlankThenTheFirstHyphen)
{
    struct Case {
        const char* product;
        const char* name;
    };
    // Only the first blank and the first hyphen go: "A B C-D-E" becomes "AB C-D-E" and then "AB
    // CD-E".
    const Case cases[] = {
        {"Math-3", "Math3"},         {"Math 3", "Math3"},          {"Pre Algebra-1", "PreAlgebra1"},
        {"A B C-D-E", "AB CD-E"},    {"Plain", "Plain"},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDownloader::installerName(c.product), c.name) << c.product;
}

TEST_F(InstallerFixture, downloadHandsTheAddressOfThisSystemToTheOpener)
{
    Config::COURSE_ID = "M3";
    Config::PRODUCT_NAME = "Math-3";
    std::vector<std::string> opened;
    const bool handed = AppDownloader::download([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(handed);
    // These machines are not Macs: the PC build, as on phones and tablets.
    EXPECT_EQ(opened, (std::vector<std::string>{AppDownloader::installerURL(false)}));
    // The opener's own result comes back, so the caller can tell that the address was not taken.
    EXPECT_FALSE(AppDownloader::download([](const std::string&) { return false; }));
}

namespace {

const ClassLibrary& packageClips()
{
    // Loaded on first use and kept until the process ends, so the tests share one library. A load
    // error is reported in the test that asked first, and the library is returned all the same.
    static ClassLibrary* classes = [] {
        auto* library = new ClassLibrary();
        const char* root = std::getenv("QV_SOURCE_DIR");
        auto error = ApplicationClips::load(fs::path(root ? root : ".") / "package", *library);
        EXPECT_FALSE(error) << *error;
        return library;
    }();
    return *classes;
}

} // namespace

TEST(LoadingWithProgressView, aHalfBlackLayerWithTheSpinningIconAndOneLine)
{
    auto layer = std::make_shared<LoadingWithProgressView>(&packageClips());
    EXPECT_FALSE(layer->wantsBackKey());
    EXPECT_EQ(layer->backgroundLayer().drawing().bounds(), (Rect{0, 0, 960, 550}));
    ASSERT_EQ(layer->outerGroup().numElements(), 1);
    EXPECT_EQ(layer->outerGroup().elementAt(0).get(), &layer->animationArea());
    ASSERT_EQ(layer->animationArea().numElements(), 2);
    EXPECT_EQ(layer->animationArea().elementAt(0)->name(), "loadingIcon");
    EXPECT_EQ(layer->animationArea().elementAt(1)->name(), "loadingMessage");
    EXPECT_EQ(layer->loadingIcon().numChildren(), 1); // the spinner clip

    layer->updateLoadingMessage("37%");
    EXPECT_EQ(layer->loadingMessage().text(), "37%");
    // The line sits beside the icon, and the pair stays on the layer.
    EXPECT_GT(layer->loadingMessage().x(), 0);
    // Measured in the layer's own coordinates, so the limits are the layer's edges at 0 and 960.
    const Rect area = layer->animationArea().bounds(layer.get());
    EXPECT_GE(area.x, 0);
    EXPECT_LE(area.right(), 960);
}

TEST(LoadingWithProgressView, withoutTheIconClipTheLayerStillShowsItsText)
{
    ClassLibrary empty;
    auto layer = std::make_shared<LoadingWithProgressView>(&empty);
    // A clip the library lacks leaves the icon's place empty instead of failing, and the message
    // line works without it.
    EXPECT_EQ(layer->loadingIcon().numChildren(), 0);
    layer->updateLoadingMessage("Loading");
    EXPECT_EQ(layer->loadingMessage().text(), "Loading");
}
