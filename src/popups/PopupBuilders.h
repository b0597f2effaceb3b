#pragma once

#include <functional>
#include <string>

#include "popups/PopupCongrats.h"

namespace qv {

class PopupManager;

// What the popups built here ask of the rest of the application: the hint
// class name of the selected problem (lesson prefix + "hint" + short frame
// label) and the active lesson for the congratulation movie. Unset hooks
// give no hint popup and no written lesson number.
struct PopupSources {
    std::function<std::string()> hintClassName;
    PopupCongrats::LessonSource activeLesson;
};

// Installs the builders of the lesson, dialog, hint, congratulation and
// custom download popups on the manager; called once at start-up.
void installPopupBuilders(PopupManager& manager, PopupSources sources = {});

} // namespace qv
