#pragma once

#include <filesystem>

namespace qv::courseserver {

// Draws the sample course's content tree as the content host serves it:
// per lesson and test the problem-set movie (with the input panels and hint
// clips it exports), the lecture movie (stopping at LP1, LP2 ... for its
// questions, whose clips it exports), a solution movie per problem and the
// audio files; the textbook pages; the wallpapers and their thumbnails; the
// stickers; the course congratulation video; online.txt. Movies are in the
// project's movie format and checked by its parser before they are written.
class SampleContent {
public:
    static void write(const std::filesystem::path& contentDir);
};

} // namespace qv::courseserver
