#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Amounts of money: exactly two decimals or none, or within a tolerance; shown with "$".
class TXT_NINPUT_MONEY : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void handleFauxTextChangeEvent() override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    bool isRangeProblem = false;
};

} // namespace qv
