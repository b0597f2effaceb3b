#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class MovieLoader;
class Shape;
class Storage;
} // namespace qv::platform

namespace qv::ebook {

// One textbook page: a white back and the page movie on it, loaded through the
// platform's movie loader, which checks the whole file and runs nothing of it.
// Every load ends in "complete" or "failed", so a bad page never holds up its book.
class FileLoaderEntity : public platform::Container {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* FAILED = "failed"; // ValueEvent of std::string: the one error line

    FileLoaderEntity(std::string file, std::string path);
    ~FileLoaderEntity() override;

    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    bool isComplete() const { return _complete; }
    bool isFailed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

    // The loaded page movie's root (null before), whose static text the search reads.
    std::shared_ptr<platform::DisplayItem> getContentData() const;

    // Starts loading the page from its path; ignored once started.
    void load(platform::Storage* storage);
    void addOver(std::shared_ptr<platform::DisplayItem> layer);
    // Puts the layer between the white back and the page movie.
    void addUnder(std::shared_ptr<platform::DisplayItem> layer);
    void dispose();

private:
    void loaded();
    void failed(std::string message);

    std::string _file;
    std::string _path;
    std::shared_ptr<platform::Shape> _back;
    std::shared_ptr<platform::MovieLoader> _movie;
    platform::ListenerScope _listeners;
    bool _complete = false;
    std::string _error;
};

} // namespace qv::ebook
