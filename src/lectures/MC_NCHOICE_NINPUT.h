#pragma once

#include "lectures/MC_NCHOICE.h"

namespace qv {

// Options picked and unpicked by taps (half opacity, a cross or a marker);
// judged when as many are picked as there are answer entries, by the picked
// options in ascending number. The answer clip stays on frame 1.
class MC_NCHOICE_NINPUT : public lectures::MC_NCHOICE {
public:
    static constexpr const char* SELECTED_MARKER = "btnMCTabSelected";

    using lectures::MC_NCHOICE::MC_NCHOICE;
    void start() override;

protected:
    void button_clickHandler(platform::DisplayItem& option) override;
    void crossSetup();
    bool checkAnswer() const;

private:
    bool crossOut = false;
    bool multiAns = false;
    std::vector<bool> userClickedContainer;
    std::vector<std::shared_ptr<platform::DisplayItem>> visiArray;
    std::vector<std::shared_ptr<platform::DisplayItem>> childArray;
};

} // namespace qv
