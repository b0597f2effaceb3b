#include "controllers/DebugPanelHost.h"

#include <cmath>
#include <cstdlib>

#include "components/movieplayer/ILecturePlayer.h"
#include "constants/QVEvents.h"
#include "controllers/RoadAlerts.h"
#include "constants/Tracker.h"
#include "downloading/ContentPaths.h"
#include "downloading/CourseDownloader.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/LocalFileOperations.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/TimeStamp.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

namespace {

DebugPanelHost* s_answering = nullptr;

// The panel's reach through the host that answers now; with none nothing
// is shown as on and nothing is done.
class LivePanelHost : public IDebugPanelHost {
public:
    bool showDebugButton() override { return s_answering && s_answering->showDebugButton(); }
    void hideDebugButton() override
    {
        if (s_answering)
            s_answering->hideDebugButton();
    }
    void clearDB() override
    {
        if (s_answering)
            s_answering->clearDB();
    }
    bool isDBLocked() override { return s_answering && s_answering->isDBLocked(); }
    void lockDB(std::function<void()> done, std::function<void()> failed) override
    {
        if (s_answering)
            s_answering->lockDB(std::move(done), std::move(failed));
    }
    void unlockDB(std::function<void()> done, std::function<void()> failed) override
    {
        if (s_answering)
            s_answering->unlockDB(std::move(done), std::move(failed));
    }
    bool hasCourseData() override { return s_answering && s_answering->hasCourseData(); }
    void downloadAllLessons() override
    {
        if (s_answering)
            s_answering->downloadAllLessons();
    }
    bool isForcedOffline() override { return s_answering && s_answering->isForcedOffline(); }
    void setForcedOffline(bool value) override
    {
        if (s_answering)
            s_answering->setForcedOffline(value);
    }
    bool soundsMuted() override { return s_answering && s_answering->soundsMuted(); }
    void setSoundsMuted(bool value) override
    {
        if (s_answering)
            s_answering->setSoundsMuted(value);
    }
    bool flag(const std::string& name) override { return s_answering && s_answering->flag(name); }
    void setFlag(const std::string& name, bool value) override
    {
        if (s_answering)
            s_answering->setFlag(name, value);
    }
    std::string studentPreferences() override { return s_answering ? s_answering->studentPreferences() : ""; }
    bool inLessonQuestion() override { return s_answering && s_answering->inLessonQuestion(); }
    void unanswer() override
    {
        if (s_answering)
            s_answering->unanswer();
    }
    std::vector<LectureLabel> lectureLabels() override
    {
        return s_answering ? s_answering->lectureLabels() : std::vector<LectureLabel>{};
    }
    void gotoLectureLabel(const std::string& label) override
    {
        if (s_answering)
            s_answering->gotoLectureLabel(label);
    }
    void jumpToNearLectureEnd() override
    {
        if (s_answering)
            s_answering->jumpToNearLectureEnd();
    }
    void deleteLessonContent() override
    {
        if (s_answering)
            s_answering->deleteLessonContent();
    }
    void createTestStudent() override
    {
        if (s_answering)
            s_answering->createTestStudent();
    }
    void showMessage(const std::string& text) override
    {
        if (s_answering)
            s_answering->showMessage(text);
    }
};

} // namespace

DebugPanelHost::DebugPanelHost(QVModel* model, QVView* view) : _model(model), _view(view) {}

DebugPanelHost::~DebugPanelHost()
{
    _life.end();
    leavePanel();
    _downloadListeners.clear();
    _courseDownloader.reset();
}

std::shared_ptr<IDebugPanelHost> DebugPanelHost::live() { return std::make_shared<LivePanelHost>(); }

void DebugPanelHost::answerPanel() { s_answering = this; }

void DebugPanelHost::leavePanel()
{
    if (s_answering == this)
        s_answering = nullptr;
}

bool DebugPanelHost::showDebugButton() { return _model && _model->showDebugButton(); }

void DebugPanelHost::hideDebugButton()
{
    if (_model)
        _model->setShowDebugButton(false);
}

void DebugPanelHost::clearDB()
{
    if (auto db = QVModel::getDB())
        db->clearDB();
}

bool DebugPanelHost::isDBLocked()
{
    auto db = QVModel::getDB();
    return db && db->isLocked();
}

void DebugPanelHost::lockDB(std::function<void()> done, std::function<void()> failed)
{
    if (auto db = QVModel::getDB())
        db->lockDB(std::move(done), std::move(failed));
    else if (failed)
        failed();
}

void DebugPanelHost::unlockDB(std::function<void()> done, std::function<void()> failed)
{
    if (auto db = QVModel::getDB())
        db->unlockDB(std::move(done), std::move(failed));
    else if (failed)
        failed();
}

