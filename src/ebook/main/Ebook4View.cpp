/*
 * Puts the reader on an application screen and links it to the popup manager's soft keyboard, the
 * screen's events and the printing check. init() builds the reader from settings() and adds it to
 * the screen content; its back, keyboard and save requests return through guarded handlers. Key
 * presses take the opposite way, from the shared keyboard through listeners into the reader.
 * dispose() saves first, hides the reader and leaves the rest to timers that own what they touch,
 * so the screen may go before they fire.
 */
#include "ebook/main/Ebook4View.h"
#include "ebook/main/AppConfig.h"

#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/Config.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "ebook/main/EBook.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/main/Paths.h"
#include "events/EventExtended.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Container.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/IScreenHost.h"
#include "views/base/ScreenServices.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

Ebook4View::Ebook4View(IScreenHost& views) : QVScreenView(TYPE_NAME, false), _views(views)
{
    _screenContent = make<platform::Container>();
    _screenContent->setName("screenContent");
    _ebookWP = make<platform::Container>();
    _ebookWP->setName("ebookWP");
    // Stays hidden until the reader reports that it has launched.
    _ebookWP->setVisible(false);
}

Ebook4View::~Ebook4View()
{
    _life.end();
    // The listeners hold a bare pointer to this screen, while the keyboard belongs to the popup
    // manager and may outlive it.
    _keyboard.clear();
    _component.clear();
}

int Ebook4View::startIndexOf(std::string_view code)
{
    if (code == "A1")
        return 4;
    if (code == "A2")
        return 24;
    if (code == "PA")
        return 2;
    if (code == "GE")
        return 1;
    if (code == "PC")
        return 14;
    // An unlisted code gives -1, the same value EBookConfig reads when no start index is set.
    return -1;
}

// Builds the reader's settings. Groups named here only in part, such as "highlights", keep
// EBookConfig's defaults for the rest; the empty "search" group leaves every search default in
// force. Saved data that is not an array is replaced by an empty one.
Json Ebook4View::settings(const Json& data, bool parentMode)
{
    return {{"background", false},
            {"fitScreen", true},
            {"parentMode", parentMode},
            {"autoDispose", AUTO_DISPOSE},
            {"highlights", {{"multiline", true}, {"underlayer", false}, {"alpha", 1}}},
            {"search", Json::object()},
            {"tutorials", {{"offset", {{"x", 20}, {"y", 25}}}}},
            {"paths",
             {{"userData", str(ebook::Paths::USER_DATA)},
              {"saveUserData", str(ebook::Paths::SAVE_USER_DATA)},
              {"saveHighlights", str(ebook::Paths::SAVE_HIGHLIGHTS)},
              {"config", str(ebook::Paths::CONFIG)},
              {"movies", str(Config::LOCAL_EBOOK_DOWNLOADS)}}},
            {"startIndex", startIndexOf(Config::COURSE_ID)},
            {"userData", data.is_array() ? data : Json::array()},
            {"stageSize", {{"width", Layout::DEFAULT_WIDTH}, {"height", Layout::DEFAULT_HEIGHT}}},
            {"align", "top"},
            {"padding", {{"top", 15}, {"right", 0}, {"bottom", 0}, {"left", 0}}},
            {"test", ebook::AppConfig::getInstance().isTest()}};
}

void Ebook4View::onCreationComplete()
{
    std::weak_ptr<platform::DisplayItem> self = sharedSelf();
    // Posted rather than sent at once, so the event goes out on a later turn of the loop. The weak
    // reference lets the task do nothing if the screen has gone by then.
    platform::RunLoop::current().post([self] {
        if (auto page = std::static_pointer_cast<Ebook4View>(self.lock()))
            page->dispatch(str(QVEvents::EVENT_VIEW_EBOOK_CREATION_COMPLETE));
    });
    // The online indicator is optional: a failure is logged and the screen carries on without it.
    try {
        _indicator = services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        Debug::msg(std::string("Ebook4View: no online indicator: ") + e.what());
    }
}

void Ebook4View::init(const Json& data, bool parentMode)
{
    // One reader at a time: further calls, and the data they bring, are ignored until dispose()
    // has let go of the current one.
    if (_eBook)
        return;
    ebook::EBookConfig::Handlers handlers;
    // Guarded by the screen's life token, because the reader is kept alive by the timers in
    // dispose() and can outlast this screen.
    handlers.back = _life.guard([this] { backHandler(); });
    handlers.keyOpen = _life.guard([this](bool iconOnly) { showSoftKeyboard(true, iconOnly); });
    handlers.keyClose = _life.guard([this] { showSoftKeyboard(false); });
    handlers.saveUserData = _life.guard([this](const Json& d) { saveUserData(d); });
    // The set is shared, so the reader may ask after this screen has gone.
    handlers.popups = [services = sharedServices()] { return ScreenServices::orNone(services).popups(); };
    Json config = settings(data, parentMode);
    QVModel* model = _views.model();
    // With no model to ask, printing counts as supported, in line with the setting's own default.
    config["printing"] = !model || model->isPrintingSupported();
    _eBook = std::make_shared<ebook::EBook>(ebook::EBookConfig(config, std::move(handlers)));
    // Listening starts before the reader joins the display, where it builds itself and may launch,
    // so the launch event cannot be missed.
    _component.listen(*_eBook, ebook::EBook::EVENT_VIEW_EBOOK_LAUNCHED,
                      [this](platform::Event&) { _ebookWP->setVisible(true); });
    _eBook->show();
    _screenContent->addChild(_eBook);
}

