/*
 * Fills a design clip with a title, message, checkbox, radio options and buttons, then shows,
 * fades, drags and closes it. The constructor picks out the clip's named parts and measures two
 * guide rectangles, body and footer, from which the layout is worked out. setInfo() empties the
 * alert through reset() and fills it anew; the order of its steps matters, because bodyTop() and
 * bodyHeight() depend on the title, checkbox and buttons present at that moment. setContent() and
 * setInsetMessage() measure against that layout and so belong after it. Without a design clip the
 * layout methods return early.
 */
#include "popups/Alert.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "components/RadioButtons.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/ScaleGrids.h"
#include "components/ui/MovieButton.h"
#include "components/ui/UIEvent.h"
#include "constants/Colors.h"
#include "constants/Layout.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/PointerEvent.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "popups/AlertCheckbox.h"
#include "popups/AlertHtml.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::Clip;
using platform::DisplayItem;
using platform::Point;
using platform::Rect;
using platform::Shape;
using platform::TextBox;
using platform::Tweener;

namespace {

// Counts unnamed buttons across all alerts, so their generated names don't repeat from one alert
// to the next.
int instanceCounter = 0;

// Logs a missing class and returns null, so callers must test the result before using it.
std::shared_ptr<Clip> makeClip(const std::string& className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(className, &error);
    if (!clip)
        Debug::msg("Alert: design clip " + className + " is missing: " + error);
    return clip;
}

// A guide's rectangle in its clip's space.
Rect guideRect(const std::shared_ptr<DisplayItem>& guide, const Clip& clip)
{
    return guide ? guide->bounds(&clip) : Rect{};
}

// Case doesn't matter: "Start" gives Left. An unknown name gives nullopt, which leaves the default
// to the caller.
std::optional<platform::TextAlign> alignFromName(const std::string& name)
{
    std::string n = name;
    // tolower() is undefined for negative values, which a plain char may hold, hence the unsigned
    // char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (n == "left" || n == "start")
        return platform::TextAlign::Left;
    if (n == "right" || n == "end")
        return platform::TextAlign::Right;
    if (n == "justify")
        return platform::TextAlign::Justify;
    if (n == "center")
        return platform::TextAlign::Center;
    return std::nullopt;
}

// The horizontal and vertical offset of an item's centre from its origin, in
// its parent's units.
Point centreOffset(const DisplayItem& item)
{
    // These bounds are in the item's own space, before its scale. An item 100 wide with its origin
    // at its left edge and a scale of 2 has its centre 100 from the origin; taking that off a
    // wanted centre gives the position for moveTo().
    Rect b = item.bounds(&item);
    return {(b.x + b.width / 2) * item.scaleX(), (b.y + b.height / 2) * item.scaleY()};
}

} // namespace

// The pointer form of any_cast gives null for another type instead of throwing. An id of 7
// labelled Yes prints as [RadioButtonConfig id=7 label="Yes"]. An id that is neither int nor
// std::string, such as a const char*, prints as a question mark.
std::string RadioButtonConfig::toString() const
{
    std::ostringstream out;
    out << "[RadioButtonConfig id=";
    if (auto* i = std::any_cast<int>(&id))
        out << *i;
    else if (auto* s = std::any_cast<std::string>(&id))
        out << *s;
    else
        out << (id.has_value() ? "?" : "none");
    out << " label=\"" << label << "\"]";
    return out.str();
}

// A hint falls back to the large clip for an unknown key, and a theorem ignores the key. For other
// kinds just LARGE_SIZE makes a difference; any other key gives alert_holder.
std::string Alert::clipClassFor(const std::string& kind, const std::string& sizeKey)
{
    if (kind == HINT_ALERT) {
        if (sizeKey == "s")
            return "alert_holder_top_rounded";
        if (sizeKey == "m")
            return "alert_holder_top_rounded_middle";
        if (sizeKey == "h")
            return "alert_holder_top_rounded_huge";
        return "alert_holder_top_rounded_large";
    }
    if (kind == THEOREM_ALERT)
        return "alert_holder_top_rounded_middle";
    return sizeKey == LARGE_SIZE ? "alert_holder_large" : "alert_holder";
}

