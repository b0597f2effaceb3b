#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qv::ebook::test {

// The sample course's textbook description, as the package ships it.
inline std::string sampleDescription()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    std::filesystem::path file = std::filesystem::path(root ? root : ".") / "package/ebook/ebook.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace qv::ebook::test
