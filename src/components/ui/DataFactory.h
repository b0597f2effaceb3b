#pragma once

#include <memory>

#include "components/ui/ContentScrollerConfig.h"
#include "components/ui/ScrollBarConfig.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

// The reader's settings factory, as far as the scroll pane uses it.
class DataFactory {
public:
    static DataFactory& getInstance();
    DataFactory(const DataFactory&) = delete;
    DataFactory& operator=(const DataFactory&) = delete;

    ScrollBarConfig getScrollBarConfig(const Json& settings) const;
    std::shared_ptr<ContentScrollerConfig> getContentScrollerConfig(const Json& settings,
                                                                    ContentScrollerConfig::Refs refs = {}) const;

private:
    DataFactory() = default;
};

} // namespace qv