// A clip passed in wins over the one chosen by kind and sizeKey. The alert starts hidden and
// transparent, with its children closed to the pointer until showQuick() or showHandler() opens
// them.
Alert::Alert(std::string kind, std::shared_ptr<Clip> clip, bool parentMode, std::string sizeKey)
    : _parentMode(parentMode), _type(std::move(kind))
{
    // kind has already been moved into _type, so the class must be chosen from _type.
    _assets = clip ? std::move(clip) : makeClip(clipClassFor(_type, sizeKey));
    _overlay = std::make_shared<Shape>();
    redrawOverlay(0x000000, 0);
    // Covers the stage when the alert's origin is at the stage's centre. The overlay is added
    // before the design clip and so lies behind it.
    _overlay->moveTo(-Layout::DEFAULT_WIDTH / 2.0, -Layout::DEFAULT_HEIGHT / 2.0);
    addChild(_overlay);
    if (_assets) {
        _back = _assets->childByName("back");
        // The guides serve as measures only. Each is measured while it still hangs in the clip,
        // whose space the rectangle is wanted in, and then taken out so that it isn't drawn.
        if (auto body = _assets->childByName("bodyArea")) {
            _bodyArea = guideRect(body, *_assets);
            _assets->removeChild(body.get());
        }
        if (auto footer = _assets->childByName("footerArea")) {
            _footerArea = guideRect(footer, *_assets);
            _assets->removeChild(footer.get());
        }
        if (auto box = _assets->childAs<Clip>("checkbox")) {
            _checkbox = std::make_shared<AlertCheckbox>(box);
            _assets->addChild(_checkbox);
        }
        _title = _assets->childAs<TextBox>("title");
        _message = _assets->childAs<TextBox>("message");
        _error = _assets->childAs<TextBox>("error");
        if (_error)
            _error->setText("");
        if (_message)
            _message->setAutoSize(platform::AutoSize::Center);
        // Without a dragArea the whole clip is the handle, a case startDrag() tests for.
        _drag.handle = _assets->childByName("dragArea");
        if (!_drag.handle)
            _drag.handle = _assets;
        addChild(_assets);
    }
    setVisible(false);
    setAlpha(0);
    setMouseChildren(false);
}

// A running drag has a frame listener that holds a bare this, so it must be removed before the
// object goes.
Alert::~Alert()
{
    stopDrag();
    Tweener::shared().killTweensOf(this);
}

