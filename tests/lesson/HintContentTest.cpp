/*
 * Checks how HintContent takes over a drawing: it notes the child count and the size class, strips
 * the drawing's own frame, scales the rest and centres it in a box of 740 by 310. The drawing is
 * changed in place, so the tests keep their own pointer to it and look at its children, scale and
 * bounds once the constructor has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"
#include "views/screens/components/HintContent.h"

using namespace qv;

namespace {

std::shared_ptr<platform::Shape> box(double w, double h)
{
    auto s = std::make_shared<platform::Shape>();
    QVUtils::drawShape(s.get(), w, h);
    return s;
}

std::shared_ptr<platform::TextBox> text(const std::string& t)
{
    auto field = std::make_shared<platform::TextBox>();
    field->setText(t);
    return field;
}

TEST(HintContent, theSizeClassIsReadFromTheDrawingBeforeItIsScaled)
{
    struct Case {
        double w, h;
        const char* size;
    };
    // The rows sit near the limits: one point of width, 385 to 386, turns s into m. A width of 468
    // or a height of 131 is enough for l, and h appears only in the row that has both 468 and 136.
    const std::vector<Case> cases = {
        {385, 90, "s"}, {386, 90, "m"}, {468, 136, "h"}, {468, 100, "l"},
        {400, 131, "l"}, {440, 136, "l"}, {420, 120, "m"},
    };
    for (const auto& c : cases) {
        auto drawing = std::make_shared<platform::Clip>();
        drawing->addChild(box(c.w, c.h));
        HintContent content("L12_hint3", drawing, 2);
        EXPECT_EQ(content.getSize(), c.size) << c.w << "x" << c.h;
        EXPECT_EQ(content.width(), 740);
        EXPECT_EQ(content.height(), 310);
        EXPECT_EQ(drawing->scaleX(), 2);
    }
}

// The title, an empty text, the close button, the box and the title's
// backing shape (child 1) go; the rest stays.
TEST(HintContent, theDrawingsOwnFrameIsStripped)
{
    auto drawing = std::make_shared<platform::Clip>();
    auto title = text("  HINT:  ");
    auto backing = box(60, 20);
    auto close = std::make_shared<platform::StateButton>();
    close->setName("closeBtn");
    auto hintBox = std::make_shared<platform::Clip>();
    hintBox->setName("hintBox");
    auto kept = text("Hint: count the tens first");
    auto empty = text("");
    auto picture = box(200, 60);
    // The order matters, because the backing shape is known by its place, index 1, right behind
    // the title.
    for (auto item : std::vector<std::shared_ptr<platform::DisplayItem>>{title, backing, close, hintBox, kept, empty,
                                                                        picture})
        drawing->addChild(item);
    HintContent content("L12_hintB", drawing);
    EXPECT_TRUE(content.isExtended()) << "seven children before stripping";
    ASSERT_EQ(drawing->numChildren(), 2);
    EXPECT_EQ(drawing->childAt(0), kept);
    EXPECT_EQ(drawing->childAt(1), picture);
    EXPECT_EQ(content.toString(), "[HintContent id=\"L12_hintB\" extended=true]");
    EXPECT_FALSE(content.mouseEnabled());

    // Five children are not extended; a shape that is not child 1 stays.
    auto small = std::make_shared<platform::Clip>();
    for (int i = 0; i < 5; ++i)
        small->addChild(box(10, 10));
    HintContent plain("x", small);
    EXPECT_FALSE(plain.isExtended());
    // Of five equal boxes only the one at index 1 goes, even without a title in front of it.
    EXPECT_EQ(small->numChildren(), 4);
}

// Centred in the box, five points off.
TEST(HintContent, theDrawingIsCentredInTheBox)
{
    auto drawing = std::make_shared<platform::Clip>();
    drawing->addChild(box(100, 50));
    HintContent content("x", drawing, 2);
    const auto r = drawing->bounds(&content);
    // Scaled by 2, the 100 by 50 drawing is 200 by 100, so it starts at x = 275 and y = 110.
    EXPECT_DOUBLE_EQ(r.x, (740 - 200) / 2.0 + 5);
    EXPECT_DOUBLE_EQ(r.y, (310 - 100) / 2.0 + 5);
}

} // namespace
