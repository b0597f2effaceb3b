#include "controllers/GradebookRoad.h"

#include <nlohmann/json.hpp>

#include "constants/QVEvents.h"
#include "constants/Score.h"
#include "constants/UIMessages.h"
#include "controllers/ControllerRoads.h"
#include "controllers/PdfPages.h"
#include "controllers/QVController.h"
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
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "views/QVView.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/gradebook/IGradebook.h"
#include "views/screens/gradebook/PDFUtil.h"
#include "views/screens/parent/ParentView.h"
#include "views/screens/gradebook/PrintUtil.h"
#include "views/screens/gradebook/StudentGradebookView.h"

namespace qv {

namespace {

using E = QVEvents;
using M = UIMessages;

bool online() { return QVModel::isConnected(); }

std::string studentName(const GradebookScreen& s)
{
    return s.getStudentData() ? s.getStudentData()->userName() : std::string();
}

std::string lessonLabel(const std::shared_ptr<LessonGrade>& lesson)
{
    if (!lesson)
        return {};
    if (lesson->getLessonInfo())
        return lesson->getLessonInfo()->label;
    return lesson->lessonConfig ? lesson->lessonConfig->lessonLabel : std::string();
}

// The active screen's stage, over which the report card is built.
platform::Stage* stageOf(QVController& c)
{
    auto* view = c.view();
    return view && view->getActiveView() ? view->getActiveView()->stage() : nullptr;
}

PopupDialog::ButtonCallback button(std::function<void()> f)
{
    return [f = std::move(f)](auto&&...) { f(); };
}

} // namespace

const EventTable<GradebookRoad> GradebookRoad::HANDED_OVER = {
    {E::EVENT_VIEW_MMENU_GB, &GradebookRoad::onStart},
};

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

void GradebookRoad::install() { ControllerRoads::road(ControllerRoads::Road::Gradebook).fill(std::make_shared<GradebookRoad>()); }

void GradebookRoad::handleEvent(QVController& controller, std::string_view event, platform::Event& e)
{
    if (!runRow(*this, EVENTS, event, controller, e))
        runRow(*this, HANDED_OVER, event, controller, e);
}

std::shared_ptr<IGradebook> GradebookRoad::gradebook(QVController& c)
{
    auto* view = c.view();
    return view ? std::dynamic_pointer_cast<IGradebook>(view->viewNavigator()->activeScreenShared()) : nullptr;
}

std::shared_ptr<GradebookScreen> GradebookRoad::screen(QVController& c)
{
    auto host = gradebook(c);
    return host ? host->getGradebookScreen() : nullptr;
}

// ---- The student's gradebook

void GradebookRoad::onStart(QVController& c, platform::Event&)
{
    auto grades = c.model()->getGradeData();
    LifeToken::Watch alive = _life.watch();
    auto ready = [&c, alive](bool) {
        if (alive.expired())
            return;
        auto* stage = stageOf(c);
        c.model()->getReportCard(true, stage, [&c, alive](const std::shared_ptr<ReportCard>&) {
            if (!alive.expired() && c.view())
                c.view()->addView<StudentGradebookView>();
        });
    };
    if (!grades)
        ready(false);
    else if (online())
        grades->refreshFromServer(ready);
    else
        grades->loadAndNotify(ready);
}

void GradebookRoad::showParentGradebook(QVController& c, std::shared_ptr<StudentSubscription> student)
{
    auto accounts = c.model()->getStudentSubscriptionData();
    auto grades = c.model()->getGradeData();
    if (!accounts || !grades || !student)
        return;
    c.view()->addPopupLoadingAnimation();
    _parentStudent = student;
    grades->setCurrentSubscription(accounts->getSubscriptionByStudentID(student->id));
    LifeToken::Watch alive = _life.watch();
    grades->refreshFromServer([this, &c, alive](bool) {
        if (alive.expired())
            return;
        auto* stage = stageOf(c);
        c.model()->getReportCard(true, stage, [this, &c, alive](const std::shared_ptr<ReportCard>&) {
            if (!alive.expired())
                gradebookDataCreated(c);
        });
    });
}

void GradebookRoad::gradebookDataCreated(QVController& c)
{
    // The parent's gradebook is a panel of the parent area; the area gone, nothing opens.
    auto area = c.view()->activeViewAs<ParentView>();
    if (!area) {
        _returningFromDeleteLesson = false;
        c.view()->removePopupLoadingAnimation();
        return;
    }
    area->gotoGradebookOverview(_parentStudent);
    if (_returningFromDeleteLesson) {
        _returningFromDeleteLesson = false;
        c.view()->getPopupManager()->removePopup();
        AlertUtil::lessonDeleted(true, [this, &c] { dialogCancel(c); });
    }
}

void GradebookRoad::onCreationComplete(QVController& c, platform::Event&)
{
    if (auto host = gradebook(c))
        host->init();
}

void GradebookRoad::onInitialized(QVController& c, platform::Event&)
{
    auto host = gradebook(c);
    if (!host)
        return;
    std::shared_ptr<StudentSubscription> student = _parentStudent;
    if (!host->isParentGradebook()) {
        auto accounts = c.model()->getStudentSubscriptionData();
        student = accounts ? std::dynamic_pointer_cast<StudentSubscription>(accounts->loggedInStudent()) : nullptr;
    }
    host->gotoGradebookOverview(student);
}

void GradebookRoad::onOverview(QVController& c, platform::Event&)
{
    auto s = screen(c);
    if (!s)
        return;
    s->init();
    if (c.view()->getPopupManager()->showingPopup())
        s->block(true);
    auto accounts = c.model()->getStudentSubscriptionData();
    auto grades = c.model()->getGradeData();
    if (grades && accounts && s->getStudentData())
        grades->setCurrentSubscription(accounts->getSubscriptionByStudentID(s->getStudentData()->id));
    LifeToken::Watch alive = _life.watch();
    auto loaded = [this, &c, alive](bool) {
        if (!alive.expired())
            gotGradebookLessonData(c);
    };
    if (grades)
        grades->loadAndNotify(loaded);
    else
        loaded(false);
}

void GradebookRoad::gotGradebookLessonData(QVController& c)
{
    if (c.view()->getPopupManager()->showingLoading())
        c.view()->removePopupLoadingAnimation();
    auto accounts = c.model()->getStudentSubscriptionData();
    if (auto grades = c.model()->getGradeData(); grades && accounts)
        grades->setParent(accounts->getParentData());
    std::shared_ptr<ReportCard> card = c.model()->getLatestReportCard();
    if (!card)
        card = c.model()->getReportCard(false, nullptr, nullptr);
    c.model()->resetLatestReportCard();
    if (auto s = screen(c); s && card)
        s->setLessonData(card->gradeList());
}

void GradebookRoad::onOverviewCancel(QVController& c, platform::Event&)
{
    // The parent area's student choice; without it, leave the page.
    if (auto area = c.view()->activeViewAs<ParentView>())
        area->showStudentSelector();
    else if (gradebook(c))
        c.view()->removeCurrentView();
}

void GradebookRoad::onLessonDetails(QVController& c, platform::Event&) { lessonDetails(c, false); }

void GradebookRoad::lessonDetails(QVController& c, bool onlyIfShown)
{
    auto host = gradebook(c);
    auto s = host ? host->getScreenGradebookLessonDetails() : nullptr;
    if (!s || s->wasDisposed() || (onlyIfShown && !s->isDetailsActive()))
        return;
    s->initLessonDetails();
}

void GradebookRoad::onLessonDetailsCancel(QVController& c, platform::Event&)
{
    if (auto host = gradebook(c))
        host->cancelGradebookLessonDetails();
}

void GradebookRoad::onAwardsGetList(QVController& c, platform::Event&)
{
    // Nothing feeds real awards yet: the list is empty and says so.
    if (auto s = screen(c))
        s->initAwards(Json{{"items", Json::array()}});
}

void GradebookRoad::onAwardsCancel(QVController& c, platform::Event&)
{
    if (auto host = gradebook(c))
        host->cancelAwardsList();
}

// ---- The parent's edits

void GradebookRoad::dialogCancel(QVController& c)
{
    if (auto s = screen(c))
        s->block(false);
    c.view()->getPopupManager()->removePopup();
}

void GradebookRoad::returnFromEditLessonError(QVController& c)
{
    c.view()->removePopupLoadingAnimation();
    c.view()->getPopupManager()->removePopup();
    if (auto s = screen(c))
        s->block(false);
}

void GradebookRoad::offline(QVController& c)
{
    c.view()->removePopupLoadingAnimation();
    c.view()->getPopupManager()->removePopup();
    c.view()->addPopupMessage(std::string(M::ERROR_PARENT_HOME_OFFLINE), [this, &c] { returnFromEditLessonError(c); });
    c.view()->setDialogErrorCode("a", 1);
}

void GradebookRoad::onSummaryDelete(QVController& c, platform::Event&)
{
    auto s = screen(c);
    if (!s)
        return;
    s->block(true);
    if (!online()) {
        offline(c);
        return;
    }
    auto student = s->getStudentData();
    std::string text = M::replace(M::DIALOG_PARENT_GB_DELETE_LESSON, M::FIELD_STUDENT,
                                  AlertHtml::escape(QVString::apostrophe(studentName(*s))));
    text = M::replace(text, M::FIELD_LESSON_A, AlertHtml::escape(lessonLabel(s->getSelectedData())));
    text = M::replace(text, M::FIELD_SEX, M::getSexLabelThem(student ? student->sex : -1));
    PopupDialog::Parameters p;
    p.label1 = std::string(M::BUTTON_CANCEL);
    p.callback1 = button([this, &c] { dialogCancel(c); });
    p.label2 = "Delete Lesson";
    p.callback2 = button([this, &c] { deleteLessonSubmit(c); });
    p.header = "warning";
    p.layout = "spread";
    c.view()->addDialogMessage(text, true, p);
}

void GradebookRoad::deleteLessonSubmit(QVController& c)
{
    auto s = screen(c);
    if (!s)
        return;
    if (!online()) {
        offline(c);
        return;
    }
    auto lesson = s->getSelectedData();
    auto grades = c.model()->getGradeData();
    if (!lesson || !lesson->lessonConfig || !grades)
        return;
    c.view()->addPopupLoadingAnimation();
    auto student = s->getStudentData();
    const std::string label = lessonLabel(lesson);
    LifeToken::Watch alive = _life.watch();
    grades->deleteLesson(lesson->lessonConfig->lti, [this, &c, alive, student, label](bool ok) {
        if (alive.expired())
            return;
        if (ok) {
            _returningFromDeleteLesson = true;
            showParentGradebook(c, student);
            return;
        }
        c.view()->getPopupManager()->removePopup();
        c.view()->removePopupLoadingAnimation();
        AlertUtil::lessonDeleted(false, [this, &c] { dialogCancel(c); }, label);
    });
}

void GradebookRoad::onDetailsEdit(QVController& c, platform::Event&)
{
    auto s = screen(c);
    if (!s)
        return;
    s->block(true);
    if (!online()) {
        offline(c);
        return;
    }
    auto problem = s->getSelectedProblem();
    if (!problem) {
        s->block(false);
        return;
    }
    // The mark is worked out once: a Try Again resends the same one.
    Score score;
    score.setFromRawValue(problem->field_problems);
    score.change();
    _edit = PendingEdit{true, problem->lti, score.result};
    const std::string text = M::replace(M::DIALOG_PARENT_GB_EDIT_PROBLEM_LONG, M::FIELD_STUDENT,
                                        AlertHtml::escape(QVString::apostrophe(studentName(*s))));
    PopupDialog::Parameters p;
    p.label1 = std::string(M::BUTTON_CANCEL);
    p.callback1 = button([this, &c] { dialogCancel(c); });
    p.label2 = "Delete";
    p.callback2 = button([this, &c] {
        if (_edit)
            _edit->change = false;
        deleteMark(c);
    });
    p.label3 = "Change";
    p.callback3 = button([this, &c] { sendMark(c); });
    p.layout = "spread";
    c.view()->addDialogMessage(text, true, p);
}

void GradebookRoad::sendMark(QVController& c)
{
    auto grades = c.model()->getGradeData();
    if (!_edit || !grades)
        return;
    if (!online()) {
        offline(c);
        return;
    }
    c.view()->addPopupLoadingAnimation();
    Score score;
    score.result = _edit->mark;
    LifeToken::Watch alive = _life.watch();
    grades->changeProblemScore(_edit->lti, score, [this, &c, alive](bool ok) {
        if (!alive.expired())
            markDone(c, ok);
    });
}

void GradebookRoad::deleteMark(QVController& c)
{
    auto grades = c.model()->getGradeData();
    if (!_edit || !grades)
        return;
    if (!online()) {
        offline(c);
        return;
    }
    c.view()->addPopupLoadingAnimation();
    LifeToken::Watch alive = _life.watch();
    grades->deleteProblemScore(_edit->lti, [this, &c, alive](bool ok) {
        if (!alive.expired())
            markDone(c, ok);
    });
}

void GradebookRoad::markDone(QVController& c, bool success)
{
    Debug::msg(std::string("change or delete lesson grade done in controller-success=") + (success ? "true" : "false"));
    if (!online() || !success) {
        c.view()->removePopupLoadingAnimation();
        markFailed(c);
        return;
    }
    LifeToken::Watch alive = _life.watch();
    auto* stage = stageOf(c);
    c.model()->getReportCard(true, stage, [this, &c, alive](const std::shared_ptr<ReportCard>& card) {
        if (alive.expired())
            return;
        c.view()->removePopupLoadingAnimation();
        c.view()->getPopupManager()->removePopup();
        auto s = screen(c);
        if (!s || !card)
            return;
        s->block(false);
        s->setLessonData(card->gradeList());
        platform::RunLoop::current().setTimeout(REOPEN_DETAILS_MS, [this, &c, alive] {
            if (!alive.expired())
                lessonDetails(c, true);
        });
    });
}

void GradebookRoad::markFailed(QVController& c)
{
    c.view()->getPopupManager()->removePopup();
    PopupDialog::Parameters p;
    p.label1 = "Try Again";
    p.callback1 = button([this, &c] {
        if (_edit && _edit->change)
            sendMark(c);
        else
            deleteMark(c);
    });
    p.label2 = std::string(M::BUTTON_CANCEL);
    p.callback2 = button([this, &c] { returnFromEditLessonError(c); });
    p.header = "oops";
    p.footer = true;
    c.view()->addDialogMessage(AlertHtml::escape(M::ALERT_SETTINGS_FAILED), true, p);
    c.view()->setDialogErrorCode("a", 1);
}

void GradebookRoad::onResetBonusRound(QVController& c, platform::Event&)
{
    auto s = screen(c);
    if (!s)
        return;
    s->block(true);
    AlertUtil::resetBonusRound(
        [&c] {
            c.view()->getPopupManager()->removePopup();
            if (auto gs = screen(c))
                gs->block(false);
        },
        [this, &c] {
            c.view()->getPopupManager()->removePopup();
            resetConfirmed(c);
        });
}

void GradebookRoad::resetConfirmed(QVController& c)
{
    auto s = screen(c);
    auto lesson = s ? s->getCurrentLessonGrade() : nullptr;
    auto grades = c.model()->getGradeData();
    if (!online() || !lesson || !lesson->lessonConfig || !grades) {
        resetBonusRoundFail(c);
        return;
    }
    c.view()->addPopupLoadingAnimation();
    const auto& sub = grades->currentSubscription();
    const int studentId = sub ? sub->student_id : -1;
    const int subId = sub ? sub->id : 0;
    LifeToken::Watch alive = _life.watch();
    c.model()->commResetBonusRound(
        studentId, subId, lesson->lessonConfig->thenbonus, [this, &c, alive, lesson](const Json& reply) {
            if (alive.expired())
                return;
            if (!Communications::replySucceeded(reply)) {
                c.view()->removePopupLoadingAnimation();
                resetBonusRoundFail(c);
                return;
            }
            auto grades = c.model()->getGradeData();
            auto g = lesson->gradeData;
            if (!g || !grades) {
                c.view()->removePopupLoadingAnimation();
                return;
            }
            g->bonuspoints = 0;
            g->updateScore();
            g->updateTimeStamps();
            grades->saveGrade(*g, [this, &c, alive](bool saved) {
                if (alive.expired())
                    return;
                if (!saved) {
                    c.view()->removePopupLoadingAnimation();
                    if (auto gs = screen(c))
                        gs->block(false);
                    return;
                }
                c.model()->getGradeData()->refreshFromServer([this, &c, alive](bool synced) {
                    if (alive.expired())
                        return;
                    if (!synced) {
                        c.view()->removePopupLoadingAnimation();
                        resetBonusRoundFail(c);
                        return;
                    }
                    auto* stage = stageOf(c);
                    c.model()->getReportCard(true, stage, [&c, alive](const std::shared_ptr<ReportCard>& card) {
                        if (alive.expired())
                            return;
                        auto gs = screen(c);
                        if (gs) {
                            gs->block(false);
                            gs->resetBonusRoundSuccess();
                        }
                        c.view()->removePopupLoadingAnimation();
                        if (gs && card)
                            gs->setLessonData(card->gradeList());
                    });
                });
            });
        });
}

void GradebookRoad::resetBonusRoundFail(QVController& c)
{
    AlertUtil::resetBonusRoundFailed([&c] {
        c.view()->getPopupManager()->removePopup();
        if (auto s = screen(c))
            s->block(false);
    });
}

// ---- Printing

void GradebookRoad::onPrintOverview(QVController& c, platform::Event&)
{
    PrintUtil::getInstance().setOverView(true);
    showPrintOptions(c);
}

void GradebookRoad::onPrintDetails(QVController& c, platform::Event&)
{
    auto s = screen(c);
    if (!s)
        return;
    PrintUtil::getInstance().setOverView(false);
    s->block(true);
    const int count = static_cast<int>(s->getLessonData().size()) - 1;
    PopupDialog::Parameters p;
    p.label1 = "Current";
    p.callback1 = button([this, &c] {
        c.view()->getPopupManager()->removePopup();
        PrintUtil::getInstance().setAllPages(false);
        showPrintOptions(c);
    });
    p.label2 = "All";
    p.callback2 = button([this, &c] {
        c.view()->getPopupManager()->removePopup();
        PrintUtil::getInstance().setAllPages(true);
        showPrintOptions(c);
    });
    p.label3 = std::string(M::BUTTON_CANCEL);
    p.callback3 = button([this, &c] { dialogCancel(c); });
    c.view()->addDialogMessage(
        AlertHtml::escape(M::replace(M::PRINT_OPTIONS_WORKED_ALL_LESSONS, M::FIELD_COUNT, std::to_string(count))), true,
        p);
}

void GradebookRoad::showPrintOptions(QVController& c)
{
    auto s = screen(c);
    if (!s)
        return;
    s->block(true);
    c.view()->getPopupManager()->removePopup();
    PopupDialog::Parameters p;
    p.label1 = "Yes";
    p.callback1 = button([this, &c] {
        PrintUtil::getInstance().setShowTime(true);
        startPrintingGradebook(c);
    });
    p.label2 = "No";
    p.callback2 = button([this, &c] {
        PrintUtil::getInstance().setShowTime(false);
        startPrintingGradebook(c);
    });
    p.label3 = std::string(M::BUTTON_CANCEL);
    p.callback3 = button([this, &c] { dialogCancel(c); });
    c.view()->addDialogMessage(AlertHtml::escape(M::PRINT_OPTIONS_WORKED_ON_FIELD), true, p);
}

void GradebookRoad::startPrintingGradebook(QVController& c)
{
    c.view()->getPopupManager()->removePopup();
    auto s = screen(c);
    if (!s)
        return;
    const bool canPrint = PrintUtil::getInstance().canPrint();
    if (!canPrint)
        showPDFDialog(c);
    else
        s->block(false);
    const PrintUtil::Outcome outcome = PrintUtil::getInstance().start(*s);
    // The queue takes the job silently: the parent hears where it went.
    if (outcome == PrintUtil::Outcome::Printed)
        c.view()->addPopupMessage(
            AlertHtml::escape(M::replace(M::PRINT_SENT, M::FIELD_PRINTER, PrintUtil::getInstance().lastPrinter())));
    else if (outcome == PrintUtil::Outcome::Failed)
        c.view()->addPopupMessage(AlertHtml::escape(PrintUtil::getInstance().lastError()));
}

void GradebookRoad::showPDFDialog(QVController& c)
{
    PopupDialog::Parameters p;
    p.label1 = std::string(M::BUTTON_OK);
    p.callback1 = button([this, &c] { startPDFPages(c); });
    p.label2 = std::string(M::BUTTON_CANCEL);
    p.callback2 = button([&c] {
        c.view()->getPopupManager()->removePopup();
        if (auto s = screen(c))
            s->block(false);
        PDFUtil::getInstance().cancelPDF();
    });
    c.view()->addDialogMessage(AlertHtml::escape(M::DIALOG_PRINT_PDF), true, p);
}

void GradebookRoad::startPDFPages(QVController& c)
{
    PdfPages::start(c, this, _life.watch(), [&c] {
        if (auto s = screen(c))
            s->block(false);
    });
}

} // namespace qv