void Alert::redrawOverlay(uint32_t rgb, double alpha)
{
    auto& d = _overlay->drawing();
    d.clear();
    d.beginFill(rgb, alpha);
    d.drawRect(0, 0, Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
    d.endFill();
}

// Giving radioButtons, even as an empty list, shuts out both the message and the checkbox. A
// missing message otherwise becomes an empty string, and missing buttons an empty list.
void Alert::setInfo(const std::optional<std::string>& title, const std::optional<std::string>& message,
                    const std::optional<AlertCheckboxInfo>& checkbox,
                    const std::optional<std::vector<RadioButtonConfig>>& radioButtons,
                    const std::optional<std::vector<AlertButtonInfo>>& buttons, bool autoSize, double fontSize,
                    std::optional<double> leading, std::optional<double> buttonsGap)
{
    reset();
    if (!_assets)
        return;
    _hasInfo = true;
    _info.title = title;
    _info.message = radioButtons ? std::nullopt : std::optional<std::string>(message.value_or(""));
    _info.checkbox = checkbox;
    _info.radioButtons = radioButtons;
    _info.buttons = buttons.value_or(std::vector<AlertButtonInfo>{});
    if (_checkbox)
        _checkbox->setCheckboxVisible(false);

    if (_info.radioButtons && !_info.radioButtons->empty()) {
        auto& list = *_info.radioButtons;
        // list refers into _info, so options beyond the maximum are dropped from the stored info
        // too.
        if (list.size() > size_t(MAX_RADIO_BUTTONS))
            list.resize(MAX_RADIO_BUTTONS);
        const int n = int(list.size());
        // Measured at the options' drawn scale: at their natural size the
        // block came out short and ran into the buttons.
        double optionH = 0;
        if (auto probe = makeClip("settings_radio_button_asset")) {
            probe->setScale(2);
            optionH = probe->height();
        }
        // Gaps stand only between options: three options 40 high with a gap of 10 take 3 * 40 + 10
        // * 2 = 140.
        const double blockH = std::trunc(n * optionH + RADIO_BUTTONS_DY * (n - 1));
        // Centred in the body under the title, never running up into it.
        const double below = _bodyArea.y + bodyHeight() - bodyTop();
        // With bodyTop() at 100 and 200 left below it, a block of 120 starts at 140, while one of
        // 260 starts at 100 and runs over the lower edge. reset() has removed the buttons, so
        // bodyHeight() reaches down to the footer's bottom here; liftOptionsClearOfButtons() moves
        // the options up once the new buttons are placed.
        double top = std::trunc(bodyTop() + std::max(0.0, (below - blockH) / 2));
        for (int i = 0; i < n; ++i) {
            auto clip = makeClip("settings_radio_button_asset");
            if (!clip)
                break;
            clip->setScale(2);
            auto widget = std::make_shared<RadioButtons>(
                clip,
                [this](RadioButtons& chosen) {
                    // The chosen widget is told from the others by address, so choosing one option
                    // clears the rest.
                    for (auto& r : _radioButtons)
                        if (r.widget.get() != &chosen)
                            r.widget->reset();
                },
                i == 0, false);
            widget->setLabel(list[size_t(i)].label);
            clip->moveTo(_bodyArea.x + RADIO_BUTTONS_PADDING_LEFT, top);
            _assets->addChild(clip);
            top = std::trunc(top + clip->height() + RADIO_BUTTONS_DY);
            _radioButtons.push_back({widget, list[size_t(i)]});
        }
        keepCrossOnTop();
    } else if (!_info.radioButtons && checkbox && !checkbox->label.empty() && _checkbox) {
        _checkbox->init(checkbox->label);
        _checkbox->moveCheckbox(_bodyArea.x + (_bodyArea.width - _checkbox->checkboxWidth()) / 2,
                                _bodyArea.y + _bodyArea.height - _checkbox->checkboxHeight());
        // Cleared first so that a repeated setInfo() doesn't leave two listeners on the same
        // checkbox. The callback is looked up in _info at each change and so belongs to the latest
        // info.
        _checkboxListener.clear();
        _checkboxListener.listen(*_checkbox, AlertCheckbox::CHANGE, [this](platform::Event&) {
            if (_info.checkbox && _info.checkbox->callback)
                _info.checkbox->callback(_checkbox->isSelected());
        });
        _checkbox->setCheckboxVisible(true);
    }

    if (title && _title) {
        QVUtils::cutSinglelineText(*title, *_title);
        _title->moveTo(_bodyArea.x + (_bodyArea.width - _title->width()) / 2, _bodyArea.y);
    }

    for (const auto& b : _info.buttons) {
        auto made = makeButton(b.scale.value_or(2), b.label,
                               _parentMode ? Colors::COLORDATA_PARENT_BUTTON : Colors::COLORDATA_STUDENT_BUTTON);
        if (!made.clip)
            continue;
        // This name is what the button's callback receives; an unnamed button gets one such as
        // instance1.
        made.clip->setName(b.name.empty() ? "instance" + std::to_string(++instanceCounter) : b.name);
        _assets->addChild(made.clip);
        auto record = std::make_shared<ButtonRecord>(ButtonRecord{made.clip, made.button, b.callback});
        _buttons.push_back(record);
    }
    keepCrossOnTop();
    layoutButtons(buttonsGap);
    // Compares against the buttons' final positions, so it must follow layoutButtons().
    liftOptionsClearOfButtons();

    if (_info.message && !_info.message->empty() && _message) {
        // The format goes in before the text, because updateText() measures and centres the text
        // with it. A fontSize of 0 or less, or no leading, keeps the field's present value, which
        // an earlier call may have set.
        auto format = _message->defaultTextFormat();
        if (fontSize > 0)
            format.size = fontSize;
        if (leading)
            format.leading = *leading;
        _message->setDefaultTextFormat(format);
        updateText(*_info.message, autoSize);
    }
    // With no buttons the checkbox sits right under the message instead of at the foot of the
    // body. This needs the message's final height, so it comes after updateText().
    if (_buttons.empty() && checkbox && _checkbox && _message)
        _checkbox->moveCheckbox(_checkbox->checkboxX(), _message->y() + _message->height() + CHECKBOX_GAP);
}

// One button is centred in the footer; several form a centred row. With a footer 600 wide from
// -300 and three buttons of 150, the free 150 makes two gaps of 75, and the centres fall at -225,
// 0 and 225. A given gap of 20 makes a row of 490 starting at -245, with centres at -170, 0 and
// 170. Buttons too wide for the footer get a gap of 0 and stick out on both sides.
void Alert::layoutButtons(std::optional<double> givenGap)
{
    const size_t n = _buttons.size();
    if (n == 0)
        return;
    double total = 0;
    double tallest = 0;
    for (auto& b : _buttons) {
        total += b->clip->width();
        tallest = std::max(tallest, b->clip->height());
    }
    // The tallest button rests on the footer's bottom edge, and the others share its centre line.
    const double y = _footerArea.y + _footerArea.height - tallest / 2;
    if (n == 1) {
        auto& clip = _buttons.front()->clip;
        const double cx = std::trunc(_footerArea.x + _footerArea.width / 2);
        Point off = centreOffset(*clip);
        clip->moveTo(cx - off.x, y - off.y);
    } else {
        const double gap = givenGap ? *givenGap : std::max(0.0, (_footerArea.width - total) / double(n - 1));
        const double row = total + gap * double(n - 1);
        double runX = std::trunc(_footerArea.x + (_footerArea.width - row) / 2);
        for (auto& b : _buttons) {
            Point off = centreOffset(*b->clip);
            const double w = b->clip->width();
            b->clip->moveTo(runX + w / 2 - off.x, y - off.y);
            runX = std::trunc(runX + w + gap);
        }
    }
    for (auto& b : _buttons) {
        // The listener holds the record weakly so that reset() can free it; lock() then keeps it
        // alive for the length of tapped().
        std::weak_ptr<ButtonRecord> weak = b;
        _buttonListeners.listen(*b->button, DynamicButton::EVENT_CLICK, [this, weak](platform::Event&) {
            if (auto record = weak.lock())
                tapped(*record);
        });
    }
}

// A button without a callback closes the alert. With one, closing is left to the callback.
void Alert::tapped(ButtonRecord& record)
{
    // The callback may take this alert down and drop its records.
    auto keep = weak_from_this().lock();
    if (!record.callback) {
        closeSelf();
        return;
    }
    auto callback = record.callback;
    callback(record.clip->name());
}

// If a manager is showing this alert, the manager takes it down; otherwise the alert hides and
// leaves its parent by itself.
void Alert::closeSelf()
{
    // Keeps the alert alive to the end of the method, since its removal may drop the last other
    // owner.
    auto keep = weak_from_this().lock();
    if (auto manager = owner(); manager && manager->popupWindow().get() == this) {
        manager->removePopup();
        return;
    }
    unload();
    if (auto* p = parent())
        p->removeChild(this);
}

// If the design clip is missing, both members of the result are empty, so callers test clip before
// they use button.
Alert::LabelledButton Alert::makeButton(double scale, const std::string& label, const std::optional<ColorData>& color)
{
    LabelledButton result;
    result.clip = makeClip("alert_UIbutton");
    if (!result.clip)
        return result;
    result.clip->setScale(scale);
    result.button = std::make_shared<DynamicButton>(result.clip, ScaleGrids::DEFAULT);
    const bool twoLines = label.find('\n') != std::string::npos;
    if (twoLines)
        result.button->fontSize(21);
    result.button->say(label);
    if (twoLines) {
        // The body grows about its origin, above it and below; the label
        // grows down from its top: set in the body's middle, both lines stay on it.
        const auto body = result.button->btnMC->bounds(result.clip.get());
        // With a body from -30 to 30, a label 50 high and txtFldY at -15, the label's top belongs
        // at -25, so the offset is -10. The height is read after say(), once the label holds its
        // two lines.
        result.button->labelOffsetY(body.y + (body.height - result.button->txtFld->height()) / 2 -
                                    result.button->txtFldY);
    }
    result.button->removeStroke();
    if (color)
        result.button->dye(*color);
    return result;
}

// The options end above the highest button's whole area, its hit area
// included, so a tap on the last option never reaches the button.
void Alert::liftOptionsClearOfButtons()
{
    if (_radioButtons.empty() || _buttons.empty() || !_assets)
        return;
    double buttonsTop = 1e9;
    for (const auto& b : _buttons)
        if (b && b->clip)
            buttonsTop = std::min(buttonsTop, b->clip->bounds(_assets.get()).y);
    const auto& last = _radioButtons.back().widget->clip();
    const double overlap = last->bounds(_assets.get()).bottom() + 2 - buttonsTop;
    if (overlap <= 0)
        return;
    const double room = _radioButtons.front().widget->clip()->y() - bodyTop();
    // All options move by the same amount, which keeps their spacing, and the lift is limited by
    // the room above the first. If the last option ends at 310 and the buttons begin at 300, the
    // overlap is 12; with the first option just 8 below bodyTop(), the lift is 8.
    const double lift = std::ceil(std::min(overlap, std::max(0.0, room)));
    for (auto& r : _radioButtons)
        r.widget->clip()->setY(r.widget->clip()->y() - lift);
}

// Height left for the message or content. Without buttons the body takes in the footer: a body
// from 50 and a footer ending at 300 give 250. Title and checkbox are then taken off, except with
// radio options, where setInfo() subtracts bodyTop() itself and the title would count twice.
double Alert::bodyHeight() const
{
    double h = _bodyArea.height;
    if (_buttons.empty())
        h = _footerArea.y + _footerArea.height - _bodyArea.y;
    if (!_info.radioButtons) {
        if (_info.title && _title)
            h -= _title->height() + TITLE_GAP;
        if (_info.checkbox && _checkbox)
            h -= _checkbox->checkboxHeight() + CHECKBOX_GAP;
    }
    return h;
}

double Alert::bodyTop() const
{
    if (_info.title && _title)
        return _title->y() + _title->height() + TITLE_GAP;
    return _bodyArea.y;
}

// Returns the number of lines shown, or 0 if the clip has no message field. The escaped text is
// kept in _messageHtml so that addHtmlMessage() can add markup after it.
int Alert::updateText(const std::string& text, bool autoSize)
{
    if (!_message)
        return 0;
    // Plain text: whatever it holds shows as typed.
    _messageHtml = AlertHtml::escape(text);
    if (autoSize) {
        _message->setAutoSize(platform::AutoSize::Center);
        _message->setHtmlText(_messageHtml);
        // Text too tall for the body stops the automatic sizing and pins the field to the body's
        // height, so it can't grow over the buttons.
        if (_message->height() > bodyHeight()) {
            _message->setAutoSize(platform::AutoSize::None);
            _message->setHeight(bodyHeight());
        }
    } else {
        _message->setHtmlText(_messageHtml);
    }
    layoutMessage();
    return _message->numLines();
}

// Centres the message in the free body: with bodyTop() at 90, a bodyHeight() of 200 and a message
// 60 high, it goes to 160. The caller must have checked _message.
void Alert::layoutMessage()
{
    _message->moveTo(_bodyArea.x + (_bodyArea.width - _message->width()) / 2,
                     bodyTop() + (bodyHeight() - _message->height()) / 2);
}

// Takes html as markup, without the escaping updateText() does, and leaves the field where it
// stands. The next updateText() replaces what was added.
void Alert::addHtmlMessage(const std::string& html)
{
    if (!_message)
        return;
    _messageHtml += html;
    _message->setHtmlText(_messageHtml);
}

void Alert::setError(const std::string& text)
{
    if (_error)
        _error->setText(text);
}

// Takes the former content out first, so a null argument simply removes it. The new item is
// centred by its size at this moment; one that grows later isn't moved again.
void Alert::setContent(std::shared_ptr<DisplayItem> content)
{
    if (_content) {
        if (auto* p = _content->parent())
            p->removeChild(_content.get());
        _content.reset();
    }
    if (!content || !_assets)
        return;
    _content = std::move(content);
    _content->moveTo(_bodyArea.x + (_bodyArea.width - _content->width()) / 2,
                     bodyTop() + (bodyHeight() - _content->height()) / 2);
    // active means that setDraggable() was called, not that a drag is running. Content added after
    // that call must be switched off here.
    if (_drag.active)
        switchOffContent();
    _assets->addChild(_content);
    keepCrossOnTop();
}

// Closes these parts to the pointer so that a press on them can reach the drag handle. A container
// needs its children closed as well as itself.
void Alert::switchOffContent()
{
    if (_content) {
        _content->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::Container*>(_content.get()))
            c->setMouseChildren(false);
    }
    if (_title)
        _title->setMouseEnabled(false);
    if (_message)
        _message->setMouseEnabled(false);
}

