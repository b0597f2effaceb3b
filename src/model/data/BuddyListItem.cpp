/*
 * Gives the buddy settings their field names and offers the style in one fixed letter case.
 */
#include "model/data/BuddyListItem.h"

#include <cctype>

namespace qv {

std::string BuddyListItem::styleName() const
{
    // Only an unset style becomes "standard"; one that is set but empty comes back empty.
    if (!style)
        return "standard";
    std::string lower = *style;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const FieldTable<BuddyListItem>& BuddyListItem::fieldTable()
{
    using B = BuddyListItem;
    // A member without a row here can't be filled by name, so a new setting needs both.
    static const FieldTable<B> table{
        {"id", &B::id},
        {"title", &B::title},
        {"category", &B::category},
        {"style", &B::style},
        {"favorite", &B::favorite},
        {"homeloop", &B::homeloop},
        {"fidgetdelay", &B::fidgetdelay},
        {"keypadside", &B::keypadside},
        {"audio", &B::audio},
        {"randomize", &B::randomize},
        {"ignoreWrong", &B::ignoreWrong},
        {"ignoreRight", &B::ignoreRight},
        {"rightInterval", &B::rightInterval},
        {"wrongInterval", &B::wrongInterval},
    };
    return table;
}

} // namespace qv
