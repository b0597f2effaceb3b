#pragma once

#include <functional>
#include <memory>

#include "model/data/ReportCardAsyncData.h"

namespace qv {

class CourseConfigData;
class IGradeSource;
class IReportCardServices;
class StudentSubscriptionData;

// The model's report-card hook, which the model module fills with what make
// returns: each card walks the curriculum of the course configuration store,
// asks the grade store for the grades and the accounts submodel for the
// logged-in student. The module hands in where each of them comes from.
class ReportCardRegistration {
public:
    using GradeSourceLookup = std::function<std::shared_ptr<IGradeSource>()>;
    using CourseStoreLookup = std::function<std::shared_ptr<CourseConfigData>()>;
    using AccountsLookup = std::function<std::shared_ptr<StudentSubscriptionData>()>;

    struct Sources {
        GradeSourceLookup grades;
        CourseStoreLookup courses;
        AccountsLookup accounts;
        ReportCardAsyncData::BookmarkLookup bookmarks;
    };

    ReportCardRegistration() = delete;
    static std::shared_ptr<IReportCardServices> make(Sources sources);
};

} // namespace qv
