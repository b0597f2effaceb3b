#pragma once

namespace qv {

// Fills the student home's tour seam with the tour manager, and the
// manager's mobile-data flag with the network information.
class TutorialsModule {
public:
    TutorialsModule() = delete;
    static void registerWith();
};

} // namespace qv
