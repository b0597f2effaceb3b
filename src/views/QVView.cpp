/*
 * Keeps the application's screens, popups and event relay behind one object. The constructor
 * prepares the navigator and the shared services; init, run later, connects the relay to the
 * navigator, the popup manager and the lesson sources set by then. The relayed names must be in
 * place before init, since relayFrom walks the list once when it attaches to a source. Popup calls
 * go to the one popup manager, and screen lookups ask the navigator what is active. Callbacks
 * given as plain functions run through runGuarded, and the asynchronous wallpaper read checks a
 * life token and a load counter before it touches the object.
 */
#include "views/QVView.h"

#include <exception>
#include <stdexcept>

#include "constants/Config.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/SystemConfig.h"
#include "downloading/ContentPaths.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/movie/MovieImageDecoder.h"
#include "platform/shell/UrlOpener.h"
#include "platform/storage/Storage.h"
#include "popups/DialogBox.h"
#include "popups/PopupLabel.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/QVScreenView.h"
#include "views/SettingsView.h"
#include "views/UserMainMenuView.h"
#include "views/screens/LoginView.h"
#include "wallpaper/WPController.h"

namespace qv {

// The navigator must not be null, as it is used at once. The popup manager is connected only in
// init: that step needs shared_from_this, which cannot work before a shared_ptr owns the finished
// object.
QVView::QVView(QVModel* model, std::shared_ptr<platform::ScreenNavigator> navigator,
               std::shared_ptr<ScreenServices> services)
    : _model(model), _navigator(std::move(navigator)),
      _services(services ? std::move(services) : std::make_shared<ScreenServices>())
{
    // A pushed screen shows at once.
    _navigator->setDefaultPushTransition(platform::ScreenTransition::none());
    _services->view = this;
    _services->model = model;
    serveScreensOf(*_navigator);
    s_instance = this;
}

void QVView::serveScreensOf(platform::ScreenNavigator& navigator)
{
    // The navigator adds a pushed screen to its stack before the screen's
    // creation runs, whoever pushed it.
    _servesScreens.listen(navigator, platform::DisplayEvents::ADDED, [this, &navigator](platform::Event& e) {
        auto* screen = dynamic_cast<QVScreenView*>(e.target());
        // Anything that is not a screen of this very navigator is passed over, and a screen that
        // already holds services keeps them.
        if (screen && screen->navigator() == &navigator && !screen->sharedServices())
            screen->useServices(_services);
    });
}

QVView::~QVView()
{
    // A wallpaper read still under way finds the token ended and drops its result instead of
    // reaching into a destroyed object.
    _life.end();
    // The relay lives as long as the view manager; the sources may outlive it.
    _servesScreens.clear();
    _relay.clear();
    _problemNaviRelay.clear();
    _menuControllerRelay.clear();
    // Another view manager may have been made the instance since; its entry must stay.
    if (s_instance == this)
        s_instance = nullptr;
    // Screens that outlive the view manager go without it and its model.
    if (_services->view == this) {
        // The test above likewise spares the entries of another view manager that has since
        // entered itself in the same shared set.
        _services->view = nullptr;
        _services->model = nullptr;
    }
    WPController::destroyInstance();
}

void QVView::init()
{
    // A second run would attach the relay listeners again, and the controller would get each event
    // twice.
    if (_inited)
        return;
    _inited = true;
    WPController::getInstance();
    auto manager = PopupManager::getInstance();
    // The pointer shares ownership with this object but points at its IPopupView part. The object
    // must already be held by a shared_ptr here, or shared_from_this throws.
    manager->setView(std::shared_ptr<IPopupView>(std::static_pointer_cast<QVView>(shared_from_this()),
                                                 static_cast<IPopupView*>(this)));
    // The Wi-Fi-only switch's TOGGLE is a row of the parent area's table, so
    // it comes with the rest; the controller applies it on devices only.
    relayFrom(_relay, *_navigator, std::nullopt);
    relayFrom(_relay, *manager, EventSender::Popups);
    // A source set before init was only stored by relaySlot, so its listeners are attached now.
    if (auto navigator = _problemNavi.lock())
        relayFrom(_problemNaviRelay, *navigator, EventSender::ProblemNavigator);
    if (auto card = _menuController.lock())
        relayFrom(_menuControllerRelay, *card, EventSender::AnswerCard);
    _originalAppSize = platform::Rect{0, 0, Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT};
}

// Each matching row becomes one listener that sends a copy of the event from this object. With one
// row marked Popups and one marked AnswerCard, a call without a sender attaches both, while a call
// for Popups attaches only the first.
void QVView::relayFrom(platform::ListenerScope& into, platform::EventDispatcher& source,
                       std::optional<EventSender> sender)
{
    for (const auto& event : _relayed) {
        if (!sender || event.sender == *sender)
            into.listen(source, std::string(event.name), [this](platform::Event& e) { eventReDispatch(e); });
    }
}

void QVView::relaySlot(std::weak_ptr<platform::EventDispatcher>& slot, platform::ListenerScope& relay,
                       const std::shared_ptr<platform::EventDispatcher>& source, EventSender sender)
{
    auto last = slot.lock();
    // The same source again keeps its listeners. An expired slot reads as null, so a null source
    // after it also ends here.
    if (last == source)
        return;
    // A lesson's navigator or card still finishing must not speak into the next.
    relay.clear();
    // Before init only the slot is filled, and init attaches the listeners later. A null source
    // empties the slot, and nothing is relayed through it until the next one is set.
    slot = source;
    if (_inited && source)
        relayFrom(relay, *source, sender);
}

void QVView::setProblemNavigator(const std::shared_ptr<platform::EventDispatcher>& navigator)
{
    relaySlot(_problemNavi, _problemNaviRelay, navigator, EventSender::ProblemNavigator);
}

void QVView::setLessonViewMenuController(const std::shared_ptr<platform::EventDispatcher>& controller)
{
    relaySlot(_menuController, _menuControllerRelay, controller, EventSender::AnswerCard);
}

void QVView::initBuddies(std::vector<std::shared_ptr<BuddyListItem>> buddies)
{
    _buddies = std::move(buddies);
    // The member is passed on, not the parameter, which has just been moved from.
    WPController::getInstance().reactions().setBuddyData(_buddies);
}

std::shared_ptr<PopupManager> QVView::getPopupManager() const { return PopupManager::getInstance(); }

std::shared_ptr<PopupManager> QVView::existingPopupManager() const
{
    // Callers must be ready for null; removePopup relies on it to do nothing when no manager
    // exists.
    return PopupManager::exists() ? getPopupManager() : nullptr;
}

void QVView::removePopup()
{
    if (auto manager = existingPopupManager())
        manager->removePopup();
}

// Gives null until init has run, so callers must check the result.
WPController* QVView::wallpaperController() const { return _inited ? &WPController::getInstance() : nullptr; }

void QVView::addLoginView() { addView<LoginView>(); }

void QVView::removeCurrentView() { _navigator->popScreen(); }

void QVView::setViewNavigator(std::shared_ptr<platform::ScreenNavigator> navigator)
{
    // Null is ignored because the other methods use _navigator without a check.
    if (!navigator || navigator == _navigator)
        return;
    // The old listener holds a bare reference to the old navigator, which the next assignment may
    // destroy, so it has to go first.
    _servesScreens.clear();
    _navigator = std::move(navigator);
    serveScreensOf(*_navigator);
}

std::string QVView::getViewID() const
{
    auto* screen = _navigator->activeScreen();
    if (!screen)
        return {};
    // With UserMainMenuView active the result is "com.qv.views::UserMainMenuView".
    return std::string(VIEW_PACKAGE) + "::" + screen->typeName();
}

bool QVView::activeTypeIs(const std::string& typeName) const
{
    auto* screen = _navigator->activeScreen();
    return screen && screen->typeName() == typeName;
}

bool QVView::isFromGradebook() const
{
    const auto& popped = _navigator->poppedReturn();
    if (!popped || !popped->object.has_value())
        return false;
    // any_cast matches the exact stored type only, so a context stored as a string_view or a char
    // pointer is not found here and each form has its own try. The pointer form of the cast gives
    // null on a mismatch instead of throwing.
    if (auto* text = std::any_cast<std::string>(&popped->object))
        return *text == SystemConfig::GRADEBOOK_CONTEXT;
    if (auto* view = std::any_cast<std::string_view>(&popped->object))
        return *view == SystemConfig::GRADEBOOK_CONTEXT;
    // The pointer is tested first, since a string_view must not be built from a null one.
    if (auto* chars = std::any_cast<const char*>(&popped->object))
        return *chars && std::string_view(*chars) == SystemConfig::GRADEBOOK_CONTEXT;
    return false;
}

std::shared_ptr<LoginView> QVView::getLoginView() const { return activeViewAs<LoginView>(); }

// Keeps exceptions of a callback out of the popup or navigator code that calls it. An empty
// callback is skipped, and what only names the button or step in the log.
void QVView::runGuarded(const Callback& callback, const char* what)
{
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::msg(std::string("QVView: the ") + what + " callback failed: " + e.what());
    } catch (...) {
        Debug::msg(std::string("QVView: the ") + what + " callback failed");
    }
}

