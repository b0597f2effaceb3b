#pragma once

#include "problemtypes/mc/MC_PARENT.h"

namespace qv {

// The tab on show is the choice; tabs stay browsable on a locked problem.
class MC_NCHOICE_TAB : public MC_PARENT {
public:
    using MC_PARENT::MC_PARENT;

    void initConstructor() override;
    void setUserInput(std::shared_ptr<platform::Clip> panel) override;
    void resetOptions() override;
    void enableInput(bool on) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;

protected:
    void optionClicked(size_t index) override;
    bool isMissingSelection() override { return !choiceMade; }

private:
    std::shared_ptr<platform::Clip> tabGroup() const;
    void choose(size_t index);
    bool choiceMade = false;
};

} // namespace qv
