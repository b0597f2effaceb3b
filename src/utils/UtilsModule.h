#pragma once

#include <memory>

namespace qv {

class InstallFolders;

// The utils folder's start-up registration: the sound effects find their
// embedded sounds in the current sound system, the random numbers come from
// the device's generator, and the program's own files are read from the
// folders the command line named (else those already in place, else the
// working folder's).
class UtilsModule {
public:
    UtilsModule() = delete;
    static void registerWith(std::shared_ptr<InstallFolders> namedFolders = nullptr);
};

} // namespace qv
