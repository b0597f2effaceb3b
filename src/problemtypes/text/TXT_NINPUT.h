#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Any number of boxes: numbers compared as numbers, alternatives by value or by text, any order when the problem is commutative.
class TXT_NINPUT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
