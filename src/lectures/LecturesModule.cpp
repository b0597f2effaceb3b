/*
 * Connects the lecture player's seams to the objects that serve them. registerWith() fills three:
 * the question source, the popup layer and the configuration lookup. The popup adapter keeps no
 * manager of its own but asks for the current one at each call, and the lookup adapter passes each
 * key on to the model.
 */
#include "lectures/LecturesModule.h"

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "lectures/LectureQuestions.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/submodels/GradeData.h"
#include "popups/PopupManager.h"

namespace qv {

namespace {

// Without a PopupManager each of these calls does nothing, so the popup layer need not exist when
// the player calls it.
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

} // namespace

void LecturesModule::registerWith()
{
    // The sources are handed over as functions, not instances: writing them here calls no
    // getInstance().
    LecturePlayer::questions.fill(std::make_shared<LectureQuestions>(LectureQuestions::Sources{
        [] { return QVModel::getInstance(); }, [] { return GradeData::getInstance(); },
        [] { return QVSmallKeyPad::getInstance(); }}));
    BaseMoviePlayer::popups.fill(std::make_shared<PlayerPopups>());
    LectureUtility::configLookup().fill(std::make_shared<ModelConfigLookup>());
}

} // namespace qv
