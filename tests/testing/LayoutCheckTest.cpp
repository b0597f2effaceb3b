#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"
#include "platform/input/InputEvents.h"
#include "platform/shell/Screen.h"
#include "platform/text/TextBox.h"
#include "testing/LayoutCheck.h"

namespace qv::testing {
namespace {

using platform::Container;
using platform::Shape;
using platform::TextBox;
using Kind = LayoutFinding::Kind;

// Small screens of a text or two on a 320 x 160 stage.
struct LayoutCheckTest : ::testing::Test {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 160);

    LayoutCheckTest() { LayoutCheck::useExceptions(false); }
    ~LayoutCheckTest() override { LayoutCheck::useExceptions(true); }

    std::shared_ptr<TextBox> text(Container& parent, const std::string& s, double x, double y, double w, double h,
                                  uint32_t colour = 0x000000, double size = 14)
    {
        auto box = parent.make<TextBox>();
        platform::TextFormat f;
        f.size = size;
        f.color = colour;
        box->setDefaultTextFormat(f);
        box->setSize(w, h);
        box->moveTo(x, y);
        box->setText(s);
        box->setName("t" + std::to_string(parent.numChildren()));
        return box;
    }
    std::shared_ptr<Shape> rect(Container& parent, double x, double y, double w, double h, uint32_t colour)
    {
        auto shape = parent.make<Shape>();
        shape->drawing().beginFill(colour);
        shape->drawing().drawRect(x, y, w, h);
        return shape;
    }
    std::shared_ptr<Container> button(double x, double y, double w, double h, const std::string& name)
    {
        auto b = stage->make<Container>();
        b->setName(name);
        rect(*b, 0, 0, w, h, 0x2050A0);
        b->moveTo(x, y);
        b->addEventListener(platform::InputEvents::CLICK, [](platform::Event&) {});
        return b;
    }
    // "Wolf" in a large italic: its f leans past the line's end.
    std::shared_ptr<TextBox> slanted(Container& parent, double width)
    {
        auto box = text(parent, "", 10, 10, width, 60, 0x000000, 40);
        auto f = box->defaultTextFormat();
        f.font = "Vantrel";
        f.italic = true;
        box->setDefaultTextFormat(f);
        box->setText("Wolf");
        return box;
    }
    // A lesson screen with a chooser laid over it (a book and its Back) and,
    // in a layer above the chooser, the lesson's panel of buttons over the book.
    std::shared_ptr<Container> chooserOverLesson()
    {
        auto lesson = stage->make<platform::Screen>();
        lesson->setName("lesson");
        auto chooser = lesson->make<platform::Screen>();
        chooser->setName("chooser");
        rect(*chooser, 20, 6, 280, 110, 0xF4F0E0);
        auto back = button(6, 126, 60, 30, "back");
        chooser->addChild(back);
        auto panel = lesson->make<Container>();
        panel->setName("controlPanel");
        auto grid = button(260, 60, 40, 40, "grid");
        panel->addChild(grid);
        return panel;
    }
    std::vector<LayoutFinding> findings() { return LayoutCheck::check(*stage); }
    static int count(const std::vector<LayoutFinding>& fs, Kind kind)
    {
        int n = 0;
        for (auto& f : fs)
            n += f.kind == kind;
        return n;
    }
};

TEST_F(LayoutCheckTest, aCleanScreenHasNoFindings)
{
    text(*stage, "Lesson 1", 10, 10, 120, 24);
    text(*stage, "Problems", 10, 50, 120, 24, 0x1A1A1A);
    auto ok = button(180, 10, 80, 30, "ok");
    text(*ok, "OK", 20, 4, 40, 22, 0xFFFFFF);
    button(180, 60, 80, 30, "cancel");
    EXPECT_EQ(LayoutCheck::report(findings()), "");
}

// Each screen holds one fault the check must name.
TEST_F(LayoutCheckTest, eachFaultIsFound)
{
    struct Case {
        const char* name;
        std::function<void(LayoutCheckTest&)> build;
        Kind kind;
        // A fault that brings another with it (glyphs on glyphs read badly too).
        std::optional<Kind> also = std::nullopt;
    };
    const Case cases[] = {
        {"a line wider than its box",
         [](LayoutCheckTest& t) { t.text(*t.stage, "Lesson 1: Functions and graphs", 10, 10, 90, 24); }, Kind::Cut},
        {"a second line below the box",
         [](LayoutCheckTest& t) {
             auto box = t.text(*t.stage, "", 10, 10, 200, 24);
             box->setMultiline(true);
             box->setText("Try again.\nThe second line");
         },
         Kind::Cut},
        {"a text past its mask",
         [](LayoutCheckTest& t) {
             auto holder = t.stage->make<Container>();
             t.text(*holder, "View the Lesson", 10, 10, 150, 24);
             auto mask = t.stage->make<Shape>();
             mask->drawing().beginFill(0);
             mask->drawing().drawRect(0, 0, 60, 60);
             holder->setMask(mask);
         },
         Kind::Cut},
        {"a text on a text",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "Correct answer: 12", 10, 10, 200, 24);
             t.text(*t.stage, "Total score: 3", 14, 12, 200, 24);
         },
         Kind::TextOnText, Kind::Contrast},
        {"a panel over half a text",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "What is 3 + 4 times 2?", 10, 10, 200, 24);
             t.rect(*t.stage, 80, 0, 200, 60, 0x336699);
         },
         Kind::Covered},
        {"white on pale yellow",
         [](LayoutCheckTest& t) {
             t.rect(*t.stage, 0, 0, 320, 100, 0xFFF4B0);
             t.text(*t.stage, "View the Lesson", 10, 10, 200, 24, 0xFFFFFF);
         },
         Kind::Contrast},
        {"black on dark blue",
         [](LayoutCheckTest& t) {
             t.rect(*t.stage, 0, 0, 320, 100, 0x14285A);
             t.text(*t.stage, "Hint settings", 10, 10, 200, 24, 0x000000);
         },
         Kind::Contrast},
        {"grey on white in small print",
         [](LayoutCheckTest& t) { t.text(*t.stage, "Forgot your password?", 10, 10, 250, 24, 0x8A8A8A, 12); },
         Kind::Contrast},
        // A rule of a table laid under its row's text, and a frame's edge
        // drawn after the title it crosses: neither hides a tenth of the glyphs.
        {"a rule through the row's text",
         [](LayoutCheckTest& t) {
             t.rect(*t.stage, 0, 18, 320, 1, 0x8090B0);
             t.text(*t.stage, "Lesson 12", 10, 10, 120, 24);
         },
         Kind::Struck},
        {"a frame's edge over the title",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "Functions and their values", 10, 10, 300, 30, 0x000000, 20);
             t.rect(*t.stage, 0, 24, 320, 1, 0x2050A0);
         },
         Kind::Struck},
        {"a bar over a button's label, the button's top still tappable",
         [](LayoutCheckTest& t) {
             auto check = t.button(120, 100, 80, 40, "check");
             t.text(*check, "Check", 16, 14, 60, 24, 0xFFFFFF);
             t.rect(*t.stage, 0, 110, 320, 50, 0x303030);
         },
         Kind::Covered},
        // The score set right under the answer: no glyph of one touches the
        // other, but the lines lie over each other.
        {"a line laid over the line above",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "Correct answer", 10, 10, 200, 24, 0x000000, 16);
             t.text(*t.stage, "Total score", 10, 24, 200, 24, 0x000000, 16);
         },
         Kind::TextOnText},
        // A wrapped title set with too little leading: its descenders run
        // into the capitals of the line below.
        {"the lines of one text laid into each other",
         [](LayoutCheckTest& t) {
             auto box = t.text(*t.stage, "", 10, 10, 150, 120, 0x000000, 30);
             box->setMultiline(true);
             box->setWordWrap(true);
             auto f = box->defaultTextFormat();
             f.leading = -16;
             box->setDefaultTextFormat(f);
             box->setText("Slope-intercept form");
         },
         Kind::TextOnText},
        // A Next button set on the words of the tile it explains.
        {"a control drawn on a text",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "Key and Ebook", 10, 10, 200, 30, 0x000000, 20);
             t.button(90, 14, 60, 26, "next");
         },
         Kind::Covered},
        // A column heading wider than the table it heads.
        {"a text past the panel it starts on",
         [](LayoutCheckTest& t) {
             auto table = t.stage->make<Container>();
             t.rect(*table, 0, 0, 150, 40, 0xE8EEF8);
             t.text(*table, "Date Last Worked On", 60, 8, 200, 24);
         },
         Kind::Cut},
        // A button's body a clip of its own beside the label, its label's
        // second line below the body.
        {"a label past its button's body",
         [](LayoutCheckTest& t) {
             auto b = t.button(20, 40, 10, 10, "remind");
             auto body = b->make<Container>();
             t.rect(*body, 0, 0, 240, 34, 0x80A8F0);
             auto label = t.text(*b, "", 10, 4, 220, 60);
             label->setMultiline(true);
             label->setText("I've changed my mind.\nI want to do it now.");
         },
         Kind::Cut},
        // A dialog's bottom bar drawn on its card, longer than the card.
        {"a part past the panel it starts on",
         [](LayoutCheckTest& t) {
             auto card = t.stage->make<Container>();
             t.rect(*card, 20, 20, 200, 100, 0xF4F0E0);
             auto bar = card->make<Container>();
             t.rect(*bar, 40, 110, 220, 6, 0x503080);
         },
         Kind::Cut},
        // A slanted capital whose line fits its box by its advances: the
        // tail of its last glyph leans past the box's edge and is cut off.
        {"a glyph's ink past its box",
         [](LayoutCheckTest& t) { t.slanted(*t.stage, 90); }, Kind::GlyphsCut},
        {"a glyph's ink past its mask",
         [](LayoutCheckTest& t) {
             auto holder = t.stage->make<Container>();
             auto box = t.slanted(*holder, 140);
             const auto line = box->lineMetrics(0);
             auto mask = t.stage->make<Shape>();
             mask->drawing().beginFill(0);
             mask->drawing().drawRect(0, 0, box->x() + line.x + line.width + 0.5, 160);
             holder->setMask(mask);
         },
         Kind::GlyphsCut},
        // The lesson's control panel left live over the wallpaper chooser
        // laid over the lesson.
        {"a control of a screen live over the screen covering it",
         [](LayoutCheckTest& t) { t.chooserOverLesson(); }, Kind::OverCover},
        {"an OK button over the last option",
         [](LayoutCheckTest& t) {
             t.button(20, 20, 200, 30, "option3");
             t.button(150, 40, 80, 30, "OK");
         },
         Kind::HitOverlap},
    };
    for (const auto& c : cases) {
        stage->removeChildren();
        c.build(*this);
        auto fs = findings();
        EXPECT_GE(count(fs, c.kind), 1) << c.name << "\n" << LayoutCheck::report(fs);
        EXPECT_EQ(count(fs, c.kind) + (c.also ? count(fs, *c.also) : 0), int(fs.size())) << c.name << ": only that fault\n" << LayoutCheck::report(fs);
    }
}

