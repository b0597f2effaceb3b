// The guided tours: which frames of the shipped configuration each kind of
// device keeps, the reading rules of the format, the order of the action
// codes a tour sends its screen, and the frames' texts and highlights.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../controllers/TourReading.h"
#include "ComponentsFixtures.h"
#include "WidgetKit.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "tutorials/TutorialArrowFrame.h"
#include "tutorials/TutorialParentHomeHighlights.h"
#include "tutorials/TutorialConfig.h"
#include "tutorials/TutorialsConfig.h"
#include "tutorials/TutorialsManager.h"

using namespace qv;

namespace {

// A file that cannot be opened gives an empty text instead of an error, which is why the device
// table asserts that the text is not empty before it reads any tour.
std::string shippedConfiguration()
{
    std::ifstream in(widgetkit::packageFolder() / "tutorials.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the part of each id after "frame-" with spaces, so an id ending in "frame-10d" adds "10d".
// The ids must contain "frame-", as the cut is made from where it is found.
std::string frameIds(TutorialsConfig& config, const char* tour)
{
    // A tour that is absent gives "(none)", while one whose frames were all dropped gives an empty
    // text, so a failed row tells the two apart.
    auto* t = config.getTutorial(tour);
    if (!t)
        return "(none)";
    std::string out;
    for (const auto& f : t->frames())
        out += (out.empty() ? "" : " ") + f.getID().substr(f.getID().find("frame-") + 6);
    return out;
}

// The table of the report: tour by tour, the frames kept for each pair of
// flags (desktop build, mobile data).
TEST(TutorialsConfig, theShippedToursKeepTheFramesThatFitTheDevice)
{
    const std::string text = shippedConfiguration();
    ASSERT_FALSE(text.empty());
    struct Row {
        bool desktop, mobileData;
        const char* home;
        const char* settings;
        const char* student;
    };
    // The desktop flag swaps frame 1 for 1d in the home tour and 10 for 10d in the settings tour.
    // Mobile data adds frame 7 to the home tour and puts 8 and 9 in place of 7 in the settings
    // tour. The student tour is the same in all four rows.
    const Row rows[] = {
        {false, false, "1 2 3 4 5 6", "1 2 3 4 5 6 7 10", "1 2 3 4 5 6 7"},
        {false, true, "1 2 3 4 5 6 7", "1 2 3 4 5 6 8 9 10", "1 2 3 4 5 6 7"},
        {true, false, "1d 2 3 4 5 6", "1 2 3 4 5 6 7 10d", "1 2 3 4 5 6 7"},
        {true, true, "1d 2 3 4 5 6 7", "1 2 3 4 5 6 8 9 10d", "1 2 3 4 5 6 7"},
    };
    for (const auto& row : rows) {
        // The flags are given to the constructor and decide which frames are kept, so each row
        // needs a configuration of its own.
        TutorialsConfig config(text, row.desktop, row.mobileData);
        ASSERT_TRUE(config.parsed());
        SCOPED_TRACE(std::string("desktop ") + (row.desktop ? "yes" : "no") + ", mobile data " +
                     (row.mobileData ? "yes" : "no"));
        EXPECT_EQ(frameIds(config, "parent-home"), row.home);
        EXPECT_EQ(frameIds(config, "parent-settings"), row.settings);
        EXPECT_EQ(frameIds(config, "student-home"), row.student);
    }
    // The first frames of the settings tour stand where the format puts them.
    TutorialsConfig config(text, false, false);
    const auto& f2 = config.getTutorial("parent-settings")->frames()[1];
    EXPECT_EQ(f2.getType(), "rounded-box-arrow");
    EXPECT_EQ(f2.clipName(), "tutorials_ps_frame_2");
    EXPECT_EQ(config.getTutorial("parent-settings")->frames()[0].getShowAction(), 1) << "the Lesson Settings tab";
}

TEST(TutorialsConfig, readingRulesAndNavigation)
{
    // The entries cover one rule each: no id, an id used twice, and frames with contradictory
    // flags. "never" asks for mobile data and for none, "no-build" for a mobile and a desktop
    // build; a frame must meet all its conditions, so neither fits any device. The two parent-home
    // entries count as one tour.
    const std::string text = R"({"tutorials": [
        {"frames": [{"type": "plain-text"}]},
        {"id": "parent-home", "frames": [{"type": "arrow", "id": "old"}]},
        {"id": "parent-home", "exit-action": "3", "frames": [
            {"type": "rounded-box-arrow", "id": "a-b", "show-action": 2, "highlight": "x", "info": {"x": 5}},
            {},
            {"id": "never", "mobileData": true, "noMobileData": true},
            {"id": "no-build", "mobile": true, "desktop": true, "mobileData": null}]}]})";
    TutorialsConfig config(text, false, true);
    ASSERT_EQ(config.size(), 1u) << "an entry without an id is skipped";
    auto* tour = config.getTutorial("parent-home");
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->getExitAction(), -1) << "a text is no number";
    ASSERT_EQ(tour->frames().size(), 2u) << "the later entry wins; frames for no device are dropped";
    const auto& a = tour->frames()[0];
    EXPECT_EQ(a.getID(), "a-b");
    // The clip name is "tutorials_" followed by the id with its hyphens turned into underscores.
    EXPECT_EQ(a.clipName(), "tutorials_a_b");
    EXPECT_EQ(a.getShowAction(), 2);
    // The highlight was given as the text "x", so it falls back to -1 just as the exit action
    // does.
    EXPECT_EQ(a.getHighlight(), -1);
    EXPECT_EQ(a.getInfoPoint().x, 5);
    // The info point gives x alone; the missing y is 0 and does not discard the x.
    EXPECT_EQ(a.getInfoPoint().y, 0);
    EXPECT_EQ(a.getInfoFrame().width, 50) << "no frame: a 50 x 50 opening at 0, 0";
    const auto& blank = tour->frames()[1];
    // The empty object has no conditions, so it is kept on every device and shows the defaults for
    // type, id and text.
    EXPECT_EQ(blank.getType(), "blank");
    EXPECT_EQ(blank.getID(), "-");
    EXPECT_EQ(blank.getText(), "-");

    // The tour's position starts before its first frame: there is no current frame until nextFrame
    // has been called once, and that call returns the first frame rather than the second.
    EXPECT_EQ(tour->currentFrame(), nullptr);
    EXPECT_TRUE(tour->hasNextFrame());
    EXPECT_EQ(tour->nextFrame()->getID(), "a-b");
    EXPECT_EQ(tour->nextFrame()->getID(), "-");
    EXPECT_FALSE(tour->hasNextFrame());
    EXPECT_EQ(tour->nextFrame(), nullptr);
    EXPECT_EQ(tour->nextFrame(), nullptr) << "past the end stays past the end";
    // reset goes back to before the first frame, so the next step gives "a-b" again even after the
    // tour ran past its end.
    tour->reset();
    EXPECT_EQ(tour->nextFrame()->getID(), "a-b");

    // Numbers beyond an int are no numbers: the defaults.
    TutorialsConfig large(R"({"tutorials": [{"id": "t", "exit-action": 1e20, "frames": [
        {"id": "f", "show-action": 3000000000, "hide-action": -1e300, "highlight": 2147483647}]}]})", false, true);
    ASSERT_NE(large.getTutorial("t"), nullptr);
    EXPECT_EQ(large.getTutorial("t")->getExitAction(), -1);
    ASSERT_EQ(large.getTutorial("t")->frames().size(), 1u);
    const auto& f = large.getTutorial("t")->frames()[0];
    // 3000000000 is above the largest int, 2147483647, so it is replaced by the default and
    // neither cut down nor wrapped round.
    EXPECT_EQ(f.getShowAction(), -1);
    EXPECT_EQ(f.getHideAction(), -1);
    // The largest int itself is still accepted; the limit is inclusive.
    EXPECT_EQ(f.getHighlight(), 2147483647);

    EXPECT_FALSE(TutorialsConfig("not json", false, false).parsed());
    // Valid JSON whose "tutorials" is not a list gives a configuration without tours, where broken
    // JSON above is reported by parsed().
    EXPECT_EQ(TutorialsConfig("{\"tutorials\": 4}", false, false).size(), 0u);
}

