#include "utils/UtilsModule.h"

#include "utils/InstallFolders.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"

namespace qv {

void UtilsModule::registerWith()
{
    SFX::soundLookup().fill(SFX::systemSounds());
    QVUtils::randomSource().fill(QVUtils::deviceRandom());
    // The command line has named the folders before the modules register.
    if (!InstallFolders::seam().filled())
        InstallFolders::seam().fill(InstallFolders::workingFolder());
}

} // namespace qv
