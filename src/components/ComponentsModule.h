#pragma once

namespace qv {

// The toolkit's start-up registration: what the layers below ask of the
// components (the connectivity watcher's marks, the model's device).
class ComponentsModule {
public:
    ComponentsModule() = delete;
    static void registerWith();
};

} // namespace qv
