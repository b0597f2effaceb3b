#pragma once

#include "problemtypes/mc/MC_NINPUT.h"

namespace qv {

// Exactly two options; a third is refused with a dialog until one is unchosen.
class MC_2INPUT : public MC_NINPUT {
public:
    using MC_NINPUT::MC_NINPUT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    void optionClicked(size_t index) override;
    bool isMissingSelection() override { return rawUserAnswer.size() != 2; }
    int reCalcScore() override { return MC_PARENT::reCalcScore(); }
};

} // namespace qv
