#pragma once

#include <sstream>
#include <string>
#include <typeinfo>

#include "platform/display/Container.h"
#include "platform/display/DisplayItem.h"
#include "platform/text/TextBox.h"

namespace qv::testing {

// A built tree as text: each item's class, name, place, size, visibility
// and, for a text, what it shows and how wide; two widgets of one look give
// one text.
inline void describeTree(const platform::DisplayItem& item, int depth, std::ostringstream& out)
{
    const auto& kind = typeid(item);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << kind.name() << " '" << item.name() << "' " << item.x()
        << "," << item.y() << " " << item.width() << "x" << item.height() << (item.visible() ? "" : " hidden");
    if (const auto* text = dynamic_cast<const platform::TextBox*>(&item))
        out << " \"" << text->text() << "\" " << text->textWidth();
    out << "\n";
    if (const auto* holder = dynamic_cast<const platform::Container*>(&item))
        for (int i = 0; i < holder->numChildren(); ++i)
            describeTree(*holder->childAt(i), depth + 1, out);
}

inline std::string builtTree(const platform::DisplayItem& item)
{
    std::ostringstream out;
    describeTree(item, 0, out);
    return out.str();
}

} // namespace qv::testing
