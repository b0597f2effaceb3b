/*
 * Reads the settings into typed fields once and keeps the JSON beside them, because clone() builds
 * its copy from that JSON alone.
 */
#include "ebook/vo/LiteNavigationConfig.h"

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

LiteNavigationConfig::LiteNavigationConfig(const Json& settings)
    : _data(settings.is_object() ? settings : Json::object()), _parentMode(settings::flag(_data, "parentMode", false)),
      _mobile(settings::flag(_data, "mobile", false)), _standalone(settings::flag(_data, "standalone", false)),
      _printing(settings::flag(_data, "printing", true)), _startIndex(settings::integer(_data, "startIndex", -1))
{
}

// Field and JSON change together, so that a clone taken afterwards is in parent mode too.
void LiteNavigationConfig::toParents()
{
    _parentMode = true;
    _data["parentMode"] = true;
}

void LiteNavigationConfig::toStudents()
{
    _parentMode = false;
    _data["parentMode"] = false;
}

} // namespace qv::ebook
