#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IParentGradebook.h"
#include "controllers/IScreenEntry.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class GradebookScreen;
class IGradebook;
class IControllerSteps;
class RoadContext;
class StudentSubscription;

// The controller's side of the gradebook: the student's gradebook from the
// home or the lesson's end, the panels' events, the parent's edits (each made
// on the server first, then taken over by a full synchronisation) and
// printing.
class GradebookRoad : public IControllerRoad, public IParentGradebook, public IScreenEntry {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.gradebook";
    static constexpr int REOPEN_DETAILS_MS = 500;
    static constexpr int PDF_PAGE_DELAY_MS = 200;
    // The screens' events; the home's and the lesson's gradebook choice
    // opens the gradebook through its link (openScreen).
    static const EventTable<GradebookRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit GradebookRoad(RoadContext& roads);
    ~GradebookRoad() override;

    // The parent's gradebook of a student (after a synchronisation with the server).
    void showParentGradebook(std::shared_ptr<StudentSubscription> student) override;

    void onStart(platform::Event& e);
    // The student's gradebook, from the home and the lesson's end.
    void openScreen(platform::Event& e) override { onStart(e); }
    void onCreationComplete(platform::Event& e);
    void onInitialized(platform::Event& e);
    void onOverview(platform::Event& e);
    void onOverviewCancel(platform::Event& e);
    void onLessonDetails(platform::Event& e);
    void onLessonDetailsCancel(platform::Event& e);
    void onAwardsGetList(platform::Event& e);
    void onAwardsCancel(platform::Event& e);
    void onPrintOverview(platform::Event& e);
    void onPrintDetails(platform::Event& e);
    void onSummaryDelete(platform::Event& e);
    void onDetailsEdit(platform::Event& e);
    void onResetBonusRound(platform::Event& e);

private:
    std::shared_ptr<IGradebook> gradebook();
    std::shared_ptr<GradebookScreen> screen();
    void gotGradebookLessonData();
    void gradebookDataCreated();
    void lessonDetails(bool onlyIfShown);
    void dialogCancel();
    void returnFromEditLessonError();
    void offline();
    // Online: true. Offline: the parent is told (offline) and it is false.
    bool onlineOrTold();
    // The screen, blocked for the step; none without a screen or, told, offline.
    std::shared_ptr<GradebookScreen> blockedWhileOnline();
    void deleteLessonSubmit();
    void sendMark();
    void deleteMark();
    void markDone(bool success);
    void markFailed();
    void resetBonusRoundFail();
    void resetConfirmed();
    void showPrintOptions();
    void startPrintingGradebook();
    void showPDFDialog();
    void startPDFPages();

    IControllerSteps& _controller;
    bool _returningFromDeleteLesson = false;
    // The edit that a Try Again repeats: the mark is worked out once.
    struct PendingEdit {
        bool change = true;
        std::string lti;
        std::string mark;
    };
    std::optional<PendingEdit> _edit;
    std::shared_ptr<StudentSubscription> _parentStudent;
    LifeToken _life;
    platform::ListenerScope _pdfListeners; // on the PDF maker while it makes pages
};

} // namespace qv