// An id of 0 means no timer. Without a current loop there is nothing to clear, and the ids are
// simply forgotten.
void Alert::cancelTimersAndTweens()
{
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        if (_showTimer)
            loop->clearTimer(_showTimer);
        if (_hideTimer)
            loop->clearTimer(_hideTimer);
    }
    _showTimer = _hideTimer = 0;
    Tweener::shared().killTweensOf(this);
}

// Drops any pending show or hide first, since a leftover fade or timer would otherwise change the
// alert after it has been opened here.
void Alert::showQuick()
{
    cancelTimersAndTweens();
    setVisible(true);
    _showed = true;
    setAlpha(1);
    setMouseEnabled(true);
    setMouseChildren(true);
}

// Returns the time at which the fade is complete, counted from now: the delay plus SHOW_TIME. The
// pointer is let in by showHandler(), not here.
double Alert::show(double delay)
{
    Tweener::shared().killTweensOf(this);
    UIAbstract::show(delay);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.delay = delay;
    Tweener::shared().to(std::static_pointer_cast<DisplayItem>(sharedSelf()), SHOW_TIME, {{"alpha", 1}}, options);
    return delay + SHOW_TIME;
}

void Alert::showHandler()
{
    setMouseEnabled(true);
    setMouseChildren(true);
}

