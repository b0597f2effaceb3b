#pragma once

#include <cstdint>

namespace qv::mail {

// A tapped row: the message id as the list gives it, and the row's place in its list.
struct ListSelectVO {
    int32_t mailID = 0;
    int listIndex = -1;
};

} // namespace qv::mail
