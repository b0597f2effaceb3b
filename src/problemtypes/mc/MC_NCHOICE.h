#pragma once

#include "problemtypes/mc/MC_PARENT.h"

namespace qv {

// Exactly one option: a tap marks it and unmarks the one tapped before.
class MC_NCHOICE : public MC_PARENT {
public:
    using MC_PARENT::MC_PARENT;

    void setUserAnswer(const std::string& answer, bool working = false) override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void initConstructor() override;

protected:
    void optionClicked(size_t index) override;
    bool isMissingSelection() override { return !choiceMade; }

    bool choiceMade = false;
};

} // namespace qv
