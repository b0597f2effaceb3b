#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/HighlightEntity.h"
#include "ebook/vo/HighlightsConfig.h"
#include "ebook/vo/MarkerEntity.h"
#include "ebook/vo/PageVO.h"
#include "platform/codec/Json.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Shape;
class StaticTextSnapshot;
} // namespace qv::platform

namespace qv::ebook {

class AsyncTextSnapshot;
class ColorPicker;
class HighlightSign;

// The marker pen over one page strip: hold on a word for the tap delay, then
// drag along the line to paint a bar, or, in line mode once the page's text
// lines are read, up or down over whole lines (one bar a line); a quick tap on
// a bar opens the colour picker (four colours and trash). Bars live in page units on the page's
// holder; the page records give the strip's saved JSON. Events (UIEvent, no
// data): TAPPED (a hold on text lasted), FOUND (a tap ended on a bar),
// CANCELLED (the pane may move again), UPDATED (bars changed).
class Highlights : public UIAbstract {
public:
    static constexpr double PADDING = 30;
    // How far the finger goes up, or down, before the bar takes whole lines.
    static constexpr double MULTILINE_OFFSET_TOP = 5;
    static constexpr double MULTILINE_OFFSET_BOTTOM = 15;
    explicit Highlights(HighlightsConfig config);
    const HighlightsConfig& config() const { return _config; }
    ~Highlights() override;

    void enable(bool flag);
    bool isEnabled() const { return _enabled; }
    void toParents();
    void toStudents();
    // Saved page records of this strip over all its pages in order.
    void restore(const Json& records, const std::vector<std::shared_ptr<platform::DisplayItem>>& pages);
    void updateContent(std::vector<PageVO> pages) { _visible = std::move(pages); }
    void highlight();
    void showSign(double delay = 0);
    void showColorPicker();
    void found(const std::shared_ptr<platform::DisplayItem>& container, std::optional<platform::Rect> area);
    std::string toJSON() const;
    void dispose() override;

    uint32_t markerColor() const { return _marker.color(); }
    const MarkerEntity& marker() const { return _marker; }
    const std::map<int, std::shared_ptr<HighlightEntity>>& records() const { return _records; }
    const std::shared_ptr<ColorPicker>& picker() const { return _picker; }
    const std::shared_ptr<HighlightSign>& sign() const { return _sign; }
    // The line table of the page last held in line mode, or null.
    const AsyncTextSnapshot* textLines() const { return _snapshot.get(); }
    bool pickerOpen() const;
    const std::shared_ptr<platform::Shape>& searchBox() const { return _searchBox; }

protected:
    void init() override;
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

private:
    struct Held {
        PageVO page;
        std::shared_ptr<platform::DisplayItem> movie; // the holder's page content
        platform::Rect charBox;
    };
    std::optional<Held> lookup(platform::Point stagePoint);
    void pressed(platform::Point stagePoint);
    void moved(platform::Point stagePoint);
    void released(platform::Point stagePoint);
    void pickerTapped(std::optional<uint32_t> color);
    void listenStage(bool on);
    void draw(platform::Point stagePoint);
    void drawLines(HighlightEntity& entity, platform::Point pagePoint);
    void send(const char* type);
    std::shared_ptr<HighlightEntity> record(const PageVO& page);
    // A bar over the area (page units), at least markerHeight high, recorded and placed.
    HighlightEntity::Bar addBar(HighlightEntity& entity, const std::shared_ptr<platform::DisplayItem>& movie,
                                platform::Rect area, uint32_t color);
    void arrange(const std::shared_ptr<platform::DisplayItem>& movie, const HighlightEntity::Bar& bar);

    HighlightsConfig _config;
    bool _enabled = false;
    MarkerEntity _marker;
    std::vector<PageVO> _visible;
    std::map<int, std::shared_ptr<HighlightEntity>> _records;
    std::shared_ptr<platform::Shape> _hit;
    std::shared_ptr<HighlightSign> _sign;
    std::shared_ptr<ColorPicker> _picker;
    std::shared_ptr<platform::Shape> _searchBox;
    platform::RunLoop::TimerId _tapTimer = 0;
    platform::Point _pointer{};
    bool _drawing = false;
    std::unique_ptr<AsyncTextSnapshot> _snapshot;
    bool _pressed = false;
    platform::ListenerScope _stageListeners;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
