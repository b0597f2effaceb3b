#pragma once

#include <functional>
#include <string>

#include "popups/PopupCongrats.h"

namespace qv {

class PopupManager;

// What the popups built here ask of the rest of the application: the hint
// class name of the selected problem (lesson prefix + "hint" + short frame
// label), the active lesson for the congratulation movie and the one
// congratulation popup itself. Unset hooks give no hint popup, no written
// lesson number and no congratulation popup.
struct PopupSources {
    std::function<std::string()> hintClassName;
    PopupCongrats::LessonSource activeLesson;
    std::function<std::shared_ptr<PopupCongrats>()> congrats;
};

// Installs the builders of the lesson, dialog, hint, congratulation and
// custom download popups on the manager; called once at start-up.
void installPopupBuilders(PopupManager& manager, PopupSources sources = {});

} // namespace qv
