#include "platform/shell/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/SdlKeyMap.h"

namespace qv::platform {

namespace {

constexpr double DEFAULT_FRAME_RATE = 24;
// Longest wait for an SDL event when the run loop has nothing scheduled.
constexpr int64_t MAX_EVENT_WAIT_MS = 100;

KeyModifiers modifiersOf(Uint16 mod)
{
    KeyModifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    m.command = (mod & KMOD_GUI) != 0;
    return m;
}

} // namespace

struct SdlHost::Impl {
    ApplicationShell& shell;
    int width;
    int height;
    std::string error;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    // The window's own pixels: our drawing is done on the CPU at the window's
    // size already, so it goes straight to the screen (shared memory on X11)
    // without a GPU texture, whose upload costs a software GL dearly.
    SDL_Surface* surface = nullptr;
    double pointsToPixels = 1;
    // What the frames are drawn into: the window's pixels themselves when
    // their format is cairo's (no second window-sized buffer, no copy), else
    // a buffer of our own converted into them.
    std::shared_ptr<PixelBuffer> buffer;
    bool bufferIsSurface = false;
    Renderer painter;
    std::string shownTitle;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    bool surfaceStale = true;

    Impl(ApplicationShell& s, int w, int h) : shell(s), width(w), height(h) {}

    Point toStage(double windowX, double windowY) const
    {
        return shell.windowToStage({windowX * pointsToPixels, windowY * pointsToPixels});
    }
    void updateSize();
    void handle(const SDL_Event& e);
    // Caps Lock may have changed while another window had the keys: the
    // state is read again before the application hears that it is active.
    void becomeActive();
    void updateCursor();
    bool present(bool force);
};

SdlHost::SdlHost(ApplicationShell& shell, int width, int height) : _impl(std::make_unique<Impl>(shell, width, height))
{
}

SdlHost::~SdlHost()
{
    Impl& d = *_impl;
    d.shell.setFrameHandler(nullptr);
    d.shell.input().setRedrawHandler(nullptr);
    // It may stand over the window's pixels.
    d.buffer.reset();
    if (d.hand)
        SDL_FreeCursor(d.hand);
    if (d.arrow)
        SDL_FreeCursor(d.arrow);
    if (d.window)
        SDL_DestroyWindow(d.window);
    if (d.videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const std::string& SdlHost::error() const { return _impl->error; }

bool SdlHost::open()
{
    Impl& d = *_impl;
    if (d.window)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        d.error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    d.videoStarted = true;
    // The window's surface straight from the system (shared memory on X11),
    // not one SDL emulates with a GL texture: frames are drawn on the CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    d.window = SDL_CreateWindow(d.shell.title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.width,
                                d.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d.window) {
        d.error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    d.shownTitle = d.shell.title();
    d.surface = SDL_GetWindowSurface(d.window);
    if (!d.surface) {
        d.error = std::string("no window surface: ") + SDL_GetError();
        return false;
    }
    d.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    d.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Keymod mods = SDL_GetModState();
    d.shell.input().setCapsLock((mods & KMOD_CAPS) != 0);
    d.updateSize();

    if (d.shell.loop().frameRate() <= 0)
        d.shell.loop().setFrameRate(DEFAULT_FRAME_RATE);
    d.shell.setFrameHandler([this] { _impl->present(false); });
    d.shell.input().setRedrawHandler([this] { _impl->present(false); });
    return true;
}

void SdlHost::Impl::becomeActive()
{
    shell.input().setCapsLock((SDL_GetModState() & KMOD_CAPS) != 0);
    shell.activate();
}

void SdlHost::Impl::updateSize()
{
    // A resize invalidates the old surface, and a buffer over its pixels.
    if (bufferIsSurface)
        buffer.reset();
    surface = SDL_GetWindowSurface(window);
    int pw = surface ? surface->w : 0, ph = surface ? surface->h : 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pointsToPixels = (ww > 0 && pw > 0) ? double(pw) / ww : 1;
    shell.setWindowSize(pw, ph, pointsToPixels);
    surfaceStale = true;
}

void SdlHost::Impl::handle(const SDL_Event& e)
{
    InputRouter& input = shell.input();
    switch (e.type) {
    case SDL_QUIT: // also what closing the last window sends
        shell.requestExit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            surfaceStale = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            becomeActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            shell.deactivate();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            input.pointerLeave();
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        shell.deactivate();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        becomeActive();
        break;
    case SDL_MOUSEMOTION:
        input.pointerMove(toStage(e.motion.x, e.motion.y), modifiersOf(SDL_GetModState()));
        updateCursor();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        PointerButton button = e.button.button == SDL_BUTTON_MIDDLE  ? PointerButton::Middle
                               : e.button.button == SDL_BUTTON_RIGHT ? PointerButton::Right
                                                                     : PointerButton::Left;
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_MIDDLE &&
            e.button.button != SDL_BUTTON_RIGHT)
            break;
        Point p = toStage(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pointerDown(p, button, modifiersOf(SDL_GetModState()));
        else
            input.pointerUp(p, button, modifiersOf(SDL_GetModState()));
        updateCursor();
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        double delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (delta != 0)
            input.wheel(toStage(x, y), delta, modifiersOf(SDL_GetModState()));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        Point p = shell.windowToStage({e.tfinger.x * shell.windowPixelWidth(), e.tfinger.y * shell.windowPixelHeight()});
        int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            input.touchBegin(id, p);
        else if (e.type == SDL_FINGERMOTION)
            input.touchMove(id, p);
        else
            input.touchEnd(id, p);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& k = e.key.keysym;
        bool caps = (k.mod & KMOD_CAPS) != 0;
        input.setCapsLock(caps);
        KeyModifiers mods = modifiersOf(k.mod);
        // The desktop's quit key; the application never sees it.
        if (k.sym == SDLK_q && mods.ctrl && !mods.alt && !mods.shift) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat)
                shell.requestExit();
            break;
        }
        int code = SdlKeyMap::keyCode(k.sym);
        if (code == 0)
            break;
        char32_t ch = SdlKeyMap::character(k.sym, mods.shift, caps);
        if (e.type == SDL_KEYDOWN)
            input.keyDown(code, ch, mods);
        else
            input.keyUp(code, ch, mods);
        break;
    }
    case SDL_TEXTINPUT:
        input.textInput(e.text.text);
        break;
    default:
        break;
    }
}

