#include "model/submodels/GradeDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/GradeData.h"

namespace qv {

void GradeDataRegistration::registerWith(ModelServices& services)
{
    services.makeGradeData = [](const std::shared_ptr<LocalDatabase>& local) {
        auto store = GradeData::getInstance();
        store->setLocalDB(local);
        return store;
    };
}

} // namespace qv
