#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::ebook {

class MoviesLoader;

// What the answer-key screen hands its book: the course code, its display name,
// the loader of its pages and its chapters.
class MoviesLoaderInfo {
public:
    struct Chapter {
        int page = 0;
        std::string title;
        bool operator==(const Chapter&) const = default;
    };

    MoviesLoaderInfo(std::string id, std::string title, std::shared_ptr<MoviesLoader> loader,
                     std::vector<Chapter> chapters = {});

    const std::string& id() const { return _id; }
    const std::string& title() const { return _title; }
    const std::shared_ptr<MoviesLoader>& loader() const { return _loader; }
    std::vector<Chapter> chapters() const { return _chapters; }

private:
    std::string _id;
    std::string _title;
    std::shared_ptr<MoviesLoader> _loader;
    std::vector<Chapter> _chapters;
};

} // namespace qv::ebook
