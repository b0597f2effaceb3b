/*
 * Declares the fraction type with one option that excludes typing. The overrides pin the option to
 * index 0 and its text to one constant, which binding and restoring compare with the problem's
 * data.
 */
#pragma once

#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"

namespace qv {

// A fraction in lowest terms, or the option "option1", "Not Reducible".
class MIX_NOT_REDUCIBLE : public MIX_FRACTION_EXCLUSIVE {
public:
    // Compared exactly, including case, with the expected answer and with restored parts.
    static constexpr const char* NOT_REDUCIBLE = "Not Reducible";

    using MIX_FRACTION_EXCLUSIVE::MIX_FRACTION_EXCLUSIVE;

    void initConstructor() override;
    void handleFauxTextChangeEvent() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    int getSelectedButtonIndex(const std::vector<std::string>& parts) const override;

protected:
    // There is a single option, so the index passed in does not matter.
    size_t tapIndex(size_t) const override { return 0; }
    std::string heldText(size_t) const override { return NOT_REDUCIBLE; }
    std::string missingLabel() const override;
};

} // namespace qv
