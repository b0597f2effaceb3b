/*
 * Wires a popup manager into the program at start-up: it installs the popup builders, then fills
 * the slots through which the grade store, dialogs and alerts reach the manager. One hooks object
 * serves four of those slots. It and the failure alert are handed only a weak pointer to the
 * manager.
 */
#include "popups/PopupsModule.h"

#include <memory>

#include "model/submodels/GradeData.h"
#include "popups/GradeFailureAlert.h"
#include "popups/PopupCongrats.h"
#include "popups/PopupManager.h"
#include "popups/PopupManagerHooks.h"

namespace qv {

void PopupsModule::registerWith(PopupManager& manager, PopupSources sources)
{
    // A caller's own source wins; the default looks the instance up when it is called, not at
    // registration.
    if (!sources.congrats)
        sources.congrats = [] { return PopupCongrats::getInstance(); };
    installPopupBuilders(manager, std::move(sources));
    // The manager is held by a shared pointer from its making on.
    std::weak_ptr<PopupManager> owner = std::static_pointer_cast<PopupManager>(manager.shared_from_this());
    // shared_from_this throws while no shared pointer owns the manager, so registration cannot run
    // from its constructor.
    GradeData::failureReports().fill(std::make_shared<GradeFailureAlert>(owner));
    auto hooks = std::make_shared<PopupManagerHooks>(owner);
    DialogBox::keyboardHooks().fill(hooks);
    ParentAlert::remover().fill(hooks);
    PopupDialog::closer().fill(hooks);
    Debug::popupText().fill(hooks);
}

} // namespace qv
