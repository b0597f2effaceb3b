#pragma once

#include <functional>
#include <string>

namespace qv {

// Opens the download page of the course's desktop installer in the system
// browser: a Mac build on a Mac, the PC build everywhere else (phones and
// tablets too).
class AppDownloader {
public:
    AppDownloader() = delete;

    // The opener answers whether the address was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    // The installer address for this course on the content host, always https.
    static std::string installerURL(bool mac);
    // Opens installerURL for this system through the opener (the desktop's
    // browser opener when none is given); false when it was not opened.
    static bool download(const Opener& goToURL = nullptr);
    // The product name without its first blank and then its first hyphen.
    static std::string installerName(std::string productName);
};

} // namespace qv
