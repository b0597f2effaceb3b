#pragma once

#include <memory>
#include <string>
#include <vector>

#include "popups/AlertUtil.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupDialog.h"

namespace qv {

class QVView;

// The one way a road (and the controller, and the set-up wizard) puts a
// popup up or takes it down: the catalogue's fixed alerts are AlertUtil's,
// the free ones (a message, a dialog and its error code, a wait, the loading
// animation) the view manager's, so each looks as it always has. Made on the
// spot, roads().alerts().message(...); on no view manager it shows nothing.
class RoadAlerts : public AlertUtil {
public:
    explicit RoadAlerts(QVView* view);
    // The catalogue's alerts on the popups given (none while the application goes).
    RoadAlerts(QVView* view, std::weak_ptr<PopupManager> popups) : AlertUtil(std::move(popups)), _view(view) {}

    // A message: plain text, shown as typed; large is the parent area's size.
    void message(const std::string& text, Callback onClose = nullptr, bool large = false) const;
    // A dialog: markup, outside values in it escaped by the caller (AlertHtml).
    void dialog(const std::string& html, bool parent, const PopupDialog::Parameters& parameters = {}) const;
    void dialog(const DialogMessage& message) const;
    // A two-button dialog with a nickname or password box.
    void dialogInput(const std::string& html, bool parent, const PopupDialog::Parameters& parameters,
                     bool password) const;
    // The error code written on the dialog shown.
    void errorCode(const std::string& category, int id, const std::vector<std::string>& extras = {}) const;
    void wait(const std::string& text) const;
    void updateWait(const std::string& text) const;
    void loading(bool shown) const;
    // The popup shown goes.
    void remove() const;

private:
    QVView* _view;
};

} // namespace qv