void SdlHost::Impl::updateCursor()
{
    bool wantHand = false;
    for (DisplayItem* d = shell.input().hoveredItem(); d; d = d->parent()) {
        if (d->buttonMode()) {
            wantHand = d->useHandCursor();
            break;
        }
    }
    if (wantHand == handShown || !hand || !arrow)
        return;
    handShown = wantHand;
    SDL_SetCursor(wantHand ? hand : arrow);
}

bool SdlHost::Impl::present(bool force)
{
    if (!window)
        return false;
    if (shell.title() != shownTitle) {
        shownTitle = shell.title();
        SDL_SetWindowTitle(window, shownTitle.c_str());
    }
    if (!surface) {
        if (bufferIsSurface)
            buffer.reset();
        surface = SDL_GetWindowSurface(window);
    }
    if (!surface)
        return false;
    const int pw = surface->w, ph = surface->h;
    if (pw < 1 || ph < 1)
        return false;
    // cairo's ARGB32 words are SDL's ARGB8888 in native byte order, and the
    // usual window format (RGB888) is the same words with the alpha unused.
    const Uint32 format = surface->format->format;
    const bool cairoWords = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const bool direct = cairoWords && !SDL_MUSTLOCK(surface);
    if (!buffer || buffer->width() != pw || buffer->height() != ph || bufferIsSurface != direct ||
        (direct && buffer->data() != surface->pixels)) {
        buffer.reset();
        if (direct)
            buffer = PixelBuffer::over(static_cast<uint8_t*>(surface->pixels), pw, ph, surface->pitch);
        bufferIsSurface = buffer != nullptr;
        if (!buffer)
            buffer = PixelBuffer::create(pw, ph, true, 0);
        if (!buffer)
            return false;
        surfaceStale = true;
    }
    Matrix toPixels = shell.fit().toPixels();
    bool drew = false;
    if (force || surfaceStale)
        painter.render(shell.stage(), *buffer, toPixels), drew = true;
    else
        drew = painter.renderIfNeeded(shell.stage(), *buffer, toPixels);
    if (!drew)
        return false;
    // A frame that redrew part of the window sends only that part on.
    std::vector<SDL_Rect> parts;
    if (!surfaceStale)
        for (const Rect& r : painter.lastDrawnArea())
            parts.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
    if (bufferIsSurface) {
        // Drawn in place: only cairo's pending work is finished.
        buffer->data();
    } else if (cairoWords) {
        // Rows are copied as they are; any other format is converted.
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        const uint8_t* from = buffer->data();
        auto* to = static_cast<uint8_t*>(surface->pixels);
        if (parts.empty()) {
            for (int y = 0; y < ph; ++y)
                std::memcpy(to + size_t(y) * surface->pitch, from + size_t(y) * buffer->stride(), size_t(pw) * 4);
        }
        for (const SDL_Rect& r : parts)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(to + size_t(y) * surface->pitch + size_t(r.x) * 4,
                            from + size_t(y) * buffer->stride() + size_t(r.x) * 4, size_t(r.w) * 4);
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    } else if (parts.clear(), SDL_ConvertPixels(pw, ph, SDL_PIXELFORMAT_ARGB8888, buffer->data(), buffer->stride(),
                                                format, surface->pixels, surface->pitch) != 0) {
        return false;
    }
    const int sent = parts.empty() ? SDL_UpdateWindowSurface(window)
                                   : SDL_UpdateWindowSurfaceRects(window, parts.data(), int(parts.size()));
    if (sent != 0) {
        // The surface went with a resize not yet reported: take the new one next time.
        surface = nullptr;
        if (bufferIsSurface)
            buffer.reset();
        return false;
    }
    surfaceStale = false;
    return true;
}

