/*
 * Drives a real SDL window through queued SDL events and checks what the shell, the stage
 * listeners and the window's pixels show afterwards. The Window fixture gives each test its own
 * clock, loop, shell and host, and opens the host before the test body runs. Input tests fill an
 * SDL_Event, push it onto SDL's queue, call host.processEvents() and look at what a listener
 * recorded. Drawing tests change the stage, call host.present() and check its result or the pixels
 * that shown() reads back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "display/DisplayTestUtil.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/SdlHost.h"

using namespace qv::platform;

namespace {

// Bounds of a fixed size give a press something to land on without drawing anything.
class Box : public Container {
public:
    Rect contentBounds() const override { return {0, 0, 100, 100}; }
};

// SDL_PushEvent() copies the event, so the parameter may end with the call and a caller may push
// the same event twice. It returns 1 when the event was queued, 0 when a filter dropped it and a
// negative value on error, hence the comparison with exactly 1.
void push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The offscreen video driver gives a real SDL window without a display.
struct Window : ::testing::Test {
    // Declaration order matters: the loop is built from the clock, the shell from the loop and the
    // host from the shell, and they are destroyed in reverse.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    ApplicationShell shell{loop};
    // Twice the 960 by 550 design stage in both directions, so the fit is 2 without bands and a
    // stage position becomes a window pixel by doubling it.
    SdlHost host{shell, 1920, 1100};

    void SetUp() override { ASSERT_TRUE(host.open()) << host.error(); }
};

TEST_F(Window, mapsMouseInputOntoTheFittedStage)
{
    EXPECT_NEAR(shell.fit().scale, 2, 1e-9);
    auto box = shell.stage().make<Box>();
    // The box covers 100 to 200 on the stage, which is 200 to 400 in window pixels. The press at
    // (300, 250) falls inside it and maps back to (150, 125).
    box->moveTo(100, 100);
    std::vector<Point> presses;
    box->addEventListener(InputEvents::POINTER_DOWN, [&](Event& e) {
        presses.push_back(static_cast<PointerEvent&>(e).stagePoint());
    });

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = 300;
    down.button.y = 250;
    push(down);
    host.processEvents();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (Point{150, 125}));
}

TEST_F(Window, keysCarryCodeCharacterAndModifiers)
{
    std::vector<std::string> keys;
    shell.stage().addEventListener(InputEvents::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyEvent&>(e);
        keys.push_back(std::to_string(k.keyCode()) + ":" + char(k.charCode()) + (k.shiftKey() ? "+shift" : ""));
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_g;
    key.key.keysym.mod = KMOD_LSHIFT;
    push(key);
    host.processEvents();
    // The code 71 belongs to the key and is that of the capital letter; the character is G, not g,
    // because Shift is held.
    EXPECT_EQ(keys, (std::vector<std::string>{"71:G+shift"}));
}

// Caps Lock pressed while another window had the keys reaches no key event
// here: coming back, the application reads the keyboard's state as it is now.
TEST_F(Window, comingBackReadsCapsLockBeforeTheApplicationHearsIt)
{
    std::vector<bool> heard;
    // The lock state is read inside the listener, so a refresh that came after the dispatch would
    // record the old value.
    shell.addEventListener(ShellEvents::ACTIVATE, [&](Event&) { heard.push_back(shell.input().capsLock()); });
    auto focus = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        host.processEvents();
    };
    for (Uint8 back : {Uint8(SDL_WINDOWEVENT_FOCUS_GAINED), Uint8(SDL_WINDOWEVENT_RESTORED)}) {
        SCOPED_TRACE(int(back));
        heard.clear();
        focus(SDL_WINDOWEVENT_FOCUS_LOST);
        // SDL_SetModState() changes SDL's modifier state without queueing a key event, just like a
        // key pressed elsewhere.
        SDL_SetModState(KMOD_CAPS);
        focus(back);
        focus(SDL_WINDOWEVENT_FOCUS_LOST);
        SDL_SetModState(KMOD_NONE);
        focus(back);
        // One entry for each return, so losing focus raised no ACTIVATE. The second round shows
        // that the lock is also cleared, not merely set.
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    }
}

TEST_F(Window, closingTheWindowAsksFirstAndCanBeRefused)
{
    int asked = 0;
    auto id = shell.addEventListener(ShellEvents::EXITING, [&](Event& e) {
        ++asked;
        e.preventDefault();
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    host.processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shell.exitRequested());

    shell.removeEventListener(id);
    // With the objecting listener gone, the same event now leads to an exit request.
    push(quit);
    host.processEvents();
    EXPECT_TRUE(shell.exitRequested());
}

TEST_F(Window, ctrlQEndsTheProgramWithoutReachingTheApplication)
{
    int keys = 0;
    shell.stage().addEventListener(InputEvents::KEY_DOWN, [&](Event&) { ++keys; });
    auto press = [&](SDL_Keycode sym, Uint16 mod) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        push(key);
        host.processEvents();
    };
    press(SDLK_q, KMOD_NONE);
    press(SDLK_q, KMOD_LSHIFT);
    press(SDLK_w, KMOD_LCTRL);
    EXPECT_EQ(keys, 3);
    EXPECT_FALSE(shell.exitRequested()) << "q alone, Shift+Q and Ctrl+W are keys like any other";

    press(SDLK_q, KMOD_RCTRL);
    // Still 3: the stage did not hear the shortcut, and the right Ctrl key works for it too.
    EXPECT_EQ(keys, 3);
    EXPECT_TRUE(shell.exitRequested());
    EXPECT_TRUE(loop.quitRequested());
}

TEST_F(Window, drawsOnlyWhenTheStageChanged)
{
    EXPECT_TRUE(host.present());
    // Nothing changed since the first frame, so there is nothing to draw and the result is false.
    EXPECT_FALSE(host.present());
    shell.stage().setBackgroundColor(0xFF000000);
    EXPECT_TRUE(host.present());
}

// What the window holds at a pixel (RGB), as the screen gets it.
uint32_t shown(int x, int y)
{
    SDL_Window* window = nullptr;
    // SDL counts window ids upward from 1, so the last hit of the scan is the newest window still
    // open.
    for (Uint32 id = 1; id < 10000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            window = w;
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // A real pixel gives at most 0xFFFFFF, so this marker cannot be mistaken for a colour.
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return 0xDEADBEEF;
    Uint32 word = 0;
    // Rows are found by pitch, which counts bytes and may include padding, while a pixel is taken
    // as 4 bytes wide. Copying avoids reading through a misaligned or differently typed pointer.
    std::memcpy(&word, static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch + size_t(x) * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(word, surface->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Frames are drawn into the window's own pixels: a frame that draws only
// what changed leaves the rest of the window as the last frame left it.
TEST_F(Window, theWindowShowsEachFrameWholeAfterPartialRedraws)
{
    shell.stage().setBackgroundColor(0xFF204060);
    ASSERT_TRUE(host.present());
    EXPECT_EQ(shown(10, 10), 0x204060u);
    EXPECT_EQ(shown(1919, 1099), 0x204060u);
    auto box = qv::platform::testing::rectShape("box", 0, 0, 50, 50, 0x0000FF);
    box->moveTo(100, 100);
    shell.stage().addChild(box);
    ASSERT_TRUE(host.present());
    // At scale 2 the box covers window pixels 200 to 299, so (250, 250) lies in its middle.
    EXPECT_EQ(shown(250, 250), 0x0000FFu);
    EXPECT_EQ(shown(10, 10), 0x204060u);
    EXPECT_EQ(shown(1919, 1099), 0x204060u);
    box->moveTo(400, 300);
    ASSERT_TRUE(host.present());
    EXPECT_EQ(shown(250, 250), 0x204060u) << "where the box was";
    // Moved to (400, 300), the box covers 800 to 899 across and 600 to 699 down.
    EXPECT_EQ(shown(850, 650), 0x0000FFu);
    // Passing true draws a frame although the stage has not changed since the last one.
    EXPECT_TRUE(host.present(true));
    EXPECT_EQ(shown(850, 650), 0x0000FFu);
    EXPECT_EQ(shown(10, 10), 0x204060u);
}

} // namespace
