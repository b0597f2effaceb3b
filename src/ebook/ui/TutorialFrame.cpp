/*
 * Builds one tutorial page from named design clips, places its text and button, and fades it in
 * and out. The constructor finds the children inside the clips and wires the button and the cross
 * to send, which passes a click on as TAPPED with a key. The page starts invisible with its
 * children closed to the mouse; show opens them when the fade completes, and hide closes them at
 * once. Both stop the tween of the other first, so the latest call wins.
 */
#include "ebook/ui/TutorialFrame.h"

#include <algorithm>
#include <cctype>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "constants/Colors.h"
#include "ebook/factories/UIFactory.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

namespace {
// The fade's length. show and hide return delay + 0.1, which is later than its end at delay +
// 0.03.
constexpr double FADE = 0.03;

// Makes a library clip of the wanted type. An empty name, or a library that gives nothing back,
// yields a plain T, so callers need no null check.
template <typename T>
std::shared_ptr<T> made(const std::string& className)
{
    auto item = className.empty() ? nullptr : platform::ClassLibrary::instance().createAs<T>(className);
    return item ? item : std::make_shared<T>();
}
} // namespace

std::shared_ptr<TutorialFrame> TutorialFrame::forPage(int index)
{
    return UIFactory::getTutorialFrame(index);
}

TutorialFrame::TutorialFrame(const std::string& frameClip, const std::string& contentClip,
                             const std::string& animationClip, Align align, double fontSize,
                             platform::Point textOffset)
    : _align(align), _fontSize(fontSize), _textOffset(textOffset)
{
    _frame = made<platform::Container>(frameClip);
    addChild(_frame);
    _content = made<platform::Container>(contentClip);
    addChild(_content);
    if (!animationClip.empty()) {
        _animationHolder = made<platform::Container>(animationClip);
        // A holder without "mc" leaves _animation null, which show and hide check for.
        _animation = _animationHolder->childAs<platform::Clip>("mc");
        if (_animation)
            _animation->gotoAndStop(1);
        addChild(_animationHolder);
    }
    _label = _content->childAs<platform::TextBox>("label");
    if (_label) {
        // The centre is taken once from the design, so setLabel can keep it when the width
        // changes. With x 100, width 200 and offset 10 it is 210; a label 160 wide then goes to x
        // = 130.
        _labelCentre = _label->x() + _label->width() / 2 + _textOffset.x;
        _label->setMouseEnabled(false);
    }
    _page = _frame->childAs<platform::TextBox>("page");

    _button = made<platform::Clip>("ebook4_UIbutton");
    _button->moveTo(BUTTON_X, BUTTON_Y);
    _button->setMouseChildren(false);
    auto record = ButtonsFactory::getExistingDynamic(ButtonsKeys::NEXT, _button, false,
                                                     Colors::COLORDATA_RED_BUTTON, false);
    _driver = record.button;
    addChild(_button);
    _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) { send(ButtonsKeys::NEXT); });

    // A frame without its cross still has one that does nothing.
    _cross = _frame->childByName("cross");
    if (_cross) {
        if (auto* holder = dynamic_cast<platform::Container*>(_cross.get()))
            holder->setMouseChildren(false);
        _listeners.listen(*_cross, platform::InputEvents::CLICK, [this](platform::Event&) { send(ButtonsKeys::CLOSE); });
    } else {
        _cross = std::make_shared<platform::Container>();
    }
    setVisible(false);
    setMouseChildren(false);
}

// The tween callbacks hold a bare this, so they must not outlive the page.
TutorialFrame::~TutorialFrame() { platform::Tweener::shared().killTweensOf(this); }

void TutorialFrame::send(const char* key)
{
    UIEvent event(UIEvent::TAPPED, false, false, std::string(key));
    dispatchEvent(event);
}

void TutorialFrame::setLabel(const std::string& text)
{
    if (!_label)
        return;
    // The size goes into the default format and, after setText, onto the text itself. Width and
    // height are read only after that, since they may depend on both.
    auto format = _label->defaultTextFormat();
    format.size = _fontSize;
    _label->setDefaultTextFormat(format);
    _label->setText(text);
    _label->setTextFormat(format);
    _label->setX(_labelCentre - _label->width() / 2);
    // The text's band: below the frame's top padding, above the button's.
    const double top = INFO_PADDING;
    // The button's y is treated as its centre, hence the half height. With y 295 and height 50 the
    // bottom is 295 - 25 - 20 = 250. A label 100 high then sits at 20 for Top, 85 for Middle and
    // 150 for Bottom, before the offset.
    const double bottom = _button->y() - _button->height() / 2 - INFO_PADDING;
    const double height = _label->height();
    double y = top;
    if (_align == Align::Bottom)
        y = bottom - height;
    else if (_align == Align::Middle)
        y = top + (bottom - top - height) / 2;
    _label->setY(y + _textOffset.y);
}

std::string TutorialFrame::label() const { return _label ? _label->text() : std::string(); }

void TutorialFrame::setButton(const std::string& text)
{
    std::string upper = text;
    // The unsigned char matters: std::toupper is undefined for negative values other than EOF,
    // which bytes above 127 become where char is signed.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    _driver->say(upper);
    // Placed after say, because the new caption may change the button's width. In a frame 500
    // wide, a button of 100 gets x = 500 - 32 - 50 = 418, so its right edge is at 468.
    _button->setX(_frame->width() - BUTTON_PADDING - _button->width() / 2);
    _button->setY(BUTTON_Y);
}

void TutorialFrame::setPage(int number)
{
    if (_page)
        _page->setText(std::to_string(number));
}

std::string TutorialFrame::page() const { return _page ? _page->text() : std::string(); }

double TutorialFrame::show(double delay)
{
    auto& tweens = platform::Tweener::shared();
    // A hide still under way would otherwise end by making the page invisible again.
    tweens.killTweensOf(this);
    setMouseChildren(false);
    tweens.fromTo(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), FADE, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear,
                   .delay = delay,
                   .onStart = [this] { setVisible(true); },
                   .onComplete =
                       [this] {
                           setMouseChildren(true);
                           if (_animation)
                               _animation->gotoAndPlay(1);
                       }});
    return delay + 0.1;
}

double TutorialFrame::hide(double delay)
{
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    // Closed before the delay starts, so a page on its way out sends no further taps.
    setMouseChildren(false);
    tweens.to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), FADE, {{"alpha", 0}},
              {.ease = platform::Ease::linear, .delay = delay, .onComplete = [this] {
                   // Rewound only when the fade is over, so the jump to the first frame is not
                   // seen.
                   if (_animation)
                       _animation->gotoAndStop(1);
                   setVisible(false);
               }});
    return delay + 0.1;
}

} // namespace qv::ebook
