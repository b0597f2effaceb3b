/*
 * Connects the lesson's lower-level parts to the model, the popups and the open lesson screen
 * through small adapter objects placed in service slots. The adapters look up the model or the
 * kept lesson screen at the moment of each call, so they can be registered before either exists
 * and go on working when lessons change. Where there is no model or screen they mostly answer with
 * a neutral value. Two handlers given to the popup manager restore the problem after a hint and
 * tell the keypad which fields it types into.
 */
#include "views/screens/components/lesson/LessonModule.h"
#include "wallpaper/WPController.h"

#include <cstdio>

#include "components/movieplayer/IPSPlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "constants/Config.h"
#include "views/screens/components/lesson/ILessonScreen.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "downloading/ContentPaths.h"
#include "lectures/LectureQuestions.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/LessonConfigData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"
#include "popups/PopupLabel.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/ProblemClassFactory.h"
#include "problemtypes/PSUtility.h"
#include "utils/PSPuzzle.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/IScreenHost.h"
#include "views/base/QVScreenView.h"
#include "views/screens/components/HintContent.h"
#include "views/screens/components/lesson/DLCAssetManager.h"

namespace qv {

namespace {

// The lesson screen the view manager keeps while a lesson is open, or none.
std::shared_ptr<ILessonScreen> keptLessonScreen()
{
    // Null comes back in two cases: there is no view manager, or the view it keeps is not a lesson
    // screen. Callers hold the returned shared pointer while they use the screen, which keeps it
    // alive for the length of their call.
    auto* view = LessonSession::host();
    return view ? std::dynamic_pointer_cast<ILessonScreen>(view->getGlobalLessonView()) : nullptr;
}

// Serves the problem navigator. It stores neither the model nor a grade, so a change of lesson
// shows in the next answer and there is nothing here to refresh.
class ModelNavi : public IProblemNaviModel {
public:
    std::shared_ptr<LessonGrade> activeLessonGrade() override
    {
        auto* model = QVModel::getInstance();
        auto grades = model ? model->getGradeData() : nullptr;
        return grades ? grades->activeLessonGrade() : nullptr;
    }
    std::string lessonSpecificPrefix() override
    {
        auto* model = QVModel::getInstance();
        return model ? model->getLessonSpecificPrefix() : std::string();
    }
    const PSProbConfig* problemConfig(const std::string& frameLabel) override
    {
        // The configuration may not be there yet; the navigator then gets null, the same type of
        // answer as for a missing grade.
        auto config = LessonConfigData::getInstance();
        return config ? config->getProbSetDataForLabel(frameLabel) : nullptr;
    }
    void sendLog(const std::string& category, const std::string& message) override
    {
        if (auto* model = QVModel::getInstance())
            model->sendLog(category, message);
    }
    std::string panelClassName(const std::string& key) override { return DLCAssetManager::getAssetString(key); }
    bool buddyShouldReact(bool correct) override { return WPController::getInstance().reactions().shouldGiveFeedback(correct); }
    void buddyReact(bool correct) override { WPController::getInstance().reactions().giveFeedback(correct); }
    // Existence is asked first, so a navigator that runs without popups gets null and getInstance
    // is not called at all.
    PopupManager* popups() override { return PopupManager::exists() ? PopupManager::getInstance().get() : nullptr; }
    std::shared_ptr<platform::Clip> createClip(const std::string& className) override
    {
        // Only a plain class name of the loaded movies is looked up.
        return std::dynamic_pointer_cast<platform::Clip>(PopupManager::createContentClass(className));
    }
    bool traceProbConfig() override
    {
        auto* model = QVModel::getInstance();
        return model && model->traceProbConfig;
    }
};

// The problem-set player's names come from the model, its watermarks are
// the open lesson screen's notecard's.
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
        // The panel hangs on a chain of screen, session, navigator and current input, and a break
        // at the screen or the navigator gives null. The result is a raw pointer without
        // ownership, so use it at once and do not keep it.
        auto lesson = keptLessonScreen();
        const auto& navi = lesson ? lesson->session().navigator() : nullptr;
        return navi ? navi->currentUserInput().get() : nullptr;
    }

private:
    static Notepad* notecard()
    {
        auto lesson = keptLessonScreen();
        return lesson ? lesson->notepad() : nullptr;
    }
};

// What the lecture questions ask of the open lesson screen.
class LessonOfLectures : public ILectureLesson {
public:
    std::pair<double, double> contentContainerPosition() override
    {
        // The screen is tested before its layer is asked for, because layer throws on a name it
        // lacks. With no lesson open the position is the origin.
        auto lesson = keptLessonScreen();
        if (!lesson)
            return {0, 0};
        const auto& content = lesson->layer("contentContainer");
        return {content.x(), content.y()};
    }
};