// CLOSED goes out last, so listeners find the alert already hidden.
void Alert::hideQuick()
{
    cancelTimersAndTweens();
    setVisible(false);
    _showed = false;
    UIEvent closed(UIEvent::CLOSED, false, false, this);
    dispatchEvent(closed);
}

// The pointer is shut out and a drag ended at once, even with a delay, so no button can be tapped
// while the alert waits or fades. The fade stops at an alpha of 0.3.
double Alert::hide(double delay)
{
    setMouseEnabled(false);
    setMouseChildren(false);
    stopDrag();
    Tweener::shared().killTweensOf(this);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.delay = delay;
    Tweener::shared().to(std::static_pointer_cast<DisplayItem>(sharedSelf()), HIDE_TIME, {{"alpha", 0.3}}, options);
    UIAbstract::hide(delay + HIDE_TIME);
    return delay + 0.2;
}

void Alert::hideHandler()
{
    UIEvent closed(UIEvent::CLOSED, false, false, this);
    dispatchEvent(closed);
}

void Alert::move(double x, double y)
{
    moveTo(x, y);
}

// Scales the design clip alone; the overlay keeps its size.
void Alert::scale(double factor)
{
    if (_assets)
        _assets->setScale(factor);
}

// Empties what setInfo() put in; the content from setContent() and the cross stay. Buttons and
// _info are cleared before updateText(), whose height limit is worked out from both.
void Alert::reset()
{
    _buttonListeners.clear();
    for (auto& b : _buttons)
        if (auto* p = b->clip->parent())
            p->removeChild(b->clip.get());
    _buttons.clear();
    for (auto& r : _radioButtons) {
        if (auto* p = r.widget->clip() ? r.widget->clip()->parent() : nullptr)
            p->removeChild(r.widget->clip().get());
        r.widget->dispose();
    }
    _radioButtons.clear();
    _info = Info{};
    _hasInfo = false;
    if (_title)
        _title->setText("");
    if (_message)
        updateText("");
    stopDrag();
}