// Lines beside a text are no strike: a ruling under the baseline, a panel's
// edge between two rows, a text on two colours, a text on a ruled ground.
TEST_F(LayoutCheckTest, linesBesideATextAreNoStrike)
{
    struct Case {
        const char* name;
        std::function<void(LayoutCheckTest&)> build;
    };
    const Case cases[] = {
        {"rules above and below the row",
         [](LayoutCheckTest& t) {
             t.rect(*t.stage, 0, 8, 320, 1, 0x8090B0);
             t.rect(*t.stage, 0, 34, 320, 1, 0x8090B0);
             t.text(*t.stage, "Lesson 12", 10, 10, 120, 24);
         }},
        {"a ruling under the baseline",
         [](LayoutCheckTest& t) {
             t.text(*t.stage, "Lesson 12", 10, 10, 120, 24);
             t.rect(*t.stage, 0, 29, 320, 1, 0x8090B0);
         }},
        {"a text across a panel's edge",
         [](LayoutCheckTest& t) {
             t.rect(*t.stage, 0, 0, 320, 19, 0xFFFFFF);
             t.rect(*t.stage, 0, 19, 320, 60, 0xF0F0F0);
             t.text(*t.stage, "Lesson 12", 10, 10, 120, 24);
         }},
        {"a button's label on its own button",
         [](LayoutCheckTest& t) {
             auto check = t.button(120, 60, 80, 40, "check");
             t.text(*check, "Check", 16, 8, 60, 24, 0xFFFFFF);
         }},
    };
    for (const auto& c : cases) {
        stage->removeChildren();
        c.build(*this);
        EXPECT_EQ(LayoutCheck::report(findings()), "") << c.name;
    }
}

