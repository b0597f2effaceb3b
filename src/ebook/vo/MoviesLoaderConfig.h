#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv::ebook {

// The settings of one page-movie loader.
struct MoviesLoaderConfig {
    static constexpr int CASCADE_LIMIT = 30; // the most page loads one batch starts

    std::string id;
    std::string path = "./";        // a path with a "." lies in the package folder, else in storage
    std::vector<std::string> types; // wanted file types, compared in lower case; empty wants every file
    bool pending = false;           // wait for load() after the listing
    bool cascade = false;           // one file at a time instead of batches

    std::function<void()> init;
    std::function<void()> success;
    // The fraction of the current file read, pages done so far, total pages.
    std::function<void(double, int, int)> progress;
    std::function<void()> error;
    std::function<void(const std::string&)> debug;

    // A file is wanted when the list is empty or holds its type: the part of its
    // name between the first "." and the next, in lower case.
    bool checkType(const std::string& fileName) const;
};

} // namespace qv::ebook
