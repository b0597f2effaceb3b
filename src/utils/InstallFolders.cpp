/*
 * Answers where the package and install folders are, from the seam when it is filled and from a
 * relative path otherwise. Each call peeks at the seam again, so filling it later changes the
 * answer from then on.
 */
#include "utils/InstallFolders.h"

namespace qv {

namespace {

class FixedFolders : public InstallFolders {
public:
    explicit FixedFolders(std::filesystem::path package) : _package(std::move(package)) {}
    std::filesystem::path packageFolder() const override { return _package; }

private:
    std::filesystem::path _package;
};

const std::filesystem::path WORKING_PACKAGE = "package";

} // namespace

Seam<InstallFolders>& InstallFolders::seam()
{
    static Seam<InstallFolders> folders("InstallFolders::seam");
    return folders;
}

std::filesystem::path InstallFolders::package()
{
    auto* folders = seam().peek();
    return folders ? folders->packageFolder() : WORKING_PACKAGE;
}

std::filesystem::path InstallFolders::install()
{
    auto* folders = seam().peek();
    // The parent of the bare name "package" is an empty path, which stands for the working folder.
    return folders ? folders->installFolder() : WORKING_PACKAGE.parent_path();
}

std::shared_ptr<InstallFolders> InstallFolders::workingFolder() { return at(WORKING_PACKAGE); }

std::shared_ptr<InstallFolders> InstallFolders::at(std::filesystem::path packageFolder)
{
    return std::make_shared<FixedFolders>(std::move(packageFolder));
}

} // namespace qv