void SdlHost::processEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        _impl->handle(e);
}

bool SdlHost::present(bool force) { return _impl->present(force); }

void SdlHost::run(std::optional<int64_t> frames)
{
    RunLoop& loop = _impl->shell.loop();
    if (!_impl->window && !open())
        return;
    const int64_t until = frames ? loop.frameCount() + *frames : 0;
    RunLoop::FrameListenerId counter = 0;
    if (frames)
        counter = loop.addFrameListener([&] {
            if (loop.frameCount() >= until)
                loop.quit();
        });
    _impl->present(true);
    // The run loop's own wait cannot see SDL's events, so the wait is SDL's,
    // until the loop's next timer or frame; a task posted from another thread
    // wakes it with an event of our own.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent != Uint32(-1))
        loop.setWakeHandler([wakeEvent] {
            SDL_Event wake{};
            wake.type = wakeEvent;
            SDL_PushEvent(&wake);
        });
    while (!loop.quitRequested() && !_impl->shell.exitRequested()) {
        SDL_Event e;
        int wait = static_cast<int>(loop.msUntilDue(wakeEvent != Uint32(-1) ? MAX_EVENT_WAIT_MS : 4));
        if (wait > 0 ? SDL_WaitEventTimeout(&e, wait) : SDL_PollEvent(&e)) {
            _impl->handle(e);
            processEvents();
        }
        loop.pump();
    }
    loop.setWakeHandler(nullptr);
    if (counter)
        loop.removeFrameListener(counter);
}

} // namespace qv::platform
