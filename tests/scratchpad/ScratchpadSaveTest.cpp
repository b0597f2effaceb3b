// The student's road with the scratchpad: strokes drawn through the input
// layer over a problem, closed with the back button, the sketch stored on
// the device and sent to the course server on loopback; after a wipe of the
// device the synchronisation brings it back and it is drawn the same.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ScratchpadKit.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "FacadeFixtures.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"

namespace qv {
namespace {

using facadetest::ServerPeer;
using platform::Point;
using scratchpadkit::Pointer;
using scratchpadkit::StandInLesson;

class ScratchpadSaveTest : public facadetest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        loop.setFrameRate(24);
        platform::Tweener::reset();
        ASSERT_EQ(testing::loadPackageClips("scratchpad.json"), "");
        ASSERT_EQ(testing::loadPackageClips("buttons.json"), "");
        GradeData::destroyInstance();
        GradeDataRegistration::registerWith(QVModel::services());
        stage = std::make_shared<platform::Stage>(960, 550);
        input = std::make_unique<platform::InputRouter>(stage);
        pointer = std::make_unique<Pointer>(Pointer{*input});
        lesson = std::make_unique<StandInLesson>(stage);
        control = std::make_unique<ScratchpadControl>(*lesson);
        lesson->control = control.get();
    }
    void TearDown() override
    {
        lesson->control = nullptr;
        if (lesson->pad)
            lesson->processRemoveScratchpad();
        control.reset();
        lesson.reset();
        input.reset();
        stage.reset();
        platform::Tweener::reset();
        GradeData::destroyInstance();
        ModelFixture::TearDown();
        _peer.reset();
    }

    // Ann (student 11) logged in on enrolment 201.
    void annLoggedIn()
    {
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model->getGradeData()->setCurrentSubscription(sub);
        student = std::make_shared<StudentSubscription>();
        student->id = 11;
        student->firstname = "Ann";
        student->subscriptionId = 201;
        model->getStudentSubscriptionData()->setLoggedInStudent(student);
    }
    void online()
    {
        _peer = std::make_unique<ServerPeer>();
        makeOnlineModel(*_peer);
        annLoggedIn();
    }

    Scratchpad& open()
    {
        lesson->screen->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD), true);
        EXPECT_TRUE(lesson->pad);
        // The stored sketch is read from the database in the background.
        settle([&] { return lesson->pad && lesson->pad->paperIndex() >= 0; });
        return *lesson->pad;
    }
    void drawSomeStrokes()
    {
        pointer->stroke({{200, 300}, {230, 280}, {260, 300}, {290, 330}, {320, 300}});
        pointer->line({200, 380}, 180, 12);
        pointer->tap(lesson->pad->drawControls()->eraseButton());
        pointer->stroke({{300, 380}, {302, 381}});
        pointer->tap(lesson->pad->drawControls()->undoButton());
        pointer->tap(lesson->pad->drawControls()->writeButton());
        lesson->pad->drawer()->setColorByNumber(0xDD312C);
        pointer->stroke({{600, 200}, {650, 260}, {700, 200}, {750, 260}});
    }
    void back()
    {
        auto backBtn = lesson->pad->uiContainer()->childByName("backBtn");
        pointer->tapAt(backBtn);
    }
    std::shared_ptr<GradeData> store() { return model->getGradeData(); }
    std::optional<bool> await(const std::function<void(GradeData::Callback)>& start, int maxMs = 10000)
    {
        std::optional<bool> out;
        start([&out](bool ok) { out = ok; });
        settle([&] { return out.has_value(); }, maxMs);
        return out;
    }

    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::InputRouter> input;
    std::unique_ptr<Pointer> pointer;
    std::unique_ptr<StandInLesson> lesson;
    std::unique_ptr<ScratchpadControl> control;
    std::shared_ptr<StudentSubscription> student;
    std::unique_ptr<ServerPeer> _peer;
};

