#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/movie/MovieDocument.h"
#include "platform/movie/MovieSoundSink.h"

namespace qv::platform {

class DisplayItem;
class PixelBuffer;

// One loaded movie, ready to make display items: its checked document, its
// decoded bitmaps, its sounds and one shared Timeline per clip symbol. Every
// create call gives a fresh item (a Clip for a clip, a StateButton, a Shape,
// a TextBox or StaticText, a Bitmap); clips come with their frame actions and
// stream sounds. Items keep what they need alive, so they outlive the library.
class MovieLibrary {
public:
    // What lies beside the movie: the bytes of each bitmap file and of sound
    // files read from an address, and the native path of local sound files,
    // by the relative names the document uses.
    struct Files {
        std::map<std::string, std::string> bytes;
        std::map<std::string, std::string> nativePaths;
    };

    // nullptr and one error line ("<origin>: <path>: <what>") when a bitmap
    // or sound is missing, damaged or not the size the document declares.
    // Without a sink, sounds go to MovieSoundSink::shared() as they start.
    static std::shared_ptr<MovieLibrary> build(std::shared_ptr<const MovieDocument> document, const Files& files,
                                               std::string origin, std::string* error,
                                               std::shared_ptr<MovieSoundSink> sink = nullptr);
    ~MovieLibrary();
    MovieLibrary(const MovieLibrary&) = delete;
    MovieLibrary& operator=(const MovieLibrary&) = delete;

    const MovieDocument& document() const;
    const std::string& origin() const;

    bool hasSymbol(const std::string& symbol) const;
    std::shared_ptr<DisplayItem> createSymbol(const std::string& symbol) const;
    bool exports(const std::string& className) const;
    std::shared_ptr<DisplayItem> createClass(const std::string& className) const;
    // An instance of the root symbol, or nullptr for a library without one.
    std::shared_ptr<DisplayItem> createRoot() const;

    std::shared_ptr<PixelBuffer> bitmap(const std::string& symbol) const;
    // Stops every sound that items of this movie started.
    void stopSounds();

    struct Shared; // what the items of this movie share

private:
    using Maker = std::function<std::shared_ptr<DisplayItem>()>;
    MovieLibrary() = default;

    std::shared_ptr<Shared> _shared;
    std::map<std::string, std::shared_ptr<const Maker>> _makers;
};

} // namespace qv::platform
