/*
 * Joins a host to the mailbox: incoming calls become action keys for the controller, and the
 * model's announcements come back through heard to the load screen and the host's handlers. Parts
 * are built in init, which takes the factories from the seam, makes model, sounds and controller,
 * then the views, and fits them. Until then actions are dropped and fit returns at once. Launch
 * and delayed disposal run on timers whose callbacks hold a bare this, so both ids are cancelled
 * on dispose and on destruction.
 */
#include "mail/main/Mail.h"

#include <cmath>

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/AppStates.h"
#include "mail/controller/MailsController.h"
#include "mail/events/ModelEvent.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/main/DemoMails.h"
#include "mail/main/MailFactories.h"
#include "mail/model/MailsModel.h"
#include "mail/model/MailsSoundsModel.h"
#include "mail/view/Content.h"
#include "mail/view/MailDialog.h"
#include "mail/view/Messages.h"
#include "mail/ui/LoadScreen.h"
#include "mail/view/Sounds.h"
#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"

namespace qv::mail {

Mail::Mail(const Json& settings, MailHandlers handlers) : Mail(MailConfig(settings, std::move(handlers))) {}

// Starts invisible and builds no parts here; that waits for init.
Mail::Mail(MailConfig config) : _config(std::move(config)) { setVisible(false); }

Mail::~Mail()
{
    // The views let go of the models and the controller before these go.
    if (_content)
        _content->dispose();
    cancel(_launchTimer);
    cancel(_disposeTimer);
    // The callback reads _model through this, so it must not be called while the members are being
    // destroyed.
    _modelListener.clear();
}

Seam<MailFactories>& Mail::factories()
{
    // A function-local static is made on the first call, so the seam can be filled before any
    // facade exists.
    static Seam<MailFactories> seam("mail.factories");
    return seam;
}

Json Mail::generateMails(int count, std::optional<std::string> status) { return DemoMails::generate(count, status); }

// Zero means that no timer is pending. The id is taken by reference and zeroed even when no run
// loop is left, so a second cancel does nothing.
void Mail::cancel(platform::RunLoop::TimerId& timer)
{
    if (timer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(timer);
    timer = 0;
}

void Mail::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    // The host builds the facade from settings alone: the module's factories
    // come from its seam and are handed to everything the facade builds.
    const MailFactories* made = factories().get();
    if (!made)
        return;
    const UIFactory& widgets = made->widgets;
    const DataFactory& records = made->records;
    ButtonsFactory& buttons = made->buttons;
    // The model takes the configuration by value: a later resize changes the facade's stage size
    // and scale, not the model's copy.
    _model = std::make_shared<MailsModel>(_config, records);
    // The facade hears every update before the views do.
    _modelListener.listen(*_model, ModelEvent::UPDATED,
                          [this](platform::Event& e) { heard(ModelEvent::keyOf(e)); }, false, 1);
    _sounds = std::make_shared<MailsSoundsModel>(_config.muted());
    _controller = std::make_shared<MailsController>(_model, _sounds);
    // true takes the factory's back and a text is looked up as a class name. For false, or when
    // neither gives a clip, the invisible rectangle below stands in, so that there is a child to
    // add.
    const Json& back = _config.background();
    if (back.is_boolean() && back.get<bool>()) {
        _background = widgets.getMainBack();
    } else if (back.is_string()) {
        _background = platform::ClassLibrary::instance().create(back.get<std::string>());
    }
    if (!_background) {
        auto plain = std::make_shared<platform::Shape>();
        plain->drawing().beginFill(0, 0);
        plain->drawing().drawRect(0, 0, _config.stageSize().width, _config.stageSize().height);
        plain->setVisible(false);
        _background = plain;
    }
    _content = std::make_shared<Content>(_model.get(), _sounds.get(), _controller.get());
    const Json settings = {
        {"area", {{"x", 0}, {"y", 0}, {"width", 500}, {"height", 400}}},
        {"gap", 20},
        {"inboxSorting", _config.inboxSorting()},
        {"archiveSorting", _config.archiveSorting()},
        {"stageSize", {{"width", _config.stageSize().width}, {"height", _config.stageSize().height}}},
        {"paddingX", _config.paddingX()},
        {"paddingY", _config.paddingY()},
        {"offsetX", _config.offsetX()},
        {"offsetY", _config.offsetY()},
        {"blocked", _config.blocked()},
    };
    _messages = std::make_shared<Messages>(records.getMessagesConfig(settings), widgets, records);
    _dialog = std::make_shared<MailDialog>(widgets, records, buttons, _config.standalone());
    _soundsView = std::make_shared<Sounds>();
    _content->add(_soundsView);
    _content->add(_messages);
    _content->add(_dialog);
    for (auto* view : {static_cast<ViewAbstract*>(_soundsView.get()), static_cast<ViewAbstract*>(_messages.get()),
                       static_cast<ViewAbstract*>(_dialog.get())})
        view->validate();
    _overlay = std::make_shared<platform::Shape>();
    _overlay->setVisible(false);
    addChild(_background);
    addChild(_content);
    // Hosted, the host shows its own waiting animation.
    if (_config.standalone()) {
        _loadScreen = widgets.getLoadScreen();
        addChild(_loadScreen);
        _loadScreen->validate();
    }
    addChild(_overlay);
    fit();
    // Asks for one more fit when the module next gets a stage; onStageChanged clears the flag, so
    // later stage changes do not refit by themselves.
    _fitOnStage = true;
    // Even with no delay the launch goes through a timer, so it runs from the loop and not inside
    // init. The host can still hand over data in between.
    if (_config.autoLaunch())
        launch(0);
}

void Mail::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    UIAbstract::onStageChanged(oldStage, newStage);
    if (newStage && _fitOnStage) {
        _fitOnStage = false;
        fit();
    }
}

