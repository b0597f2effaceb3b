#pragma once

#include <memory>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
class Event;
} // namespace qv::platform

namespace qv {

class ContentAbstractList;
class GradebookItemsEntity;
class Scroller;

// The panel controller of a gradebook list: a scroll pane over the design
// panel's list area, a row store parsed in slices and, once parsed, a
// content list in the pane. Subclasses name the list area and build the
// content list when the rows are parsed.
class GradebookAbstractList : public platform::EventDispatcher {
public:
    struct Settings {
        double scrollScale = 1;
        platform::Point scrollOffset{0, 0};
        double scrollerScale = 1;
        double scrollMove = -20;
        double scrollerShift = 66;
    };

    GradebookAbstractList(std::shared_ptr<platform::Container> panel, Settings settings);
    ~GradebookAbstractList() override;

    void show();
    void hide();
    void enable(bool flag);
    bool isPopulated() const { return _populated; }
    void populate(const Json& rows);
    void update(const Json& rows);
    void dispose();

    const std::shared_ptr<GradebookItemsEntity>& store() const { return _store; }
    const std::shared_ptr<ContentAbstractList>& contentList() const { return _content; }
    const std::shared_ptr<Scroller>& scroller() const { return _scroller; }

protected:
    // The two-phase start: subclasses call build() from their constructor,
    // once getBorder() can answer.
    void build();
    virtual std::shared_ptr<platform::DisplayItem> getBorder() const;
    virtual void itemsParsed() {}
    virtual void itemsUpdateParsed() {}
    // Puts the content list into the pane.
    void listCreated();
    void setContentList(std::shared_ptr<ContentAbstractList> list);
    bool panelVisible() const;

    std::shared_ptr<platform::Container> _panel;
    std::shared_ptr<Scroller> _scroller;
    std::shared_ptr<ContentAbstractList> _content;
    std::shared_ptr<GradebookItemsEntity> _store;
    Settings _settings;
    bool _populated = false;
    bool _enabled = true;
    bool _disposed = false;
    // On the panel, the scroller and the content list, this class's and the subclasses'.
    platform::ListenerScope _listeners;
};

} // namespace qv
