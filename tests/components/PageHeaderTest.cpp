/*
 * Checks the page headers of the student, parent and gradebook screens, then the smaller parts
 * around them: the version tag, the online mark, the layered titles and the ruled paper. A header
 * is put on the stage and given its texts by show(), which fills three title layers, shows or
 * hides the buttons and decides whether the online mark is seen. The tests then read the resulting
 * child clips by name or send pointer events through the router. The plain tests at the end build
 * their clips by hand and do not load the package.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "ComponentsFixtures.h"
#include "components/OnlineIndicator.h"
#include "components/PageHeader/PageHeaderText.h"
#include "constants/Config.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/PageHeader/ParentGradebookHeader.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/RuledPaperOnFrame.h"
#include "components/VersionUpdateNotification.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/textLayerMagic/ButtonTitleMagic.h"
#include "components/textLayerMagic/TextLayerMagic.h"
#include "constants/Colors.h"
#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "platform/core/RunLoop.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"

using namespace qv;
using qv::platform::Clip;
using qv::platform::ColorMatrixFilter;
using qv::platform::ColorTransform;
using qv::platform::Container;
using qv::platform::DisplayItem;
using qv::platform::Event;
using qv::platform::InputEvents;
using qv::platform::InputRouter;
using qv::platform::ManualClock;
using qv::platform::Rect;
using qv::platform::RunLoop;
using qv::platform::Stage;
using qv::platform::TextBox;

namespace {

// A box without a colour gives 0xDEAD and not 0, so a missing colour cannot pass for black.
uint32_t colorOf(const TextBox& box)
{
    return box.defaultTextFormat().color.value_or(0xDEAD);
}

// Looks at direct children only, which is where a header puts its mark. A second show() that added
// another mark would raise the count to 2.
int countIndicators(const Container& header)
{
    int n = 0;
    for (const auto& child : header.children())
        n += dynamic_cast<OnlineIndicator*>(child.get()) != nullptr;
    return n;
}

struct PageHeaderTest : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{stage};

    void SetUp() override { ASSERT_EQ(qv::testing::loadPackageClips("headers.json"), ""); }

    // Returns the header on the stage but not yet shown, since the tests differ in the labels they
    // pass to show(). Being on the stage is what lets taps and stage bounds work.
    template <typename Header>
    std::shared_ptr<Header> header()
    {
        auto h = std::make_shared<Header>();
        stage->addChild(h);
        return h;
    }
    // For headers that already have their page_title clip: the lookup result is used at once,
    // without a null check.
    static std::shared_ptr<TextBox> titleLayer(const PageHeaderUI& h, const char* layer)
    {
        return h.childAs<Clip>("page_title")->childAs<TextBox>(layer);
    }
    // Measured in stage coordinates, so the position and scale of the item and its parents are
    // included.
    Rect boundsOnStage(const DisplayItem& item) const { return item.bounds(stage.get()); }
};

} // namespace

TEST_F(PageHeaderTest, studentHeaderWithTitleOnly)
{
    auto h = header<StudentPageHeader>();
    h->show("Title");
    EXPECT_EQ(titleLayer(*h, "tf_text")->text(), "Title");
    EXPECT_EQ(titleLayer(*h, "tf_glow")->text(), "Title");
    EXPECT_EQ(titleLayer(*h, "tf_shadow")->text(), "Title");
    EXPECT_EQ(colorOf(*titleLayer(*h, "tf_text")), Colors::TITLE_PAGE_STUDENT_BLUE);
    EXPECT_EQ(h->titleTextColor(), Colors::TITLE_PAGE_STUDENT_BLUE);
    // Without labels both buttons are hidden, and the mark may then use the left corner.
    EXPECT_FALSE(h->getLeftButton()->visible());
    EXPECT_FALSE(h->getRightButton()->visible());
    ASSERT_NE(h->indicator(), nullptr);
    EXPECT_TRUE(h->indicator()->visible());
    EXPECT_EQ(h->indicator()->x(), 37);
    EXPECT_EQ(h->indicator()->y(), 16);
    EXPECT_EQ(h->indicator()->parent(), h.get());
}

TEST_F(PageHeaderTest, onlyTheWatcherHandedToTheHeaderSwitchesItsMark)
{
    auto& watcher = OnlineWatcher::getInstance();
    // The watcher is shared by the whole program, so the test clears it first and again at its
    // end, when the handed header is still registered.
    watcher.reset();
    auto handed = std::make_shared<StudentPageHeader>(&watcher);
    stage->addChild(handed);
    handed->show("Title");
    auto bare = header<StudentPageHeader>();
    bare->show("Title");
    ASSERT_TRUE(handed->indicator() && bare->indicator());
    EXPECT_EQ(watcher.indicatorOf(*handed), handed->indicator());
    EXPECT_EQ(watcher.indicatorOf(*bare), nullptr);
    auto frame = [](const PageHeaderUI& h) {
        return std::dynamic_pointer_cast<Clip>(h.indicator()->childAt(0))->currentFrame();
    };
    // Remembered before the watcher switches, so the check does not depend on which picture a mark
    // without a watcher starts with.
    const int made = frame(*bare);
    watcher.online();
    EXPECT_EQ(frame(*handed), 1);
    watcher.offline();
    EXPECT_EQ(frame(*handed), 2);
    EXPECT_EQ(frame(*bare), made) << "a header without a watcher keeps the picture it was made with";
    watcher.reset();
}

// A title longer than its field (a long name before "Gradebook") shrinks,
// all three layers alike and in the title colour, until it fits; a short
// one keeps the design's size.
TEST_F(PageHeaderTest, aLongTitleShrinksToItsFieldAndAShortOneKeepsItsSize)
{
    // The short title comes first to read the size the design gives. The long one is compared with
    // that and not with a fixed number.
    auto h = header<ParentGradebookHeader>();
    h->show("Ann", "Back", "Print");
    auto text = titleLayer(*h, "tf_text");
    const double designSize = text->defaultTextFormat().size.value_or(0);
    // If the design were already at the minimum there would be no room to shrink, and the
    // comparisons below would mean nothing.
    ASSERT_GT(designSize, PageHeaderText::MIN_SIZE);

    const std::string longTitle = "Annabelle-Josephine's " + Config::PRODUCT_NAME + " Gradebook";
    auto longHeader = header<ParentGradebookHeader>();
    longHeader->show(longTitle, "Back", "Print");
    for (const char* layer : {"tf_text", "tf_glow", "tf_shadow"}) {
        auto field = titleLayer(*longHeader, layer);
        SCOPED_TRACE(layer);
        EXPECT_EQ(field->text(), longTitle);
        // The text has to fit the field's width less the margin; just fitting the field is not
        // enough.
        EXPECT_LE(field->textWidth(), field->width() - PageHeaderText::MARGIN);
        EXPECT_LT(field->defaultTextFormat().size.value_or(0), designSize);
    }
    EXPECT_EQ(colorOf(*titleLayer(*longHeader, "tf_text")), Colors::TITLE_PAGE_PARENT_PURPLE);
    // Read again after the long title has shrunk, to show that the two headers do not share a text
    // format.
    EXPECT_EQ(titleLayer(*h, "tf_text")->defaultTextFormat().size.value_or(0), designSize);
}

TEST_F(PageHeaderTest, buttonsArePlacedByTheirWidth)
{
    auto h = header<ParentGradebookHeader>();
    h->show("Gradebook", "Back", "Print");
    ASSERT_NE(h->leftButton, nullptr);
    ASSERT_NE(h->rightButton, nullptr);
    auto left = h->getLeftButton();
    auto right = h->getRightButton();
    EXPECT_TRUE(left->visible());
    EXPECT_TRUE(right->visible());
    // A button's x is its centre. One 120 wide goes to 60 + 50 = 110 on the left and to 920 - 60 =
    // 860 on the right, which puts the outer edges at 50 and 920 whatever the label's width.
    EXPECT_NEAR(left->x(), left->width() / 2 + 50, 1e-9);
    EXPECT_NEAR(right->x(), 920 - right->width() / 2, 1e-9);
    EXPECT_NEAR(boundsOnStage(*left).left(), 50, 0.5) << "50 points from the left edge";
    EXPECT_NEAR(boundsOnStage(*right).right(), 920, 0.5) << "40 points from the right edge";
    EXPECT_EQ(left->childAs<TextBox>("tf_label")->text(), "Back");
    EXPECT_EQ(colorOf(*titleLayer(*h, "tf_text")), Colors::TITLE_PAGE_PARENT_PURPLE);
    // The left button is showing, so the online mark gives way to it.
    EXPECT_FALSE(h->indicator()->visible());
    // Tinted, outlined, vivid.
    auto body = left->childAs<Clip>("mc_btn");
    EXPECT_EQ(body->currentFrame(), 4);
    // The cast to a reference throws if the first filter is not a colour matrix, so a wrong filter
    // type fails the test and is not read as a matrix.
    EXPECT_EQ(dynamic_cast<const ColorMatrixFilter&>(*body->filters()[0]).matrix(),
              Colors::COLORDATA_STUDENT_HEADER_BUTTON.getFilterData()->matrix());
    EXPECT_TRUE(left->childByName("mc_stroke")->visible());
}

TEST_F(PageHeaderTest, parentHeaderRightButton)
{
    auto h = header<ParentPageHeader>();
    // Taken before show(), while the button is still where the design has it. Unlike the gradebook
    // header, this one must not move it to suit its width.
    auto leftX = h->getLeftButton()->x();
    h->show("Parent", "Back", "Done");
    EXPECT_EQ(h->indicator(), nullptr);
    EXPECT_EQ(countIndicators(*h), 0);
    EXPECT_EQ(h->getLeftButton()->x(), leftX) << "the left button stays where the design puts it";
    ASSERT_NE(h->rightButtonParent, nullptr);
    // This header drives its right button through rightButtonParent and leaves rightButton null,
    // so code that listens for clicks must pick the member that fits the header type.
    EXPECT_EQ(h->rightButton, nullptr);
    auto right = h->getRightButton();
    EXPECT_NEAR(right->scaleX(), 0.8, 1e-12);
    EXPECT_NEAR(right->scaleY(), 0.8, 1e-12);
    EXPECT_FALSE(right->childByName("mc_stroke")->visible());
    auto body = right->childAs<Clip>("mc_btn");
    EXPECT_EQ(dynamic_cast<const ColorMatrixFilter&>(*body->filters()[0]).matrix(),
              Colors::COLORDATA_PARENT_BUTTON.getFilterData()->matrix());
    EXPECT_EQ(colorOf(*titleLayer(*h, "tf_text")), Colors::TITLE_PAGE_PARENT_PURPLE);

    int clicks = 0;
    // The click is heard on the driver, not on the clip it drives, so the tap below tests the
    // whole way from pointer to driver.
    h->rightButtonParent->addEventListener(DynamicButton::EVENT_CLICK, [&](Event&) { ++clicks; });
    auto centre = right->localToGlobal({0, 0});
    router.tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageHeaderTest, ownRightButtonTakesTheRightSlotOnlyWithoutARightLabel)
{
    auto own = std::make_shared<Container>();
    auto student = header<StudentPageHeader>();
    student->show("Title", "Back", "Print", own);
    // The right label wins and the handed item is left without a parent, so the same object can go
    // to the next header.
    EXPECT_EQ(own->parent(), nullptr);

    auto other = header<StudentPageHeader>();
    other->show("Title", "Back", "", own);
    ASSERT_EQ(own->parent(), other.get());
    EXPECT_EQ(other->childIndex(own.get()), other->numChildren() - 1) << "topmost";
    // The item takes over the position of the right button, which keeps its place even when it is
    // not the one in use.
    EXPECT_EQ(own->x(), other->getRightButton()->x());
    EXPECT_EQ(own->y(), other->getRightButton()->y());

    auto parentOwn = std::make_shared<Container>();
    auto parent = header<ParentPageHeader>();
    parent->show("Title", "", "", parentOwn);
    EXPECT_EQ(parentOwn->parent(), parent.get());

    auto ignored = std::make_shared<Container>();
    auto gradebook = header<ParentGradebookHeader>();
    // The gradebook header takes no item of the caller's, even where the other two header types
    // would have placed it.
    gradebook->show("Title", "Back", "", ignored);
    EXPECT_EQ(ignored->parent(), nullptr);
}

TEST_F(PageHeaderTest, secondShowReusesTheIndicatorAndDrivesTheNewButton)
{
    auto h = header<StudentPageHeader>();
    h->show("Inbox");
    auto first = h->indicator();
    EXPECT_TRUE(first->visible());
    h->show("Storage", "Back");
    // The same mark must come back, hidden now because a left label is given. A new one per show()
    // would leave the old one on the header.
    EXPECT_EQ(h->indicator(), first);
    EXPECT_EQ(countIndicators(*h), 1);
    EXPECT_FALSE(first->visible());
    h->show("Inbox", "Back");
    EXPECT_EQ(titleLayer(*h, "tf_text")->text(), "Inbox");

    // The driver made by the last show reacts to the pointer.
    auto left = h->getLeftButton();
    router.pointerMove(left->localToGlobal({0, 0}));
    // Frame 5 under the pointer, where a resting button stands on 4. A driver left over from an
    // earlier show() would not prove that the new one is connected.
    EXPECT_EQ(left->childAs<Clip>("mc_btn")->currentFrame(), 5);
    // Clearing the label by itself, without another show(), must hide the button and bring the
    // mark back.
    h->setButton1Label("");
    EXPECT_FALSE(left->visible());
    EXPECT_TRUE(first->visible());
}

TEST_F(PageHeaderTest, bareHeaderAndTitleColourRules)
{
    auto bare = std::make_shared<PageHeaderUI>();
    // Only std::logic_error is caught, so another exception type fails the test too. The base
    // class has no show() of its own to run: a subclass has to supply it.
    try {
        bare->show("Title");
        FAIL() << "the base header cannot show";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Override in subclass");
    }

    // Black cannot be set through say or fill: 0 means no colour.
    auto h = header<StudentPageHeader>();
    h->show("Title");
    h->say("Other", 0);
    EXPECT_EQ(colorOf(*titleLayer(*h, "tf_text")), Colors::TITLE_PAGE_STUDENT_BLUE);
    h->headerText->fill(0);
    EXPECT_EQ(h->headerText->txtColor(), Colors::TITLE_PAGE_STUDENT_BLUE);
    h->say("Red", 0xFF0000);
    EXPECT_EQ(colorOf(*titleLayer(*h, "tf_text")), 0xFF0000u);
    // The new colour is also remembered, so titleTextColor() reports red and no longer the student
    // blue.
    EXPECT_EQ(h->titleTextColor(), 0xFF0000u);
    EXPECT_NE(colorOf(*titleLayer(*h, "tf_glow")), 0xFF0000u) << "only the text layer is recoloured";
}

TEST_F(PageHeaderTest, versionTagIsTappableOnlyWhenAvailable)
{
    auto h = header<StudentPageHeader>();
    h->show("Who are you?");
    auto tag = h->childAs<Clip>("updateAvailable");
    VersionUpdateNotification notice(tag);
    int heard = 0;
    // Listens on the stage and not on the tag, so the event is heard only if it bubbles all the
    // way up.
    stage->addEventListener(std::string(QVEvents::EVENT_VIEW_LOGIN_UPDATE_CLICK), [&](Event& e) {
        ++heard;
        EXPECT_TRUE(e.bubbles());
    });
    notice.showTagAvailable();
    EXPECT_EQ(tag->currentLabel(), "available");
    loop.advance(0);
    stage->tick();
    // Worked out once and used for the three taps. The first tap proves that the point hits the
    // tag, so the silence after the later ones is not a miss.
    auto at = tag->localToGlobal({20, 12});
    router.tap(at);
    EXPECT_EQ(heard, 1);

    notice.clear();
    EXPECT_EQ(tag->currentFrame(), 1);
    stage->tick();
    router.tap(at);
    EXPECT_EQ(heard, 1);

    // The required tag is shown but must not answer a tap: the count stays at 1, as it did after
    // clear().
    notice.showTagRequired();
    EXPECT_EQ(tag->currentLabel(), "required");
    stage->tick();
    router.tap(at);
    EXPECT_EQ(heard, 1);
}

TEST_F(PageHeaderTest, onlineMarkSwitchesItsPicture)
{
    auto picture = qv::platform::ClassLibrary::instance().createAs<Clip>("online_indie_short");
    OnlineIndicator mark(picture);
    // The mark takes the picture as its child and turns off its mouse input, so the picture itself
    // is no target for the pointer.
    EXPECT_EQ(picture->parent(), &mark);
    EXPECT_FALSE(picture->mouseEnabled());
    mark.offline();
    EXPECT_EQ(picture->currentFrame(), 2);
    mark.online();
    EXPECT_EQ(picture->currentFrame(), 1);
}

namespace {

// A three-layer title clip: narrow word-wrapped fields of 20 points.
std::shared_ptr<Clip> titleClip(double width = 120)
{
    // Layers are added from back to front, shadow, glow, then text, so the text lies on top. The
    // title classes find them by these names.
    auto clip = std::make_shared<Clip>();
    const std::pair<const char*, uint32_t> layers[] = {{"tf_shadow", 0x35332D}, {"tf_glow", 0xFFFFFF},
                                                       {"tf_text", 0x5F4793}};
    for (auto [name, color] : layers) {
        auto box = std::make_shared<TextBox>();
        box->setName(name);
        box->setSize(width, 80);
        box->setWordWrap(true);
        box->setMultiline(true);
        qv::platform::TextFormat format;
        format.font = "Vantrel";
        format.size = 20;
        format.color = color;
        box->setDefaultTextFormat(format);
        clip->addChild(box);
    }
    return clip;
}

// A layer without a size gives -1, which equals no real size, so it cannot pass a comparison by
// chance.
double sizeOf(const Clip& clip, const char* layer)
{
    return clip.childAs<TextBox>(layer)->defaultTextFormat().size.value_or(-1);
}

} // namespace

TEST(ButtonTitleMagic, shrinksAllLayersTogetherToTheLineLimit)
{
    auto clip = titleClip();
    auto text = clip->childAs<TextBox>("tf_text");
    ButtonTitleMagic title(clip, 2);
    title.say("Change Parent\nor Student Password", 0);
    EXPECT_LE(text->numLines(), 2);
    double size = sizeOf(*clip, "tf_text");
    EXPECT_LT(size, 20) << "the text needed more than two lines at 20 points";
    EXPECT_GT(size, ButtonTitleMagic::MIN_FONT_SIZE);
    EXPECT_EQ(size, std::floor(size)) << "whole points";
    EXPECT_EQ(sizeOf(*clip, "tf_glow"), size);
    EXPECT_EQ(sizeOf(*clip, "tf_shadow"), size);
    // Here 0 is taken as real black, unlike in the page header, where it leaves the colour as it
    // was.
    EXPECT_EQ(colorOf(*text), 0x000000u);
    EXPECT_EQ(colorOf(*clip->childAs<TextBox>("tf_glow")), 0xFFFFFFu) << "the glow keeps its design colour";

    // One point larger would not have fitted.
    auto check = titleClip();
    auto probe = check->childAs<TextBox>("tf_text");
    qv::platform::TextFormat larger;
    larger.size = size + 1;
    probe->setDefaultTextFormat(larger);
    probe->setText("Change Parent\nor Student Password");
    EXPECT_GT(probe->numLines(), 2);
}

TEST(ButtonTitleMagic, moreLineBreaksThanTheLimitStopAtTheMinimumSize)
{
    // At 400 wide the line count comes from the two line breaks, not from wrapping. No size can
    // bring three lines down to two, so shrinking must stop at the minimum and leave three.
    auto clip = titleClip(400);
    ButtonTitleMagic title(clip, 2);
    title.say("One\nTwo\nThree");
    EXPECT_EQ(sizeOf(*clip, "tf_text"), ButtonTitleMagic::MIN_FONT_SIZE);
    EXPECT_EQ(sizeOf(*clip, "tf_glow"), ButtonTitleMagic::MIN_FONT_SIZE);
    EXPECT_EQ(sizeOf(*clip, "tf_shadow"), ButtonTitleMagic::MIN_FONT_SIZE);
    EXPECT_EQ(clip->childAs<TextBox>("tf_text")->numLines(), 3);
}

TEST(ButtonTitleMagic, withoutALimitTheSizeStaysAndTheDefaultColourIsNearBlack)
{
    // Both -1 and 0 mean no limit. The field is only 60 wide, so the text is sure to wrap, and a
    // size still at 20 shows that no shrinking was tried.
    for (int limit : {-1, 0}) {
        auto clip = titleClip(60);
        ButtonTitleMagic title(clip, limit);
        title.say("A title much too long for the field");
        EXPECT_EQ(sizeOf(*clip, "tf_text"), 20);
        EXPECT_EQ(colorOf(*clip->childAs<TextBox>("tf_text")), Colors::TITLE_BUTTON_TEXT_WHITE);
        EXPECT_EQ(clip->childAs<TextBox>("tf_shadow")->text(), "A title much too long for the field");
    }
}

TEST(TextLayerMagic, coloursAllThreeLayersWithTightSpacing)
{
    auto clip = titleClip();
    TextLayerMagic title(clip);
    // The colour goes to the text layer only; glow and shadow keep the design's. The spacing must
    // be equal on the three layers, or their letters would drift apart along the line.
    title.say("Sticker Book", 0x123456);
    const std::pair<const char*, uint32_t> expected[] = {
        {"tf_text", 0x123456}, {"tf_glow", 0xFFFFFF}, {"tf_shadow", 0x35332D}};
    for (auto [layer, color] : expected) {
        auto box = clip->childAs<TextBox>(layer);
        EXPECT_EQ(box->text(), "Sticker Book") << layer;
        auto format = box->textFormat();
        EXPECT_EQ(format.color, color) << layer;
        EXPECT_EQ(format.letterSpacing, -3.5) << layer;
    }
    title.say("Again");
    EXPECT_EQ(clip->childAs<TextBox>("tf_text")->textFormat().color, 0x123456u) << "no colour keeps the last";
}

TEST(RuledPaperOnFrame, paintsTheFillInOneColour)
{
    auto frame = std::make_shared<Clip>();
    // The paper finds its parts by name, so this frame holds a mortise with a fill inside it.
    auto mortise = std::make_shared<Container>();
    mortise->setName("mortise");
    auto fill = qv::testing::framedPart("fill", 1, 100, 50, 0xFFFFFF, 0.6);
    mortise->addChild(fill);
    frame->addChild(mortise);
    RuledPaperOnFrame paper(frame);
    paper.dye(Colors::STUDENT_PAPER_BACKGROUND);
    // A solid tint replaces the fill's own colour and has an alpha multiplier of 1, so the fill
    // also ends fully opaque.
    EXPECT_EQ(fill->colorTransform(), ColorTransform::solid(0x375982));
    EXPECT_EQ(fill->alpha(), 1);

    // An empty clip has no mortise to paint, and the constructor reports that at once with a
    // logic_error instead of waiting for dye().
    EXPECT_THROW(RuledPaperOnFrame(std::make_shared<Clip>()), std::logic_error);
}
