#include "popups/PopupManagerHooks.h"

#include "components/softKeyboard/QVFullKeyboard.h"
#include "popups/PopupManager.h"

namespace qv {

namespace {

std::shared_ptr<PopupManager> managerWithView()
{
    if (!PopupManager::exists())
        return nullptr;
    auto manager = PopupManager::getInstance();
    return manager->viewGiven() ? manager : nullptr;
}

} // namespace

std::shared_ptr<QVFullKeyboard> PopupManagerHooks::showFullKeyboard(bool show)
{
    auto manager = managerWithView();
    if (!manager)
        return nullptr;
    manager->showFullKeyboard(show);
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

void PopupManagerHooks::close(PopupDialog& dialog) { dialog.takeDown(); }

} // namespace qv