// Without a controller the call is dropped silently, so a host has to let init run before it sends
// data or page changes.
void Mail::action(std::string_view key, const std::vector<std::any>& args)
{
    if (_controller)
        _controller->action(key, args);
}

// Works once per facade: the flag is set before the timer, so a second call cannot queue another
// first launch. Delays are seconds and are rounded to whole milliseconds, so 0.25 waits 250.
void Mail::launch(double delay)
{
    if (_launched || _disposed)
        return;
    _launched = true;
    if (auto* loop = platform::RunLoop::currentOrNull())
        _launchTimer = loop->setTimeout(static_cast<int64_t>(std::round(delay * 1000)), [this] {
            // The timer has fired, so its id is forgotten before the action runs; a dispose from
            // within that action then has nothing to cancel.
            _launchTimer = 0;
            action(ActionsKeys::FIRST_LAUNCH);
        });
}

// The data goes by address: the action runs within this call, and a copy of
// ten thousand messages held the loop for a whole frame.
void Mail::setMailData(const Json& data) { action(ActionsKeys::SET_DATA, {&data}); }

double Mail::show(double delay)
{
    if (_disposed)
        return delay;
    // Showing again during the wait after a hide keeps the module alive, since the pending
    // disposal is dropped first.
    cancel(_disposeTimer);
    return UIAbstract::show(delay);
}

void Mail::showHandler() { action(ActionsKeys::SHOW); }

double Mail::hide(double delay)
{
    if (_disposed)
        return delay;
    const double result = UIAbstract::hide(delay);
    // Hiding twice restarts the wait instead of leaving two timers, of which one could no longer
    // be cancelled.
    cancel(_disposeTimer);
    // A negative setting keeps the hidden module for good. Otherwise the wait starts after the
    // hide delay: the default 60 with a delay of 0.5 gives 60500 milliseconds, and 0 disposes as
    // soon as the delay is over.
    if (_config.autoDispose() >= 0)
        if (auto* loop = platform::RunLoop::currentOrNull())
            _disposeTimer = loop->setTimeout(static_cast<int64_t>(std::round((_config.autoDispose() + delay) * 1000)),
                                             [this] {
                                                 _disposeTimer = 0;
                                                 dispose();
                                             });
    return result;
}

void Mail::hideHandler() { action(ActionsKeys::HIDE); }

void Mail::dispose()
{
    if (_disposed)
        return;
    cancel(_launchTimer);
    cancel(_disposeTimer);
    // The host may drop its last reference from a handler: keep this alive for the call.
    auto self = sharedSelf();
    UIAbstract::dispose();
    // The controller is kept until destruction, so this action still reaches it after the base has
    // been disposed.
    action(ActionsKeys::DISPOSE);
}

// Before init the values are just stored, and the fit at the end of init uses them. The nominal
// size from the settings does not change.
void Mail::resize(double width, double height, double scale)
{
    _config.setStageSize({0, 0, width, height});
    _config.setScale(scale);
    fit();
}

// Refits to the stored stage size, for when the module's own y or scale has changed.
void Mail::resizeNow() { fit(); }

