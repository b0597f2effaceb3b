#include "model/data/ReportCardRegistration.h"

#include "model/ModelServices.h"
#include "model/data/IGradeSource.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {

namespace {

class ReportCardServices : public IReportCardServices {
public:
    ReportCardServices(ReportCardRegistration::GradeSourceLookup grades, ReportCardAsyncData::BookmarkLookup bookmarks)
        : _grades(std::move(grades)), _bookmarks(std::move(bookmarks))
    {
    }
    std::unique_ptr<IReportCardBuilder> makeReportCardBuilder(bool async, bool mathProduct) override
    {
        auto builder = std::make_unique<ReportCardAsyncData>(
            CourseConfigData::getInstance()->getCurriculum(), mathProduct, async);
        builder->setSources(_grades ? _grades() : nullptr, StudentSubscriptionData::getInstance(), _bookmarks);
        return builder;
    }

private:
    ReportCardRegistration::GradeSourceLookup _grades;
    ReportCardAsyncData::BookmarkLookup _bookmarks;
};

} // namespace

void ReportCardRegistration::registerWith(
    ModelServices& services, GradeSourceLookup grades, ReportCardAsyncData::BookmarkLookup bookmarks)
{
    services.reportCards.fill(std::make_shared<ReportCardServices>(std::move(grades), std::move(bookmarks)));
}

} // namespace qv
