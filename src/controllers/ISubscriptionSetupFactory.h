#pragma once

#include <memory>

namespace qv::platform {
class EventDispatcher;
}

namespace qv {

class QVModel;
class QVView;

// Builds the set-up wizard's controller; the controller listens on what it
// gives for the wizard's log-out and students-saved events.
class ISubscriptionSetupFactory {
public:
    virtual ~ISubscriptionSetupFactory() = default;
    virtual std::shared_ptr<platform::EventDispatcher> create(QVModel* model, QVView* view) = 0;
};

} // namespace qv
