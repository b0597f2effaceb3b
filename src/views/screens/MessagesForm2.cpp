/*
 * Puts the mail module under a page header and turns the module's callbacks into view events for
 * the rest of the application. layout() builds header and module once; initAssets() launches the
 * module once the holder is on the stage, whichever comes first, the stage or the layout. The
 * header's two buttons move between inbox and storage, and back on the start page leaves the form.
 * Alongside, a frame listener follows the holder's size for a limited number of changes and has
 * the module fit itself again.
 */
#include "views/screens/MessagesForm2.h"

#include "components/PageHeader/StudentPageHeader.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "mail/main/Mail.h"
#include "mail/main/MessagesConfig.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/input/InputEvents.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"

namespace qv {

namespace {
std::string str(std::string_view s) { return std::string(s); }
} // namespace

MessagesForm2::MessagesForm2(std::shared_ptr<AssetContainer> holder, bool demo)
    : _holder(std::move(holder)), _demo(demo)
{
    assetForm = _holder;
    // The watch starts before layout() has made the module, so its callback must test _mail.
    watchSize();
}

MessagesForm2::~MessagesForm2()
{
    // The frame callback holds a bare pointer to this form and must not outlive it.
    endWatch();
    _holderListeners.clear();
}

void MessagesForm2::send(std::string_view event) { dispatch(str(event)); }

// Gives 0 until layout() has made the module.
double MessagesForm2::bodyHeight() const
{
    // The module reports its nominal size, whatever it draws.
    return _mail ? _mail->nominalHeight() * _mail->scaleY() : 0;
}

void MessagesForm2::layout()
{
    // An existing module marks the layout as done; a second call adds no second header or
    // listeners.
    if (!_holder || _mail)
        return;
    _header = std::make_shared<StudentPageHeader>(services().online);
    headerMC = _header;
    _holder->addChild(_header);
    Json settings = {{"background", false},
                     {"autoLaunch", false},
                     {"autoDispose", 1},
                     {"test", mail::main::MessagesConfig::getInstance().isTest()},
                     {"padding", {{"x", 10}, {"y", 10}}},
                     {"offset", {{"x", 0}, {"y", 0}}},
                     // The demonstration messages are the module's own: headquarters vouches for them.
                     {"headquarters", _demo}};
    mail::MailHandlers handlers;
    handlers.launch = [this] { send(QVEvents::EVENT_VIEW_MESSAGES_LOADED); };
    // Archiving, restoring and sorting each send the loading event at their start and their own
    // event at the end, so a listener can show and hide a wait sign.
    handlers.archive = [this](int32_t) { send(QVEvents::EVENT_VIEW_MESSAGES_LOADING); };
    handlers.restore = [this](int32_t) { send(QVEvents::EVENT_VIEW_MESSAGES_LOADING); };
    handlers.sorting = [this] { send(QVEvents::EVENT_VIEW_MESSAGES_LOADING); };
    handlers.archived = [this](int32_t) { send(QVEvents::EVENT_VIEW_MESSAGES_ARCHIVED); };
    handlers.restored = [this](int32_t) { send(QVEvents::EVENT_VIEW_MESSAGES_RESTORED); };
    handlers.sorted = [this] { send(QVEvents::EVENT_VIEW_MESSAGES_SORTED); };
    _mail = std::make_shared<mail::Mail>(settings, std::move(handlers));
    _mail->setName("mail");
    _mail->validate();
    bodyMC = _mail;
    _holder->addChild(_mail);
    useEffect();
    showInboxHeader();
    ScreenUtils::buttonDispatch(_holder, _header->getLeftButton(), platform::InputEvents::CLICK, true,
                                [this] { onBack(); }, true);
    ScreenUtils::buttonDispatch(_holder, _header->getRightButton(), platform::InputEvents::CLICK, true,
                                [this] { onStorage(); }, true);
    _holderListeners.listen(*_holder, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        // The target test ignores an event that concerns another item than the holder itself.
        if (e.target() == _holder.get())
            initAssets();
    });
    // A holder already on the stage won't send the event for this arrival, so the start is made
    // directly.
    if (_holder->stage())
        initAssets();
}

