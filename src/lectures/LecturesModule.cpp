#include "lectures/LecturesModule.h"

#include "components/FauxTextInputs.h"
#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/ILectureQuestions.h"
#include "components/movieplayer/LecturePlayer.h"
#include "lectures/LectureClassFactory.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/submodels/GradeData.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"

namespace qv {

namespace {

class LectureQuestions : public ILectureQuestions {
public:
    std::optional<Question> extractProblemDataForLabel(const std::string& label) override
    {
        if (!LectureUtility::extractProblemDataForLabel(label))
            return std::nullopt;
        auto record = LectureUtility::getProblemData();
        // The question's number is the label's, whatever the configuration says.
        record->problemID = label.size() > 2 ? label.substr(2) : std::string();
        return Question{record, record->problemType};
    }
    std::string lectureSpecificPrefix() const override
    {
        auto* model = QVModel::getInstance();
        return model ? model->getLectureSpecificPrefix() : std::string("LEC0_");
    }
    std::shared_ptr<ILectureProblemType> createQuestion(const std::string& problemType,
                                                        const std::shared_ptr<platform::Clip>& clip) override
    {
        return LectureClassFactory::create(problemType, clip);
    }
    std::shared_ptr<platform::TextBox> textFieldByName(const std::string& name) const override
    {
        auto record = LectureUtility::getProblemData();
        if (!record || !record->movieClip)
            return nullptr;
        return record->movieClip->childAs<platform::TextBox>(name);
    }
    void clearFauxInputs() override { LectureUtility::clearFauxInputs(); }
    void exitFauxInputs() override
    {
        if (auto* faux = LectureUtility::fauxTextInputs())
            faux->exit();
    }
    bool isNewLesson() const override
    {
        auto grades = GradeData::getInstance();
        auto active = grades ? grades->activeLessonGrade() : nullptr;
        return active && active->gradeData && active->gradeData->isNewLesson;
    }
    std::pair<double, double> contentContainerPosition() const override { return {0, 0}; }
};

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

} // namespace

void LecturesModule::registerWith()
{
    LecturePlayer::questions.fill(std::make_shared<LectureQuestions>());
    BaseMoviePlayer::popups.fill(std::make_shared<PlayerPopups>());
}

} // namespace qv
