#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "constants/QVEvents.h"
#include "views/QVBaseClass.h"
#include "views/screens/components/lesson/IAnswerCardScreen.h"

namespace qv {

class PerformanceModel;
struct ScreenServices;

// The answer card of the lesson screen: which state the current item is in
// (from the selected problem's record and the student's preferences), the
// flip between the player side and the menu side, and the layout of the menu
// side for the state. It grades nothing; the controller hears its events and
// drives it after each answer. Each lesson session owns one, so a lesson
// starts with a card that nothing before it has turned.
class MenuController : public QVBaseClass {
public:
    static constexpr std::string_view LECTURE = "LECTURE";
    static constexpr std::string_view UNANSWERED = "UNANSWERED";
    static constexpr std::string_view FIRST_TRIAL = "FIRST_TRIAL";
    static constexpr std::string_view DONE_CORRECT = "DONE_CORRECT";
    static constexpr std::string_view DONE_WRONG = "DONE_WRONG";
    static constexpr std::string_view NO_SECOND_CHANCE = "NO_SECOND_CHANCE";
    static constexpr std::string_view PROMPT_SECOND_CHANCE = "PROMPT_SECOND_CHANCE";
    static constexpr std::string_view NO_SECOND_CHANCE_CORRECT = "NO_SECOND_CHANCEDONE_CORRECT";
    static constexpr std::string_view NO_SECOND_CHANCE_WRONG = "NO_SECOND_CHANCEDONE_WRONG";

    // The events' names are the table's; a literal's data ends in its nul.
    static constexpr const char* EVENT_UPDATE_GRID = QVEvents::EVENT_VIEW_MENU_CONTROLLER_UPDATE_GRID.data();
    static constexpr const char* EVENT_PREP_CORRECT_ANSWER =
        QVEvents::EVENT_VIEW_MENU_CONTROLLER_PREP_CORRECT_ANSWER.data();
    static constexpr const char* EVENT_GOT_CORRECT_ANSWER =
        QVEvents::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER.data();
    static constexpr const char* EVENT_GOT_WRONG_ANSWER = QVEvents::EVENT_VIEW_MENU_CONTROLLER_GOT_WRONG_ANSWER.data();
    static constexpr const char* EVENT_FLIPPED = QVEvents::EVENT_VIEW_MENU_CONTROLLER_FLIPPED.data();

    static constexpr unsigned MOVIE_PLAYER_VIEW = 1;
    static constexpr unsigned MENU_VIEW = 2;
    static constexpr int FLIP_FIRST_MS = 300;
    static constexpr int FLIP_SECOND_MS = 150;
    static constexpr double FLIP_SCALE = 0.9;

    // services: those of the session that owns the card; its view manager's
    // model gives the student's second-chance switches and its ratios the
    // flip, while the view manager lives. performance: in low-quality mode
    // the card turns at once; none: it always animates.
    explicit MenuController(std::shared_ptr<const ScreenServices> services = nullptr,
                            const PerformanceModel* performance = nullptr)
        : _services(std::move(services)), _performance(performance)
    {
    }
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;
    ~MenuController() override;

    // The state from the facts and the second-chance switches.
    static std::string evaluate(const IAnswerCardScreen::AnswerCardFacts& facts, bool secondChanceAssignment,
                                bool secondChanceQuiz, bool forced);
    // The state a card mode leaves: a mode never overrides a finished problem.
    static std::string applyMode(std::string state, std::string_view mode);

    void init(IAnswerCardScreen& lessonView);
    bool isMoviePlayerView() const { return currentView == MOVIE_PLAYER_VIEW; }
    bool isMenuView() const { return currentView == MENU_VIEW; }
    bool swapView(std::string_view mode = {});
    void setState(std::string_view newState);
    void hide();
    void updateMenu();
    std::string getState(bool forced = false) const;
    IAnswerCardScreen* getUpdatedLessonView() const { return lessonView; }
    // Forgets the screen served and stops a flip under way.
    void release();
    bool flipping() const { return _flipTween != 0; }

    std::string state;
    std::string prefixState;
    unsigned currentView = 0;

private:
    void showMenu(bool forced);
    void showAssets();
    void playFlipAnim();
    void quickFlip();
    void onFlip1();
    void onFlip2();
    void secondChanceSwitches(bool& assignment, bool& quiz) const;
    double minScaleRatio() const;

    std::shared_ptr<const ScreenServices> _services;
    const PerformanceModel* _performance = nullptr;
    IAnswerCardScreen* lessonView = nullptr;
    std::shared_ptr<platform::Container> contentContainer;
    std::shared_ptr<platform::Container> menuContainer;
    int _flipTween = 0;
    int _playerTween = 0;
    int _flipSequence = 0;
};

} // namespace qv
