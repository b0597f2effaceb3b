#pragma once

#include "lectures/MC_NCHOICE.h"

namespace qv {

// Options tapped in the order the answer entries give; repeats count, and
// the question is judged when the taps are as many as the entries.
class MC_NCHOICE_ORDER : public lectures::MC_NCHOICE {
public:
    using lectures::MC_NCHOICE::MC_NCHOICE;
    const std::vector<std::string>& selectedNames() const { return selected; }

protected:
    void button_clickHandler(platform::DisplayItem& option) override;

private:
    std::vector<std::string> selected;
};

} // namespace qv
