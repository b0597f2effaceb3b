#pragma once

namespace qv {

// One road of screen events whose handlers live with the road's own code
// (the set-up wizard, the student login, the lesson, ...). The controller
// builds the road once and wires each row of its table to the row's member.
class IControllerRoad {
public:
    virtual ~IControllerRoad() = default;
    // Asked before a row of the road's table runs: false while its rows
    // mean nothing (its screen is not shown).
    virtual bool readyForRow() { return true; }
};

} // namespace qv
