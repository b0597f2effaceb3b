#include "popups/PopupsModule.h"

#include <memory>

#include "model/submodels/GradeData.h"
#include "popups/GradeFailureAlert.h"

namespace qv {

void PopupsModule::registerWith(PopupManager& manager, PopupSources sources)
{
    installPopupBuilders(manager, std::move(sources));
    GradeData::failureReports().fill(std::make_shared<GradeFailureAlert>());
}

} // namespace qv
