#pragma once

#include <string>

namespace qv {

class LessonInfo;

// Where the lesson's stored content lies, as paths relative to the storage
// folder. The lesson module fills LessonSession::paths with the content
// file-name scheme.
class ILessonContentPaths {
public:
    virtual ~ILessonContentPaths() = default;
    // The lecture movie, or the lesson's (or test's) problem-set movie.
    virtual std::string movieFile(const LessonInfo& lesson, bool lecture) = 0;
    // The lesson's audio folder, ending in "/".
    virtual std::string audioFolder(const LessonInfo& lesson) = 0;
    // The selected problem's audio (alternate: its hint audio).
    virtual std::string problemAudioFile(const LessonInfo& lesson, bool alternate) = 0;
    // The response audio of the lecture question just answered.
    virtual std::string lectureAudioFile(const LessonInfo& lesson) = 0;
};

} // namespace qv
