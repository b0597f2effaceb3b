#pragma once

namespace qv {

// The controllers folder's start-up registration: each road's table of
// screen events, which the controller wires to the road's seam and from
// which the view manager's relay is derived.
class ControllersModule {
public:
    ControllersModule() = delete;
    static void registerWith();
};

} // namespace qv
