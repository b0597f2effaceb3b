/*
 * Routes the reader's action keys through a table of handlers that call the models, often both the
 * application model and the reader model for one action. Arguments come as a JSON array, and
 * missing or mistyped ones fall back to defaults instead of failing. Print and tutorial requests
 * also open alerts when the reader is embedded, and the alert buttons call back later, so those
 * callbacks check the disposed flag again. Once "dispose" has run, further actions and prints are
 * ignored.
 */
#include "ebook/controller/EBookController.h"

#include "ebook/model/ContentModel.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/EBookService.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/model/ReaderModel.h"
#include "popups/AlertUtil.h"
#include "popups/IAlert.h"
#include "popups/PopupManager.h"
#include "popups/RadioButtonConfig.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {
// Copies the arguments from the given index on; a value that is no array, or an index past the
// end, gives an empty array.
Json rest(const Json& args, size_t from)
{
    Json out = Json::array();
    if (args.is_array())
        for (size_t i = from; i < args.size(); ++i)
            out.push_back(args[i]);
    return out;
}
std::string textAt(const Json& args, size_t i)
{
    return args.is_array() && args.size() > i && args[i].is_string() ? args[i].get<std::string>() : "";
}
// Falls back to 0, so a menu action without a usable index selects entry 0.
int intAt(const Json& args, size_t i)
{
    return args.is_array() && args.size() > i ? JsonNumber::inRange(args[i]).value_or(0) : 0;
}
} // namespace

EBookController::EBookController(ModelsKeeper* models, bool standalone, PopupsSource popups)
    : _models(models), _standalone(standalone), _popups(std::move(popups))
{
    // The models are looked up at each call, not when the table is built, so a handler uses what
    // the keeper returns at that moment.
    auto app = [this] { return _models->getAppModel(); };
    auto reader = [this] { return _models->getReaderModel(); };
    _hash["first-launch"] = [app](const Json&) { app()->init(); };
    _hash["app-ready"] = [app](const Json&) { app()->appReady(); };
    _hash["show"] = [app](const Json&) { app()->show(); };
    _hash["hide"] = [app](const Json&) { app()->hide(); };
    _hash["dispose"] = [this](const Json&) {
        // Set before the models are disposed, so an action they trigger meanwhile is already
        // ignored.
        _disposed = true;
        for (const auto& entry : _models->getAll())
            entry.dispose();
    };
    _hash["mute"] = [this](const Json& args) {
        _models->getSoundsModel()->mute(args.is_array() && !args.empty() && args[0].is_boolean() && args[0].get<bool>());
    };
    _hash["main-menu-select"] = [this, app](const Json& args) {
        playSound();
        app()->menuSelect(intAt(args, 0));
    };
    _hash["index-menu-select"] = [this](const Json& args) {
        // Only a true second argument silences the tap; the menu selection happens either way.
        const bool silent = args.is_array() && args.size() > 1 && args[1].is_boolean() && args[1].get<bool>();
        if (!silent)
            playSound();
        _models->getIndicesModel()->menuSelect(intAt(args, 0));
    };
    _hash["content-item-select"] = [this, app](const Json&) {
        playSound();
        app()->contentSelect();
    };
    _hash["tests-content-item-select"] = [this, app](const Json&) {
        playSound();
        app()->testsContentSelect();
    };
    _hash["indices-item-select"] = [this, app](const Json&) {
        playSound();
        app()->indexSelect();
    };
    // The strip a highlight was made on is the one shown when it is made.
    _hash["highlights-updated"] = [this, app](const Json& args) {
        _models->getAppService()->saveData(textAt(args, 0), true, false, app()->isTestsView());
    };
    _hash["nav-tap"] = [this](const Json& args) { navTap(args); };
    _hash["panel-action"] = [app, reader](const Json& args) {
        Json all = args.is_array() ? args : Json::array();
        // The tests flag goes last: on the tests screen ["zoom", 2] becomes ["zoom", 2, true], and
        // both models get the key "zoom" with [2, true].
        all.push_back(app()->getState() == "tests");
        reader()->action(textAt(all, 0), rest(all, 1));
        app()->navTap(textAt(all, 0), rest(all, 1));
    };
    _hash["content-zoomed"] = [app, reader](const Json& args) {
        // The first argument is dropped: ["x", 1.5, true] leaves [1.5, true], a zoom of 1.5 for
        // the tests. The reader model gets the values in any case, the application model only when
        // the first is a number.
        Json values = rest(args, 1);
        reader()->action("zoom", values);
        const bool tests = values.size() > 1 && values[1].is_boolean() && values[1].get<bool>();
        if (!values.empty() && values[0].is_number())
            app()->setZoom(values[0].get<double>(), tests);
    };
    _hash["content-scrolled"] = [app, reader](const Json& args) {
        Json values = rest(args, 1);
        reader()->action("scroll", values);
        const bool tests = values.size() > 1 && values[1].is_boolean() && values[1].get<bool>();
        if (!values.empty() && values[0].is_number())
            app()->setScroll(values[0].get<double>(), tests);
    };
    // Known keys with nothing to do, which keeps them in the table as accepted actions.
    for (const char* key : {"scroll-clicked", "slider-clicked", "panel-clicked"})
        _hash[key] = [](const Json&) {};
    _hash["close-overlay"] = [app](const Json&) { app()->closeOverlay(); };
    _hash["inner-tap"] = [this](const Json&) { playSound(); };
    for (const char* key : {"search-start", "search-cancel", "search-keyboard"})
        _hash[key] = [this](const Json& args) { bookSearch(args); };
    _hash["search-nearest"] = [reader](const Json& args) { reader()->action("search-nearest", args); };
}

