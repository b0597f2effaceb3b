#include "model/submodels/CourseDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/LessonConfigData.h"

namespace qv {

void CourseDataRegistration::registerWith(ModelServices& services)
{
    services.makeCourseConfigData = [](const std::shared_ptr<LocalDatabase>& local,
                                        const std::shared_ptr<DownloadsDatabase>& downloads) {
        auto store = CourseConfigData::getInstance();
        store->setLocalDB(local);
        store->setDownloadsDB(downloads);
        return store;
    };
    services.makeLessonConfigData = [](const std::shared_ptr<LocalDatabase>& local) {
        auto data = LessonConfigData::getInstance();
        data->setLocalDB(local);
        return data;
    };
    services.loadedCourse = []() -> Course* {
        auto store = CourseConfigData::getInstance();
        return store->isReady() ? &store->getCourseRecord() : nullptr;
    };
}

} // namespace qv
