/*
 * Answers the gradebook's screen events for the student and the parent: it loads grades, hands the
 * report card's list to the screen, and runs the parent's deletions, mark changes, bonus round
 * resets and prints. Most edits follow one path: block the screen, ask in a dialog, send the
 * request, rebuild the report card, then show it and lift the block. The screen is looked up again
 * after each wait, and a watch on _life is tested before a late reply touches the road.
 * _parentStudent, _edit and _returningFromDeleteLesson carry state between these steps, so they
 * must be set before the request that leads to their reader.
 */
#include "controllers/GradebookRoad.h"

#include <nlohmann/json.hpp>

#include "components/gradebookLists/GradebookAwardsList.h"
#include "constants/QVEvents.h"
#include "constants/Score.h"
#include "constants/UIMessages.h"
#include "controllers/GuardedDialog.h"
#include "controllers/PdfPages.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ReportCard.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/AlertHtml.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"
#include "views/QVView.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/gradebook/IGradebook.h"
#include "views/base/PDFUtil.h"
#include "views/screens/gradebook/PrintUtil.h"
#include "views/screens/gradebook/StudentGradebookView.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

using E = QVEvents;
using M = UIMessages;

bool online() { return QVModel::isConnected(); }

std::string studentName(const GradebookScreen& s)
{
    return s.getStudentData() ? s.getStudentData()->userName() : std::string();
}

// The lesson info's label wins whenever there is an info, even if that label is empty; the
// configuration's label is used only without one. No lesson, or neither source, gives an empty
// text.
std::string lessonLabel(const std::shared_ptr<LessonGrade>& lesson)
{
    if (!lesson)
        return {};
    if (lesson->getLessonInfo())
        return lesson->getLessonInfo()->label;
    return lesson->lessonConfig ? lesson->lessonConfig->lessonLabel : std::string();
}

// The active screen's stage, over which the report card is built.
platform::Stage* stageOf(IControllerSteps& c)
{
    // Null when there is no view manager or no active screen. Callers ask right before
    // getReportCard(), because the active screen may have changed while the server was answering.
    auto* view = c.view();
    return view && view->getActiveView() ? view->getActiveView()->stage() : nullptr;
}

} // namespace

const EventTable<GradebookRoad> GradebookRoad::EVENTS = {
    {E::EVENT_VIEW_GRADEBOOK_CREATION_COMPLETE, &GradebookRoad::onCreationComplete},
    {E::EVENT_VIEW_GRADEBOOK_INITIALIZED, &GradebookRoad::onInitialized},
    {E::EVENT_VIEW_GRADEBOOK_OVERVIEW, &GradebookRoad::onOverview},
    {E::EVENT_VIEW_GRADEBOOK_OVERVIEW_CANCEL, &GradebookRoad::onOverviewCancel},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS, &GradebookRoad::onLessonDetails},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_CANCEL, &GradebookRoad::onLessonDetailsCancel},
    {E::EVENT_VIEW_GRADEBOOK_AWARDS_GET_LIST, &GradebookRoad::onAwardsGetList},
    {E::EVENT_VIEW_GRADEBOOK_AWARDS_CANCEL, &GradebookRoad::onAwardsCancel},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_OVERVIEW_PRINT, &GradebookRoad::onPrintOverview},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_PRINT, &GradebookRoad::onPrintDetails},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE, &GradebookRoad::onSummaryDelete},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT, &GradebookRoad::onDetailsEdit},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_RESET_BONUS_ROUND, &GradebookRoad::onResetBonusRound},
    // Relayed for listeners of the screens' own.
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_CANCEL},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_SUBMIT},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_POPUP_CLOSE},
    {E::EVENT_VIEW_GRADEBOOK_LOW_GRADE_DIALOG},
    {E::EVENT_VIEW_GRADEBOOK_LOW_GRADE_DIALOG_CLOSE},
    {E::EVENT_PRINT_CREATING_PAGE},
    {E::EVENT_PRINT_PAGES_DONE},
};

GradebookRoad::GradebookRoad(RoadContext& roads) : _controller(roads.steps()) {}

// Expires the watches held by pending replies and timers; each tests its watch before it uses
// this.
GradebookRoad::~GradebookRoad() { _life.end(); }

