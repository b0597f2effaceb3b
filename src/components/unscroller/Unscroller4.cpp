/*
 * Adds a switch beside each tag and keeps it tied to its entry's selected flag. The base class
 * builds the tags, then renderPage adds the switches and records them in maps by switch, entry and
 * id, which the handlers use to get from one to the other. The maps cover the shown page only and
 * are emptied with it. Each change of a flag by a handler ends in checkSingleToggle before the
 * event goes out.
 */
#include "components/unscroller/Unscroller4.h"

#include <algorithm>

#include "components/OnOffToggle.h"
#include "platform/display/Clip.h"

namespace qv {

namespace {
const std::string SWITCH_PREFIX = "toggle";
} // namespace

Unscroller4::Unscroller4(std::shared_ptr<platform::Clip> picker) : Unscroller(std::move(picker))
{
    SMALL_PAGE_COUNT = 3;
    MID_PAGE_COUNT = 5;
    BIG_PAGE_COUNT = 9;
    PAGING_PAGE_COUNT = 8;
}

Unscroller4::~Unscroller4() = default;

void Unscroller4::updateItem(const std::shared_ptr<ItemData>& entry, bool on, bool silent)
{
    auto it = ddata.find(entry.get());
    if (it == ddata.end())
        return;
    // The copied pointer keeps the switch alive even if a listener renders another page and
    // empties the maps.
    auto toggle = it->second;
    toggle->setState(on, false, silent);
}

bool Unscroller4::hasPagination() const
{
    return assetMC->currentLabel() == LAYOUT4;
}

void Unscroller4::releaseSwitches()
{
    // Unhooked first: disposing snaps a switch to on and announces it.
    _toggleListeners.clear();
    for (const auto& toggle : toggles)
        toggle->dispose();
    toggles.clear();
    tdata.clear();
    ddata.clear();
    ids.clear();
}

void Unscroller4::removeAll()
{
    Unscroller::removeAll();
    releaseSwitches();
}

void Unscroller4::renderPage()
{
    // The base call comes first because its removeAll also releases the old page's switches. It
    // sends RENDER_DONE itself, so listeners of that event run before the new switches exist.
    Unscroller::renderPage();
    if (dataItems.empty())
        return;
    for (int i = 0; i < int(pageItems.size()); ++i) {
        const auto& entry = pageItems[size_t(i)];
        auto clip = assetMC->childAs<platform::Clip>(SWITCH_PREFIX + std::to_string(i));
        if (!clip)
            continue;
        clip->setVisible(true);
        auto toggle = std::make_shared<OnOffToggle>(clip);
        OnOffToggle* raw = toggle.get();
        _toggleListeners.listen(*toggle, OnOffToggle::CHANGE, [this, raw](platform::Event&) { toggleHandler(*raw); });
        // Not yet recorded, so this setting is not taken for the user's.
        toggle->setState(entry->selected(), true);
        toggles.push_back(toggle);
        tdata[raw] = entry;
        ddata[entry.get()] = toggle;
        ids[entry->id()] = entry;
    }
    for (int i = int(pageItems.size()); i < maxRenderItems; ++i)
        if (auto clip = assetMC->childByName(SWITCH_PREFIX + std::to_string(i)))
            clip->setVisible(false);
    checkSingleToggle();
}

void Unscroller4::eventItemClick(IUnscrollerItem& item)
{
    // Looked up by id among the shown entries, so ids need not match list positions here, but they
    // must differ within a page: a repeated id finds the later entry.
    auto it = ids.find(item.id());
    if (it == ids.end())
        return;
    auto entry = it->second;
    selectedItemData = entry;
    entry->setSelected(!entry->selected());
    checkSingleToggle();
    auto keep = weak_from_this().lock();
    dispatch(EVENT_CLICK);
}

void Unscroller4::toggleHandler(OnOffToggle& toggle)
{
    auto it = tdata.find(&toggle);
    if (it == tdata.end())
        return;
    auto entry = it->second;
    selectedItemData = entry;
    entry->setSelected(toggle.isOn());
    checkSingleToggle();
    auto keep = weak_from_this().lock();
    dispatch(CHANGE);
}

int Unscroller4::pagePositionOf(const ItemData* entry) const
{
    auto it = std::find_if(pageItems.begin(), pageItems.end(), [&](const auto& e) { return e.get() == entry; });
    return it == pageItems.end() ? -1 : int(it - pageItems.begin());
}

void Unscroller4::checkSingleToggle()
{
    // Everything is enabled again first, so that a lock left from an earlier call is lifted once a
    // second entry is selected.
    for (const auto& toggle : toggles) {
        toggle->enable(true);
        enableItem(pagePositionOf(tdata[toggle.get()].get()), true);
    }
    std::shared_ptr<ItemData> only;
    int selected = 0;
    for (const auto& entry : dataItems)
        if (entry->selected()) {
            ++selected;
            only = entry;
        }
    // The count spans all pages. If the single selected entry is the tenth and the first page of
    // eight is shown, ddata does not hold it and nothing is locked.
    if (selected != 1)
        return;
    auto it = ddata.find(only.get());
    if (it == ddata.end())
        return;
    it->second->enable(false);
    enableItem(pagePositionOf(only.get()), false);
}

} // namespace qv
