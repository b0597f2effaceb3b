#include "components/ui/DataFactory.h"

#include "platform/codec/Json.h"

namespace qv {

DataFactory& DataFactory::getInstance()
{
    static DataFactory factory;
    return factory;
}

ScrollBarConfig DataFactory::getScrollBarConfig(const Json& settings) const { return ScrollBarConfig(settings); }

std::shared_ptr<ContentScrollerConfig> DataFactory::getContentScrollerConfig(const Json& settings,
                                                                             ContentScrollerConfig::Refs refs) const
{
    return std::make_shared<ContentScrollerConfig>(settings, std::move(refs));
}

} // namespace qv