TEST(TutorialFrames, productPlaceholdersAreFilledOnceEach)
{
    // The product name is shared by the whole process, so it is copied here and put back at the
    // end. The checks in the loop are EXPECTs, which let the test run on to that last line when
    // one fails.
    const std::string saved = Config::PRODUCT_NAME;
    struct Case {
        const char* product;
        const char* text;
        const char* shown;
    };
    // The article follows the first letter whatever its case: "Orca" and "orca" both take "an",
    // "Zed-Uzurovor" takes "a". In the last case the second {PRODUCT} stays as written, because a
    // placeholder is replaced at its first place only.
    const Case cases[] = {
        {"Zed-Uzurovor", "{ARTICLE_PRODUCT} course", "a Zed-Uzurovor course"},
        {"Orca", "{ARTICLE_PRODUCT} course", "an Orca course"},
        {"orca", "{ARTICLE_PRODUCT}", "an orca"},
        {"Orca", "{PRODUCT} and {PRODUCT}", "Orca and {PRODUCT}"},
    };
    for (const auto& c : cases) {
        Config::PRODUCT_NAME = c.product;
        EXPECT_EQ(TutorialArrowFrame::frameText(c.text), c.shown) << c.product << " " << c.text;
    }
    Config::PRODUCT_NAME = saved;
}

