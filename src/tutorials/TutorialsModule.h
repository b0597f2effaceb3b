#pragma once

namespace qv {

// Fills the tour manager's mobile-data flag with the network information.
// The screens' tour seam is filled by the views' module, which sits above
// both the screens and the tours.
class TutorialsModule {
public:
    TutorialsModule() = delete;
    static void registerWith();
};

} // namespace qv
