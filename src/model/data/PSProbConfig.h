#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One problem of a practice set, a lesson's problem set or a test: the
// problem row joined with its problem type, whose name chooses the problem
// type. Choices and answer stay URI-component encoded.
class PSProbConfig : public FieldRecord<PSProbConfig> {
public:
    PSProbConfig() = default;
    explicit PSProbConfig(std::int32_t pnum, std::optional<std::string> name = std::nullopt,
        std::optional<std::string> choices = std::nullopt, std::optional<std::string> answer = std::nullopt,
        std::optional<std::string> hint = std::nullopt, std::optional<std::string> lti = std::nullopt,
        std::int32_t commutative = 0);

    std::int32_t pnum = 0;
    std::optional<std::string> name;
    std::optional<std::string> choices;
    std::optional<std::string> answer;
    std::optional<std::string> hint; // "yes" when the problem has a hint
    std::optional<std::string> lti;
    std::int32_t commutative = 0; // 0: the parts in order; 1 and 2 allow other orders

    // For diagnostics: the seven fields, choices and answer decoded.
    std::string toString() const;

    static const FieldTable<PSProbConfig>& fieldTable();
};

} // namespace qv
