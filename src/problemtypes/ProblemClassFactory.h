#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Clip;
} // namespace qv::platform

namespace qv {

class IProblemSet;

// Turns a problem's type name into a problem type: the name's prefix ("MIX",
// then "TXT", then "MC") picks the group, and the name must equal a
// registered type of that group exactly.
class ProblemClassFactory {
public:
    // Builds a type for (problem-set movie, input panel, submit switch).
    using ProblemClass = std::function<std::shared_ptr<IProblemSet>(
        std::shared_ptr<platform::Clip>, std::shared_ptr<platform::Clip>, bool)>;
    enum class Group { Mixed, Text, Choice };

    ProblemClassFactory();

    // None for an unknown name, with a log line; never throws.
    std::optional<ProblemClass> createClass(std::string_view typeName) const;
    // Adds a type to its group (the choice and mixed families register theirs).
    void registerClass(Group group, std::string name, ProblemClass make);
    std::vector<std::string> registeredNames(Group group) const;

private:
    std::map<Group, std::map<std::string, ProblemClass, std::less<>>> _groups;
};

} // namespace qv
