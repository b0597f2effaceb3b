/*
 * Adapts a store-supplying function to the model's service interface: each makeGradeData call asks
 * that function anew and hands the store the course database before returning it.
 */
#include "model/submodels/GradeDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/GradeData.h"

namespace qv {

namespace {

class GradeServices : public IGradeServices {
public:
    explicit GradeServices(GradeDataRegistration::StoreSource store) : _store(std::move(store)) {}

    std::shared_ptr<GradeData> makeGradeData(const std::shared_ptr<LocalDatabase>& local) override
    {
        auto store = _store ? _store() : nullptr;
        // An empty source or a null store gives null, and no database is bound.
        if (store)
            store->setLocalDB(local);
        return store;
    }

private:
    GradeDataRegistration::StoreSource _store;
};

} // namespace

std::shared_ptr<IGradeServices> GradeDataRegistration::make(StoreSource store)
{
    return std::make_shared<GradeServices>(std::move(store));
}

} // namespace qv
