/*
 * Wraps an input panel in a container that can be dragged within a bound computed once from the
 * panel's size. The constructor adopts the panel and works out the bound; create then attaches the
 * drag, which needs a shared pointer to the finished object. unload undoes both.
 */
#include "popups/PopupUserInput.h"

#include "constants/Layout.h"
#include "popups/PopupManager.h"

namespace qv {

std::shared_ptr<PopupUserInput> PopupUserInput::create(std::shared_ptr<platform::Container> panel,
                                                       PopupManager* popups)
{
    auto popup = std::make_shared<PopupUserInput>(std::move(panel), popups);
    // The bound is asked for through a weak pointer, so the callback does not keep the popup alive
    // and gives no bound once it is gone.
    if (popup->_popup)
        popup->_drag.attach(popup->_popup, popup, [weak = std::weak_ptr<PopupUserInput>(popup)] {
            auto self = weak.lock();
            return self ? std::optional(self->_popupDragBound) : std::nullopt;
        }, true);
    return popup;
}

PopupUserInput::PopupUserInput(std::shared_ptr<platform::Container> panel, PopupManager* popups)
    : _popup(std::move(panel))
{
    if (!_popup)
        return;
    addChild(_popup);
    double width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    if (_popup->numChildren() > 0)
        if (auto* first = dynamic_cast<platform::Container*>(_popup->childAt(0).get()); first && first->numChildren() > 0) {
            // The last child of the panel's first child gives the size; a panel not built that way
            // keeps the defaults.
            auto sizing = first->childAt(first->numChildren() - 1);
            width = sizing->width();
            height = sizing->height();
        }
    const platform::Rect size{0, 0, width, height};
    if (popups)
        _popupDragBound = popups->getDragBound(size);
    else
        _popupDragBound = {2, 2, Layout::DEFAULT_WIDTH - width, Layout::DEFAULT_HEIGHT - height};
    // minScaleRatio is 1 in this system.
    _popupDragBound.y -= REFERENCE_HEIGHT - height;
}

void PopupUserInput::unload()
{
    _drag.detach();
    // The panel may have been given another parent meanwhile, so it is removed only while it is
    // still a child here.
    if (_popup && _popup->parent() == this)
        removeChild(_popup.get());
}

} // namespace qv