// Just the first cross is kept; later calls change nothing. x and y are in the design clip's
// space. Without a callback the cross closes the alert.
void Alert::addCross(std::function<void()> callback, double x, double y)
{
    if (_cross || !_assets)
        return;
    auto clip = makeClip("closeSquareAsset1");
    if (!clip)
        return;
    clip->setScale(2);
    _cross = std::make_shared<MovieButton>(clip);
    _cross->moveTo(x, y);
    _crossCallback = std::move(callback);
    _crossListener.listen(*_cross, MovieButton::MOVIE_BUTTON_CLICK, [this](platform::Event&) {
        _crossListener.clear();
        // Moved to a local so that the callback runs once and doesn't depend on a member of an
        // alert it may take down.
        auto callback = std::move(_crossCallback);
        _crossCallback = nullptr;
        auto keep = weak_from_this().lock();
        if (callback)
            callback();
        else
            closeSelf();
    });
    _assets->addChild(_cross);
}

// A child added later lies above the earlier ones, so methods that add to the design clip call
// this to bring the cross back to the front.
void Alert::keepCrossOnTop()
{
    if (_cross && _assets && _cross->parent() == _assets.get())
        _assets->setChildIndex(_cross.get(), _assets->numChildren() - 1);
}

// The pointer leads into _radioButtons, so it holds only until the next reset() or setInfo(). Null
// means that no option is selected.
const RadioButtonConfig* Alert::getSelectedRadio() const
{
    for (const auto& r : _radioButtons)
        if (r.widget->isSelected())
            return &r.config;
    return nullptr;
}

std::vector<std::shared_ptr<Clip>> Alert::buttonClips() const
{
    std::vector<std::shared_ptr<Clip>> clips;
    for (const auto& b : _buttons)
        clips.push_back(b->clip);
    return clips;
}

