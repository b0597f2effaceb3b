/*
 * Keeps the stack of screens and swaps the shown one, with or without an animation. Pushes and
 * pops go through runOrQueue(), which runs one change at a time and holds back those asked for
 * meanwhile. doPush() and doPop() alter _stack at once, then give startTransition() a closure that
 * takes the old screen off the tree and sets _active. The closure runs immediately, or from
 * endTransition() when the timer fires or another change cuts in. While an animation runs, the top
 * of _stack and _active therefore differ.
 */
#include "platform/shell/ScreenNavigator.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/RunLoop.h"

namespace qv::platform {

// The running animation. It holds both screens alive until done has run, and remembers the loop
// its listener and timer were registered with.
struct ScreenNavigator::Transition {
    std::shared_ptr<Screen> from;
    std::shared_ptr<Screen> to;
    ScreenTransition kind;
    bool pop = false;
    int64_t start = 0;
    RunLoop* loop = nullptr;
    RunLoop::FrameListenerId frameListener = 0;
    RunLoop::TimerId timer = 0;
    std::function<void()> done;
};

ScreenNavigator::ScreenNavigator(double width, double height)
    : _width(width), _height(height), _content(std::make_shared<Container>()),
      _actionBar(std::make_shared<Container>())
{
    _content->setName("screens");
    _actionBar->setName("actionBar");
    _actionBar->setVisible(false);
    addChild(_content);
    addChild(_actionBar);
}

ScreenNavigator::~ScreenNavigator()
{
    // The stored loop is used only when it is still the current one; the comparison alone does not
    // touch a loop that may be gone.
    if (_trimLoop && RunLoop::currentOrNull() == _trimLoop)
        _trimLoop->clearTimer(_trimTimer);
    // Screens can outlive the navigator through references held elsewhere, so their back pointers
    // are cleared.
    for (auto& entry : _stack)
        entry.screen->_navigator = nullptr;
    if (!_transition)
        return;
    for (auto* s : {_transition->from.get(), _transition->to.get()})
        if (s && s->_navigator == this)
            s->_navigator = nullptr; // a screen being popped
    if (RunLoop::currentOrNull() == _transition->loop) {
        _transition->loop->removeFrameListener(_transition->frameListener);
        _transition->loop->clearTimer(_transition->timer);
    }
}

void ScreenNavigator::setSize(double width, double height)
{
    _width = width;
    _height = height;
}

void ScreenNavigator::setActionBarVisible(bool visible)
{
    _actionBar->setVisible(visible);
    _content->setY(visible ? _actionBarHeight : 0);
}

void ScreenNavigator::setActionBarHeight(double height)
{
    _actionBarHeight = std::max(0.0, height);
    if (actionBarVisible())
        _content->setY(_actionBarHeight);
}

Rect ScreenNavigator::contentArea() const
{
    // In a 960 by 550 navigator with a bar of 48 the area is 502 high and starts at y 48.
    double top = actionBarVisible() ? _actionBarHeight : 0;
    return {0, top, _width, std::max(0.0, _height - top)};
}

void ScreenNavigator::runOrQueue(std::function<void()> op)
{
    if (_busy) {
        _queued.push_back(std::move(op));
        return;
    }
    // A screen's notice may drop the last other reference to the navigator.
    auto self = weak_from_this().lock();
    _busy = true;
    op();
    // An operation may queue more while it runs, so the queue is checked again after each one.
    while (!_queued.empty()) {
        auto next = std::move(_queued.front());
        _queued.pop_front();
        next();
    }
    _busy = false;
}

void ScreenNavigator::pushScreen(std::shared_ptr<Screen> screen, PushOptions options)
{
    if (!screen)
        return;
    runOrQueue([this, screen = std::move(screen), options = std::move(options)]() mutable {
        doPush(std::move(screen), std::move(options));
    });
}

bool ScreenNavigator::popScreen(std::optional<ScreenTransition> transition)
{
    // True means the pop was accepted. One that has to wait checks the stack again in doPop(), as
    // changes ahead of it may empty it.
    if (_stack.empty())
        return false;
    runOrQueue([this, transition] { doPop(transition); });
    return true;
}

void ScreenNavigator::doPush(std::shared_ptr<Screen> screen, PushOptions options)
{
    // The earlier change's closure must run before the stack changes again, or _active and the
    // tree would lag behind it.
    if (_transition)
        endTransition();
    // A screen on the stack already would be shown twice.
    if (std::any_of(_stack.begin(), _stack.end(), [&](const Entry& e) { return e.screen == screen; }))
        return;
    std::shared_ptr<Screen> from = _stack.empty() ? nullptr : _stack.back().screen;
    screen->_data = std::move(options.data);
    screen->_context = std::move(options.context);
    screen->_navigator = this;
    _stack.push_back({screen, std::move(options.onReturn)});
    // From here the old screen's isActive() is false, though activeScreen() returns it until the
    // closure below runs.
    if (from)
        from->deactivate();
    _content->addChild(screen);
    screen->creationComplete();
    ScreenTransition t = options.transition.value_or(_defaultPush);
    startTransition(from, screen, t, false, [this, from, screen] {
        if (from && from->parent() == _content.get())
            _content->removeChild(from.get());
        _active = screen;
        screen->activate();
    });
}

void ScreenNavigator::doPop(std::optional<ScreenTransition> transition)
{
    if (_transition)
        endTransition();
    if (_stack.empty())
        return;
    Entry entry = std::move(_stack.back());
    _stack.pop_back();
    std::shared_ptr<Screen> popped = entry.screen;
    std::shared_ptr<Screen> below = _stack.empty() ? nullptr : _stack.back().screen;

    popped->deactivate();
    popped->removing();
    // Read after both hooks, so a return value set in onDeactivate() or onRemoving() still counts.
    ScreenReturn handedBack{popped->returnValue(), popped->context(), popped->typeName()};
    _poppedReturn = handedBack;
    if (below) {
        // The uncovered screen goes in at the popped one's index, beneath it, so the popped screen
        // stays on top while it leaves.
        int at = std::max(0, _content->childIndex(popped.get()));
        _content->addChildAt(below, at);
    }
    ScreenTransition t = transition.value_or(_defaultPop);
    startTransition(popped, below, t, true,
                    [this, popped, below, handedBack, onReturn = std::move(entry.onReturn)] {
                        if (popped->parent() == _content.get())
                            _content->removeChild(popped.get());
                        // onReturn runs once the popped screen is detached but before the screen
                        // below is activated, so that screen can use the result in onActivate().
                        popped->_navigator = nullptr;
                        _active = below;
                        if (onReturn)
                            onReturn(handedBack);
                        if (below)
                            below->activate();
                        trimAfterPop();
                    });
}

void ScreenNavigator::trimAfterPop()
{
#if defined(__GLIBC__)
    // A closed screen frees its pictures and players in many small blocks that
    // glibc keeps mapped; without a trim each screen's peak stays resident.
    RunLoop* loop = RunLoop::currentOrNull();
    if (!loop)
        return;
    // Each pop restarts the delay, so several in quick succession lead to one trim after the last.
    if (_trimLoop == loop)
        loop->clearTimer(_trimTimer);
    _trimLoop = loop;
    std::weak_ptr<EventDispatcher> alive = weak_from_this();
    _trimTimer = loop->setTimeout(TRIM_DELAY_MS, [this, alive] {
        // The timer may fire after the navigator is gone; the member is written only while it
        // lives.
        if (!alive.expired())
            _trimLoop = nullptr;
        malloc_trim(0);
    });
#endif
}

void ScreenNavigator::startTransition(std::shared_ptr<Screen> from, std::shared_ptr<Screen> to, ScreenTransition t,
                                      bool pop, std::function<void()> done)
{
    RunLoop* loop = RunLoop::currentOrNull();
    // The first push and the last pop have just one screen and finish here, before the call
    // returns. isNone() also keeps a zero duration away from the division below.
    if (t.isNone() || !loop || !from || !to) {
        done();
        return;
    }
    auto tr = std::make_unique<Transition>();
    tr->from = std::move(from);
    tr->to = std::move(to);
    tr->kind = t;
    tr->pop = pop;
    tr->start = loop->now();
    tr->loop = loop;
    tr->done = std::move(done);
    // Frames draw the way there; the timer makes sure it ends on time even
    // when no frame comes.
    tr->frameListener = loop->addFrameListener([this] {
        if (!_transition)
            return;
        double p = double(_transition->loop->now() - _transition->start) / double(_transition->kind.durationMs);
        applyTransition(std::clamp(p, 0.0, 1.0));
    });
    tr->timer = loop->setTimeout(t.durationMs, [this] { finishTransition(); });
    _transition = std::move(tr);
    // Sets the starting positions now, so the incoming screen is not drawn at its final place
    // first.
    applyTransition(0);
}

void ScreenNavigator::applyTransition(double progress)
{
    Transition& tr = *_transition;
    // At progress 0.5 this gives 1 - 0.125 = 0.875: in a push sliding over a width of 960 the new
    // screen is then at x 120 and the old one at -840.
    double e = 1 - (1 - progress) * (1 - progress) * (1 - progress); // ease out
    Screen& top = tr.pop ? *tr.from : *tr.to;    // the screen drawn above
    Screen& under = tr.pop ? *tr.to : *tr.from;
    if (tr.kind.kind == ScreenTransition::Kind::Fade) {
        top.setAlpha(tr.pop ? 1 - e : e);
        return;
    }
    // Slide: a push comes in from the right and moves the old screen out to the
    // left; a pop goes back the other way.
    if (tr.pop) {
        top.setX(_width * e);
        under.setX(-_width * (1 - e));
    } else {
        top.setX(_width * (1 - e));
        under.setX(-_width * e);
    }
}

void ScreenNavigator::endTransition()
{
    if (!_transition)
        return;
    // Moved out of the member first, so hooks run by done see no transition and a nested call
    // returns above.
    std::unique_ptr<Transition> tr = std::move(_transition);
    tr->loop->removeFrameListener(tr->frameListener);
    tr->loop->clearTimer(tr->timer);
    // A slide leaves the covered screen off to the side, and an early end can leave either one
    // halfway; both must be in place when shown again.
    for (auto* s : {tr->from.get(), tr->to.get()}) {
        s->setX(0);
        s->setAlpha(1);
    }
    tr->done();
}

void ScreenNavigator::finishTransition()
{
    if (!_transition)
        return;
    // During a change runOrQueue() would only queue the ending, yet callers rely on it being over
    // on return.
    if (_busy)
        endTransition();
    else
        runOrQueue([this] { endTransition(); });
}

bool ScreenNavigator::backKeyPressed()
{
    // Settles a running change, so the key goes to the incoming screen.
    finishTransition();
    // The copy keeps the screen alive should a listener cause it to be popped.
    auto screen = _active;
    if (!screen)
        return false;
    Event notice(ScreenEvents::BACK_KEY, false, true);
    bool proceed = screen->dispatchEvent(notice);
    if (!proceed || screen->wantsBackKey())
        return true;
    if (_stack.size() > 1) {
        popScreen();
        return true;
    }
    return false;
}

} // namespace qv::platform
