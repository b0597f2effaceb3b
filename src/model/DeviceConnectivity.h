#pragma once

#include "model/ModelServices.h"

namespace qv {

class NetworkUtil;
class OnlineWatcher;

// The model's connectivity over the device's network information and the
// screens' online marks it was handed.
class DeviceConnectivity : public IConnectivityServices {
public:
    DeviceConnectivity(NetworkUtil& network, OnlineWatcher& marks) : _network(network), _marks(marks) {}

    bool networkReachable() override;
    bool wifi() override;
    bool mobileData() override;
    void showMarks(bool online) override;
    void placeMarks(bool developerLayout) override;

private:
    NetworkUtil& _network;
    OnlineWatcher& _marks;
};

} // namespace qv
