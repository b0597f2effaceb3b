#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ILessonBook.h"
#include "controllers/ILessonDownloads.h"
#include "platform/core/LifeToken.h"

namespace qv {

class LessonGrade;
class LessonSelectView;
class IControllerSteps;
class RoadContext;

// The controller's side of the lesson book: it fills the book from the
// student's report card after refreshing the grades and the bookmark, and
// decides whether a chosen lesson may open (its content on the device or
// downloadable now; offline, only a few lessons before the grades are backed
// up), then hands over to the lesson screen.
class LessonSelectionRoad : public IControllerRoad, public ILessonBook {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonSelection";
    static constexpr int REPORT_PRIORITIES_DELAY_MS = 1000;
    static constexpr int REFILL_AFTER_LESSON_MS = 500;

    // Why a lesson does not open, or that it does.
    enum class Opening { Open, NotDownloaded, WifiOnly, OfflineFull, OfflineCountdown, OfflineLast };
    struct OpeningFacts {
        bool onDevice = true;
        bool online = true;
        bool desktop = false;
        bool mobileUnavailable = false;
        bool forced = false;
        int offlineCount = 0;     // lessons started offline
        bool startedOffline = false; // the chosen one is one of them
    };
    struct OpeningDecision {
        Opening kind = Opening::Open;
        int left = 0; // lessons still to be started offline after this one
    };
    static OpeningDecision decideOpening(const OpeningFacts& facts);
    // The problem-set movie of the lesson or test, relative to the storage folder.
    static std::string lessonContentPath(const LessonGrade& lesson);

    // The book's events; the home's Lessons tile opens the book through its link.
    static const EventTable<LessonSelectionRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonSelectionRoad(RoadContext& roads);
    ~LessonSelectionRoad() override;

    // The book's events mean nothing while the book is not the screen shown.
    bool readyForRow() override;

    // The home's Lessons tile: the book is pushed over the home.
    void openBook() override;

    // Operations the lesson's end calls.
    void getLessonInfoForSelectedLesson(IControllerSteps& controller, bool forced = false,
                                        std::shared_ptr<LessonGrade> lesson = nullptr);
    bool canStartNextOfflineLesson(IControllerSteps& controller) const override;
    void switchToNextLesson(IControllerSteps& controller) override;
    void updateBookmarkForLessonSelector(IControllerSteps& controller) override;
    void setReturningFromLessonComplete(bool value) override { _returningFromLessonComplete = value; }
    bool returningFromLessonComplete() const { return _returningFromLessonComplete; }

private:
    ILessonDownloads* downloads() const;
    std::shared_ptr<LessonSelectView> selectView(IControllerSteps& controller) const;
    void creationComplete(platform::Event&);
    void initialized(platform::Event&);
    void selectorShown(platform::Event&);
    void flexAdd(platform::Event&);
    void confirm(platform::Event&);
    void updateLessonSelectorData(IControllerSteps& controller);
    void lessonViewSyncComplete(IControllerSteps& controller);
    void openLesson(IControllerSteps& controller, std::shared_ptr<LessonGrade> lesson);
    std::shared_ptr<LessonGrade> nextLesson(IControllerSteps& controller) const;

    RoadContext& _roads;
    IControllerSteps& _controller;
    bool _returningFromLessonComplete = false;
    LifeToken _life;
};

} // namespace qv
