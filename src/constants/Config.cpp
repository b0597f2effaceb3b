/*
 * Builds addresses and local paths from the course code and host settings, and fills the optional
 * settings from the local file's text. Most address functions read the static strings at the
 * moment of the call, so a changed COURSE_ID shows in the next result. SERVER_ROOT and SERVER_IP
 * are stored strings instead: they keep their old values until updateServerIP runs, which
 * therefore has to follow the assignment of COURSE_ID.
 */
#include "constants/Config.h"

#include <cctype>

#include "platform/storage/Storage.h"

namespace qv {

std::string Config::congratsFileName() { return "QV." + COURSE_ID + ".FCA"; }

std::string Config::congratsFilePath()
{
    // Course M3 gives "congrats/QV.M3.FCA.mp4".
    return std::string(LOCAL_CONGRATS_DOWNLOADS) + congratsFileName() + ".mp4";
}

std::string Config::SERVER_ONLINE() { return SERVER_ROOT + "/online.txt"; }

std::string Config::SERVER_CONTENT_ONLINE() { return CONTENT_HOST_ROOT + "/online.txt"; }

std::string Config::LINK_CHANGE_PARENT_PASSWORD()
{
    return ACCOUNT_SITE_ROOT + "/index.php/customer/account/edit/changepass/1/";
}

double Config::EFFECT_TIME()
{
    // An empty std::function throws when called, so it is tested first; until the model fills it,
    // the regular 0.5 seconds apply.
    return isLowQualityMode && isLowQualityMode() ? QUICK_EFFECT_TIME : REGULAR_EFFECT_TIME;
}

std::optional<Config::DownloadSize> Config::downloadSizesFor(std::string_view course)
{
    for (const auto& row : DOWNLOAD_SIZES) {
        if (row.course == course)
            return row;
    }
    return std::nullopt;
}

void Config::updateServerIP()
{
    std::string label = COURSE_ID;
    // Without the cast a negative char would be undefined behaviour in tolower.
    for (char& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // M3 gives the host label "m3". SERVER_IP is built from the new SERVER_ROOT, so these two
    // assignments must keep their order.
    SERVER_ROOT = "https://" + label + "." + SERVER_DOMAIN;
    SERVER_IP = SERVER_ROOT + "/App/Base";
}

std::string Config::getContentPath(bool useFallbackHost, bool courseFolder)
{
    std::string path = (useFallbackHost ? FALLBACK_CONTENT_HOST_ROOT : CONTENT_HOST_ROOT) + "/";
    if (courseFolder)
        path += COURSE_ID + "/";
    return path;
}

std::string Config::getEbookContentPath(bool useFallbackHost) { return getContentPath(useFallbackHost) + "ebook/"; }

std::string Config::getStickerContentPath(bool useFallbackHost)
{
    return getContentPath(useFallbackHost, false) + "sticker/";
}

std::string Config::getWallpaperContentPath(bool useFallbackHost)
{
    return getContentPath(useFallbackHost, false) + "wallpaper/";
}

std::string Config::getCongratsContentPath(bool useFallbackHost)
{
    // Adds the course folder itself, which gives the same address as getContentPath with its
    // default courseFolder.
    return getContentPath(useFallbackHost, false) + COURSE_ID + "/";
}

void Config::setFileConfigObject(std::string_view text, bool allowDeveloperPanel)
{
    if (text.empty())
        return;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a "\r" right before a "\n" belongs to the line break.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        size_t eq = line.find('=');
        std::string_view key = line.substr(0, eq);
        std::optional<std::string_view> value;
        if (eq != std::string_view::npos) {
            std::string_view rest = line.substr(eq + 1);
            // A second "=" ends the value: "use-s3=a=b" gives "a". A line without "=" has no
            // value, which sets the two boolean settings to false.
            value = rest.substr(0, rest.find('='));
        }

        if (key == FILE_CONFIG_KEEP_DOWNLOADS)
            KEEP_DOWNLOADS = value == "true";
        else if (key == FILE_CONFIG_DOWNLOAD_ALL_LESSONS)
            DOWNLOAD_ALL_LESSONS = value == "true";
        else if (key == FILE_CONFIG_SHOW_DEBUG) {
            // Resetting, rather than skipping the line, also drops a value that an earlier line
            // had set.
            if (value && *value == "true" && !allowDeveloperPanel)
                SHOW_DEBUG_CONFIG.reset();
            else
                SHOW_DEBUG_CONFIG = value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
        } else if (key == FILE_CONFIG_USE_S3)
            USE_S3_CONFIG = value ? std::optional<std::string>(std::string(*value)) : std::nullopt;

        if (end == std::string_view::npos)
            break;
        // After a final "\n" start equals the text's size, which substr still accepts; the empty
        // last line matches no key.
        start = end + 1;
    }
}

void Config::readLocalConfigFile(platform::Storage& storage, std::function<void()> done)
{
    using Folder = platform::Storage::Folder;
    const std::string name(LOCAL_CONFIG_FILE);
    if (!storage.exists(Folder::Storage, name)) {
        // Without a file, done runs before this function returns, so the caller must be ready for
        // it by then.
        done();
        return;
    }
    storage.readText(Folder::Storage, name, [done = std::move(done)](const platform::FileResult& result,
                                                                     std::string text) {
        if (result.ok)
            setFileConfigObject(text);
        done();
    });
}

} // namespace qv
