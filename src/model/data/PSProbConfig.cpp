/*
 * Builds a problem from separate values, writes it out as one line of text, and pairs its field
 * names with its members. The fields hold choices and answer encoded; only toString decodes them,
 * into its own text.
 */
#include "model/data/PSProbConfig.h"

#include "model/data/URIComponent.h"

namespace qv {

// Given a number alone, the five texts are missing rather than empty and commutative is 0.
PSProbConfig::PSProbConfig(std::int32_t pnum, std::optional<std::string> name, std::optional<std::string> choices,
    std::optional<std::string> answer, std::optional<std::string> hint, std::optional<std::string> lti,
    std::int32_t commutative)
    : pnum(pnum)
    , name(std::move(name))
    , choices(std::move(choices))
    , answer(std::move(answer))
    , hint(std::move(hint))
    , lti(std::move(lti))
    , commutative(commutative)
{
}

std::string PSProbConfig::toString() const
{
    // A missing text prints as null, which keeps it apart from an empty one.
    auto text = [](const std::optional<std::string>& t) { return t ? *t : std::string("null"); };
    // The test comes first because decode needs an actual text.
    auto decoded = [](const std::optional<std::string>& t) { return t ? URIComponent::decode(*t) : std::string("null"); };
    return "[PSProbConfig pnum=" + std::to_string(pnum) + " name=" + text(name) + " choices=" + decoded(choices)
        + " answer=" + decoded(answer) + " hint=" + text(hint) + " lti=" + text(lti)
        + " commutative=" + std::to_string(commutative) + "]";
}

const FieldTable<PSProbConfig>& PSProbConfig::fieldTable()
{
    using P = PSProbConfig;
    static const FieldTable<P> table{
        {"pnum", &P::pnum},
        {"name", &P::name},
        {"choices", &P::choices},
        {"answer", &P::answer},
        {"hint", &P::hint},
        {"lti", &P::lti},
        {"commutative", &P::commutative},
    };
    return table;
}

} // namespace qv
