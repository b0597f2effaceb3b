/*
 * Forwards the popups' requests to the popup manager, locking the weak pointer afresh on each
 * call, so a request that arrives after the manager has gone does nothing.
 */
#include "popups/PopupManagerHooks.h"

#include "components/softKeyboard/QVFullKeyboard.h"
#include "popups/PopupManager.h"

namespace qv {

std::shared_ptr<PopupManager> PopupManagerHooks::managerWithView() const
{
    auto manager = _manager.lock();
    return manager && manager->viewGiven() ? manager : nullptr;
}

std::shared_ptr<QVFullKeyboard> PopupManagerHooks::showFullKeyboard(bool show)
{
    auto manager = managerWithView();
    if (!manager)
        return nullptr;
    manager->showFullKeyboard(show);
    // Hiding returns nullptr, the same answer as having no usable manager.
    return show ? manager->popupKeyboardFull() : nullptr;
}

void PopupManagerHooks::showKeyboardIcon(bool show)
{
    if (auto manager = managerWithView())
        manager->showKeyboardIcon(show);
}

void PopupManagerHooks::removePopup()
{
    if (auto manager = managerWithView())
        manager->removePopup();
}

// Needs no manager: the dialog takes itself down.
void PopupManagerHooks::close(PopupDialog& dialog) { dialog.takeDown(); }

void PopupManagerHooks::updatePopupText(const std::string& text)
{
    // Text updates skip the view check, so they reach the manager before it has a view.
    if (auto manager = _manager.lock())
        manager->updatePopupText(text);
}

} // namespace qv
