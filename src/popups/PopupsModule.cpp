#include "popups/PopupsModule.h"

#include <memory>

#include "model/submodels/GradeData.h"
#include "popups/GradeFailureAlert.h"
#include "popups/PopupManagerHooks.h"

namespace qv {

void PopupsModule::registerWith(PopupManager& manager, PopupSources sources)
{
    installPopupBuilders(manager, std::move(sources));
    GradeData::failureReports().fill(std::make_shared<GradeFailureAlert>());
    auto hooks = std::make_shared<PopupManagerHooks>();
    DialogBox::keyboardHooks().fill(hooks);
    ParentAlert::remover().fill(hooks);
    PopupDialog::closer().fill(hooks);
}

} // namespace qv
