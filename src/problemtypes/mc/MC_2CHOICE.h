#pragma once

#include "problemtypes/mc/MC_NCHOICE.h"

namespace qv {

// Two options, one chosen: the single-choice behaviour as it stands.
class MC_2CHOICE : public MC_NCHOICE {
public:
    using MC_NCHOICE::MC_NCHOICE;
};

} // namespace qv