// Under a screen laid over it, the lesson's controls are out of reach: taking
// no taps or gone, they are no fault; nor is the covering screen's own Back.
TEST_F(LayoutCheckTest, aCoveredScreensControlsOutOfReachAreNoFault)
{
    auto panel = chooserOverLesson();
    ASSERT_EQ(count(findings(), Kind::OverCover), 1) << LayoutCheck::report(findings());
    panel->setMouseChildren(false);
    EXPECT_EQ(LayoutCheck::report(findings()), "");
    panel->setMouseChildren(true);
    panel->setVisible(false);
    EXPECT_EQ(LayoutCheck::report(findings()), "");
}

// Under a popup that greys the screen, a part of the screen on a layer of
// its own that keeps its colours is found; the greyed texts are still read.
TEST_F(LayoutCheckTest, aGreyedScreenUnderAPopupIsGreyedWhole)
{
    auto screen = stage->make<Container>();
    auto body = screen->make<Container>();
    rect(*body, 0, 0, 320, 160, 0x3060C0);
    text(*body, "Lesson 1", 10, 10, 120, 24, 0xFFFFFF);
    auto grey = std::make_shared<platform::ColorMatrixFilter>(std::array<double, 20>{
        0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0});
    body->setFilters({grey});
    auto tab = screen->make<Container>();
    rect(*tab, 250, 10, 50, 30, 0xE04020);
    auto popup = screen->make<Container>();
    auto sheet = popup->make<Shape>();
    sheet->drawing().beginFill(0x000000, 0.01);
    sheet->drawing().drawRect(0, 0, 320, 160);
    rect(*popup, 100, 60, 120, 60, 0xFFFFFF);
    auto fs = findings();
    EXPECT_EQ(count(fs, Kind::Undimmed), 1) << LayoutCheck::report(fs);
    tab->setFilters({grey});
    fs = findings();
    EXPECT_EQ(count(fs, Kind::Undimmed), 0) << LayoutCheck::report(fs);
}

