#pragma once
// A mutable token, spelt with its namespace, never ended: reported.
class Mutable {
public:
    ~Mutable() { _listeners.clear(); }

private:
    mutable qv::platform::LifeToken _guard;
};
