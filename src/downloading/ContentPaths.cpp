/*
 * Builds the names and folders of course files as text, and checks relative paths against a root
 * folder before they are used on disk. The name builders all start from getFilePattern and the
 * folder builders from getFolder, so a local path and an online one differ only in what stands in
 * front. The path checks run in two stages: isSafeRelativePath judges the text alone, then
 * checkedPath walks the levels on disk and follows symlinks. Functions that need the storage fall
 * back to "." or to no result when there is none.
 */
#include "downloading/ContentPaths.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

#include "constants/Config.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/storage/Storage.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

bool isQuiz(const LessonInfo& lesson) { return lesson.type == LessonInfo::QUIZTYPE; }

// Indexes count from 0 but names count from 1: index 2 becomes 3, padded to two places here and
// left unpadded in bare().
std::string two(int index) { return QVString::zeroPad(index + 1, 2); }
std::string bare(int index) { return std::to_string(index + 1); }

// No empty, "." or ".." level between the first and the last separator;
// the text of such a path is what lexically_normal would give.
bool isLexicallyNormal(std::string_view path)
{
    if (path.empty())
        return false;
    // The leading "/" is skipped, or the empty text before it would count as an empty level.
    size_t start = path.front() == '/' ? 1 : 0;
    if (start == 1 && path.size() > 1 && path[1] == '/')
        return false; // "//" at the start has a meaning of its own
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string_view level = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (level == "." || level == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        // For "/data//x" the second pass starts at the second of the two slashes, finds an empty
        // level and refuses. A single trailing "/" passes, because start then equals the size and
        // the loop ends.
        if (level.empty())
            return false;
        start = slash + 1;
    }
    return true;
}

