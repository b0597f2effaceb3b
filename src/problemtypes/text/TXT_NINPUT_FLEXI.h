#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Entries written as fractions, mixed numbers or radicals fill several boxes; the boxes are regrouped by the entries' shapes before checking.
class TXT_NINPUT_FLEXI : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
};

} // namespace qv
