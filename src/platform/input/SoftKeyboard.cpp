#include "platform/input/SoftKeyboard.h"

#include <SDL.h>

namespace qv::platform {

namespace {
bool g_requested = false;
}

void SoftKeyboard::request(bool show)
{
    g_requested = show;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    // Without an on-screen keyboard the physical one types through text
    // input, so it stays on.
    if (show || !SDL_HasScreenKeyboardSupport())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SoftKeyboard::isRequested() { return g_requested; }

} // namespace qv::platform
