#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A point whose coordinates may be fractions, mixed numbers or radicals over several boxes.
class TXT_2INPUT_COORDINATE_FLEXI : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    static std::string coordinateFormat(const std::string& flexi);
};

} // namespace qv
