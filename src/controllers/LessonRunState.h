#pragma once

namespace qv {

// What the lesson's roads share about the open lesson: its start, its end and
// the audio last asked for. The controller owns one for the whole run.
struct LessonRunState {
    // From the lesson screen's creation until the first grid update has
    // chosen where the lesson starts.
    bool initializingLesson = false;
    // The problem audio last asked for is the current problem's hint audio.
    bool useAlternateSoundType = false;
    // The end of the active lesson has been reached; cleared when the
    // lesson closes or the Bonus Round is left.
    bool returningFromLessonCongrats = false;
    // The Bonus Round's clock has run out; cleared when a round starts.
    bool bonusRoundTimesUp = false;
};

} // namespace qv