// Looked up on each call and null once another kind of screen is on top. Handlers therefore ask
// again after a dialog or a reply and do not keep an older pointer.
std::shared_ptr<IGradebook> GradebookRoad::gradebook()
{
    auto* view = _controller.view();
    return view ? view->activeViewAs<IGradebook>() : nullptr;
}

std::shared_ptr<GradebookScreen> GradebookRoad::screen()
{
    auto host = gradebook();
    return host ? host->getGradebookScreen() : nullptr;
}

// ---- The student's gradebook

void GradebookRoad::onStart(platform::Event&)
{
    auto grades = _controller.model()->getGradeData();
    LifeToken::Watch alive = _life.watch();
    // The result is ignored: after a failed refresh the gradebook still opens, with the grades the
    // device has. The report card is built before the screen is added, so gotGradebookLessonData()
    // can pick it up as the latest one.
    auto ready = [this, alive](bool) {
        if (alive.expired())
            return;
        auto* stage = stageOf(_controller);
        _controller.model()->getReportCard(true, stage, [this, alive](const std::shared_ptr<ReportCard>&) {
            if (!alive.expired() && _controller.view())
                _controller.view()->addView<StudentGradebookView>();
        });
    };
    // Three ways to the same step: no grade data goes on at once, a connected device refreshes
    // from the server, and an offline one loads what is stored.
    if (!grades)
        ready(false);
    else if (online())
        grades->refreshFromServer(ready);
    else
        grades->loadAndNotify(ready);
}

void GradebookRoad::showParentGradebook(std::shared_ptr<StudentSubscription> student)
{
    auto accounts = _controller.model()->getStudentSubscriptionData();
    auto grades = _controller.model()->getGradeData();
    if (!accounts || !grades || !student)
        return;
    _controller.roads().alerts().loading(true);
    // Kept for the later steps: gradebookDataCreated() opens the overview for this student, and
    // onInitialized() passes the same one to the parent's screen.
    _parentStudent = student;
    // The child's subscription is made current before the refresh starts, so the request does not
    // run with the one of the child shown before.
    grades->setCurrentSubscription(accounts->getSubscriptionByStudentID(student->id));
    LifeToken::Watch alive = _life.watch();
    grades->refreshFromServer([this, alive](bool) {
        if (alive.expired())
            return;
        auto* stage = stageOf(_controller);
        _controller.model()->getReportCard(true, stage, [this, alive](const std::shared_ptr<ReportCard>&) {
            if (!alive.expired())
                gradebookDataCreated();
        });
    });
}

void GradebookRoad::gradebookDataCreated()
{
    // The parent's gradebook is a panel of the parent area; the area gone, nothing opens.
    auto area = _controller.view()->activeViewAs<ParentView>();
    if (!area) {
        // The flag is cleared here too; left set, the next ordinary opening would announce a
        // deletion that belongs to an earlier visit.
        _returningFromDeleteLesson = false;
        _controller.roads().alerts().loading(false);
        return;
    }
    area->gotoGradebookOverview(_parentStudent);
    // Set by deleteLessonSubmit(), which comes back through showParentGradebook(). The overview is
    // opened first, so the message about the deleted lesson appears over the new list.
    if (_returningFromDeleteLesson) {
        _returningFromDeleteLesson = false;
        _controller.roads().alerts().remove();
        const RoadAlerts alerts = _controller.roads().alerts();
        alerts.lessonDeleted(true, GuardedDialog(_life).guard([this] { dialogCancel(); }));
    }
}

void GradebookRoad::onCreationComplete(platform::Event&)
{
    if (auto host = gradebook())
        host->init();
}

void GradebookRoad::onInitialized(platform::Event&)
{
    auto host = gradebook();
    if (!host)
        return;
    // A parent's gradebook shows the child chosen in showParentGradebook(), a student's own shows
    // whoever is logged in. If the account data is missing or the login is no StudentSubscription,
    // the host is given null.
    std::shared_ptr<StudentSubscription> student = _parentStudent;
    if (!host->isParentGradebook()) {
        auto accounts = _controller.model()->getStudentSubscriptionData();
        student = accounts ? std::dynamic_pointer_cast<StudentSubscription>(accounts->loggedInStudent()) : nullptr;
    }
    host->gotoGradebookOverview(student);
}

