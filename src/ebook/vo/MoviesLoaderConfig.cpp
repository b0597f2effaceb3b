/*
 * Decides by its type whether a file is wanted, lowering both sides so that case does not matter.
 */
#include "ebook/vo/MoviesLoaderConfig.h"

#include <algorithm>
#include <cctype>

namespace qv::ebook {

namespace {
std::string lower(std::string s)
{
    // The unsigned char matters: tolower is undefined for a negative char other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

bool MoviesLoaderConfig::checkType(const std::string& fileName) const
{
    if (types.empty())
        return true;
    size_t dot = fileName.find('.');
    if (dot == std::string::npos)
        return false;
    // The type ends at a second dot, if there is one: "p012.SWF.bak" gives "swf".
    size_t next = fileName.find('.', dot + 1);
    std::string type = lower(fileName.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1));
    return std::any_of(types.begin(), types.end(), [&](const std::string& t) { return lower(t) == type; });
}

} // namespace qv::ebook
