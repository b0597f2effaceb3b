#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace qv::platform::testing {

// The tree as text: one line per item, children indented under their parent,
// bottom child first; unnamed items show as "-".
inline void dumpInto(const DisplayItem& item, int depth, std::string& out)
{
    out += std::string(size_t(depth) * 2, ' ') + (item.name().empty() ? "-" : item.name()) + "\n";
    if (auto* c = dynamic_cast<const Container*>(&item))
        for (const auto& child : c->children())
            dumpInto(*child, depth + 1, out);
}

inline std::string dumpTree(const DisplayItem& item)
{
    std::string out;
    dumpInto(item, 0, out);
    return out;
}

template <typename T = Container>
std::shared_ptr<T> named(const std::string& name)
{
    auto item = std::make_shared<T>();
    item->setName(name);
    return item;
}

// A shape with a filled rectangle.
inline std::shared_ptr<Shape> rectShape(const std::string& name, double x, double y, double w, double h,
                                        uint32_t rgb = 0xFF0000, double alpha = 1)
{
    auto s = named<Shape>(name);
    s->drawing().beginFill(rgb, alpha);
    s->drawing().drawRect(x, y, w, h);
    s->drawing().endFill();
    return s;
}

} // namespace qv::platform::testing