// A tour of plain frames driven through the overlay's buttons on the manual clock.
struct TourFixture : widgetkit::StageFixture {
    // Frame n sends n when shown and 10 + n when hidden, and the tour's exit action is 9, so each
    // number in the codes list tells which frame or exit sent it. The student tour has a single
    // frame without codes.
    static constexpr const char* THREE = R"({"tutorials": [{"id": "parent-home", "exit-action": 9, "frames": [
        {"type": "plain-text", "id": "f1", "show-action": 1, "hide-action": 11},
        {"type": "plain-text", "id": "f2", "show-action": 2, "hide-action": 12},
        {"type": "plain-text", "id": "f3", "show-action": 3, "hide-action": 13}]},
        {"id": "student-home", "frames": [{"type": "plain-text", "id": "only"}]}]})";

    TourFixture()
    {
        // An empty result means the clips were loaded; any other text is the reason shown on
        // failure. Members are initialised before this body runs, so the manager already exists
        // here, but no tour has been started yet.
        EXPECT_EQ(qv::testing::loadPackageClips("buttons.json"), "");
        EXPECT_EQ(qv::testing::loadPackageClips("tutorials.json"), "");
    }
    // Moves the manual clock on in steps of 20 ms, so run(400) makes 20 frames. A time that is no
    // multiple of 20 is rounded up: run(30) makes two.
    void run(int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += 20)
            frame(20);
    }
    // Taps the middle of the item, measured in the coordinates of its root, then lets 400 ms pass
    // so that the step it sets off is over before the test looks at the result.
    void tapItem(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
        run(400);
    }
    // Gives an empty text when the button has no clip, the clip has no "tf_label" or that child is
    // no text box, so a missing label fails a comparison instead of crashing the test.
    std::string labelOf(const DynamicButton2& b) const
    {
        auto field = b.clip() ? b.clip()->childByName("tf_label") : nullptr;
        auto* text = dynamic_cast<platform::TextBox*>(field.get());
        return text ? text->text() : "";
    }

    TutorialsManager manager{THREE, false, false};
    std::vector<int> codes;
    int exits = 0;
    std::shared_ptr<platform::Container> screen = std::make_shared<platform::Container>();
    // Puts the screen on the stage and opens the tour on it, then runs 25 frames so that the first
    // note is in. The callbacks write to codes and exits of this fixture; a test that starts a
    // second tour clears codes itself if it wants to see the new ones alone.
    void start(const char* id = "parent-home")
    {
        stage->addChild(screen);
        manager.showTutorial(id, screen, [this](int code) { codes.push_back(code); }, 2, 0, [this] { ++exits; });
        run(500);
    }
};

TEST_F(TourFixture, playedToItsEndEachFrameShowsAndHidesInTurnAndNoExitActionGoes)
{
    start();
    ASSERT_TRUE(manager.isOpen());
    EXPECT_EQ(codes, (std::vector<int>{1}));
    EXPECT_EQ(manager.exitMode(), 2) << "the cross while frames remain";
    EXPECT_NE(manager.crossButton()->parent(), nullptr);
    tapItem(*manager.nextButton()->clip());
    // The incoming frame's show code goes out before the outgoing frame's hide code: 2 for f2,
    // then 11 for f1. A screen that acts on these codes gets them in that order.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 11}));
    tapItem(*manager.nextButton()->clip());
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 11, 3, 12}));
    EXPECT_EQ(manager.exitMode(), 0) << "on the last frame only Got it! ends the tour";
    EXPECT_EQ(manager.crossButton()->parent(), nullptr);
    EXPECT_EQ(labelOf(*manager.nextButton()), "Got it!");
    tapItem(*manager.nextButton()->clip());
    // The last tap has no next frame to show, so it adds just 13, the hide code of f3. The exit
    // action 9 is absent because the tour was played to its end.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 11, 3, 12, 13}));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(manager.isOpen());
    EXPECT_FALSE(manager.holder()->visible());
    EXPECT_EQ(labelOf(*manager.nextButton()), "Next") << "ready for the next tour";
    // The list of shown frames outlives the tour and can still be read after it has closed.
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"f1", "f2", "f3"}));
}

