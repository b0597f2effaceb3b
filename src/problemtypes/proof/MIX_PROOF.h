#pragma once

#include "platform/events/ListenerScope.h"
#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

class MovieButton;

// The proof problem on its launch panel: the start button asks for the proof
// to open; the answer comes from the proof, never from this panel's submit.
class MIX_PROOF : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;
    ~MIX_PROOF() override;

    void initConstructor() override;
    bool isValidInput() const override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void dispose() override;

    const std::shared_ptr<MovieButton>& getStartButton() const { return startButton; }

private:
    void unbind();

    std::shared_ptr<MovieButton> startButton;
    std::shared_ptr<platform::DisplayItem> theoremButton;
    platform::ListenerScope _startListeners;
};

} // namespace qv
