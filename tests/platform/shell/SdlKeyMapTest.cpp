/*
 * Checks two lookups: keyCode() turns an SDL key into a number without looking at modifiers, while
 * character() also takes Shift and Caps Lock, in that order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/InputEvents.h"
#include "platform/shell/SdlKeyMap.h"

using namespace qv::platform;

TEST(SdlKeyMap, givesTheConventionalKeyCodes)
{
    // Left and right Shift share a code, as do both Enter keys; F13 has none and gives 0.
    struct Case {
        SDL_Keycode sdl;
        int code;
    } cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},   {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},   {SDLK_CAPSLOCK, 20}, {SDLK_ESCAPE, 27}, {SDLK_AC_BACK, 27}, {SDLK_LEFT, 37},
        {SDLK_UP, 38},       {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},   {SDLK_DELETE, 46},  {SDLK_a, 65},
        {SDLK_z, 90},        {SDLK_0, 48},     {SDLK_9, 57},      {SDLK_SPACE, 32},   {SDLK_F13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlKeyMap::keyCode(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(SdlKeyMap, lettersFollowShiftAndCapsLock)
{
    EXPECT_EQ(SdlKeyMap::character(SDLK_q, false, false), U'q');
    EXPECT_EQ(SdlKeyMap::character(SDLK_q, true, false), U'Q');
    EXPECT_EQ(SdlKeyMap::character(SDLK_q, false, true), U'Q');
    // Shift and Caps Lock cancel out on a letter, whereas Caps Lock leaves a digit alone.
    EXPECT_EQ(SdlKeyMap::character(SDLK_q, true, true), U'q');
    EXPECT_EQ(SdlKeyMap::character(SDLK_1, true, false), U'!');
    EXPECT_EQ(SdlKeyMap::character(SDLK_1, false, true), U'1');
    EXPECT_EQ(SdlKeyMap::character(SDLK_SLASH, true, false), U'?');
    EXPECT_EQ(SdlKeyMap::character(SDLK_KP_5, false, false), U'5');
    // Zero means that the key types no character.
    EXPECT_EQ(SdlKeyMap::character(SDLK_LEFT, false, false), 0u);
    EXPECT_EQ(SdlKeyMap::character(SDLK_LSHIFT, true, false), 0u);
}