// The alert callbacks capture this object and are wrapped by this token's guard, because a button
// may be pressed after the controller is gone.
EBookController::~EBookController() { _life.end(); }

void EBookController::action(std::string_view key, const Json& args)
{
    if (_disposed || !_models)
        return;
    // The map's std::less<> comparison lets a string_view be looked up without building a
    // std::string.
    auto it = _hash.find(key);
    if (it != _hash.end())
        it->second(args);
}

void EBookController::print(std::shared_ptr<PrintTaskVO> task)
{
    if (_disposed || !_models || !_models->getReaderModel())
        return;
    _models->getReaderModel()->print(task);
}

void EBookController::playSound()
{
    // Without a sounds model the tap is silent and the action goes on.
    if (auto* sounds = _models->getSoundsModel())
        sounds->playSound("nav-tap");
}

// The application model handles the tap first, then an alert may open, and the reader model comes
// last. Opening the print choice does not hold the tap back: the reader model gets "print-request"
// as well.
void EBookController::navTap(const Json& args)
{
    playSound();
    const std::string key = textAt(args, 0);
    const bool mobile = args.is_array() && args.size() > 1 && args[1].is_boolean() && args[1].get<bool>();
    _models->getAppModel()->navTap(key);
    // A standalone reader opens no alerts, so there these keys only reach the models.
    if (!_standalone && key == "print-request")
        printChoice();
    if (!_standalone && key == "tutorial-request")
        tutorialOffer();
    _models->getReaderModel()->action(key, Json::array({mobile}));
}

void EBookController::printChoice()
{
    if (!_printTaskGenerator)
        return;
    // Both tasks are made up front because the alert shows both titles; if either is missing, no
    // choice is offered.
    auto small = _printTaskGenerator(false);
    auto full = _printTaskGenerator(true);
    if (!small || !full)
        return;
    AlertUtil(popups()).printEBook(
        _life.guard([this, small, full] {
            auto manager = popups();
            IAlert* alert = manager ? manager->alertPopup() : nullptr;
            const RadioButtonConfig* chosen = alert ? alert->getSelectedRadio() : nullptr;
            // The pointer form of any_cast gives null for another type instead of throwing. Id 0
            // picks the small task; a missing selection or an id that is no int picks the full
            // one.
            const int* id = chosen ? std::any_cast<int>(&chosen->id) : nullptr;
            // The popup is closed before the disposed check, so it goes away even when the reader
            // was disposed while it was open.
            if (manager)
                manager->removePopup();
            if (_disposed)
                return;
            // Ends the pending request in the reader model before the print starts; the cancel
            // button sends the same key without printing.
            _models->getReaderModel()->action("print-request-cancelled");
            print(id && *id == 0 ? small : full);
        }),
        _life.guard([this] {
            removePopup();
            if (!_disposed)
                _models->getReaderModel()->action("print-request-cancelled");
        }),
        small->title(), full->title());
}

// Gives null when no popup source was set, and the closing steps are then skipped.
std::shared_ptr<PopupManager> EBookController::popups() const { return _popups ? _popups() : nullptr; }

void EBookController::removePopup() const
{
    if (auto manager = popups())
        manager->removePopup();
}

void EBookController::tutorialOffer()
{
    // Cancel only closes the offer: a button without a step of its own does.
    AlertUtil(popups()).showTutorial(nullptr, _life.guard([this] {
        removePopup();
        if (_disposed)
            return;
        auto* app = _models->getAppModel();
        // Read when the offer is accepted, not when it is shown, so the tutorial fits the current
        // screen. In a state not listed below, accepting only closes the offer.
        const std::string state = app->getState();
        if (state == "content") {
            // The contents go back to page 0 before the tutorial is laid over them; the other
            // screens stay where they are.
            _models->getContentModel()->setPage(0);
            app->setOverlay("tutorial-manual", std::string("content"));
        } else if (state == "indices") {
            app->setOverlay("tutorial-manual", std::string("indices"));
        } else if (state == "reader" || state == "tests") {
            app->setOverlay("tutorial-manual", std::string("reader"));
        }
    }));
}

// The sub-key in the first argument decides what happens: ["search", "word"] plays the tap and
// gives both models "search" with ["word"]. Other sub-keys, such as the soft keyboard's, are
// passed on silently. Here the reader model comes before the application model, the reverse of a
// navigation tap.
void EBookController::bookSearch(const Json& args)
{
    const std::string sub = textAt(args, 0);
    if (sub == "search-start" || sub == "search-cancel" || sub == "search")
        playSound();
    _models->getReaderModel()->action(sub, rest(args, 1));
    _models->getAppModel()->navTap(sub, rest(args, 1));
}

} // namespace qv::ebook
