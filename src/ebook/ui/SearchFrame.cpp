/*
 * Keeps one request string and redraws the text field from it after an edit, cutting the string to
 * what the field can show. Keys reach keyPressed() through a listener on the stage, change the
 * string by way of setRequest(), and end in confirm() or cancel(), which report by events.
 * request() turns the cursor and the keys on, confirm() swaps the cursor for the loading
 * animation, and reset() brings the frame back to idle. The frame must be on a stage when
 * request() runs, or no keys are heard.
 */
#include "ebook/ui/SearchFrame.h"

#include "components/ui/UIEvent.h"
#include "ebook/utils/EBookUtils.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"

namespace qv::ebook {

namespace {

std::string clean(const std::string& text) { return EBookUtils::clearSpecChars(text, false); }

// A hidden clip is also stopped on frame 1, so that it doesn't play on unseen and starts from its
// beginning when shown again. An item that is no Clip is just shown or hidden.
void switchClip(const std::shared_ptr<platform::DisplayItem>& item, bool on)
{
    if (!item)
        return;
    item->setVisible(on);
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(item)) {
        if (on)
            clip->gotoAndPlay(1);
        else
            clip->gotoAndStop(1);
    }
}

} // namespace

SearchFrame::SearchFrame(const SearchConfig& config, std::shared_ptr<platform::Container> base)
    : _config(config.clone()), _base(std::move(base))
{
}

SearchFrame::~SearchFrame() = default;

void SearchFrame::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    if (!_base)
        _base = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_search_input_frame");
    if (!_base)
        _base = std::make_shared<platform::Container>();
    _loading = _base->childByName("loading");
    _carriage = _base->childByName("carriage");
    if (!_loading)
        _base->addChild(_loading = std::make_shared<platform::Clip>());
    if (!_carriage)
        _base->addChild(_carriage = std::make_shared<platform::Clip>());
    _input = _base->childAs<platform::TextBox>(_config.multiline() ? "inputM" : "inputS");
    if (!_input)
        _base->addChild(_input = std::make_shared<platform::TextBox>());
    if (auto other = _base->childByName(_config.multiline() ? "inputS" : "inputM"))
        other->setVisible(false);
    if (_config.multiline()) {
        _input->setMultiline(true);
        _input->setWordWrap(true);
        _input->setAutoSize(platform::AutoSize::Left);
    }
    switchClip(_loading, false);
    switchClip(_carriage, false);
    addChild(_base);
    // A request set before the build was only cleaned and stored; this call writes it into the
    // field and places the cursor.
    updateField();
}

bool SearchFrame::isLoading() const { return _loadingOn; }
bool SearchFrame::cursorVisible() const { return _cursorOn; }

void SearchFrame::setRequest(const std::string& text)
{
    _requested = text;
    updateField();
}

void SearchFrame::appendText(const std::string& text)
{
    if (text.empty())
        return;
    setRequest(_requested + text);
}

void SearchFrame::deleteText(int count)
{
    if (_requested.empty() || count <= 0)
        return;
    // Decoded so that count means characters, not bytes: deleting one from "añ", three bytes long,
    // leaves "a".
    auto chars = platform::Utf8::decode(_requested);
    // Sizes are compared before subtracting because an unsigned difference would wrap: with 3
    // characters and a count of 5 the result is 0, an empty request.
    chars.resize(chars.size() > static_cast<size_t>(count) ? chars.size() - count : 0);
    setRequest(platform::Utf8::encode(chars));
}

// Keeps what the field can show: the first lines of a multi-line field, and
// of a one-line field every character that fits, nothing more taken away.
void SearchFrame::updateField()
{
    _requested = clean(_requested);
    if (_inited && _input) {
        _input->setText(_requested);
        if (_config.multiline()) {
            if (_input->numLines() > _config.maxLines()) {
                std::string kept;
                for (int line = 0; line < _config.maxLines(); ++line)
                    kept += _input->lineText(line);
                _requested = clean(kept);
                _input->setText(_requested);
            }
        } else {
            auto chars = platform::Utf8::decode(_requested);
            // The width is known only once the text is in the field, so one character goes at a
            // time and the field is set again before the next test.
            while (!chars.empty() && _input->textWidth() > _input->boxWidth()) {
                chars.pop_back();
                _requested = platform::Utf8::encode(chars);
                _input->setText(_requested);
            }
        }
        placeCursor();
    }
    // Sent even when the text came out the same, and also before the frame is built.
    send(UIEvent::CHANGED);
}

