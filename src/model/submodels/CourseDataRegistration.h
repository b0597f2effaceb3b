#pragma once

#include <functional>
#include <memory>

namespace qv {

class CourseConfigData;
class DownloadStatusUpdater;
class ICourseDataServices;
class LessonConfigData;

// The model's hooks for the course configuration store and the lesson
// problem configuration: the model's init makes them through these with its
// databases, and the account save reads the loaded course record. The
// module hands in where the single store and configuration come from, and
// fills the seam with what this makes.
class CourseDataRegistration {
public:
    using CourseStoreLookup = std::function<std::shared_ptr<CourseConfigData>()>;
    using LessonConfigLookup = std::function<std::shared_ptr<LessonConfigData>()>;
    // The queue through which the store writes download states.
    using StatusQueueLookup = std::function<DownloadStatusUpdater*()>;

    CourseDataRegistration() = delete;
    static std::shared_ptr<ICourseDataServices> make(CourseStoreLookup courses, LessonConfigLookup lessons,
        StatusQueueLookup statusQueue);
};

} // namespace qv
