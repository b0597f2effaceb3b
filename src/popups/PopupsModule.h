#pragma once

#include "popups/PopupBuilders.h"

namespace qv {

class PopupManager;

// The popups folder's start-up registration: the builders of the manager's
// popups, the grade store's failure report, and the manager's side of the
// dialogs' keyboard, the parent alert's removal and the dialog's close.
class PopupsModule {
public:
    PopupsModule() = delete;
    static void registerWith(PopupManager& manager, PopupSources sources = {});
};

} // namespace qv