// Turns the std::logic_error of instance() into null, so that callers can choose a fallback
// instead of failing.
platform::Storage* storageOrNull()
{
    try {
        return &platform::Storage::instance();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

} // namespace

// The lecture flag has no effect for a quiz, as getQuizFileName does not take it.
std::string ContentPaths::getLessonContentPath(const LessonInfo& lesson, bool online, std::string_view kind,
    bool lecture, bool fallback)
{
    if (isQuiz(lesson))
        return getQuizFileName(lesson, online, kind, fallback);
    return getLessonFileName(lesson, online, kind, lecture, fallback);
}

std::string ContentPaths::getLessonFileName(const LessonInfo& lesson, bool online, std::string_view kind,
    bool lecture, bool fallback)
{
    std::string folder = getFolder(online, LessonInfo::LESSONTYPE, lesson.id, 3, kind, fallback);
    // For an empty kind or "mp3" the answer is the folder, ending in "/", and the caller adds the
    // file name.
    if (kind.empty() || kind == "mp3")
        return folder;
    if (lecture)
        return folder + getLecture(Config::COURSE_ID, false, lesson.id);
    return folder + getProblems(Config::COURSE_ID, false, lesson.id, kind);
}

// Quiz numbers are padded to two places where lesson numbers get three, both here and in
// getFilePattern; the two must agree for folder and file to match.
std::string ContentPaths::getQuizFileName(const LessonInfo& lesson, bool online, std::string_view kind,
    bool fallback)
{
    std::string folder = getFolder(online, LessonInfo::QUIZTYPE, lesson.id, 2, kind, fallback);
    if (kind.empty() || kind == "mp3")
        return folder;
    return folder + getProblems(Config::COURSE_ID, true, lesson.id, kind);
}

std::string ContentPaths::getFolder(bool online, std::string_view folderWord, long long number, int digits,
    std::string_view kind, bool fallback)
{
    // Offline the path has no root in front, so it can be joined to the storage folder and passes
    // as a relative path.
    std::string path = online ? Config::getContentPath(fallback) : std::string();
    path += folderWord;
    path += QVString::zeroPad(number, digits);
    path += kind == "mp3" ? "/audio/" : "/";
    return path;
}

// Course "4" with number 7 gives "QV.4.L007" for a lesson and "QV.4.Q07" for a test. The other
// names add their ending to this, so a change here renames every course file.
std::string ContentPaths::getFilePattern(std::string_view course, bool isTest, long long number)
{
    return "QV." + std::string(course) + (isTest ? ".Q" + QVString::zeroPad(number, 2)
                                                 : ".L" + QVString::zeroPad(number, 3));
}

std::string ContentPaths::getProblems(std::string_view course, bool isTest, long long number, std::string_view ext)
{
    // An empty extension means "swf".
    return getFilePattern(course, isTest, number) + "." + std::string(ext.empty() ? "swf" : ext);
}

std::string ContentPaths::getLecture(std::string_view course, bool isTest, long long number)
{
    return getFilePattern(course, isTest, number) + ".N.swf";
}

std::string ContentPaths::getLessonSolution(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".P" + two(index) + ".swf";
}

// Practice names use X and an unpadded number where graded ones use P and two places: index 2
// gives ".X3.swf" here and ".P03.swf" in getLessonSolution.
std::string ContentPaths::getPracticeSolution(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".X" + bare(index) + ".swf";
}

std::string ContentPaths::getProblemAudio(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".P" + two(index) + ".mp3";
}

std::string ContentPaths::getPracticeAudio(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".X" + bare(index) + ".mp3";
}

std::string ContentPaths::getProblemHintAudio(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".H" + two(index) + ".mp3";
}

std::string ContentPaths::getPracticeHintAudio(std::string_view course, bool isTest, long long number, int index)
{
    return getFilePattern(course, isTest, number) + ".HX" + bare(index) + ".mp3";
}

std::string ContentPaths::getLectureResponseAudio(std::string_view course, bool isTest, long long number, int index,
    bool correct)
{
    return getFilePattern(course, isTest, number) + (correct ? ".CO." : ".WR.") + two(index) + ".mp3";
}

std::string ContentPaths::getProblemFileName(std::string_view course, bool isTest, long long number, bool practice,
    int index, ProblemFile file)
{
    switch (file) {
    case ProblemFile::Solution:
        return practice ? getPracticeSolution(course, isTest, number, index)
                        : getLessonSolution(course, isTest, number, index);
    case ProblemFile::Audio:
        return practice ? getPracticeAudio(course, isTest, number, index) : getProblemAudio(course, isTest, number, index);
    // Leaves the switch for the return below it, so the function has a result on every path.
    case ProblemFile::HintAudio:
        break;
    }
    return practice ? getPracticeHintAudio(course, isTest, number, index)
                    : getProblemHintAudio(course, isTest, number, index);
}

std::string ContentPaths::getStickerPath()
{
    auto* storage = storageOrNull();
    std::string root = storage ? storage->root(platform::Storage::Folder::Storage).string() : std::string(".");
    return "file://" + root + "/" + std::string(Config::LOCAL_STICKER_DOWNLOADS);
}

std::optional<std::string> ContentPaths::getDefaultStickerPath(bool correct)
{
    auto* storage = storageOrNull();
    if (!storage)
        return std::nullopt;
    std::string pattern(correct ? DEFAULT_STICKER_CORRECT_PATH : DEFAULT_STICKER_WRONG_PATH);
    std::vector<std::string> found;
    // Tries numbers from 1 and stops at the first missing file, so the built-in stickers must be
    // numbered without a gap: with 1, 2 and 4 present, only 1 and 2 can be chosen.
    for (int id = 1;; ++id) {
        std::string path = pattern;
        // The pattern must contain "{id}"; without it find() gives npos and replace() throws.
        path.replace(path.find("{id}"), 4, std::to_string(id));
        if (!storage->exists(platform::Storage::Folder::Package, path))
            break;
        found.push_back(path);
    }
    if (found.empty())
        return std::nullopt;
    // Static, so the engine is seeded once and successive calls continue one sequence.
    static std::mt19937 engine{std::random_device{}()};
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    return found[static_cast<size_t>(randomInt(0, static_cast<int>(found.size()) - 1, r))];
}

std::filesystem::path ContentPaths::getWallpaperFile(const std::string& name, const std::string& extension)
{
    std::string file = name + "." + extension;
    auto* storage = storageOrNull();
    // Only swf wallpapers of a math product come from the package; every other one is looked for
    // in the storage folder.
    if (extension == "swf" && QVUtils::isMathProduct(Config::COURSE_ID)) {
        std::filesystem::path root = storage ? storage->root(platform::Storage::Folder::Package) : ".";
        return root / "package" / "wallpapers" / file;
    }
    std::filesystem::path root = storage ? storage->root(platform::Storage::Folder::Storage) : ".";
    return root / std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) / file;
}

int ContentPaths::randomInt(int min, int max, double r)
{
    // Adding 0.5 and taking the floor rounds halves up, for negative values too. For 0 to 2, r =
    // 0.2 gives floor(0.9) = 0 and r = 0.9 gives floor(2.3) = 2. The two ends each cover half as
    // much of r as a number between them.
    return static_cast<int>(std::floor(min + (max - min) * r + 0.5));
}

