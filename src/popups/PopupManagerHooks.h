#pragma once

#include <memory>

#include "popups/DialogBox.h"
#include "popups/ParentAlert.h"
#include "popups/PopupDialog.h"
#include "testing/Debug.h"

namespace qv {

class PopupManager;

// The popup manager's side of the popups' seams: the dialogs' full keyboard
// and its icon, the parent alert's removal, the dialog's close and the debug
// log's popup text, for the
// manager the popups module hands it (held weakly: the hooks do nothing once
// it has gone); keyboard and removal wait until it was given a view.
class PopupManagerHooks : public DialogBox::KeyboardHooks, public ParentAlert::Remover, public PopupDialog::Closer,
                          public Debug::PopupText {
public:
    explicit PopupManagerHooks(std::weak_ptr<PopupManager> manager) : _manager(std::move(manager)) {}

    std::shared_ptr<QVFullKeyboard> showFullKeyboard(bool show) override;
    void showKeyboardIcon(bool show) override;
    void removePopup() override;
    void close(PopupDialog& dialog) override;
    void updatePopupText(const std::string& text) override;

private:
    std::shared_ptr<PopupManager> managerWithView() const;

    std::weak_ptr<PopupManager> _manager;
};

} // namespace qv
