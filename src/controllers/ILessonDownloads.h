#pragma once

#include <functional>

namespace qv {

// What the lesson book's road asks of the downloading code: the server's
// lesson priorities (which carry each student's bookmark), the later update
// of the background order, and whether the Wi-Fi-only setting holds a
// download back on mobile data. The downloads' road answers, through its link.
class ILessonDownloads {
public:
    virtual ~ILessonDownloads() = default;
    // done runs once the request has answered, whatever its outcome.
    virtual void refreshLessonDownloadPriorities(std::function<void()> done) = 0;
    // Asks for the priorities again unless a download queue is running.
    virtual void updateLessonPriorities() = 0;
    virtual bool isMobileConnectionUnavailable() const = 0;
};

} // namespace qv