std::vector<std::shared_ptr<RadioButtons>> Alert::radioWidgets() const
{
    std::vector<std::shared_ptr<RadioButtons>> widgets;
    for (const auto& r : _radioButtons)
        widgets.push_back(r.widget);
    return widgets;
}

void Alert::dispose()
{
    stopDrag();
    UIAbstract::dispose();
}

// Takes effect once; there is no way back in this class, and the content stays closed to the
// pointer.
void Alert::setDraggable()
{
    if (_drag.active || !_drag.handle)
        return;
    _drag.active = true;
    switchOffContent();
    _dragListeners.listen(*_drag.handle, platform::InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e))
            startDrag(p->stagePoint());
    });
}

// Does nothing off the stage. A drag still running is ended first, or its frame listener would be
// left behind when the id is overwritten.
void Alert::startDrag(Point stagePoint)
{
    if (!_assets || !stage())
        return;
    stopDrag();
    const double sx = _assets->scaleX(), sy = _assets->scaleY();
    Point inClip = _assets->globalToLocal(stagePoint);
    // The distance from the clip's origin to the pointer, in scaled units: a press 30 to the right
    // at a scale of 2 gives 60. Keeping it stops the clip from jumping to the pointer.
    _drag.offset = {inClip.x * sx, inClip.y * sy};
    Rect h = _drag.handle == _assets ? _assets->bounds(_assets.get()) : _drag.handle->bounds(_assets.get());
    // Limits for the clip's origin that keep the handle on the stage. A handle from -200 to 200 at
    // a scale of 2 gives a smallest x of 400 and a largest of DEFAULT_WIDTH - 400.
    const double minX = -(h.x * sx), minY = -(h.y * sy);
    _drag.bounds = {minX, minY, Layout::DEFAULT_WIDTH - h.width * sx - h.x * sx - minX,
                    Layout::DEFAULT_HEIGHT - h.height * sy - h.y * sy - minY};
    // Listened for on the stage, because the pointer may have left the handle when it is released.
    _dragUp.listen(*stage(), platform::InputEvents::POINTER_UP, [this](platform::Event&) { stopDrag(); }, true);
    _drag.frameListener = platform::RunLoop::current().addFrameListener([this] { updateDrag(); });
    updateDrag();
}

void Alert::updateDrag()
{
    auto* s = stage();
    auto* router = s ? platform::InputRouter::forStage(s) : nullptr;
    if (!router || !parent())
        return;
    Point p = parent()->globalToLocal(router->pointerPosition());
    p.x -= _drag.offset.x;
    p.y -= _drag.offset.y;
    // For a handle wider than the stage the limits cross over, and the outer min() makes the upper
    // one win.
    p.x = std::min(std::max(p.x, _drag.bounds.x), _drag.bounds.x + _drag.bounds.width);
    p.y = std::min(std::max(p.y, _drag.bounds.y), _drag.bounds.y + _drag.bounds.height);
    // The limits are in the parent's units, but the clip is placed inside the alert, so the
    // alert's own position comes off: a target of 500 with the alert at 300 puts the clip at 200.
    _assets->moveTo(p.x - x(), p.y - y());
}

// May be called at any time, with or without a drag running, and also when no loop is left.
void Alert::stopDrag()
{
    _dragUp.clear();
    if (_drag.frameListener)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_drag.frameListener);
    _drag.frameListener = 0;
}

void Alert::unload()
{
    _userData.reset();
    hide();
}

// A ratio of 2 is the clip's natural size, so 3 gives a scale of 1.5. scalePopup() counts in the
// same way.
void Alert::scaleBG(double ratioX, double ratioY)
{
    if (_assets) {
        _assets->setScaleX(ratioX / 2);
        _assets->setScaleY(ratioY / 2);
    }
}

void Alert::scalePopup(Point point, double ratio)
{
    moveTo(point.x, point.y);
    if (_assets)
        _assets->setScale(ratio / 2);
    // The overlay is a child of the alert, so it is moved back by the alert's position: with the
    // alert at 400, 300 it goes to -400, -300, which is the parent's origin.
    _overlay->moveTo(-point.x, -point.y);
}

double Alert::alertWidth() const
{
    return _assets ? _assets->width() : 0;
}

double Alert::alertHeight() const
{
    return _assets ? _assets->height() : 0;
}

