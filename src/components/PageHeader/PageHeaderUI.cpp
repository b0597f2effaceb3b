/*
 * Builds a title strip from a design timeline and fills it with a title, up to two buttons and an
 * online mark. The constructor finds the clips and hides both buttons; labels and colours are then
 * stored by the setters, and start puts them on screen. Button drivers are made anew on each
 * prepareBtns, while the online mark is made once and then kept. The mark is visible only while
 * the left label is empty.
 */
#include "components/PageHeader/PageHeaderUI.h"

#include <stdexcept>

#include "components/OnlineIndicator.h"
#include "components/PageHeader/PageHeaderText.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/dynamicButton/LabelledButtonParts.h"
#include "constants/Colors.h"
#include "model/OnlineWatcher.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

namespace {

constexpr const char* DESIGN_CLASS = "DynamicPageHeader";
constexpr const char* INDICATOR_CLASS = "online_indie_full";
constexpr double INDICATOR_X = 37;
constexpr double INDICATOR_Y = 16;
constexpr double STAGE_WIDTH = 960;

// Throws if the class can't be created, is not a Clip or has no timeline, adding the library's
// error text when there is one.
std::shared_ptr<const platform::Timeline> designOf(const char* className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(className, &error);
    if (!clip || !clip->timeline())
        throw std::logic_error(std::string("page header: no design clip ") + className +
                               (error.empty() ? "" : ": " + error));
    return clip->timeline();
}

} // namespace

PageHeaderUI::PageHeaderUI(OnlineWatcher* online, std::shared_ptr<const platform::Timeline> design) : _online(online)
{
    setTimeline(design ? std::move(design) : designOf(DESIGN_CLASS));
    stop();
    leftButtonMC = labelledbutton::requiredClip(*this, "buttonLeft");
    rightButtonMC = labelledbutton::requiredClip(*this, "buttonRight");
    leftButtonMC->setVisible(false);
    rightButtonMC->setVisible(false);
    headerText = std::make_shared<PageHeaderText>(labelledbutton::requiredClip(*this, "page_title"));
    _buttonsColorData = Colors::COLORDATA_STUDENT_HEADER_BUTTON;
}

PageHeaderUI::~PageHeaderUI() = default;

// The base has no layout of its own, so a variant must override this before a screen can call it.
void PageHeaderUI::show(const std::string&, const std::string&, const std::string&,
                        std::shared_ptr<platform::DisplayItem>)
{
    throw std::logic_error("Override in subclass");
}

// Title and button labels must be stored before this call, since they are read here.
void PageHeaderUI::start()
{
    say(_titleLabel, _titleTextColor);
    fill(_titleTextColor);
    prepareBtns();
}

void PageHeaderUI::setButton1Label(const std::string& label)
{
    _button1Label = label;
    // The mark doesn't exist until the first prepareBtns. A label that isn't empty hides the mark
    // at once, but the button clip appears only when prepareBtns drives it.
    if (onlineIndie)
        onlineIndie->setVisible(label.empty());
    if (label.empty())
        leftButtonMC->setVisible(false);
}

void PageHeaderUI::setButton2Label(const std::string& label)
{
    _button2Label = label;
    if (label.empty())
        rightButtonMC->setVisible(false);
}

void PageHeaderUI::say(const std::string& text, std::optional<uint32_t> color)
{
    headerText->say(text, color);
    // Reads back the colour the title really has, so a call without a colour keeps the stored
    // value in step.
    _titleTextColor = headerText->txtColor();
}

void PageHeaderUI::fill(std::optional<uint32_t> color)
{
    // Zero counts as no colour, so black can't be set this way and the present colour stays.
    if (!color || *color == 0)
        return;
    headerText->fill(color);
    _titleTextColor = *color;
}

void PageHeaderUI::prepareBtn(DynamicButton2& button)
{
    button.dye(_buttonsColorData);
    button.stroke();
    button.vivid();
}

std::shared_ptr<DynamicButton2> PageHeaderUI::driveButton(std::shared_ptr<DynamicButton2>& slot,
                                                          const std::shared_ptr<platform::Clip>& clip,
                                                          const std::string& label)
{
    // The old driver's pointer handlers would keep the new one from adding its own.
    slot.reset();
    clip->setVisible(true);
    slot = std::make_shared<DynamicButton2>(clip);
    slot->say(label);
    return slot;
}

void PageHeaderUI::prepareBtns()
{
    if (!_button1Label.empty()) {
        driveButton(leftButton, leftButtonMC, _button1Label);
        // The width is read after the label is set. With a width of 120 and the margin of 50, x
        // becomes 60 + 50 = 110.
        leftButtonMC->setX(leftButtonMC->width() / 2 + leftBtnmargin);
        prepareBtn(*leftButton);
    }
    if (!_button2Label.empty()) {
        driveButton(rightButton, rightButtonMC, _button2Label);
        // Mirrors the left side from the stage's right edge: a width of 120 gives 960 - 40 - 60 =
        // 860.
        rightButtonMC->setX(STAGE_WIDTH - rightBtnmargin - rightButtonMC->width() / 2);
        prepareBtn(*rightButton);
    }
    // Made here and not in the constructor, because registerIndicator is virtual and needs a
    // shared pointer to this header, which doesn't exist during construction. Later calls reuse
    // the mark.
    if (!onlineIndie)
        onlineIndie = registerIndicator();
    if (onlineIndie)
        onlineIndie->setVisible(_button1Label.empty());
}

std::shared_ptr<OnlineIndicator> PageHeaderUI::registerIndicator()
{
    std::string error;
    auto picture = platform::ClassLibrary::instance().createAs<platform::Clip>(INDICATOR_CLASS, &error);
    if (!picture)
        throw std::logic_error(std::string("page header: no design clip ") + INDICATOR_CLASS +
                               (error.empty() ? "" : ": " + error));
    auto indicator = std::make_shared<OnlineIndicator>(picture);
    indicator->moveTo(INDICATOR_X, INDICATOR_Y);
    addChild(indicator);
    // From here the watcher shows the current state and switches the mark
    // with every change, together with the marks of the screens.
    if (_online)
        _online->updateWatcher(std::static_pointer_cast<platform::Container>(sharedSelf()), indicator);
    return indicator;
}

// Takes the place of the right button clip, so rightButtonCustom must be set beforehand.
void PageHeaderUI::placeCustomRightButton()
{
    rightButtonCustom->moveTo(rightButtonMC->x(), rightButtonMC->y());
    addChild(rightButtonCustom);
}

} // namespace qv
