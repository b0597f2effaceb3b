#pragma once

#include <filesystem>
#include <memory>

#include "utils/Seam.h"

namespace qv {

// Where the program's own files are read from: the package folder (pictures,
// sounds, clips) and the install folder that holds it. The command line names
// them and the utils module fills the seam with them at start-up; without it
// (tests, tools) they are the "package" folder of the working folder.
class InstallFolders {
public:
    virtual ~InstallFolders() = default;
    virtual std::filesystem::path packageFolder() const = 0;
    // The folder that holds the package folder; empty for the working folder.
    std::filesystem::path installFolder() const { return packageFolder().parent_path(); }

    static Seam<InstallFolders>& seam();
    // The seam's package folder, or the working folder's while it is empty.
    static std::filesystem::path package();
    static std::filesystem::path install();

    // "package" in the working folder.
    static std::shared_ptr<InstallFolders> workingFolder();
    // A package folder named by the command line or a test.
    static std::shared_ptr<InstallFolders> at(std::filesystem::path packageFolder);
};

} // namespace qv
