#pragma once

#include <memory>

#include "model/submodels/IGradeFailureReporter.h"

namespace qv {

class PopupManager;

// The grade store's failure report as the large parent alert: the message
// and the call for assistance, the server's text as its inset, one OK button.
// Without a popup manager the report is logged and taken as confirmed.
class GradeFailureAlert : public IGradeFailureReporter {
public:
    static constexpr double MESSAGE_SIZE = 32;

    // popups: the manager the alert goes up on, held weakly.
    explicit GradeFailureAlert(std::weak_ptr<PopupManager> popups) : _popups(std::move(popups)) {}

    void show(const GradeFailureReport& report, std::function<void()> ok) override;
    void dismiss() override;

private:
    std::weak_ptr<PopupManager> _popups;
};

} // namespace qv
