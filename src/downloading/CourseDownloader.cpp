/*
 * Walks the lessons and then the quizzes of the course as one queue and downloads the files each
 * still lacks. start() fills the queue, next() asks the database for the counts of the front item,
 * and listed() pops it and hands its missing files to the download manager. The manager's ready
 * event, or a short timer for an item with nothing to fetch, leads back to next() until the queue
 * is empty. Each item gets fresh listeners, and the asynchronous callbacks into this object check
 * the life token before they touch it.
 */
#include "downloading/CourseDownloader.h"

#include "downloading/DownloadThreadManager.h"
#include "downloading/LessonDownloadParser.h"
#include "downloading/SerialCalls.h"
#include "model/QVModel.h"
#include "model/data/LessonInfoConfig.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"

namespace qv {

using TM = DownloadThreadManager;

CourseDownloader::CourseDownloader(QVModel* model)
    : _model(model), _lessonDownloadParser(std::make_unique<LessonDownloadParser>(model))
{
}

CourseDownloader::~CourseDownloader()
{
    // Ending the life token first makes waiting callbacks see an expired watch. The listeners go
    // before the worker is closed, so events raised by the closing find no handler here.
    _life.end();
    _listeners.clear();
    if (_manager)
        _manager->closeWorker();
}

DownloadThreadManager* CourseDownloader::getLessonDownLoader() const { return _manager.get(); }

void CourseDownloader::start()
{
    // The manager is kept across repeated starts, while the queue is rebuilt.
    if (!_manager)
        _manager = std::make_shared<DownloadThreadManager>(_model);
    _lessonQueue.clear();
    if (auto config = _model ? _model->getCourseConfigData() : nullptr) {
        for (const auto& l : config->getAllLessons())
            if (l)
                _lessonQueue.emplace_back(static_cast<std::uint32_t>(l->lnum), std::string(LessonInfo::LESSONTYPE));
        for (const auto& q : config->getAllQuizzes())
            if (q)
                _lessonQueue.emplace_back(static_cast<std::uint32_t>(q->qnum), std::string(LessonInfo::QUIZTYPE));
    }
    LifeToken::Watch alive = _life.watch();
    // The first item waits for this refresh, since the parser's list depends on what is already
    // downloaded.
    _lessonDownloadParser->updateDownloadedInfo([this, alive] {
        if (!alive.expired())
            next();
    });
}

void CourseDownloader::next()
{
    _listeners.clear();
    auto* manager = getLessonDownLoader();
    if (_lessonQueue.empty() || !manager) {
        Debug::msg("done all lessons!");
        dispatch(std::string(EVENT_ALL_DOWNLOADS_COMPLETE));
        return;
    }
    // The item stays at the front until listed() pops it, so listed() needs a queue that is not
    // empty.
    _currentLesson = _lessonQueue.front();
    // Captured by value, so the query does not depend on the queue while it waits for its turn.
    LessonInfo lesson = *_currentLesson;
    LifeToken::Watch alive = _life.watch();
    SerialCalls::lessonCounts().run([this, alive, lesson](SerialCalls::Done done) {
        // The serial turn may come after the downloader went.
        QVModel* model = alive.expired() ? nullptr : _model;
        if (!model) {
            done();
            if (!alive.expired())
                listed({});
            return;
        }
        // done() runs even when the downloader is gone; otherwise the serial turn would stay
        // taken.
        model->getLessonCounts(lesson, [this, alive, done](const std::vector<platform::SqlResult>& counts) {
            done();
            if (!alive.expired())
                listed(counts);
        });
    });
}

void CourseDownloader::listed(const std::vector<platform::SqlResult>& counts)
{
    auto* manager = getLessonDownLoader();
    LessonInfo lesson = _lessonQueue.front();
    _lessonQueue.pop_front();
    Json list = manager ? _lessonDownloadParser->parseLesson(lesson, counts, _model && _model->useS3()) : Json::array();
    LifeToken::Watch alive = _life.watch();
    if (list.empty()) {
        // A count query that failed passes the item over, as an empty one does.
        platform::RunLoop::current().setTimeout(1, [this, alive] {
            if (!alive.expired())
                next();
        });
        return;
    }
    Debug::msg("downloading " + lesson.type + ":" + std::to_string(lesson.id));
    _listeners.listen(*manager, std::string(TM::EVENT_UPDATE),
        [this](platform::Event&) { dispatch(std::string(EVENT_ITEM_DOWNLOADED)); });
    // The raw manager pointer stays valid here, because _manager is not replaced once set and the
    // destructor clears these listeners before it lets go of the manager.
    _listeners.listen(*manager, std::string(TM::EVENT_LESSON_FILE_DOWNLOADED), [this, manager](platform::Event&) {
        if (auto config = _model ? _model->getCourseConfigData() : nullptr)
            config->addOrUpdateLessonFileInfo(manager->downloadedItem(), manager->etag(), 1);
    });
    _listeners.listen(*manager, std::string(TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY), [this, manager](platform::Event&) {
        std::vector<std::string> failed;
        for (const auto& f : manager->failedLessonFiles())
            failed.push_back(f.value("locationLocal", std::string()));
        if (_model && !failed.empty())
            _model->logFailedDownloads(failed);
        // Files that failed are logged but do not hold up the queue.
        next();
    });
    // Initial, so that progress is reported as the files are stored.
    manager->backgroundDownload(list, true, _model && _model->useS3());
}

} // namespace qv