void GradebookRoad::onOverview(platform::Event&)
{
    auto s = screen();
    if (!s)
        return;
    s->init();
    // The screen was just set up anew, so a popup that is already showing needs the block put on
    // again to keep the page under it from taking input.
    if (_controller.view()->getPopupManager()->showingPopup())
        s->block(true);
    auto accounts = _controller.model()->getStudentSubscriptionData();
    auto grades = _controller.model()->getGradeData();
    // Set before loadAndNotify(), so the load begins with the shown student's subscription as the
    // current one.
    if (grades && accounts && s->getStudentData())
        grades->setCurrentSubscription(accounts->getSubscriptionByStudentID(s->getStudentData()->id));
    LifeToken::Watch alive = _life.watch();
    auto loaded = [this, alive](bool) {
        if (!alive.expired())
            gotGradebookLessonData();
    };
    if (grades)
        grades->loadAndNotify(loaded);
    else
        loaded(false);
}

void GradebookRoad::gotGradebookLessonData()
{
    if (_controller.view()->getPopupManager()->showingLoading())
        _controller.roads().alerts().loading(false);
    auto accounts = _controller.model()->getStudentSubscriptionData();
    if (auto grades = _controller.model()->getGradeData(); grades && accounts)
        grades->setParent(accounts->getParentData());
    // Uses the card that onStart() or showParentGradebook() had built, and asks for one on the
    // spot only when there is none.
    std::shared_ptr<ReportCard> card = _controller.model()->getLatestReportCard();
    if (!card)
        card = _controller.model()->getReportCard(false, nullptr, nullptr);
    // Each built card is used once: clearing it makes the next overview fetch its own instead of
    // showing old marks. The local pointer still holds the card for the lines below.
    _controller.model()->resetLatestReportCard();
    if (auto s = screen(); s && card)
        s->setLessonData(card->gradeList());
}

void GradebookRoad::onOverviewCancel(platform::Event&)
{
    // The parent area's student choice; without it, leave the page.
    if (auto area = _controller.view()->activeViewAs<ParentView>())
        area->showStudentSelector();
    else if (gradebook())
        _controller.view()->removeCurrentView();
}

void GradebookRoad::onLessonDetails(platform::Event&) { lessonDetails(false); }

// The event passes false and opens the details. The timer in markDone() passes true, so details
// that the parent has left in the meantime are not brought back.
void GradebookRoad::lessonDetails(bool onlyIfShown)
{
    auto host = gradebook();
    auto s = host ? host->getScreenGradebookLessonDetails() : nullptr;
    if (!s || s->wasDisposed() || (onlyIfShown && !s->isDetailsActive()))
        return;
    s->initLessonDetails();
}

void GradebookRoad::onLessonDetailsCancel(platform::Event&)
{
    if (auto host = gradebook())
        host->cancelGradebookLessonDetails();
}

void GradebookRoad::onAwardsGetList(platform::Event&)
{
    // The course has no source of awards: the list is empty and says so, but
    // for the developer's samples.
    auto s = screen();
    if (!s)
        return;
    auto* model = _controller.model();
    const bool samples = model && model->showDebugButton();
    // Without samples the screen still gets an object with an "items" list, only an empty one, so
    // it can read both cases the same way.
    s->initAwards(samples ? GradebookAwardsList::getFakeData(QVUtils::randomInt(GradebookAwardsList::SAMPLES_MIN,
                                                                              GradebookAwardsList::SAMPLES_MAX))
                          : Json{{"items", Json::array()}});
}

void GradebookRoad::onAwardsCancel(platform::Event&)
{
    if (auto host = gradebook())
        host->cancelAwardsList();
}

// ---- The parent's edits

void GradebookRoad::dialogCancel()
{
    // The cancel action of most dialogs here. The block goes along with the dialog; a dialog
    // closed without this would leave a page that takes no input.
    if (auto s = screen())
        s->block(false);
    _controller.roads().alerts().remove();
}

