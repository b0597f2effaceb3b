#pragma once

#include <filesystem>

namespace qv::courseserver {

// Draws the sample course's content tree as the content host serves it:
// per lesson and test the problem-set movie (with the input panels and hint
// clips it exports), the lecture movie (stopping at LP1, LP2 ... for its
// questions, whose clips it exports), a solution movie per problem and the
// audio files; the textbook pages; the wallpapers and their thumbnails; the
// stickers; a message card's picture; the course congratulation video;
// online.txt. Movies are in the project's movie format and checked by its
// parser before they are written.
class SampleContent {
public:
    // A message card's picture by address: a movie the content host serves.
    static constexpr const char* CARD_PICTURE = "cards/postcard_morning.swf";
    static constexpr double CARD_PICTURE_WIDTH = 640;
    static constexpr double CARD_PICTURE_HEIGHT = 400;

    static void write(const std::filesystem::path& contentDir);
    // Only the card pictures, for a server that needs no more content.
    static void writeCardPictures(const std::filesystem::path& contentDir);
};

} // namespace qv::courseserver