// A part drawn alone is a still: the texts of a clip that would play on
// a stage (its frames never entered) are checked all the same.
TEST_F(LayoutCheckTest, aPartDrawnAloneChecksTheTextsOfItsClips)
{
    auto card = std::make_shared<Container>();
    auto clip = std::make_shared<platform::Clip>(std::make_shared<platform::Timeline>(3));
    card->addChild(clip);
    clip->play();
    text(*clip, "Your answer: 6/8", 0, 0, 60, 24);
    auto fs = LayoutCheck::checkItem(*card, platform::Matrix{1, 0, 0, 1, 10, 10}, 200, 60, 0xFFFFFF);
    EXPECT_EQ(count(fs, Kind::Cut), 1) << LayoutCheck::report(fs);
}

// A printed page is checked as the paper shows it: at its density, on white.
TEST_F(LayoutCheckTest, aPageIsCheckedAsPrinted)
{
    auto page = std::make_shared<Container>();
    rect(*page, 0, 0, 300, 200, 0xFFFFFF);
    text(*page, "Lesson 1", 20, 20, 120, 20, 0x000000, 11);
    EXPECT_EQ(LayoutCheck::report(LayoutCheck::checkPage(*page, 2)), "");
    rect(*page, 10, 28, 280, 0.6, 0x8090B0);
    auto fs = LayoutCheck::checkPage(*page, 2);
    EXPECT_EQ(count(fs, Kind::Struck), 1) << LayoutCheck::report(fs);

    // A column's heading stands on its table's top rule; one wider than the
    // table runs past its right end.
    auto table = std::make_shared<Container>();
    auto rules = table->make<Shape>();
    rules->drawing().beginFill(0x8090B0);
    for (int r = 0; r <= 4; ++r)
        rules->drawing().drawRect(20, 60 + r * 20, 200, 0.6);
    text(*table, "Score", 120, 36, 60, 20, 0x000000, 10);
    EXPECT_EQ(LayoutCheck::report(LayoutCheck::checkPage(*table, 2)), "");
    text(*table, "Date Last Worked On", 170, 36, 120, 20, 0x000000, 10);
    fs = LayoutCheck::checkPage(*table, 2);
    EXPECT_EQ(count(fs, Kind::Cut), 1) << LayoutCheck::report(fs);
}

