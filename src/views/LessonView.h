#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "popups/ILessonPopupPlacement.h"
#include "views/base/QVScreenView.h"
#include "views/screens/components/lesson/ILessonScreen.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class ControlPanel;
class DebugPopup;
class HintSoundVO;
class ILecturePlayer;
class IMoviePlayer;
class IPSPlayer;
class LessonGrade;
class LessonInfo;
class LessonProblemNavigation;
class LessonSession;
class LessonUI;
class LoadingWithProgressView;
class Scratchpad;
class Notepad;
class ProblemDataCollection;
class RestoreLesson;
class UserPreference;
class WallpaperView;

// The screen a student works a lesson or a test on: three movie players
// behind one playback bar, the lesson chrome, the layers of the overlays.
// It turns a selection in the lesson's problem list into the right player
// and runs the arrows; everything else it reports as bubbling events and
// leaves to the controller. Its parts see it as an ILessonScreen, the popups
// as the place of the lesson popups.
class LessonView : public QVScreenView, public ILessonScreen, public ILessonPopupPlacement {
public:
    static constexpr const char* BODY_CLASS = "LessonViewUI";

    // services: as the view manager hands them (ScreenServices.h).
    explicit LessonView(std::shared_ptr<ScreenServices> services = nullptr);
    ~LessonView() override;

    // The lesson's state: made with the screen and gone with it.
    LessonSession& session() const override { return *_session; }

    // ---- Creation and data
    // With restore and a record holding all three players, takes those;
    // otherwise makes new ones.
    void initializePlayers(bool restore, const RestoreLesson* saved = nullptr);
    void setPreferences(const UserPreference& prefs);
    void initializeView();
    void initializeData(std::shared_ptr<LessonGrade> lesson);
    const std::shared_ptr<LessonGrade>& getLessonInfo() const { return _currentLessonInfo; }

    IPSPlayer* getProblemSetPlayer() const override { return _psPlayer; }
    ILecturePlayer* getLecturePlayer() const { return _lecturePlayer; }
    IMoviePlayer* getSolutionPlayer() const { return _solutionPlayer; }
    IMoviePlayer* currentPlayer() const { return _currentPlayer; }
    bool usingProblemSetPlayer() const override;
    bool usingLecturePlayer() const;
    bool usingSolutionPlayer() const;

    // ---- Players and selection
    void changeProblem();
    void loadLessonLectureQuiz(const LessonInfo& lesson);
    void loadSound(const LessonInfo& lesson, bool alternate = false, bool hintSound = false,
                   bool pausedOnLoad = false) override;
    void processNextButton() { processNavigationArrow(false); }
    void processPrevButton() { processNavigationArrow(true); }
    void startQuiz();
    void startLessonAfterLecture();
    void watchSolution();
    void loadSolution();
    void loadSolutionByFileName(const std::string& path);
    void restoreProblem();
    void stopCurrentPlayerSound();
    // For a step that replays the problem audio from its start; none does yet.
    void stopAndRewindCurrentPlayerSound();
    void stopCurrentQuestion();
    void externalPause();
    void externalResume();
    void enableNavButtons(bool flag);
    void enable(bool flag) override;

    // ---- Hints
    void showHintButton(const std::optional<std::vector<bool>>& soundFlags, const std::vector<HintSoundVO>& sounds,
                        bool animated = true, bool useSounds = true);
    void hideHintButton();
    bool hintBtnActive() const { return _hintBtnActive; }
    // The package address of a hint sound; none for a name that is not a
    // plain file name (it comes from the server's tables).
    static std::optional<std::string> hintSoundAddress(const std::string& name);

    // ---- Problem grid
    void processShowNavigation(const std::shared_ptr<LessonGrade>& lesson);
    void processCloseNavigation();
    LessonProblemNavigation* getNavigationView() const { return _navigation.get(); }

    // ---- Overlay flag and end
    bool getCreateMainUIAfterRemove() const { return _createMainUIAfterRemove; }
    void setCreateMainUIAfterRemove(bool flag) { _createMainUIAfterRemove = flag; }
    void dispose();

