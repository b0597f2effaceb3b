#pragma once

#include <cstdint>
#include <string>

#include "ClipFiles.h"

// The pictures on the home pages' tiles, shared by the student's and the
// parent's homes: a rounded plate of the tile's colour with a small drawing
// of what the tile opens, so a child who does not read the title yet still
// finds the tile.
namespace qv::clips::homeicons {

enum class Picture {
    Lesson,    // a worksheet and a pencil
    Textbook,  // an open book
    Gradebook, // a grade sheet with ticks and a grade
    Wallpaper, // a framed landscape
    Sticker,   // a star sticker with a curled corner
    HintSound, // a speaker with sound waves
    Settings,  // a gear
    Students,  // two children
    AnswerKey, // an open book and a key
    Password,  // a padlock
};

constexpr double WIDTH = 90, HEIGHT = 80;

// A shape of WIDTH x HEIGHT from its origin: the plate and the picture.
platform::MovieShape& tileIcon(platform::MovieWriter& w, const std::string& symbol, Picture picture, uint32_t plate);

// An envelope of ENVELOPE_W x ENVELOPE_H from its origin, for the way into the mailbox.
constexpr double ENVELOPE_W = 36, ENVELOPE_H = 24;
platform::MovieShape& envelope(platform::MovieWriter& w, const std::string& symbol);

} // namespace qv::clips::homeicons
