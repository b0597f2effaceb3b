/*
 * Reads the page-number bubble's settings from JSON, keeping a copy from which clone() rebuilds
 * the object.
 */
#include "ebook/vo/InfoBubbleConfig.h"

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

// _data must stay the first member declared, since the other members are initialised from it.
InfoBubbleConfig::InfoBubbleConfig(const Json& settings)
    : _data(settings.is_object() ? settings : Json::object()), _dx(settings::number(_data, "dx", 0)),
      _dy(settings::number(_data, "dy", 0)), _lx(settings::number(_data, "lx", 5)),
      _ly(settings::number(_data, "ly", -5)), _idle(settings::number(_data, "idle", -1)),
      _showTime(settings::number(_data, "showTime", 0.07)), _hideTime(settings::number(_data, "hideTime", 0.07)),
      _minWidth(settings::number(_data, "minWidth", -1)), _fixedWidth(settings::number(_data, "fixedWidth", -1))
{
}

} // namespace qv::ebook
