#pragma once
// Ends its token first, after a comment: not reported.
class Ended {
public:
    ~Ended() override
    {
        // Late callbacks first.
        _life.end();
        _listeners.clear();
    }

private:
    mutable LifeToken _life{};
};
