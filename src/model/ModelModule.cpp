#include "model/ModelModule.h"

#include "model/ModelServices.h"
#include "model/data/ReportCardRegistration.h"
#include "model/submodels/CourseDataRegistration.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"

namespace qv {

void ModelModule::registerWith(ModelServices& services)
{
    // The subsystems not built yet answer as if there were no data until
    // their own modules replace these fallbacks.
    services.fillNoData();
    CourseDataRegistration::registerWith(services);
    GradeDataRegistration::registerWith(services);
    // The bookmark comes from the downloads module, asked when a card is built.
    ReportCardRegistration::registerWith(
        services, [] { return GradeData::getInstance(); },
        [&services](int studentId) -> std::optional<ReportCardAsyncData::Bookmark> {
            auto* downloads = services.downloads.peek();
            auto mark = downloads ? downloads->studentBookmark(studentId) : std::nullopt;
            if (!mark)
                return std::nullopt;
            return ReportCardAsyncData::Bookmark{mark->first, mark->second};
        });
}

} // namespace qv