// Turns the stage size into the module's own units by dividing by the configured scale and by the
// module's scale. A stage of 1920 by 1100 at scale 2, with the module unscaled at y 100, gives a
// full area of 960 by 550 and a body 450 high.
void Mail::fit()
{
    if (!_inited || !_content)
        return;
    setX(0);
    const auto s = _config.stageSize();
    // A scale of zero counts as 1, here and on the next line, because all of them are divisors.
    const double k = _config.scale() != 0 ? _config.scale() : 1;
    double sx = scaleX() != 0 ? scaleX() : 1, sy = scaleY() != 0 ? scaleY() : 1;
    // The module's place in its container, in its own units.
    const double y0 = y() / sy;
    const platform::Rect full{0, 0, s.width / k / sx, s.height / k / sy};
    const platform::Rect body{0, y0, full.width, full.height - y0};
    auto& d = _overlay->drawing();
    d.clear();
    d.beginFill(0x000000, 0.5);
    d.drawRect(0, 0, full.width, full.height + 2);
    _overlay->moveTo(0, -y0 - 13);
    // An empty background is skipped, as its width and height are divisors below.
    if (_background && _background->width() > 0 && _background->height() > 0) {
        // Scales evenly until the body is covered, then centres. A back of 480 by 200 at scale 1
        // in a body of 960 by 450 goes to scale 2 for the width. Its height of 400 is still short,
        // so the scale becomes 2.25 and the width 1080, and x is -60.
        _background->setScale(_background->scaleX() * body.width / _background->width());
        if (_background->height() < body.height)
            _background->setScale(_background->scaleX() * body.height / _background->height());
        _background->moveTo((body.width - _background->width()) / 2, (body.height - _background->height()) / 2);
    }
    _dialog->resize(full, s);
    _messages->resize(body);
    if (_loadScreen) {
        _loadScreen->resize(full.width, full.height);
        _loadScreen->moveTo(0, -y0);
    }
    // Moving up by y0 cancels the module's own offset, so the dialog and the messages are placed
    // from the container's top.
    _dialog->moveTo(0, -y0);
    _messages->moveTo(0, -y0);
}

void Mail::inboxAction() { action(ActionsKeys::GO_INBOX); }
void Mail::storageAction() { action(ActionsKeys::GO_ARCHIVED, {true}); }
// Before there is a model, this and getState answer as a newly made model would: on the start
// page, with state NONE.
bool Mail::isStartPage() const { return !_model || _model->isStartPage(); }
std::string Mail::getState() const { return _model ? _model->getState() : std::string(AppStates::NONE); }

// Also lifts the shade, whereas disable leaves the shade as it is; a host that wants both calls
// disable and shade.
void Mail::enable()
{
    setMouseEnabled(true);
    if (_messages)
        _messages->enable();
    if (_overlay)
        _overlay->setVisible(false);
}

void Mail::disable()
{
    setMouseEnabled(false);
    if (_messages)
        _messages->disable();
}

void Mail::shade()
{
    if (_overlay)
        _overlay->setVisible(true);
}

void Mail::unshade()
{
    if (_overlay)
        _overlay->setVisible(false);
}

void Mail::mute(bool flag) { action(ActionsKeys::MUTE, {flag}); }

// Runs inside the model's announcement, so the state and the message id read here are those of
// that moment. Keys without a branch are ignored.
void Mail::heard(const std::string& key)
{
    using K = ActionsKeys;
    const auto& h = _config.handlers();
    // The model holds an id just around message announcements; at other times this is 0, and the
    // handlers called then take no id.
    const auto id = _model->getStateData().value_or(0);
    // Standalone, the load screen covers the first launch and each store action.
    auto loading = [this](bool on) {
        if (_loadScreen)
            on ? _loadScreen->show() : _loadScreen->hide();
    };
    if (key == K::APP_STATE_CHANGED) {
        if (_model->getState() == AppStates::INITIALIZING)
            loading(true);
        // The model leaves LAUNCHED for its default state directly after this announcement, so
        // this is the moment to tell the host.
        if (_model->getState() == AppStates::LAUNCHED) {
            loading(false);
            if (h.launch)
                h.launch();
        }
    } else if (key == K::MAIL_READ) {
        if (h.read)
            h.read(id);
    } else if (key == K::MAIL_ARCHIVE) {
        loading(true);
        if (h.archive)
            h.archive(id);
    } else if (key == K::MAIL_RESTORE) {
        loading(true);
        if (h.restore)
            h.restore(id);
    } else if (key == K::MAIL_ARCHIVED) {
        loading(false);
        if (h.archived)
            h.archived(id);
    } else if (key == K::MAIL_RESTORED) {
        loading(false);
        if (h.restored)
            h.restored(id);
    } else if (key == K::MAILS_SORTING) {
        loading(true);
        if (h.sorting)
            h.sorting();
    } else if (key == K::MAILS_SORTED) {
        // This also ends the wait of a move that found no message: the host then hears archive or
        // restore followed by sorted, without archived or restored.
        loading(false);
        if (h.sorted)
            h.sorted();
    }
}

} // namespace qv::mail
