#include "views/screens/AppDownloader.h"

#include <algorithm>
#include <cctype>

#include "constants/Config.h"
#include "platform/shell/UrlOpener.h"
#include "utils/SystemUtils.h"

namespace qv {
namespace {

// The host part of a root such as "https://content.example" (scheme and any
// path dropped).
std::string hostOf(const std::string& root)
{
    std::string host = root;
    if (auto at = host.find("://"); at != std::string::npos)
        host.erase(0, at + 3);
    if (auto slash = host.find('/'); slash != std::string::npos)
        host.erase(slash);
    return host;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

std::string AppDownloader::installerName(std::string productName)
{
    if (auto blank = productName.find(' '); blank != std::string::npos)
        productName.erase(blank, 1);
    if (auto hyphen = productName.find('-'); hyphen != std::string::npos)
        productName.erase(hyphen, 1);
    return productName;
}

std::string AppDownloader::installerURL(bool mac)
{
    const std::string name = installerName(Config::PRODUCT_NAME);
    std::string url = "https://" + hostOf(Config::CONTENT_HOST_ROOT) + "/builds/" + lower(Config::COURSE_ID) + "/";
    url += mac ? "mac/" + name + "MacInstaller.dmg" : "pc/" + name + "PCInstaller.msi";
    return url;
}

bool AppDownloader::download(const Opener& goToURL)
{
    const std::string url = installerURL(SystemUtils::isMac());
    if (goToURL)
        return goToURL(url);
    return platform::UrlOpener::open(url);
}

} // namespace qv
