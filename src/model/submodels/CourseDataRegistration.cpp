/*
 * Connects the course store and the lesson configuration to the databases handed in. make wraps
 * three lookup functions in one service object, and nothing is looked up until that object is
 * asked for a store or a configuration. The store made last is remembered weakly, and loadedCourse
 * reads the course record through it.
 */
#include "model/submodels/CourseDataRegistration.h"

#include "model/ModelServices.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/LessonConfigData.h"

namespace qv {

namespace {

class CourseDataServices : public ICourseDataServices {
public:
    CourseDataServices(CourseDataRegistration::CourseStoreLookup courses,
        CourseDataRegistration::LessonConfigLookup lessons, CourseDataRegistration::StatusQueueLookup statusQueue)
        : _courses(std::move(courses)), _lessons(std::move(lessons)), _statusQueue(std::move(statusQueue))
    {
    }
    std::shared_ptr<CourseConfigData> makeCourseConfigData(const std::shared_ptr<LocalDatabase>& local,
        const std::shared_ptr<DownloadsDatabase>& downloads) override
    {
        // An unset lookup counts like one that returns null: the caller gets null, and _made keeps
        // what it held before.
        auto store = _courses ? _courses() : nullptr;
        if (!store)
            return nullptr;
        store->setLocalDB(local);
        store->setDownloadsDB(downloads);
        if (_statusQueue)
            store->setStatusQueue(_statusQueue());
        _made = store;
        return store;
    }
    std::shared_ptr<LessonConfigData> makeLessonConfigData(const std::shared_ptr<LocalDatabase>& local) override
    {
        auto data = _lessons ? _lessons() : nullptr;
        if (data)
            data->setLocalDB(local);
        return data;
    }
    // The store the model made; none before, or once it went.
    Course* loadedCourse() override
    {
        // The pointer returned points into the store, which this object does not keep alive, so it
        // is valid only while somebody else holds the store.
        auto store = _made.lock();
        return store && store->isReady() ? &store->getCourseRecord() : nullptr;
    }

private:
    CourseDataRegistration::CourseStoreLookup _courses;
    CourseDataRegistration::LessonConfigLookup _lessons;
    CourseDataRegistration::StatusQueueLookup _statusQueue;
    std::weak_ptr<CourseConfigData> _made;
};

} // namespace

std::shared_ptr<ICourseDataServices> CourseDataRegistration::make(CourseStoreLookup courses,
    LessonConfigLookup lessons, StatusQueueLookup statusQueue)
{
    return std::make_shared<CourseDataServices>(std::move(courses), std::move(lessons), std::move(statusQueue));
}

} // namespace qv
