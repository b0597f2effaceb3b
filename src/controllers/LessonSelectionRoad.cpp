/*
 * Shows the book of lessons and decides whether the chosen lesson may be opened. The book's events
 * lead to a grade refresh, then to new download priorities when online, and finally to a report
 * card that fills the selector. A confirmed lesson has its facts collected and passed to
 * decideOpening, whose verdict either raises a dialog or loads the configuration and starts the
 * lesson screen. Much of this finishes in later callbacks, which hold a watch on _life and give up
 * once the road has ended. The flag _returningFromLessonComplete carries the end of the last
 * lesson over to the next filling of the selector.
 */
#include "controllers/LessonSelectionRoad.h"

#include <cstdio>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ReportCard.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/OfflineLessonsWorkVO.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/Screen.h"
#include "platform/storage/Storage.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/QVView.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"

namespace qv {

namespace {

// A missing model counts as offline, which leads callers to the paths that need no network.
bool online(const IControllerSteps& controller)
{
    auto* m = controller.model();
    return m && m->isOnline();
}

std::string pad(int number, int width)
{
    char buffer[16];
    // Pads with zeros but never cuts: 7 at width 3 gives "007" and 1234 stays "1234". Negative
    // numbers become 0, so no minus sign reaches a path.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, number < 0 ? 0 : number);
    return buffer;
}

} // namespace

ILessonDownloads* LessonSelectionRoad::downloads() const { return _roads.links().lessonDownloads; }

LessonSelectionRoad::LessonSelectionRoad(RoadContext& roads) : _roads(roads), _controller(roads.steps()) {}

// Ending the life token expires the watches held by pending callbacks, so a late timer or reply
// returns before touching the road.
LessonSelectionRoad::~LessonSelectionRoad() { _life.end(); }

// The order of the tests matters. Content must be on the device or reachable first, and forced
// does not skip that; it only skips the offline allowance further down.
LessonSelectionRoad::OpeningDecision LessonSelectionRoad::decideOpening(const OpeningFacts& f)
{
    if (!f.onDevice && !f.online)
        return {Opening::NotDownloaded};
    // Reached without the content only when online, so this stops a download on a mobile device
    // and not a lesson already stored.
    if (!f.onDevice && !f.desktop && f.mobileUnavailable)
        return {Opening::WifiOnly};
    if (f.online || f.forced)
        return {Opening::Open};
    const int limit = Config::MAX_OFFLINE_LESSONS;
    const bool full = f.offlineCount >= limit;
    // A full allowance still admits a lesson counted before, since reopening it takes no further
    // place.
    if (full)
        return {f.startedOffline ? Opening::Open : Opening::OfflineFull};
    // A new lesson uses up a place, one already counted does not. With a limit of 5 and 3 counted,
    // a new lesson leaves 5 - 3 - 1 = 1 and gets the countdown; with 4 counted it leaves 0 and is
    // the last. A lesson already counted has at least 1 left here, so it never reaches
    // OfflineLast.
    const int left = f.startedOffline ? limit - f.offlineCount : limit - f.offlineCount - 1;
    if (left > 0)
        return {Opening::OfflineCountdown, left};
    return {Opening::OfflineLast, 0};
}

// Builds the path that is looked up in storage: number 12 gives folder lesson012 and a name ending
// in .L012.swf, quiz 5 gives quiz05 and .Q05.swf. Without a configuration, type and number come
// from the lesson info, and without that too the result is lesson 000.
std::string LessonSelectionRoad::lessonContentPath(const LessonGrade& lesson)
{
    const auto* config = lesson.lessonConfig.get();
    const bool quiz = config ? config->isQuiz : lesson.getLessonInfo() && lesson.getLessonInfo()->type == "quiz";
    const int number = config ? config->getLessonOrQuizNumber()
                              : static_cast<int>(lesson.getLessonInfo() ? lesson.getLessonInfo()->id : 0);
    // Digits only: the folder and the name never carry outside text.
    const std::string id = quiz ? pad(number, 2) : pad(number, 3);
    const std::string folder = (quiz ? "quiz" : "lesson") + id;
    return folder + "/QV." + Config::COURSE_ID + (quiz ? ".Q" : ".L") + id + ".swf";
}

// Null unless the book is the active view, so callers use it both to reach the page and to ask
// whether the student is still there.
std::shared_ptr<LessonSelectView> LessonSelectionRoad::selectView(IControllerSteps& controller) const
{
    auto* v = controller.view();
    return v ? v->activeViewAs<LessonSelectView>() : nullptr;
}

const EventTable<LessonSelectionRoad> LessonSelectionRoad::EVENTS = {
    {QVEvents::EVENT_VIEW_SELECT_LESSON_CREATION_COMPLETE, &LessonSelectionRoad::creationComplete},
    {QVEvents::EVENT_VIEW_SELECT_LESSON_INITIALIZED, &LessonSelectionRoad::initialized},
    {QVEvents::EVENT_VIEW_SELECT_LESSON_SELECTOR, &LessonSelectionRoad::selectorShown},
    {QVEvents::EVENT_VIEW_SELECT_LESSON_FLEX_ADD, &LessonSelectionRoad::flexAdd},
    {QVEvents::EVENT_VIEW_SELECT_LESSON_CONFIRM, &LessonSelectionRoad::confirm},
};

void LessonSelectionRoad::openBook()
{
    // Adds nothing when the book is already the active view, so repeated calls do not stack a
    // second one.
    if (auto* view = _controller.view(); view && !selectView(_controller))
        view->addView<LessonSelectView>();
}

bool LessonSelectionRoad::readyForRow() { return selectView(_controller) != nullptr; }

void LessonSelectionRoad::creationComplete(platform::Event&)
{
    if (auto page = selectView(_controller))
        page->initializeView();
}

void LessonSelectionRoad::initialized(platform::Event&)
{
    auto accounts = _controller.model() ? _controller.model()->getStudentSubscriptionData() : nullptr;
    const auto& student = accounts ? accounts->loggedInStudent() : nullptr;
    if (auto page = selectView(_controller))
        page->gotoLessonSelector(student ? student->userName() : std::string());
}

void LessonSelectionRoad::selectorShown(platform::Event&)
{
    if (auto page = selectView(_controller); page && page->getScreenLessonSelector())
        page->getScreenLessonSelector()->layout();
    updateBookmarkForLessonSelector(_controller);
}

void LessonSelectionRoad::flexAdd(platform::Event&)
{
    auto grades = _controller.model() ? _controller.model()->getGradeData() : nullptr;
    // The outcome is ignored on purpose of the flow: a failed refresh still takes the loading
    // animation away and fills the selector with the grades at hand.
    auto done = [this, alive = _life.watch()](bool) {
        if (!alive.expired())
            lessonViewSyncComplete(_controller);
    };
    if (!grades)
        lessonViewSyncComplete(_controller);
    else if (online(_controller))
        grades->refreshFromServer(done);
    else
        grades->loadAndNotify(done);
}

void LessonSelectionRoad::confirm(platform::Event&)
{
    // The page is disabled before the lesson is looked up, so it takes no further choice while the
    // opening is decided.
    if (auto page = selectView(_controller))
        page->enable(false);
    getLessonInfoForSelectedLesson(_controller);
}

void LessonSelectionRoad::lessonViewSyncComplete(IControllerSteps& controller)
{
    if (auto* v = controller.view())
        RoadAlerts(v).loading(false);
    updateBookmarkForLessonSelector(controller);
}

void LessonSelectionRoad::updateBookmarkForLessonSelector(IControllerSteps& controller)
{
    auto* d = online(controller) ? downloads() : nullptr;
    if (!d) {
        updateLessonSelectorData(controller);
        return;
    }
    // Priorities are refreshed before the selector is filled. Offline, or without a download
    // service, the filling starts directly instead of waiting for a reply.
    d->refreshLessonDownloadPriorities([this, alive = _life.watch()] {
        if (!alive.expired())
            updateLessonSelectorData(_roads.steps());
    });
}

void LessonSelectionRoad::updateLessonSelectorData(IControllerSteps& controller)
{
    auto page = selectView(controller);
    auto* m = controller.model();
    if (!page || !m)
        return;
    LifeToken::Watch alive = _life.watch();
    m->getReportCard(true, page->stage(), [this, alive](const std::shared_ptr<ReportCard>& card) {
        if (alive.expired())
            return;
        // A card that arrives after the student left the book is dropped.
        auto current = selectView(_roads.steps());
        if (!current || !current->getScreenLessonSelector() || !card)
            return;
        auto screen = current->getScreenLessonSelector();
        // Old selector data is cleared only after a finished lesson. The flag is lowered once the
        // new card is set, so a dropped card leaves it raised for the next filling.
        if (_returningFromLessonComplete)
            screen->resetData();
        auto* model = _roads.model();
        auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
        // The selector gets its own copy of the preferences, or default ones when there is no
        // account data.
        auto preferences = std::make_shared<UserPreference>(accounts ? accounts->getLoggedInStudentPreferences()
                                                                     : UserPreference());
        screen->setData(card, preferences);
        _returningFromLessonComplete = false;
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->setTimeout(REPORT_PRIORITIES_DELAY_MS, [this, alive] {
                if (alive.expired())
                    return;
                if (auto* d = downloads())
                    d->updateLessonPriorities();
            });
    });
}

// Prefers the latest report card the model holds and asks for one only when there is none. The
// active lesson is the point from which the card looks for the next.
std::shared_ptr<LessonGrade> LessonSelectionRoad::nextLesson(IControllerSteps& controller) const
{
    auto* m = controller.model();
    auto grades = m ? m->getGradeData() : nullptr;
    if (!m || !grades)
        return nullptr;
    auto card = m->getLatestReportCard();
    if (!card)
        card = m->getReportCard(false, nullptr, nullptr);
    return card ? card->getNextLessonGrade(grades->activeLessonGrade()) : nullptr;
}

void LessonSelectionRoad::getLessonInfoForSelectedLesson(IControllerSteps& controller, bool forced,
                                                         std::shared_ptr<LessonGrade> lesson)
{
    // Without a lesson given, the selector's choice counts while the book is shown; elsewhere, as
    // on the lesson screen, the next lesson after the active one is taken.
    if (!lesson) {
        auto page = selectView(controller);
        if (page && page->getScreenLessonSelector())
            lesson = page->getScreenLessonSelector()->getSelectedLesson();
        else
            lesson = nextLesson(controller);
    }
    auto* m = controller.model();
    if (!lesson || !m)
        return;

    OpeningFacts facts;
    facts.online = online(controller);
    facts.desktop = Config::DESKTOP_VERSION;
    facts.forced = forced;
    auto& storage = platform::Storage::instance();
    facts.onDevice = storage.exists(platform::Storage::Folder::Storage, lessonContentPath(*lesson));
    // The connection is asked about only when a mobile device would have to download; otherwise
    // mobileUnavailable keeps its default.
    if (!facts.onDevice && !facts.desktop)
        if (auto* d = downloads())
            facts.mobileUnavailable = d->isMobileConnectionUnavailable();
    const auto number = lesson->getLessonInfo() ? static_cast<int>(lesson->getLessonInfo()->id) : 0;
    facts.offlineCount = m->getOfflineLessonsWorkVO().getLessonsNum();
    facts.startedOffline = m->getOfflineLessonsWorkVO().checkLesson(number);

    const OpeningDecision decision = decideOpening(facts);
    // Runs when the student agrees to go on. The popup closes even if the road has ended;
    // otherwise the whole check runs again with forced set, which skips the offline dialogs but
    // still refuses a lesson that is not on the device.
    auto reopen = [this, close = _roads.closePopup(), alive = _life.watch()] {
        close();
        if (!alive.expired())
            getLessonInfoForSelectedLesson(_roads.steps(), true);
    };
    switch (decision.kind) {
    case Opening::NotDownloaded:
        _roads.alerts().lessonNotDownloaded(nullptr);
        return;
    case Opening::WifiOnly:
        if (auto* v = controller.view()) {
            DialogMessage message;
            message.html = std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED);
            message.header = "oops";
            message.label1 = std::string(UIMessages::BUTTON_OK);
            message.callback1 = _roads.closePopup();
            RoadAlerts(v).dialog(message);
            RoadAlerts(v).errorCode("a", 2);
        }
        return;
    case Opening::OfflineFull:
        _roads.alerts().remindSyncLessons(nullptr);
        return;
    case Opening::OfflineCountdown:
        _roads.alerts().offlineLessonsCountdown(decision.left, nullptr, reopen);
        return;
    case Opening::OfflineLast:
        _roads.alerts().offlineLastLessons(nullptr, reopen);
        return;
    case Opening::Open:
        openLesson(controller, lesson);
        return;
    }
}

