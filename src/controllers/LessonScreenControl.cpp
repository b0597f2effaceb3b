/*
 * Carries out what the controller asks of the lesson screen and answers the model's questions
 * about the lesson in progress. Screen, navigator, card and player are looked up again through the
 * RoadContext at each call and not cached, so a replaced lesson screen is picked up at once; a
 * failed lookup gives a neutral answer such as false, null or empty. The model's side goes through
 * two stateless service objects that read one file-wide pointer, s_answering, which a controller
 * sets at its start and must withdraw before its roads are destroyed. Around a submission,
 * prepareForSubmit switches input off and restoreProblem switches it on again.
 */
#include "controllers/LessonScreenControl.h"

#include "components/movieplayer/IPSPlayer.h"
#include "controllers/RoadContext.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/LessonConfigData.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "popups/PopupManager.h"
#include "problemtypes/PSUtility.h"
#include "utils/JsonNumber.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "views/screens/components/scratchpad/Scratchpad.h"

namespace qv {

namespace {

// Null stands for a missing model, a missing grade store and no active lesson alike, so callers
// need one check.
std::shared_ptr<LessonGrade> activeLessonGrade(const QVModel* model)
{
    auto grades = model ? model->getGradeData() : nullptr;
    return grades ? grades->activeLessonGrade() : nullptr;
}

// The list is reached through the navigator, so a non-null result also means that the view has a
// navigator. answerCardFacts builds on this.
std::shared_ptr<ProblemDataCollection> problemListOf(const QVView* view)
{
    auto n = LessonSession::navigatorOf(view);
    return n ? n->getProblemData() : nullptr;
}

// The roads the model's questions go to; none before a controller starts
// and after it goes.
const RoadContext* s_answering = nullptr;

// The navigator's selection as the model reads it (frame labels, audio and
// solution names, log records).
class NavigatorSelection : public INavigatorServices {
public:
    // Copies the navigator's JSON grid item into a typed GridItem. Anything but a filled JSON
    // object counts as no selection, so an empty object never turns into a GridItem with blank
    // fields.
    std::optional<GridItem> selectedGridItem() override
    {
        auto n = s_answering ? LessonSession::navigatorOf(s_answering->view()) : nullptr;
        if (!n)
            return std::nullopt;
        const Json item = n->getSelectedPSGridItem();
        if (!item.is_object() || item.empty())
            return std::nullopt;
        GridItem out;
        // A key that is absent or holds something other than text gives an empty string: an item
        // with the number 3 under "label" leaves the label empty, and the other fields are still
        // read.
        auto text = [&](const char* key) {
            auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        out.label = text("label");
        out.type = text("type");
        out.practiceLetter = text("practiceLetter");
        out.framelabel = text("framelabel");
        // Without a usable number in the item, typenum keeps the default that GridItem gives it.
        if (auto num = JsonNumber::member(item, "typenum"))
            out.typenum = *num;
        return out;
    }
    // The index is tested before the current problem is fetched, since a negative one means
    // nothing is selected in the grid. A blank lti is reported as none, so a returned value is
    // never empty.
    std::optional<std::string> shownProblemLti() override
    {
        auto list = s_answering ? problemListOf(s_answering->view()) : nullptr;
        if (!list || list->getSelectedIndexForGrid() < 0)
            return std::nullopt;
        auto problem = list->getCurrentProblem();
        if (!problem || problem->lti.empty())
            return std::nullopt;
        return problem->lti;
    }
};

// The lesson being worked on, from the grade store.
class ActiveLesson : public ILessonServices {
public:
    std::optional<LessonInfo> activeLesson() override
    {
        auto lesson = activeLessonGrade(model());
        return lesson ? lesson->getLessonInfo() : std::nullopt;
    }
    // Needs the configuration as well as the grade; a lesson without one, or with a blank lti, has
    // no value to report.
    std::optional<std::string> activeGradeLti() override
    {
        auto lesson = activeLessonGrade(model());
        if (!lesson || !lesson->lessonConfig || lesson->lessonConfig->lti.empty())
            return std::nullopt;
        return lesson->lessonConfig->lti;
    }
    // Returns 0 without a lesson or its configuration, which bonusProblemTexts reads as no bonus
    // round.
    int bonusRoundNumber() override
    {
        auto lesson = activeLessonGrade(model());
        return lesson && lesson->lessonConfig ? lesson->lessonConfig->thenbonus : 0;
    }
    // The loaded configuration's bonus problems, when it is the active lesson's.
    std::vector<std::string> bonusProblemTexts() override
    {
        std::vector<std::string> out;
        auto* current = model();
        auto config = current ? current->getLessonConfigData() : nullptr;
        // The active lesson's own bonus number is the gate: even with a configuration loaded, a
        // number of 0 or less gives an empty list.
        if (!config || bonusRoundNumber() <= 0)
            return out;
        // Questions without text are skipped, so positions in the result need not match those in
        // the configuration: of three questions with the second blank, two texts come back and the
        // third question is at index 1.
        for (const auto& problem : config->getBonusRoundQuestions())
            if (problem.problem && !problem.problem->empty())
                out.push_back(*problem.problem);
        return out;
    }

private:
    static QVModel* model() { return s_answering ? s_answering->model() : nullptr; }
};

} // namespace

// The service keeps no state and reads s_answering at each question, so it can be created before a
// controller starts and stays usable when another one takes over.
std::shared_ptr<INavigatorServices> LessonScreenControl::navigatorServices()
{
    return std::make_shared<NavigatorSelection>();
}

std::shared_ptr<ILessonServices> LessonScreenControl::lessonServices() { return std::make_shared<ActiveLesson>(); }

// The first roads to register win and later ones are ignored until those stop. Only the address is
// kept, so the roads must stay alive until stopAnsweringModel is called with the same object.
void LessonScreenControl::answerModelFrom(const RoadContext& roads)
{
    if (!s_answering)
        s_answering = &roads;
}

void LessonScreenControl::stopAnsweringModel(const RoadContext& roads)
{
    // Comparing addresses keeps roads that were never accepted from silencing the ones that
    // answer: if A registered first and B was ignored, B's stop leaves A in place.
    if (s_answering == &roads)
        s_answering = nullptr;
}

std::optional<LessonInfo> LessonScreenControl::lessonInfo() const
{
    auto lesson = activeLessonGrade(_roads.model());
    return lesson ? lesson->getLessonInfo() : std::nullopt;
}

std::shared_ptr<ProblemNavi> LessonScreenControl::navi() const { return LessonSession::navigatorOf(_roads.view()); }

std::shared_ptr<ProblemDataCollection> LessonScreenControl::problemList() const
{
    return problemListOf(_roads.view());
}

std::shared_ptr<LessonView> LessonScreenControl::screen() const
{
    auto* view = _roads.view();
    return view ? view->lessonScreen() : nullptr;
}

// The raw pointer does not keep the card alive; callers here use it at once and do not store it.
Notepad* LessonScreenControl::card() const
{
    auto s = screen();
    return s ? s->notepad() : nullptr;
}

IPSPlayer* LessonScreenControl::problemSetPlayer() const
{
    auto s = screen();
    return s ? s->getProblemSetPlayer() : nullptr;
}

void LessonScreenControl::stopCurrentSound()
{
    if (auto s = screen())
        s->stopCurrentPlayerSound();
}

bool LessonScreenControl::currentProblemIsProof()
{
    auto n = navi();
    return n && n->getProblemType() == "MIX_PROOF";
}

// Works only when the popup on show is a Container; with another kind of window, or none, the
// navigator is not told anything.
void LessonScreenControl::setPopupAnswer()
{
    auto popups = _roads.popups();
    auto dialog = popups ? std::dynamic_pointer_cast<platform::Container>(popups->popupWindow()) : nullptr;
    if (auto n = navi(); n && dialog)
        n->setPopupAnswer(dialog);
}

std::string LessonScreenControl::currentProblemLti()
{
    auto list = problemList();
    return list ? list->getCurrentProblem()->lti : std::string();
}

bool LessonScreenControl::isProblemComplete()
{
    auto n = navi();
    return n && n->isProblemComplete();
}

bool LessonScreenControl::isTwoFrameQuestion()
{
    auto n = navi();
    return n && n->getIsTwoFrameQuestion();
}

bool LessonScreenControl::isTwoFrameStartPage()
{
    auto n = navi();
    return n && n->getIsTwoFrameStartPage();
}

void LessonScreenControl::showTwoPageAssets(bool show)
{
    if (auto n = navi())
        n->showTwoPageAssets(show);
}

void LessonScreenControl::twoPageNextClick()
{
    if (auto n = navi())
        n->twoPageNextClick();
}

// Clears the way for something shown over the problem; restoreInLessonProblem is the counterpart.
// The alerts and the small keyboard are reached through the roads, so they are removed even when
// there is no navigator.
void LessonScreenControl::hideInLessonProblem()
{
    _roads.alerts().remove();
    if (auto popups = _roads.popups()) {
        popups->removeSmallKeyboard();
        popups->showKeyboardIcon(false);
    }
    if (auto n = navi()) {
        n->removeUI();
        // Not every problem's movie has a child named "puzzle1"; without it there is nothing to
        // hide here or to show again later.
        if (auto movie = n->getContentMovie())
            if (auto puzzle = movie->childByName("puzzle1"))
                puzzle->setVisible(false);
    }
}

// Needs both the screen, which holds the flag for a removed UI, and the navigator, which rebuilds
// it.
void LessonScreenControl::restoreInLessonProblem()
{
    auto s = screen();
    auto n = navi();
    if (!s || !n)
        return;
    // The UI is rebuilt only if the screen asked for it. Clearing the flag first makes the request
    // good for one rebuild, so a second restore does not build the UI again.
    if (s->getCreateMainUIAfterRemove()) {
        s->setCreateMainUIAfterRemove(false);
        n->recreateUI();
    }
    if (auto movie = n->getContentMovie())
        if (auto puzzle = movie->childByName("puzzle1"))
            puzzle->setVisible(true);
    // Comes last, so that the two-page parts are shown after any rebuild of the UI.
    if (n->getIsTwoFrameQuestion())
        n->showTwoPageAssets(true);
}

std::shared_ptr<Scratchpad> LessonScreenControl::scratchpad()
{
    auto s = screen();
    return s ? s->getScratchpad() : nullptr;
}

void LessonScreenControl::processShowScratchpad()
{
    if (auto s = screen())
        s->processShowScratchpad();
}

void LessonScreenControl::removeScratchpad(bool rebuild)
{
    if (auto s = screen())
        s->removeScratchpad(rebuild);
}

void LessonScreenControl::processRemoveScratchpad()
{
    if (auto s = screen())
        s->processRemoveScratchpad();
}

void LessonScreenControl::startFromScratchpad(Scratchpad& pad)
{
    auto s = screen();
    auto n = navi();
    // A pad that is no longer the screen's present one is ignored, so a late call from a replaced
    // scratchpad cannot move the problem.
    if (!s || !n || s->getScratchpad().get() != &pad)
        return;
    // The panel keeps its place over the problem inside the scratchpad.
    const auto& content = s->layer("contentContainer");
    n->startFromScratchpad(s->getScratchpad(), content.x(), content.y());
}

bool LessonScreenControl::isMenuView()
{
    auto* card = LessonSession::cardOf(_roads.view());
    return card && card->isMenuView();
}

void LessonScreenControl::removeUI(bool scratchpadCopy)
{
    if (auto n = navi())
        n->removeUI(scratchpadCopy);
}

void LessonScreenControl::removeScratchpadAnswer()
{
    if (auto n = navi())
        n->removeScratchpadAnswer();
}

void LessonScreenControl::setWorkingAnswer()
{
    if (auto n = navi())
        n->setWorkingAnswer();
}

void LessonScreenControl::removeSmallKeypad()
{
    if (auto popups = _roads.popups())
        popups->removeSmallKeyboard();
}

// Goes to the navigator alone and needs no open lesson screen of its own accord; the lesson
// opening calls it before startLessonView.
void LessonScreenControl::refreshProblemList()
{
    if (auto n = navi())
        n->refreshData();
}

bool LessonScreenControl::startLessonView()
{
    auto* view = _roads.view();
    if (!view)
        return false;
    // Only one lesson screen is ever on the stack: the old one goes first.
    if (view->isLessonView())
        view->removeCurrentView();
    return view->addLessonView() != nullptr;
}

// Gathers the facts in one pass. Without a valid selection the result goes back early with hasItem
// not set, but isQuiz is filled in already because it depends only on the active lesson.
ILessonScreenControl::AnswerCardFacts LessonScreenControl::answerCardFacts()
{
    AnswerCardFacts facts;
    auto list = problemList();
    auto lesson = activeLessonGrade(_roads.model());
    facts.isQuiz = lesson && lesson->lessonConfig && lesson->lessonConfig->isQuiz;
    if (!list)
        return facts;
    const int index = list->getSelectedIndexForGrid();
    const auto& problems = list->getProblemData();
    // Past this check the index is valid for problems: with 10 entries, 0 to 9 go on, while -1 and
    // 10 return early.
    if (index < 0 || index >= static_cast<int>(problems.size()))
        return facts;
    // The navigator exists here because the list above was obtained from it.
    const Json item = navi()->getSelectedPSGridItem();
    facts.hasItem = true;
    facts.index = index;
    facts.lecture = item.value("type", std::string()) == "lecture";
    const auto& record = problems[static_cast<size_t>(index)];
    facts.attempts = record->field_attempts;
    facts.status = record->field_problems;
    facts.hasBeenAnswered = record->hasBeenAnswered();
    facts.nextUnansweredInRange = list->getNextUnansweredInRange(0, list->getFirstIndexForGrid(),
                                                                 list->getLastIndexForGrid());
    const int first = list->getFirstIndexForGrid();
    // The grid's first index is checked separately, as a valid selection says nothing about it;
    // out of range, firstStatus keeps its default.
    if (first >= 0 && first < static_cast<int>(problems.size()))
        facts.firstStatus = problems[static_cast<size_t>(first)]->field_problems;
    facts.customContent = PSUtility::isProblemCustomContent(navi()->getProblemType());
    return facts;
}

std::shared_ptr<platform::Container> LessonScreenControl::playerArea()
{
    auto s = screen();
    return s ? s->childAs<platform::Container>("contentContainer") : nullptr;
}

std::shared_ptr<platform::Container> LessonScreenControl::menuArea()
{
    auto s = screen();
    return s ? s->childAs<platform::Container>("menuContainer") : nullptr;
}

bool LessonScreenControl::hasCurrentPlayer()
{
    auto s = screen();
    return s && s->currentPlayer();
}

void LessonScreenControl::hideCurrentPlayer()
{
    if (auto s = screen(); s && s->currentPlayer())
        s->currentPlayer()->hide(false);
}

void LessonScreenControl::unhideCurrentPlayer()
{
    if (auto s = screen(); s && s->currentPlayer())
        s->currentPlayer()->unhide();
}

void LessonScreenControl::showTitleOnly()
{
    if (auto* ps = problemSetPlayer())
        ps->showTitleOnly(true);
}

void LessonScreenControl::showAnswerContainer(bool show)
{
    if (auto* c = card())
        if (auto container = c->answerContainer())
            container->setVisible(show);
}

void LessonScreenControl::feedbackSetup(bool secondChance, bool customContent)
{
    if (auto* c = card())
        c->feedbackSetup(secondChance, customContent);
}

void LessonScreenControl::enableFlip(bool on)
{
    if (auto* c = card()) {
        if (on)
            c->enableFlip();
        else
            c->disableFlip();
    }
}

// No card counts as the front side, so true does not prove that a card exists.
bool LessonScreenControl::notecardOnFront()
{
    auto* c = card();
    return !c || c->isCardFront();
}

// First step of a submission: sound, navigation, keypad and submit handlers go off. restoreProblem
// turns navigation and the handlers back on, so a path that skips it leaves the problem without
// them.
void LessonScreenControl::prepareForSubmit()
{
    if (auto* ps = problemSetPlayer()) {
        ps->stopSound();
        ps->enableNavigation(false);
    }
    removeSmallKeypad();
    if (auto n = navi())
        n->removeSubmitHandlers();
}

void LessonScreenControl::processSubmitAnswer()
{
    auto n = navi();
    auto lesson = activeLessonGrade(_roads.model());
    if (!n || !lesson)
        return;
    // The list receives the student's answer from the active grade before the navigator processes
    // the submission, so the problem data is up to date by then.
    if (auto list = n->getProblemData())
        list->updateCurrentAnswer(lesson->currentUserAnswer);
    n->processSubmitAnswer(lesson->getLessonInfo());
}

void LessonScreenControl::restoreProblem()
{
    // Runs first because it may recreate the UI; the player and the submit handlers are then
    // restored on top of the finished UI.
    restoreInLessonProblem();
    if (auto* ps = problemSetPlayer()) {
        ps->restore();
        ps->enableNavigation(true);
    }
    if (auto n = navi()) {
        n->restoreSubmitHandlers();
        n->restoreProblem();
    }
}

} // namespace qv
