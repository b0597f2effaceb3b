#pragma once

namespace qv {

// Fills the seams through which the lecture player reaches the lecture
// questions and the popup layer, and the questions their configurations.
class LecturesModule {
public:
    static void registerWith();
};

} // namespace qv
