#include "lectures/LecturesModule.h"

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "lectures/LectureQuestions.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/submodels/GradeData.h"
#include "platform/display/Clip.h"
#include "popups/PopupManager.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

namespace {

class PlayerPopups : public IPlayerPopups {
public:
    void removePopup() override
    {
        if (auto popups = PopupManager::getInstance())
            popups->removePopup();
    }
    void removeSmallKeyboard() override
    {
        if (auto popups = PopupManager::getInstance())
            popups->removeSmallKeyboard();
    }
    void showKeyboardIcon(bool show) override
    {
        if (auto popups = PopupManager::getInstance())
            popups->showKeyboardIcon(show);
    }
};

class ModelConfigLookup : public LectureUtility::IConfigLookup {
public:
    std::optional<LecProbConfig> find(const std::string& key) override { return LectureUtility::modelLookup(key); }
};

// The problem-set player's names come from the model.
class ModelPSHost : public IPSPlayerHost {
public:
    std::string frameLabel() const override
    {
        auto* model = QVModel::getInstance();
        return model ? model->getFrameLabel() : std::string();
    }
    std::string frameLabelNumber() const override
    {
        auto* model = QVModel::getInstance();
        return model ? model->getFrameLabel(true) : std::string();
    }
    std::string lessonSpecificPrefix() const override
    {
        auto* model = QVModel::getInstance();
        return model ? model->getLessonSpecificPrefix() : std::string();
    }
    // The watermarks are the open lesson screen's notecard's.
    void setWatermark(bool correct) override
    {
        if (Notepad* card = notecard())
            card->setWatermark(correct);
    }
    void hideWatermark() override
    {
        if (Notepad* card = notecard())
            card->hideWatermark();
    }
    int visibleWatermark() const override
    {
        Notepad* card = notecard();
        return card ? card->visibleWatermark() : 2;
    }
    platform::DisplayItem* problemInputPanel() const override
    {
        LessonView* lesson = LecturesModule::lessonScreen();
        const auto& navi = lesson ? lesson->session().navigator() : nullptr;
        return navi ? navi->currentUserInput().get() : nullptr;
    }

private:
    static Notepad* notecard()
    {
        LessonView* lesson = LecturesModule::lessonScreen();
        return lesson ? lesson->notepad() : nullptr;
    }
};

} // namespace

LessonView* LecturesModule::lessonScreen()
{
    auto* view = QVView::getInstance();
    return view ? view->lessonScreen().get() : nullptr;
}

void LecturesModule::registerWith()
{
    LecturePlayer::questions.fill(std::make_shared<LectureQuestions>(LectureQuestions::Sources{
        [] { return QVModel::getInstance(); }, [] { return GradeData::getInstance(); },
        [] { return QVSmallKeyPad::getInstance(); }}));
    BaseMoviePlayer::popups.fill(std::make_shared<PlayerPopups>());
    PSPlayer::host.fill(std::make_shared<ModelPSHost>());
    LectureUtility::configLookup().fill(std::make_shared<ModelConfigLookup>());
}

} // namespace qv
