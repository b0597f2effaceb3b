/*
 * Checks how containers keep their children and what a change of the tree sets off: order,
 * parents, events, redraw marks and focus. The fixture owns a stage and four loose containers,
 * which the tests join into small trees and compare as text dumps. Event tests first register a
 * logging listener on the items they follow, then change the tree and compare the log, where
 * "@stage" marks an event that arrived while the item still had a stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/DisplayTestUtil.h"
#include "platform/display/Stage.h"

using namespace qv::platform;
using qv::platform::testing::dumpTree;
using qv::platform::testing::named;

namespace {

struct ContainerTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    // The fixture's pointers keep the items alive when a container lets them go, so tests can look
    // at them after removal.
    std::shared_ptr<Container> box = named("box");
    std::shared_ptr<Container> a = named("a");
    std::shared_ptr<Container> b = named("b");
    std::shared_ptr<Container> c = named("c");
    std::vector<std::string> log;

    // Logs every tree event of the item, with the item's name and whether it has a stage.
    void watch(const std::shared_ptr<DisplayItem>& item)
    {
        for (const char* type : {DisplayEvents::ADDED, DisplayEvents::REMOVED, DisplayEvents::ADDED_TO_STAGE,
                                 DisplayEvents::REMOVED_FROM_STAGE}) {
            // Captured raw: an item holding a shared pointer to itself in its own listener would
            // never be freed.
            DisplayItem* raw = item.get();
            item->addEventListener(type, [this, raw, type](Event& e) {
                // Tree events can bubble up from children, so without this test a watched parent
                // would also log what happens to its descendants.
                if (e.target() == raw)
                    log.push_back(std::string(type) + ":" + raw->name() + (raw->stage() ? "@stage" : ""));
            });
        }
    }
};

TEST_F(ContainerTest, keepsChildOrderAndFindsChildrenByName)
{
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);
    EXPECT_EQ(dumpTree(*box), "box\n  c\n  a\n  b\n");
    EXPECT_EQ(box->childByName("a"), a);
    EXPECT_EQ(box->childAs<Container>("b"), b);
    EXPECT_EQ(box->childByName("missing"), nullptr);
    EXPECT_EQ(box->childIndex(b.get()), 2);
    EXPECT_EQ(box->childAt(3), nullptr);
    EXPECT_EQ(box->childAt(-1), nullptr);

    // From c, a, b the last child goes to the front and the others move up by one, giving b, c, a.
    box->setChildIndex(b.get(), 0);
    EXPECT_EQ(dumpTree(*box), "box\n  b\n  c\n  a\n");
    box->setChildIndex(b.get(), 99); // clamped to the top
    EXPECT_EQ(dumpTree(*box), "box\n  c\n  a\n  b\n");
    // Only the two named children trade places: c, a, b becomes b, a, c, with "a" untouched in the
    // middle.
    box->swapChildren(c.get(), b.get());
    EXPECT_EQ(dumpTree(*box), "box\n  b\n  a\n  c\n");
    // Adding a child again moves it to the top.
    box->addChild(b);
    EXPECT_EQ(dumpTree(*box), "box\n  a\n  c\n  b\n");
}

TEST_F(ContainerTest, removedChildCanBeAddedAgain)
{
    box->addChild(a);
    box->addChild(b);
    auto removed = box->removeChild(a.get());
    EXPECT_EQ(removed, a);
    EXPECT_EQ(a->parent(), nullptr);
    // Removing something that is not a child gives null and changes nothing.
    EXPECT_EQ(box->removeChild(a.get()), nullptr); // not a child any more
    box->addChildAt(a, 0);
    EXPECT_EQ(dumpTree(*box), "box\n  a\n  b\n");
    EXPECT_EQ(box->removeChildAt(1), b);
    EXPECT_EQ(dumpTree(*box), "box\n  a\n");
}

TEST_F(ContainerTest, addingAChildOfAnotherParentMovesIt)
{
    auto other = named("other");
    other->addChild(a);
    // Watched only after the first addChild, so the log begins with the move itself: the old
    // parent lets go first, then the new one takes the child.
    watch(a);
    box->addChild(a);
    EXPECT_EQ(other->numChildren(), 0);
    EXPECT_EQ(a->parent(), box.get());
    EXPECT_EQ(log, (std::vector<std::string>{"removed:a", "added:a"}));
}

TEST_F(ContainerTest, refusesCyclesAndSelf)
{
    box->addChild(a);
    a->addChild(b);
    // "b" lies under "box", so taking "box" as a child would close a ring. A refused child gives
    // null and leaves the tree as it was.
    EXPECT_EQ(b->addChild(box), nullptr);
    EXPECT_EQ(box->addChild(box), nullptr);
    EXPECT_EQ(box->addChild(nullptr), nullptr);
    EXPECT_EQ(dumpTree(*box), "box\n  a\n    b\n");
    EXPECT_TRUE(box->contains(b.get()));
    // An item counts as contained in itself.
    EXPECT_TRUE(box->contains(box.get()));
    EXPECT_FALSE(a->contains(box.get()));
    EXPECT_FALSE(box->contains(c.get()));
}

TEST_F(ContainerTest, stageEventsReachEveryItemOfTheSubtreeInOrder)
{
    box->addChild(a);
    a->addChild(b);
    for (auto& item : {std::static_pointer_cast<DisplayItem>(box), std::static_pointer_cast<DisplayItem>(a),
                       std::static_pointer_cast<DisplayItem>(b)})
        watch(item);

    stage->addChild(box);
    // The stage is already set when "added" is heard, and addedToStage then goes from parent to
    // child.
    EXPECT_EQ(log, (std::vector<std::string>{"added:box@stage", "addedToStage:box@stage", "addedToStage:a@stage",
                                             "addedToStage:b@stage"}));
    EXPECT_EQ(b->stage(), stage.get());

    log.clear();
    stage->removeChild(box.get());
    // Removal is announced while the items are still on the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"removed:box@stage", "removedFromStage:box@stage",
                                             "removedFromStage:a@stage", "removedFromStage:b@stage"}));
    EXPECT_EQ(b->stage(), nullptr);

    log.clear();
    // "a" is watched too and still has "b" below it, but the target check in watch keeps the
    // child's event from being logged under the name of "a".
    a->removeChild(b.get()); // off the stage: no stage events
    EXPECT_EQ(log, (std::vector<std::string>{"removed:b"}));
}

TEST_F(ContainerTest, addedBubblesToTheParents)
{
    stage->addChild(box);
    std::vector<std::string> heard;
    box->addEventListener(DisplayEvents::ADDED, [&](Event& e) {
        // The target is the item that was added, not the box that listens, even for "b", which is
        // two levels down.
        heard.push_back(static_cast<DisplayItem*>(e.target())->name());
    });
    box->addChild(a);
    a->addChild(b);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ContainerTest, removingDuringStageEventsIsSafe)
{
    stage->addChild(box);
    box->addChild(a);
    a->addChild(b);
    a->addChild(c);
    // The logging listeners go on first, so the entry for "b" is written before its other listener
    // takes "c" away.
    watch(b);
    watch(c);
    // While the subtree leaves, a listener takes a sibling away and another
    // item off the tree; every item still hears its removal once.
    b->addEventListener(DisplayEvents::REMOVED_FROM_STAGE, [&](Event&) { a->removeChild(c.get()); });
    stage->removeChild(box.get());
    // The removal of "c" runs nested inside the event of "b", with both items still on the stage.
    // When the outer removal gets past "b", "c" has had its event and does not hear it again.
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:b@stage", "removed:c@stage",
                                             "removedFromStage:c@stage"}));
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(b->stage(), nullptr);

    // An item that removes itself when it arrives on the stage.
    log.clear();
    auto self = named("self");
    watch(self);
    // The removal happens inside addChild, before that call returns, and must still leave the item
    // with neither parent nor stage.
    self->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&](Event&) { stage->removeChild(self.get()); });
    stage->addChild(self);
    EXPECT_EQ(self->parent(), nullptr);
    EXPECT_EQ(self->stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"added:self@stage", "addedToStage:self@stage", "removed:self@stage",
                                             "removedFromStage:self@stage"}));
}

TEST_F(ContainerTest, removeChildrenEmptiesAndLeavesItemsIntact)
{
    box->addChild(a);
    box->addChild(b);
    a->addChild(c);
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    // Only the link to "box" is cut; "a" keeps its own child.
    EXPECT_EQ(dumpTree(*a), "a\n  c\n");
}

TEST_F(ContainerTest, treeChangesOnStageMarkItDirty)
{
    // Puts the stage into a known settled state, so that the next check speaks only of the change
    // made after it.
    stage->markRendered();
    box->addChild(a); // off the stage
    EXPECT_FALSE(stage->needsRender());
    stage->addChild(box);
    EXPECT_TRUE(stage->needsRender());
    stage->markRendered();
    // A call that leaves the order as it is asks for no redraw.
    box->setChildIndex(a.get(), 0); // already there
    EXPECT_FALSE(stage->needsRender());
    box->removeChild(a.get());
    EXPECT_TRUE(stage->needsRender());
}

TEST_F(ContainerTest, focusIsDroppedWhenTheItemLeavesTheStage)
{
    stage->addChild(box);
    stage->setFocus(box.get());
    EXPECT_EQ(stage->focus(), box.get());
    // The stage gives the focus up by itself, so it does not go on naming an item that is no
    // longer in its tree.
    stage->removeChild(box.get());
    EXPECT_EQ(stage->focus(), nullptr);
    stage->setFocus(nullptr);
    EXPECT_EQ(stage->focus(), nullptr);
}

} // namespace

// Items that outlive the stage they stood on, deep in the tree too, no longer
// name it: their later changes must not reach the freed stage.
TEST_F(ContainerTest, itemsOutlivingTheirStageForgetItAtEveryDepth)
{
    stage->addChild(box);
    box->addChild(a);
    a->addChild(b);
    // Makes sure that the fixture held the last owning pointer: items on the stage do not keep it
    // alive, and the checks below really run after it is gone.
    std::weak_ptr<Stage> gone = stage;
    stage.reset();
    ASSERT_TRUE(gone.expired());
    for (auto* item : {static_cast<DisplayItem*>(box.get()), static_cast<DisplayItem*>(a.get()),
                       static_cast<DisplayItem*>(b.get())})
        EXPECT_EQ(item->stage(), nullptr) << item->name();
    // Changes the tree and then moves an item, two operations that mark the stage for redraw while
    // there is one.
    a->removeChild(b.get());
    b->moveTo(3, 4);
    EXPECT_EQ(box->parent(), nullptr);
}