// Also takes the loading sign away, as it follows requests that may have put one up.
void GradebookRoad::returnFromEditLessonError()
{
    _controller.roads().alerts().loading(false);
    _controller.roads().alerts().remove();
    if (auto s = screen())
        s->block(false);
}

// Callers may leave the screen blocked and simply return: closing the message runs
// returnFromEditLessonError(), which lifts the block.
void GradebookRoad::offline()
{
    _controller.roads().alerts().loading(false);
    _controller.roads().alerts().remove();
    _controller.roads().alerts().message(std::string(M::ERROR_PARENT_HOME_OFFLINE),
                                        GuardedDialog(_life).guard([this] { returnFromEditLessonError(); }));
    _controller.roads().alerts().errorCode("a", 1);
}

// On false the offline message is already up, so the caller returns without a message of its own.
bool GradebookRoad::onlineOrTold()
{
    if (online())
        return true;
    offline();
    return false;
}

// Null means either no gradebook on top or no connection; in the second case the screen stays
// blocked until the message is closed. A screen that is returned is blocked as well, and the
// caller has to see that each way out lifts it.
std::shared_ptr<GradebookScreen> GradebookRoad::blockedWhileOnline()
{
    auto s = screen();
    if (!s)
        return nullptr;
    s->block(true);
    return onlineOrTold() ? s : nullptr;
}

void GradebookRoad::onSummaryDelete(platform::Event&)
{
    auto s = blockedWhileOnline();
    if (!s)
        return;
    auto student = s->getStudentData();
    // Only the inserted names are escaped, since the surrounding text goes into the dialog as
    // markup. Escaping the finished text would show its tags as characters.
    std::string text = M::replace(M::DIALOG_PARENT_GB_DELETE_LESSON, M::FIELD_STUDENT,
                                  AlertHtml::escape(QVString::apostrophe(studentName(*s))));
    text = M::replace(text, M::FIELD_LESSON_A, AlertHtml::escape(lessonLabel(s->getSelectedData())));
    // Without student data the label is asked for with -1, so the sentence can still be completed.
    text = M::replace(text, M::FIELD_SEX, M::getSexLabelThem(student ? student->sex : -1));
    auto p = GuardedDialog(_life).dialog({M::BUTTON_CANCEL, [this] { dialogCancel(); }},
                                         {"Delete Lesson", [this] { deleteLessonSubmit(); }});
    p.header = "warning";
    p.layout = "spread";
    _controller.roads().alerts().dialog(text, true, p);
}

void GradebookRoad::deleteLessonSubmit()
{
    // Screen and connection are checked again, because both may have changed while the dialog was
    // waiting for an answer.
    auto s = screen();
    if (!s)
        return;
    if (!onlineOrTold())
        return;
    auto lesson = s->getSelectedData();
    auto grades = _controller.model()->getGradeData();
    if (!lesson || !lesson->lessonConfig || !grades)
        return;
    _controller.roads().alerts().loading(true);
    // Student and label are taken before the request: by the time it answers, the screen may be
    // gone or another lesson selected.
    auto student = s->getStudentData();
    const std::string label = lessonLabel(lesson);
    LifeToken::Watch alive = _life.watch();
    grades->deleteLesson(lesson->lessonConfig->lti, [this, alive, student, label](bool ok) {
        if (alive.expired())
            return;
        if (ok) {
            // Set before the reload starts, because gradebookDataCreated() reads it at the end of
            // that chain to announce the deletion.
            _returningFromDeleteLesson = true;
            showParentGradebook(student);
            return;
        }
        _controller.roads().alerts().remove();
        _controller.roads().alerts().loading(false);
        const RoadAlerts alerts = _controller.roads().alerts();
        alerts.lessonDeleted(false, GuardedDialog(_life).guard([this] { dialogCancel(); }), label);
    });
}