// A second tap on Next while the next frame is still coming in is not a
// second step: the tour moves one frame on, and on again once it is in.
TEST_F(TourFixture, twoTapsOnNextWhileAFrameComesInMoveOneFrameOn)
{
    start();
    // The place is worked out once, before the first tap, so that both taps land on the same point
    // whatever the button does in between.
    const auto r = manager.nextButton()->clip()->bounds(manager.nextButton()->clip()->root());
    const platform::Point at{r.x + r.width / 2, r.y + r.height / 2};
    input.tap(at);
    // A single 20 ms frame lies between the taps, far less than the 400 ms tapItem waits, so f2 is
    // still on its way in when the second tap comes.
    frame(20);
    input.tap(at);
    run(400);
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 11}));
    EXPECT_EQ(manager.exitMode(), 2) << "frames remain, so the cross stays";
    tapItem(*manager.nextButton()->clip());
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"f1", "f2", "f3"}));
}

TEST_F(TourFixture, theCrossLeavesEarlyWithTheExitActionAndWithoutTheFramesHideAction)
{
    start();
    tapItem(*manager.nextButton()->clip());
    // Clearing here leaves the codes of the first two frames out of the list compared below.
    codes.clear();
    // This request comes while a tour is open and is refused. Its callback adds 100, so a code
    // sent to it could not be mistaken for one of the open tour.
    manager.showTutorial("student-home", screen, [this](int code) { codes.push_back(100 + code); }, 2);
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"f1", "f2"})) << "one tour at a time";
    tapItem(*manager.crossButton());
    // f2 is on show when the cross is tapped and has the hide code 12, yet the list holds 9 alone.
    EXPECT_EQ(codes, (std::vector<int>{9}));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(manager.isOpen());
    // Played again from its first frame.
    codes.clear();
    start();
    EXPECT_EQ(codes, (std::vector<int>{1}));
}

// The screen under an open tour goes (a logout, the back key): the tour ends
// with it, so the next screen's tour shows; one asked for while a tour is
// really open is not shown, and its screen gets its "?" back.
TEST_F(TourFixture, aTourEndsWithItsScreenAndARefusedTourGivesItsScreenTheButtonBack)
{
    start();
    ASSERT_TRUE(manager.isOpen());
    // Nothing is tapped and no time passes: taking the screen off the stage closes the tour within
    // this very call.
    stage->removeChild(screen.get());
    EXPECT_FALSE(manager.isOpen());
    EXPECT_EQ(exits, 1) << "the leaving screen hears that its tour is over";
    auto next = std::make_shared<platform::Container>();
    stage->addChild(next);
    int back = 0;
    // A tour can be shown without an action callback; the end callback is separate and still
    // counts.
    manager.showTutorial("student-home", next, nullptr, 2, 0, [&] { ++back; });
    run(500);
    ASSERT_TRUE(manager.isOpen());
    EXPECT_EQ(manager.holder()->parent(), next.get());
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"only"}));
    manager.showTutorial("parent-home", next, nullptr, 2, 0, [&] { ++back; });
    // Both requests share this counter, but the student tour is still open, so the 1 comes from
    // the refused request, whose end callback is called at once without running the clock.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(manager.shownFrames(), (std::vector<std::string>{"only"}));
}

TEST_F(TourFixture, aToursIdThatIsNotConfiguredEndsAtOnceAndGivesTheScreenItsButtonBack)
{
    TutorialsManager empty{R"({"tutorials": []})", false, false};
    int back = 0;
    // "parent-settings" is an id the manager knows, though this configuration holds no such tour,
    // so the request ends at once through its end callback. The unknown id below gets no callback
    // at all, and the count stays at 1.
    empty.showTutorial("parent-settings", screen, nullptr, 2, 0, [&] { ++back; });
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(empty.isOpen());
    empty.showTutorial("no-such-tour", screen, nullptr, 2, 0, [&] { ++back; });
    EXPECT_EQ(back, 1) << "an id that is not a tour is ignored";
    // A one-frame tour shows Got it! at once and no way out but it.
    start("student-home");
    // The single frame is also the last one, so the exit mode is 0 although start passes 2.
    EXPECT_EQ(manager.exitMode(), 0);
    EXPECT_EQ(labelOf(*manager.nextButton()), "Got it!");
}