void LessonSelectionRoad::openLesson(IControllerSteps& controller, std::shared_ptr<LessonGrade> lesson)
{
    auto* m = controller.model();
    auto grades = m ? m->getGradeData() : nullptr;
    auto configs = m ? m->getLessonConfigData() : nullptr;
    if (!grades)
        return;
    // The active lesson is set before anything loads, because the problem list and the lesson
    // screen started below work from it.
    grades->setActiveLessonGrade(lesson);
    auto start = [this] {
        // A failed load still opens the lesson screen.
        if (auto* screen = _roads.links().lessonScreen) {
            screen->refreshProblemList();
            screen->startLessonView();
        }
    };
    // With nothing to load the lesson starts at once; otherwise it waits for the configuration.
    if (!configs || !lesson->lessonConfig) {
        start();
        return;
    }
    configs->loadAndNotify(*lesson->lessonConfig, [start](bool) { start(); });
}

// The limit itself is excluded: with a limit of 5, 4 lessons counted still allow another and 5 do
// not. Online, or without a model, there is no limit.
bool LessonSelectionRoad::canStartNextOfflineLesson(IControllerSteps& controller) const
{
    auto* m = controller.model();
    if (online(controller) || !m)
        return true;
    return m->getOfflineLessonsWorkVO().getLessonsNum() < Config::MAX_OFFLINE_LESSONS;
}

void LessonSelectionRoad::switchToNextLesson(IControllerSteps& controller)
{
    auto* v = controller.view();
    if (!v || !v->isLessonView())
        return;
    if (auto next = nextLesson(controller)) {
        RoadAlerts(v).loading(false);
        // Passed unforced, so the offline allowance and its dialogs apply to the next lesson too.
        // The finished lesson screen stays until startLessonView replaces it.
        getLessonInfoForSelectedLesson(controller, false, next);
        return;
    }
    // No lesson follows, so the student goes back to the book. The flag is raised before the
    // delayed refill, which then clears the selector's old data.
    _returningFromLessonComplete = true;
    RoadAlerts(v).loading(false);
    v->removeCurrentView();
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->setTimeout(REFILL_AFTER_LESSON_MS, [this, alive = _life.watch()] {
            if (!alive.expired())
                updateBookmarkForLessonSelector(_roads.steps());
        });
}

} // namespace qv
