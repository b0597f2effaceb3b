#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/JsonFwd.h"
#include "platform/events/ListenerScope.h"
#include "problemtypes/ProblemClassFactory.h"
#include "utils/Seam.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class AnnouncerFeedback;
class FauxTextInputs;
class IPSPlayer;
class IProblemSet;
class LessonGrade;
class PSProbConfig;
class PopupManager;
class ProblemData;
class ProblemDataCollection;
class UserPreference;
struct ScreenServices;

// What the navigator reads of the rest of the application: the active
// lesson, its problem configurations and names, the server log, the
// wallpaper buddy's reactions and the popup manager. The lesson module fills
// it from the model.
class IProblemNaviModel {
public:
    virtual ~IProblemNaviModel() = default;
    virtual std::shared_ptr<LessonGrade> activeLessonGrade() = 0;
    // "L12_" or "Q4_".
    virtual std::string lessonSpecificPrefix() = 0;
    // The configuration stored under a frame label; null for none.
    virtual const PSProbConfig* problemConfig(const std::string& frameLabel) = 0;
    virtual void sendLog(const std::string& category, const std::string& message) = 0;
    // The input-panel clip map: the class name for a key (the key itself unmapped).
    virtual std::string panelClassName(const std::string& key) { return key; }
    // A fresh instance of a clip class of the application's class domain, or null.
    virtual std::shared_ptr<platform::Clip> createClip(const std::string& className) = 0;
    virtual bool traceProbConfig() { return false; }
    // The buddy is interactive and does not ignore this kind of answer.
    virtual bool buddyShouldReact(bool /*correct*/) { return false; }
    virtual void buddyReact(bool /*correct*/) {}
    // The popup manager whose drag bound the input panel takes over the scratchpad.
    virtual PopupManager* popups() { return nullptr; }
};

// The problem navigator of the lesson screen's session: it runs the one problem
// the problem-set player shows, builds its input panel and problem type,
// keeps the unsubmitted answer while the panel is away, and takes the
// answer through the second-chance rule to the answer display. The
// controller calls it in a fixed order and answers the events it sends;
// saving is the controller's.
class ProblemNavi : public QVBaseClass {
public:
    static inline Seam<IProblemNaviModel> model{"ProblemNavi.model"};

    static constexpr double PANEL_X = 12;
    static constexpr double PANEL_Y = 335;
    static constexpr const char* PROMPT_SECOND_CHANCE = "PROMPT_SECOND_CHANCE";
    static constexpr const char* NO_SECOND_CHANCE = "NO_SECOND_CHANCE";

    // services: the lesson screen's (ScreenServices.h), handed on to every
    // problem type the navigator builds.
    explicit ProblemNavi(std::shared_ptr<ScreenServices> services = nullptr);
    ~ProblemNavi() override;

    // ---- Problem list and configuration
    const std::shared_ptr<ProblemDataCollection>& getProblemData() const { return _problemDataCollection; }
    void refreshData(int gridIndex = -1);
    // The navigator item at the selected grid index (label, type, typenum,
    // practiceLetter, framelabel); an empty object when there is none.
    Json getSelectedPSGridItem() const;
    void updateLessonConfig(std::optional<UserPreference> prefs);
    void updateMainMC(IPSPlayer* player);
    void setCurrentFrameLabel(std::string label) { _currentFrameLabel = std::move(label); }
    const std::string& currentFrameLabel() const { return _currentFrameLabel; }
    // The input-panel key: lesson prefix + "User" + short label.
    std::string panelKey() const;

    // ---- Problem start
    void start(IPSPlayer* player, std::function<bool()> playingChecker);
    // The problem type of that name, from the closed registry; none for an
    // unknown name.
    std::optional<ProblemClassFactory::ProblemClass> createProblemClass(const std::string& typeName) const;
    // Builds the panel and the problem object; without a class the problem
    // shows locked over an empty panel and a server log record is sent.
    void setProblemClassObject(std::optional<ProblemClassFactory::ProblemClass> problemClass);
    IProblemSet* getProblemClass() const { return _problemClassObj.get(); }
    const std::shared_ptr<platform::Clip>& getContentMovie() const { return _mainMC; }
    const std::string& getProblemType() const { return _problemType; }
    unsigned getTextInputCount() const { return _textCount; }
    bool getIsKeyboardQuestion() const { return _isKeyboardQuestion; }
    bool getIsTwoFrameQuestion() const { return _isTwoFrame; }
    bool getIsTwoFrameStartPage() const;
    const std::shared_ptr<platform::Clip>& currentUserInput() const { return _currentUserInput; }

    // ---- Two-page problems and toggles
    void showTwoPageAssets(bool show);
    void initTwoPageNext();
    void initTwoPagePrev();
    void twoPageNextClick();
    void twoPagePrevClick();
    void sendSpecialContentEvent(const std::string& name = "EVENT_VIEW_PROBNAV_SPECIAL_CONTENT");

    // ---- Puzzle
    bool hasPuzzle() const;
    void initPuzzle();

