#include "utils/UtilsModule.h"

#include "utils/SFX.h"

namespace qv {

void UtilsModule::registerWith() { SFX::soundLookup().fill(SFX::systemSounds()); }

} // namespace qv
