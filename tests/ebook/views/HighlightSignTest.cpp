// The marker pen's sign on the manual clock: it pops in with a quick fade and
// a grow that overshoots a little, and snaps away with a shrink whose fade
// comes only at its very end.

#include <gtest/gtest.h>

#include <cmath>

#include "ViewsKit.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/HighlightSign.h"
#include "platform/tween/Ease.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct HighlightSignFixture : viewskit::StageFixture {
    std::shared_ptr<HighlightSign> sign;
    HighlightSignFixture()
    {
        // One frame a millisecond, so that the 20 ms fade shows its middle.
        loop.setFrameRate(1000);
        sign = UIFactory::getHighlightSign();
        stage->addChild(sign);
    }
    struct Moment {
        int64_t at;  // ms since the call
        double alpha;
        double scale;
        bool visible;
    };
    // Each moment in turn; a tween starts on the first frame after the call,
    // so values are taken with a frame or two of slack.
    void expectMoments(const std::vector<Moment>& moments)
    {
        int64_t now = 0;
        for (const auto& m : moments) {
            pass(m.at - now);
            now = m.at;
            SCOPED_TRACE(std::to_string(m.at) + " ms");
            EXPECT_NEAR(sign->alpha(), m.alpha, 0.1);
            EXPECT_NEAR(sign->scaleX(), m.scale, 0.05);
            EXPECT_DOUBLE_EQ(sign->scaleY(), sign->scaleX());
            EXPECT_EQ(sign->visible(), m.visible);
        }
    }
};

TEST_F(HighlightSignFixture, startsHiddenAndTakesNoTouches)
{
    EXPECT_FALSE(sign->visible());
    EXPECT_DOUBLE_EQ(sign->alpha(), 0);
    EXPECT_DOUBLE_EQ(sign->scaleX(), 0);
    EXPECT_FALSE(sign->mouseEnabled());
    EXPECT_FALSE(sign->mouseChildren());
}

TEST_F(HighlightSignFixture, showFadesInAtOnceAndGrowsPastItsSizeBackToOne)
{
    EXPECT_DOUBLE_EQ(sign->show(), 0);
    const auto grow = [](double ms) { return platform::Ease::backOut(ms / 200); };
    expectMoments({
        {10, 0.5, grow(10), true},
        {25, 1, grow(25), true},
        {120, 1, grow(120), true},
        {250, 1, 1, true},
    });
    EXPECT_GT(grow(120), 1.05) << "the ease overshoots";
    EXPECT_DOUBLE_EQ(sign->scaleX(), 1);
    EXPECT_DOUBLE_EQ(sign->alpha(), 1);
}

TEST_F(HighlightSignFixture, hideShrinksThenFadesInItsLastMomentAndGoesInvisible)
{
    sign->show();
    pass(300);
    EXPECT_DOUBLE_EQ(sign->hide(), 0);
    const auto shrink = [](double ms) { return 1 - platform::Ease::backIn(std::min(ms / 80, 1.0)); };
    expectMoments({
        {20, 1, shrink(20), true},
        {40, 1, shrink(40), true},
        {70, 1, shrink(70), true},
        {90, 0, 0, false},
    });
    EXPECT_GT(shrink(40), 1) << "the ease draws back before it shrinks";
}

// A second show or hide changes nothing; a delayed show keeps the sign hidden until its time.
TEST_F(HighlightSignFixture, repeatedCallsChangeNothingAndADelayWaits)
{
    EXPECT_DOUBLE_EQ(sign->hide(0.3), 0.3) << "hidden already";
    pass(50);
    EXPECT_FALSE(sign->visible());

    EXPECT_DOUBLE_EQ(sign->show(0.1), 0.1);
    expectMoments({{90, 0, 0, false}, {115, 0.75, platform::Ease::backOut(15.0 / 200), true}});
    pass(20);
    const double midway = sign->scaleX();
    EXPECT_DOUBLE_EQ(sign->show(), 0) << "shown already";
    pass(1);
    EXPECT_GT(sign->scaleX(), midway) << "the grow goes on and does not start again";
    pass(300);
    EXPECT_DOUBLE_EQ(sign->scaleX(), 1);

    // Hidden again while its shrink runs, then shown: it pops in from nothing.
    sign->hide();
    pass(40);
    sign->show();
    expectMoments({{10, 0.5, platform::Ease::backOut(10.0 / 200), true}, {300, 1, 1, true}});
}

} // namespace