void GradebookRoad::onDetailsEdit(platform::Event&)
{
    auto s = blockedWhileOnline();
    if (!s)
        return;
    auto problem = s->getSelectedProblem();
    // With nothing selected no dialog will open, so the block put on by blockedWhileOnline() is
    // lifted right here.
    if (!problem) {
        s->block(false);
        return;
    }
    // The mark is worked out once: a Try Again resends the same one.
    Score score;
    score.setFromRawValue(problem->field_problems);
    score.change();
    // Starts as a change of the mark; the Delete button turns the flag to false. markFailed()
    // reads it later to repeat the request that failed.
    _edit = PendingEdit{true, problem->lti, score.result};
    const std::string text = M::replace(M::DIALOG_PARENT_GB_EDIT_PROBLEM_LONG, M::FIELD_STUDENT,
                                        AlertHtml::escape(QVString::apostrophe(studentName(*s))));
    auto p = GuardedDialog(_life).dialog({M::BUTTON_CANCEL, [this] { dialogCancel(); }},
                                         {"Delete",
                                          [this] {
                                              if (_edit)
                                                  _edit->change = false;
                                              deleteMark();
                                          }},
                                         {"Change", [this] { sendMark(); }});
    p.layout = "spread";
    _controller.roads().alerts().dialog(text, true, p);
}

// Works from _edit alone, so Try Again sends the same problem and mark even if the selection on
// the screen has changed since.
void GradebookRoad::sendMark()
{
    auto grades = _controller.model()->getGradeData();
    if (!_edit || !grades)
        return;
    if (!onlineOrTold())
        return;
    _controller.roads().alerts().loading(true);
    // A fresh Score that carries nothing but the stored result; change() is not called again, or a
    // second attempt would work from the already changed mark.
    Score score;
    score.result = _edit->mark;
    LifeToken::Watch alive = _life.watch();
    grades->changeProblemScore(_edit->lti, score, [this, alive](bool ok) {
        if (!alive.expired())
            markDone(ok);
    });
}

// The counterpart of sendMark() for a removal: it needs only the problem's lti, and its reply ends
// in markDone() too.
void GradebookRoad::deleteMark()
{
    auto grades = _controller.model()->getGradeData();
    if (!_edit || !grades)
        return;
    if (!onlineOrTold())
        return;
    _controller.roads().alerts().loading(true);
    LifeToken::Watch alive = _life.watch();
    grades->deleteProblemScore(_edit->lti, [this, alive](bool ok) {
        if (!alive.expired())
            markDone(ok);
    });
}

void GradebookRoad::markDone(bool success)
{
    Debug::msg(std::string("change or delete lesson grade done in controller-success=") + (success ? "true" : "false"));
    // A reported success counts only while the device is still connected; otherwise the parent
    // gets the same Try Again dialog as after a failure.
    if (!online() || !success) {
        _controller.roads().alerts().loading(false);
        markFailed();
        return;
    }
    LifeToken::Watch alive = _life.watch();
    auto* stage = stageOf(_controller);
    // The card is built anew so that the list includes the edit. The dialog and the block go only
    // when it arrives, which keeps the parent from starting another edit on the old list.
    _controller.model()->getReportCard(true, stage, [this, alive](const std::shared_ptr<ReportCard>& card) {
        if (alive.expired())
            return;
        _controller.roads().alerts().loading(false);
        _controller.roads().alerts().remove();
        auto s = screen();
        if (!s || !card)
            return;
        s->block(false);
        s->setLessonData(card->gradeList());
        // The details are reopened after a short delay, once the new list has been set. The timer
        // can outlive both road and page, so it tests the watch and lets lessonDetails() check
        // that they are still shown.
        platform::RunLoop::current().setTimeout(REOPEN_DETAILS_MS, [this, alive] {
            if (!alive.expired())
                lessonDetails(true);
        });
    });
}

void GradebookRoad::markFailed()
{
    _controller.roads().alerts().remove();
    auto p = GuardedDialog(_life).dialog({"Try Again",
                                          [this] {
                                              // With no edit stored this goes to deleteMark(),
                                              // which returns at once because it needs _edit as
                                              // well.
                                              if (_edit && _edit->change)
                                                  sendMark();
                                              else
                                                  deleteMark();
                                          }},
                                         {M::BUTTON_CANCEL, [this] { returnFromEditLessonError(); }});
    p.header = "oops";
    p.footer = true;
    _controller.roads().alerts().dialog(AlertHtml::escape(M::ALERT_SETTINGS_FAILED), true, p);
    _controller.roads().alerts().errorCode("a", 1);
}

