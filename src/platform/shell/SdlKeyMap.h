#pragma once

#include <cstdint>

namespace qv::platform {

// SDL's key symbols in terms of our key codes (InputEvents.h) and characters.
struct SdlKeyMap {
    // 0 for keys we do not name.
    static int keyCode(int32_t sdlKey);
    // The character the key types: letters follow shift and caps lock, other
    // keys a US layout; 0 for keys that type nothing.
    static char32_t character(int32_t sdlKey, bool shift, bool capsLock);
};

} // namespace qv::platform
