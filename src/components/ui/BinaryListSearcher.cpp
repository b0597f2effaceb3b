/*
 * Reads a record's box, giving nothing unless all four fields are numbers, so BinaryListSearcher
 * treats such an item as not visible.
 */
#include "components/ui/BinaryListSearcher.h"

#include "platform/codec/Json.h"

namespace qv::listitem {

std::optional<platform::Rect> box(const Json& item)
{
    if (!item.is_object())
        return std::nullopt;
    double v[4];
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        auto it = item.find(keys[i]);
        // Numeric text such as "12" fails too.
        if (it == item.end() || !it->is_number())
            return std::nullopt;
        v[i] = it->get<double>();
    }
    return platform::Rect{v[0], v[1], v[2], v[3]};
}

} // namespace qv::listitem
