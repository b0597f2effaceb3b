#pragma once

#include "platform/events/ListenerScope.h"
#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A multiple of pi, typed with the panel's pi button.
class TXT_1INPUT_PI : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void enableInput(bool on) override;
    void addUserEvents(bool on) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    // The expected answer as coefficient and pi.
    std::string normalForm() const;
    void piClickHandler();
    platform::ListenerScope _piListeners;
};

} // namespace qv
