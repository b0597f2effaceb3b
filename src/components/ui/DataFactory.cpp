/*
 * Wraps two configuration constructors: the scroll bar's settings are returned by value, the
 * scroller's as a shared object that takes over the refs passed in.
 */
#include "components/ui/DataFactory.h"

#include "platform/codec/Json.h"

namespace qv {

ScrollBarConfig DataFactory::getScrollBarConfig(const Json& settings) { return ScrollBarConfig(settings); }

std::shared_ptr<ContentScrollerConfig> DataFactory::getContentScrollerConfig(const Json& settings,
                                                                             ContentScrollerConfig::Refs refs)
{
    return std::make_shared<ContentScrollerConfig>(settings, std::move(refs));
}

} // namespace qv