bool ContentPaths::isPlainName(std::string_view name)
{
    // Refusing a leading dot rules out ".", ".." and hidden names in one test.
    if (name.empty() || name.front() == '.' || name.size() > 255)
        return false;
    for (char c : name) {
        // Explicit ASCII ranges keep the answer independent of the locale; separators and bytes
        // above 127 fall outside them.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool ContentPaths::isSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // An empty part is no plain name, so "a//b" is refused, while "a/b/" passes because the
        // loop ends before the empty rest is looked at.
        if (!isPlainName(part))
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ContentPaths::safeLocalPath(const std::filesystem::path& root,
    std::string_view relative)
{
    // Without a set of known folders, each level is looked up on disk at every call.
    return safeLocalPath(root, relative, nullptr);
}

std::optional<std::filesystem::path> ContentPaths::safeLocalPath(const std::filesystem::path& root,
    std::string_view relative, PlainFolders* known)
{
    return checkedPath(root, relative, known, true);
}

std::optional<std::filesystem::path> ContentPaths::safeDownloadPath(const std::filesystem::path& root,
    std::string_view relative, PlainFolders* known)
{
    return checkedPath(root, relative, known, false);
}

// Returns the joined path as text, not its resolved form, and the file need not exist. An empty
// optional means the path was refused, or a link on the way could not be resolved.
std::optional<std::filesystem::path> ContentPaths::checkedPath(const std::filesystem::path& root,
    std::string_view relative, PlainFolders* known, bool lookAtFile)
{
    // The root must not be empty, since joined.back() below needs at least one character.
    if (!isSafeRelativePath(relative) || root.empty())
        return std::nullopt;
    // The same root comes for every file of a batch, nearly always normal
    // already: normalising it is then a copy for nothing. The work is done on
    // the text; a path (which splits its text into parts) is made only for
    // the answer and where a link must be resolved.
    const bool normal = isLexicallyNormal(root.native());
    std::filesystem::path normalised;
    if (!normal)
        normalised = root.lexically_normal();
    // May refer to normalised, which therefore has to live as long as base is used.
    const std::string& base = normal ? root.native() : normalised.native();
    // Plain names have nothing to normalise: the relative part goes on as it
    // is, without a second pass over the whole path for each file.
    std::string joined;
    // A root of "." is left out, so the result is "a/b" and not "./a/b".
    if (base != ".") {
        joined.reserve(base.size() + 1 + relative.size());
        joined = base;
        if (joined.back() != '/')
            joined += '/';
    }
    joined += relative;
    // Plain names cannot climb: below base, the path is relative itself, one
    // level a name (and a trailing "/" the last level).
    std::vector<std::string_view> levels;
    for (size_t start = 0;;) {
        size_t slash = relative.find('/', start);
        levels.push_back(relative.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    // A symlink planted inside the folder must not lead out of it either.
    // Without a link below the folder the lexical check is the whole answer,
    // and one lstat a level is all a download pays for it.
    std::error_code ec;
    // Stays empty until the first link is met, and so also tells whether one has been seen.
    std::filesystem::path realBase;
    // Compares resolved paths only, so realBase must be filled before the call. Below "/s", "/s/x"
    // gives "x" and is accepted; "/t" gives "../t" and is refused.
    auto below = [&realBase](const std::filesystem::path& real) {
        auto r = real.lexically_relative(realBase);
        return !r.empty() && *r.begin() != "..";
    };
    // Grows by one level a pass. The root itself is not examined, so a root that is a link is
    // accepted.
    std::string step = base;
    for (size_t level = 0; level < levels.size(); ++level) {
        if (step.empty() || step.back() != '/')
            step += '/';
        step += levels[level];
        // For "a/b/" the last level is empty, so both a and b count as folders here.
        const bool folder = level + 1 < levels.size();
        // The key is the full text with the root in front, so equal folder names below different
        // roots stay apart.
        if (folder && known && known->count(step))
            continue;
        // Without a link on the way, the file's own name is the writer's.
        if (!folder && !lookAtFile && realBase.empty())
            break;
        struct stat status;
        // lstat reports on the link itself, where stat would follow it and hide it. A level that
        // does not exist yet has nothing below it to check, so the walk ends.
        if (::lstat(step.c_str(), &status) != 0)
            break;
        // A plain folder or file is where its parent, already checked, leads.
        if (!S_ISLNK(status.st_mode)) {
            // A plain file in a folder's place is not remembered; only real folders may be skipped
            // later.
            if (folder && known && S_ISDIR(status.st_mode))
                known->insert(step);
            continue;
        }
        if (realBase.empty()) {
            // At the first link the whole path must resolve below the folder.
            realBase = std::filesystem::weakly_canonical(std::filesystem::path(base), ec);
            if (ec || realBase.empty())
                return std::nullopt;
            // Both sides are compared in resolved form. If the root "/s" is a link to "/d/s", then
            // "/s/a" resolves to "/d/s/a", which lies below "/d/s" but not below "/s".
            auto realJoined = std::filesystem::weakly_canonical(std::filesystem::path(joined), ec);
            if (ec || !below(realJoined))
                return std::nullopt;
        }
        // weakly_canonical leaves a dangling link as it is: follow each link on
        // the way by hand, so that a write through one cannot land outside.
        std::filesystem::path target(step);
        for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)); ++hops) {
            auto next = std::filesystem::read_symlink(target, ec);
            // Links that point at each other would never end; after 40 have been followed, one
            // more refuses the path.
            if (ec || hops >= 40)
                return std::nullopt;
            // A relative link counts from the folder that holds it: "../../x" in "/s/a" becomes
            // "/s/a/../../x", which resolves to "/x" and is refused for the root "/s".
            target = next.is_absolute() ? next : target.parent_path() / next;
        }
        // Resolves the ".." parts and the links in the folders above the target, which the loop
        // leaves in place.
        auto real = std::filesystem::weakly_canonical(target, ec);
        if (ec || !below(real))
            return std::nullopt;
    }
    return std::filesystem::path(std::move(joined));
}

} // namespace qv