void QVView::addPopupMessage(const std::string& text, Callback onClose, bool large)
{
    auto manager = getPopupManager();
    const std::string key(large ? PopupLabel::PA_ALERT_LARGE : PopupLabel::SYS_MODAL_SMALL_TEXT);
    manager->show(PopupManager::PARENT, key,
                  [onClose = std::move(onClose)](const std::string&) { runGuarded(onClose, "message"); });
    // updatePopupText names no popup, so show has to open the window before the text is set.
    manager->updatePopupText(text);
}

void QVView::addPopupWaitMessage(const std::string& text)
{
    auto manager = getPopupManager();
    manager->show(PopupManager::WAITMESSAGE);
    manager->updatePopupText(text);
}

void QVView::updatePopupWaitMessage(const std::string& text) { getPopupManager()->updatePopupText(text); }

void QVView::addPopupYesNoMessage(const std::string& text, Callback yes, Callback no)
{
    auto manager = getPopupManager();
    manager->show(
        PopupManager::PARENT, std::string(PopupLabel::DYNAMIC_YES_NO),
        [yes = std::move(yes)](const std::string&) { runGuarded(yes, "yes"); },
        [no = std::move(no)] { runGuarded(no, "no"); });
    manager->updatePopupText(text);
}

// Uses the same two callback places as the yes/no popup: the first answer logs out, the second
// goes to choosing a lesson. An empty callback is skipped by runGuarded.
void QVView::addPopupLogoutLesson(const std::string& text, Callback logout, Callback chooseLesson)
{
    auto manager = getPopupManager();
    manager->show(
        PopupManager::PARENT, std::string(PopupLabel::DYNAMIC_LOGOUT_LESSON),
        [logout = std::move(logout)](const std::string&) { runGuarded(logout, "logout"); },
        [chooseLesson = std::move(chooseLesson)] { runGuarded(chooseLesson, "choose-a-lesson"); });
    manager->updatePopupText(text);
}

