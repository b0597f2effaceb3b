#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/shell/Screen.h"

namespace qv::platform {

class RunLoop;

struct ScreenTransition {
    enum class Kind { None, Slide, Fade };
    Kind kind = Kind::Slide;
    int64_t durationMs = 250;

    static ScreenTransition none() { return {Kind::None, 0}; }
    static ScreenTransition slide(int64_t ms = 250) { return {Kind::Slide, ms}; }
    static ScreenTransition fade(int64_t ms = 250) { return {Kind::Fade, ms}; }
    bool isNone() const { return kind == Kind::None || durationMs <= 0; }
};

// What a popped screen handed back: its return value and the context it was
// pushed with.
struct ScreenReturn {
    std::any object;
    std::any context;
    std::string screenType;
};

struct PushOptions {
    std::any data = {};
    std::any context = {};
    std::optional<ScreenTransition> transition = {}; // the navigator's default when absent
    // Runs when the pushed screen is popped, before the screen below is activated.
    std::function<void(const ScreenReturn&)> onReturn = {};
};

// The stack of full screens. The top one is shown; a push or pop animates the
// change on the run loop's frames and the new screen becomes active when the
// transition ends (until then the old one is still the active screen, and
// both are on the tree). A push or pop asked for during a transition first
// finishes the running one; one asked for from inside a screen's notice runs
// right after the current change is done.
class ScreenNavigator : public Container {
public:
    ScreenNavigator(double width = 960, double height = 550);
    ~ScreenNavigator() override;

    template <typename T>
    std::shared_ptr<T> pushScreen(PushOptions options = {})
    {
        auto screen = std::make_shared<T>();
        pushScreen(screen, std::move(options));
        return screen;
    }
    void pushScreen(std::shared_ptr<Screen> screen, PushOptions options = {});
    // False when the stack is empty.
    bool popScreen(std::optional<ScreenTransition> transition = std::nullopt);

    Screen* activeScreen() const { return _active.get(); }
    std::shared_ptr<Screen> activeScreenShared() const { return _active; }
    int length() const { return static_cast<int>(_stack.size()); }
    // The value the screen popped last handed back; absent before any pop.
    const std::optional<ScreenReturn>& poppedReturn() const { return _poppedReturn; }

    ScreenTransition& defaultPushTransition() { return _defaultPush; }
    ScreenTransition& defaultPopTransition() { return _defaultPop; }
    void setDefaultPushTransition(ScreenTransition t) { _defaultPush = t; }
    void setDefaultPopTransition(ScreenTransition t) { _defaultPop = t; }
    bool isTransitioning() const { return _transition != nullptr; }
    // Jumps the running transition to its end.
    void finishTransition();

    double navigatorWidth() const { return _width; }
    double navigatorHeight() const { return _height; }
    void setSize(double width, double height);

    // A thin bar across the top, hidden by default; screens sit below it while it shows.
    Container& actionBar() { return *_actionBar; }
    bool actionBarVisible() const { return _actionBar->visible(); }
    void setActionBarVisible(bool visible);
    double actionBarHeight() const { return _actionBarHeight; }
    void setActionBarHeight(double height);
    // Where screens lie, in the navigator's space.
    Rect contentArea() const;

    // The back key: the active screen hears it first and may keep it (prevent
    // the notice's default, or wantsBackKey); else the top screen is popped
    // when one lies below it. False when nothing took the key.
    bool backKeyPressed();

    // After a pop, once the screen's deferred disposals have run, the heap's
    // free pages go back to the system.
    static constexpr int64_t TRIM_DELAY_MS = 1000;

private:
    struct Entry {
        std::shared_ptr<Screen> screen;
        std::function<void(const ScreenReturn&)> onReturn;
    };
    struct Transition;

    void runOrQueue(std::function<void()> op);
    void doPush(std::shared_ptr<Screen> screen, PushOptions options);
    void doPop(std::optional<ScreenTransition> transition);
    void startTransition(std::shared_ptr<Screen> from, std::shared_ptr<Screen> to, ScreenTransition t, bool pop,
                         std::function<void()> done);
    void applyTransition(double progress);
    void endTransition();
    void trimAfterPop();

    double _width;
    double _height;
    std::shared_ptr<Container> _content;
    std::shared_ptr<Container> _actionBar;
    double _actionBarHeight = 48;
    std::vector<Entry> _stack;
    std::shared_ptr<Screen> _active;
    std::optional<ScreenReturn> _poppedReturn;
    ScreenTransition _defaultPush;
    ScreenTransition _defaultPop;
    std::unique_ptr<Transition> _transition;
    bool _busy = false;
    std::deque<std::function<void()>> _queued;
    RunLoop* _trimLoop = nullptr;
    int _trimTimer = 0;
};

} // namespace qv::platform
