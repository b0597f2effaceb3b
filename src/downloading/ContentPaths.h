#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qv {

class LessonInfo;

// Where course content lives and how its files are named. One relative path
// names a file both below the storage folder and below a host's course root.
//
// Names that reach a path from outside (table rows, download-status rows,
// worker commands) pass isPlainName / safeLocalPath first: a name with a
// separator, "..", a leading dot or an odd character is refused, so nothing
// is written or deleted outside its content folder.
class ContentPaths {
public:
    ContentPaths() = delete;

    static constexpr std::string_view BONUS_ROUND_TUTORIAL_PATH = "./package/bonusRoundTutorial/bonusRoundTutorial.swf";
    static constexpr std::string_view DEFAULT_STICKER_CORRECT_PATH = "./assets/global/image/stickers/DN{id}.gif";
    static constexpr std::string_view DEFAULT_STICKER_WRONG_PATH = "./assets/global/image/stickers/WDN{id}.gif";

    static std::string getLessonContentPath(const LessonInfo& lesson, bool online = false, std::string_view kind = "swf",
        bool lecture = false, bool fallback = false);
    static std::string getLessonFileName(const LessonInfo& lesson, bool online = false, std::string_view kind = "swf",
        bool lecture = false, bool fallback = false);
    static std::string getQuizFileName(const LessonInfo& lesson, bool online = false, std::string_view kind = "swf",
        bool fallback = false);
    static std::string getFolder(bool online, std::string_view folderWord, long long number, int digits,
        std::string_view kind, bool fallback = false);

    static std::string getFilePattern(std::string_view course, bool isTest, long long number);
    static std::string getProblems(std::string_view course, bool isTest, long long number, std::string_view ext = "");
    static std::string getLecture(std::string_view course, bool isTest, long long number);
    static std::string getLessonSolution(std::string_view course, bool isTest, long long number, int index);
    static std::string getPracticeSolution(std::string_view course, bool isTest, long long number, int index);
    static std::string getProblemAudio(std::string_view course, bool isTest, long long number, int index);
    static std::string getPracticeAudio(std::string_view course, bool isTest, long long number, int index);
    static std::string getProblemHintAudio(std::string_view course, bool isTest, long long number, int index);
    static std::string getPracticeHintAudio(std::string_view course, bool isTest, long long number, int index);
    static std::string getLectureResponseAudio(std::string_view course, bool isTest, long long number, int index,
        bool correct);

    // The one name of a problem's own file, used by whoever writes, fetches
    // or plays it: a practice problem by its letter's place, a graded one by
    // its number (index from 0).
    enum class ProblemFile { Solution, Audio, HintAudio };
    static std::string getProblemFileName(std::string_view course, bool isTest, long long number, bool practice,
        int index, ProblemFile file);

    // The storage folder's stickers/ as a file address ending in "/".
    static std::string getStickerPath();
    // A built-in default sticker, or none when DN1 (WDN1) is missing.
    static std::optional<std::string> getDefaultStickerPath(bool correct);
    // The wallpaper controller and the views name wallpapers inside the storage; this full path is for callers outside it.
    // wallpaperimages/NAME.EXT in the storage folder, or the package's
    // wallpapers/ for movie wallpapers of the lower-grade math courses.
    static std::filesystem::path getWallpaperFile(const std::string& name, const std::string& extension);

    // round(min + (max - min) * r), halves up, r in [0, 1).
    static int randomInt(int min, int max, double r);

    // [A-Za-z0-9._-]+, not starting with "." and not "..".
    static bool isPlainName(std::string_view name);
    // A relative path of plain names joined by "/" (a trailing "/" allowed).
    static bool isSafeRelativePath(std::string_view path);
    // root / relative when the relative path is safe and the result stays
    // below root; none otherwise.
    static std::optional<std::filesystem::path> safeLocalPath(const std::filesystem::path& root,
        std::string_view relative);
    // Folders below a storage folder that one batch of downloads has found
    // to be plain folders, not links.
    using PlainFolders = std::unordered_set<std::string>;
    // The same check, sparing the folders in known; each plain folder it
    // finds is added. The file itself and every link are looked at each time.
    static std::optional<std::filesystem::path> safeLocalPath(const std::filesystem::path& root,
        std::string_view relative, PlainFolders* known);
    // The check for a download's target: the folders as above, but not the
    // file's own name, which the download replaces whole, link or not, and
    // never opens or writes through.
    static std::optional<std::filesystem::path> safeDownloadPath(const std::filesystem::path& root,
        std::string_view relative, PlainFolders* known);

private:
    static std::optional<std::filesystem::path> checkedPath(const std::filesystem::path& root,
        std::string_view relative, PlainFolders* known, bool lookAtFile);
};

} // namespace qv
