#pragma once

#include <functional>
#include <string>

namespace qv {

// A message dialog as the view manager opens it.
struct DialogMessage {
    std::string html; // outside values in it are escaped already
    bool parent = false;
    std::string label1;
    std::function<void()> callback1;
    std::string label2;
    std::function<void()> callback2;
    std::string header; // DialogBox header kind, or empty
    std::string layout; // DialogBox layout, or empty for the default
    bool footer = false;
};

// The view manager's side that opens message dialogs and writes their error code.
class IDialogMessages {
public:
    virtual ~IDialogMessages() = default;
    virtual void addDialogMessage(const DialogMessage& message) = 0;
    virtual void setDialogErrorCode(const std::string& category, int id) = 0;
};

} // namespace qv
