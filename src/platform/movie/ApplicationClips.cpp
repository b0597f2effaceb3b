/*
 * Checks the JSON clip files of a package and registers their classes with a ClassLibrary. load()
 * picks the files and their order; loadOne() runs buildOne() on a file, keeps its class names and
 * origin, and hands over a closure that runs buildOne() again on demand. buildOne() reads and
 * parses the file, gathers the assets it names from inside the clips folder and builds the movie.
 * The first file that fails to build ends the load, and its message travels up as the return
 * value.
 */
#include "platform/movie/ApplicationClips.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieFormatNames.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryFile = "library.json";

// The whole file, refusing one larger than limit; nullopt and a reason.
std::optional<std::string> readFile(const fs::path& path, size_t limit, std::string& error)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "the file is missing";
        return std::nullopt;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size > limit) {
        error = ec ? "the file cannot be read" : "the file is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string data(size, '\0');
    // Also fails when the file could not be opened or has shrunk since its size was taken.
    if (!in.read(data.data(), static_cast<std::streamsize>(size))) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return data;
}

// Compares whole path components, so /p/clips2/a.png is not within /p/clips, as it would be by
// string prefix. Both paths must already be resolved, since ".." is not interpreted here.
bool isWithin(const fs::path& path, const fs::path& folder)
{
    auto [fi, pi] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return fi == folder.end();
}

// The file's movie, or nullptr and one error line naming the file.
std::shared_ptr<MovieLibrary> buildOne(const fs::path& file, const fs::path& folder, std::string& failure)
{
    const std::string name = file.string();
    auto fail = [&](std::string why) -> std::shared_ptr<MovieLibrary> {
        failure = std::move(why);
        return nullptr;
    };
    std::string error;
    auto bytes = readFile(file, MovieLimits::MAX_DOCUMENT_BYTES, error);
    if (!bytes)
        return fail(name + ": " + error);
    auto parsed = MovieParser::parse(*bytes, name);
    // The text is let go before the assets are read, so the two are not held in memory together.
    bytes.reset();
    if (!parsed)
        return fail(parsed.error);

    MovieLibrary::Files files;
    size_t total = 0;
    for (const auto& [symbol, s] : parsed.document->symbols) {
        const MovieAsset* asset = nullptr;
        bool isSound = false;
        if (auto* b = std::get_if<MovieBitmap>(&s.body))
            asset = &b->source;
        else if (auto* snd = std::get_if<MovieSound>(&s.body))
            asset = &snd->source, isSound = true;
        if (!asset || asset->embedded())
            continue;
        std::string at = name + ": " + movieformat::symbolPath(symbol) + ".file: ";
        // The parser saw to the syntax; a link may still point outside.
        std::error_code ec;
        // Resolves links and ".." in the part of the path that exists, so the check below sees
        // where the file really lies.
        fs::path path = fs::weakly_canonical(folder / asset->file, ec);
        if (ec || !isWithin(path, folder))
            return fail(at + "\"" + asset->file + "\" leaves the clips folder");
        if (isSound) {
            // A sound is handed on as a path and not read here, so it does not count towards the
            // asset total.
            if (!fs::is_regular_file(path, ec))
                return fail(at + "the file \"" + asset->file + "\" is missing");
            files.nativePaths[asset->file] = path.string();
            continue;
        }
        auto data = readFile(path, MovieLimits::MAX_ASSET_BYTES, error);
        if (!data)
            return fail(at + "\"" + asset->file + "\": " + error);
        // Counted per symbol: a 3 MB bitmap file named by two symbols adds 6 MB.
        total += data->size();
        if (total > MovieLimits::MAX_TOTAL_ASSET_BYTES)
            return fail(at + "the bitmaps of the file are too large together");
        files.bytes[asset->file] = std::move(*data);
    }
    auto library = MovieLibrary::build(parsed.document, files, name, &error);
    if (!library)
        return fail(error);
    return library;
}

// Every file is built once here, so that a damaged one stops the start, and
// then let go: most designs are not on screen in a run, and their documents,
// bitmaps and timelines together are most of the program's heap. A class is
// built again from its file the first time it is created.
std::optional<std::string> loadOne(const fs::path& file, const fs::path& folder, ClassLibrary& classes)
{
    std::string error;
    auto library = buildOne(file, folder, error);
    if (!library)
        return error;
    std::vector<std::string> names;
    // Filtered by exports(), the same question Entry::defines() puts to a loaded movie, so for an
    // unchanged file a name gets the same answer before and after the deferred load.
    for (const auto& [className, symbol] : library->document().exports)
        if (library->exports(className))
            names.push_back(className);
    std::string origin = library->origin();
    library.reset();
    // The closure holds its own copies of the paths because it runs after this call has returned.
    // It repeats the checks of buildOne(), so a file changed since then can still fail.
    classes.addDeferred(std::move(names), std::move(origin), [file, folder](std::string& failure) {
        return buildOne(file, folder, failure);
    });
    return std::nullopt;
}

} // namespace

std::optional<std::string> ApplicationClips::load(const fs::path& packageFolder)
{
    return load(packageFolder, ClassLibrary::instance());
}

std::optional<std::string> ApplicationClips::load(const fs::path& packageFolder, ClassLibrary& classes)
{
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(packageFolder / "clips", ec);
    fs::path library = folder / kLibraryFile;
    if (ec || !fs::is_regular_file(library, ec))
        return (packageFolder / "clips" / kLibraryFile).string() + ": the clip library is missing";

    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() == ".json" && p.filename() != kLibraryFile && entry.is_regular_file(ec))
            others.push_back(p);
    }
    // Directory order is unspecified, and order matters here: ClassLibrary::find() takes the entry
    // added last. If a.json and b.json define the same class, b.json answers, and either one wins
    // over library.json, which is registered first.
    std::sort(others.begin(), others.end());
    if (auto error = loadOne(library, folder, classes))
        return error;
    for (const auto& p : others)
        if (auto error = loadOne(p, folder, classes))
            return error;
    return std::nullopt;
}

} // namespace qv::platform
