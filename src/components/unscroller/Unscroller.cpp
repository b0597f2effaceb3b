/*
 * Builds one page of name tags on a design clip and rebuilds it whenever the page changes. The
 * entries are set first; init then picks a frame by their number, and the next ENTER_FRAME settles
 * the layout and renders. The paging handlers move pgIndexStart, cut pageItems anew and go through
 * the same renderPage. Tag clips are reused from page to page, while removeAll discards the item
 * objects and listeners around them.
 */
#include "components/unscroller/Unscroller.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/LabelledButtonParts.h"
#include "components/unscroller/UnscrollerItem.h"
#include "constants/Colors.h"
#include "platform/display/Clip.h"

namespace qv {

namespace {
const std::string TAG_PREFIX = "nametag";
} // namespace

Unscroller::Unscroller(std::shared_ptr<platform::Clip> picker) : assetMC(std::move(picker))
{
    assetMC->setVisible(false);
    assetMC->gotoAndStop(1);
}

Unscroller::~Unscroller()
{
    _wait.clear();
    _itemListeners.clear();
    if (previousButton)
        previousButton->exit();
    if (nextButton)
        nextButton->exit();
}

void Unscroller::setItemData(std::vector<std::shared_ptr<ItemData>> items)
{
    dataItems = std::move(items);
}

void Unscroller::init()
{
    _wait.clear(); // a second init while the first still waits for its frame
    _itemListeners.clear();
    itemClasses.clear();
    if (!itemClass)
        itemClass = [](std::shared_ptr<platform::Clip> tag) { return std::make_shared<UnscrollerItem>(std::move(tag)); };
    chooseLayout();
    waitForGoto();
}

void Unscroller::chooseLayout()
{
    const int n = int(dataItems.size());
    // The limits are inclusive and tested in rising order: with the default counts, 4 entries take
    // the first layout, 5 the second, 12 the third and 13 the paged one.
    if (n <= SMALL_PAGE_COUNT) {
        assetMC->gotoAndStop(LAYOUT1);
        firstUpPosition.offset = 20;
    } else if (n <= MID_PAGE_COUNT) {
        assetMC->gotoAndStop(LAYOUT2);
        firstUpPosition.offset = 10;
    } else if (n <= BIG_PAGE_COUNT) {
        assetMC->gotoAndStop(LAYOUT3);
        firstUpPosition.offset = 9;
    } else {
        assetMC->gotoAndStop(LAYOUT4);
        firstUpPosition.offset = 8;
    }
}

void Unscroller::waitForGoto()
{
    // The frame's children come with the clip's next tick.
    _wait.listen(*assetMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { eventWaitForGoto(); });
}

void Unscroller::eventWaitForGoto()
{
    // ENTER_FRAME comes with every tick, so the wait ends here; otherwise the page would be
    // rebuilt each frame.
    _wait.clear();
    const std::string label = assetMC->currentLabel();
    if (label == LAYOUT4) {
        maxRenderItems = PAGING_PAGE_COUNT;
        layout = PAGING_PAGE_LAYOUT;
        pgIndexStart = 0;
        pgIndexEnd = PAGING_PAGE_COUNT;
        layout3PagingSystem();
        slicePage();
    } else {
        pageItems = dataItems;
        if (label == LAYOUT1) {
            maxRenderItems = SMALL_PAGE_COUNT;
            layout = SMALL_PAGE_LAYOUT;
        } else if (label == LAYOUT2) {
            maxRenderItems = MID_PAGE_COUNT;
            layout = MID_PAGE_LAYOUT;
        } else {
            maxRenderItems = BIG_PAGE_COUNT;
            layout = BIG_PAGE_LAYOUT;
        }
    }
    renderPage();
}

void Unscroller::slicePage()
{
    const int n = int(dataItems.size());
    // The start is clamped before the end, so the range cannot reverse. With 23 entries and pages
    // of 10, the third page runs from 20 to 23.
    const int first = std::clamp(pgIndexStart, 0, n);
    const int end = std::clamp(pgIndexEnd, first, n);
    pageItems.assign(dataItems.begin() + first, dataItems.begin() + end);
}

std::shared_ptr<platform::Clip> Unscroller::tagClip(int position)
{
    // A clip still on the picker is used first; one parked by a shorter page, kept alive by
    // _unusedItems, is added back. On null, renderPage skips the entry.
    const std::string name = TAG_PREFIX + std::to_string(position);
    if (auto tag = assetMC->childAs<platform::Clip>(name))
        return tag;
    auto it = std::find_if(_unusedItems.begin(), _unusedItems.end(),
                           [&](const auto& tag) { return tag->name() == name; });
    if (it == _unusedItems.end())
        return nullptr;
    auto tag = *it;
    _unusedItems.erase(it);
    assetMC->addChild(tag);
    return tag;
}

void Unscroller::addUnused(const std::shared_ptr<platform::Clip>& tag)
{
    tag->setVisible(false);
    _unusedItems.push_back(tag);
    assetMC->removeChild(tag.get());
}

void Unscroller::renderPage()
{
    removeAll();
    if (dataItems.empty()) {
        assetMC->setVisible(false);
        return;
    }
    assetMC->setVisible(true);
    for (int i = 0; i < int(pageItems.size()); ++i) {
        const auto& entry = pageItems[size_t(i)];
        auto tag = tagClip(i);
        if (!tag)
            continue;
        tag->setVisible(true);
        // NaN means the first tag's design position is not recorded yet. It is read once, before
        // any raising, so offsets do not add up: a y of 100 with offset 20 gives 80 on the first
        // page and 100 on later ones.
        if (i == 0 && std::isnan(firstUpPosition.y))
            firstUpPosition.y = tag->y();
        auto item = itemClass(tag);
        item->flip(i % 2 == 0);
        item->say(entry->label());
        if (i == 0 && pgIndex == 0 && firstColor)
            item->dye(*firstColor);
        else
            item->paintFrame(TAG_COLOR);
        item->setId(entry->id());
        // A plain pointer is enough: itemClasses owns the item, and removeAll clears the listeners
        // before the items.
        IUnscrollerItem* raw = item.get();
        _itemListeners.listen(item->events(), UnscrollerItem::EVENT_CLICK,
                              [this, raw](platform::Event&) { eventItemClick(*raw); });
        itemClasses.push_back(std::move(item));
        if (firstUpPosition.active && i == 0)
            tag->setY(pgIndex == 0 ? firstUpPosition.y - firstUpPosition.offset : firstUpPosition.y);
    }
    // Positions the page does not fill are parked: 3 entries with room for 10 take away tags 3 to
    // 9.
    for (int i = int(pageItems.size()); i < maxRenderItems; ++i)
        if (auto tag = assetMC->childAs<platform::Clip>(TAG_PREFIX + std::to_string(i)))
            addUnused(tag);
    // A listener may drop the last outside reference to the picker, so one is held until dispatch
    // returns.
    auto keep = weak_from_this().lock();
    dispatch(RENDER_DONE);
}

void Unscroller::enable(bool on)
{
    for (const auto& item : itemClasses)
        item->enable(on);
    if (!hasNavigation)
        return;
    // Switching on recomputes both buttons instead of enabling them, so previous stays off on the
    // first page.
    if (on) {
        setNavButtonStates();
    } else {
        previousButton->enable(false);
        nextButton->enable(false);
    }
}

void Unscroller::enableItem(int position, bool on)
{
    if (position >= 0 && position < int(itemClasses.size()))
        itemClasses[size_t(position)]->enable(on);
}

platform::Rect Unscroller::getItemBounds(int position, const platform::DisplayItem* space) const
{
    auto tag = assetMC->childByName(TAG_PREFIX + std::to_string(position));
    return tag ? tag->bounds(space) : platform::Rect{};
}

double Unscroller::getItemScale() const
{
    auto tag = assetMC->childByName(TAG_PREFIX + "0");
    return tag ? tag->scaleX() : 1;
}

void Unscroller::removeAll()
{
    for (const auto& item : itemClasses)
        item->exit();
    _itemListeners.clear();
    itemClasses.clear();
}

void Unscroller::layout3PagingSystem()
{
    auto makeButton = [this](const std::string& name, platform::Rect grid, const char* label, bool enabled) {
        auto button = std::make_shared<DynamicButton>(labelledbutton::requiredClip(*assetMC, name), grid, true);
        button->dye(Colors::COLORDATA_PARENT_BUTTON);
        button->say(label);
        button->enable(enabled);
        return button;
    };
    previousButton = makeButton(BUTTON_PREVIOUS, ScaleGrids::ARROW_LEFT, "previous", false);
    // Next can start enabled: this layout is chosen only above BIG_PAGE_COUNT entries, and 13
    // entries leave a second page after 10.
    nextButton = makeButton(BUTTON_NEXT, ScaleGrids::ARROW_RIGHT, "next", true);
    _navListeners.clear();
    _navListeners.listen(*previousButton, DynamicButton::EVENT_CLICK,
                         [this](platform::Event&) { eventPreviousButtonClick(); });
    _navListeners.listen(*nextButton, DynamicButton::EVENT_CLICK, [this](platform::Event&) { eventNextButtonClick(); });
    hasNavigation = true;
}

void Unscroller::eventPreviousButtonClick()
{
    pgIndexStart -= PAGING_PAGE_COUNT;
    --pgIndex;
    updateAfterPrevNextClick();
}

void Unscroller::eventNextButtonClick()
{
    pgIndexStart += PAGING_PAGE_COUNT;
    ++pgIndex;
    updateAfterPrevNextClick();
}

void Unscroller::updateAfterPrevNextClick()
{
    // The end is derived from the start because a short last page had it cut: from 20 to 23, one
    // step back gives 10 to 20.
    pgIndexEnd = pgIndexStart + PAGING_PAGE_COUNT;
    setNavButtonStates();
    slicePage();
    renderPage();
}

void Unscroller::setNavButtonStates()
{
    const int n = int(dataItems.size());
    // This also pulls the range back inside the list, such as an end of 30 to 23 for 23 entries.
    if (pgIndexEnd >= n) {
        pgIndexEnd = n;
        nextButton->enable(false);
    } else {
        nextButton->enable(true);
    }
    if (pgIndexStart <= 0) {
        pgIndexStart = 0;
        previousButton->enable(false);
    } else {
        previousButton->enable(true);
    }
}

void Unscroller::eventItemClick(IUnscrollerItem& item)
{
    // The id serves as an index into dataItems, so entries must be numbered from 0 in list order;
    // ids outside the list are ignored.
    const int id = item.id();
    if (id < 0 || id >= int(dataItems.size()))
        return;
    selectedItemData = dataItems[size_t(id)];
    auto keep = weak_from_this().lock();
    dispatch(EVENT_CLICK);
}

void Unscroller::dispose()
{
    selectedItemData.reset();
    removeAll();
    dataItems.clear();
    pageItems.clear();
    pgIndex = 0;
    if (previousButton)
        previousButton->exit();
    if (nextButton)
        nextButton->exit();
}

} // namespace qv
