#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::platform {

class ClassLibrary;

// The application's own clip library: package/clips/library.json (required)
// and then every other *.json file of package/clips/ in name order, each
// checked whole at start-up before the loop runs and registered in the class
// namespace by its class names; a file is built again, and kept, the first
// time one of its classes is created.
class ApplicationClips {
public:
    // nullopt when every file loaded; otherwise one line naming the file
    // and the fault, for the program to print before it exits.
    static std::optional<std::string> load(const std::filesystem::path& packageFolder);
    static std::optional<std::string> load(const std::filesystem::path& packageFolder, ClassLibrary& classes);
};

} // namespace qv::platform
