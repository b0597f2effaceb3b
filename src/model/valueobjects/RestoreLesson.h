#pragma once

#include <memory>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// The lesson screen's three movie players, kept while the gradebook covers
// the lesson so that the lesson screen made again on the way back takes
// them instead of new ones. A player left empty is made anew.
class RestoreLesson {
public:
    int lessonIndex = -1;
    int problemIndex = -1;
    std::shared_ptr<platform::DisplayItem> lecturePlayer;
    std::shared_ptr<platform::DisplayItem> psPlayer;
    std::shared_ptr<platform::DisplayItem> solutionPlayer;

    bool hasPlayers() const { return lecturePlayer || psPlayer || solutionPlayer; }
};

} // namespace qv
