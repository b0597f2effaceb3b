/*
 * Runs the picker variants against real clips and checks their arrangement, paging, tags and
 * switches, with taps sent through the simulated pointer. The fixture's make() places a clip,
 * wraps it, attaches counting listeners, hands over the entries, calls init() and runs one frame,
 * since the tags appear one tick after init(). The tests then read labels, positions and colours
 * from the clip's named children. Entries are shared pointers, so the tests can see that the
 * picker reports and changes the caller's own objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WidgetKit.h"
#include "components/OnOffToggle.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/unscroller/ItemData.h"
#include "components/unscroller/Unscroller.h"
#include "components/unscroller/Unscroller2.h"
#include "components/unscroller/Unscroller3.h"
#include "components/unscroller/Unscroller4.h"
#include "components/unscroller/UnscrollerItem.h"
#include "constants/Colors.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;
using Entries = std::vector<std::shared_ptr<ItemData>>;

namespace {

// The entries get the ids 0 to n - 1. The second argument lists positions to switch on; each must
// be below n, as the index is not checked.
Entries entries(int n, const std::vector<int>& selected = {})
{
    Entries list;
    for (int i = 0; i < n; ++i)
        list.push_back(std::make_shared<ItemData>(i, "Name " + std::to_string(i)));
    for (int i : selected)
        list[size_t(i)]->setSelected(true);
    return list;
}

Point centre(const Rect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct PickerTest : StageFixture {
    std::shared_ptr<Clip> clip;
    // Held by the base type so that the tap and bounds helpers serve every variant; make() returns
    // the exact type for tests that need more.
    std::shared_ptr<Unscroller> picker;
    Entries data;
    // Not reset by make(), so a test that makes a second picker carries the counts on.
    int renders = 0, clicks = 0, changes = 0;

    // beforeInit is for settings that have to be in place when the tags are first drawn, such as
    // the colour of the first one. The listeners go on before init() so that the first RENDER_DONE
    // is counted.
    template <typename Picker>
    std::shared_ptr<Picker> make(const std::string& className, Entries list,
                                 const std::function<void(Picker&)>& beforeInit = {})
    {
        clip = place(className, 80, 60);
        auto p = std::make_shared<Picker>(clip);
        picker = p;
        data = std::move(list);
        p->addEventListener(Unscroller::RENDER_DONE, [this](Event& e) {
            EXPECT_FALSE(e.bubbles());
            ++renders;
        });
        p->addEventListener(Unscroller::EVENT_CLICK, [this](Event&) { ++clicks; });
        p->addEventListener(Unscroller4::CHANGE, [this](Event&) { ++changes; });
        p->setItemData(data);
        if (beforeInit)
            beforeInit(*p);
        p->init();
        // Runs the tick in which the tags are drawn; before it the helpers below would not find
        // them arranged.
        frame();
        return p;
    }
    // Gives null when the clip has no such child at the moment. body() and label() do not check
    // for that, so they are for tags known to be there.
    std::shared_ptr<Clip> tag(int i) const { return clip->childAs<Clip>("nametag" + std::to_string(i)); }
    std::shared_ptr<DisplayItem> body(int i) const { return tag(i)->childByName("frame"); }
    std::string label(int i) const { return tag(i)->childAs<TextBox>("tf_name")->text(); }
    // Stops at the first missing tag, so the size of the result is the number of tags in an
    // unbroken run from 0.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            auto t = tag(i);
            if (!t)
                return out;
            out.push_back(label(i));
        }
    }
    // The index is the position on the page now shown, not the position in the whole list.
    void tapTag(int i) { input.tap(centre(picker->getItemBounds(i, stage.get()))); }
    void tapClip(const std::shared_ptr<DisplayItem>& item) { input.tap(centre(item->bounds(stage.get()))); }
    std::shared_ptr<Clip> switchClip(int i) const { return clip->childAs<Clip>("toggle" + std::to_string(i)); }
    // The y of a tag in a fresh copy of the design, on the frame given.
    double designY(const std::string& className, const char* label, int i)
    {
        auto fresh = widgetkit::makeClip(className);
        stage->addChild(fresh);
        fresh->gotoAndStop(label);
        // The children of a newly chosen frame arrive with the tick, so the tag cannot be read
        // before it.
        stage->tick();
        const double y = fresh->childByName("nametag" + std::to_string(i))->y();
        // Taken off again so that the copy does not stay on the stage with the picker under test.
        stage->removeChild(fresh.get());
        return y;
    }
};

} // namespace

TEST_F(PickerTest, theNumberOfEntriesChoosesTheArrangementAndTagsComeOneTickLater)
{
    // shown is how many tags must remain on the first page, and designTags is how many positions
    // are looked at. Where they differ, as with 2 entries on a frame of 3 tags, the extra tag must
    // be gone. Long lists show one page: 10 of 13, or 8 of 11.
    struct Case {
        const char* className;
        int variant; // 1 Unscroller, 2 Unscroller2, 4 Unscroller4
        int entries;
        const char* label;
        int layout;
        int shown;
        int designTags;
    } cases[] = {
        {"UnscrollerAsset", 1, 4, "layout1", Unscroller::SMALL_PAGE_LAYOUT, 4, 4},
        {"UnscrollerAsset", 1, 6, "layout2", Unscroller::MID_PAGE_LAYOUT, 6, 6},
        {"UnscrollerAsset", 1, 12, "layout3", Unscroller::BIG_PAGE_LAYOUT, 12, 12},
        {"UnscrollerAsset", 1, 13, "layout4", Unscroller::PAGING_PAGE_LAYOUT, 10, 10},
        {"Unscroller2Asset", 2, 2, "layout1", Unscroller::SMALL_PAGE_LAYOUT, 2, 3},
        {"Unscroller2Asset", 2, 11, "layout4", Unscroller::PAGING_PAGE_LAYOUT, 8, 8},
        {"Unscroller4Asset", 4, 9, "layout3", Unscroller::BIG_PAGE_LAYOUT, 9, 9},
        {"Unscroller4Asset", 4, 10, "layout4", Unscroller::PAGING_PAGE_LAYOUT, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.entries));
        renders = 0;
        clip = place(c.className, 80, 60);
        std::shared_ptr<Unscroller> p;
        if (c.variant == 1)
            p = std::make_shared<Unscroller>(clip);
        else if (c.variant == 2)
            p = std::make_shared<Unscroller2>(clip);
        else
            p = std::make_shared<Unscroller4>(clip);
        picker = p;
        p->addEventListener(Unscroller::RENDER_DONE, [this](Event&) { ++renders; });
        // Wrapping the clip hides it at once, and it appears with the first drawing, so the
        // undrawn frame is not seen.
        EXPECT_FALSE(clip->visible());
        p->setItemData(entries(c.entries));
        p->init();
        // The frame is chosen at once; its children and the tags follow with the next tick.
        EXPECT_EQ(clip->currentLabel(), c.label);
        if (c.variant == 4) {
            EXPECT_EQ(std::static_pointer_cast<Unscroller4>(p)->hasPagination(), c.layout == 3);
        }
        // Until the tick the layout still reads 0 and no RENDER_DONE has been sent, although the
        // frame label has already changed.
        EXPECT_EQ(p->getLayout(), 0);
        EXPECT_EQ(renders, 0);
        frame();
        EXPECT_EQ(p->getLayout(), c.layout);
        EXPECT_EQ(renders, 1);
        EXPECT_TRUE(clip->visible());
        int shown = 0;
        for (int i = 0; i < c.designTags; ++i)
            if (auto t = tag(i)) {
                EXPECT_TRUE(t->visible());
                EXPECT_EQ(label(i), "Name " + std::to_string(i));
                ++shown;
            }
        EXPECT_EQ(shown, c.shown) << "the tags without an entry are set aside";
        // The page buttons exist in the paged arrangement alone; in the others previous() is null.
        EXPECT_EQ(bool(p->previous()), c.layout == 3);
        stage->removeChild(clip.get());
    }
}

TEST_F(PickerTest, evenPositionsAreMirroredAndEveryTagButATintedFirstIsPaintedSolid)
{
    make<Unscroller2>("Unscroller2Asset", entries(5));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Positions 0, 2 and 4 are turned upside down. The flip is on the frame child and not on
        // the tag, so the label beside it is not mirrored with it.
        EXPECT_EQ(body(i)->scaleY(), i % 2 == 0 ? -1 : 1);
        EXPECT_EQ(body(i)->colorTransform(), ColorTransform::solid(Unscroller::TAG_COLOR));
        EXPECT_TRUE(body(i)->filters().empty());
    }
}

TEST_F(PickerTest, pagesOfEightWithPreviousAndNext)
{
    make<Unscroller2>("Unscroller2Asset", entries(11));
    // Fetched once and used through both page turns, so these objects have to stay the same ones
    // from page to page.
    auto previous = picker->previous(), next = picker->next();
    EXPECT_EQ(labels().size(), 8u);
    EXPECT_FALSE(previous->enabled());
    EXPECT_TRUE(next->enabled());

    tapClip(next->assetMC);
    EXPECT_EQ(picker->getPage(), 1);
    // With 8 to a page the second page starts at entry 8 and holds the last three of the 11. Its
    // tags are numbered from 0 again, which leaves 3 to 7 without an entry.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Name 8", "Name 9", "Name 10"}));
    EXPECT_FALSE(next->enabled());
    EXPECT_TRUE(previous->enabled());
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(tag(i)) << "tag " << i << " is set aside";
    // One for the first drawing and one for the page turn.
    EXPECT_EQ(renders, 2);

    tapClip(previous->assetMC);
    EXPECT_EQ(picker->getPage(), 0);
    EXPECT_EQ(labels().size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(tag(i)->visible()) << "tag " << i << " is back";
    EXPECT_FALSE(previous->enabled());
    EXPECT_TRUE(next->enabled());

    picker->enable(false);
    EXPECT_FALSE(previous->enabled());
    EXPECT_FALSE(next->enabled());
    EXPECT_FALSE(tag(0)->mouseEnabled());
    // Enabling again does not simply switch everything on: the page buttons return to what the
    // current page allows.
    picker->enable(true);
    EXPECT_FALSE(previous->enabled()) << "the first page has no previous page";
    EXPECT_TRUE(next->enabled());
    EXPECT_TRUE(tag(0)->mouseEnabled());
}

TEST_F(PickerTest, theFirstTagIsTintedAndRaisedOnTheFirstPageOnly)
{
    const ColorData tint = Colors::COLORDATA_PARENT_BUTTON;
    // Measured on an untouched copy, since the picker under test has already moved its own first
    // tag.
    const double pagedY = designY("Unscroller2Asset", "layout4", 0);
    make<Unscroller3>("Unscroller2Asset", entries(11), [&](Unscroller3& p) { p.setFirstItemColor(tint); });
    EXPECT_DOUBLE_EQ(tag(0)->y(), pagedY - 8);
    ASSERT_EQ(body(0)->filters().size(), 1u);
    // The tint is carried by a single filter, and the solid paint the other tags get is left off.
    EXPECT_TRUE(body(0)->colorTransform().isIdentity());
    EXPECT_EQ(body(1)->colorTransform(), ColorTransform::solid(Unscroller::TAG_COLOR));

    tapClip(picker->next()->assetMC);
    // Tag 0 now shows entry 8, so the raise, the filter and the missing paint must all be undone.
    EXPECT_DOUBLE_EQ(tag(0)->y(), pagedY);
    EXPECT_TRUE(body(0)->filters().empty());
    EXPECT_EQ(body(0)->colorTransform(), ColorTransform::solid(Unscroller::TAG_COLOR));
    tapClip(picker->previous()->assetMC);
    // Raised from the design position again, so turning pages back and forth does not add up: 8
    // above it, not 16.
    EXPECT_DOUBLE_EQ(tag(0)->y(), pagedY - 8);
    EXPECT_EQ(body(0)->filters().size(), 1u);
    EXPECT_TRUE(body(0)->colorTransform().isIdentity());

    stage->removeChild(clip.get());
    const double midY = designY("Unscroller2Asset", "layout2", 0);
    make<Unscroller3>("Unscroller2Asset", entries(4), [&](Unscroller3& p) { p.setFirstItemColor(tint); });
    // The raise depends on the arrangement: 10 for the 4 entries of layout2, against 8 on the
    // paged frame.
    EXPECT_DOUBLE_EQ(tag(0)->y(), midY - 10);
}

TEST_F(PickerTest, aTapSelectsTheCallersEntryAlsoWhenReleasedElsewhere)
{
    make<Unscroller2>("Unscroller2Asset", entries(3));
    // Kept as a point because it is tapped once more after the picker has been disposed.
    const Point onTag = centre(picker->getItemBounds(1, stage.get()));
    input.pointerMove(onTag);
    // The tag clip uses frame 1 at rest, 2 under the pointer and 3 while pressed.
    EXPECT_EQ(tag(1)->currentFrame(), 2);
    input.pointerDown(onTag);
    EXPECT_EQ(tag(1)->currentFrame(), 3);
    input.pointerUp({5, 540});
    EXPECT_EQ(tag(1)->currentFrame(), 1);
    // Unlike the toggle button, a tag counts the press as a click even when the release comes
    // somewhere else.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(picker->getSelectedData(), data[1]) << "the caller's own entry";

    tapTag(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(picker->getSelectedData(), data[2]);

    picker->dispose();
    EXPECT_EQ(picker->getSelectedData(), nullptr);
    input.tap(onTag);
    EXPECT_EQ(clicks, 2) << "a disposed picker hears no taps";
}

TEST_F(PickerTest, boundsAndScaleComeFromTheTagClips)
{
    make<Unscroller>("UnscrollerAsset", entries(13));
    EXPECT_EQ(picker->getItemBounds(0, stage.get()), tag(0)->bounds(stage.get()));
    // The paged frame has ten tags, so 10 is the first index past the end and gives an empty
    // rectangle instead of failing.
    EXPECT_TRUE(picker->getItemBounds(10, stage.get()).isEmpty());
    EXPECT_DOUBLE_EQ(picker->getItemScale(), tag(0)->scaleX());
    EXPECT_LT(picker->getItemScale(), 1) << "the paged arrangement shows smaller tags";
}

TEST_F(PickerTest, anEmptyListHidesThePickerAndSendsNoRenderDone)
{
    make<Unscroller2>("Unscroller2Asset", {});
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(renders, 0);
}

TEST_F(PickerTest, aLabelShrinksAPointAtATimeAndIsCentredInTheSharedBox)
{
    auto tagClip = place("NameTagAsset", 300, 200);
    auto item = std::make_shared<UnscrollerItem>(tagClip);
    ASSERT_TRUE(UnscrollerItem::txtFldConf());
    // A copy of the measurements the tags share, read after a tag has been made and used as the
    // reference for all rows.
    const auto box = *UnscrollerItem::txtFldConf();
    // The label shrinks one point at a time and at most 49 times, so a design size of 50 still
    // leaves 1 at the end.
    ASSERT_GE(box.size, 50) << "the design's label size leaves room for 49 reductions";
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        std::function<void(double size, double width)> check;
    } cases[] = {
        {"a short name keeps the design size", "Ann", "Ann",
         [&](double size, double) { EXPECT_EQ(size, box.size); }},
        {"an empty name shows student", "", "student",
         [&](double, double width) { EXPECT_LT(width, box.width - UnscrollerItem::LABEL_MARGIN); }},
        {"a longer name shrinks until it fits", "Bartholomew Anderson", "Bartholomew Anderson",
         [&](double size, double width) {
             EXPECT_LT(size, box.size);
             EXPECT_GT(size, box.size - 49);
             EXPECT_LT(width, box.width - UnscrollerItem::LABEL_MARGIN);
         }},
        {"no more than 49 reductions", std::string(300, 'W'), std::string(300, 'W'),
         [&](double size, double) { EXPECT_EQ(size, box.size - 49); }},
    };
    // All rows use the same tag. The last one expects exactly 49 below the design size, right
    // after a row that had already shrunk the label, so each say() has to start from the design
    // size again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        item->say(c.text);
        const auto& field = *item->txtFld;
        EXPECT_EQ(field.text(), c.shown);
        // A format without a size counts as 0, which fails the size checks.
        c.check(field.defaultTextFormat().size.value_or(0), field.textWidth());
        // The middle of the field must stay at the middle of the shared box whatever size the text
        // ends up with.
        EXPECT_NEAR(field.x() + field.boxWidth() / 2, box.x + box.width / 2, 0.01);
        EXPECT_NEAR(field.y() + field.boxHeight() / 2, box.y + box.height / 2, 0.01);
    }
}

TEST_F(PickerTest, theSwitchPickerNeverLetsTheLastEntryGoOff)
{
    auto p = make<Unscroller4>("Unscroller4Asset", entries(3, {0, 1}));
    const auto& switches = p->switches();
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_TRUE(switches[0]->isOn());
    EXPECT_TRUE(switches[1]->isOn());
    EXPECT_FALSE(switches[2]->isOn());
    EXPECT_EQ(changes, 0) << "setting the switches to the entries is not the user's change";
    for (const auto& s : switches)
        EXPECT_TRUE(s->isEnable());

    // Entries 0 and 1 are on. Switching 0 off leaves 1 as the last, so its switch is locked and
    // dimmed and its tag stops taking taps; entry 0 stays free because it can only go on.
    tapClip(switchClip(0));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(data[0]->selected());
    EXPECT_EQ(p->getSelectedData(), data[0]);
    EXPECT_FALSE(switches[1]->isEnable()) << "entry 1 is the last one on";
    EXPECT_DOUBLE_EQ(switchClip(1)->alpha(), 0.7);
    EXPECT_FALSE(tag(1)->mouseEnabled());
    EXPECT_TRUE(switches[0]->isEnable());
    EXPECT_TRUE(tag(0)->mouseEnabled());

    // With two entries on again neither is the last, so the lock on entry 1 is lifted.
    tapClip(switchClip(0));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(switches[1]->isEnable());
    EXPECT_TRUE(tag(1)->mouseEnabled());

    // A tap on a tag inverts its entry; the screen then slides the switch silently.
    tapTag(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(data[2]->selected());
    EXPECT_FALSE(switches[2]->isOn()) << "the switch does not move by itself";
    // The last argument makes the update silent: the switch moves to match the entry and no change
    // is counted.
    p->updateItem(data[2], true, true);
    EXPECT_TRUE(switches[2]->isOn());
    EXPECT_EQ(changes, 2);

    p->updateItem(data[2], true);
    EXPECT_EQ(changes, 2) << "the state it already has";
    // Without the silent argument a real difference is sent as a change and written to the entry.
    // Entries 0 and 1 are still on, so this one may go off.
    p->updateItem(data[2], false);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(data[2]->selected());
    // This object is not in the picker's list, so nothing changes.
    p->updateItem(std::make_shared<ItemData>(7, "elsewhere"), false);
    EXPECT_EQ(changes, 3);
}

TEST_F(PickerTest, theLastEntryRuleActsOnlyOnThePageThatShowsTheEntry)
{
    // Entry 9 is the only one on and sits on the second page at position 1 (9 - 8). The first page
    // does not show it, so all its switches stay free.
    auto p = make<Unscroller4>("Unscroller4Asset", entries(10, {9}));
    for (const auto& s : p->switches())
        EXPECT_TRUE(s->isEnable());
    tapClip(p->next()->assetMC);
    ASSERT_EQ(p->switches().size(), 2u);
    EXPECT_TRUE(p->switches()[0]->isEnable());
    EXPECT_FALSE(p->switches()[1]->isEnable());
    EXPECT_TRUE(tag(0)->mouseEnabled());
    EXPECT_FALSE(tag(1)->mouseEnabled());
    for (int i = 2; i < 8; ++i)
        EXPECT_FALSE(switchClip(i)->visible()) << "switch " << i << " has no entry";

    stage->removeChild(clip.get());
    // With no entry on there is no last one to protect, and nothing is locked.
    auto none = make<Unscroller4>("Unscroller4Asset", entries(3));
    for (const auto& s : none->switches())
        EXPECT_TRUE(s->isEnable());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tag(i)->mouseEnabled());
}
