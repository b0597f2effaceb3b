#pragma once

namespace qv {

// Fills the seams through which the lesson players reach the lecture
// questions and the popup layer.
class LecturesModule {
public:
    static void registerWith();
};

} // namespace qv
