/*
 * Moves the reader between named states and overlays and announces changes through one event type
 * whose value is a key. Navigation names are looked up in a table of handlers, which lead to
 * setState, setOverlay, setZoom or a link to a neighbour. setState keeps the state just left as
 * the one step of history, and may raise a tutorial over the new state. Changes to the saved data
 * ask for a save, which goes out only once appReady has marked the model as launched.
 */
#include "ebook/model/EBookModel.h"

#include "platform/codec/JsonText.h"
#include "platform/events/Event.h"

namespace qv::ebook {

namespace {
// Gives an empty string for a value that is not an array, for a short array and for an element
// that is not text, so a handler can pass on whatever it receives.
std::string textAt(const Json& values, size_t i)
{
    return values.is_array() && values.size() > i && values[i].is_string() ? values[i].get<std::string>() : "";
}
} // namespace

// The handlers capture this, so the model has to stay at one address for as long as the table is
// filled.
EBookModel::EBookModel(Links links) : _links(std::move(links))
{
    _nav["menu"] = [this](const Json&) {
        // Menu goes back to the list a page was opened from: indices, then reader, leaves indices
        // in the history. A reader entered from launched has no such list and goes to the
        // contents.
        if ((_state == "reader" || _state == "tests") && (_history == "indices" || _history == "tests-content"))
            setState(_history);
        else
            setState("content");
    };
    _nav["back"] = [this](const Json&) {
        // Unless standalone, Back belongs to the host, and the state here stays as it is.
        if (!_links.standalone) {
            if (_links.back)
                _links.back();
            return;
        }
        // Neither launched nor hidden is a place to go back to, so Back from a page then opens the
        // contents.
        std::string history = _history == "launched" || _history == "hidden" ? "content" : _history;
        if (_state == "reader" || _state == "tests")
            setState(history);
        else if (_state == "content" || _state == "indices")
            setState("reader");
        else if (_state == "tests-content")
            setState("tests");
    };
    _nav["next"] = [this](const Json&) {
        if (_state == "content" && _links.contentsNext)
            _links.contentsNext(false);
        else if (_state == "tests-content" && _links.contentsNext)
            _links.contentsNext(true);
        else if (_state == "indices" && _links.indexNext)
            _links.indexNext();
    };
    _nav["previous"] = [this](const Json&) {
        if (_state == "content" && _links.contentsPrev)
            _links.contentsPrev(false);
        else if (_state == "tests-content" && _links.contentsPrev)
            _links.contentsPrev(true);
        else if (_state == "indices" && _links.indexPrev)
            _links.indexPrev();
    };
    _nav["search"] = [this](const Json& v) { setOverlay("search", textAt(v, 0)); };
    _nav["search-start"] = [this](const Json&) { setOverlay("search-start"); };
    _nav["search-cancel"] = [this](const Json&) { setOverlay("none"); };
    _nav["soft-keyboard"] = [this](const Json&) {
        // The link takes iconOnly, the opposite of the saved keyboard flag: a saved true asks for
        // the full keyboard. Without user data the flag counts as true.
        if (_links.keyOpen)
            _links.keyOpen(!(_userData ? _userData->getKeyboard(_links.parentMode) : true));
    };
    _nav["soft-keyboard-close"] = [this](const Json&) {
        if (_links.keyClose)
            _links.keyClose();
    };
    _nav["zoom-slider"] = [this](const Json& v) {
        // The values [0.7, true] set 0.7 for the tests; without a boolean in second place the zoom
        // goes to the lessons.
        if (v.is_array() && !v.empty() && v[0].is_number())
            setZoom(v[0].get<double>(), v.size() > 1 && v[1].is_boolean() && v[1].get<bool>());
    };
}

void EBookModel::init()
{
    if (_inited || _disposed)
        return;
    // Set before the service starts, so an init call made from within the start returns at once.
    _inited = true;
    if (_links.startService)
        _links.startService();
}

void EBookModel::update(const char* key)
{
    platform::ValueEvent e(UPDATED, std::string(key));
    dispatchEvent(e);
}

void EBookModel::setState(std::string state, double progress)
{
    if (_disposed)
        return;
    // Progress repeats one state with a new number, so it has to pass where other repeats are
    // dropped.
    if (state == _state && state != "loading-content-progress")
        return;
    _history = _state;
    _state = state;
    // This flag and the one below record which strip was opened last; defaultState reads it to
    // choose between reader and tests.
    if (_userData && state == "reader")
        _userData->setAlternateReading(false, _links.parentMode);
    if (_userData && state == "tests")
        _userData->setAlternateReading(true, _links.parentMode);
    // Stored before the event, so that a listener calling getStateData gets the new progress.
    if (state == "loading-content-progress")
        _progress = progress;
    update(APP_STATE_CHANGED);
    // A listener of the event may already have moved to another state. The nested call has then
    // dealt with its own tutorial, and this one must not open an overlay for a state already left.
    if (!_userData || !_userData->tutorialsRequired(_links.parentMode) || _state != state)
        return;
    const bool parent = _links.parentMode;
    if (state == "content" && !_userData->getContent(parent))
        setOverlay("tutorial", std::string("content"));
    else if (state == "indices" && !_userData->getIndices(parent))
        setOverlay("tutorial", std::string("indices"));
    else if (state == "reader" && !parent && !_userData->getHighlight(parent))
        setOverlay("tutorial", std::string("reader"));
}

void EBookModel::setUserData(UserDataEntity entity)
{
    // Stored before the state changes, since listeners to initialized may already ask for zoom,
    // scroll or highlights.
    _userData = std::move(entity);
    setState("initialized");
}

void EBookModel::appReady()
{
    if (_disposed)
        return;
    _launched = true;
    setState("launched");
    setState(defaultState());
    if (!_userData)
        return;
    // Read before launch is called on the same data, so it tells how the data stood on opening.
    // The first launch is saved without waiting for a change by the reader.
    const bool first = _userData->getFirstLaunch(_links.parentMode);
    _userData->launch(_links.parentMode);
    if (first)
        requestSave();
}

std::string EBookModel::defaultState() const
{
    if (!_userData || _userData->getFirstLaunch(_links.parentMode))
        return "content";
    return _userData->getAlternateReading(_links.parentMode) ? "tests" : "reader";
}

void EBookModel::menuSelect(int index)
{
    if (index == 0)
        setState("content");
    else if (index == 1)
        setState("indices");
    else if (index == 2)
        setState("tests-content");
}

void EBookModel::navTap(const std::string& key, const Json& values)
{
    if (_disposed)
        return;
    auto it = _nav.find(key);
    if (it != _nav.end())
        it->second(values);
}

void EBookModel::searchComplete() { setOverlay("search-complete"); }

void EBookModel::show()
{
    // Back to where the reader was before it was hidden; a show at any other time changes nothing.
    if (_state == "hidden" && !_history.empty())
        setState(_history);
}

// The overlay closes first, so an open tutorial is marked as viewed and its save requested before
// the state becomes hidden.
void EBookModel::hide()
{
    closeOverlay();
    setState("hidden");
}

void EBookModel::setZoom(double zoom, bool tests)
{
    if (!_userData)
        return;
    _userData->setZoom(zoom, _links.parentMode, tests);
    requestSave();
}

void EBookModel::setScroll(double fraction, bool tests)
{
    if (!_userData)
        return;
    _userData->setScroll(fraction, _links.parentMode, tests);
    requestSave();
}

void EBookModel::openCloseKeyboard(bool open)
{
    if (!_userData)
        return;
    _userData->setKeyboard(open, _links.parentMode);
    requestSave();
}

void EBookModel::closeOverlay()
{
    // Worked out before the overlay is cleared, because the save at the end still depends on it.
    const bool tutorial = _overlay == "tutorial" || _overlay == "tutorial-manual";
    if (tutorial && _userData && _overlayData) {
        const bool parent = _links.parentMode;
        // The viewed mark is what setState asks for before it raises the same tutorial again.
        if (*_overlayData == "content")
            _userData->contentViewed(parent);
        else if (*_overlayData == "indices")
            _userData->indicesViewed(parent);
        else if (*_overlayData == "reader")
            _userData->highlightViewed(parent);
    }
    if (_overlay != "none") {
        _overlay = "none";
        _overlayData.reset();
        update(OVERLAY_STATE_CHANGED);
    }
    if (tutorial)
        requestSave();
}

void EBookModel::setOverlay(const std::string& overlay, std::optional<std::string> data)
{
    // The same overlay is ignored even when it comes with other data. Replacing a tutorial here
    // does not mark it as viewed; closeOverlay does that.
    if (overlay == _overlay)
        return;
    _overlay = overlay;
    _overlayData = std::move(data);
    update(OVERLAY_STATE_CHANGED);
}

void EBookModel::requestSave()
{
    // Before the launch a change stays in the user data, and the next permitted save carries it,
    // since the text holds the whole data.
    if (!_launched || _disposed || !_userData || !_links.save)
        return;
    _links.save(_userData->toJSON());
}

// Takes back a text for which the service has no saver. Highlights are merged into the user data
// first, and text that is not a list ends the call without an event.
void EBookModel::internalSaveUserData(const std::string& text, bool highlights, std::optional<bool> tests)
{
    if (!_userData)
        return;
    if (highlights) {
        Json list = platform::parseJson(text);
        if (!list.is_array())
            return;
        _userData->addHighlightsData(_links.parentMode, tests.value_or(isTestsView()), list);
    }
    update(SAVE_USER_DATA);
}

std::optional<double> EBookModel::getStateData() const
{
    if (_state == "loading-content-progress")
        return _progress;
    return std::nullopt;
}

double EBookModel::getZoom(bool tests) const
{
    return _userData ? _userData->getZoom(_links.parentMode, tests) : 0.5;
}

double EBookModel::getScroll(bool tests) const
{
    return _userData ? _userData->getScroll(_links.parentMode, tests) : 0;
}

Json EBookModel::getHighlights(bool tests) const
{
    return _userData ? _userData->getHighlightsData(_links.parentMode, tests) : Json::array();
}

void EBookModel::dispose()
{
    if (_disposed)
        return;
    // Runs before the flag is set, because requestSave refuses once the model is disposed and a
    // tutorial still open would lose its viewed mark.
    closeOverlay();
    _disposed = true;
    _nav.clear();
    update(APP_DISPOSED);
}

} // namespace qv::ebook