TEST_F(ScratchpadSaveTest, sketchSavedWithTheServerComesBackAfterAWipeAndDrawsTheSame)
{
    online();
    Scratchpad& pad = open();
    drawSomeStrokes();
    ASSERT_EQ(pad.strokeCount(), 3);
    const auto drawn = scratchpadkit::ScratchpadFixture::renderStrokes(pad);

    back();
    EXPECT_EQ(lesson->loadingShown, 1);
    ASSERT_TRUE(settle([&] { return !control->saving(); }, 8000));
    EXPECT_EQ(lesson->pad, nullptr) << "the layer is gone";
    EXPECT_EQ(lesson->loadingRemoved, 1);
    EXPECT_FALSE(lesson->problemHidden);

    const std::string stored = sql("SELECT sketchdata FROM sketches WHERE lti = 'QV.PC.L001.P01' AND sub_id = 201");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(_peer->query("SELECT sketchdata FROM sketch WHERE sub_id = 201 AND lti = 'QV.PC.L001.P01'"), stored);
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "0") << "the server's reply took the queue row away";
    // The settings went with the student's preferences.
    const Json prefs = UserPreference::fromURLEncodedJSON(student->preferencesRawData).scratchpad();
    EXPECT_EQ(prefs.value("colorValue", -1), 0xDD312C);

    // Wipe the device's grades and sketches; the synchronisation fetches the sketch back.
    ASSERT_EQ(await([&](auto cb) { store()->clearGradeData(cb); }), true);
    ASSERT_EQ(sql("SELECT count(*) FROM sketches"), "0");
    ASSERT_EQ(await([&](auto cb) { store()->refreshFromServer(cb); }, 15000), true);
    EXPECT_EQ(sql("SELECT sketchdata FROM sketches WHERE lti = 'QV.PC.L001.P01'"), stored);

    Scratchpad& again = open();
    ASSERT_EQ(again.strokeCount(), 3);
    EXPECT_FALSE(again.drawingHasChanged());
    EXPECT_EQ(again.colorValue(), 0xDD312Cu) << "the student's pencil came back too";
    const auto redrawn = scratchpadkit::ScratchpadFixture::renderStrokes(again);
    int differing = 0;
    for (int y = 0; y < drawn->height(); y += 1)
        for (int x = 0; x < drawn->width(); x += 1)
            differing += drawn->getPixel(x, y) != redrawn->getPixel(x, y);
    EXPECT_EQ(differing, 0);
    int inked = 0;
    for (int y = 700; y < 900; ++y)
        for (int x = 1100; x < 1800; ++x)
            inked += redrawn->getPixel(x, y) != 0xFFFFFF;
    EXPECT_GT(inked, 1000) << "the strokes are drawn, not an empty sheet";
}

// Closing after only changing the pencil saves the preferences and writes no sketch.
TEST_F(ScratchpadSaveTest, closingWithoutDrawingWritesNoSketch)
{
    online();
    Scratchpad& pad = open();
    pad.drawer()->setColorByNumber(0x375982);
    back();
    ASSERT_TRUE(settle([&] { return !control->saving() && !lesson->pad; }, 5000));
    EXPECT_EQ(lesson->loadingShown, 0);
    EXPECT_EQ(sql("SELECT count(*) FROM sketches"), "0");
    EXPECT_EQ(UserPreference::fromURLEncodedJSON(student->preferencesRawData).scratchpad().value("colorValue", -1),
        0x375982);
}

// A write the device refuses keeps the sketch for the next opening, which
// stores it first and shows it; offline the upload waits in the queue.
TEST_F(ScratchpadSaveTest, aFailedDeviceWriteKeepsTheSketchForTheNextOpening)
{
    makeOfflineModel();
    annLoggedIn();
    open();
    drawSomeStrokes();
    sql("ALTER TABLE sketches RENAME TO sketches_away");
    back();
    ASSERT_TRUE(settle([&] { return !control->saving(); }, 5000));
    ASSERT_TRUE(control->unsavedSketch());
    EXPECT_EQ(control->unsavedSketch()->lti, "QV.PC.L001.P01");
    EXPECT_GE(scratchpadkit::logLinesWith("kept for later"), 1);

    sql("ALTER TABLE sketches_away RENAME TO sketches");
    Scratchpad& again = open();
    settle([&] { return !control->unsavedSketch(); });
    EXPECT_FALSE(control->unsavedSketch());
    EXPECT_EQ(again.strokeCount(), 3);
    EXPECT_EQ(sql("SELECT count(*) FROM sketches WHERE lti = 'QV.PC.L001.P01'"), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "1") << "queued for the next synchronisation";
}

// A server that takes the requests and never answers: the settings wait and
// the sketch's upload each end on their bound, the layer is closed, nothing
// is lost from the device and the exit is not continued from here.
TEST_F(ScratchpadSaveTest, aSilentServerCannotKeepTheSaveChainWaiting)
{
    online();
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(silent, 16), 0);
    socklen_t len = sizeof addr;
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    ServerSettings::Overrides o;
    o.serverUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    o.contentUrl = _peer->url() + "/content";
    o.apiKey = courseserver::DEFAULT_API_KEY;
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);

    // The transport gives up on its own after a minute of real time, and its
    // failure would answer the upload; a slow run (sanitizers, a loaded
    // machine) may reach that before the wait here ends on the manual clock.
    // Only the server's silence is under test.
    Communications::setRequestTimeout(10 * 60 * 1000);
    lesson->exitHeld = true;
    open();
    drawSomeStrokes();
    back();
    const int bound = static_cast<int>(ScratchpadControl::PREFERENCES_WAIT_MS + ScratchpadControl::SERVER_WAIT_MS) + 2000;
    EXPECT_TRUE(settle([&] { return !control->saving(); }, bound));
    EXPECT_EQ(lesson->pad, nullptr);
    EXPECT_EQ(sql("SELECT count(*) FROM sketches"), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "1") << "the upload waits for the next synchronisation";
    EXPECT_EQ(lesson->exitContinued, 0);
    Communications::reset();
    close(silent);
}

} // namespace
} // namespace qv
