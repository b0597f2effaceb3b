/*
 * Puts a refused grade submission in front of the user and passes the confirmation back through
 * the ok callback. If the popup manager is gone, the callback runs at once, so the caller isn't
 * left waiting.
 */
#include "popups/GradeFailureAlert.h"

#include <string>
#include <vector>

#include "constants/UIMessages.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"

namespace qv {

void GradeFailureAlert::show(const GradeFailureReport& report, std::function<void()> ok)
{
    auto popups = _popups.lock();
    if (!popups) {
        Debug::msg("GradeData: answers refused by the server: " + report.serverText);
        if (ok)
            ok();
        return;
    }
    AlertData data;
    // The alert shows its message as typed: the size goes with the data, not as markup.
    data.message = report.message + "\n" + std::string(UIMessages::TEXT_ANSWER_FAILED_ASSISTANCE);
    data.fontSize = MESSAGE_SIZE;
    AlertButtonInfo okButton;
    okButton.label = "OK";
    // The callback is moved into the button, so it outlives this call; an empty one is allowed.
    okButton.callback = [ok = std::move(ok)](const std::string&) {
        if (ok)
            ok();
    };
    data.buttons = std::vector<AlertButtonInfo>{okButton};
    popups->showWithData(PopupManager::PARENT_ALERT, data, nullptr, true, nullptr, "large-alert");
    // The inset and error code go to the manager separately, after the alert has been put up.
    popups->setPopupInsetText(report.serverText);
    popups->setDialogErrorCode(report.errorCategory, report.errorId);
}

void GradeFailureAlert::dismiss()
{
    if (auto popups = _popups.lock())
        popups->removePopup();
}

} // namespace qv
