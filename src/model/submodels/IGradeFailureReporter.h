#pragma once

#include <functional>
#include <string>

namespace qv {

// What the failure report of refused answers shows: the alert's message,
// the server's text as its inset, and its error code (category, id).
struct GradeFailureReport {
    std::string message;
    std::string serverText;
    std::string errorCategory = "a";
    int errorId = 5;
};

// Shows the grade store's failure report to the user; the popups fill it
// at start-up.
class IGradeFailureReporter {
public:
    virtual ~IGradeFailureReporter() = default;
    // Shows the report; ok is to be called when the user confirms it.
    virtual void show(const GradeFailureReport& report, std::function<void()> ok) = 0;
    // Takes down the report (the popup on top) once it is answered.
    virtual void dismiss() = 0;
};

} // namespace qv
