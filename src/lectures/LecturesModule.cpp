#include "lectures/LecturesModule.h"

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "lectures/LectureQuestions.h"
#include "model/QVModel.h"
#include "popups/PopupManager.h"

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
    // FIXME: the lesson screen's answer notecard fills the watermark operations.
    void setWatermark(bool) override {}
    void hideWatermark() override {}
    int visibleWatermark() const override { return 2; }
    // FIXME: the problem navigator fills the current input panel.
    platform::DisplayItem* problemInputPanel() const override { return nullptr; }
};

} // namespace

void LecturesModule::registerWith()
{
    LecturePlayer::questions.fill(std::make_shared<LectureQuestions>());
    BaseMoviePlayer::popups.fill(std::make_shared<PlayerPopups>());
    PSPlayer::host.fill(std::make_shared<ModelPSHost>());
}

} // namespace qv
