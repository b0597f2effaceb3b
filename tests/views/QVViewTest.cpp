/*
 * Tests QVView, the view manager that sits on a screen navigator and resends chosen events under
 * its own name. Events come from screens, the problem navigator, the answer card or the popup
 * manager, and a table of rows says which sender counts for which event. Relaying starts with
 * init, so most tests push a screen, call init, attach listeners and then send. Other tests cover
 * popups that grey the active screen, typed access to that screen, and the set of services shared
 * with the screens. PopupManager is a singleton, so the fixture destroys it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "components/ComponentsFixtures.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "controllers/QVController.h"
#include "events/WifiToggleEvent.h"
#include "platform/input/InputEvents.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/Alert.h"
#include "popups/ParentAlert.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "popups/PopupManagerHooks.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "views/base/QVScreenView.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"
#include "views/screens/LoginView.h"

using namespace qv;
using namespace qv::platform;

namespace {

// What the controller hands the view manager: the events of its handler
// objects' tables, each with its sender.
const std::vector<RelayedEvent>& relayEvents()
{
    // Kept in a static so that the table is built once and the returned reference stays valid for
    // the whole run.
    static const std::vector<RelayedEvent> events = QVController::screenEvents();
    return events;
}

const std::vector<std::string_view>& relayList()
{
    // The list holds string views, which borrow their characters, so the names have to outlive it.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& event : relayEvents())
            list.push_back(event.name);
        return list;
    }();
    return names;
}

// A screen with one panel (a holder) that sends events from inside it.
class PanelScreen : public QVScreenView {
public:
    explicit PanelScreen(std::string type = "PanelScreen") : QVScreenView(std::move(type))
    {
        panel = std::make_shared<AssetContainer>();
        addChild(panel);
    }
    void enable(bool flag) override
    {
        // The flag is stored before the possible throw, so a call that fails is still counted.
        enables.push_back(flag);
        if (failEnable)
            throw std::runtime_error("broken filter");
    }
    std::shared_ptr<AssetContainer> panel;
    std::vector<bool> enables;
    bool failEnable = false;
};

// Passes for the lesson screen by its type string alone: isLessonView returns true for it although
// the class is only a panel screen.
struct LessonStandIn : PanelScreen {
    LessonStandIn() : PanelScreen("LessonView") {}
};
struct ParentView : PanelScreen {
    ParentView() : PanelScreen("ParentView") {}
};

// Puts a navigator on the stage and a view manager on top of it, but leaves init to each test,
// because some of them check the state before it.
struct ViewManager : screenkit::StageFixture {
    std::shared_ptr<ScreenNavigator> navigator = std::make_shared<ScreenNavigator>();
    std::shared_ptr<QVView> view;
    std::vector<std::string> heard;
    std::vector<const void*> senders;

    ViewManager()
    {
        // The loader returns an error text, and an empty one means the file was loaded.
        for (const char* file : {"alerts.json", "loading.json", "switches.json", "login.json", "dialog.json", "buttons.json", "checkboxes.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        loop.addFrameListener([this] { stage->tick(); });
        // Clears any popup manager left by an earlier test. It has to happen before the view is
        // built and the hooks are made from its popup manager.
        PopupManager::destroyInstance();
        stage->addChild(navigator);
        view = std::make_shared<QVView>(nullptr, navigator);
        view->setRelayedEvents(relayEvents());
        // What the popups module fills at start-up.
        auto hooks = std::make_shared<PopupManagerHooks>(view->getPopupManager());
        DialogBox::keyboardHooks().fill(hooks);
        ParentAlert::remover().fill(hooks);
        PopupDialog::closer().fill(hooks);
    }
    ~ViewManager() override
    {
        // The hook slots are reached through static functions and outlive the fixture. They are
        // emptied first, so that none still holds hooks to the popup manager when it is destroyed.
        DialogBox::keyboardHooks().fill(nullptr);
        ParentAlert::remover().fill(nullptr);
        PopupDialog::closer().fill(nullptr);
        view.reset();
        PopupManager::destroyInstance();
    }

    void listenFor(std::string_view name)
    {
        view->addEventListener(std::string(name), [this](Event& e) {
            heard.push_back(e.type());
            // Stores the sender's address for an identity check only; it is not dereferenced.
            senders.push_back(e.target());
        });
    }
    std::shared_ptr<PanelScreen> pushPanelScreen()
    {
        auto screen = navigator->pushScreen<PanelScreen>();
        loop.pump();
        return screen;
    }
};

} // namespace

TEST_F(ViewManager, everyListedNameBubblingFromAPanelArrivesOnceAsACopyFromTheViewManager)
{
    auto screen = pushPanelScreen();
    view->init();
    // Listens for the whole list at once, so an event that came out twice or under a wrong name
    // would show up as an extra entry.
    for (auto name : relayList())
        listenFor(name);
    for (auto name : relayList()) {
        heard.clear();
        senders.clear();
        screen->panel->dispatch(std::string(name));
        ASSERT_EQ(heard, std::vector<std::string>{std::string(name)}) << name;
        // The target is the view manager and not the panel, which shows that a fresh event was
        // sent.
        EXPECT_EQ(senders[0], view.get()) << name;
    }
}

TEST_F(ViewManager, namesOffTheListAndNonBubblingSendsAreNotRelayed)
{
    auto screen = pushPanelScreen();
    view->init();
    // All four names have a listener, so an empty log means that nothing was relayed and not that
    // nobody was listening.
    for (std::string_view name : {QVEvents::EVENT_VIEW_POPUP_REMOVED, QVEvents::EVENT_MODEL_INITIALIZED,
                                  std::string_view("SOMETHING_ELSE"), QVEvents::EVENT_VIEW_BACK}) {
        listenFor(name);
    }
    screen->panel->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED));
    screen->panel->dispatch(std::string(QVEvents::EVENT_MODEL_INITIALIZED));
    screen->panel->dispatch("SOMETHING_ELSE");
    // Listed, but not bubbling: only the screen could lift it.
    Event quiet(std::string(QVEvents::EVENT_VIEW_BACK), false, false);
    screen->panel->dispatchEvent(quiet);
    EXPECT_TRUE(heard.empty());
    // The screen lifts it.
    screen->eventReDispatch(quiet);
    EXPECT_EQ(heard, std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_BACK)});
}

TEST_F(ViewManager, nothingIsRelayedBeforeInit)
{
    auto screen = pushPanelScreen();
    // The screen is already on the stack and the listener attached; only the call to init is
    // absent.
    listenFor(QVEvents::EVENT_VIEW_BACK);
    screen->panel->dispatch(std::string(QVEvents::EVENT_VIEW_BACK));
    EXPECT_TRUE(heard.empty());
}

// Each sender outside the screen stack is heard for exactly the events whose
// rows name it, whatever their names say.
TEST_F(ViewManager, theSingletonsRelayOnlyTheEventsTheirRowsName)
{
    auto probNav = std::make_shared<EventDispatcher>();
    auto menu = std::make_shared<EventDispatcher>();
    // One source is set before init and another after it, so both orders have to connect.
    view->setProblemNavigator(probNav); // before init
    view->init();
    view->setLessonViewMenuController(menu); // after init
    auto popups = PopupManager::getInstance();
    for (auto name : relayList())
        listenFor(name);

    struct Source {
        EventDispatcher* source;
        EventSender sender;
    };
    for (auto s : {Source{probNav.get(), EventSender::ProblemNavigator}, Source{popups.get(), EventSender::Popups},
                   Source{menu.get(), EventSender::AnswerCard}}) {
        int mine = 0;
        // Each source sends every event in the table, including those that belong to others. It
        // should be heard once where the row names it and not at all elsewhere.
        for (const auto& event : relayEvents()) {
            heard.clear();
            s.source->dispatch(std::string(event.name));
            mine += event.sender == s.sender;
            EXPECT_EQ(heard.size(), event.sender == s.sender ? 1u : 0u) << event.name;
        }
        // Without this, a sender with no rows in the table would pass by expecting silence
        // throughout.
        EXPECT_GT(mine, 0);
    }
    heard.clear();
    popups->dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ViewManager, anEventsSenderIsTakenFromItsRowNotFromItsName)
{
    const std::string turned = "CARD_TURNED", lookalike = "EVENT_VIEW_MENU_CONTROLLER_LOOKALIKE";
    // The names mislead on purpose. The first does not look like a card event but its row says
    // AnswerCard; the second looks like one but its row says Screens. Sent from the card, only the
    // first may come through.
    view->setRelayedEvents({{turned, EventSender::AnswerCard}, {lookalike, EventSender::Screens}});
    auto card = std::make_shared<EventDispatcher>();
    view->setLessonViewMenuController(card);
    view->init();
    listenFor(turned);
    listenFor(lookalike);
    card->dispatch(turned);
    card->dispatch(lookalike);
    EXPECT_EQ(heard, std::vector<std::string>{turned});
}

// Each lesson session brings its own navigator and card: the view manager
// hears only the newest pair and keeps none of them alive.
TEST_F(ViewManager, aNewLessonsNavigatorAndCardReplaceTheLastOnes)
{
    view->init();
    for (auto name : relayList())
        listenFor(name);
    const std::string card = "EVENT_VIEW_MENU_CONTROLLER_FLIPPED";
    const std::string navigator(QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE);
    auto firstCard = std::make_shared<EventDispatcher>();
    auto firstNavigator = std::make_shared<EventDispatcher>();
    view->setLessonViewMenuController(firstCard);
    view->setProblemNavigator(firstNavigator);
    auto secondCard = std::make_shared<EventDispatcher>();
    auto secondNavigator = std::make_shared<EventDispatcher>();
    view->setLessonViewMenuController(secondCard);
    view->setProblemNavigator(secondNavigator);

    // The test still owns the first pair, so their silence shows that the view manager
    // disconnected them, not that they were destroyed.
    heard.clear();
    firstCard->dispatch(card);
    firstNavigator->dispatch(navigator);
    EXPECT_TRUE(heard.empty()) << "lesson 1's pair still speaks";
    secondCard->dispatch(card);
    secondNavigator->dispatch(navigator);
    EXPECT_EQ(heard.size(), 2u);

    // After the resets the test owns neither object. The weak pointer expires only if the view
    // manager holds no owning reference, and its getters must then return null.
    std::weak_ptr<EventDispatcher> gone = secondCard;
    secondCard.reset();
    secondNavigator.reset();
    EXPECT_TRUE(gone.expired()) << "the view manager kept the card alive";
    EXPECT_EQ(view->getLessonViewMenuController(), nullptr);
    EXPECT_EQ(view->getProblemNavi(), nullptr);
}

TEST_F(ViewManager, theWifiToggleIsRelayedWithItsFlag)
{
    auto screen = pushPanelScreen();
    view->init();
    // Stays empty if the event never arrives or arrives without its type, which keeps those cases
    // apart from a relayed false.
    std::optional<bool> flag;
    view->addEventListener(std::string(WifiToggleEvent::TOGGLE), [&](Event& e) {
        if (auto* toggle = dynamic_cast<WifiToggleEvent*>(&e))
            flag = toggle->toggled();
    });
    WifiToggleEvent event(std::string(WifiToggleEvent::TOGGLE), true, true);
    screen->panel->dispatchEvent(event);
    EXPECT_EQ(flag, std::optional<bool>(true));
}

TEST_F(ViewManager, typedGettersGiveNothingWhileAnotherScreenIsActive)
{
    // With nothing on the stack the getters give null, an empty ID and false.
    EXPECT_EQ(view->getLoginView(), nullptr);
    EXPECT_EQ(view->getViewID(), "");
    EXPECT_FALSE(view->isLessonView());

    view->addLoginView();
    loop.pump();
    ASSERT_NE(view->getLoginView(), nullptr);
    EXPECT_EQ(view->getViewID(), "com.qv.views::LoginView");
    // A screen is active, but of another class, so the typed getter returns null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(view->activeViewAs<PanelScreen>(), nullptr);

    view->addView<LessonStandIn>();
    loop.pump();
    EXPECT_EQ(view->getLoginView(), nullptr);
    EXPECT_TRUE(view->isLessonView());
    EXPECT_FALSE(view->isParentMenuView());
    EXPECT_EQ(view->getViewID(), Config::LESSON_VIEW_ID);
    EXPECT_NE(view->activeViewAs<LessonStandIn>(), nullptr);

    view->removeCurrentView();
    // The login screen counts as active again only after the pop has finished, so the transition
    // is completed before the check.
    navigator->finishTransition();
    loop.pump();
    EXPECT_NE(view->getLoginView(), nullptr);
}

TEST_F(ViewManager, fromGradebookOnlyWhenThePoppedScreenHandedBackTheGradebookContext)
{
    struct Case {
        std::any handedBack;
        bool expected;
    };
    // Covers nothing handed back, the matching text, another text, and a value that is not a
    // string. The false case right after the true one shows that the answer follows the latest pop
    // and does not stick.
    const std::vector<Case> cases = {
        {std::any{}, false},
        {std::any(std::string("GRADEBOOK_CONTEXT")), true},
        {std::any(std::string("OTHER")), false},
        {std::any(42), false},
    };
    EXPECT_FALSE(view->isFromGradebook());
    // Stays at the bottom of the stack, so that there is a screen to return to after each pop.
    pushPanelScreen();
    for (const auto& c : cases) {
        auto top = navigator->pushScreen<ParentView>();
        loop.pump();
        // Has to be set before the pop, which is when the value is handed over.
        top->setReturnValue(c.handedBack);
        view->removeCurrentView();
        navigator->finishTransition();
        loop.pump();
        EXPECT_EQ(view->isFromGradebook(), c.expected);
    }
}

TEST_F(ViewManager, enableRecordsTheFlagAndAFailingScreenIsLoggedNotPassedOn)
{
    auto screen = pushPanelScreen();
    EXPECT_TRUE(view->isEnabled());
    view->enable(false);
    EXPECT_FALSE(view->isEnabled());
    screen->failEnable = true;
    EXPECT_NO_THROW(view->enable(true));
    EXPECT_TRUE(view->isEnabled());
    // Both calls reached the screen, the second one throwing after it had noted its flag. The
    // manager's own state still changed to true, and the error appears in the log once.
    EXPECT_EQ(screen->enables, (std::vector<bool>{false, true}));
    EXPECT_EQ(screenkit::logLinesWith("broken filter"), 1);
}

TEST_F(ViewManager, aMessageGreysTheScreenShowsOutsideTextAsTypedAndRestoresOnlyWhenNothingIsLeft)
{
    auto screen = pushPanelScreen();
    view->init();
    int closed = 0;
    // This callback would throw, but it is tied to the button. The popup is taken down by
    // removePopup instead, so closed is still 0 at the end.
    view->addPopupMessage("Hello <b>Ann</b> & \"co\"", [&] {
        ++closed;
        throw std::runtime_error("callback went wrong");
    });
    auto popups = PopupManager::getInstance();
    auto alert = std::dynamic_pointer_cast<ParentAlert>(popups->popupWindow());
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_EQ(screen->enables, std::vector<bool>{false});
    // Markup in outside text stays text.
    ASSERT_NE(alert->messageField(), nullptr);
    EXPECT_EQ(alert->messageField()->text(), "Hello <b>Ann</b> & \"co\"");

    // A loading animation over the same screen keeps it grey after the popup goes.
    view->addPopupLoadingAnimation();
    // Two things now hold the screen grey. Removing the popup leaves the loading animation, so the
    // view stays disabled; removing that as well brings the screen back.
    ASSERT_TRUE(popups->showingLoading());
    popups->removePopup();
    EXPECT_FALSE(view->isEnabled());
    view->removePopupLoadingAnimation();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(screen->enables.back(), true);
    EXPECT_EQ(closed, 0);
}

TEST_F(ViewManager, theMessageButtonClosesThePopupThenRunsTheCallbackAndAFailureIsContained)
{
    pushPanelScreen();
    view->init();
    int closed = 0;
    bool popupGoneFirst = false;
    auto popups = PopupManager::getInstance();
    view->addPopupMessage("Saved.", [&] {
        ++closed;
        // Looks up the popup while the callback is running, which proves that the window was
        // already gone by then.
        popupGoneFirst = popups->popupWindow() == nullptr;
        throw std::runtime_error("callback went wrong");
    });
    auto alert = std::dynamic_pointer_cast<ParentAlert>(popups->popupWindow());
    ASSERT_NE(alert, nullptr);
    loop.advance(1000); // faded in
    ASSERT_EQ(alert->buttonClips().size(), 1u);
    // The bounds are taken in stage coordinates because the tap is given in them; the tap lands in
    // the middle of the only button.
    auto b = alert->buttonClips()[0]->bounds(stage.get());
    EXPECT_NO_THROW(input.tap({b.x + b.width / 2, b.y + b.height / 2}));
    loop.advance(1000);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popupGoneFirst);
    // The callback threw, yet the screen was still restored.
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(ViewManager, onlyPlainWebAddressesAreOpened)
{
    // None of these may be opened: an empty address, schemes other than web ones, text that starts
    // with a dash, and an address with a space inside.
    for (const char* address : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/x",
                                "-oProxyCommand=evil", "http://exa mple.org"})
        EXPECT_FALSE(view->goToURL(address)) << address;
}

TEST_F(ViewManager, theDesignRectangleAndRatiosAfterInit)
{
    // Before init there is no design rectangle, so the result tests as false.
    EXPECT_FALSE(view->originalAppSize());
    view->init();
    EXPECT_EQ(view->originalAppSize(), (Rect{0, 0, 960, 550}));
    EXPECT_EQ(view->ratios().minScaleRatio, 1);
    EXPECT_EQ(QVView::getInstance(), view.get());
    EXPECT_TRUE(navigator->defaultPushTransition().isNone());
}

TEST_F(ViewManager, aDialogShowsAnEscapedNameAndAMessageOverItKeepsTheScreenGreyUntilItGoes)
{
    auto screen = pushPanelScreen();
    view->init();
    auto popups = PopupManager::getInstance();
    // Only the dialog tests install these builders; the plain message popups above come up without
    // them.
    installPopupBuilders(*popups);
    int pressed = 0;
    DialogMessage message;
    // The template's own bold tag is markup and disappears from the shown text. The tags and the
    // ampersand in the name are escaped and appear as typed, which gives "Is <i>Ann</i> & Bo
    // right?".
    message.html = AlertHtml::fill("Is <b>{name}</b> right?", "{name}", "<i>Ann</i> & Bo");
    message.parent = true;
    message.label1 = "Yes";
    message.callback1 = [&] { ++pressed; };
    message.label2 = "No";
    message.header = DialogBox::OOPS;
    view->addDialogMessage(message);
    auto dialog = std::dynamic_pointer_cast<PopupDialog>(popups->popupWindow());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getBox(), nullptr);
    ASSERT_NE(dialog->getBox()->messageField(), nullptr);
    EXPECT_EQ(dialog->getBox()->messageField()->text(), "Is <i>Ann</i> & Bo right?");
    EXPECT_FALSE(view->isEnabled());

    // The message takes the dialog's place as the current popup. One removal is then enough to
    // enable the view, and the dialog's button callback has not run.
    view->addPopupMessage("Replaced.");
    EXPECT_NE(std::dynamic_pointer_cast<ParentAlert>(popups->popupWindow()), nullptr);
    EXPECT_FALSE(view->isEnabled());
    popups->removePopup();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(pressed, 0);
}

TEST_F(ViewManager, anInputDialogGetsThePasswordPairOrTheNicknameEntry)
{
    pushPanelScreen();
    view->init();
    auto popups = PopupManager::getInstance();
    installPopupBuilders(*popups);
    PopupDialog::Parameters buttons;
    buttons.label1 = "Save";
    buttons.label2 = "Cancel";
    // The second round opens its dialog while the first is still up, so it also covers replacing
    // one input dialog with another. Both have text inputs, but only the password one has the
    // toggle.
    for (bool password : {true, false}) {
        view->addDialogInputMessage("Change it:", true, buttons, password);
        auto dialog = std::dynamic_pointer_cast<PopupDialog>(popups->popupWindow());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getBox(), nullptr);
        EXPECT_NE(dialog->getBox()->textInputs(), nullptr) << password;
        EXPECT_EQ(dialog->getBox()->passwordToggle() != nullptr, password);
    }
    popups->removePopup();
    EXPECT_TRUE(view->isEnabled());
}

namespace {

// Records what it was handed when its creation runs.
class ServedScreen : public QVScreenView {
public:
    ServedScreen() : QVScreenView("ServedScreen") {}
    const ScreenServices* atCreation = nullptr;
    IScreenHost* viewAtCreation = nullptr;

protected:
    void onCreationComplete() override
    {
        // Read at creation time, because checking later could not tell whether the services
        // arrived before or after creation.
        atCreation = sharedServices().get();
        viewAtCreation = services().view;
    }
};

} // namespace

// However a screen is pushed on its navigator, the view manager hands it the
// one shared set before its creation runs; a screen handed a set earlier keeps
// it, and a screen that outlives the view manager no longer reaches it.
TEST_F(ViewManager, everyScreenOnItsStackGetsTheSharedServicesBeforeItsCreation)
{
    auto direct = navigator->pushScreen<ServedScreen>();
    auto managed = view->addView<ServedScreen>();
    auto early = std::make_shared<ServedScreen>();
    auto own = std::make_shared<ScreenServices>();
    // Given its own set before the push, which the view manager must not overwrite. That set was
    // never filled in, so the screen sees no view at its creation.
    early->useServices(own);
    navigator->pushScreen(early);
    loop.pump();

    const ScreenServices* shared = view->screenServices().get();
    for (const auto& screen : {direct, managed}) {
        EXPECT_EQ(screen->atCreation, shared);
        EXPECT_EQ(screen->viewAtCreation, view.get());
    }
    EXPECT_EQ(early->atCreation, own.get());
    EXPECT_EQ(early->viewAtCreation, nullptr);

    // The test still holds the screens, and their services can still be called. The view manager
    // has to clear its entries in the shared set as it goes, or the screens would be left with a
    // dangling pointer.
    view.reset();
    EXPECT_EQ(direct->services().view, nullptr);
    EXPECT_EQ(direct->services().model, nullptr);
    EXPECT_EQ(direct->services().popups(), nullptr);
}

// The application's set is the view manager's: a screen made before the view
// manager sees it and the model once they are built.
TEST_F(ViewManager, aSetHandedBeforeTheViewManagerIsFilledInByIt)
{
    auto services = std::make_shared<ScreenServices>();
    auto first = std::make_shared<ServedScreen>();
    first->useServices(services);
    // A second navigator is used because the fixture's view manager already serves the first one.
    auto other = std::make_shared<ScreenNavigator>();
    other->pushScreen(first);
    EXPECT_EQ(first->services().view, nullptr);

    auto later = std::make_shared<QVView>(nullptr, other, services);
    // The screen was pushed before this view manager existed and init has not been called. Its
    // services are filled in because the constructor writes into the very set the screen already
    // holds.
    EXPECT_EQ(first->services().view, later.get());
    EXPECT_EQ(later->screenServices(), services);
}
