/*
 * A tap and select both set the flag and the clip's frame together.
 */
#include "views/screens/components/CheckBox.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv {

CheckBox::CheckBox(std::shared_ptr<platform::Clip> clip) : asset(std::move(clip))
{
    asset->gotoAndStop(asset->currentFrame());
    init();
}

CheckBox::~CheckBox()
{
    dispose();
}

void CheckBox::init()
{
    button = asset->childByName("btn");
    if (button)
        _listeners.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { eventClick(); });
}

void CheckBox::select(bool flag)
{
    asset->gotoAndStop(flag ? fTRUE : fFALSE);
    selected = flag;
}

void CheckBox::dispose()
{
    _listeners.clear();
}

void CheckBox::eventClick()
{
    selected = !selected;
    asset->gotoAndStop(selected ? fTRUE : fFALSE);
    // Keeps the box alive if a listener drops its last owner during dispatch. For a box that no
    // shared_ptr owns this is just null.
    auto keep = weak_from_this().lock();
    dispatch(EVENT_CLICK);
}

} // namespace qv
