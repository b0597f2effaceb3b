#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A centre and two vertices: the centre first, the vertices in either order.
class TXT_6INPUT_COORDINATE : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    std::vector<std::string> expectedValues() const;
};

} // namespace qv
