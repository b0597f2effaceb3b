/*
 * Binds the popup events straight to the controller's own methods, with no road between.
 */
#include "constants/QVEvents.h"
#include "controllers/QVController.h"

namespace qv {

// The popup manager's, the lesson popups' and the hint buttons' events.
void QVController::initPopupEvents()
{
    // One reference serves the five additions below, so they land in the same named group.
    ControllerEventGroup& g = group("initPopupEvents");
    g.add(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON,
          [this](platform::Event& e) { eventViewSoftKeyboardIconButton(e); });
    // Opening and closing a hint are separate events with separate handlers, so both registrations
    // are needed.
    g.add(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK, [this](platform::Event& e) { eventViewPopupHintBtnClick(e); });
    g.add(QVEvents::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK,
          [this](platform::Event& e) { eventViewPopupHintCloseBtnClick(e); });
    g.add(QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW, [this](platform::Event& e) { eventViewPopupRemoveNow(e); });
    g.add(QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT,
          [this](platform::Event& e) { eventViewPopupStartAssignment(e); });
}

} // namespace qv