void SearchFrame::placeCursor()
{
    if (!_carriage || !_input)
        return;
    // An empty field gives -1 and so no box, which puts the cursor at the field's own corner.
    // Otherwise, with the field at x 10, the last character ending at 42 and a gap of 2, it stands
    // at 54.
    const int last = _input->length() - 1;
    std::optional<platform::Rect> box = last >= 0 ? _input->charBoundaries(last) : std::nullopt;
    if (!box) {
        _carriage->moveTo(_input->x(), _input->y());
        return;
    }
    _carriage->moveTo(_input->x() + box->right() + _config.cursorGap(), _input->y() + box->y);
}

void SearchFrame::request()
{
    // A repeated call while already waiting for input changes nothing. After confirm() the cursor
    // is off, so the call goes through and ends the loading state.
    if (stage() && _turnedOn && _cursorOn)
        return;
    _loadingOn = false;
    switchClip(_loading, false);
    _cursorOn = true;
    switchClip(_carriage, true);
    _turnedOn = true;
    listenKeys(_config.hardKeyboard());
}

bool SearchFrame::check() const
{
    return !_requested.empty() && !EBookUtils::clearSpecChars(_requested, true).empty() && !_loadingOn;
}

void SearchFrame::confirm()
{
    if (_loadingOn || _requested.empty())
        return;
    // Loading and empty requests were turned away above, so what fails here is text that the
    // stricter cleaning in check() leaves empty; it is dropped as a cancelled search.
    if (!check()) {
        cancel();
        return;
    }
    // The state changes before SEARCH goes out, so a listener sees isLoading() true and may call
    // reset() without this method undoing it.
    _loadingOn = true;
    switchClip(_loading, true);
    _cursorOn = false;
    switchClip(_carriage, false);
    send(UIEvent::SEARCH);
}

void SearchFrame::reset()
{
    _requested.clear();
    // CHANGED goes out here with the request already empty but the flags below not yet cleared.
    updateField();
    turnOff();
    _loadingOn = false;
    _cursorOn = false;
    switchClip(_loading, false);
    switchClip(_carriage, false);
}

void SearchFrame::cancel()
{
    reset();
    send(UIEvent::CANCELLED);
}

void SearchFrame::keyPressed(char32_t code)
{
    // While a search runs the keys are still listened to, so that Escape can cancel it; other keys
    // are ignored.
    if (_loadingOn && code != 27)
        return;
    if (code == 0)
        return;
    _requested = clean(_requested);
    switch (code) {
    case 8: deleteText(); break;
    case 13: confirm(); break;
    case 27: cancel(); break;
    default: appendText(platform::Utf8::encode(std::u32string(1, code)));
    }
}

void SearchFrame::listenKeys(bool on)
{
    // Dropping the old listener first keeps a second call from typing each character twice.
    _keys.clear();
    if (!on || !stage())
        return;
    _keys.listen(*stage(), platform::InputEvents::KEY_DOWN, [this](platform::Event& e) {
        if (auto* key = dynamic_cast<platform::KeyEvent*>(&e))
            keyPressed(key->charCode());
    });
}

void SearchFrame::turnOff()
{
    // Clearing this flag lets the next request() pass its early return and listen again.
    _turnedOn = false;
    _keys.clear();
}

double SearchFrame::show(double delay)
{
    if (_shownFrame)
        return delay;
    _shownFrame = true;
    setAlpha(1);
    setMouseChildren(true);
    UIAbstract::show(delay);
    return delay;
}

double SearchFrame::hide(double delay)
{
    if (!_shownFrame)
        return delay;
    _shownFrame = false;
    setMouseChildren(false);
    // Keys stop at once, without waiting for the delay.
    turnOff();
    UIAbstract::hide(delay);
    return delay;
}

void SearchFrame::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    UIAbstract::onStageChanged(oldStage, newStage);
    // The key listener belongs to the stage being left. Joining a stage again doesn't restart it;
    // request() does.
    if (!newStage)
        turnOff();
}

void SearchFrame::send(const char* type)
{
    UIEvent event(type);
    dispatchEvent(event);
}

} // namespace qv::ebook
