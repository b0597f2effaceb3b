/*
 * Reads the three numbers from the kept _data, which must stay declared first because the others
 * are initialised from it.
 */
#include "ebook/vo/BottomPanelConfig.h"

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

BottomPanelConfig::BottomPanelConfig(const Json& settings)
    : _data(settings.is_object() ? settings : Json::object()), _gap(settings::number(_data, "gap", 10)),
      _lastGap(settings::number(_data, "lastGap", 260)), _sliderPosition(settings::number(_data, "sliderPosition", 0.5))
{
}

} // namespace qv::ebook
