/*
 * Turns the stroke children of a container into encoded sketch text, step by step. launch runs the
 * first tick itself; later ticks come from the run loop's frame listener and go to prepare or
 * trim, as _tickMethod says. Both work on _work, and complete hands _result to the callback. When
 * the text is ready after the first step, _completed is set and the callback waits for the next
 * tick.
 */
#include "views/screens/components/scratchpad/AsyncSketchConverter.h"

#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "views/screens/components/scratchpad/SketchText.h"

namespace qv {

AsyncSketchConverter::AsyncSketchConverter(int prepareLimit, int reduceLimit)
    : _prepareLimit(prepareLimit), _reduceLimit(reduceLimit)
{
}

AsyncSketchConverter::~AsyncSketchConverter() { listenToFrames(false); }

void AsyncSketchConverter::launch(std::shared_ptr<platform::Container> holder, size_t dataLimit, Callback callback)
{
    // A refused launch answers at once with empty text; a conversion already running keeps its own
    // callback and goes on.
    if (_launched || !holder || !holder->stage() || holder->numChildren() == 0) {
        if (callback)
            callback(*this, "");
        return;
    }
    _holder = std::move(holder);
    _dataLimit = dataLimit;
    _callback = std::move(callback);
    // Has to come before the flags are set, since reset clears _launched and drops the frame
    // listener.
    reset();
    _launched = true;
    _completed = false;
    _result.clear();
    _tickCounter = 0;
    _tickMethod = Step::Prepare;
    listenToFrames(true);
    tick();
}

void AsyncSketchConverter::dispose()
{
    reset();
    _holder.reset();
    _callback = nullptr;
    _userData.reset();
}

void AsyncSketchConverter::listenToFrames(bool on)
{
    // A _frameListener of 0 means none is registered, so repeated calls do not add a second one.
    auto* loop = platform::RunLoop::currentOrNull();
    if (on && !_frameListener && loop)
        _frameListener = loop->addFrameListener([this] { tick(); });
    else if (!on && _frameListener) {
        if (loop)
            loop->removeFrameListener(_frameListener);
        _frameListener = 0;
    }
}

void AsyncSketchConverter::tick()
{
    if (!_launched)
        return;
    if (_tickMethod == Step::Prepare)
        prepare();
    else
        trim();
}

void AsyncSketchConverter::prepare()
{
    if (_completed) {
        complete();
        return;
    }
    ++_tickCounter;
    const int count = _holder->numChildren();
    bool limitPassed = false;
    for (int taken = 0; taken < _prepareLimit && _position + 1 < count; ++taken) {
        ++_position;
        auto stroke = std::dynamic_pointer_cast<DrawShape>(_holder->childAt(_position));
        if (!stroke)
            continue;
        _taken.push_back(stroke);
        _work.push_back(&stroke->redrawGraphic());
        _workRawLength += SketchText::strokeJson(stroke->redrawGraphic()).size();
        if (_workRawLength > _dataLimit) {
            limitPassed = true;
            break;
        }
    }
    // With 25 strokes and a limit of 10 the ticks take 10, 10 and 5; the third goes on to encode,
    // and text that fits is delivered in the fourth.
    if (!limitPassed && _position + 1 < count)
        return;
    const std::string json = SketchText::listJson(_work);
    _result = SketchText::encode(json);
    if (_result.size() > _dataLimit) {
        // Takes the encoded size to shrink in proportion to the JSON: 1000 characters that encode
        // to 800 under a limit of 600 give a target of 750.
        _reduceLength = static_cast<size_t>(static_cast<double>(json.size()) * static_cast<double>(_dataLimit) /
                                            static_cast<double>(_result.size()));
        _tickMethod = Step::Trim;
        if (_tickCounter == 1) {
            // Counting anew makes trim see itself as the first step, so a small cut still finishes
            // inside launch.
            _tickCounter = 0;
            trim();
        }
        return;
    }
    if (_tickCounter == 1)
        complete();
    else
        _completed = true;
}

void AsyncSketchConverter::trim()
{
    if (_completed) {
        complete();
        return;
    }
    ++_tickCounter;
    _counter = 0;
    for (; _counter <= _reduceLimit && !_work.empty(); ++_counter) {
        _work.pop_back();
        const std::string json = SketchText::listJson(_work);
        if (json.size() <= _reduceLength) {
            _result = SketchText::encode(json);
            if (_tickCounter <= 1)
                complete();
            else
                _completed = true;
            return;
        }
    }
}

void AsyncSketchConverter::complete()
{
    // The callback may launch again or dispose, which changes _callback and _result, so it runs on
    // copies and after the reset.
    std::string text = _result;
    Callback callback = _callback;
    reset();
    if (callback)
        callback(*this, text);
}

void AsyncSketchConverter::reset()
{
    _launched = false;
    _completed = false;
    listenToFrames(false);
    _work.clear();
    _taken.clear();
    _workRawLength = 0;
    _position = -1;
    _counter = -1;
}

} // namespace qv