void QVView::addDialogMessage(const std::string& html, bool parent, const PopupDialog::Parameters& parameters)
{
    getPopupManager()->showDialog(html, parent, parameters);
}

void QVView::addDialogInputMessage(const std::string& html, bool parent, const PopupDialog::Parameters& parameters,
                                   bool password)
{
    // Only the two labels and callbacks are carried over; a header, layout or footer in the
    // caller's parameters has no effect on an input dialog.
    PopupDialog::Parameters twoButtons;
    twoButtons.label1 = parameters.label1;
    twoButtons.callback1 = parameters.callback1;
    twoButtons.label2 = parameters.label2;
    twoButtons.callback2 = parameters.callback2;
    addDialogMessage(html, parent, twoButtons);
    // The entry fields belong to the box of the dialog just opened, so it is fetched back from the
    // manager. If the open window is not a PopupDialog or has no box, no fields are added.
    auto* dialog = dynamic_cast<PopupDialog*>(getPopupManager()->popupWindow().get());
    if (!dialog || !dialog->getBox())
        return;
    if (password)
        dialog->getBox()->password();
    else
        dialog->getBox()->nickname();
}

void QVView::addDialogMessage(const DialogMessage& message)
{
    // An empty callback stays null instead of turning into a wrapper that does nothing, so the
    // dialog can still tell that the button has none.
    auto button = [](const std::function<void()>& callback) -> PopupDialog::ButtonCallback {
        if (!callback)
            return nullptr;
        return [callback](platform::Event&) { runGuarded(callback, "dialog button"); };
    };
    PopupDialog::Parameters parameters;
    parameters.label1 = message.label1;
    parameters.callback1 = button(message.callback1);
    parameters.label2 = message.label2;
    parameters.callback2 = button(message.callback2);
    parameters.header = message.header;
    parameters.layout = message.layout;
    parameters.footer = message.footer;
    addDialogMessage(message.html, message.parent, parameters);
}

