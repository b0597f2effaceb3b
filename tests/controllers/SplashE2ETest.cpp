// The splash at a start of the program against the course server on
// loopback: the first frame drawn is the splash over the whole stage, the
// next one the login screen, which goes on to the student selector; the
// splash never comes back.

#include "ControllerKit.h"
#include "platform/display/Shape.h"
#include "views/screens/Preloader.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

class SplashE2E : public AppFixture {
protected:
    struct Frame {
        bool splash = false;             // the splash is on the stage
        std::string underTheMiddle;      // the screen type a tap at the middle reaches, or "splash"
        bool loginActive = false;
    };

    void SetUp() override
    {
        AppFixture::SetUp();
        server = std::make_unique<qv::testing::SampleServer>("qv-splash");
        useServer(server->url());
        auto m = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*m));
        ASSERT_NO_FATAL_FAILURE(closeDevice(m));
    }
    void TearDown() override
    {
        shell->setFrameHandler(nullptr);
        AppFixture::TearDown();
        server.reset();
    }

    // What the shell draws, frame by frame (the host draws after each frame).
    void recordFrames()
    {
        shell->setFrameHandler([this] {
            Frame f;
            f.splash = splashOnStage() != nullptr;
            auto& stage = shell->stage();
            const platform::Point middle{stage.stageWidth() / 2, stage.stageHeight() / 2};
            for (const platform::DisplayItem* d = stage.itemAt(stage.globalToLocal(middle)); d; d = d->parent()) {
                if (dynamic_cast<const Preloader*>(d)) {
                    f.underTheMiddle = "splash";
                    break;
                }
                if (auto* screen = dynamic_cast<const platform::Screen*>(d)) {
                    f.underTheMiddle = screen->typeName();
                    break;
                }
            }
            f.loginActive = login() != nullptr;
            frames.push_back(f);
        });
    }

    std::unique_ptr<qv::testing::SampleServer> server;
    std::vector<Frame> frames;
};

} // namespace

TEST_F(SplashE2E, theSplashIsTheFirstFrameAndGoesOnceTheLoginScreenIsUp)
{
    recordFrames();
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    // Before any frame: the splash lies over the stage, artwork over the backdrop.
    auto splash = splashOnStage();
    ASSERT_NE(splash, nullptr) << "the splash is shown from the start";
    EXPECT_TRUE(splash->showingSplash());
    ASSERT_NE(splash->splashScreen(), nullptr) << "the login artwork";
    ASSERT_NE(splash->backdrop(), nullptr);
    EXPECT_EQ(shell->stage().children().back(), splash) << "above everything";
    const auto covers = splash->backdrop()->bounds(&shell->stage());
    EXPECT_EQ(covers.width, shell->stage().stageWidth());
    EXPECT_EQ(covers.height, shell->stage().stageHeight());
    EXPECT_DOUBLE_EQ(splash->splashScreen()->scaleX(), 1.0) << "the design stage's own size";

    ASSERT_TRUE(settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10))
        << "last step " << (controller() ? controller()->startupStep() : "no controller");
    ASSERT_GE(frames.size(), 2u);
    EXPECT_TRUE(frames[0].splash);
    EXPECT_EQ(frames[0].underTheMiddle, "splash") << "the first frame shows the splash";
    EXPECT_TRUE(frames[0].loginActive) << "the first screen was up under it";
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_FALSE(frames[i].splash) << "frame " << i;
        EXPECT_NE(frames[i].underTheMiddle, "splash") << "frame " << i;
    }
    EXPECT_EQ(frames[1].underTheMiddle, "LoginView");
    EXPECT_EQ(splash->numChildren(), 0u) << "the splash let its artwork and backdrop go";
    EXPECT_EQ(splash->splashScreen(), nullptr);
    EXPECT_EQ(*selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
}

// A wide device of 2340 x 1080 pixels at two pixels a point: the artwork is
// fitted as the screens are (as high as the stage, centred), the backdrop
// covers the whole stage.
TEST_F(SplashE2E, onAWideDeviceTheArtworkIsFittedAndTheBackdropCoversTheStage)
{
    shell->setWindowSize(2340, 1080, 2);
    recordFrames();
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    auto splash = splashOnStage();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->splashScreen(), nullptr);
    const double width = shell->stage().stageWidth(), height = shell->stage().stageHeight();
    ASSERT_EQ(width, 1170);
    ASSERT_EQ(height, 540);
    EXPECT_NEAR(splash->splashScreen()->scaleX(), 540.0 / 550.0, 1e-9);
    EXPECT_NEAR(splash->splashScreen()->x(), (1170 - 960 * 540.0 / 550.0) / 2, 1e-6);
    EXPECT_NEAR(splash->splashScreen()->y(), 0, 1e-9);
    const auto covers = splash->backdrop()->bounds(&shell->stage());
    EXPECT_EQ(covers.width, width);
    EXPECT_EQ(covers.height, height);
    // The navigator sits where the artwork sat: the login screen takes over in place.
    EXPECT_NEAR(app->navigator().x(), splash->splashScreen()->x(), 1e-6);
    EXPECT_NEAR(app->navigator().scaleX(), splash->splashScreen()->scaleX(), 1e-9);
    ASSERT_TRUE(settle([&] { return frames.size() >= 2; }, 2000, 5));
    EXPECT_EQ(frames[0].underTheMiddle, "splash");
    EXPECT_EQ(frames[1].underTheMiddle, "LoginView");
}