// Builds a stand-alone body with the tile names the layer looks for, then reads the drawing order
// from child indexes: a tile with a higher index than "dimmer" lies above the grey sheet, one with
// a lower index below it.
TEST_F(TourFixture, theParentHomeHighlightsBringOneTileForwardAndGreyTheRest)
{
    auto body = std::make_shared<platform::Container>();
    for (const char* name : {"gradebook_mc", "settings_mc", "students_mc", "ebook_mc", "password_mc", "loadingEbook"}) {
        auto tile = std::make_shared<platform::Container>();
        tile->setName(name);
        tile->addChild(std::make_shared<platform::Container>())->setName("btn");
        body->addChild(tile);
    }
    // The constructor already changes the body it is given: it removes "loadingEbook", takes the
    // "btn" child out of the tiles and adds the "dimmer" sheet.
    auto layer = std::make_shared<TutorialParentHomeHighlights>(body);
    EXPECT_EQ(body->childByName("loadingEbook"), nullptr);
    EXPECT_EQ(body->childByName("gradebook_mc") ? std::static_pointer_cast<platform::Container>(
                                                      body->childByName("gradebook_mc"))
                                                      ->childByName("btn")
                                                : nullptr,
              nullptr)
        << "the copies take no taps";
    auto index = [&](const char* name) { return body->childIndex(body->childByName(name).get()); };
    const int dimmer = [&] { return body->childIndex(body->childByName("dimmer").get()); }();
    EXPECT_GT(index("gradebook_mc"), dimmer) << "state 0: every tile above the sheet";
    layer->highlight(2);
    // highlight reorders the children, so the sheet's index has to be read again after each call;
    // the earlier value no longer holds.
    const int sheet = body->childIndex(body->childByName("dimmer").get());
    EXPECT_GT(index("settings_mc"), sheet);
    EXPECT_LT(index("gradebook_mc"), sheet);
    EXPECT_FALSE(body->childByName("gradebook_mc")->filters().empty()) << "greyed";
    EXPECT_TRUE(body->childByName("settings_mc")->filters().empty());
    // A number without a tile is not the same as state 0: here every tile goes below the sheet,
    // where state 0 leaves them above it.
    layer->highlight(5);
    const int sheet5 = body->childIndex(body->childByName("dimmer").get());
    for (const char* name : {"gradebook_mc", "settings_mc", "students_mc", "ebook_mc", "password_mc"})
        EXPECT_LT(index(name), sheet5) << name << ": no tile has number 5";
    layer->move(10, 65);
    layer->scale(0.5);
    auto sheetItem = body->childByName("dimmer");
    // The sheet moves and scales with the layer, so it must undo both: its scale is 1 / 0.5 = 2
    // and its x is -10 / 0.5 = -20.
    EXPECT_DOUBLE_EQ(sheetItem->scaleX(), 2) << "the sheet covers the design area at any scale";
    EXPECT_DOUBLE_EQ(sheetItem->x(), -20);
}

// The home screens lay their tiles out in code: the tour's copy of a tile lies
// where the screen shows the tile of that name, also after the screen moved
// it, and a tile the screen left out has no copy on show.
TEST_F(TourFixture, theHighlightedTilesLieWhereTheScreenShowsTheirNamesakes)
{
    // body holds the tour's copies and shown the screen's own tiles. All three names get a copy,
    // but students_mc is skipped before its tile is made, so that copy has no namesake.
    auto body = std::make_shared<platform::Container>();
    auto shown = std::make_shared<platform::Container>();
    shown->moveTo(30, 65);
    screen->addChild(shown);
    for (const char* name : {"gradebook_mc", "settings_mc", "students_mc"}) {
        auto copy = std::make_shared<platform::Container>();
        copy->setName(name);
        body->addChild(copy);
        if (std::string(name) == "students_mc")
            continue;
        auto tile = std::make_shared<platform::Container>();
        tile->setName(name);
        shown->addChild(tile);
    }
    shown->childByName("gradebook_mc")->moveTo(8, 73);
    shown->childByName("settings_mc")->moveTo(308, 73);
    stage->addChild(screen);
    auto layer = std::make_shared<TutorialParentHomeHighlights>(body);
    layer->move(0, 65);
    screen->addChild(layer); // the overlay lies on the screen too
    // The layer is now a child of the screen it follows, so the search for namesakes must pass
    // over the layer's own copies. Otherwise the students_mc copy would find itself and stay
    // visible.
    layer->followScreen(screen);
    layer->highlight(2);
    auto at = [](const platform::DisplayItem& item) { return item.localToGlobal({0, 0}); };
    // The tile at (8, 73) lies in a container at (30, 65), which makes (38, 138) on the stage.
    // Positions are compared there because the layer has an offset of its own; a copy given the
    // tile's plain coordinates would miss the 30.
    EXPECT_EQ(at(*body->childByName("gradebook_mc")), (platform::Point{38, 138}));
    EXPECT_EQ(at(*body->childByName("settings_mc")), (platform::Point{338, 138}));
    EXPECT_TRUE(body->childByName("settings_mc")->visible());
    EXPECT_FALSE(body->childByName("students_mc")->visible()) << "not on the screen";
    shown->childByName("settings_mc")->moveTo(508, 268);
    layer->highlight(1);
    // followScreen is not called again; highlight reads the tile positions anew. 508 + 30 and 268
    // + 65 give (538, 333).
    EXPECT_EQ(at(*body->childByName("settings_mc")), (platform::Point{538, 333}));
}

