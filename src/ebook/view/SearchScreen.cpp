/*
 * Runs the search overlay between the reader's overlay state and the controller. An overlay change
 * opens the screen, closes it or confirms the request; the frame's events and the two buttons come
 * back as controller actions. The screen does not close itself on GO or Cancel: it reports the
 * action and hides when the overlay state changes. The layout is stored apart from the children,
 * so a resize may come before the build, and _showed guards show and hide against repeats.
 */
#include "ebook/view/SearchScreen.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "ebook/constants/ActionsKeys.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/HoledBack.h"
#include "ebook/ui/SearchFrame.h"
#include "platform/codec/Json.h"
#include "platform/input/InputEvents.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

SearchScreen::SearchScreen(const SearchConfig& config, ButtonsFactory& buttons)
    : _config(config.clone()), _buttons(buttons)
{
    // Until the first resize the layout falls back on the configured size, which init then
    // applies.
    _layout.width = _config.size().x;
    _layout.height = _config.size().y;
    // The children take no mouse input until show turns it on.
    setMouseChildren(false);
}

void SearchScreen::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _back = std::make_shared<HoledBack>(static_cast<int>(_config.size().x), static_cast<int>(_config.size().y),
                                        0x7E000000);
    _frame = UIFactory::getSearchFrame(_config);
    _frame->validate();
    _listeners.listen(*_frame, UIEvent::SEARCH, [this](platform::Event&) {
        if (_config.softKeyboard())
            action(ActionsKeys::SEARCH_KEYBOARD, Json::array({"soft-keyboard-close"}));
        // Without models the search counts as one outside the tests view.
        const bool tests = _models && _models->getAppModel()->isTestsView();
        action(ActionsKeys::SEARCH_START, Json::array({"search-start", _frame->getRequest(), _config.delimiter(), tests}));
        goState();
    });
    _listeners.listen(*_frame, UIEvent::CANCELLED, [this](platform::Event&) {
        if (_config.softKeyboard())
            action(ActionsKeys::SEARCH_KEYBOARD, Json::array({"soft-keyboard-close"}));
        action(ActionsKeys::SEARCH_CANCEL, Json::array({"search-cancel", true}));
        goState();
    });
    _listeners.listen(*_frame, UIEvent::CHANGED, [this](platform::Event&) { goState(); });
    auto go = _buttons.getDynamic(ButtonsKeys::GO);
    auto cancel = _buttons.getDynamic(ButtonsKeys::CANCEL);
    _go = go.asset;
    _goButton = go.button;
    _cancel = cancel.asset;
    _cancelButton = cancel.button;
    // GO only confirms the frame; the search itself starts in the SEARCH listener above, so the
    // button and the overlay state "search-start" share one path.
    _listeners.listen(*_go, platform::InputEvents::CLICK, [this](platform::Event&) {
        if (goEnabled())
            _frame->confirm();
        goState();
    });
    _listeners.listen(*_cancel, platform::InputEvents::CLICK, [this](platform::Event&) {
        _frame->cancel();
        goState();
    });
    addChild(_back);
    addChild(_frame);
    addChild(_go);
    addChild(_cancel);
    goState();
    setAlpha(0);
    resize(_layout.x, _layout.y, _layout.width, _layout.height, _layout.scale);
}

bool SearchScreen::goEnabled() const { return _frame && _frame->check(); }

void SearchScreen::goState()
{
    if (_goButton)
        _goButton->enable(goEnabled());
}

void SearchScreen::resize(double holderX, double holderY, double width, double height, double scale)
{
    const double s = 2 * scale;
    // Keeps the caller's own scale (s / 2), not the doubled one, so that init can pass the stored
    // layout back through resize without doubling it twice.
    _layout = {holderX, holderY, width, height, s / 2};
    if (!_built || s <= 0)
        return;
    _back->resize(0, 0, width, height, s);
    _frame->setScale(s);
    // Centres the frame, then shifts it by the scaled offset: a frame 400 wide in a width of 960
    // with an offset of 10 and s = 1 lands at 280 + 10 = 290.
    _frame->moveTo((width - _frame->width()) / 2 + _config.frameOffset().x * s,
                   (height - _frame->height()) / 2 + _config.frameOffset().y * s);
    _go->setScale(SearchConfig::goScale * s);
    _cancel->setScale(SearchConfig::cancelScale * s);
    placeButtons();
}

