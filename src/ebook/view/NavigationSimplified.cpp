/*
 * Runs the reader's navigation chrome: letter tabs, main tabs, bottom panel and buttons. Model
 * keys come in through update, whose handlers read the models and reduce them to one navigation
 * state, and setState decides from it which parts show. Input goes the other way: taps and the
 * events of the tabs and the panel are sent out as actions. The chrome is built once, when the app
 * state becomes "initialized", so handlers that may run earlier check for it first. Parent or
 * student mode lives in this view's own copy of the settings.
 */
#include "ebook/view/NavigationSimplified.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "ebook/constants/ActionsKeys.h"
#include "ebook/model/ContentModel.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/constants/NavigationStates.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/NumTabsMenu.h"
#include "platform/codec/Json.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"

namespace qv::ebook {

using S = NavigationStates;

NavigationSimplified::NavigationSimplified(const LiteNavigationConfig& settings, ButtonsFactory& buttons,
                                           std::shared_ptr<platform::Container> layout)
    : _settings(settings.clone()), _buttonsFactory(buttons), _layout(std::move(layout))
{
    // The caller's layout, the library clip and an empty container are tried in turn, so _layout
    // is not null from here on and place needs no check. The layout only supplies positions; its
    // marks are read, not shown.
    if (!_layout)
        _layout = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_navigation_wire");
    if (!_layout)
        _layout = std::make_shared<platform::Container>();
}

// A state entered before the chrome reached the stage shows its parts now.
void NavigationSimplified::init()
{
    ViewAbstract::init();
    if (_state.empty())
        return;
    // setState ignores an unchanged state, so the remembered one is cleared to make it run again
    // after the base init. The copy keeps the text alive while _state is emptied and rewritten.
    const std::string state = _state;
    _state.clear();
    setState(state);
}

void NavigationSimplified::place(platform::DisplayItem& part, const std::string& anchor) const
{
    // A layout without the mark puts the part at 0, 0.
    auto mark = _layout->childByName(anchor);
    part.moveTo(mark ? mark->x() : 0, mark ? mark->y() : 0);
}

void NavigationSimplified::build()
{
    if (_chromeBuilt || _disposed)
        return;
    _chromeBuilt = true;
    auto* indices = _models ? _models->getIndicesModel() : nullptr;
    std::vector<std::string> letters;
    if (indices)
        letters = indices->getLetters();
    else
        for (char c : std::string_view("#ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            letters.emplace_back(1, c);
    Json letterItems = Json::array();
    // The key is the letter's position: in the fallback list "#" is 0 and "A" is 1.
    // readerStateHandler disables and selects tabs by the same position.
    for (size_t i = 0; i < letters.size(); ++i)
        letterItems.push_back({{"key", static_cast<int>(i)}, {"label", letters[i]}});
    _letterTabs = UIFactory::getNumTabsMenu(DataFactory::getTabsConfig({{"gap", -11}}),
                                            DataFactory::getTabsData(letterItems));
    _listeners.listen(*_letterTabs, UIEvent::CHANGED, [this](platform::Event&) {
        // The flag is false here; the handlers that select a tab in code and send this action
        // themselves pass true.
        action(ActionsKeys::INDEX_MENU_SELECT, Json::array({_letterTabs->getSelection(), false}));
    });
    place(*_letterTabs, "indices");
    addChild(_letterTabs);
    _letterTabs->validate();

    auto* reader = _models ? _models->getReaderModel() : nullptr;
    const bool tests = reader && reader->hasTests();
    // The keys are the numbers readerStateHandler selects by: 0 for the contents, 1 for the index,
    // 2 for the tests.
    Json mainItems = Json::array({{{"key", 0}, {"label", "Table of Contents"}, {"sublabel", tests ? "(includes Appendices)" : ""}},
                                  {{"key", 1}, {"label", "Index"}}});
    if (tests)
        mainItems.push_back({{"key", 2}, {"label", "Tests"}});
    _mainTabs = UIFactory::getMainTabsMenu(
        DataFactory::getTabsConfig({{"gap", -35}, {"autoSelect", true}, {"autoSelected", 0}}),
        DataFactory::getTabsData(mainItems));
    _listeners.listen(*_mainTabs, UIEvent::CHANGED, [this](platform::Event&) {
        action(ActionsKeys::MAIN_MENU_SELECT, Json::array({_mainTabs->getSelection()}));
    });
    place(*_mainTabs, tests ? "menu" : "menuNoTests");
    addChild(_mainTabs);
    _mainTabs->validate();

    _panel = UIFactory::getBottomPanel(BottomPanelConfig(Json{{"gap", 10}}), _buttonsFactory);
    _listeners.listen(*_panel, UIEvent::SCROLLED, [this](platform::Event& e) {
        // The cast holds only as long as the panel raises a UIEvent under this name; the same goes
        // for the tap handler below.
        const auto* position = static_cast<UIEvent&>(e).dataAs<double>();
        action(ActionsKeys::PANEL_ACTION, Json::array({"zoom-slider", position ? *position : 0.5}));
    });
    _listeners.listen(*_panel, UIEvent::SLIDER_CLICK,
                      [this](platform::Event&) { action(ActionsKeys::SLIDER_CLICKED); });
    _listeners.listen(*_panel, UIEvent::TAPPED, [this](platform::Event& e) {
        const auto* key = static_cast<UIEvent&>(e).dataAs<std::string>();
        if (!key)
            return;
        if (*key == ButtonsKeys::FULL_SCREEN) {
            // The default zoom goes through the slider, so it is applied and saved.
            auto* app = _models ? _models->getAppModel() : nullptr;
            auto* reader = _models ? _models->getReaderModel() : nullptr;
            // Full screen sends no PANEL_ACTION from here. This call also leaves out the second
            // argument, which the handlers pass as true when they copy the models' zoom to the
            // panel.
            if (app && reader)
                _panel->zoom(reader->getReaderData(app->getState() == "tests").defaultZoom());
            action(ActionsKeys::PANEL_CLICKED);
            return;
        }
        action(ActionsKeys::PANEL_ACTION, Json::array({*key}));
        action(ActionsKeys::PANEL_CLICKED);
    });
    _listeners.listen(*_panel, UIEvent::SEARCH, [this](platform::Event&) {
        action(ActionsKeys::SEARCH_START, Json::array({"search"}));
    });
    _listeners.listen(*_panel, UIEvent::CANCELLED, [this](platform::Event&) {
        action(ActionsKeys::SEARCH_CANCEL, Json::array({"search-cancel"}));
    });
    place(*_panel, _settings.parentMode() ? "bottomP" : "bottomS");
    addChild(_panel);
    _panel->validate();

    // key picks the button from the factory, anchor names its mark in the layout, and navKey is
    // what a tap reports: the PRINT button sits at "printer" and sends "print-request".
    auto labelled = [&](const char* key, const char* anchor, const char* navKey) {
        auto record = _buttonsFactory.getDynamic(key);
        record.asset->setMouseChildren(false);
        _buttons.push_back({anchor, navKey, record.asset, record.button});
    };
    labelled(ButtonsKeys::PREVIOUS, "prev", "previous");
    labelled(ButtonsKeys::NEXT, "next", "next");
    labelled(ButtonsKeys::PRINT, "printer", "print-request");
    labelled(ButtonsKeys::BACK, "back", "back");
    labelled(ButtonsKeys::MENU, "home", "menu");
    // Help buttons share one key and are told apart by anchor. They are bare clips, so their
    // button pointer is null, and a clip the library lacks is left out, so a lookup by anchor can
    // come back empty.
    auto help = [&](const char* anchor) {
        auto clip = platform::ClassLibrary::instance().create("ebook4_query_mark_button");
        if (!clip)
            return;
        clip->setScale(2);
        if (auto* holder = dynamic_cast<platform::Container*>(clip.get()))
            holder->setMouseChildren(false);
        _buttons.push_back({anchor, ButtonsKeys::TUTORIAL_REQUEST, clip, nullptr});
    };
    help("queryTop");
    if (!_settings.parentMode())
        help("queryBottom");
    // The click listeners are added once. toParents and toStudents take clips off the stage and
    // put them back without listening again.
    for (auto& b : _buttons) {
        place(*b.clip, b.anchor);
        addChild(b.clip);
        _listeners.listen(*b.clip, platform::InputEvents::CLICK,
                          [this](platform::Event& e) { tap(dynamic_cast<platform::DisplayItem*>(e.target())); });
    }
    // Print needs both parent mode and the printing setting. The clip leaves the stage but stays
    // in _buttons, where toParents finds it again.
    if (auto* print = button("print-request"); print && !(_settings.parentMode() && _settings.printing()))
        removeChild(print->clip.get());
    setState(S::HIDDEN);
}

const NavigationSimplified::Button* NavigationSimplified::button(const std::string& key) const
{
    // For the key shared by the help buttons this gives the first one; buttonAt tells them apart.
    for (const auto& b : _buttons)
        if (b.key == key)
            return &b;
    return nullptr;
}

const NavigationSimplified::Button* NavigationSimplified::buttonAt(const std::string& anchor) const
{
    for (const auto& b : _buttons)
        if (b.anchor == anchor)
            return &b;
    return nullptr;
}

std::optional<std::string> NavigationSimplified::keyOf(const platform::DisplayItem* tapped) const
{
    // Climbs from the tapped item through its parents and stops at the first registered clip, so a
    // tap on something inside a button still finds its key.
    for (const platform::DisplayItem* item = tapped; item; item = item->parent())
        for (const auto& b : _buttons)
            if (b.clip.get() == item)
                return b.key;
    return std::nullopt;
}

// A tap whose button is not found does nothing: it never leaves the reader.
void NavigationSimplified::tap(const platform::DisplayItem* target)
{
    auto key = keyOf(target);
    if (!key)
        return;
    action(ActionsKeys::NAVIGATION_TAP, Json::array({*key, _settings.mobile()}));
}

// Undoes what setState does when it clears the old state: the part may be both off the stage and
// invisible, and either alone would keep it unseen.
void NavigationSimplified::showPart(const std::shared_ptr<platform::DisplayItem>& part)
{
    if (!part)
        return;
    if (part->parent() != this)
        addChild(part);
    part->setVisible(true);
}

// The last two flags are for the help buttons: the one at "queryTop" follows top, the other
// follows bottom. Only visibility changes here, so a clip that is off the stage stays unseen
// whatever its flag says.
void NavigationSimplified::buttons(bool prev, bool next, bool print, bool back, bool menu, bool top, bool bottom)
{
    const std::map<std::string, bool> shown = {{"previous", prev}, {"next", next},     {"print-request", print},
                                               {"back", back},     {"menu", menu}};
    for (auto& b : _buttons) {
        if (auto it = shown.find(b.key); it != shown.end())
            b.clip->setVisible(it->second);
        else
            b.clip->setVisible(b.anchor == "queryTop" ? top : bottom);
    }
}

// Clears the old state's parts first and then brings up those of the new one, so nothing is left
// over from the state before. The name is kept even before the view is built, for init to apply.
void NavigationSimplified::setState(std::string_view state)
{
    // Handlers can therefore call this on every model change. It also means that visibility
    // changed elsewhere, as overlayHandler does, is not put back by entering the same state again.
    if (state == _state || _disposed)
        return;
    _state = std::string(state);
    if (_built) {
        setVisible(true);
        for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{_letterTabs, _panel, _mainTabs})
            if (part) {
                if (part->parent() == this)
                    removeChild(part.get());
                part->setVisible(false);
            }
        // The help buttons are passed over because buttons() sets them for each state that shows
        // the chrome.
        for (auto& b : _buttons)
            if (b.key != ButtonsKeys::TUTORIAL_REQUEST)
                b.clip->setVisible(false);
    }
    // The ending decides the arrows in the list states. "last-page" shows Previous alone,
    // "first-page" Next alone and "middle-page" both; a state with none of these endings shows
    // neither.
    const bool first = state.ends_with("first-page");
    const bool last = state.ends_with("last-page");
    const bool middle = state.ends_with("middle-page");
    if (state == S::HIDDEN || state == S::DISPOSED) {
        setVisible(false);
    } else if (state.starts_with("contents-")) {
        showPart(_mainTabs);
        buttons(last || middle, first || middle, false, true, false, true, false);
    } else if (state.starts_with("tests-") && state != S::TESTS) {
        // S::TESTS is kept out of this branch because it is a reading state with the panel,
        // handled together with S::READER below.
        showPart(_mainTabs);
        buttons(last || middle, first || middle, false, true, false, false, false);
    } else if (state.starts_with("indices-")) {
        showPart(_letterTabs);
        showPart(_mainTabs);
        buttons(last || middle, first || middle, false, true, false, true, false);
    } else if (state == S::READER || state == S::TESTS) {
        showPart(_panel);
        buttons(false, false, true, true, true, false, true);
    }
}

// The argument false asks the models for the book's side; testsState does the same with true for
// the tests.
void NavigationSimplified::contentsState()
{
    auto* app = _models->getAppModel();
    auto* content = _models->getContentModel();
    if (_panel)
        _panel->zoom(app->getZoom(false), true);
    const bool pages = content->hasContent(false);
    const bool first = content->isFirstPage(false), last = content->isLastPage(false);
    // A single page is both first and last. It takes the no-pages state like an empty list, since
    // there is nowhere to turn to.
    setState(!pages || (first && last) ? S::CONTENTS_NO_PAGES
             : first                  ? S::CONTENTS_FIRST_PAGE
             : last                   ? S::CONTENTS_LAST_PAGE
                                      : S::CONTENTS_MIDDLE_PAGE);
}

void NavigationSimplified::testsState()
{
    auto* app = _models->getAppModel();
    auto* content = _models->getContentModel();
    if (_panel)
        _panel->zoom(app->getZoom(true), true);
    const bool pages = content->hasContent(true);
    const bool first = content->isFirstPage(true), last = content->isLastPage(true);
    setState(!pages || (first && last) ? S::TESTS_NO_PAGES
             : first                  ? S::TESTS_FIRST_PAGE
             : last                   ? S::TESTS_LAST_PAGE
                                      : S::TESTS_MIDDLE_PAGE);
}

void NavigationSimplified::indexState()
{
    auto* indices = _models->getIndicesModel();
    const bool next = indices->hasNextPage(), prev = indices->hasPrevPage();
    // The indices model tells of neighbours, not positions: a previous page without a next one
    // means the last page, and neither means there is no page to turn to.
    setState(next && prev ? S::INDICES_MIDDLE_PAGE
             : prev       ? S::INDICES_LAST_PAGE
             : next       ? S::INDICES_FIRST_PAGE
                          : S::INDICES_NO_PAGES);
}

// Sets the arrows again after a page turn in one of the three lists; in other app states there is
// nothing to do. _mainTabs serves as the sign that build has run.
void NavigationSimplified::pageHandler()
{
    if (!_mainTabs || !_models)
        return;
    const auto& state = _models->getAppModel()->getState();
    if (state == "content")
        contentsState();
    else if (state == "indices")
        indexState();
    else if (state == "tests-content")
        testsState();
}

// Brings the chrome in line with the app state. "initialized" builds it and sets the opening view,
// and the later states select a main tab and a navigation state. overlayHandler calls this again
// when an overlay closes, so it has to bear repetition.
void NavigationSimplified::readerStateHandler()
{
    auto* app = _models->getAppModel();
    const auto& state = app->getState();
    if (state == "initialized") {
        // Must come first, since it makes the tabs and the panel used below.
        build();
        auto* indices = _models->getIndicesModel();
        const auto letters = indices->getLetters();
        for (size_t i = 0; i < letters.size(); ++i)
            if (!indices->hasData(letters[i]))
                _letterTabs->disable(static_cast<int>(i));
        // A negative start index means that none is set. The tabs then follow the selection the
        // model already holds, so no action is needed.
        if (_settings.startIndex() >= 0) {
            _letterTabs->select(_settings.startIndex());
            action(ActionsKeys::INDEX_MENU_SELECT, Json::array({_settings.startIndex(), true}));
        } else {
            _letterTabs->select(indices->getSelection());
        }
        const auto initial = app->defaultState();
        // Opening on the reader only sets the zoom; the chrome stays hidden until the app state
        // becomes "reader".
        if (initial == "reader")
            _panel->zoom(app->getZoom(false), true);
        else if (initial == "content")
            contentsState();
        else if (initial == "tests-content")
            testsState();
        else if (initial == "indices")
            indexState();
        return;
    }
    if (!_chromeBuilt)
        return;
    if (state == "tests-content") {
        _mainTabs->select(2);
        testsState();
    } else if (state == "content") {
        _mainTabs->select(0);
        contentsState();
    } else if (state == "indices") {
        _mainTabs->select(1);
        indexState();
    } else if (state == "reader") {
        // A search belongs to the side it was made on, so one made in the tests is cancelled on
        // entering the book, and the "tests" branch does the reverse. With no request or an empty
        // one there is nothing to cancel.
        if (_lastSearch && !_lastSearch->empty() && _lastSearchTests)
            action(ActionsKeys::SEARCH_CANCEL, Json::array({"search-cancel"}));
        setState(S::READER);
        // The main tabs do not show while reading; the selection is made now so that it is right
        // when a list comes back.
        _mainTabs->select(0);
    } else if (state == "tests") {
        if (_lastSearch && !_lastSearch->empty() && !_lastSearchTests)
            action(ActionsKeys::SEARCH_CANCEL, Json::array({"search-cancel"}));
        setState(S::TESTS);
        _mainTabs->select(2);
    }
}

void NavigationSimplified::searchHandler()
{
    if (!_panel || !_models)
        return;
    auto* reader = _models->getReaderModel();
    // The request is kept together with its side, book or tests, because readerStateHandler
    // compares the two when the reader changes sides.
    _lastSearch = reader->getSearchRequest();
    _lastSearchTests = _models->getAppModel()->isTestsView();
    _panel->updateSearch(*_lastSearch, reader->getSearchResults());
    _panel->enablePaging(reader->getSearchResultsNum() > 0);
}

void NavigationSimplified::update(std::string_view key)
{
    if (_disposed || !_models)
        return;
    // One handler serves all four keys because it reads the page position from the models and
    // takes nothing from the key.
    if (key == ActionsKeys::PAGE_CHANGED || key == ActionsKeys::CONTENT_CHANGED || key == ActionsKeys::TO_PREV_PAGE ||
        key == ActionsKeys::TO_NEXT_PAGE)
        pageHandler();
    else if (key == ActionsKeys::SEARCH_UPDATED)
        searchHandler();
    else if (key == ActionsKeys::READER_CONTENT_UPDATED) {
        if (_panel) {
            auto* app = _models->getAppModel();
            _panel->zoom(_models->getReaderModel()->getReaderData(app->isTestsView()).zoom, true);
        }
    } else if (key == ActionsKeys::APP_STATE_CHANGED)
        readerStateHandler();
    else if (key == ActionsKeys::OVERLAY_STATE_CHANGED)
        overlayHandler();
    else if (key == ActionsKeys::APP_DISPOSED)
        dispose();
}

// Previous and Next stay where the tutorial overlay explains them.
void NavigationSimplified::overlayHandler()
{
    if (!_chromeBuilt)
        return;
    const auto& overlay = _models->getAppModel()->getOverlay();
    // Works in the three states named here only: Previous on a first page, both arrows when the
    // index has no page to turn to. It reads _state, so the navigation state has to be settled
    // before the call.
    auto arrows = [this](bool visible) {
        auto* prev = button("previous");
        auto* next = button("next");
        if (_state == S::CONTENTS_FIRST_PAGE || _state == S::INDICES_FIRST_PAGE) {
            if (prev)
                prev->clip->setVisible(visible);
        } else if (_state == S::INDICES_NO_PAGES) {
            if (prev)
                prev->clip->setVisible(visible);
            if (next)
                next->clip->setVisible(visible);
        }
    };
    if (overlay == "none") {
        // Going through the app state again does not hide the arrows when the navigation state is
        // unchanged, as setState then returns at once. The call after it does that.
        readerStateHandler();
        arrows(false);
    } else if (overlay == "tutorial" || overlay == "tutorial-manual") {
        if (overlay == "tutorial-manual" && _state.starts_with("indices-")) {
            auto* indices = _models->getIndicesModel();
            // The configured start tab comes first, otherwise the model is asked for one. A
            // negative answer leaves the selection alone.
            const int tab = _settings.startIndex() >= 0 ? _settings.startIndex() : indices->getFirstAvailableTab();
            if (tab >= 0) {
                _letterTabs->select(tab);
                action(ActionsKeys::INDEX_MENU_SELECT, Json::array({tab, true}));
            }
        }
        arrows(true);
    }
}

// The mode is kept before the chrome is built too, so that it is built in it.
void NavigationSimplified::toParents()
{
    if (_settings.parentMode())
        return;
    _settings.toParents();
    if (_buttons.empty() || _disposed)
        return;
    // buttons() went on setting the clip's visibility while it was off the stage, so it comes back
    // shown or hidden as the current state wants.
    if (auto* print = button("print-request"); print && _settings.printing() && print->clip->parent() != this)
        addChild(print->clip);
    // The clips leave the stage but stay in _buttons, so toStudents can put them back.
    for (auto& b : _buttons)
        if (b.key == ButtonsKeys::TUTORIAL_REQUEST && b.clip->parent() == this)
            removeChild(b.clip.get());
    if (_panel)
        place(*_panel, "bottomP");
}

void NavigationSimplified::toStudents()
{
    if (!_settings.parentMode())
        return;
    _settings.toStudents();
    if (_buttons.empty() || _disposed)
        return;
    // The printing setting need not be looked at: a clip that was not added fails the parent
    // check.
    if (auto* print = button("print-request"); print && print->clip->parent() == this)
        removeChild(print->clip.get());
    // The same panel moves between two marks, "bottomS" here and "bottomP" for parents, as in
    // build.
    if (_panel)
        place(*_panel, "bottomS");
    for (auto& b : _buttons)
        if (b.key == ButtonsKeys::TUTORIAL_REQUEST && b.clip->parent() != this)
            addChild(b.clip);
}

void NavigationSimplified::dispose()
{
    if (_disposed)
        return;
    // Has to run while _disposed is still false, since setState refuses to work after that.
    setState(S::DISPOSED);
    // The listeners go before the parts do, so an event raised while a part is taken down reaches
    // no handler here.
    _listeners.clear();
    for (auto& b : _buttons)
        if (b.key != ButtonsKeys::TUTORIAL_REQUEST && b.clip->parent() == this)
            removeChild(b.clip.get());
    // The tabs and the panel may be off the stage by now, so each is disposed through its own
    // pointer and not left to the container.
    if (_mainTabs)
        _mainTabs->dispose();
    if (_letterTabs)
        _letterTabs->dispose();
    if (_panel)
        _panel->dispose();
    ViewAbstract::dispose();
}

} // namespace qv::ebook
