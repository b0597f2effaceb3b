/*
 * Joins two address probes into one: construction hooks a listener to each, and start, update and
 * available go to both.
 */
#include "model/QVServicesMonitor.h"

#include "constants/Config.h"

namespace qv {

QVServicesMonitor::QVServicesMonitor()
    : _contentMonitor(std::make_unique<QVUrlMonitor>(Config::SERVER_CONTENT_ONLINE()))
    , _dataMonitor(std::make_unique<QVUrlMonitor>(Config::SERVER_ONLINE()))
{
    for (QVUrlMonitor* monitor : {_contentMonitor.get(), _dataMonitor.get()}) {
        monitor->addEventListener(EVENT_STATUS, [this](platform::Event& event) {
            // The listener gets the event by reference while the probe is still sending it, so a
            // clone is what goes out from here.
            auto copy = event.clone();
            dispatchEvent(copy);
        });
    }
}

QVServicesMonitor::~QVServicesMonitor() = default;

void QVServicesMonitor::start()
{
    _contentMonitor->start();
    _dataMonitor->start();
}

void QVServicesMonitor::update()
{
    _contentMonitor->update();
    _dataMonitor->update();
}

bool QVServicesMonitor::available() const { return _contentMonitor->available() && _dataMonitor->available(); }

} // namespace qv
