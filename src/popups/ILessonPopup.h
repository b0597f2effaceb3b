#pragma once

#include <string>

namespace qv {

// What the popup manager asks of a lesson popup (built by the lesson-popup
// class through the manager's builder slot).
class ILessonPopup {
public:
    virtual ~ILessonPopup() = default;
    virtual std::string frameLabel() const = 0;
    virtual void updateText(const std::string& text) = 0;
    virtual void unload() = 0;
};

// A popup of another kind (hint, congratulation, hint animation) that the
// manager unloads as it takes it down.
class IPlainPopup {
public:
    virtual ~IPlainPopup() = default;
    virtual void unload() = 0;
};

// What the popup manager asks of a dialog popup.
class IDialogPopup {
public:
    virtual ~IDialogPopup() = default;
    // exitBox true also releases the box's text inputs and keyboards.
    virtual void unload(bool exitBox) = 0;
    virtual void setErrorCode(const std::string& text) = 0;
};

} // namespace qv