// Reads the frame's position and size, so it must run after resize has scaled and moved the frame.
// With a stored scale of 0.5, s is 1 and a gap of 10 puts both centres 20 beyond the frame's right
// edge.
void SearchScreen::placeButtons()
{
    const double s = 2 * _layout.scale;
    // Both buttons are placed by their centres.
    const double x = _frame->x() + _frame->width() + _config.buttonsGap() * s * 2;
    _cancel->moveTo(x, _frame->y() + 1.2 * _cancel->height());
    _go->moveTo(x, _frame->y() + _frame->height() / 2 - 20);
}

void SearchScreen::update(std::string_view key)
{
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    if (key != ActionsKeys::OVERLAY_STATE_CHANGED || !_models || _disposed)
        return;
    const auto& overlay = _models->getAppModel()->getOverlay();
    if (overlay == "search-start") {
        _frame->confirm();
    } else if (overlay == "search") {
        // When the screen is already up show returns at once, but the frame still gets its request
        // call.
        show();
        _frame->request();
    } else {
        hide();
    }
}

double SearchScreen::show(double delay)
{
    if (_showed || _disposed)
        return delay;
    validate();
    setVisible(true);
    // Set before the fade ends, so a second show does nothing and a hide during the fade still
    // takes effect.
    _showed = true;
    if (_models)
        _frame->setRequest(_models->getReaderModel()->getSearchRequest());
    setMouseChildren(true);
    _back->show(delay);
    // The frame's show and the soft keyboard wait for the end of the fade; a hide in between kills
    // the tween and neither step runs.
    fade(delay, 1, [this] {
        _frame->show();
        goState();
        if (_config.softKeyboard())
            action(ActionsKeys::SEARCH_KEYBOARD, Json::array({"soft-keyboard"}));
    });
    return delay;
}

double SearchScreen::hide(double delay)
{
    if (!_showed || _disposed)
        return delay;
    _showed = false;
    if (_config.softKeyboard())
        action(ActionsKeys::SEARCH_KEYBOARD, Json::array({"soft-keyboard-close"}));
    _frame->hide(delay);
    // Input and visibility go only once the screen has faded out. A show that cuts the fade short
    // drops these steps, so the reopened screen stays visible.
    fade(delay, 0, [this] {
        setMouseChildren(false);
        setVisible(false);
    });
    return delay;
}

void SearchScreen::fade(double delay, double alpha, std::function<void()> then)
{
    // A fade still running (a show cut short by a hide) ends where it stands,
    // without its last steps.
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this, {"alpha"});
    tweens.to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), FADE_SECONDS, {{"alpha", alpha}},
              {.ease = platform::Ease::linear, .delay = delay, .onComplete = [this, then = std::move(then)] {
                   // Keeps the closing steps from touching the children of a disposed screen.
                   if (!_disposed)
                       then();
               }});
}

std::string SearchScreen::getRequest() const { return _frame ? _frame->getRequest() : ""; }

void SearchScreen::softKeyInput(const std::string& key)
{
    if (!_frame || !_showed)
        return;
    // Delete and backspace both remove text, Tab is swallowed, and any other key is appended as it
    // came.
    if (key == "Delete" || key == "\b")
        _frame->deleteText();
    else if (key != "Tab" && key != "\t")
        _frame->appendText(key);
}

void SearchScreen::softKeyEnter()
{
    if (_frame && _showed)
        _frame->confirm();
}

void SearchScreen::dispose()
{
    if (_disposed)
        return;
    platform::Tweener::shared().killTweensOf(this, {"alpha"});
    // Cleared before the frame is disposed, so events it might send while closing no longer reach
    // the controller.
    _listeners.clear();
    if (_frame)
        _frame->dispose();
    ViewAbstract::dispose();
}

} // namespace qv::ebook
