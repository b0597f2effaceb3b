#pragma once

#include <memory>

#include "components/ui/ContentScrollerConfig.h"
#include "components/ui/ScrollBarConfig.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

// The reader's settings factory, as far as the scroll pane uses it. It
// holds nothing, so its builders are the class's own and there is no instance.
class DataFactory {
public:
    DataFactory() = delete;

    static ScrollBarConfig getScrollBarConfig(const Json& settings);
    static std::shared_ptr<ContentScrollerConfig> getContentScrollerConfig(const Json& settings,
                                                                           ContentScrollerConfig::Refs refs = {});
};

} // namespace qv
