#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace qv {

// The state of "the current one" behind a class of static calls: each lesson
// session owns one and binds it while it lives (the newest bound serves, so a
// screen being made while the last one still goes serves the new lesson);
// with none bound, a state of no lesson serves, made on first use and ended
// with the application.
template <class State>
class SessionBound {
public:
    static State& current()
    {
        if (!bound().empty())
            return *bound().back();
        auto& slot = noSession();
        if (!slot)
            slot = std::make_unique<State>();
        return *slot;
    }
    static void bind(State* state) { bound().push_back(state); }
    static void unbind(const State* state) { std::erase(bound(), state); }
    // The state of no lesson: whether it was made, and its end.
    static bool exists() { return noSession() != nullptr; }
    static void destroyNoSession() { noSession().reset(); }

private:
    static std::vector<State*>& bound()
    {
        static std::vector<State*> sessions;
        return sessions;
    }
    static std::unique_ptr<State>& noSession()
    {
        static std::unique_ptr<State> state;
        return state;
    }
};

} // namespace qv
