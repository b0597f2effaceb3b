/*
 * Declares a two-box type that supplies its own scoring and card display and inherits the rest
 * from TXT_PARENT.
 */
#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A ratio as written.
class TXT_2INPUT_COLON : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
