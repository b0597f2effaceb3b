#include "model/submodels/CourseDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/LessonConfigData.h"

namespace qv {

namespace {

class CourseDataServices : public ICourseDataServices {
public:
    std::shared_ptr<CourseConfigData> makeCourseConfigData(const std::shared_ptr<LocalDatabase>& local,
        const std::shared_ptr<DownloadsDatabase>& downloads) override
    {
        auto store = CourseConfigData::getInstance();
        store->setLocalDB(local);
        store->setDownloadsDB(downloads);
        return store;
    }
    std::shared_ptr<LessonConfigData> makeLessonConfigData(const std::shared_ptr<LocalDatabase>& local) override
    {
        auto data = LessonConfigData::getInstance();
        data->setLocalDB(local);
        return data;
    }
    Course* loadedCourse() override
    {
        auto store = CourseConfigData::getInstance();
        return store->isReady() ? &store->getCourseRecord() : nullptr;
    }
};

} // namespace

void CourseDataRegistration::registerWith(ModelServices& services)
{
    services.courseData.fill(std::make_shared<CourseDataServices>());
}

} // namespace qv
