#pragma once

namespace qv {

// Fills the student home's tour seam with the tour manager.
class TutorialsModule {
public:
    TutorialsModule() = delete;
    static void registerWith();
};

} // namespace qv
