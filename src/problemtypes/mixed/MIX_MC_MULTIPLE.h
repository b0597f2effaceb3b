#pragma once

#include "platform/events/ListenerScope.h"
#include "problemtypes/mc/MC_PARENT.h"

namespace qv {

// One answer ("True"/"False" or "Yes"/"No") for every tab of the panel's tab
// group; the answer clips "inputGroup1a".. show the answer of the tab on show.
class MIX_MC_MULTIPLE : public MC_PARENT {
public:
    using MC_PARENT::MC_PARENT;

    void initConstructor() override;
    void init() override;
    void resetOptions() override;
    void enableInput(bool on) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    std::vector<std::string> getRawUserAnswer() override;
    void dispose() override;

    const std::vector<std::string>& tabAnswers() const { return _answers; }

protected:
    void optionClicked(size_t index) override;
    bool isMissingSelection() override;
    void addUserEvents(bool on) override;

private:
    std::shared_ptr<platform::Clip> tabGroup() const;
    void tabClicked(size_t tab);
    void showAnswer(const std::string& answer);

    std::vector<std::shared_ptr<platform::DisplayItem>> _tabs;
    std::vector<std::string> _answerTexts;
    std::vector<std::string> _answers;
    platform::ListenerScope _tabListeners;
};

} // namespace qv
