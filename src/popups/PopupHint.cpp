/*
 * Builds a hint popup around a clip from the loaded movies and connects its close button and its
 * dragging. create makes the object first and calls wire afterwards, because wire passes
 * sharedSelf() to the drag and so needs an object already held by a shared_ptr. unload undoes both
 * connections and detaches the clip; the destructor calls it again, which the parent test allows.
 */
#include "popups/PopupHint.h"

#include "constants/QVEvents.h"
#include "platform/input/InputEvents.h"
#include "popups/PopupManager.h"

namespace qv {

std::shared_ptr<PopupHint> PopupHint::create(const std::string& className)
{
    // The same lookup as the hint alert's picture: plain names, loaded movies only.
    auto clip = std::dynamic_pointer_cast<platform::Container>(PopupManager::createContentClass(className));
    if (!clip)
        return nullptr;
    auto popup = std::make_shared<PopupHint>(std::move(clip));
    popup->wire();
    return popup;
}

PopupHint::PopupHint(std::shared_ptr<platform::Container> hintClip) : _popup(std::move(hintClip))
{
    if (_popup)
        addChild(_popup);
}

PopupHint::~PopupHint()
{
    unload();
}

void PopupHint::wire()
{
    if (!_popup)
        return;
    if (auto close = _popup->childByName("closeBtn")) {
        _closeListener.listen(*close, platform::InputEvents::CLICK, [this](platform::Event&) {
            // Holds the popup through the dispatch, since a handler of this event may take it
            // down.
            auto keep = sharedSelf();
            platform::Event event(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK), true, false);
            dispatchEvent(event);
        });
    }
    _drag.attach(_popup, sharedSelf(), [this]() -> std::optional<platform::Rect> {
        auto manager = owner();
        return manager ? std::optional(manager->popupHintBound) : std::nullopt;
    }, true);
}

void PopupHint::unload()
{
    _drag.detach();
    _closeListener.clear();
    if (_popup && _popup->parent() == this)
        removeChild(_popup.get());
}

} // namespace qv
