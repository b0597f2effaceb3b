#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class MovieButton;

// The proof panel's buttons: hint, clear, exit and GO, each present in the
// design or not. A press sends the event named after the button.
class ProofNavi : public platform::EventDispatcher {
public:
    static constexpr const char* HINT = "proof-navi-hint";
    static constexpr const char* CLEAR = "proof-navi-clear";
    static constexpr const char* EXIT = "proof-navi-exit";
    static constexpr const char* GO = "proof-navi-go";
    static constexpr const char* CONFIRM = "proof-navi-confirm";

    ProofNavi(const std::shared_ptr<platform::Clip>& design, bool hasHint);
    ~ProofNavi() override;

    // GO shows only when every blank holds a statement and attempts are left.
    void setReady(bool on);
    // Clear and GO go for good.
    void setCompleted();
    bool isCompleted() const { return _completed; }
    void dispose();

    const std::shared_ptr<MovieButton>& hintButton() const { return _hint; }
    const std::shared_ptr<MovieButton>& clearButton() const { return _clear; }
    const std::shared_ptr<MovieButton>& exitButton() const { return _exit; }
    const std::shared_ptr<MovieButton>& goButton() const { return _go; }

private:
    std::shared_ptr<MovieButton> wrap(const std::shared_ptr<platform::Clip>& design, const char* child,
        const char* event);

    std::shared_ptr<MovieButton> _hint;
    std::shared_ptr<MovieButton> _clear;
    std::shared_ptr<MovieButton> _exit;
    std::shared_ptr<MovieButton> _go;
    bool _completed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
