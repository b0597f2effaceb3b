#include "model/data/ReportCardRegistration.h"

#include "model/ModelServices.h"
#include "model/data/IGradeSource.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {

void ReportCardRegistration::registerWith(
    ModelServices& services, GradeSourceLookup grades, ReportCardAsyncData::BookmarkLookup bookmarks)
{
    services.makeReportCardBuilder = [grades = std::move(grades), bookmarks = std::move(bookmarks)](
                                         bool async, bool mathProduct) -> std::unique_ptr<IReportCardBuilder> {
        auto builder = std::make_unique<ReportCardAsyncData>(
            CourseConfigData::getInstance()->getCurriculum(), mathProduct, async);
        builder->setSources(grades ? grades() : nullptr, StudentSubscriptionData::getInstance(), bookmarks);
        return builder;
    };
}

} // namespace qv