    // ---- Panel away and back
    void showProblemAssets(bool show);
    void removeUI(bool scratchpadCopy = false);
    void removeScratchpadAnswer();
    void recreateUI();
    void startFromScratchpad(std::shared_ptr<platform::Container> group, double x, double y);
    void setWorkingAnswer();
    void clearWorkingAnswer() { workingAnswer.clear(); }
    void lockProblemInput();
    void unlockProblemInput();
    void restoreSubmitHandlers();
    void removeSubmitHandlers();
    void removeAllListeners();
    bool isProblemComplete() const;
    void traceProblemConfig();

    // ---- Submission, second chance, give-up and answer display
    static bool checkSecondChance(const std::optional<LessonInfo>& entry, const std::optional<UserPreference>& prefs);
    void customAnswerSubmit(int score, const std::string& answer, bool forceCompleted = false);
    bool proofViewAnswer() const { return _noSwap && _noSecondChanceProof; }
    // The shown problem as it will be after this submission, worked out on a
    // copy. A give-up passes score 0: the last score of another problem must
    // never make a given-up problem count as right.
    std::shared_ptr<ProblemData> getUpdatedGrade(std::optional<int> score = std::nullopt) const;
    void processSubmitAnswer(const std::optional<LessonInfo>& entry);
    void processSubmitAnswerDisplay(const std::optional<LessonInfo>& entry);
    const std::string& getSwapViewMode() const { return _swapViewMode; }
    bool getDoneWrong() const { return _doneWrong; }
    bool getPlayAnnouncer() const { return _playAnnouncer; }
    int getSubmittedScore() const { return _submittedScore; }
    void showAnswer(const std::optional<LessonInfo>& entry = std::nullopt);
    void restoreProblem();
    void hintSolutionViewed(bool hint);
    const std::string& getAnswerErrorLabel() const { return _errorAnswerLabel; }
    void playAnswerErrorSound();
    void closePopupAndSound();
    void refocus();
    bool submittedCorrect() const;
    void prepareCorrectAnswer(const std::shared_ptr<platform::Clip>& display);
    void setPopupAnswer(const std::shared_ptr<platform::Container>& dialogBox);
    AnnouncerFeedback& announcer() const { return *_announcer; }

    // The notecard's answer container, set by the lesson screen when it
    // builds the card.
    std::shared_ptr<platform::Clip> answerDisplay;
    // The unsubmitted answer, parts joined by "@".
    std::string workingAnswer;

private:
    std::shared_ptr<LessonGrade> lessonGrade() const;
    std::string availableAnswer() const;
    std::shared_ptr<platform::Clip> getMainUserInput(bool reuse);
    void setupFauxInputs();
    void endFauxInputs();
    void panelVisibility();
    void lookForToggleButtons();
    void armButton(const std::string& childName, const std::string& eventName);
    void attachSubmitHandlers();
    void onSubmitAnswer(platform::Event& e);
    void onErrorAnswer(platform::Event& e, const std::string& eventName);
    void disablePagePrev(bool disable);
    void fillScoreLine(const std::shared_ptr<platform::Clip>& display) const;
    std::shared_ptr<ProblemData> currentProblem() const;

    std::shared_ptr<ScreenServices> _services;
    IPSPlayer* _moviePlayer = nullptr;
    std::shared_ptr<platform::Clip> _mainMC;
    std::string _problemType;
    std::shared_ptr<IProblemSet> _problemClassObj;
    std::shared_ptr<platform::Clip> _answerPopupSWC;
    std::shared_ptr<ProblemDataCollection> _problemDataCollection;
    std::shared_ptr<AnnouncerFeedback> _announcer;
    bool _hasPSFrameButtons = false;
    std::shared_ptr<platform::DisplayItem> _popupUI;
    std::shared_ptr<platform::Container> _scratchpad;
    std::string _currentFrameLabel;
    std::string _swapViewMode;
    bool _doneWrong = false;
    bool _playAnnouncer = false;
    std::shared_ptr<platform::Clip> _currentUserInput;
    int _twoPageStartFrame = 1;
    bool _isTwoFrame = false;
    bool _isKeyboardQuestion = false;
    unsigned _textCount = 0;
    std::unique_ptr<UserPreference> _userPrefs;
    std::function<bool()> _playingChecker;
    std::shared_ptr<FauxTextInputs> _fauxTextInputs;
    int _submittedScore = -1;
    bool _noSwap = false;
    bool _noSecondChanceProof = false;
    std::string _errorAnswerLabel;
    ProblemClassFactory _factory;

    platform::ListenerScope _submitHandlers; // submission, error, comma warning
    platform::ListenerScope _keypadHandler;
    platform::ListenerScope _fauxListeners;
    platform::ListenerScope _pageListeners;
    platform::ListenerScope _frameListeners;
    platform::ListenerScope _toggleListeners;
    platform::ListenerScope _announcerListeners;
    uint64_t _specialContentTimer = 0;
};

} // namespace qv