    // ---- Overlays: scratchpad, wallpaper chooser, loading view
    static constexpr double CONTROL_PANEL_X = 809;
    static constexpr double CONTROL_PANEL_Y = 20;
    ControlPanel* controlPanel() const { return _controlPanel.get(); }
    void enableWPButton(bool flag);
    void processShowScratchpad();
    // The controller saved the drawing: records whether the input panel is
    // built again and asks for the scratchpad to close.
    void removeScratchpad(bool recreate = true);
    void processRemoveScratchpad();
    const std::shared_ptr<Scratchpad>& getScratchpad() const { return _scratchpad; }
    void processShowWallpaperView();
    void processHideWallpaperView();
    // Nothing calls it: the rewards road takes the chooser typed, through wallpaperChooser.
    platform::Container* getWallpaperView() const { return _wallpaperView.get(); }
    std::shared_ptr<WallpaperView> wallpaperChooser() const;
    // Puts the wallpaper controller's wallpaper over the plain paper, fitted
    // to the screen, and starts its buddy where buddies react.
    void resizeWallpaper();
    // Content is played from the content host (off in this build: both
    // loading operations then do nothing).
    static void setOnlineContent(bool on) { s_onlineContent = on; }
    void showLoadingAnimation(bool show);
    void updateLoadingMessage(const std::string& text);
    LoadingWithProgressView* loadingView() const { return _loadingView.get(); }
    void hideForDownload();
    void showAfterDownload();

    // ---- End of the lesson
    // type 1 a lesson, 2 the course, 0 clears the congratulations at once.
    void showEndOfLesson(int type, int delayMs = 0);
    void showEndOfLessonSelect(int delayMs = 0);
    // The body's fade-in: Home is ignored for its first second.
    static constexpr int64_t BODY_EFFECT_MS = 1000;
    bool isUsingEffect() const;

    // ---- Layers
    platform::Container& layer(const std::string& name) const override;
    LessonUI* lessonViewUI() const { return _lessonViewUI.get(); }
    const std::shared_ptr<DebugPopup>& debugPopup() const { return _debugPopup; }
    Notepad* notepad() const override;
    // Beside the notecard, over the content holder.
    IPopupView::LessonPlacement lessonPlacement() const override;
    const std::shared_ptr<platform::Container>& assetForm() const { return _assetForm; }

    // The lesson names a Bonus Round and has its problems.
    bool hasBonusRound() const;

protected:
    void onRemoving() override;

private:
    void showLessonOverWallpaperChooser(bool show);
    void homePressed();
    void wireControlPanel();
    void endOfLesson(int type);
    // The parts a download hides while the loading view shows.
    void showDownloadHiddenParts(bool show);
    void launchCongrats(int type);
    void congratsFinished(platform::Event& event);
    void afterDelay(int delayMs, std::function<void()> step);
    void processNavigationArrow(bool previous);
    void selectIndex(int index);
    std::shared_ptr<ProblemDataCollection> problemData() const;
    void setCurrent(IMoviePlayer* player);
    platform::DisplayItem* itemOf(IMoviePlayer* player) const;

    std::shared_ptr<platform::DisplayItem> _lectureItem;
    std::shared_ptr<platform::DisplayItem> _psItem;
    std::shared_ptr<platform::DisplayItem> _solutionItem;
    ILecturePlayer* _lecturePlayer = nullptr;
    IPSPlayer* _psPlayer = nullptr;
    IMoviePlayer* _solutionPlayer = nullptr;
    IMoviePlayer* _currentPlayer = nullptr;

    std::unique_ptr<LessonSession> _session;
    std::shared_ptr<LessonGrade> _currentLessonInfo;
    std::unique_ptr<UserPreference> _userPreferences;
    std::shared_ptr<platform::Container> _assetForm;
    std::shared_ptr<platform::Clip> _body;
    std::unique_ptr<LessonUI> _lessonViewUI;
    std::shared_ptr<platform::Clip> _hintWindow;
    std::shared_ptr<LessonProblemNavigation> _navigation;
    std::shared_ptr<ControlPanel> _controlPanel;
    std::shared_ptr<Scratchpad> _scratchpad;
    std::shared_ptr<platform::Container> _wallpaperView;
    // Whether each lesson layer over the open chooser was shown before it opened.
    std::vector<bool> _layersUnderChooser;
    std::shared_ptr<platform::DisplayItem> _wpBackground;
    std::shared_ptr<LoadingWithProgressView> _loadingView;
    std::shared_ptr<DebugPopup> _debugPopup;
    platform::ListenerScope _wallpaperListeners;
    platform::ListenerScope _congratsListeners;
    int _endOfLessonTimer = 0;
    int64_t _createdAt = -1;
    static bool s_onlineContent;
    bool _hintBtnActive = false;
    bool _externalPaused = false;
    bool _createMainUIAfterRemove = false;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
