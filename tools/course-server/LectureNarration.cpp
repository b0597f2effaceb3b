/*
 * Gives the lecture a generated tone as long as its timeline, 9 seconds for 216 frames at 24,
 * streamed from frame 1.
 */
#include "LectureNarration.h"

#include "SampleMedia.h"
#include "platform/movie/MovieWriter.h"

namespace qv::courseserver {

void addLectureNarration(platform::MovieWriter& writer, platform::MovieTimeline& lecture, int frameRate)
{
    double seconds = double(lecture.frames) / frameRate;
    writer.soundData("narration", SampleMedia::tone(294, seconds));
    lecture.streamSound("narration", 1);
}

} // namespace qv::courseserver
