/*
 * Checks where LayoutGroup puts its elements and how it tracks which ones it holds. Blocks with
 * fixed bounds stand in for real content, so each expected position can be worked out from sizes,
 * gap and padding.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "platform/shell/LayoutGroup.h"

using namespace qv::platform;

namespace {

class Block : public Container {
public:
    // ox and oy shift the bounds away from the block's own origin, as for content drawn at
    // negative coordinates.
    Block(double w, double h, double ox = 0, double oy = 0) : _area{ox, oy, w, h} {}
    Rect contentBounds() const override { return _area; }
    void resize(double w, double h)
    {
        _area.width = w;
        _area.height = h;
        invalidate();
    }

private:
    Rect _area;
};

std::vector<Point> positions(const LayoutGroup& g)
{
    std::vector<Point> out;
    for (const auto& c : g.children())
        out.push_back({c->x(), c->y()});
    return out;
}

TEST(LayoutGroup, stacksElementsWithGapAndPadding)
{
    LayoutGroup v(LayoutGroup::Direction::Vertical);
    v.setGap(5);
    v.setPadding(10);
    auto a = std::make_shared<Block>(50, 20);
    auto b = std::make_shared<Block>(30, 40, -4, -6); // drawn up and left of its origin
    auto c = std::make_shared<Block>(10, 10);
    v.addElement(a);
    v.addElement(b);
    v.addElement(c);
    // The first block fills 10 to 30, and the gap puts the next edge at 35. The second block's
    // bounds begin at -4, -6, so its origin goes to 14, 41 to bring that edge to 10, 35. The third
    // follows at 35 + 40 + 5 = 80.
    EXPECT_EQ(positions(v), (std::vector<Point>{{10, 10}, {14, 41}, {10, 80}}));

    v.setElementIndex(c.get(), 0);
    EXPECT_EQ(positions(v), (std::vector<Point>{{10, 10}, {10, 25}, {14, 56}}));

    v.removeElement(c.get());
    EXPECT_EQ(positions(v), (std::vector<Point>{{10, 10}, {14, 41}}));

    v.setDirection(LayoutGroup::Direction::Horizontal);
    // Across, the second edge is 10 + 50 + 5 = 65, so the origin is at 69.
    EXPECT_EQ(positions(v), (std::vector<Point>{{10, 10}, {69, 16}}));
}

TEST(LayoutGroup, basicLayoutLeavesElementsWhereTheyAreMoved)
{
    LayoutGroup g;
    auto a = std::make_shared<Block>(50, 20);
    g.addElement(a);
    a->moveTo(33, 44);
    g.layout();
    EXPECT_EQ(a->x(), 33);
    EXPECT_EQ(a->y(), 44);
}

TEST(LayoutGroup, hiddenElementsTakeNoRoomAndGrowthReflowsOnTheNextFrame)
{
    auto stage = std::make_shared<Stage>();
    auto v = stage->make<LayoutGroup>(LayoutGroup::Direction::Vertical);
    auto a = std::make_shared<Block>(10, 10);
    auto hidden = std::make_shared<Block>(10, 100);
    auto b = std::make_shared<Block>(10, 10);
    hidden->setVisible(false);
    v->addElement(a);
    v->addElement(hidden);
    v->addElement(b);
    // Adding lays out without waiting for a tick, and the hidden block's 100 is skipped.
    EXPECT_EQ(b->y(), 10);

    a->resize(10, 30);
    stage->tick();
    EXPECT_EQ(b->y(), 30);
}

TEST(LayoutGroup, owningGroupIsTheGroupHoldingTheElement)
{
    Container plain;
    auto group = std::make_shared<LayoutGroup>();
    auto a = std::make_shared<Block>(1, 1);
    EXPECT_EQ(LayoutGroup::owningGroup(*a), nullptr);
    group->addElement(a);
    EXPECT_EQ(LayoutGroup::owningGroup(*a), group.get());
    // Adding to another container takes the element out of the group, so its count falls to 0.
    plain.addChild(a);
    EXPECT_EQ(LayoutGroup::owningGroup(*a), nullptr);
    EXPECT_EQ(group->numElements(), 0);
}

} // namespace
