/*
 * Builds two tabs with a scrolling preview grid each and carries a tap through to a saved choice.
 * populate fills one list per call, and once both grids exist the plain tab is opened. A tap
 * stores the name in _requested and dispatches EVENT_WALLPAPER_CHOSEN; choiceSaved later moves the
 * mark. setChosen has to come before populate if the current wallpaper is to be sorted first and
 * marked.
 */
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"

#include <algorithm>

#include "components/TabControls.h"
#include "components/ui/Align.h"
#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "constants/Config.h"
#include "model/data/WallpaperConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/JsonNumber.h"
#include "utils/QVUtils.h"
#include "views/screens/components/stickerBook/WallpapersGrid.h"
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"

namespace qv {

namespace {

// Works byte by byte. The unsigned char parameter keeps bytes above 127 from reaching tolower as
// negative values, for which its behaviour is undefined.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

WallpaperBook::WallpaperBook(std::shared_ptr<platform::Clip> book, const UserPreference& prefs)
    : _book(std::move(book)), _prefs(std::make_unique<UserPreference>(prefs))
{
    if (!_book)
        return;
    if (auto slider = _book->childByName("wpslidermc"))
        _book->removeChild(slider.get());
    _noBuddies = !QVUtils::isMathProduct(Config::COURSE_ID);
    auto tabs = std::make_shared<TabControls::TabList>();
    int index = 0;
    for (auto* slot : {&_tab1, &_tab2}) {
        auto clip = _book->childAs<platform::Container>(index == 0 ? "tab1" : "tab2");
        // A missing tab clip ends the setup here and leaves _plainTab and _buddyTab null, which
        // populate and startingTab test for.
        if (!clip)
            return;
        *slot = std::make_shared<TabControls>(clip);
        (*slot)->setIndex(index++);
        tabs->push_back(*slot);
        (*slot)->GetTabs(tabs);
        _listeners.listen(**slot, TabControls::TAB_CHANGE, [this](platform::Event&) { tabChanged(); });
    }
    // On a math course the two lists swap places: buddies take the first tab and plain papers the
    // second.
    if (_noBuddies) {
        _tab1->setLabel("Wallpapers", " ");
        _tab2->setLabel("Animated Wallpapers", " ");
        _plainTab = _tab1;
        _buddyTab = _tab2;
    } else {
        _tab1->setLabel("Buddies", "(animated)");
        _tab2->setLabel("Papers", " ");
        _plainTab = _tab2;
        _buddyTab = _tab1;
    }
    _book->stop();
}

WallpaperBook::~WallpaperBook()
{
    // The callbacks capture this, so they are dropped before the grids, panes and tabs they use
    // are destroyed.
    _gridListeners.clear();
    _listeners.clear();
}

WallpaperPreview* WallpaperBook::preview(const std::string& name) const
{
    // The plain grid is searched first, so a name found in both lists gives the plain preview.
    for (const auto* grid : {_plainGrid.get(), _buddyGrid.get()})
        if (grid)
            if (auto* p = dynamic_cast<WallpaperPreview*>(grid->getStickerByID(name).get()))
                return p;
    return nullptr;
}

void WallpaperBook::populate(const std::vector<WallpaperPtr>& wallpapers, bool buddyList)
{
    std::vector<WallpaperPtr> list = wallpapers;
    // Only the pointers were copied, so this writes to the caller's own wallpaper objects. With
    // nothing chosen, the flag is cleared on each of them.
    for (const auto& w : list)
        w->selected = _chosen && w->name && *w->name == *_chosen;
    // The order is selected, new, unlocked, title without regard to case, then buddy value; full
    // ties keep their incoming order. A new but locked wallpaper therefore comes before an old
    // unlocked one.
    std::stable_sort(list.begin(), list.end(), [](const WallpaperPtr& a, const WallpaperPtr& b) {
        if (a->selected != b->selected)
            return a->selected;
        if (a->New != b->New)
            return a->New;
        if (a->locked != b->locked)
            return !a->locked;
        const std::string ta = lower(a->title.value_or("")), tb = lower(b->title.value_or(""));
        if (ta != tb)
            return ta < tb;
        return a->buddy < b->buddy;
    });
    const bool math = !_noBuddies;
    ThumbsGridConfig config(
        [this, math](const Json& record) -> std::shared_ptr<platform::Container> {
            auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>("WallpaperPreviewAsset");
            if (!clip)
                return nullptr;
            // A record without a buddy value counts as not a buddy. The buddy folder also needs a
            // math course.
            const bool buddy = JsonNumber::member(record, "buddy") == 1;
            auto item = std::make_shared<WallpaperPreview>(
                clip, JsonNumber::member(record, "n").value_or(0), record.value("id", std::string()), record.value("title", std::string()),
                buddy && math ? thumbdirBuddy : thumbdirWP, record.value("isNew", false),
                record.value("locked", false), record.value("selected", false), buddy);
            // Remembers the marked preview so that choiceSaved can take the mark off it.
            if (record.value("selected", false))
                _indicated = item.get();
            return item;
        },
        Json{{"columns", 5}, {"gapX", 37}, {"gapY", -5}}, platform::Rect{0, 0, 1680, 780});
    auto grid = std::make_shared<WallpapersGrid>(std::move(config));
    Json settings = {{"masked", true},     {"direction", "vertical"}, {"width", 1730},
                     {"height", 780},      {"vScrollOffset", {{"x", 16}, {"y", -10}}},
                     {"zoomable", false},  {"gap", 20},               {"dragFPS", 24},
                     {"autoStart", false}, {"weakHitCheck", true},    {"innerVScroll", false},
                     {"align", Align::TOP_LEFT}};
    auto pane = std::make_shared<Scroller>(settings);
    pane->setName("wallpapersPane");
    auto& tab = buddyList ? _buddyTab : _plainTab;
    if (buddyList) {
        if (_buddyPane)
            _buddyPane->dispose();
        _buddyGrid = grid;
        _buddyPane = pane;
    } else {
        if (_plainPane)
            _plainPane->dispose();
        _plainGrid = grid;
        _plainPane = pane;
    }
    pane->setShift(180);
    pane->moveTo(80, 223);
    _book->addChild(pane);
    if (tab)
        tab->GetContent(pane);
    if (buddyList && tab)
        tab->Initialize(tab.get());
    _gridListeners.listen(*grid, UIEvent::LIST_CLICK, [this](platform::Event& e) {
        auto* click = dynamic_cast<UIEvent*>(&e);
        if (const auto* name = click ? click->dataAs<std::string>() : nullptr)
            tapped(*name);
    });
    // Weak pointers keep these listeners from holding the grid or pane alive; an event that comes
    // too late finds nothing to do.
    std::weak_ptr<Scroller> weakPane = pane;
    std::weak_ptr<WallpapersGrid> weakGrid = grid;
    _gridListeners.listen(*grid, UIEvent::CREATION_COMPLETE, [weakPane, weakGrid](platform::Event&) {
        auto g = weakGrid.lock();
        auto p = weakPane.lock();
        if (!g || !p)
            return;
        g->updateContent();
        g->loadVisibles();
        p->enable(p->visible());
    });
    // Scrolling itself only updates the content. Pictures start to load on DRAGGED or
    // DELAYED_SCROLL below.
    _gridListeners.listen(*pane, UIEvent::SCROLLED, [weakGrid](platform::Event&) {
        if (auto g = weakGrid.lock())
            g->updateContent();
    });
    for (const char* end : {UIEvent::DRAGGED, UIEvent::DELAYED_SCROLL})
        _gridListeners.listen(*pane, end, [this](platform::Event&) {
            for (auto* g : {_plainGrid.get(), _buddyGrid.get()})
                if (g)
                    g->loadVisibles();
        });
    std::vector<Json> records;
    for (const auto& w : list)
        records.push_back(Json{{"name", w->name.value_or("")},
                               {"title", w->title.value_or("")},
                               {"New", w->New},
                               {"locked", w->locked},
                               {"selected", w->selected},
                               {"buddy", w->buddy}});
    // The listeners are attached before this call, so a CREATION_COMPLETE sent while it runs is
    // not missed.
    grid->setData(records);
    // The pane places its content by the content's size, known once the records are in.
    pane->setContent(grid);
    pane->updateContent();
    // If the items were already finished before setContent, the pane is enabled again now that it
    // holds them.
    if (grid->created())
        pane->enable(pane->visible());
    if (_plainGrid && _buddyGrid)
        startingTab();
}

// Runs after the second list arrives and again after each later populate. The direct call of
// tabChanged brings the panes into line without relying on OnPress to send TAB_CHANGE.
void WallpaperBook::startingTab()
{
    if (!_plainTab || !_buddyTab)
        return;
    if (_prefs->wallpapersAllowed() == UserPreference::WALLPAPER_ALLOW_SIMPLE)
        _buddyTab->enable(false);
    _plainTab->OnPress();
    tabChanged();
}

// Copies each pane's visibility into its enabled state, so the pane of the hidden tab does not
// stay active.
void WallpaperBook::tabChanged()
{
    for (auto* p : {_plainPane.get(), _buddyPane.get()})
        if (p)
            p->enable(p->visible());
}

void WallpaperBook::tapped(const std::string& name)
{
    auto* p = preview(name);
    // The test against _chosen also covers a setChosen made after the grid was built, when the
    // preview of that name carries no mark.
    if (!p || p->isLocked() || p->isSelected() || (_chosen && *_chosen == name))
        return;
    // The mark stays on the saved wallpaper until this choice is saved too.
    _requested = p->iid();
    // _requested is set before the dispatch because the event carries no name: a listener has to
    // read it from requested().
    platform::Event chosen(EVENT_WALLPAPER_CHOSEN, false, false);
    dispatchEvent(chosen);
}

void WallpaperBook::choiceSaved(const std::string& name)
{
    auto* p = preview(name);
    // A name found in neither grid leaves the mark, _chosen and _requested as they were.
    if (!p)
        return;
    if (_indicated && _indicated != p)
        _indicated->indicate(false);
    p->indicate(true);
    _indicated = p;
    _chosen = name;
    // A late save leaves a newer request standing: if A is saved after B was tapped, _requested
    // stays B.
    if (_requested && *_requested == name)
        _requested.reset();
}

} // namespace qv
