#include "model/submodels/GradeDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/GradeData.h"

namespace qv {

namespace {

class GradeServices : public IGradeServices {
public:
    std::shared_ptr<GradeData> makeGradeData(const std::shared_ptr<LocalDatabase>& local) override
    {
        auto store = GradeData::getInstance();
        store->setLocalDB(local);
        return store;
    }
};

} // namespace

void GradeDataRegistration::registerWith(ModelServices& services)
{
    services.grades.fill(std::make_shared<GradeServices>());
}

} // namespace qv
