#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One Bonus Round question; the question text stays URI-component encoded.
class BonusProb : public FieldRecord<BonusProb> {
public:
    std::int32_t pnum = 0;
    std::optional<std::string> problem;
    std::optional<std::string> answer;

    static const FieldTable<BonusProb>& fieldTable();
};

} // namespace qv
