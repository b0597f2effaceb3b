#include "model/ModelModule.h"

#include "model/Communications.h"
#include "model/DeviceConnectivity.h"
#include "model/ModelLinks.h"
#include "model/ModelServices.h"
#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"
#include "model/data/ReportCardRegistration.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/CourseDataRegistration.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "testing/Debug.h"
#include "testing/ServerResponseTimes.h"

namespace qv {

void ModelModule::registerWith(ModelServices& services)
{
    // Every service answers as if there were no data until its module fills it.
    services.fillNoData();
    Communications::responseTimes().lend(&ServerResponseTimes::getInstance());
    services.connectivity.fill(
        std::make_shared<DeviceConnectivity>(NetworkUtil::getInstance(), OnlineWatcher::getInstance()));
    // The gateway and the debug log reach the model alive, from its init until it goes.
    Communications::links().fill(ModelLinks::gateway());
    Debug::serverLog().fill(ModelLinks::serverLog());
    services.courseData.fill(CourseDataRegistration::make([] { return CourseConfigData::getInstance(); },
        [] { return LessonConfigData::getInstance(); }, [] { return &DownloadStatusUpdater::getInstance(); }));
    services.grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
    ReportCardRegistration::Sources cards;
    cards.grades = [] { return GradeData::getInstance(); };
    cards.courses = [] { return CourseConfigData::getInstance(); };
    cards.accounts = [] { return StudentSubscriptionData::getInstance(); };
    // The bookmark comes from the downloads module, asked when a card is built.
    cards.bookmarks = [&services](int studentId) -> std::optional<ReportCardAsyncData::Bookmark> {
        auto* downloads = services.downloads.peek();
        auto mark = downloads ? downloads->studentBookmark(studentId) : std::nullopt;
        if (!mark)
            return std::nullopt;
        return ReportCardAsyncData::Bookmark{mark->first, mark->second};
    };
    services.reportCards.fill(ReportCardRegistration::make(std::move(cards)));
}

} // namespace qv
