#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class Notepad;
class PerformanceModel;
class PlaybackControl;
class StickerConfig;
class UserPreference;

// The chrome over the lesson screen's body clip "LessonViewUI": Home and
// Hint buttons, the previous and next arrows, the playback bar and the
// place of the answer notecard. A controller object over named children;
// presses leave as bubbling events, the screen turns them into lesson events.
class LessonUI {
public:
    static constexpr const char* BACK_PRESSED = "EVENT_VIEW_LESSON_VIEW_BACK_PRESSED";
    static constexpr const char* PREVIOUS_PRESSED = "EVENT_VIEW_LESSON_VIEW_PREVIOUS_PRESSED";
    static constexpr const char* NEXT_PRESSED = "EVENT_VIEW_LESSON_VIEW_NEXT_PRESSED";
    static constexpr const char* HINT_CLICK = "EVENT_VIEW_POPUP_HINT_BTN_CLICK";

    // performance: handed to the playback bar and the notecard.
    LessonUI(std::shared_ptr<platform::Clip> lessonViewer, std::shared_ptr<platform::Container> watermarkContainer,
             const PerformanceModel* performance = nullptr);
    ~LessonUI();
    LessonUI(const LessonUI&) = delete;
    LessonUI& operator=(const LessonUI&) = delete;

    // The notecard's stickers for this lesson.
    void initData(const std::vector<std::shared_ptr<StickerConfig>>& stickers, const UserPreference& prefs,
                  double unlockFraction);
    // The playback bar, enabled or not; nothing else.
    void enable(bool on);
    // The arrows take presses or not.
    void enableNavButtons(bool on);
    void hintButtonVisible(bool show, bool animated = true);
    bool hintButtonShown() const;
    platform::Rect notepadArea() const { return _notepadArea; }
    PlaybackControl* playback() const { return _playback.get(); }
    Notepad* notepadComponent() const { return _notepad.get(); }
    // The arrows ignore presses while this says the card turns (by default
    // the notecard's own test).
    void setAnimatingChecker(std::function<bool()> checker) { _isAnimating = std::move(checker); }

    const std::shared_ptr<platform::Clip>& lessonViewer() const { return _lessonViewer; }
    const std::shared_ptr<platform::DisplayItem>& previousBtn() const { return _previousBtn; }
    const std::shared_ptr<platform::DisplayItem>& nextBtn() const { return _nextBtn; }
    const std::shared_ptr<platform::DisplayItem>& backBtn() const { return _backBtn; }
    const std::shared_ptr<platform::DisplayItem>& hintBtn() const { return _hintBtn; }
    const std::shared_ptr<platform::Clip>& notepadMC() const { return _notepadMC; }

private:
    void armArrow(const std::shared_ptr<platform::DisplayItem>& arrow, const char* eventName);

    std::shared_ptr<platform::Clip> _lessonViewer;
    std::shared_ptr<platform::Container> _watermarkContainer;
    std::shared_ptr<platform::DisplayItem> _backBtn;
    std::shared_ptr<platform::Clip> _hintAnim;
    std::shared_ptr<platform::DisplayItem> _hintBtn;
    std::shared_ptr<platform::Clip> _notepadMC;
    std::shared_ptr<platform::Clip> _playbackMC;
    std::unique_ptr<PlaybackControl> _playback;
    std::unique_ptr<Notepad> _notepad;
    std::shared_ptr<platform::DisplayItem> _previousBtn;
    std::shared_ptr<platform::DisplayItem> _nextBtn;
    platform::Rect _notepadArea;
    bool _navEnabled = true;
    std::function<bool()> _isAnimating;
    platform::ListenerScope _listeners;
};

} // namespace qv
