/*
 * Guards the order of a screen's life: _created lets creation through once, and _active drops
 * repeated activations and deactivations. The flags change before the hooks run, so hooks see the
 * new state.
 */
#include "platform/shell/Screen.h"

namespace qv::platform {

void Screen::creationComplete()
{
    if (_created)
        return;
    _created = true;
    onCreationComplete();
    dispatch(ScreenEvents::CREATION_COMPLETE);
}

void Screen::activate()
{
    if (_active)
        return;
    _active = true;
    onActivate();
    dispatch(ScreenEvents::ACTIVATE);
}

void Screen::deactivate()
{
    if (!_active)
        return;
    _active = false;
    onDeactivate();
    dispatch(ScreenEvents::DEACTIVATE);
}

void Screen::removing()
{
    onRemoving();
    dispatch(ScreenEvents::REMOVING);
}

} // namespace qv::platform
