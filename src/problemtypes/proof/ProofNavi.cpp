/*
 * Turns clicks on a proof panel's hint, clear, exit and go clips into events of its own. A clip
 * the design lacks leaves a null button, which every method checks for. The go button starts
 * hidden and follows setReady() until setCompleted() ends that for good.
 */
#include "problemtypes/proof/ProofNavi.h"

#include "components/ui/MovieButton.h"
#include "platform/display/Clip.h"

namespace qv {

ProofNavi::ProofNavi(const std::shared_ptr<platform::Clip>& design, bool hasHint)
{
    _hint = wrap(design, "hintBTN", HINT);
    _clear = wrap(design, "clearBTN", CLEAR);
    _exit = wrap(design, "exitBTN", EXIT);
    _go = wrap(design, "goBTN", GO);
    if (_go)
        _go->setVisible(false);
    if (_hint && !hasHint)
        _hint->setVisible(false);
}

ProofNavi::~ProofNavi()
{
    dispose();
}

std::shared_ptr<MovieButton> ProofNavi::wrap(const std::shared_ptr<platform::Clip>& design, const char* child,
    const char* event)
{
    auto clip = design ? design->childAs<platform::Clip>(child) : nullptr;
    if (!clip)
        return nullptr;
    auto button = std::make_shared<MovieButton>(clip);
    button->setName(event);
    // The event text must outlive the listener, because only its pointer is captured.
    _listeners.listen(*button, MovieButton::MOVIE_BUTTON_CLICK, [this, event](platform::Event&) { dispatch(event); });
    return button;
}

// After completion even setReady(true) keeps the go button hidden.
void ProofNavi::setReady(bool on)
{
    if (_go)
        _go->setVisible(on && !_completed);
}

void ProofNavi::setCompleted()
{
    _completed = true;
    if (_clear)
        _clear->setVisible(false);
    if (_go)
        _go->setVisible(false);
}

void ProofNavi::dispose()
{
    // Listeners capture this object, so they are removed before the buttons are disposed.
    _listeners.clear();
    for (auto* button : {&_hint, &_clear, &_exit, &_go}) {
        if (*button)
            (*button)->dispose();
    }
}

} // namespace qv
