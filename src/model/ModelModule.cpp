#include "model/ModelModule.h"

#include "model/ModelServices.h"
#include "model/data/ReportCardRegistration.h"
#include "model/submodels/CourseDataRegistration.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"

namespace qv {

void ModelModule::registerWith(ModelServices& services)
{
    // The subsystems not built yet answer as if there were no data until
    // their own modules replace these fallbacks.
    services.fillNoData();
    CourseDataRegistration::registerWith(services);
    GradeDataRegistration::registerWith(services);
    ReportCardRegistration::registerWith(services, [] { return GradeData::getInstance(); });
}

} // namespace qv
