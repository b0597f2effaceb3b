#pragma once

#include <functional>
#include <memory>

#include "model/data/ReportCardAsyncData.h"

namespace qv {

class IGradeSource;
class ModelServices;

// Fills the model's report-card hook: each card walks the curriculum of the
// course configuration store, asks the grade store for the grades and the
// accounts submodel for the logged-in student.
class ReportCardRegistration {
public:
    using GradeSourceLookup = std::function<std::shared_ptr<IGradeSource>()>;

    ReportCardRegistration() = delete;
    static void registerWith(ModelServices& services, GradeSourceLookup grades,
        ReportCardAsyncData::BookmarkLookup bookmarks = {});
};

} // namespace qv
