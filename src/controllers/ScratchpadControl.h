#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controllers/EventRow.h"
#include "model/data/Sketch.h"
#include "platform/core/LifeToken.h"

namespace qv {

class GradeData;
class QVModel;
class QVView;
class Scratchpad;
class StudentSubscription;

// The controller's stretch that serves the scratchpad: every gesture event
// of the layer is answered by calling the layer back, the layer is opened,
// loaded with the problem's stored sketch and the student's settings, and
// on closing the settings are saved, then the sketch: on the device first
// (queued for upload), then to the server. Every wait of the save chain is
// bounded, so a server that never answers cannot keep the scratchpad open.
class ScratchpadControl {
public:
    // How long the settings save and the sketch's server call may take.
    static constexpr std::int64_t PREFERENCES_WAIT_MS = 10000;
    static constexpr std::int64_t SERVER_WAIT_MS = 15000;

    // What the control needs of the lesson screen, the problem navigator,
    // the view manager and the exit road.
    class Host {
    public:
        virtual ~Host() = default;
        // The open scratchpad of the lesson screen, or none.
        virtual std::shared_ptr<Scratchpad> scratchpad() const = 0;
        virtual QVView* view() const { return nullptr; }
        // The model the settings go to; none for the layer alone.
        virtual QVModel* model() const { return nullptr; }
        // The grade store the sketches go to: the model's.
        virtual std::shared_ptr<GradeData> grades() const;
        virtual std::string currentProblemLti() const = 0;
        virtual bool isProblemComplete() const = 0;
        virtual bool isTwoFrameQuestion() const { return false; }
        virtual bool isTwoFrameStartPage() const { return false; }
        virtual void showTwoPageAssets(bool) {}
        virtual void twoPageNextClick() {}
        virtual void hideInLessonProblem() {}
        virtual void restoreInLessonProblem() {}
        // The lesson screen makes a new scratchpad and adds it over the lesson.
        virtual void processShowScratchpad() = 0;
        // The lesson screen is asked to remove the scratchpad; it answers
        // with "EVENT_VIEW_LESSON_HIDE_SCRATCHPAD" at once.
        virtual void removeScratchpad(bool rebuild) = 0;
        // The lesson screen unloads and removes the layer.
        virtual void processRemoveScratchpad() = 0;
        virtual bool isMenuView() const { return true; }
        virtual void startFromScratchpad(Scratchpad&) {}
        virtual void removeUI(bool) {}
        virtual void removeScratchpadAnswer() {}
        virtual void setWorkingAnswer() {}
        virtual void removeSmallKeypad() {}
        virtual void addLoadingAnimation() {}
        virtual void removeLoadingAnimation() {}
        virtual bool exitWaiting() const { return false; }
        virtual void continueExit() {}
    };

    explicit ScratchpadControl(Host& host);
    ~ScratchpadControl();
    ScratchpadControl(const ScratchpadControl&) = delete;
    ScratchpadControl& operator=(const ScratchpadControl&) = delete;

    // The scratchpad's screen events, each answered by its own member: the
    // scratchpad road's table (its members need nothing of the event).
    using Rows = std::vector<EventRow<ScratchpadControl, void (ScratchpadControl::*)()>>;
    static const Rows EVENTS;

    // ---- The rows of EVENTS
    void open();
    void load();
    // Back: the settings, then the sketch, are saved and the layer goes.
    void backButton() { saveScratchpad(); }
    void hide();
    void beginDrawing();
    void endDrawing();
    void clearDrawing();
    void beginDragging();
    void endDragging();
    void eraserButton();
    void pencilButton();
    void handButton();
    void erase();
    void eraseGraphic();
    // The paper arrows' bar: the scratchpad turns the paper itself.
    void navigationButton() {}
    void barZoom();
    void folderClosed();
    void adjustThickness();
    void setColor();
    void changePaper();
    void answerButton();
    void restoreButton();

    void showInLessonScatchpad();
    void saveScratchpad(std::function<void()> step = {});
    void removeScratchpad();
    void scratchpadDrawingSaved(bool success);

    bool showScratchpadWhenAssetsReady() const { return _showScratchpadWhenAssetsReady; }
    const std::optional<Sketch>& submitSketchData() const { return _submitSketchData; }
    // A sketch whose write on the device failed; it is written again at the next open or save.
    const std::optional<Sketch>& unsavedSketch() const { return _unsavedSketch; }
    // Whether a save is still on its way (settings, conversion, device or server).
    bool saving() const { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, Preferences, Converting, Writing, Sending };

    // The open scratchpad's op, with the command's clean-up after it when asked.
    void onPad(void (Scratchpad::*op)(), bool cleanup = false);
    void commandCleanup();
    void savePreferencesThen(std::function<void()> next);
    void saveScratchpadSketch();
    void activeSketchConverted(Sketch sketch, const std::string& text);
    void sketchSubmitted(bool success);
    void writeUnsavedThen(std::function<void()> next);
    void startTimer(std::int64_t ms, std::function<void()> fn);
    void stopTimer();
    std::shared_ptr<Scratchpad> pad() const;
    std::shared_ptr<GradeData> grades() const { return _host.grades(); }
    std::shared_ptr<StudentSubscription> loggedInStudent() const;

    Host& _host;
    bool _showScratchpadWhenAssetsReady = false;
    std::function<void()> _scratchPadRemovedCallback;
    std::optional<Sketch> _submitSketchData;
    std::optional<Sketch> _unsavedSketch;
    Phase _phase = Phase::Idle;
    int _chain = 0; // a late answer of an earlier chain is dropped
    int _timer = 0;
    LifeToken _life;
};

} // namespace qv
