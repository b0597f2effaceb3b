#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/valueobjects/LessonInfo.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "platform/sqlite/SqlResult.h"
#include "views/QVBaseClass.h"

namespace qv {

class DownloadThreadManager;
class LessonDownloadParser;
class QVModel;

// A developer aid: every missing file of every lesson and test of the
// course, one lesson after another. It has a downloader of its own, so the
// state of the download queues is left alone, and records each stored file,
// so that the next pass does not fetch it again.
class CourseDownloader : public QVBaseClass {
public:
    static constexpr std::string_view EVENT_ITEM_DOWNLOADED = "EVENT_ITEM_DOWNLOADED";
    static constexpr std::string_view EVENT_ALL_DOWNLOADS_COMPLETE = "EVENT_ALL_DOWNLOADS_COMPLETE";

    explicit CourseDownloader(QVModel* model);
    ~CourseDownloader() override;

    void start();
    const std::optional<LessonInfo>& getCurrentLesson() const { return _currentLesson; }
    DownloadThreadManager* getLessonDownLoader() const;

private:
    void next();
    void listed(const std::vector<platform::SqlResult>& counts);

    QVModel* _model = nullptr;
    std::deque<LessonInfo> _lessonQueue;
    std::optional<LessonInfo> _currentLesson;
    std::unique_ptr<LessonDownloadParser> _lessonDownloadParser;
    std::shared_ptr<DownloadThreadManager> _manager;
    platform::ListenerScope _listeners;
    LifeToken _life;
};

} // namespace qv
