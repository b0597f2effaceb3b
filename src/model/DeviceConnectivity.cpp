/*
 * Answers each connectivity question from the network object at the moment of the call, caching
 * nothing, and passes mark changes to the watcher; both are held by reference and must outlive
 * this object.
 */
#include "model/DeviceConnectivity.h"

#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"

namespace qv {

bool DeviceConnectivity::networkReachable() { return _network.isConnected(); }

bool DeviceConnectivity::wifi() { return _network.isConnectedWithWifi(); }

bool DeviceConnectivity::mobileData() { return _network.hasMobileDataConnection(); }

void DeviceConnectivity::showMarks(bool online)
{
    if (online)
        _marks.online();
    else
        _marks.offline();
}

void DeviceConnectivity::placeMarks(bool developerLayout) { _marks.updatePositions(developerLayout); }

} // namespace qv
