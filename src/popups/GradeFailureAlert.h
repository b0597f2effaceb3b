#pragma once

#include "model/submodels/IGradeFailureReporter.h"

namespace qv {

// The grade store's failure report as the large parent alert: the message
// and the call for assistance, the server's text as its inset, one OK button.
// Without a popup manager the report is logged and taken as confirmed.
class GradeFailureAlert : public IGradeFailureReporter {
public:
    static constexpr double MESSAGE_SIZE = 32;

    void show(const GradeFailureReport& report, std::function<void()> ok) override;
    void dismiss() override;
};

} // namespace qv
