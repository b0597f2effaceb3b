/*
 * Names the service seams, gives each a fallback and empties them again. fillNoData runs first and
 * installs plain base-class objects, whose default methods answer until a module fills the seam
 * with its own service. A new seam needs a line in the constructor, in fillNoData and in clear.
 */
#include "model/ModelServices.h"

#include "model/IReportCardBuilder.h"

namespace qv {

// The default offers no builder, so callers must be ready for null. Defined where
// IReportCardBuilder is complete, as destroying a unique_ptr to it requires.
std::unique_ptr<IReportCardBuilder> IReportCardServices::makeReportCardBuilder(bool, bool) { return nullptr; }

ModelServices::ModelServices()
    : courseData("ModelServices::courseData"),
      grades("ModelServices::grades"),
      lesson("ModelServices::lesson"),
      navigator("ModelServices::navigator"),
      contentPaths("ModelServices::contentPaths"),
      problemTypes("ModelServices::problemTypes"),
      bonusRound("ModelServices::bonusRound"),
      reportCards("ModelServices::reportCards"),
      downloads("ModelServices::downloads"),
      device("ModelServices::device"),
      connectivity("ModelServices::connectivity")
{
}

// Creates the service interfaces themselves, so each must stay concrete: a pure virtual method
// added to one would stop this from compiling.
void ModelServices::fillNoData()
{
    // The fallbacks that each later subsystem replaces when it registers.
    courseData.fillStandIn(std::make_shared<ICourseDataServices>());
    grades.fillStandIn(std::make_shared<IGradeServices>());
    lesson.fillStandIn(std::make_shared<ILessonServices>());
    navigator.fillStandIn(std::make_shared<INavigatorServices>());
    contentPaths.fillStandIn(std::make_shared<IContentPathServices>());
    problemTypes.fillStandIn(std::make_shared<IProblemTypeServices>());
    bonusRound.fillStandIn(std::make_shared<IBonusRoundServices>());
    reportCards.fillStandIn(std::make_shared<IReportCardServices>());
    downloads.fillStandIn(std::make_shared<IDownloadServices>());
    device.fillStandIn(std::make_shared<IDeviceServices>());
    connectivity.fillStandIn(std::make_shared<IConnectivityServices>());
}

// Passes null through fill, the call that modules use for real services, not through fillStandIn.
void ModelServices::clear()
{
    courseData.fill(nullptr);
    grades.fill(nullptr);
    lesson.fill(nullptr);
    navigator.fill(nullptr);
    contentPaths.fill(nullptr);
    problemTypes.fill(nullptr);
    bonusRound.fill(nullptr);
    reportCards.fill(nullptr);
    downloads.fill(nullptr);
    device.fill(nullptr);
    connectivity.fill(nullptr);
}

} // namespace qv
