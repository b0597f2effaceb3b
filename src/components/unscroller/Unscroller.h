#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/unscroller/IUnscrollerItem.h"
#include "components/unscroller/ItemData.h"
#include "constants/ColorData.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class DynamicButton;

// A picker of a few names shown as name tags on a design clip, without
// scrolling: its frames "layout1" to "layout3" hold more and more tag clips
// ("nametag0", "nametag1", ...) and "layout4" a page of them with the
// labelled-button clips "btnPrev" and "btnNext". init chooses the frame by
// the number of entries and builds the first page one frame tick later (when
// the frame's children exist). A tap on a tag selects its entry and sends
// EVENT_CLICK; every page built sends RENDER_DONE. The variants change only
// the counts, the raising of the first tag and (Unscroller4) the switches.
class Unscroller : public QVBaseClass {
public:
    static constexpr const char* EVENT_CLICK = "EVENT_CLICK";
    static constexpr const char* RENDER_DONE = "RENDER_DONE";
    static constexpr int SMALL_PAGE_LAYOUT = 0;
    static constexpr int MID_PAGE_LAYOUT = 1;
    static constexpr int BIG_PAGE_LAYOUT = 2;
    static constexpr int PAGING_PAGE_LAYOUT = 3;
    // The solid body of every tag but a tinted first one.
    static constexpr uint32_t TAG_COLOR = 0x3A5981;

    using ItemFactory = std::function<std::shared_ptr<IUnscrollerItem>(std::shared_ptr<platform::Clip>)>;

    explicit Unscroller(std::shared_ptr<platform::Clip> picker);
    ~Unscroller() override;

    // Shares the caller's entries. Call once, before init.
    void setItemData(std::vector<std::shared_ptr<ItemData>> items);
    // Once per picker.
    void init();
    const std::shared_ptr<ItemData>& getSelectedData() const { return selectedItemData; }
    // The tint of the first tag of the first page; call before init.
    void setFirstItemColor(const ColorData& tint) { firstColor = tint; }
    void enable(bool on);
    // The tag clip at that position in the space given; empty when there is none.
    platform::Rect getItemBounds(int position, const platform::DisplayItem* space) const;
    double getItemScale() const;
    int getPage() const { return pgIndex; }
    int getLayout() const { return layout; }
    void dispose();

    const std::shared_ptr<platform::Clip>& clip() const { return assetMC; }
    const std::shared_ptr<DynamicButton>& previous() const { return previousButton; }
    const std::shared_ptr<DynamicButton>& next() const { return nextButton; }

protected:
    void chooseLayout();
    void waitForGoto();
    void eventWaitForGoto();
    virtual void renderPage();
    void enableItem(int position, bool on);
    virtual void removeAll();
    void layout3PagingSystem();
    void eventPreviousButtonClick();
    void eventNextButtonClick();
    void updateAfterPrevNextClick();
    void setNavButtonStates();
    virtual void eventItemClick(IUnscrollerItem& item);
    // The entries from the first position up to the end, within the list.
    void slicePage();

    std::string LAYOUT1 = "layout1";
    std::string LAYOUT2 = "layout2";
    std::string LAYOUT3 = "layout3";
    std::string LAYOUT4 = "layout4";
    int SMALL_PAGE_COUNT = 4;
    int MID_PAGE_COUNT = 6;
    int BIG_PAGE_COUNT = 12;
    int PAGING_PAGE_COUNT = 10;
    std::string BUTTON_PREVIOUS = "btnPrev";
    std::string BUTTON_NEXT = "btnNext";
    std::shared_ptr<DynamicButton> previousButton;
    std::shared_ptr<DynamicButton> nextButton;
    std::shared_ptr<platform::Clip> assetMC;
    std::vector<std::shared_ptr<ItemData>> dataItems;
    std::vector<std::shared_ptr<ItemData>> pageItems;
    std::vector<std::shared_ptr<IUnscrollerItem>> itemClasses;
    int maxRenderItems = 0;
    int pgIndexStart = -1;
    int pgIndexEnd = -1;
    int pgIndex = 0;
    int layout = 0;
    std::optional<ColorData> firstColor;
    bool hasNavigation = false;
    std::shared_ptr<ItemData> selectedItemData;
    ItemFactory itemClass;
    struct FirstUpPosition {
        double offset = 0;
        bool active = false;
        double y = std::numeric_limits<double>::quiet_NaN();
    } firstUpPosition;

private:
    std::shared_ptr<platform::Clip> tagClip(int position);
    void addUnused(const std::shared_ptr<platform::Clip>& tag);

    std::vector<std::shared_ptr<platform::Clip>> _unusedItems;
    platform::ListenerScope _itemListeners; // on the tags
    platform::ListenerScope _wait;          // the frame that brings the layout's tags
    platform::ListenerScope _navListeners;  // on the previous and next buttons
};

} // namespace qv
