/*
 * Puts the reader's views together under one content container and passes calls from outside on to
 * them. build() makes the reader, the search, the tutorials, the sounds and the load screen in a
 * fixed order that also decides what lies on top. Model keys enter through update() and go down
 * through the container, after which the reader is locked or released to suit the current overlay.
 * The remaining calls go straight to the view concerned and do nothing, or give 0 or false, while
 * that view does not exist.
 */
#include "ebook/view/ReaderViews.h"
#include "components/factories/ButtonsFactory.h"

#include "ebook/constants/ActionsKeys.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/view/LoadScreen.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/SearchScreen.h"
#include "ebook/view/Sounds.h"
#include "ebook/view/TutorialsScreen.h"
#include "ebook/view/ViewCompositeAbstract.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

void ReaderViews::build(platform::Container& holder, const EBookConfig& config, ModelsKeeper& models,
                        IController& controller)
{
    // Kept as a plain pointer and read again on overlay changes, so the models must outlive this
    // object or its dispose().
    _models = &models;
    // Previous and Next take the parent's or the student's colour from the factory.
    _buttons.setParentMode(config.parentMode());
    Json colors = Json::array();
    for (uint32_t c : config.highlightsColors())
        colors.push_back(c);
    // The highlighter settings are gathered here in one object; the reader adds the pen's area to
    // them itself.
    _home = std::make_shared<ReaderHome>(DataFactory::getHighlightsConfig(
        {{"tapDelay", config.highlightsDelay()},
         {"colors", colors},
         {"alpha", config.highlightsAlpha()},
         {"markerHeight", config.highlightsMarker()},
         {"markerLimited", config.highlightsLimited()},
         {"underlayer", config.highlightsUnder()},
         {"underlayers", config.highlightsUnderlayers()},
         {"multiline", config.highlightsMultiline()},
         {"parentMode", config.parentMode()}}));
    const auto nav = DataFactory::getLiteNavigationConfig({{"parentMode", config.parentMode()},
                                                           {"mobile", config.mobile()},
                                                           {"standalone", config.standalone()},
                                                           {"printing", config.printing()},
                                                           {"startIndex", config.startIndex()}});
    _content = std::make_shared<Content>(&models, &controller);
    // Joined to the reader before the reader is validated, so that it already knows its navigation
    // when the strips are built.
    _home->add(std::make_shared<NavigationSimplified>(nav, _buttons));
    Json search = {{"multiline", config.searchMultiline()},
                   {"hardKeyboard", config.searchHardKeyboard()},
                   {"softKeyboard", config.searchSoftKeyboard()},
                   {"delimiter", config.searchDelimiter()}};
    _search = std::make_shared<SearchScreen>(SearchConfig(search), _buttons);
    const Json settings = config.toObject();
    _tutorials = std::make_shared<TutorialsScreen>(
        TutorialsConfig(settings.contains("tutorials") ? settings["tutorials"] : Json::object()), _buttons);
    // A configuration without a "tutorials" entry gives the screen an empty object instead of a
    // missing one.
    _sounds = std::make_shared<Sounds>();
    // Each view is joined twice: add() makes it part of the composite that update() passes keys
    // to, addChild() puts it on the display. Leaving out the first would leave a view deaf to the
    // models, leaving out the second would leave it unseen.
    _content->add(_home);
    _content->add(_search);
    _content->add(_tutorials);
    _content->add(_sounds);
    // The order of display matters: search and tutorials are overlays and have to lie above the
    // reader.
    _content->addChild(_home);
    _content->addChild(_search);
    _content->addChild(_tutorials);
    _content->addChild(_sounds);
    holder.addChild(_content);
    _home->validate();
    _search->validate();
    _tutorials->validate();
    _sounds->validate();
    // Last and on top: it builds at once, needing neither models nor controller.
    _loadScreen = std::make_shared<LoadScreen>(config.standalone(), config.popupsSource());
    _content->addChild(_loadScreen);
    _loadScreen->validate();
    _content->add(_loadScreen);
}

void ReaderViews::update(std::string_view key)
{
    if (_disposed || !_content)
        return;
    // The views get the key before the lock below is set, so they have already reacted to the new
    // overlay.
    _content->update(key);
    // An overlay is modal: the reader under it takes no taps.
    if (key == ActionsKeys::OVERLAY_STATE_CHANGED && _home) {
        const auto& overlay = _models->getAppModel()->getOverlay();
        // With "none" or "search-complete" the reader stays open to taps, so hits can be browsed
        // on the page. Any other overlay value blocks everything inside it.
        _home->setMouseChildren(overlay == "none" || overlay == "search-complete");
    }
}

platform::DisplayItem* ReaderViews::reader() { return _home.get(); }

// The binder's height with the reader's scale applied, or 0 before build().
double ReaderViews::readerHeight() { return _home ? _home->binderHeight() : 0; }

// Passes the stage's measures to the two overlay screens only; the reader itself is not resized
// here.
void ReaderViews::resizeOverlays(double x, double y, double stageWidth, double stageHeight, double scale)
{
    if (_search)
        _search->resize(x, y, stageWidth, stageHeight, scale);
    if (_tutorials)
        _tutorials->resize(x, y, stageWidth, stageHeight, scale);
}

bool ReaderViews::indicesHasPrevPage() { return _home && _home->indicesHasPrevPage(); }
bool ReaderViews::indicesHasNextPage() { return _home && _home->indicesHasNextPage(); }

// Two parts change together: the highlighters of both strips, through the reader, and the
// navigation's buttons. The navigation is checked on its own because the reader can exist without
// one.
void ReaderViews::toParents()
{
    if (_home)
        _home->toParents();
    if (_home && _home->navigation())
        _home->navigation()->toParents();
}

void ReaderViews::toStudents()
{
    if (_home)
        _home->toStudents();
    if (_home && _home->navigation())
        _home->navigation()->toStudents();
}

// Keys from the on-screen keyboard are meant for the search field, so they go nowhere else.
void ReaderViews::softKeyInput(const std::string& key)
{
    if (_search)
        _search->softKeyInput(key);
}

void ReaderViews::softKeyEnter()
{
    if (_search)
        _search->softKeyEnter();
}

void ReaderViews::dispose()
{
    if (_disposed)
        return;
    // Set before the views are taken down, so that an update or a second dispose() raised on the
    // way returns at once.
    _disposed = true;
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ViewAbstract>>{_home, _search, _tutorials, _sounds, _loadScreen})
        if (view)
            view->dispose();
    // Taken off the display only after the views have been disposed. The holder belongs to the
    // caller and stays.
    if (_content && _content->parent())
        _content->parent()->removeChild(_content.get());
    _models = nullptr;
}

} // namespace qv::ebook