// Puts a box with selectable text and a Copy button under the message, replacing the box of an
// earlier call. It reads the places of the message and buttons, so it must come after setInfo().
void Alert::setInsetMessage(const std::string& text, const std::string& alignment)
{
    if (!_assets || !_message)
        return;
    _insetText = text;
    if (_errorText) {
        for (auto* part : {static_cast<DisplayItem*>(_errorText.get()), static_cast<DisplayItem*>(_insetBack.get()),
                           static_cast<DisplayItem*>(_copyClip.get())})
            if (part && part->parent())
                part->parent()->removeChild(part);
        _copyListener.clear();
    }
    _errorText = std::make_shared<TextBox>();
    _errorText->setWordWrap(true);
    _errorText->setMultiline(true);
    _errorText->setAutoSize(platform::AutoSize::Center);
    _errorText->setSelectable(true);
    _message->setY(bodyTop() + INSET_TEXT_SIZE);
    // Inserted at the message's index, the text lies just beneath the message; the box's back then
    // goes in at the text's index and so lies behind the text.
    _assets->addChildAt(_errorText, _assets->childIndex(_message.get()));

    _insetBack = std::make_shared<Shape>();
    platform::ShadowOptions shadow;
    shadow.distance = 4;
    shadow.angle = 45;
    shadow.color = 0;
    shadow.alpha = 0.5;
    shadow.blurX = shadow.blurY = 6;
    shadow.strength = 0.5;
    shadow.quality = 1;
    _insetBack->setFilters({std::make_shared<platform::DropShadowFilter>(shadow)});
    _assets->addChildAt(_insetBack, _assets->childIndex(_errorText.get()));

    auto made = makeButton(1.1, std::string(UIMessages::BUTTON_COPY_ERROR_CODE), Colors::COLORDATA_PARENT_BUTTON);
    _copyClip = made.clip;
    _copyButton = made.button;
    if (_copyClip) {
        _copyClip->setName("copyErrorCodeBtn");
        _assets->addChild(_copyClip);
        _copyListener.listen(*_copyButton, DynamicButton::EVENT_CLICK, [this](platform::Event&) {
            platform::Clipboard::setText("");
            platform::Clipboard::setText(_insetText);
        });
    }

    // The box and its Copy button keep above the alert's own buttons: a long
    // code is set a point smaller at a time until they do.
    double buttonsTop = _footerArea.y + _footerArea.height;
    // Finds the highest button's top edge, or keeps the footer's bottom if there are no buttons.
    for (const auto& b : _buttons)
        buttonsTop = std::min(buttonsTop, b->clip->bounds(_assets.get()).y);
    for (double size = INSET_FONT_SIZE;; --size) {
        platform::TextFormat format;
        format.font = "monospace";
        format.size = size;
        format.color = 0x222222;
        format.align = alignFromName(alignment).value_or(platform::TextAlign::Center);
        _errorText->setDefaultTextFormat(format);
        // Leaves a margin of 96 on either side: under a message 600 wide, the text is 408 wide.
        // Narrow messages still get a width of 10.
        _errorText->setWidth(std::max(10.0, _message->width() - 192));
        _errorText->setText(text);
        _errorText->moveTo(_message->x() + 96, _message->y() + _message->height() + 28);

        auto& d = _insetBack->drawing();
        d.clear();
        d.beginFill(0xE4DBBB);
        // The back is 4 wider than the text on each side and starts 12 above it, which leaves 84
        // below the text for the Copy button, centred 40 under it.
        d.drawRect(0, 0, _errorText->width() + 8, _errorText->height() + 96);
        d.endFill();
        _insetBack->moveTo(_errorText->x() - 4, _errorText->y() - 12);

        double bottom = _insetBack->y() + _errorText->height() + 96;
        if (_copyClip) {
            Point off = centreOffset(*_copyClip);
            _copyClip->moveTo(_errorText->x() + _errorText->width() / 2 - off.x,
                              _errorText->y() + _errorText->height() + 40 - off.y);
            bottom = std::max(bottom, _copyClip->bounds(_assets.get()).y + _copyClip->bounds(_assets.get()).height);
        }
        // Without buttons the first size is taken. At the smallest size the loop ends even if the
        // box still doesn't fit, so it can't run forever.
        if (_buttons.empty() || bottom + INSET_BUTTONS_GAP <= buttonsTop || size <= MIN_INSET_FONT_SIZE)
            break;
    }
    keepCrossOnTop();
}

} // namespace qv