void GradebookRoad::onResetBonusRound(platform::Event&)
{
    auto s = screen();
    if (!s)
        return;
    s->block(true);
    GuardedDialog dialogs(_life);
    const RoadAlerts alerts = _controller.roads().alerts();
    // The first action cancels and lifts the block. The second leaves the screen blocked, and the
    // steps after resetConfirmed() lift it at their end.
    alerts.resetBonusRound(dialogs.guard([this] {
                               _controller.roads().alerts().remove();
                               if (auto gs = screen())
                                   gs->block(false);
                           }),
                           dialogs.guard([this] {
                               _controller.roads().alerts().remove();
                               resetConfirmed();
                           }));
}

void GradebookRoad::resetConfirmed()
{
    auto s = screen();
    auto lesson = s ? s->getCurrentLessonGrade() : nullptr;
    auto grades = _controller.model()->getGradeData();
    // Any missing piece, be it the connection, the lesson, its configuration or the grade data,
    // ends in the same failure dialog before a request is sent.
    if (!online() || !lesson || !lesson->lessonConfig || !grades) {
        resetBonusRoundFail();
        return;
    }
    _controller.roads().alerts().loading(true);
    const auto& sub = grades->currentSubscription();
    // Without a current subscription the request goes out with -1 as the student and 0 as the
    // subscription.
    const int studentId = sub ? sub->student_id : -1;
    const int subId = sub ? sub->id : 0;
    LifeToken::Watch alive = _life.watch();
    // Four steps, each started by the reply of the one before: the server's reset, the local grade
    // saved, a refresh from the server, a new report card. The lesson is captured, so the grade
    // changed later is that of the lesson confirmed here, whatever is selected by then.
    _controller.model()->commResetBonusRound(
        studentId, subId, lesson->lessonConfig->thenbonus, [this, alive, lesson](const Json& reply) {
            if (alive.expired())
                return;
            if (!Communications::replySucceeded(reply)) {
                _controller.roads().alerts().loading(false);
                resetBonusRoundFail();
                return;
            }
            auto grades = _controller.model()->getGradeData();
            auto g = lesson->gradeData;
            if (!g || !grades) {
                _controller.roads().alerts().loading(false);
                return;
            }
            // The points are zeroed before updateScore(), so that the score is worked out without
            // them, and the grade is saved only after score and time stamps are brought up to
            // date.
            g->bonuspoints = 0;
            g->updateScore();
            g->updateTimeStamps();
            grades->saveGrade(*g, [this, alive](bool saved) {
                if (alive.expired())
                    return;
                if (!saved) {
                    _controller.roads().alerts().loading(false);
                    if (auto gs = screen())
                        gs->block(false);
                    return;
                }
                _controller.model()->getGradeData()->refreshFromServer([this, alive](bool synced) {
                    if (alive.expired())
                        return;
                    // The server and the stored grade have already been reset here; the failure
                    // concerns only the refresh that should bring both together.
                    if (!synced) {
                        _controller.roads().alerts().loading(false);
                        resetBonusRoundFail();
                        return;
                    }
                    auto* stage = stageOf(_controller);
                    _controller.model()->getReportCard(true, stage, [this, alive](const std::shared_ptr<ReportCard>& card) {
                        if (alive.expired())
                            return;
                        auto gs = screen();
                        if (gs) {
                            gs->block(false);
                            gs->resetBonusRoundSuccess();
                        }
                        _controller.roads().alerts().loading(false);
                        // Success is shown even when no card came back; the list then simply stays
                        // as it was.
                        if (gs && card)
                            gs->setLessonData(card->gradeList());
                    });
                });
            });
        });
}

// Does not lift the block itself: the dialog's own action does, so the page stays still until the
// parent has read it.
void GradebookRoad::resetBonusRoundFail()
{
    _controller.roads().alerts().resetBonusRoundFailed(GuardedDialog(_life).guard([this] {
        _controller.roads().alerts().remove();
        if (auto s = screen())
            s->block(false);
    }));
}

// ---- Printing

void GradebookRoad::onPrintOverview(platform::Event&)
{
    // The print choices are kept in the shared print object: this flag first, then the pages for
    // the details, then the time, until start() is called with all of them set.
    _controller.roads().print().setOverView(true);
    showPrintOptions();
}

