/*
 * Connects the lecture player to the question code, mostly by forwarding to LectureUtility, the
 * class registry and the sources handed in at construction. A label is turned into a record first,
 * and a question object is then created over a clip and finds that same record through
 * LectureUtility. Sources, the lesson screen and the record may each be absent, and the queries
 * then answer with a default.
 */
#include "lectures/LectureQuestions.h"

#include "lectures/LectureClassFactory.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureTextQuestion.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/submodels/GradeData.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

std::optional<ILectureQuestions::Question> LectureQuestions::extractProblemDataForLabel(const std::string& label)
{
    if (!LectureUtility::extractProblemDataForLabel(label))
        return std::nullopt;
    // The pointer is shared with LectureUtility, so the ID set here is also the one
    // getAudioFileName reads. LP07 gives 07, and a label of two characters or fewer gives an empty
    // ID.
    auto record = LectureUtility::getProblemData();
    // The question's number is the label's, whatever the configuration says.
    record->problemID = label.size() > 2 ? label.substr(2) : std::string();
    return Question{record, record->problemType};
}

std::pair<double, double> LectureQuestions::contentContainerPosition() const
{
    // Before the lesson's module has registered there is no lesson screen either.
    auto* open = lesson.peek();
    return open ? open->contentContainerPosition() : std::pair<double, double>{0, 0};
}

std::string LectureQuestions::lectureSpecificPrefix() const
{
    auto* model = _sources.model ? _sources.model() : nullptr;
    return model ? model->getLectureSpecificPrefix() : std::string("LEC0_");
}

std::shared_ptr<ILectureProblemType> LectureQuestions::createQuestion(const std::string& problemType,
                                                                      const std::shared_ptr<platform::Clip>& clip)
{
    // The registry returns a question that is already started, so the keypad source arrives after
    // start() and can't be used there. An unknown type gives nullptr, which passes through the
    // cast unharmed.
    auto question = LectureClassFactory::create(problemType, clip);
    if (auto* typed = dynamic_cast<LectureTextQuestion*>(question.get()))
        typed->setKeypad(_sources.keypad);
    return question;
}

std::shared_ptr<platform::TextBox> LectureQuestions::textFieldByName(const std::string& name) const
{
    auto record = LectureUtility::getProblemData();
    if (!record || !record->movieClip)
        return nullptr;
    return record->movieClip->childAs<platform::TextBox>(name);
}

void LectureQuestions::clearFauxInputs() { LectureUtility::clearFauxInputs(); }

void LectureQuestions::exitFauxInputs() { LectureUtility::clearFauxInputs(); }

bool LectureQuestions::isNewLesson() const
{
    auto grades = _sources.grades ? _sources.grades() : nullptr;
    auto active = grades ? grades->activeLessonGrade() : nullptr;
    return active && active->gradeData && active->gradeData->isNewLesson;
}

} // namespace qv
