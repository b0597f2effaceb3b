/*
 * Reads the search field's settings from JSON once, at construction.
 */
#include "ebook/vo/InputConfig.h"

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

// Settings that are not an object count as empty, which gives the default for each member.
InputConfig::InputConfig(const Json& settings)
    : _data(settings.is_object() ? settings : Json::object()), _defaultText(settings::text(_data, "defaultText", "Search")),
      _standalone(settings::flag(_data, "standalone", false)),
      _fullInteractive(settings::flag(_data, "fullInteractive", true)),
      _crossOffset(settings::number(_data, "crossOffset", 6)), _labelOffset(settings::point(_data, "offset", {10, 0}))
{
}

} // namespace qv::ebook
