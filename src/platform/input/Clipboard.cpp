/*
 * Reads and writes text through SDL when its video subsystem is up, and otherwise falls back to a
 * string held in the process.
 */
#include "platform/input/Clipboard.h"

#include <SDL.h>

namespace qv::platform {

namespace {

std::string& localClipboard()
{
    static std::string text;
    return text;
}

bool systemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

void Clipboard::setText(const std::string& utf8)
{
    if (systemClipboard() && SDL_SetClipboardText(utf8.c_str()) == 0)
        return;
    localClipboard() = utf8;
}

std::string Clipboard::text()
{
    if (systemClipboard()) {
        char* text = SDL_GetClipboardText();
        if (text) {
            std::string result = text;
            SDL_free(text);
            // An empty system result, which SDL also gives on failure, falls through to the local
            // text.
            if (!result.empty())
                return result;
        }
    }
    return localClipboard();
}

bool Clipboard::hasText() { return !text().empty(); }

} // namespace qv::platform
