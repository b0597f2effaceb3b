#pragma once

namespace qv {

class LessonView;

// Fills the seams through which the lesson players reach the lecture
// questions and the popup layer.
class LecturesModule {
public:
    static void registerWith();
    // The open lesson screen, or none.
    static LessonView* lessonScreen();
};

} // namespace qv