// Where the lesson's files lie in the storage folder: the content scheme
// the downloads write by (lesson001/QV.PC.L001.swf, quiz05/audio/...).
class CoursePaths : public ILessonContentPaths {
public:
    std::string movieFile(const LessonInfo& lesson, bool lecture) override
    {
        return ContentPaths::getLessonContentPath(lesson, false, "swf", lecture, false);
    }
    std::string audioFolder(const LessonInfo& lesson) override
    {
        return ContentPaths::getLessonContentPath(lesson, false, "mp3", false, false);
    }
    std::string problemAudioFile(const LessonInfo& lesson, bool alternate) override
    {
        auto* model = QVModel::getInstance();
        const std::string label = model ? model->getFrameLabel(true) : std::string();
        // The first character of the label tells practice problems from numbered ones, and both
        // become an index from 0: "C" or "c" is practice index 2, "12" is numbered index 11. The
        // cast to unsigned char is needed because isalpha and toupper are undefined for negative
        // char values.
        const bool practice = !label.empty() && std::isalpha(static_cast<unsigned char>(label[0]));
        const int index = practice ? std::toupper(static_cast<unsigned char>(label[0])) - 'A'
                                   : (label.empty() ? 0 : std::atoi(label.c_str())) - 1;
        // The file name is built from the model's selected problem but from the id and type of the
        // lesson passed in, so the two must belong together when this is called.
        return ContentPaths::getProblemFileName(Config::COURSE_ID, lesson.type == LessonInfo::QUIZTYPE, lesson.id,
            practice, index, alternate ? ContentPaths::ProblemFile::HintAudio : ContentPaths::ProblemFile::Audio);
    }
    std::string lectureAudioFile(const LessonInfo& lesson) override
    {
        return LectureFile(lesson);
    }

private:
    static std::string LectureFile(const LessonInfo& lesson);
};

class PuzzleIntro : public IPuzzleIntro {
public:
    void showPuzzleIntro() override
    {
        if (auto manager = PopupManager::getInstance())
            manager->showPopupNormal(std::string(PopupLabel::SYS_PUZZLE_INTRO));
    }
};

// A lesson hint clip drawn as the lesson screen's hint content.
class LessonHintContent : public IHintContentBuilder {
public:
    std::shared_ptr<platform::DisplayItem> build(const std::string& name, int, std::shared_ptr<platform::DisplayItem> clip,
                                                 double scale) override
    {
        // Only a Clip can be wrapped as hint content. Any other display item goes back as it came,
        // without the scale being applied, and a null clip comes back null.
        auto drawing = std::dynamic_pointer_cast<platform::Clip>(clip);
        if (!drawing)
            return clip;
        return std::make_shared<HintContent>(name, drawing, scale);
    }
};

} // namespace

// Defined outside the unnamed namespace that holds the class, which the language allows because qv
// encloses it; the class still belongs to this source file alone. The lesson id is narrowed to int
// for the lecture naming.
std::string CoursePaths::LectureFile(const LessonInfo& lesson)
{
    return LectureUtility::getAudioFileName(static_cast<int>(lesson.id), lesson.type == LessonInfo::QUIZTYPE);
}

namespace {

// The model's names of the worked solutions' files.
class CourseSolutionPaths : public IContentPathServices {
public:
    std::string practiceSolutionFileName(const std::string& course, bool test, int lesson, int index) override
    {
        return ContentPaths::getPracticeSolution(course, test, lesson, index);
    }
    std::string lessonSolutionFileName(const std::string& course, bool test, int lesson, int index) override
    {
        return ContentPaths::getLessonSolution(course, test, lesson, index);
    }
};

// The model's problem types: the same factory the navigator builds its problems with.
class FactoryProblemTypes : public IProblemTypeServices {
public:
    std::optional<ProblemClass> problemClass(std::string_view name) override
    {
        // A name the factory does not know becomes an empty optional, so the model can test for it
        // instead of handling a null class.
        auto made = _factory.createClass(name);
        if (!made)
            return std::nullopt;
        return ProblemClass(*made);
    }

private:
    ProblemClassFactory _factory;
};

} // namespace

