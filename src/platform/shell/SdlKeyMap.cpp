/*
 * Translates SDL key symbols through two independent lookups that keep no state: one gives the
 * key's code, the other the character it types under the given shift and caps lock. Runs of
 * adjacent symbols are mapped by offset, the rest by switches. Each gives 0 when it has no answer,
 * so a key such as an arrow can have a code but no character.
 */
#include "platform/shell/SdlKeyMap.h"

#include <SDL.h>

#include <cstring>

#include "platform/input/InputEvents.h"

namespace qv::platform {

int SdlKeyMap::keyCode(int32_t key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return KeyCodes::A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return KeyCodes::DIGIT_0 + (key - SDLK_0);
    // SDL orders the keypad digits 1 to 9 and then 0, so 0 has a case of its own in the switch.
    // SDLK_KP_3 gives 97 + 2 = 99.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 97 + (key - SDLK_KP_1);
    // SDLK_F5 gives 112 + 4 = 116. SDL's symbols for F13 and up do not follow F12 directly, so
    // they end in the default case as 0.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 112 + (key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE: return KeyCodes::BACKSPACE;
    case SDLK_TAB: return KeyCodes::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCodes::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCodes::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCodes::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCodes::ALT;
    case SDLK_LGUI:
    case SDLK_RGUI: return KeyCodes::COMMAND;
    case SDLK_CAPSLOCK: return KeyCodes::CAPS_LOCK;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCodes::ESCAPE;
    case SDLK_SPACE: return KeyCodes::SPACE;
    case SDLK_PAGEUP: return KeyCodes::PAGE_UP;
    case SDLK_PAGEDOWN: return KeyCodes::PAGE_DOWN;
    case SDLK_END: return KeyCodes::END;
    case SDLK_HOME: return KeyCodes::HOME;
    case SDLK_LEFT: return KeyCodes::LEFT;
    case SDLK_UP: return KeyCodes::UP;
    case SDLK_RIGHT: return KeyCodes::RIGHT;
    case SDLK_DOWN: return KeyCodes::DOWN;
    case SDLK_INSERT: return KeyCodes::INSERT;
    case SDLK_DELETE: return KeyCodes::DELETE;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
    }
}

char32_t SdlKeyMap::character(int32_t key, bool shift, bool capsLock)
{
    // Shift and caps lock cancel each other: with one of them on, SDLK_c gives 'A' + 2 = 'C', with
    // both or neither 'c'.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<char32_t>((shift != capsLock ? 'A' : 'a') + (key - SDLK_a));
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    case SDLK_KP_0: return '0';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: break;
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<char32_t>('1' + (key - SDLK_KP_1));
    // From here on the symbol is itself the ASCII character. Keypad symbols lie far above 126, so
    // they must be handled before this check. It also keeps 0 away from strchr, which would match
    // the string's terminator.
    if (key < 32 || key > 126)
        return 0;
    if (!shift)
        return static_cast<char32_t>(key);
    // The two strings are parallel, so an edit to one needs the same position changed in the
    // other. Shift with '2' finds index 1 and gives '@'.
    static const char plain[] = "1234567890-=[]\\;',./`";
    static const char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    if (const char* at = std::strchr(plain, static_cast<char>(key)))
        return static_cast<char32_t>(shifted[at - plain]);
    // Space has no shifted form and stays as it is.
    return static_cast<char32_t>(key);
}

} // namespace qv::platform