void QVView::setDialogErrorCode(const std::string& category, int id) { setDialogErrorCode(category, id, {}); }

void QVView::setDialogErrorCode(const std::string& category, int id, const std::vector<std::string>& extras)
{
    getPopupManager()->setDialogErrorCode(category, id, extras);
}

void QVView::addPopupLoadingAnimation() { getPopupManager()->showLoadingAnimation(true); }

void QVView::removePopupLoadingAnimation() { getPopupManager()->showLoadingAnimation(false); }

std::shared_ptr<platform::Container> QVView::activeScreen() const { return _navigator->activeScreenShared(); }

std::shared_ptr<platform::Container> QVView::application() const { return _navigator; }

void QVView::enable(bool flag)
{
    // The flag is stored before the screen is looked up, so isEnabled gives the requested state
    // even when there is no suitable screen or the screen throws.
    _isEnabled = flag;
    // The shared pointer keeps the screen alive while its enable runs. An active screen that is
    // not a QVScreenView is left as it is.
    auto screen = std::dynamic_pointer_cast<QVScreenView>(_navigator->activeScreenShared());
    if (!screen)
        return;
    try {
        screen->enable(flag);
    } catch (const std::exception& e) {
        Debug::msg(std::string("QVView: the screen could not be ") + (flag ? "enabled: " : "disabled: ") + e.what());
    } catch (...) {
        Debug::msg(std::string("QVView: the screen could not be ") + (flag ? "enabled" : "disabled"));
    }
}

double QVView::getWidth() const { return Layout::DEFAULT_WIDTH; }

double QVView::getHeight() const { return Layout::DEFAULT_HEIGHT; }

bool QVView::goToURL(const std::string& address)
{
    if (!platform::UrlOpener::isAllowed(address)) {
        Debug::msg("QVView: refused to open an address that is not plain http(s)");
        return false;
    }
    return platform::UrlOpener::open(address);
}

// ---- The student home, the hint settings and the student's wallpaper

std::shared_ptr<UserMainMenuView> QVView::addMainMenuView(std::function<void()> onReturn)
{
    auto screen = std::make_shared<UserMainMenuView>();
    platform::PushOptions options;
    if (onReturn)
        options.onReturn = [onReturn = std::move(onReturn)](const platform::ScreenReturn&) {
            // What the popped screen hands back is ignored; only the pop itself matters.
            runGuarded(onReturn, "home popped");
        };
    _navigator->pushScreen(screen, std::move(options));
    return screen;
}

std::shared_ptr<UserMainMenuView> QVView::getMainMenuView() const { return activeViewAs<UserMainMenuView>(); }

std::shared_ptr<SettingsView> QVView::addSettingsView() { return _navigator->pushScreen<SettingsView>(); }

std::shared_ptr<SettingsView> QVView::getSettingsView() const { return activeViewAs<SettingsView>(); }

std::optional<std::string> QVView::wallpaperFile(const std::string& name, const std::string& ext)
{
    // Both parts are joined into a path, so each must pass the check on its own. The name "forest"
    // with "jpg" gives "wallpaperimages/forest.jpg".
    if (!ContentPaths::isPlainName(name) || !ContentPaths::isPlainName(ext))
        return std::nullopt;
    return std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) + name + "." + ext;
}

