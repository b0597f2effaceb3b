#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Clip;
}

namespace qv {

class ILectureProblemType;

// The closed registry of lecture question types by their configuration
// names. A name from outside only ever selects one of these; an unknown
// name gives no class.
class LectureClassFactory {
public:
    static constexpr std::string_view PACKAGE = "com.qv.lectures.";
    using Maker = std::function<std::shared_ptr<ILectureProblemType>(std::shared_ptr<platform::Clip>)>;

    // The maker of a type name (with or without the package prefix); empty
    // for a name that is not registered.
    static Maker createClass(std::string_view typeName);
    // A started question of that type over its clip, or nullptr.
    static std::shared_ptr<ILectureProblemType> create(std::string_view typeName,
                                                       std::shared_ptr<platform::Clip> clip);
    static std::vector<std::string> names();
};

} // namespace qv
