#include "utils/UtilsModule.h"

#include "utils/InstallFolders.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"

namespace qv {

void UtilsModule::registerWith(std::shared_ptr<InstallFolders> namedFolders)
{
    SFX::soundLookup().fill(SFX::systemSounds());
    QVUtils::randomSource().fill(QVUtils::deviceRandom());
    if (namedFolders)
        InstallFolders::seam().fill(std::move(namedFolders));
    else if (!InstallFolders::seam().filled())
        InstallFolders::seam().fill(InstallFolders::workingFolder());
}

} // namespace qv