// Prepares the plain sheet first, as the fallback for every failure, then tries the downloaded
// file. The sheet is shown before this returns when there is no file to read; otherwise the
// picture or the sheet follows when the read is done.
void QVView::preloadWallpaper(const UserPreference& preferences)
{
    // What the lessons show comes from the wallpaper controller.
    WPController::getInstance().loadWallpaper(preferences);
    // Marks this call as the newest. If load 1 is still reading when load 2 starts, the result of
    // load 1 finds the counter at 2 and is dropped, even if load 2 has already shown its default
    // sheet.
    const int load = ++_wallpaperLoad;
    auto show = [this](std::shared_ptr<platform::DisplayItem> picture) {
        // Stored even when the home is not active, so that getWallpaper can still supply it later.
        _wallpaper = std::move(picture);
        if (auto home = getMainMenuView())
            home->setWallpaper(_wallpaper);
    };
    auto sheet = std::make_shared<platform::Shape>();
    // Only the low 24 bits are kept as the colour: 0xFF336699 becomes 0x336699.
    sheet->drawing().beginFill(static_cast<uint32_t>(preferences.wallpaperColor()) & 0xFFFFFF);
    sheet->drawing().drawRect(0, 0, Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
    sheet->setName("defaultWallpaper");

    const auto file = wallpaperFile(preferences.wallpaper(), preferences.wallpaperExt());
    platform::Storage* storage = nullptr;
    try {
        // A logic_error from instance() is treated as having no storage, which leads to the
        // default sheet below.
        storage = &platform::Storage::instance();
    } catch (const std::logic_error&) {
        storage = nullptr;
    }
    if (!file || !storage || !storage->exists(platform::Storage::Folder::Storage, *file)) {
        if (!file)
            Debug::msg("QVView: a wallpaper name that is not a plain file name counts as not downloaded");
        show(std::move(sheet));
        return;
    }
    // The lambda is mutable because it moves the captured sheet out. It also holds the bare this
    // pointer, directly and through show, so nothing may be used before the token is checked.
    storage->readFile(platform::Storage::Folder::Storage, *file,
                      [this, load, show, sheet, alive = _life.watch()](
                          const platform::FileResult& result, std::string bytes) mutable {
                          // The token is tested first, because comparing the load number already
                          // reads a member.
                          if (alive.expired() || load != _wallpaperLoad)
                              return;
                          std::string error;
                          // A failed read gives null pixels just as a failed decode does, so one
                          // branch handles both and picks the matching message.
                          auto pixels = result.ok ? platform::MovieImageDecoder::decodeShown(
                                                        bytes, {Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT}, &error)
                                                  : nullptr;
                          if (!pixels) {
                              Debug::msg("QVView: the wallpaper cannot be shown: " +
                                         (result.ok ? error : result.message));
                              show(std::move(sheet));
                              return;
                          }
                          auto picture = std::make_shared<platform::Bitmap>(pixels, true);
                          picture->setName("studentWallpaper");
                          const auto size = picture->contentBounds();
                          // An empty picture would mean dividing by zero, so it keeps its scale.
                          // Otherwise width and height are fitted separately and the proportions
                          // may change: a picture half as wide and a quarter as high as the design
                          // size is scaled by 2 and 4.
                          if (size.width > 0 && size.height > 0) {
                              picture->setScaleX(Layout::DEFAULT_WIDTH / size.width);
                              picture->setScaleY(Layout::DEFAULT_HEIGHT / size.height);
                          }
                          show(std::move(picture));
                      });
}

} // namespace qv

// The set-up wizard's screen.
#include "views/screens/SubscriptionsView.h"

namespace qv {

void QVView::addSubscriptionsView() { addView<SubscriptionsView>(); }

std::shared_ptr<SubscriptionsView> QVView::getSubscriptionsView() const { return activeViewAs<SubscriptionsView>(); }

// ---- The lesson screen
} // namespace qv

#include "platform/core/RunLoop.h"
#include "views/LessonView.h"

namespace qv {

std::shared_ptr<LessonView> QVView::lessonScreen() const
{
    // Null when the remembered screen is gone or is not a LessonView.
    return std::dynamic_pointer_cast<LessonView>(getGlobalLessonView());
}

std::shared_ptr<QVScreenView> QVView::addLessonView()
{
    // Made here and not through addView, because the constructor takes the services.
    auto screen = std::make_shared<LessonView>(_services);
    _navigator->pushScreen(screen);
    // Sent once the navigator has made it the active screen, where the
    // controller looks for it.
    std::weak_ptr<LessonView> weak = screen;
    // The weak pointer keeps a waiting notice from holding a popped screen alive; if the screen is
    // gone, nothing is sent.
    auto notify = [weak] {
        if (auto s = weak.lock())
            s->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CREATION_COMPLETE));
    };
    // With a run loop the notice is queued and the caller can normally store the returned screen
    // first. Without one it is sent before this method returns, so listeners must not count on the
    // caller having the screen yet.
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->post(notify);
    else
        notify();
    return screen;
}

} // namespace qv