void Ebook4View::backHandler()
{
    // Input is switched off before the event goes out, so a second tap cannot ask to go back again
    // while the screen is closing.
    if (_eBook) {
        _eBook->setMouseEnabled(false);
        _eBook->setMouseChildren(false);
    }
    dispatch(str(QVEvents::EVENT_VIEW_EBOOK_BACK));
}

void Ebook4View::saveUserData(const Json& data)
{
    // The event carries its own copy of the data, so a listener may keep it after this call.
    EventExtended e(str(QVEvents::EVENT_VIEW_EBOOK_SAVE_DATA), true, false, std::make_shared<Json>(data));
    dispatchEvent(e);
}

std::shared_ptr<Json> Ebook4View::getRawData() const
{
    // Null means there is no reader; an empty object means there is one whose data has not arrived
    // yet.
    if (!_eBook)
        return nullptr;
    return std::make_shared<Json>(_eBook->userDataObject());
}

// Shows or hides the keyboard's icon alone, or the full keyboard with its listeners. Hiding the
// full keyboard also takes away the icon and stops listening.
void Ebook4View::showSoftKeyboard(bool show, bool iconOnly)
{
    SoftKeyboardSource::source = str(SoftKeyboardSource::EBOOK_SEARCH);
    auto popups = _views.getPopupManager();
    if (iconOnly) {
        popups->showKeyboardIcon(show);
        return;
    }
    popups->showFullKeyboard(show);
    if (!show) {
        popups->showKeyboardIcon(false);
        stopKeyboard();
        return;
    }
    // The reader is told that the keyboard is open before the lookup below, so it hears this even
    // if no keyboard could be put up.
    if (_eBook)
        _eBook->softKeyClose(true);
    // The keyboard the popup manager has just put up; with no place to show
    // one it puts up none, and there is nothing to hear.
    auto keyboard = popups->popupKeyboardFull();
    // Drops the listeners of an earlier showing; otherwise a keyboard opened twice would send each
    // key to the reader twice.
    _keyboard.clear();
    if (!keyboard)
        return;
    _keyboard.listen(*keyboard, QVFullKeyboard::EVENT_KEYPRESS, [this](platform::Event&) {
        auto k = QVFullKeyboard::instance();
        // Delete and Tab carry no character: the last one sent is still stored.
        if (_eBook && k)
            _eBook->softKeyInput(k->isDeleteKey() ? "Delete" : k->isTabKey() ? "Tab" : k->getLastKeyCode());
    });
    _keyboard.listen(*keyboard, QVFullKeyboard::EVENT_ENTER_KEY, [this](platform::Event&) {
        showSoftKeyboard(false);
        if (_eBook)
            _eBook->softKeyEnter();
    });
    // The close key only informs the reader here; the listeners stay until the next showing or
    // stopKeyboard().
    _keyboard.listen(*keyboard, QVFullKeyboard::EVENT_CLOSE_KEY, [this](platform::Event&) {
        if (_eBook)
            _eBook->softKeyClose(false);
    });
    keyboard->setUseFauxInput(true);
    keyboard->start();
    popups->showKeyboardIcon(false);
}

void Ebook4View::stopKeyboard() { _keyboard.clear(); }

// Takes the reader down in steps: listeners, pending saves, hiding, then clean-up on timers.
// Without a reader it stops after the listeners.
void Ebook4View::dispose()
{
    stopKeyboard();
    // Once this is cleared, a late launch event can no longer make the hidden container visible
    // again.
    _component.clear();
    if (!_eBook)
        return;
    // The last changes reach the controller while this is still the active
    // screen: a save sent after the pop would find no one to relay it.
    _eBook->flushSaves();
    _eBook->hide(HIDE_DELAY);
    auto book = _eBook;
    auto& loop = platform::RunLoop::current();
    // Waits out the hide delay before emptying the screen. The containers are captured as shared
    // pointers, not through this, so the task works after the screen has gone.
    loop.setTimeout(static_cast<int64_t>(HIDE_DELAY * 1000), [content = _screenContent, wp = _ebookWP] {
        while (content->numChildren() > 0)
            content->removeChildAt(0);
        wp->setVisible(false);
    });
    // The component lives until it has disposed of itself (its models and loaders with it).
    loop.setTimeout(static_cast<int64_t>((HIDE_DELAY + AUTO_DISPOSE) * 1000) + 1, [book] {
        if (!book->isDisposed())
            book->dispose();
    });
    // Only the screen's own hold ends here; init() may then build a new reader.
    _eBook.reset();
}

void Ebook4View::enable(bool flag)
{
    // Without a reader the keyboard's appearance is left alone as well.
    if (!_eBook)
        return;
    greyParts({_eBook.get()}, flag);
    _views.getPopupManager()->enableKeyboardAppearance(flag);
}

void Ebook4View::onRemoving()
{
    PopupManager::onRemovingView(this);
    // Ends the watch that onCreationComplete() asked for.
    services().unwatch(*this);
    stopKeyboard();
}

} // namespace qv
