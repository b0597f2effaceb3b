#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"
#include "views/QVScreenView.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class HintSoundVO;
class ILecturePlayer;
class IMoviePlayer;
class IPSPlayer;
class LessonGrade;
class LessonInfo;
class LessonProblemNavigation;
class LessonUI;
class Notepad;
class ProblemDataCollection;
class RestoreLesson;
class UserPreference;

// Where the lesson's stored content lies, as paths relative to the storage
// folder. The lesson module fills it with the content file-name scheme.
class ILessonContentPaths {
public:
    virtual ~ILessonContentPaths() = default;
    // The lecture movie, or the lesson's (or test's) problem-set movie.
    virtual std::string movieFile(const LessonInfo& lesson, bool lecture) = 0;
    // The lesson's audio folder, ending in "/".
    virtual std::string audioFolder(const LessonInfo& lesson) = 0;
    // The selected problem's audio (alternate: its hint audio).
    virtual std::string problemAudioFile(const LessonInfo& lesson, bool alternate) = 0;
    // The response audio of the lecture question just answered.
    virtual std::string lectureAudioFile(const LessonInfo& lesson) = 0;
};

// The screen a student works a lesson or a test on: three movie players
// behind one playback bar, the lesson chrome, the layers of the overlays.
// It turns a selection in the lesson's problem list into the right player
// and runs the arrows; everything else it reports as bubbling events and
// leaves to the controller.
class LessonView : public QVScreenView {
public:
    static inline Seam<ILessonContentPaths> paths{"LessonView.paths"};
    static constexpr const char* BODY_CLASS = "LessonViewUI";

    LessonView();
    ~LessonView() override;

    // ---- Creation and data
    // With restore and a record holding all three players, takes those;
    // otherwise makes new ones.
    void initializePlayers(bool restore, const RestoreLesson* saved = nullptr);
    void setPreferences(const UserPreference& prefs);
    void initializeView();
    void initializeData(std::shared_ptr<LessonGrade> lesson);
    const std::shared_ptr<LessonGrade>& getLessonInfo() const { return _currentLessonInfo; }

    IPSPlayer* getProblemSetPlayer() const { return _psPlayer; }
    ILecturePlayer* getLecturePlayer() const { return _lecturePlayer; }
    IMoviePlayer* getSolutionPlayer() const { return _solutionPlayer; }
    IMoviePlayer* currentPlayer() const { return _currentPlayer; }
    bool usingProblemSetPlayer() const;
    bool usingLecturePlayer() const;
    bool usingSolutionPlayer() const;

    // ---- Players and selection
    void changeProblem();
    void loadLessonLectureQuiz(const LessonInfo& lesson);
    void loadSound(const LessonInfo& lesson, bool alternate = false, bool hintSound = false,
                   bool pausedOnLoad = false);
    void processNextButton() { processNavigationArrow(false); }
    void processPrevButton() { processNavigationArrow(true); }
    void startQuiz();
    void startLessonAfterLecture();
    void watchSolution();
    void loadSolution();
    void loadSolutionByFileName(const std::string& path);
    void restoreProblem();
    void stopCurrentPlayerSound();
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

    // ---- Layers
    platform::Container& layer(const std::string& name) const;
    LessonUI* lessonViewUI() const { return _lessonViewUI.get(); }
    Notepad* notepad() const;
    const std::shared_ptr<platform::Container>& assetForm() const { return _assetForm; }

private:
    void processNavigationArrow(bool previous);
    void selectIndex(int index);
    std::shared_ptr<ProblemDataCollection> problemData() const;
    void setCurrent(IMoviePlayer* player);
    void showBar(bool show);
    platform::DisplayItem* itemOf(IMoviePlayer* player) const;

    std::shared_ptr<platform::DisplayItem> _lectureItem;
    std::shared_ptr<platform::DisplayItem> _psItem;
    std::shared_ptr<platform::DisplayItem> _solutionItem;
    ILecturePlayer* _lecturePlayer = nullptr;
    IPSPlayer* _psPlayer = nullptr;
    IMoviePlayer* _solutionPlayer = nullptr;
    IMoviePlayer* _currentPlayer = nullptr;

    std::shared_ptr<LessonGrade> _currentLessonInfo;
    std::unique_ptr<UserPreference> _userPreferences;
    std::shared_ptr<platform::Container> _assetForm;
    std::shared_ptr<platform::Clip> _body;
    std::unique_ptr<LessonUI> _lessonViewUI;
    std::shared_ptr<platform::Clip> _hintWindow;
    std::shared_ptr<LessonProblemNavigation> _navigation;
    bool _hintBtnActive = false;
    bool _externalPaused = false;
    bool _createMainUIAfterRemove = false;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
