#pragma once

namespace qv::platform {

// The request for the device's text keyboard. With a window and an on-screen
// keyboard it turns SDL's text input on and off (typed text arrives as
// text-input events); a desktop keeps text input on for its physical
// keyboard; headless only the flag is kept.
class SoftKeyboard {
public:
    static void request(bool show);
    static bool isRequested();
};

} // namespace qv::platform
