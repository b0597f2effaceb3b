#pragma once
// The platform keeps its own hooks: not reported.
struct Hooks {
    static void setTick(std::function<void()> tick);
};
