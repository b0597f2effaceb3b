#pragma once

#include <memory>

#include "popups/DialogBox.h"
#include "popups/ParentAlert.h"
#include "popups/PopupDialog.h"

namespace qv {

// The popup manager's side of the popups' seams: the dialogs' full keyboard
// and its icon, the parent alert's removal and the dialog's close. It asks
// for the manager of the moment at every call, so a manager destroyed and
// made again is found; keyboard and removal wait until it was given a view.
class PopupManagerHooks : public DialogBox::KeyboardHooks, public ParentAlert::Remover, public PopupDialog::Closer {
public:
    std::shared_ptr<QVFullKeyboard> showFullKeyboard(bool show) override;
    void showKeyboardIcon(bool show) override;
    void removePopup() override;
    void close(PopupDialog& dialog) override;
};

} // namespace qv
