/*
 * Puts a DialogBox over a backdrop and connects the box's buttons and checkbox to the caller's
 * callbacks. setParameters fills the box first and wires it afterwards, because the listeners need
 * the buttons the box has made. A click runs its callback or, without one, close, which uses the
 * closer seam or else takeDown. After unload the box is gone, and the setters and scaling methods
 * do nothing.
 */
#include "popups/PopupDialog.h"

#include "components/dynamicButton/DynamicButton.h"
#include "constants/Layout.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "popups/AlertCheckbox.h"
#include "popups/DialogBox.h"
#include "popups/PopupManager.h"

namespace qv {

namespace {

Seam<PopupDialog::Closer> s_closer("PopupDialog::closer");

} // namespace

Seam<PopupDialog::Closer>& PopupDialog::closer()
{
    return s_closer;
}

PopupDialog::PopupDialog(const std::string& message, bool isStudent)
{
    _bg = std::make_shared<platform::Shape>();
    auto& d = _bg->drawing();
    d.beginFill(0xFFFFFF, BG_ALPHA);
    d.drawRect(0, 0, Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
    d.endFill();
    _popup = std::make_shared<DialogBox>(message, isStudent);
    addChild(_bg);
    addChild(_popup);
}

PopupDialog::~PopupDialog()
{
    unwire();
}

void PopupDialog::setParameters(const Parameters& p)
{
    if (!_popup)
        return;
    auto& box = *_popup;
    const std::string layout = p.layout.empty() ? std::string(DialogBox::LAYOUT_SPREAD) : p.layout;
    // Labels count only in an unbroken row from the first. With label1 "Yes", label2 empty and
    // label3 "Later", the dialog gets one button; with label1 empty it gets none.
    const bool has1 = !p.label1.empty();
    const bool has2 = has1 && !p.label2.empty();
    const bool has3 = has2 && !p.label3.empty();
    // Three buttons have their own arrangement, so the layout is not used for them.
    if (has3) {
        if (p.multilineButtons)
            box.threeMultilineBtn(p.label1, p.label2, p.label3);
        else
            box.threeBtn(p.label1, p.label2, p.label3);
    } else if (has2) {
        box.twoBtn(layout, p.label1, p.label2);
    } else if (has1) {
        box.oneBtn(p.label1, layout);
    } else {
        box.noneBtn();
    }
    if (!p.header.empty())
        box.header(p.header);
    if (p.footer)
        box.footer();
    _button1Callback = p.callback1;
    _button2Callback = p.callback2;
    _button3Callback = p.callback3;
    if (p.checkbox) {
        _checkboxData = *p.checkbox;
        // Calling an empty std::function throws, so a missing callback is replaced by one that
        // does nothing and the listener can call it without a check.
        if (!_checkboxData->callback)
            _checkboxData->callback = [](bool) {};
        box.checkbox(_checkboxData->label, _checkboxData->selected);
    }
    const std::pair<DynamicButton*, bool> enabled[] = {
        {box.btn1Component.get(), p.enabled1}, {box.btn2Component.get(), p.enabled2}, {box.btn3Component.get(), p.enabled3}};
    // New buttons start enabled; enabling again would colour a submit button
    // that an entry form has greyed.
    for (auto [button, on] : enabled)
        if (button && !on)
            button->enable(false);
    // Clears the listeners of an earlier setParameters call, so that one click does not run two
    // callbacks.
    unwire();
    if (has1)
        wire(1, p.label1, _button1Callback);
    if (has2)
        wire(2, p.label2, _button2Callback);
    if (has3)
        wire(3, p.label3, _button3Callback);
    if (_checkboxData && box.checkboxMC) {
        _listeners.listen(*box.checkboxMC, AlertCheckbox::CHANGE,
            [this](platform::Event&) {
                // The callback may take the dialog down, so keep holds it until the listener
                // returns.
                auto keep = sharedSelf();
                if (_checkboxData && _popup && _popup->checkboxMC)
                    _checkboxData->callback(_popup->checkboxMC->isSelected());
            });
    }
}

void PopupDialog::wire(int index, const std::string&, ButtonCallback callback)
{
    // Any index other than 1 or 2 means the third button. A button the box does not have is
    // skipped.
    DynamicButton* button = index == 1 ? _popup->btn1Component.get()
                            : index == 2 ? _popup->btn2Component.get()
                                         : _popup->btn3Component.get();
    if (!button)
        return;
    _listeners.listen(*button, DynamicButton::EVENT_CLICK,
        [this, callback](platform::Event& e) {
            // The callback may remove this dialog: keep it alive until it returns.
            auto keep = sharedSelf();
            if (callback)
                callback(e);
            else
                close();
        });
}

void PopupDialog::close()
{
    if (auto* closer = s_closer.peek())
        closer->close(*this);
    else
        takeDown();
}

void PopupDialog::takeDown()
{
    // The manager removes whatever popup it is showing, so it is asked only when that is this
    // dialog.
    if (auto manager = owner(); manager && manager->popupWindow().get() == this) {
        manager->removePopup();
        return;
    }
    unload(true);
    // Comes last, because the parent may hold the last reference to the dialog.
    if (auto* p = parent())
        p->removeChild(this);
}

void PopupDialog::unwire()
{
    _listeners.clear();
}

void PopupDialog::unload(bool exitBox)
{
    // Listeners go before the box they listen to. The members are reset at the end, so a second
    // call finds nothing to remove.
    unwire();
    if (_bg && _bg->parent() == this)
        removeChild(_bg.get());
    if (_popup) {
        if (_popup->parent() == this)
            removeChild(_popup.get());
        // With exitBox false the box is only released, for a holder that still uses it.
        if (exitBox)
            _popup->exit();
    }
    _popup.reset();
    _bg.reset();
    _button1Callback = _button2Callback = _button3Callback = nullptr;
    _checkboxData.reset();
}

void PopupDialog::setErrorCode(const std::string& text)
{
    if (_popup)
        _popup->setErrorCode(text);
}

void PopupDialog::scaleBG(double ratioX, double ratioY)
{
    if (!_bg)
        return;
    // The sheet may stretch unevenly to cover the stage, while scalePopup gives the box one ratio
    // for both axes so it keeps its shape.
    _bg->setScaleX(ratioX);
    _bg->setScaleY(ratioY);
}

void PopupDialog::scalePopup(platform::Point point, double ratio)
{
    if (!_popup)
        return;
    _popup->moveTo(point.x, point.y);
    _popup->setScaleX(ratio);
    _popup->setScaleY(ratio);
}

} // namespace qv
