#pragma once

#include "popups/PopupBuilders.h"

namespace qv {

class PopupManager;

// The popups folder's start-up registration: the builders of the manager's
// popups and the grade store's failure report.
class PopupsModule {
public:
    PopupsModule() = delete;
    static void registerWith(PopupManager& manager, PopupSources sources = {});
};

} // namespace qv
