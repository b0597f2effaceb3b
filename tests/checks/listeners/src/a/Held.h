#pragma once
// Each way of holding a listener by hand, once.
class Held {
    StageListeners _stage;
    ListenerGroup _group;
    void drop()
    {
        _button->removeListenersOf(this);
        _clip->removeEventListener(_clickListener);
    }
    platform::ListenerScope _listeners; // the one holder: not reported
};