// Run this at start-up, before a lesson screen uses the slots. No view manager is needed yet,
// since the handlers below capture nothing and ask for the host when they run.
void LessonModule::registerWith(PopupManager& manager)
{
    QVModel::services().contentPaths.fill(std::make_shared<CourseSolutionPaths>());
    QVModel::services().problemTypes.fill(std::make_shared<FactoryProblemTypes>());
    ProblemNavi::model.fill(std::make_shared<ModelNavi>());
    LessonSession::paths.fill(std::make_shared<CoursePaths>());
    PSPlayer::host.fill(std::make_shared<ModelPSHost>());
    LectureQuestions::lesson.fill(std::make_shared<LessonOfLectures>());
    PSPuzzle::intro.fill(std::make_shared<PuzzleIntro>());
    PopupManager::hintContent().fill(std::make_shared<LessonHintContent>());
    // Closing a hint gives the problem its input back; over the problem
    // the hint's sound gives way to the problem's, loaded but not started.
    manager.setHintAlertRemovedHandler([](const std::any& userData) {
        auto* view = LessonSession::host();
        // Two conditions must hold: a lesson screen is the active view, and it is the kept one
        // that is returned. If another view is in front, the screen is null and the sounds are
        // left alone.
        auto screen = view && view->activeViewAs<ILessonScreen>() ? keptLessonScreen() : nullptr;
        if (screen && screen->usingProblemSetPlayer()) {
            // The player is stopped and rewound before the problem's sound is loaded, so the hint
            // does not play on beneath it. The last argument of loadSound asks for it to be paused
            // on load.
            screen->getProblemSetPlayer()->stopAndRewind();
            // The pointer form of any_cast gives null when the data holds another type, where the
            // reference form would throw. The stored type must be exactly a shared pointer to
            // LessonGrade; otherwise no sound is loaded.
            const auto* lesson = std::any_cast<std::shared_ptr<LessonGrade>>(&userData);
            if (lesson && *lesson && (*lesson)->getLessonInfo())
                screen->loadSound(*(*lesson)->getLessonInfo(), false, false, true);
        }
        // Kept outside the test above on purpose of order: input is unlocked whenever there is a
        // navigator, even if no sound was changed. Moved inside, a hint closed away from the
        // problem-set player would leave the problem locked.
        if (auto navi = LessonSession::navigatorOf(view))
            navi->unlockProblemInput();
    });
    // The keypad types into the faux inputs of the problem or lecture
    // question, or into the field and the further native fields of its panel.
    manager.setKeypadFieldSource([](const std::shared_ptr<platform::TextBox>& field) {
        PopupManager::KeypadFields fields;
        // The keyboard's source decides which helper is asked. The lecture branch returns by
        // itself, so a lecture question never picks up fields from a problem that the navigator
        // still holds.
        if (SoftKeyboardSource::source == SoftKeyboardSource::LECTURE_PROBLEM) {
            fields.fauxInput = LectureUtility::isUsingFauxInput();
            auto parent = field && field->parent()
                              ? std::dynamic_pointer_cast<platform::Clip>(field->parent()->sharedSelf())
                              : nullptr;
            // Faux inputs take precedence, and then no further native fields are listed. Otherwise
            // the tapped field is left out of the list, since the keypad already has it: with
            // three boxes in the panel, moreFields gets the other two.
            if (!fields.fauxInput && parent && LectureUtility::getTextCount(parent) > 1) {
                for (auto& box : LectureUtility::getTextCountFields())
                    if (box && box != field)
                        fields.moreFields.push_back(box);
            }
            return fields;
        }
        auto navi = LessonSession::navigatorOf(LessonSession::host());
        // Without a navigator the answer is a default KeypadFields, and the keypad is left with
        // the field it was opened for.
        if (!navi)
            return fields;
        fields.fauxInput = PSUtility::isUsingFauxInput();
        if (!fields.fauxInput && navi->getTextInputCount() > 1) {
            for (auto& box : PSUtility::getTextCountFields())
                if (box && box != field)
                    fields.moreFields.push_back(box);
        }
        return fields;
    });
}

PopupSources LessonModule::popupSources()
{
    PopupSources sources;
    // Joins prefix, "hint" and label: prefix "L1_" and label "A" give "L1_hintA", a name of the
    // form found in the course lists. The name is empty when there is no model.
    sources.hintClassName = [] {
        auto* model = QVModel::getInstance();
        return model ? model->getLessonSpecificPrefix() + "hint" + model->getFrameLabel(true) : std::string();
    };
    sources.activeLesson = []() -> std::optional<PopupCongrats::Lesson> {
        auto* model = QVModel::getInstance();
        // Lesson numbers start at 1 here; zero or less means that no lesson is active and gives an
        // empty optional.
        if (!model || model->getLessonNum() <= 0)
            return std::nullopt;
        return PopupCongrats::Lesson{model->isQuizLesson(), model->getLessonNum()};
    };
    return sources;
}

} // namespace qv