void MessagesForm2::showInboxHeader()
{
    _storagePage = false;
    _header->show(INBOX_TITLE, str(UIMessages::BUTTON_BACK), STORAGE_LABEL);
}

void MessagesForm2::initAssets()
{
    if (!_mail || _started)
        return;
    // Both ways in from layout() and any later return to the stage meet this flag, so the module
    // is launched once.
    _started = true;
    send(QVEvents::EVENT_VIEW_MESSAGES_LOADING);
    _mail->show();
    _mail->launch();
    // Made-up messages only where the developer switch asks for them.
    _mail->setMailData(_demo ? mail::Mail::generateMails(DEMO_MESSAGES) : Json{{"mails", Json::array()}});
    _mail->resize(Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT, 1);
    // The base class is named because this class's own layout() returns at once now that the
    // module exists.
    HeaderAndBodyScreen::layout();
    // Centred by its nominal width.
    const double holderX = _holder ? _holder->x() : 0;
    const double holderWidth = _holder ? _holder->width() : Layout::DEFAULT_WIDTH;
    // With a holder at 0, 960 wide, and a module of nominal width 800 at scale 1, x becomes 80.
    _mail->setX(holderX + (holderWidth - _mail->nominalWidth() * _mail->scaleX()) / 2);
    _mail->resizeNow();
}

void MessagesForm2::onStorage()
{
    if (!_mail)
        return;
    _mail->storageAction();
    _storagePage = true;
    // No right-hand label is passed here, as storage is already open; showInboxHeader() brings it
    // back.
    _header->show(STORAGE_TITLE, str(UIMessages::BUTTON_BACK));
}

void MessagesForm2::onBack()
{
    if (!_mail)
        return;
    if (_mail->isStartPage()) {
        // Both buttons are turned off before the event goes out, so a further click can't ask to
        // leave again.
        ScreenUtils::enableButton(_header->getLeftButton().get(), false);
        ScreenUtils::enableButton(_header->getRightButton().get(), false);
        platform::Event back(str(QVEvents::EVENT_VIEW_BACK), true, true);
        _holder->dispatchEvent(back);
        exit();
        return;
    }
    // From any page but the start page, back returns to the inbox and the form stays open.
    showInboxHeader();
    _mail->inboxAction();
}

void MessagesForm2::enable()
{
    if (_mail)
        _mail->enable();
}

void MessagesForm2::disable()
{
    if (_mail)
        _mail->disable();
}

void MessagesForm2::shade()
{
    if (_mail)
        _mail->shade();
}

void MessagesForm2::unshade()
{
    if (_mail)
        _mail->unshade();
}

void MessagesForm2::exit()
{
    // Calling this again is harmless to the watch, since endWatch() does nothing once it has
    // ended.
    endWatch();
    if (_mail)
        _mail->hide(2);
}

void MessagesForm2::watchSize()
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop || !_holder)
        return;
    _watching = true;
    _frameListener = static_cast<uint64_t>(loop->addFrameListener([this] {
        if (!_watching || !_holder)
            return;
        const double w = _holder->width(), h = _holder->height();
        // Frames without a change of size cost nothing and don't use up the countdown.
        if (w == _lastWidth && h == _lastHeight)
            return;
        _lastWidth = w;
        _lastHeight = h;
        --_countdown;
        if (_mail)
            _mail->resizeNow();
        // The last counted change still resizes the module before the listener removes itself.
        if (_countdown <= 0)
            endWatch();
    }));
}

void MessagesForm2::endWatch()
{
    if (!_watching)
        return;
    // The flag is cleared even when the run loop is already gone and there is nothing to remove
    // the listener from.
    _watching = false;
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->removeFrameListener(static_cast<platform::RunLoop::FrameListenerId>(_frameListener));
}

} // namespace qv