// An exception spares only the finding it names, and only while its reason
// is on the screen: a text in a scrolling pane is cut by its own box all the
// same, and the sign-in form covered by anything but the developer panel is
// covered.
TEST_F(LayoutCheckTest, anExceptionSparesOnlyWhatItsReasonExplains)
{
    LayoutCheck::useExceptions(true);
    struct Case {
        const char* name;
        std::function<void(LayoutCheckTest&)> build;
        int cut, covered;
    };
    auto holder = [](LayoutCheckTest& t, std::initializer_list<const char*> names) {
        std::shared_ptr<Container> at;
        for (const char* n : names) {
            auto c = at ? at->make<Container>() : t.stage->make<Container>();
            c->setName(n);
            at = c;
        }
        return at;
    };
    auto developerPanel = [](LayoutCheckTest& t) {
        auto panel = t.stage->make<Container>();
        panel->setName("debugPopup");
        auto open = t.button(280, 120, 30, 30, "openBtn");
        panel->addChild(open);
    };
    const Case cases[] = {
        {"a page line past the pane's mask",
         [&](LayoutCheckTest& t) {
             auto pane = holder(t, {"book", "bookPane", "page"});
             t.text(*pane, "Lesson 1", 10, 140, 120, 24);
             auto mask = t.stage->make<Shape>();
             mask->drawing().beginFill(0);
             mask->drawing().drawRect(0, 0, 320, 150);
             pane->parent()->setMask(mask);
         },
         0, 0},
        {"a page line wider than its own box",
         [&](LayoutCheckTest& t) {
             auto pane = holder(t, {"book", "bookPane", "page"});
             t.text(*pane, "Lesson 1: Functions and graphs", 10, 10, 90, 24);
         },
         1, 0},
        {"the sign-in form under the developer panel",
         [&](LayoutCheckTest& t) {
             auto form = holder(t, {"LoginView", "loginWP"});
             t.text(*form, "What is 3 + 4 times 2?", 10, 10, 200, 24);
             developerPanel(t);
             t.rect(*t.stage->childAs<Container>("debugPopup"), 80, 0, 200, 60, 0x336699);
         },
         0, 0},
        {"the sign-in form under a panel of its own",
         [&](LayoutCheckTest& t) {
             auto form = holder(t, {"LoginView", "loginWP"});
             t.text(*form, "What is 3 + 4 times 2?", 10, 10, 200, 24);
             t.rect(*t.stage, 80, 0, 200, 60, 0x336699);
         },
         0, 1},
    };
    for (const auto& c : cases) {
        stage->removeChildren();
        c.build(*this);
        auto fs = findings();
        EXPECT_EQ(count(fs, Kind::Cut), c.cut) << c.name << "\n" << LayoutCheck::report(fs);
        EXPECT_EQ(count(fs, Kind::Covered), c.covered) << c.name << "\n" << LayoutCheck::report(fs);
    }
}

TEST_F(LayoutCheckTest, largeTextNeedsLessContrast)
{
    // #8A8A8A on white is about 3.4:1: enough at 18 points, not at 12.
    text(*stage, "Problems", 10, 10, 250, 40, 0x8A8A8A, 20);
    EXPECT_EQ(LayoutCheck::report(findings()), "");
    EXPECT_NEAR(LayoutCheck::contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(LayoutCheck::contrast(0x767676, 0xFFFFFF), 4.54, 0.01);
}

TEST_F(LayoutCheckTest, whatTheEyeCannotReachIsLeftOut)
{
    // A text and a button of the screen under a popup's backdrop, a hidden
    // text on another, and a text cut away entirely by its mask.
    text(*stage, "Lesson 1", 10, 10, 120, 24);
    auto hidden = text(*stage, "Lesson 2", 12, 12, 120, 24);
    hidden->setVisible(false);
    button(150, 10, 80, 30, "under");
    auto holder = stage->make<Container>();
    text(*holder, "Far away", 10, 100, 120, 24);
    auto mask = stage->make<Shape>();
    mask->drawing().beginFill(0);
    mask->drawing().drawRect(200, 0, 20, 20);
    holder->setMask(mask);
    rect(*stage, 0, 0, 320, 160, 0x202020);
    auto popup = stage->make<Container>();
    rect(*popup, 40, 40, 240, 80, 0xFFFFFF);
    text(*popup, "Are you sure?", 50, 50, 200, 24);
    auto yes = button(140, 80, 60, 30, "yes");
    yes->removeChildren();
    popup->addChild(yes);
    rect(*yes, 0, 0, 60, 30, 0xFFFFFF);
    EXPECT_EQ(LayoutCheck::report(findings()), "");
}

TEST_F(LayoutCheckTest, aScreenIsCheckedOnceAndAnItemAlone)
{
    // The screens seen are kept for the process: a repeated run needs a screen of its own.
    static int run = 0;
    text(*stage, "Lesson " + std::to_string(++run) + ": Functions and graphs", 10, 10, 90, 24);
    EXPECT_NE(LayoutCheck::reportOnce(*stage), "");
    EXPECT_EQ(LayoutCheck::reportOnce(*stage), "") << "the same screen again";

    auto card = std::make_shared<Container>();
    auto box = text(*card, "Correct answer", 0, 0, 60, 24, 0xFFFFFF);
    platform::Matrix at;
    at.tx = 10;
    at.ty = 10;
    auto fs = LayoutCheck::checkItem(*card, at, 200, 60, 0xFFFFFF);
    EXPECT_EQ(count(fs, Kind::Cut), 1) << LayoutCheck::report(fs);
    EXPECT_EQ(count(fs, Kind::Contrast), 1) << LayoutCheck::report(fs);
}

} // namespace
} // namespace qv::testing
