#pragma once

namespace qv {

// What the parent area asks of the set-up wizard's road: the device's
// students are logged out and the set-up starts again.
class ISetupLogout {
public:
    virtual ~ISetupLogout() = default;
    virtual void logOutOfSetup() = 0;
};

} // namespace qv
