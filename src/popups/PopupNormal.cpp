/*
 * Shows one labelled frame of a design clip and connects that frame's controls to their actions.
 * The constructor only fetches the clip; wiring follows once a shared pointer owns the object, and
 * can be undone and repeated when the label changes. Clicks end in a navigator call, a bubbling
 * event or a removal through the owning manager.
 */
#include "popups/PopupNormal.h"

#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/SFX.h"

namespace qv {

using platform::Clip;

PopupNormal::PopupNormal(std::string label, std::shared_ptr<ILessonPopupNavigator> navigator)
    : _frameLabel(std::move(label)), _naviObj(std::move(navigator))
{
    // Leaves _popup null, so the later wire(true) returns early and built() is false.
    if (_frameLabel == PopupLabel::SYS_END_LESSON) {
        SFX::play(SFX::alert12Cls);
        return;
    }
    std::string error;
    _popup = platform::ClassLibrary::instance().createAs<Clip>(ASSET_CLASS, &error);
    if (!_popup) {
        Debug::msg("PopupNormal: " + error);
        return;
    }
    addElement(_popup);
}

std::shared_ptr<PopupNormal> PopupNormal::create(std::string label, std::shared_ptr<ILessonPopupNavigator> navigator)
{
    auto popup = std::make_shared<PopupNormal>(std::move(label), std::move(navigator));
    popup->wire(true);
    return popup;
}

PopupNormal::~PopupNormal()
{
    wire(false);
}

void PopupNormal::updateText(const std::string& text)
{
    if (auto field = _popup ? _popup->childAs<platform::TextBox>("text1") : nullptr)
        field->setText(text);
}

void PopupNormal::onClick(const std::string& button, void (PopupNormal::*action)())
{
    auto child = _popup->childByName(button);
    if (!child)
        return;
    _listeners.listen(*child, platform::InputEvents::CLICK, [this, action](platform::Event&) {
        // The action may take this popup down, so the extra reference keeps it alive until the
        // action returns.
        auto keep = sharedSelf();
        (this->*action)();
    });
}

void PopupNormal::wire(bool on)
{
    if (!on) {
        _listeners.clear();
        _drag.detach();
        return;
    }
    if (!_popup)
        return;
    const std::string& key = _frameLabel;
    // This key plays instead of stopping, and gets neither buttons nor dragging; its end is
    // watched frame by frame.
    if (key == PopupLabel::SYS_PUZZLE_INTRO) {
        _popup->gotoAndPlay(key);
        _popup->constructFrame();
        _listeners.listen(*_popup, platform::DisplayEvents::ENTER_FRAME,
                          [this](platform::Event&) { checkPuzzleEnd(); });
        return;
    }
    _popup->gotoAndStop(key);
    // Builds the frame's children before the lookups below, since onClick silently skips a button
    // it cannot find.
    _popup->constructFrame();
    if (key == PopupLabel::SYS_SECOND_TRY) {
        if (_naviObj) {
            if (auto header = _popup->childAs<Clip>("header"))
                header->gotoAndStop(_naviObj->getPopupHeader());
            onClick("seeAnswerBtn", &PopupNormal::seeAnswer);
        }
    } else if (key == PopupLabel::SYS_PRINT_HOWMANY) {
        onClick("twoPagesBtn", &PopupNormal::showPrintProgress);
        onClick("allPagesBtn", &PopupNormal::showPrintProgress);
        onClick("closeBtn", &PopupNormal::closePrint);
    } else if (key == PopupLabel::SYS_POPUP_TEXT) {
        onClick("closeBtn", &PopupNormal::closePrint);
    } else if (key == PopupLabel::SYS_START_ASSIGNMENT) {
        onClick("startAssignmentBtn", &PopupNormal::startAssignment);
    } else {
        onClick("closeBtn", &PopupNormal::closeWarning);
    }
    // The bound is read from the manager through the callback, not copied here; with no owner
    // there is none.
    _drag.attach(_popup, sharedSelf(), [this]() -> std::optional<platform::Rect> {
        auto manager = owner();
        return manager ? std::optional(manager->popupNormalBound) : std::nullopt;
    });
}

void PopupNormal::seeAnswer()
{
    if (_naviObj)
        _naviObj->showAnswer();
}

void PopupNormal::showPrintProgress()
{
    // The old frame's listeners and drag must go before the label changes; rewiring then attaches
    // just the close button and a new drag.
    wire(false);
    _frameLabel = std::string(PopupLabel::SYS_POPUP_TEXT);
    wire(true);
}

void PopupNormal::closePrint()
{
    // The print popups hold the manager's removal lock: their close would
    // otherwise be a dead button.
    auto manager = owner();
    // Stops a popup that is no longer the shown one from unlocking and removing its successor.
    if (!manager || manager->popupWindow().get() != this)
        return;
    manager->setAllowPopupRemoval(true);
    manager->removePopup();
}

void PopupNormal::startAssignment()
{
    dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT));
}

void PopupNormal::closeWarning()
{
    // Emptied before the event goes out, so a handler that reads frameLabel() gets an empty
    // string.
    _frameLabel.clear();
    dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW));
    if (_naviObj)
        _naviObj->refocus();
}

void PopupNormal::checkPuzzleEnd()
{
    // With the label "A", playback runs on until the clip reaches the frame labelled "A_END".
    if (!_popup || _popup->currentFrameLabel() != _frameLabel + END_SUFFIX)
        return;
    // Drops the frame listener first, so the end is handled once even if the removal below is
    // skipped.
    wire(false);
    if (auto manager = owner(); manager && manager->popupWindow().get() == this) {
        auto keep = sharedSelf();
        manager->removePopup();
    }
}

void PopupNormal::unload()
{
    wire(false);
}

} // namespace qv
