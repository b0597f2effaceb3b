#pragma once

namespace qv::platform {
class MovieWriter;
struct MovieTimeline;
} // namespace qv::platform

namespace qv::courseserver {

// The sample lectures' narration: one sound carried inside the lecture
// movie and bound to its timeline as a stream sound, so it follows the
// playhead (silent while stopped, picked up at the frame after a jump).
void addLectureNarration(platform::MovieWriter& writer, platform::MovieTimeline& lecture, int frameRate);

} // namespace qv::courseserver
