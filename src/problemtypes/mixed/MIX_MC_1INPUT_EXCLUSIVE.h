#pragma once

#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"

namespace qv {

// Either one of the options "inputGroup1a", "inputGroup1b" (the problem's
// option texts) or the typed boxes. A first expected part without a digit
// makes each box take two characters at most.
class MIX_MC_1INPUT_EXCLUSIVE : public MIX_FRACTION_EXCLUSIVE {
public:
    using MIX_FRACTION_EXCLUSIVE::MIX_FRACTION_EXCLUSIVE;

    void initConstructor() override;
    const std::vector<std::string>& getButtonNames() const { return buttonNames; }

protected:
    size_t tapIndex(size_t index) const override { return buttonIndex(index); }
    std::string heldText(size_t option) const override;
    std::string missingLabel() const override;

    std::vector<std::string> buttonNames;
};

} // namespace qv