void GradebookRoad::onPrintDetails(platform::Event&)
{
    auto s = screen();
    if (!s)
        return;
    _controller.roads().print().setOverView(false);
    s->block(true);
    // One entry of the list is left out of the count, so 31 entries are offered as 30 lessons. The
    // size is made an int before the subtraction, which keeps the arithmetic signed.
    const int count = static_cast<int>(s->getLessonData().size()) - 1;
    auto p = GuardedDialog(_life).dialog({"Current",
                                          [this] {
                                              _controller.roads().alerts().remove();
                                              _controller.roads().print().setAllPages(false);
                                              showPrintOptions();
                                          }},
                                         {"All",
                                          [this] {
                                              _controller.roads().alerts().remove();
                                              _controller.roads().print().setAllPages(true);
                                              showPrintOptions();
                                          }},
                                         {M::BUTTON_CANCEL, [this] { dialogCancel(); }});
    _controller.roads().alerts().dialog(
        AlertHtml::escape(M::replace(M::PRINT_OPTIONS_WORKED_ALL_LESSONS, M::FIELD_COUNT, std::to_string(count))), true,
        p);
}

void GradebookRoad::showPrintOptions()
{
    auto s = screen();
    if (!s)
        return;
    // onPrintDetails() has blocked the screen already, but onPrintOverview() has not, so it is
    // done here for both.
    s->block(true);
    _controller.roads().alerts().remove();
    auto p = GuardedDialog(_life).dialog({"Yes",
                                          [this] {
                                              _controller.roads().print().setShowTime(true);
                                              startPrintingGradebook();
                                          }},
                                         {"No",
                                          [this] {
                                              _controller.roads().print().setShowTime(false);
                                              startPrintingGradebook();
                                          }},
                                         {M::BUTTON_CANCEL, [this] { dialogCancel(); }});
    _controller.roads().alerts().dialog(AlertHtml::escape(M::PRINT_OPTIONS_WORKED_ON_FIELD), true, p);
}

void GradebookRoad::startPrintingGradebook()
{
    _controller.roads().alerts().remove();
    auto s = screen();
    if (!s)
        return;
    // Without a printer service the PDF question is put up before start() runs, and the screen
    // stays blocked until it is answered. With one, the block goes at once.
    const bool canPrint = _controller.roads().print().canPrint();
    if (!canPrint)
        showPDFDialog();
    else
        s->block(false);
    // Only Printed and Failed lead to a message. Another outcome stays silent, which leaves the
    // PDF dialog as the last thing shown.
    const PrintUtil::Outcome outcome = _controller.roads().print().start(*s, _controller.roads().pdf());
    // The queue takes the job silently: the parent hears where it went.
    if (outcome == PrintUtil::Outcome::Printed)
        _controller.roads().alerts().message(
            AlertHtml::escape(M::replace(M::PRINT_SENT, M::FIELD_PRINTER, _controller.roads().print().lastPrinter())));
    else if (outcome == PrintUtil::Outcome::Failed)
        _controller.roads().alerts().message(AlertHtml::escape(_controller.roads().print().lastError()));
}

void GradebookRoad::showPDFDialog()
{
    auto p = GuardedDialog(_life).dialog({M::BUTTON_OK, [this] { startPDFPages(); }},
                                         {M::BUTTON_CANCEL, [this] {
                                              _controller.roads().alerts().remove();
                                              if (auto s = screen())
                                                  s->block(false);
                                              // start() has been given the PDF maker while this
                                              // dialog is up, so a refusal must also call off the
                                              // PDF and not just close the question.
                                              _controller.roads().pdf().cancelPDF();
                                          }});
    _controller.roads().alerts().dialog(AlertHtml::escape(M::DIALOG_PRINT_PDF), true, p);
}

void GradebookRoad::startPDFPages()
{
    // Hands over the listener scope and a watch, so the page making is tied to this road's life.
    // The last argument lifts the block that showPrintOptions() put on.
    PdfPages::start(_controller, _pdfListeners, _life.watch(), [this] {
        if (auto s = screen())
            s->block(false);
    });
}

} // namespace qv
