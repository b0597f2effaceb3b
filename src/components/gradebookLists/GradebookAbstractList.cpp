/*
 * Runs the life of a scrolling list inside a design panel. A subclass constructor calls build(),
 * which lays a hidden, disabled scroll pane over the list area. populate() then parses the rows in
 * a store, whose callback lets the subclass create its content list, and that list's completion
 * event puts it into the pane. Scrolling is switched on by the enabled flag, a non-empty store and
 * a visible panel together. dispose() ends it all for good.
 */
#include "components/gradebookLists/GradebookAbstractList.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayItem.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/GradebookItemsEntity.h"

namespace qv {

GradebookAbstractList::GradebookAbstractList(std::shared_ptr<platform::Container> panel, Settings settings)
    : _panel(std::move(panel)), _settings(settings)
{
}

GradebookAbstractList::~GradebookAbstractList() { dispose(); }

std::shared_ptr<platform::DisplayItem> GradebookAbstractList::getBorder() const
{
    // Reached only when a subclass does not override it, since build() needs the list area.
    throw std::logic_error("GradebookAbstractList \"getBorder\" error! Implementation required");
}

void GradebookAbstractList::build()
{
    auto border = getBorder();
    if (!border || !_panel)
        throw std::logic_error("GradebookAbstractList: the panel has no list area");
    // The pane is twice the border's size to make up for a scroller scale of one half: a border
    // 200 wide gives 400, drawn at 200.
    Json settings = {{"masked", true},
                     {"direction", "vertical"},
                     {"width", border->width() * 2},
                     {"height", border->height() * 2},
                     {"vScrollOffset", {{"x", _settings.scrollOffset.x}, {"y", _settings.scrollOffset.y}}},
                     {"vScrollScale", _settings.scrollScale},
                     {"zoomable", false},
                     {"gap", 0},
                     {"dragFPS", 24},
                     {"autoStart", false},
                     {"weakHitCheck", true},
                     {"innerVScroll", false}};
    _scroller = std::make_shared<Scroller>(settings);
    _scroller->moveTo(border->x(), border->y());
    _scroller->setScale(_settings.scrollerScale);
    _scroller->setShift(_settings.scrollerShift);
    _scroller->setVisible(false);
    _panel->addChild(_scroller);
    // The frame lies over the pane but takes no taps from the rows.
    _panel->addChild(border);
    border->setMouseEnabled(false);
    _scroller->moveScrollBar("vertical", {0, _settings.scrollMove});
    _listeners.listen(*_scroller, UIEvent::SCROLLED,
        [this](platform::Event&) {
            // The pane exists before any content list does, so a scroll event may find none.
            if (_content)
                _content->updateContent();
        });
    _scroller->enable(false);
    _panel->setVisible(true);
    _listeners.listen(*_panel, platform::DisplayEvents::REMOVED_FROM_STAGE,
        [this](platform::Event& e) {
            // Reacts only to the panel's own removal, not to an event whose target is another
            // item.
            if (e.target() == _panel.get())
                dispose();
        });
}

bool GradebookAbstractList::panelVisible() const { return _panel && _panel->visible(); }

void GradebookAbstractList::populate(const Json& rows)
{
    // Only the first call counts; later rows must come through update().
    if (_populated || _store || _disposed)
        return;
    // Set before parsing starts, so isPopulated() means that rows were handed over, not that they
    // are ready.
    _populated = true;
    _store = std::make_shared<GradebookItemsEntity>(rows);
    _store->init([this] { itemsParsed(); });
}

void GradebookAbstractList::update(const Json& rows)
{
    // Needs an earlier populate(), which creates the store.
    if (!_store || _disposed)
        return;
    _store->update(rows);
    _store->init([this] { itemsUpdateParsed(); });
}

void GradebookAbstractList::setContentList(std::shared_ptr<ContentAbstractList> list)
{
    _content = std::move(list);
    // The list must not be null. Attach it before asking it to validate, or its completion event
    // could be missed.
    _listeners.listen(*_content, ContentAbstractList::CREATION_COMPLETE, [this](platform::Event&) { listCreated(); });
}

void GradebookAbstractList::listCreated()
{
    if (!_scroller || !_content)
        return;
    _scroller->setContent(_content);
    _scroller->enable(_enabled && _store && !_store->isEmpty() && panelVisible());
}

void GradebookAbstractList::show()
{
    if (_panel)
        _panel->setVisible(true);
    // The panel has just been made visible, so its visibility needs no test here.
    if (_populated && _scroller)
        _scroller->enable(_enabled && _store && !_store->isEmpty());
}

void GradebookAbstractList::hide()
{
    if (_panel)
        _panel->setVisible(false);
    if (_populated && _scroller)
        _scroller->enable(false);
}

void GradebookAbstractList::enable(bool flag)
{
    // Remembered even when scrolling cannot start yet; listCreated() and show() consult it later.
    _enabled = flag;
    if (_scroller)
        _scroller->enable(flag && _store && !_store->isEmpty() && panelVisible());
}

void GradebookAbstractList::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Listeners go first, so nothing raised while the parts below are disposed calls back into
    // this object.
    _listeners.clear();
    if (_scroller)
        _scroller->dispose();
    if (_content)
        _content->dispose();
    if (_store)
        _store->dispose();
}

} // namespace qv
