#pragma once

#include "popups/PopupBuilders.h"

namespace qv {

class PopupManager;

// The lesson screen's start-up registration: the navigator's model, the
// content paths of the screen, the puzzle's intro, what the problem-set
// player and the lecture questions ask of the open lesson, and the popup
// manager's lesson seams (hint content, hint alert removal, the keypad's
// fields). It reaches the open lesson through the view manager the views'
// module hands the session (LessonSession::screenHost).
class LessonModule {
public:
    LessonModule() = delete;
    static void registerWith(PopupManager& manager);
    // The hint class name of the selected problem and the active lesson, for
    // the popups the popups module builds.
    static PopupSources popupSources();
};

} // namespace qv
