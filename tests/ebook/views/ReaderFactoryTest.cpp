/*
 * Compares widgets made by the reader's factory with the same widgets made by hand. Each table row
 * holds two makers, and the fixture puts both results on the stage, lays them out, lets the same
 * time pass and turns them into text, so a difference in clip, setting or layout shows up as a
 * difference between two strings. The second test checks scroll tracks and scroll bars directly,
 * by size, stretching grid and class. The factories are shared instances, while the stage is
 * emptied after each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "BuiltTree.h"
#include "ViewsKit.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/Directions.h"
#include "components/ui/HScrollBar.h"
#include "components/ui/ScrollBarConfig.h"
#include "components/ui/VScrollBar.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/MultipageTutorial.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/ui/MainTabItem.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabItem.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/TutorialFrame.h"
#include "ebook/vo/TutorialsConfig.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::ebook;

namespace {

using qv::testing::builtTree;

using Made = std::shared_ptr<platform::DisplayItem>;

struct ReaderFactory : viewskit::StageFixture {
    UIFactory& widgets = UIFactory::getInstance();
    ButtonsFactory& buttons = ButtonsFactory::getInstance();

    // Builds and lays out the widget as its holder would, then describes it.
    std::string built(const Made& item)
    {
        // The widget joins the stage before it is validated, as its holder would do it. Plain
        // containers are not UIAbstract and skip that step. Both sides of a comparison get the
        // same 50 ms, so anything that changes with time is described at the same age.
        stage->addChild(item);
        if (auto* widget = dynamic_cast<UIAbstract*>(item.get()))
            widget->validate();
        pass(50);
        return builtTree(*item);
    }
};

} // namespace

// Each builder that chooses a look against the widget made by hand with the
// clips and settings that look is drawn from.
TEST_F(ReaderFactory, buildersGiveTheirWidgetsTheirLooks)
{
    const std::string contents(UIKeys::CONTENT_TUTORIAL), index(UIKeys::INDEXES_TUTORIAL),
        highlights(UIKeys::HIGHLIGHT_TUTORIAL);
    // An offset away from zero, with different x and y, makes it visible if a builder drops the
    // value or swaps its parts.
    const platform::Point offset{6, 11};
    const std::string frame = "ebook4_multipage_tutorial_";
    using Align = TutorialFrame::Align;
    // An empty frame would say little about where its texts go, so both the made and the expected
    // frame are filled with the same label, button and page number before they are compared.
    auto page = [](std::shared_ptr<TutorialFrame> p) -> Made {
        p->setLabel("Tap a colour, then hold on a line of the page");
        p->setButton("Next");
        p->setPage(2);
        return p;
    };
    const auto mainConfig = DataFactory::getTabsConfig({{"gap", -35}, {"autoSelect", true}, {"autoSelected", 0}});
    // The raw string needs a delimiter of its own: the sublabel ends in a bracket followed by a
    // quote, which would close a plain raw string early. The letters below contain no such pair.
    const auto mainItems = DataFactory::getTabsData(
        Json::parse(R"json([{"key":0,"label":"Table of Contents","sublabel":"(includes Appendices)"},{"key":1,"label":"Index"}])json"));
    const auto letterConfig = DataFactory::getTabsConfig({{"gap", -11}});
    const auto letters = DataFactory::getTabsData(Json::parse(R"([{"key":0,"label":"#"},{"key":1,"label":"A"},{"key":2,"label":"B"}])"));
    // Rows keep functions, not finished widgets, so a widget is built while its row is being
    // checked and a second call can be compared with the first. The lambdas refer to the locals
    // above by reference and must not outlive this test.
    struct Row {
        const char* builder;
        std::function<Made()> made;
        std::function<Made()> expected;
        std::function<bool(const platform::DisplayItem&)> isItsClass;
    };
    // The argument is a typed null pointer that serves only to name the class. The check also
    // accepts subclasses, so for the plain Container row it is the comparison of the trees that
    // tells an empty container from a real widget.
    auto is = [](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return [](const platform::DisplayItem& item) { return dynamic_cast<const T*>(&item) != nullptr; };
    };
    const std::vector<Row> rows = {
        {"getTutorial contents",
         [&] { return widgets.getTutorial(contents, 1920, 1100, TutorialsConfig::getLabels(contents), offset, buttons); },
         [&] {
             // The key chooses the clip: contents gets the toc picture and index, in the next row,
             // the indices one. Labels, offset and buttons are passed on unchanged.
             return std::make_shared<StaticTutorial>(contents, 1920, 1100, TutorialsConfig::getLabels(contents),
                                                     "ebook4_toc_tutorial", offset, buttons);
         },
         is((StaticTutorial*)nullptr)},
        {"getTutorial index",
         [&] { return widgets.getTutorial(index, 1920, 1100, TutorialsConfig::getLabels(index), offset, buttons); },
         [&] {
             return std::make_shared<StaticTutorial>(index, 1920, 1100, TutorialsConfig::getLabels(index),
                                                     "ebook4_indices_tutorial", offset, buttons);
         },
         is((StaticTutorial*)nullptr)},
        {"getTutorial highlighting, which takes no offset",
         [&] { return widgets.getTutorial(highlights, 1920, 1100, TutorialsConfig::getLabels(highlights), offset, buttons); },
         [&] {
             // This tutorial has several pages and is built without the offset and the buttons,
             // although the builder is given both.
             return std::make_shared<MultipageTutorial>(highlights, 1920, 1100, TutorialsConfig::getLabels(highlights));
         },
         is((MultipageTutorial*)nullptr)},
        {"getTutorial of another key",
         [&] { return widgets.getTutorial("no-such-tutorial", 1920, 1100, {"a"}, offset, buttons); },
         [] { return std::make_shared<platform::Container>(); }, is((platform::Container*)nullptr)},
        {"getTutorialFrame 0", [&] { return page(widgets.getTutorialFrame(0)); },
         [&] {
             // The builder counts from 0 and the animation clips from 1, so frame 0 plays anim_1
             // and frame 2 plays anim_3. The first three share one frame and one content clip; the
             // third differs from the others in its alignment and in taking 20 where they take 22.
             return page(std::make_shared<TutorialFrame>(frame + "frame_1", frame + "content_1", frame + "anim_1",
                                                         Align::Middle, 22));
         },
         is((TutorialFrame*)nullptr)},
        {"getTutorialFrame 1", [&] { return page(widgets.getTutorialFrame(1)); },
         [&] {
             return page(std::make_shared<TutorialFrame>(frame + "frame_1", frame + "content_1", frame + "anim_2",
                                                         Align::Middle, 22));
         },
         is((TutorialFrame*)nullptr)},
        {"getTutorialFrame 2", [&] { return page(widgets.getTutorialFrame(2)); },
         [&] {
             return page(std::make_shared<TutorialFrame>(frame + "frame_1", frame + "content_1", frame + "anim_3",
                                                         Align::Bottom, 20));
         },
         is((TutorialFrame*)nullptr)},
        {"getTutorialFrame 3", [&] { return page(widgets.getTutorialFrame(3)); },
         [&] {
             // From index 3 on, the second frame and content clips are used and there is no
             // animation. Index 3 alone has the extra shift of 30 downwards.
             return page(std::make_shared<TutorialFrame>(frame + "frame_2", frame + "content_2", "", Align::Bottom, 20,
                                                         platform::Point{0, 30}));
         },
         is((TutorialFrame*)nullptr)},
        {"getTutorialFrame 6, past the last page", [&] { return page(widgets.getTutorialFrame(6)); },
         [&] {
             // An index past the last page still gives a usable frame: the look of page 3, but
             // with 22 in place of 20 and without the shift.
             return page(
                 std::make_shared<TutorialFrame>(frame + "frame_2", frame + "content_2", "", Align::Bottom, 22));
         },
         is((TutorialFrame*)nullptr)},
        {"getMainTabsMenu", [&] { return widgets.getMainTabsMenu(mainConfig, mainItems); },
         [&] { return std::make_shared<MainTabsMenu>(mainConfig, mainItems); }, is((MainTabsMenu*)nullptr)},
        {"getNumTabsMenu", [&] { return widgets.getNumTabsMenu(letterConfig, letters); },
         [&] { return std::make_shared<NumTabsMenu>(letterConfig, letters); }, is((NumTabsMenu*)nullptr)},
        {"getMainTabsItem", [&] { return widgets.getMainTabsItem(0); },
         [&] { return std::make_shared<MainTabItem>(0); }, is((MainTabItem*)nullptr)},
        {"getNumTabsItem", [&] { return widgets.getNumTabsItem(1); },
         [&] { return std::make_shared<NumTabItem>(1); }, is((NumTabItem*)nullptr)},
        {"getHighlightSign", [&] { return widgets.getHighlightSign(); },
         [] {
             // Called without a name, the builder wraps this clip. For a name that is not in the
             // library, the next row expects a sign around an empty container and not a null
             // pointer.
             return std::make_shared<HighlightSign>(
                 platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_highlights_sign"));
         },
         is((HighlightSign*)nullptr)},
        {"getHighlightSign of a clip the package lacks", [&] { return widgets.getHighlightSign("no_such_sign"); },
         [] { return std::make_shared<HighlightSign>(std::make_shared<platform::Container>()); },
         is((HighlightSign*)nullptr)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.builder);
        auto made = row.made();
        ASSERT_NE(made, nullptr);
        // Through a reference, typeid names the class the object really has, which is what a
        // failed row should print.
        const auto& widget = *made;
        EXPECT_TRUE(row.isItsClass(widget)) << typeid(widget).name();
        // The first widget is still held here, so the second cannot be given its address and the
        // pointers differ only if two objects were made.
        EXPECT_NE(row.made(), made) << "every call makes a new widget";
        auto expected = row.expected();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(built(made), built(expected));
        // Both widgets of the row are still on the stage; they are cleared so that the next row
        // begins with an empty one.
        stage->removeChildren();
    }
}

// The toolkit's parts the reader asks for: the track picture by direction,
// stretched only in its middle, and the bar's class by the settings' direction.
TEST_F(ReaderFactory, toolkitPartsFollowTheirDirection)
{
    struct Track {
        std::string direction;
        const char* clip;
    };
    // Only the exact vertical direction picks the vertical picture. An unknown word such as
    // diagonal falls back to the horizontal one.
    for (const auto& t : {Track{Directions::VERTICAL, "ebook4_scroll_track"},
                          Track{Directions::HORIZONTAL, "ebook4_scroll_track_hor"}, Track{"diagonal", "ebook4_scroll_track_hor"}}) {
        SCOPED_TRACE(t.direction);
        auto track = widgets.getScrollTrack(t.direction);
        auto plain = platform::ClassLibrary::instance().createAs<platform::Clip>(t.clip);
        ASSERT_NE(track, nullptr);
        ASSERT_NE(plain, nullptr);
        // Bounds are measured in each clip's own units, so where the track has been placed does
        // not affect the comparison.
        const auto b = plain->bounds(plain.get());
        EXPECT_EQ(track->bounds(track.get()).width, b.width) << "the clip of that direction";
        EXPECT_EQ(track->bounds(track.get()).height, b.height);
        ASSERT_TRUE(track->scale9Grid().has_value());
        // The ends take 4 on every side, hence 8 off both measures: a clip 100 long would stretch
        // in the 92 between 4 and 96. The grid is optional, so its presence is asserted before it
        // is read.
        EXPECT_EQ(*track->scale9Grid(), (platform::Rect{4, 4, b.width - 8, b.height - 8})) << "4-point ends";
    }
    struct Bar {
        std::string direction;
        bool vertical;
    };
    // The match is case-sensitive: Vertical with a capital gives a horizontal bar, just like an
    // unknown direction.
    for (const auto& b : {Bar{"vertical", true}, Bar{"horizontal", false}, Bar{"diagonal", false}, Bar{"Vertical", false}}) {
        SCOPED_TRACE(b.direction);
        auto bar = widgets.getScrollBar(ScrollBarConfig(Json{{"direction", b.direction}}));
        ASSERT_NE(bar, nullptr);
        // The two casts are checked as opposites, so a bar that was neither class, or somehow
        // both, would fail.
        EXPECT_EQ(dynamic_cast<VScrollBar*>(bar.get()) != nullptr, b.vertical);
        EXPECT_EQ(dynamic_cast<HScrollBar*>(bar.get()) != nullptr, !b.vertical);
    }
}
