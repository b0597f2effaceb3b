/*
 * Hands out a services object that keeps the lookups for the report card's data and calls them
 * anew for each builder. Nothing is looked up while make runs, so a store that appears later is
 * still found by the next builder.
 */
#include "model/data/ReportCardRegistration.h"

#include "model/ModelServices.h"
#include "model/data/IGradeSource.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {

namespace {

class ReportCardServices : public IReportCardServices {
public:
    explicit ReportCardServices(ReportCardRegistration::Sources sources) : _sources(std::move(sources)) {}
    std::unique_ptr<IReportCardBuilder> makeReportCardBuilder(bool async, bool mathProduct) override
    {
        // An empty std::function throws when called, so each lookup is tested first and an unset
        // one counts as no store.
        auto courses = _sources.courses ? _sources.courses() : nullptr;
        // Without a course store the card lists no lessons.
        auto builder = std::make_unique<ReportCardAsyncData>(
            courses ? courses->getCurriculum() : std::vector<std::shared_ptr<LessonInfoConfig>>{}, mathProduct, async);
        // The bookmark lookup is handed on uncalled, unlike the other three.
        builder->setSources(_sources.grades ? _sources.grades() : nullptr,
            _sources.accounts ? _sources.accounts() : nullptr, _sources.bookmarks);
        return builder;
    }

private:
    ReportCardRegistration::Sources _sources;
};

} // namespace

std::shared_ptr<IReportCardServices> ReportCardRegistration::make(Sources sources)
{
    return std::make_shared<ReportCardServices>(std::move(sources));
}

} // namespace qv