bool DebugPanelHost::hasCourseData()
{
    auto config = _model ? _model->getCourseConfigData() : nullptr;
    return config && config->hasData();
}

// ---------------------------------------------------------------- whole course

std::string DebugPanelHost::progressText(const std::string& type, long long number, double percent)
{
    const long long shown = std::isfinite(percent) ? static_cast<long long>(std::ceil(percent)) : 0;
    return "Downloading " + type + " " + std::to_string(number) + " [" + std::to_string(shown) + "%]";
}

void DebugPanelHost::downloadAllLessons()
{
    if (!_model || !_view)
        return;
    // A new run for each press; one still running goes with its worker.
    _downloadListeners.clear();
    _courseDownloader = std::make_unique<CourseDownloader>(_model);
    _waitMsgStarted = false;
    _downloadListeners.listen(*_courseDownloader, std::string(CourseDownloader::EVENT_ITEM_DOWNLOADED),
        [this](platform::Event&) { onDownloadProgress(); });
    _downloadListeners.listen(*_courseDownloader, std::string(CourseDownloader::EVENT_ALL_DOWNLOADS_COMPLETE),
        [this](platform::Event&) { onDownloadsComplete(); });
    _courseDownloader->start();
}

void DebugPanelHost::onDownloadProgress()
{
    const auto& lesson = _courseDownloader->getCurrentLesson();
    auto* manager = _courseDownloader->getLessonDownLoader();
    const std::string text = progressText(lesson ? lesson->type : std::string(), lesson ? lesson->id : 0,
        manager ? manager->currentDownloadPercent() : 0);
    if (!_waitMsgStarted) {
        _waitMsgStarted = true;
        RoadAlerts(_view).wait(text);
    } else {
        RoadAlerts(_view).updateWait(text);
    }
}

void DebugPanelHost::onDownloadsComplete()
{
    _waitMsgStarted = false;
    if (auto popups = _view->getPopupManager())
        popups->removePopup();
    RoadAlerts(_view).message("Downloaded All Lessons!");
    // The run ends inside its own notice: it goes on the next turn.
    _laters.later(_life, 0, [this] {
        _downloadListeners.clear();
        _courseDownloader.reset();
    });
}

// ---------------------------------------------------------------- switches

bool DebugPanelHost::isForcedOffline() { return _model && _model->isForcedOffline(); }

void DebugPanelHost::setForcedOffline(bool value)
{
    if (_model)
        _model->setIsForcedOffline(value);
}

bool DebugPanelHost::soundsMuted() { return _model && _model->soundsMuted(); }

void DebugPanelHost::setSoundsMuted(bool value)
{
    if (_model)
        _model->setSoundsMuted(value);
}

bool DebugPanelHost::flag(const std::string& name)
{
    if (!_model)
        return false;
    if (name == "traceProbConfig")
        return _model->traceProbConfig;
    if (name == "failLocalSaveConfig")
        return _model->failLocalSaveConfig;
    if (name == "failOnlineSaveConfig")
        return _model->failOnlineSaveConfig;
    if (name == "useLogging")
        return _model->useLogging();
    if (name == "debugBypassBonusRoundRestrictions")
        return _model->debugBypassBonusRoundRestrictions;
    return false;
}

void DebugPanelHost::setFlag(const std::string& name, bool value)
{
    if (!_model)
        return;
    if (name == "traceProbConfig") {
        _model->traceProbConfig = value;
        // The problem on show is traced now; each one that starts later by the navigator.
        auto navi = value && lessonScreen() ? LessonSession::navigatorOf(_view) : nullptr;
        if (navi)
            navi->traceProblemConfig();
    } else if (name == "failLocalSaveConfig")
        _model->failLocalSaveConfig = value;
    else if (name == "failOnlineSaveConfig")
        _model->failOnlineSaveConfig = value;
    else if (name == "useLogging")
        _model->setUseLogging(value);
    else if (name == "debugBypassBonusRoundRestrictions")
        _model->debugBypassBonusRoundRestrictions = value;
}

std::string DebugPanelHost::studentPreferences()
{
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    return student ? student->preferencesRawData : "";
}

// ---------------------------------------------------------------- the lesson

std::shared_ptr<LessonView> DebugPanelHost::lessonScreen() const
{
    return _view && _view->isLessonView() ? _view->activeViewAs<LessonView>() : nullptr;
}

bool DebugPanelHost::inLessonQuestion()
{
    auto grades = _model ? _model->getGradeData() : nullptr;
    auto* card = LessonSession::cardOf(_view);
    auto screen = lessonScreen();
    // Not the lecture and not the problem grid: the card alone cannot tell them.
    return screen && screen->usingProblemSetPlayer() && !screen->getNavigationView() &&
           LessonSession::navigatorOf(_view) && grades && grades->activeLessonGrade() && card &&
           card->isMoviePlayerView();
}

