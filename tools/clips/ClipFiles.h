#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/movie/MovieWriter.h"

// The package generator: every source file of this folder registers the clip
// files (package/clips/<name>.json) or other package files it writes, with
// one static Register object. Run it once with the package folder and commit
// what it writes; the build never runs it.
namespace qv::clips {

using ClipBuilder = std::function<void(platform::MovieWriter&)>;
using FileWriter = std::function<bool(const std::filesystem::path& packageDir, std::string& error)>;

struct ClipFile {
    std::string fileName; // inside package/clips/
    ClipBuilder build;
};

struct PackageFiles {
    std::string name; // what the log calls them
    FileWriter write;
};

struct RegisterClipFile {
    RegisterClipFile(std::string fileName, ClipBuilder build);
};
struct RegisterPackageFiles {
    RegisterPackageFiles(std::string name, FileWriter write);
};

std::vector<ClipFile>& clipFiles();
std::vector<PackageFiles>& packageFiles();

// Drawing helpers for plain, legible design clips.
platform::MovieShape& roundRect(platform::MovieShape& shape, double x, double y, double w, double h, double radius);
platform::MovieShapeCommand pathCommand(std::vector<double> points, bool closed = true);
// A one-line label in the design's label font.
platform::MovieText& label(platform::MovieWriter& writer, const std::string& symbol, const std::string& text,
                           double width, double height, double size, uint32_t color,
                           platform::TextAlign align = platform::TextAlign::Left, bool bold = false);

} // namespace qv::clips
