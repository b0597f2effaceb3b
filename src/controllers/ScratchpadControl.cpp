/*
 * Runs the scratchpad over a lesson: pad events go straight to the pad, while opening, loading and
 * saving are sequences of asynchronous steps. A save passes through preferences, conversion of the
 * drawing, the write on the device and the send to the server, with _phase telling how far it has
 * come. The pad is removed before the last two finish. Late callbacks are held off by _life, which
 * ends with this object, and by _chain, which changes with each new save. A sketch that could not
 * be written stays in _unsavedSketch and is tried again at the next load or save.
 */
#include "controllers/ScratchpadControl.h"

#include <chrono>

#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"
#include "utils/FirstCall.h"
#include "views/QVView.h"
#include "views/screens/components/scratchpad/Scratchpad.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"

namespace qv {

using E = QVEvents;

std::shared_ptr<GradeData> ScratchpadControl::Host::grades() const
{
    auto* m = model();
    return m ? m->getGradeData() : nullptr;
}

// Null when there is no model, no account data or nobody logged in; callers treat the three alike.
std::shared_ptr<StudentSubscription> ScratchpadControl::loggedInStudent() const
{
    auto* model = _host.model();
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    return accounts ? accounts->loggedInStudent() : nullptr;
}

ScratchpadControl::ScratchpadControl(Host& host) : _host(host) {}

ScratchpadControl::~ScratchpadControl()
{
    // Ended first, so that callbacks still held by the store, the model or the pad find their
    // watch expired and leave this object alone.
    _life.end();
    // The timer's function holds a bare this and checks no watch, so it has to be cancelled here.
    stopTimer();
}

// Each row names its own member; the paper arrows are relayed for the
// scratchpad's own listener.
const ScratchpadControl::Rows ScratchpadControl::EVENTS = {
    {E::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD, &ScratchpadControl::open},
    {E::EVENT_VIEW_SCRATCHPAD_CREATION_COMPLETE, &ScratchpadControl::load},
    {E::EVENT_VIEW_SCRATCHPAD_BACK_BUTTON, &ScratchpadControl::backButton},
    {E::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD, &ScratchpadControl::hide},
    {E::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAWING, &ScratchpadControl::beginDrawing},
    {E::EVENT_VIEW_SCRATCHPAD_END_DRAWING, &ScratchpadControl::endDrawing},
    {E::EVENT_VIEW_SCRATCHPAD_CLEAR_DRAWING, &ScratchpadControl::clearDrawing},
    {E::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAGGING, &ScratchpadControl::beginDragging},
    {E::EVENT_VIEW_SCRATCHPAD_END_DRAGGING, &ScratchpadControl::endDragging},
    {E::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON, &ScratchpadControl::eraserButton},
    {E::EVENT_VIEW_SCRATCHPAD_PENCIL_BUTTON, &ScratchpadControl::pencilButton},
    {E::EVENT_VIEW_SCRATCHPAD_HAND_BUTTON, &ScratchpadControl::handButton},
    {E::EVENT_VIEW_SCRATCHPAD_ERASE, &ScratchpadControl::erase},
    {E::EVENT_VIEW_SCRATCHPAD_ERASE_GRAPHIC, &ScratchpadControl::eraseGraphic},
    {E::EVENT_VIEW_SCRATCHPAD_NAVIGATION_BUTTON, &ScratchpadControl::navigationButton},
    {E::EVENT_VIEW_SCRATCHPAD_BAR_ZOOM, &ScratchpadControl::barZoom},
    {E::EVENT_VIEW_SCRATCHPAD_FOLDER_CLOSED, &ScratchpadControl::folderClosed},
    {E::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS, &ScratchpadControl::adjustThickness},
    {E::EVENT_VIEW_SCRATCHPAD_SET_COLOR, &ScratchpadControl::setColor},
    {E::EVENT_VIEW_SCRATCHPAD_CHANGE_PAPER, &ScratchpadControl::changePaper},
    {E::EVENT_VIEW_SCRATCHPAD_USER_INPUT_BUTTON, &ScratchpadControl::answerButton},
    {E::EVENT_VIEW_SCRATCHPAD_RESTORE_BUTTON, &ScratchpadControl::restoreButton},
    {E::EVENT_VIEW_SCRATCHPAD_NEXT_PAPER},
    {E::EVENT_VIEW_SCRATCHPAD_PREV_PAPER},
};

// Asked of the host at each use, since the pad may have gone between two callbacks; the shared
// pointer keeps it alive for the length of the call.
std::shared_ptr<Scratchpad> ScratchpadControl::pad() const { return _host.scratchpad(); }

// Runs one pad operation, or does nothing without a pad. With cleanup set, the answer panel is
// closed afterwards, as when the student starts to draw while it is open.
void ScratchpadControl::onPad(void (Scratchpad::*op)(), bool cleanup)
{
    auto p = pad();
    if (!p)
        return;
    ((*p).*op)();
    if (cleanup)
        commandCleanup();
}

void ScratchpadControl::beginDrawing() { onPad(&Scratchpad::beginDrawing, true); }
void ScratchpadControl::endDrawing() { onPad(&Scratchpad::endDrawing); }
void ScratchpadControl::clearDrawing() { onPad(&Scratchpad::clearDrawing); }
void ScratchpadControl::beginDragging() { onPad(&Scratchpad::beginDragging); }
void ScratchpadControl::endDragging() { onPad(&Scratchpad::endDragging); }
void ScratchpadControl::eraserButton() { onPad(&Scratchpad::processEraserButtonToggle); }
void ScratchpadControl::pencilButton() { onPad(&Scratchpad::processPencilButtonToggle); }
void ScratchpadControl::handButton() { onPad(&Scratchpad::processHandButtonToggle); }
void ScratchpadControl::erase() { onPad(&Scratchpad::processErase); }
void ScratchpadControl::eraseGraphic() { onPad(&Scratchpad::processEraseGraphic, true); }
void ScratchpadControl::barZoom() { onPad(&Scratchpad::setZoomByBar); }
void ScratchpadControl::adjustThickness() { onPad(&Scratchpad::setThickByBar); }
void ScratchpadControl::setColor() { onPad(&Scratchpad::setColorByFolder); }
void ScratchpadControl::changePaper() { onPad(&Scratchpad::setSketchPaperFromDrawer); }
void ScratchpadControl::restoreButton() { onPad(&Scratchpad::resetZoomScroll); }

void ScratchpadControl::folderClosed()
{
    if (auto p = pad(); p && p->drawer())
        p->drawer()->close();
}

// ---- Open and load

void ScratchpadControl::open()
{
    // Stays true only while a page turn is awaited; showInLessonScatchpad() clears it in the
    // direct case. On the start page of a two-frame question the function returns with it still
    // set.
    _showScratchpadWhenAssetsReady = true;
    if (_host.isTwoFrameQuestion()) {
        _host.showTwoPageAssets(false);
        if (_host.isTwoFrameStartPage()) {
            // Opens when the navigator reports the turned page.
            _host.twoPageNextClick();
            _host.showTwoPageAssets(false);
            return;
        }
    }
    showInLessonScatchpad();
}

void ScratchpadControl::showInLessonScatchpad()
{
    _showScratchpadWhenAssetsReady = false;
    _host.hideInLessonProblem();
    _host.processShowScratchpad();
}

// Fills a newly created pad in a fixed order: first an unsaved sketch is written, then the drawing
// is shown, then the pad's preferences are applied. Writing first lets the read from the store
// below find the newest sketch.
void ScratchpadControl::load()
{
    auto p = pad();
    if (!p)
        return;
    p->initializeView(_host.view(), _host.isProblemComplete());
    // Taken before the write starts, so the sketch read later is the one of the problem for which
    // the pad was loaded.
    const std::string lti = _host.currentProblemLti();
    LifeToken::Watch alive = _life.watch();
    writeUnsavedThen([this, alive, lti] {
        if (alive.expired())
            return;
        // A sketch of this problem that the device could not store is still the newest one.
        if (_unsavedSketch && _unsavedSketch->lti == lti) {
            if (auto p = pad())
                p->performRedraw(_unsavedSketch->sketchdata);
        }
        // Called with the result of the read, or with false when there is no subscription to read
        // for. Preferences are applied in both cases.
        auto apply = [this, alive](bool found) {
            if (alive.expired())
                return;
            auto p = pad();
            if (!p)
                return;
            auto store = grades();
            // Leaves the drawing alone when this problem's unsaved sketch was drawn just above, as
            // the stored one is older. With nothing found, the pad is redrawn with no data.
            if (!_unsavedSketch || _unsavedSketch->lti != _host.currentProblemLti())
                p->performRedraw(found && store ? std::optional<std::string>(store->getLoadedSketch().sketchdata)
                                                : std::nullopt);
            std::optional<Json> prefs;
            if (auto student = loggedInStudent())
                prefs = UserPreference::fromURLEncodedJSON(student->preferencesRawData).scratchpad();
            // Null when no student is logged in or the preferences hold no scratchpad part.
            p->setScratchpadPrefs(prefs ? &*prefs : nullptr);
        };
        auto store = grades();
        if (!store || !store->currentSubIsSet()) {
            apply(false);
            return;
        }
        store->loadSketchLocal(lti, apply);
    });
}

// ---- Answer panel

void ScratchpadControl::answerButton()
{
    auto p = pad();
    if (!p)
        return;
    // The button's own state decides: selected opens the answer input, unselected takes it away.
    if (p->userInputButtonSelected()) {
        _host.startFromScratchpad(*p);
    } else {
        _host.removeUI(true);
        _host.removeSmallKeypad();
    }
}

// Closes the answer panel if it is open. Unlike answerButton(), where the press has already
// changed the button, this has to reset the button itself.
void ScratchpadControl::commandCleanup()
{
    auto p = pad();
    if (!p || !p->userInputButtonSelected())
        return;
    _host.removeUI(true);
    _host.removeSmallKeypad();
    p->resetUserInputButton();
}

// ---- Save and close

void ScratchpadControl::saveScratchpad(std::function<void()> step)
{
    // Replaces a step that has not run yet, so of two quick calls only the later step is run.
    _scratchPadRemovedCallback = std::move(step);
    auto p = pad();
    if (!p) {
        // Moved out and cleared before it runs, so a step that calls saveScratchpad() again can
        // leave its own step here without losing it.
        auto run = std::move(_scratchPadRemovedCallback);
        _scratchPadRemovedCallback = nullptr;
        if (run)
            run();
        return;
    }
    // A save of this layer is on its way already; it runs the step it now holds.
    if (_phase == Phase::Preferences || _phase == Phase::Converting)
        return;
    // Cuts off the callbacks of an earlier save that is still writing or sending. If that one
    // began as chain 3, this one is chain 4, and a late answer carrying 3 is ignored.
    ++_chain;
    if (p->prefsHaveChanged())
        savePreferencesThen([this] { saveScratchpadSketch(); });
    else
        saveScratchpadSketch();
}

// Puts the pad's preferences into the student's and sends them, then runs next whether the save
// succeeded, failed or timed out. Without a student, model or pad, next runs at once and nothing
// is sent.
void ScratchpadControl::savePreferencesThen(std::function<void()> next)
{
    auto student = loggedInStudent();
    auto* model = _host.model();
    auto p = pad();
    if (!student || !model || !p) {
        next();
        return;
    }
    // Starts from the student's stored preferences and sets only the scratchpad part, so the other
    // settings are sent back with it.
    UserPreference prefs = UserPreference::fromURLEncodedJSON(student->preferencesRawData);
    prefs.setScratchpad(p->getScratchpadPrefs());
    student->preferencesRawData = prefs.getEncodedJSON();
    _phase = Phase::Preferences;
    const int chain = _chain;
    // Both the reply and the timer call this; only the first call counts, so the sketch is not
    // saved twice.
    auto proceed = firstCallOnly([this, chain, next] {
        if (chain != _chain)
            return;
        stopTimer();
        _phase = Phase::Idle;
        next();
    });
    // An undecodable reply calls nothing back: the wait is bounded here.
    startTimer(PREFERENCES_WAIT_MS, [proceed] {
        Debug::msg("Scratchpad: the preferences save did not answer; going on");
        proceed();
    });
    LifeToken::Watch alive = _life.watch();
    // The watch is tested before proceed, because proceed itself reads members of this object.
    model->updatePreferences(*student, [alive, proceed](const Json*) {
        if (!alive.expired())
            proceed();
    });
}

// Starts the conversion of a changed drawing. With no pad or an unchanged drawing there is nothing
// to store, so it goes straight to removal, which also runs the waiting step.
void ScratchpadControl::saveScratchpadSketch()
{
    auto p = pad();
    if (!p) {
        removeScratchpad();
        return;
    }
    if (!p->drawingHasChanged()) {
        removeScratchpad();
        return;
    }
    // Stays up during the conversion and is taken down in activeSketchConverted().
    _host.addLoadingAnimation();
    Sketch sketch;
    // Problem, subscription and time are fixed before the conversion starts, so the sketch keeps
    // them even if the host has moved on when the text arrives.
    sketch.lti = _host.currentProblemLti();
    if (auto store = grades(); auto sub = store ? store->currentSubscription() : nullptr) {
        sketch.sub_id = sub->id;
        sketch.student_id = sub->student_id;
    }
    // Milliseconds since the system clock's epoch. writeUnsavedThen() also uses this to tell two
    // sketches of the same problem apart.
    sketch.as_time = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    _phase = Phase::Converting;
    LifeToken::Watch alive = _life.watch();
    const int chain = _chain;
    p->getSaveDataAsync([this, alive, chain, sketch](const std::string& text) {
        if (!alive.expired() && chain == _chain)
            activeSketchConverted(sketch, text);
    });
}

void ScratchpadControl::activeSketchConverted(Sketch sketch, const std::string& text)
{
    sketch.sketchdata = text;
    // Kept for scratchpadDrawingSaved(), which is told only whether the write succeeded and takes
    // the sketch from here.
    _submitSketchData = sketch;
    _host.removeLoadingAnimation();
    // Set before removeScratchpad() below, which resets only the two earlier phases and so leaves
    // a running write or send alone.
    _phase = Phase::Writing;
    LifeToken::Watch alive = _life.watch();
    const int chain = _chain;
    // An earlier sketch the device could not store goes first; the store keeps one pending write.
    writeUnsavedThen([this, alive, chain, sketch] {
        if (alive.expired() || chain != _chain)
            return;
        auto store = grades();
        if (!store) {
            scratchpadDrawingSaved(false);
            return;
        }
        store->saveSketch(sketch, true, [this, alive, chain](bool ok) {
            if (!alive.expired() && chain == _chain)
                scratchpadDrawingSaved(ok);
        });
    });
    // The result display does not wait for the write.
    removeScratchpad();
}

// Takes the pad away and runs the step given to saveScratchpad(). This is the common end of the
// visible part of a save, whether or not a sketch is still being written.
void ScratchpadControl::removeScratchpad()
{
    if (_phase == Phase::Preferences || _phase == Phase::Converting)
        _phase = Phase::Idle;
    _host.removeScratchpad(!_host.isMenuView());
    // Emptied before the call, so the step runs once and may itself start a new save.
    auto step = std::move(_scratchPadRemovedCallback);
    _scratchPadRemovedCallback = nullptr;
    if (step)
        step();
}

// Follows the write on the device. The sketch is sent to the server even if that write failed; a
// failure only decides whether it is also kept in memory.
void ScratchpadControl::scratchpadDrawingSaved(bool success)
{
    if (!_submitSketchData) {
        _phase = Phase::Idle;
        return;
    }
    Sketch sketch = *_submitSketchData;
    _submitSketchData.reset();
    if (!success) {
        // Kept for the next attempt, so an offline device loses nothing.
        Debug::msg("Scratchpad: the sketch of " + sketch.lti + " could not be stored on the device; kept for later");
        _unsavedSketch = sketch;
    } else if (_unsavedSketch && _unsavedSketch->lti == sketch.lti) {
        // This problem's newer sketch is now stored, so the older one must not be written over it
        // later. An unsaved sketch of another problem stays.
        _unsavedSketch.reset();
    }
    _phase = Phase::Sending;
    const int chain = _chain;
    // The answer (ok or not) or, with none, the timeout (nullopt): the first ends the send.
    auto finish = firstCallOnly([this, chain](std::optional<bool> ok) {
        if (chain != _chain)
            return;
        _phase = Phase::Idle;
        // Only the timer passes nullopt, and it has cleared its own id by then, so there is
        // nothing to stop on this path.
        if (!ok) {
            Debug::msg("Scratchpad: the server did not answer the sketch; it stays queued");
            return;
        }
        stopTimer();
        sketchSubmitted(*ok);
    });
    // A request that fails gets no answer from the gateway; the queue row
    // stays for the next synchronisation either way.
    startTimer(SERVER_WAIT_MS, [finish] { finish(std::nullopt); });
    auto store = grades();
    if (!store) {
        // Goes through finish so that the timer just started is stopped and the phase returns to
        // idle.
        finish(false);
        return;
    }
    LifeToken::Watch alive = _life.watch();
    store->submitSketch(sketch, [alive, finish](bool ok) {
        if (!alive.expired())
            finish(ok);
    });
}

// The result is ignored: an exit held up by the send goes on after a refusal as well as after a
// success.
void ScratchpadControl::sketchSubmitted(bool)
{
    if (_host.exitWaiting())
        _host.continueExit();
}

// Writes the kept sketch, if there is one, and then runs next even if the write fails again. With
// nothing kept, or no subscription set, next runs before this function returns, so callers must be
// ready for both timings.
void ScratchpadControl::writeUnsavedThen(std::function<void()> next)
{
    auto store = grades();
    if (!_unsavedSketch || !store || !store->currentSubIsSet()) {
        next();
        return;
    }
    const Sketch pending = *_unsavedSketch;
    LifeToken::Watch alive = _life.watch();
    store->saveSketch(pending, true, [this, alive, pending, next](bool ok) {
        if (alive.expired())
            return;
        // Another sketch may have been kept while this write ran. If the one written has time 1000
        // and the one now held has 2000, the held one is newer and stays.
        if (ok && _unsavedSketch && _unsavedSketch->lti == pending.lti && _unsavedSketch->as_time == pending.as_time)
            _unsavedSketch.reset();
        next();
    });
}

// ---- Hide

void ScratchpadControl::hide()
{
    // The working answer is set before the pad and its answer are taken away; the lesson's
    // problem, hidden when the pad was opened, comes back last.
    _host.setWorkingAnswer();
    _host.processRemoveScratchpad();
    _host.removeScratchpadAnswer();
    _host.restoreInLessonProblem();
}

// There is one timer for both waits, so starting it cancels the one before. Without a run loop no
// timer is started and fn is not called.
void ScratchpadControl::startTimer(std::int64_t ms, std::function<void()> fn)
{
    stopTimer();
    if (auto* loop = platform::RunLoop::currentOrNull())
        _timer = loop->setTimeout(ms, [this, fn] {
            // Cleared before fn runs, because fn may start a new timer, whose id would be wiped if
            // this came afterwards.
            _timer = 0;
            fn();
        });
}

void ScratchpadControl::stopTimer()
{
    if (_timer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_timer);
    // Zero means no timer is running, so a second call does nothing.
    _timer = 0;
}

} // namespace qv