void DebugPanelHost::unanswer()
{
    auto navi = LessonSession::navigatorOf(_view);
    auto grades = _model ? _model->getGradeData() : nullptr;
    if (_unanswering || !lessonScreen() || !_model->debugCanUnAnswer() || !navi || !navi->getProblemData() || !grades)
        return;
    _unanswering = true;
    RoadAlerts(_view).loading(true);
    const std::string lti = navi->getProblemData()->getCurrentProblem()->lti;
    // Whatever the server says, the device takes the answer back.
    grades->deleteProblemScore(lti, _life.guard([this](bool) { afterScoreDeleted(); }));
}

void DebugPanelHost::afterScoreDeleted()
{
    auto navi = LessonSession::navigatorOf(_view);
    auto grades = _model->getGradeData();
    auto list = navi ? navi->getProblemData() : nullptr;
    if (!lessonScreen() || !list || !grades || !list->grade()) {
        // The lesson closed meanwhile: nothing is left to take back.
        _unanswering = false;
        RoadAlerts(_view).loading(false);
        return;
    }
    list->deleteCurrentProblem();
    auto grade = list->grade();
    const int index = list->getSelectedIndexForGrid();
    navi->refreshData(index);
    grades->updateAndSaveActiveGrade(grade, _life.guard([this](bool) { afterGradeSaved(); }));
}

void DebugPanelHost::afterGradeSaved()
{
    _unanswering = false;
    RoadAlerts(_view).loading(false);
    auto screen = lessonScreen();
    if (!screen)
        return;
    screen->stopCurrentQuestion();
    if (auto* notepad = screen->notepad())
        notepad->showCardFront();
    if (auto* card = LessonSession::cardOf(_view))
        card->hide();
    QVModel::setTrackerShowHintAnim(true);
    screen->changeProblem();
}

std::vector<IDebugPanelHost::LectureLabel> DebugPanelHost::lectureLabels()
{
    auto screen = lessonScreen();
    std::vector<LectureLabel> out;
    if (!screen || !screen->usingLecturePlayer() || !screen->getLecturePlayer())
        return out;
    for (const auto& l : screen->getLecturePlayer()->debug_getLabels())
        out.push_back({l.label, l.frame});
    return out;
}

void DebugPanelHost::gotoLectureLabel(const std::string& label)
{
    auto screen = lessonScreen();
    if (screen && screen->usingLecturePlayer() && screen->getLecturePlayer())
        screen->getLecturePlayer()->debug_gotoLabel(label);
}

void DebugPanelHost::jumpToNearLectureEnd()
{
    auto screen = lessonScreen();
    if (screen && screen->usingLecturePlayer() && screen->getLecturePlayer())
        screen->getLecturePlayer()->debug_jumpToNearEnd();
}

void DebugPanelHost::deleteLessonContent()
{
    if (!inLessonQuestion()) {
        showMessage("You must be IN a lesson QUESTION (not Lecture, and not Grid view) to delete that lesson's "
                    "content.");
        return;
    }
    const auto& lesson = _model->getGradeData()->activeLessonGrade()->getLessonInfo();
    if (!lesson)
        return;
    // The download records stay: the next download finds the files recorded.
    const bool gone = LocalFileOperations::create()->deleteLesson(ContentPaths::getLessonContentPath(*lesson, false, ""));
    _view->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON));
    _laters.later(_life, DELETED_ALERT_MS,
        [this, gone] { showMessage(std::string("Deleted:") + (gone ? "true" : "false")); });
}

// ---------------------------------------------------------------- accounts

void DebugPanelHost::createTestStudent()
{
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    if (!accounts)
        return;
    const char* password = std::getenv(TEST_PASSWORD_VARIABLE);
    if (!password || !*password) {
        Debug::msg(std::string("The test student needs its password in ") + TEST_PASSWORD_VARIABLE);
        return;
    }
    accounts->createStudent(TEST_ENROLMENT_ID, TEST_FIRST_NAME, TEST_LAST_NAME, TEST_NICKNAME, TimeStamp::now(),
        password, TEST_GENDER, _life.guard([](const Json& reply) {
            const bool success = Communications::replySucceeded(reply);
            Debug::msg(std::string("The Temporary function callback was called with success=") +
                       (success ? "true" : "false"));
        }));
}

void DebugPanelHost::showMessage(const std::string& text)
{
    if (_view)
        RoadAlerts(_view).message(text);
}

} // namespace qv
