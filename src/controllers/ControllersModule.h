#pragma once

namespace qv {

class ModelServices;

// The controllers folder's start-up registration: the developer panel's
// host and the model's view of the navigator, the active lesson and the
// Bonus Round. Each answers through the controller alive at the time, and
// as if there were no lesson while none is. The only place the controllers
// folder fills seams.
class ControllersModule {
public:
    ControllersModule() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
