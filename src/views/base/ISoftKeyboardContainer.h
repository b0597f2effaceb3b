#pragma once

namespace qv {

// A panel body that can show and hide the on-screen keyboard for its text fields.
class ISoftKeyboardContainer {
public:
    virtual ~ISoftKeyboardContainer() = default;
    virtual void showSoftKeyboard(bool show) = 0;
};

} // namespace qv
