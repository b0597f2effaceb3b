/*
 * Posts the creation event to the run loop and asks the services for the online indicator once the
 * screen is created, then ends the watch when it is removed.
 */
#include "views/screens/WatchedScreenView.h"

#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"

namespace qv {

WatchedScreenView::WatchedScreenView(std::string typeName, std::string creationEvent, std::string logName)
    : QVScreenView(std::move(typeName)), _creationEvent(std::move(creationEvent)), _logName(std::move(logName))
{
}

WatchedScreenView::~WatchedScreenView() = default;

void WatchedScreenView::onCreationComplete()
{
    // Held weakly: the posted task does not keep the page alive, and if the page is gone by then,
    // lock gives null and no event is sent.
    std::weak_ptr<platform::DisplayItem> self = sharedSelf();
    platform::RunLoop::current().post([self] {
        if (auto page = std::static_pointer_cast<WatchedScreenView>(self.lock()))
            page->dispatch(page->_creationEvent);
    });
    try {
        _indicator = services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        Debug::msg(_logName + ": no online indicator: " + e.what());
    }
}

void WatchedScreenView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

} // namespace qv
