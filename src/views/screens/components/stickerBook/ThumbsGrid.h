#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/components/stickerBook/ThumbsGridConfig.h"

namespace qv {

// A grid of thumbnails laid out by columns and built in timer slices, with
// only the items inside the visible area on the display; items are found
// by key. The sticker and the wallpaper grids fill in its loading.
class ThumbsGrid : public platform::Container {
public:
    explicit ThumbsGrid(ThumbsGridConfig config);
    ~ThumbsGrid() override;

    double gridWidth() const { return _width; }
    double gridHeight() const { return _height; }
    // Only the first call counts; starts the build.
    void setData(const std::vector<Json>& records);
    std::shared_ptr<platform::Container> getStickerByID(const std::string& key) const;
    void setEnabled(bool on);
    // The visible items on the display, the others off it.
    void updateContent();
    virtual void loadVisibles() {}
    virtual void pauseAll() {}
    virtual void unpauseAll() {}
    virtual void selectAll() {}
    virtual void unselectAll() {}
    void dispose();
    bool created() const { return _created; }
    const std::vector<std::shared_ptr<platform::Container>>& thumbs() const { return _thumbs; }
    // The items on the display, in grid order.
    std::vector<std::shared_ptr<platform::Container>> visibleItems() const;
    ThumbsGridConfig& config() { return _config; }

protected:
    // The key of a record: the sticker name by default.
    virtual std::string keyOf(const Json& record) const;
    // The record as the item maker gets it.
    virtual Json prepare(const Json& record, int n) const;

private:
    void slice();
    void complete();

    ThumbsGridConfig _config;
    std::shared_ptr<platform::Shape> _background = std::make_shared<platform::Shape>();
    std::map<std::string, std::shared_ptr<platform::Container>> _idHash;
    std::vector<std::shared_ptr<platform::Container>> _thumbs;
    std::vector<bool> _shown;
    std::shared_ptr<platform::Container> _pattern;
    double _cellWidth = 0;
    double _cellHeight = 0;
    double _width = 0;
    double _height = 0;
    bool _created = false;
    bool _launched = false;
    int _position = -1;
    int _col = 0;
    int _row = 0;
    int _timer = 0;
    platform::ListenerScope _itemListeners;
    LifeToken _life;
};

} // namespace qv