// Every note of the shipped tours, on every kind of device, shows its whole
// text inside its note, and the note lies on the screen.
TEST_F(TourFixture, everyShippedNoteShowsItsWholeTextOnEveryDevice)
{
    // These clips are needed on top of those the fixture loads, and the test stops here if one
    // cannot be loaded.
    for (const char* file : {"parent.json", "student.json"})
        ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
    const std::string text = shippedConfiguration();
    stage->addChild(screen);
    for (bool desktop : {false, true})
        for (bool mobileData : {false, true}) {
            TutorialsManager shipped{text, desktop, mobileData};
            for (const char* tour : {"parent-home", "parent-settings", "student-home"}) {
                shipped.showTutorial(tour, screen, nullptr, 2);
                run(500);
                // The limit of 20 keeps a tour that does not move on from looping for ever; the
                // longest shipped tour keeps 9 frames. If the limit is reached, the check after
                // the loop fails because the tour is still open.
                for (int guard = 0; guard < 20 && shipped.isOpen(); ++guard) {
                    auto frame = std::dynamic_pointer_cast<platform::Container>(shipped.currentFrame());
                    ASSERT_NE(frame, nullptr);
                    // The configuration's current frame moves along with the note on show, so its
                    // id names the faulty frame in the message.
                    const auto* config = shipped.config().getTutorial(tour)->currentFrame();
                    ASSERT_NE(config, nullptr);
                    EXPECT_EQ(controllertest::tourreading::noteFaults(*frame, 960, 550), "")
                        << config->getID() << (desktop ? ", desktop" : ", device")
                        << (mobileData ? ", mobile data" : "");
                    // On the last frame this same button ends the tour, which closes the loop and
                    // leaves the manager free for the next tour.
                    tapItem(*shipped.nextButton()->clip());
                }
                EXPECT_FALSE(shipped.isOpen()) << tour;
            }
        }
}

} // namespace

namespace {

// Reports mobile data as present and counts how often it is asked, so the test can tell one read
// from two.
struct CountingMobileData : qv::IMobileData {
    int reads = 0;
    bool present() override
    {
        ++reads;
        return true;
    }
};

} // namespace

// The one manager takes the mobile-data flag from its seam when it is made,
// and a later call does not ask again; with the seam empty it is made all
// the same.
TEST(TutorialsManagerInstance, readsTheMobileDataFlagOnceWhenMade)
{
    auto probe = std::make_shared<CountingMobileData>();
    // An instance made earlier in this process would be returned as it is, without a read, so it
    // has to go before the probe is put in place.
    TutorialsManager::destroyInstance();
    TutorialsManager::mobileData().fill(probe);
    TutorialsManager::getInstance();
    TutorialsManager::getInstance();
    EXPECT_EQ(probe->reads, 1);
    TutorialsManager::destroyInstance();
    // The old instance is destroyed first, so the next getInstance really makes a new one with
    // nothing in the seam.
    TutorialsManager::mobileData().fill(nullptr);
    TutorialsManager::getInstance();
    EXPECT_TRUE(TutorialsManager::exists());
    TutorialsManager::destroyInstance();
    // Still 1: the second instance was made without the probe. The test keeps its own pointer to
    // the probe, so the count can be read after the seam was emptied.
    EXPECT_EQ(probe->reads, 1);
}
