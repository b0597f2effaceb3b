#pragma once

namespace qv {

// The utils folder's start-up registration: the sound effects find their
// embedded sounds in the current sound system, the random numbers come from
// the device's generator.
class UtilsModule {
public:
    UtilsModule() = delete;
    static void registerWith();
};

} // namespace qv
