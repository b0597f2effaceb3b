/*
 * Decides what is fetched next, hands file lists to the thread manager, and turns the events that
 * come back into retry counts, list changes and events of its own. Wallpapers, stickers and the
 * congrats video pass through the file checker first. Lessons run as a chain: a priority answer is
 * merged into a sorted list, nextLesson picks a record, listCurrentLesson builds its files, and
 * onBackgroundBatchEnd closes the batch and moves on. _downloadQueue names the work under way and
 * steers the handlers that several queues share, while _reset silences most late answers. When the
 * lesson list is through without a failure, expired lessons are deleted one after another.
 */
#include "downloading/PriorityDownloadController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "constants/Config.h"
#include "downloading/AssetDownloading.h"
#include "downloading/ContentPaths.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/FileChecker.h"
#include "downloading/LessonDownloadParser.h"
#include "downloading/LocalFileOperations.h"
#include "downloading/SerialCalls.h"
#include "model/Communications.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "utils/DateUtils.h"
#include "utils/JsonNumber.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/StickerConfig.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/data/TimeStampGrade.h"
#include "model/sqlite/DownloadStatusItem.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/QVString.h"

namespace qv {

using TM = DownloadThreadManager;

namespace {

LessonInfo infoOf(const DownloadPriorityLesson& record)
{
    return record.isQuiz ? LessonInfo(static_cast<std::uint32_t>(record.number), std::string(LessonInfo::QUIZTYPE), "Quiz")
                         : LessonInfo(static_cast<std::uint32_t>(record.number), std::string(LessonInfo::LESSONTYPE),
                               "Lesson");
}

// Quizzes and lessons are numbered separately, so quiz 3 and lesson 3 share an id and differ in
// type alone.
bool sameLesson(const LessonInfo& a, const LessonInfo& b) { return a.id == b.id && a.type == b.type; }

// Wall-clock time, because the result is compared with stored grade time stamps; a steady clock
// has no relation to those.
int64_t epochMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
}

// Quiz 3 gives "quiz03" and lesson 7 gives "lesson007". removeNext uses the result both as the
// folder to delete and as the prefix of the database records, so it must match the names the
// content is stored under.
std::string folderName(const LessonInfoConfig& entry)
{
    return entry.isQuiz ? "quiz" + QVString::zeroPad(entry.qnum, 2) : "lesson" + QVString::zeroPad(entry.lnum, 3);
}

} // namespace

PriorityDownloadController::PriorityDownloadController(QVModel* model,
    std::shared_ptr<DownloadThreadManager> threadManager)
    : _model(model), _threadManager(std::move(threadManager)), _fileChecker(std::make_shared<FileChecker>()),
      _lessonDownloadParser(std::make_unique<LessonDownloadParser>(model))
{
    Debug::msg("WORKER IS SUPPORTED ----------------------------------- true");
    // A manager handed in is used as it is. Either way the model is given the same object, so both
    // work with one set of downloads.
    if (!_threadManager)
        _threadManager = std::make_shared<DownloadThreadManager>(model);
    if (_model)
        _model->setThreadManager(_threadManager);
    LifeToken::Watch alive = _life.watch();
    // Reads the lesson's counts in a serial turn. Both paths call done before the callback, so the
    // turn is over before the answer is handled. Without a model the answer is an empty list,
    // which listCurrentLesson takes as a lesson that cannot be listed.
    _countsSource = [this, alive](const LessonInfo& lesson, CountsCallback callback) {
        SerialCalls::lessonCounts().run([this, alive, lesson, callback](SerialCalls::Done done) {
            // The serial turn may come after the queues went.
            QVModel* model = alive.expired() ? nullptr : _model;
            if (!model) {
                done();
                callback({});
                return;
            }
            model->getLessonCounts(lesson, [callback, done](const std::vector<platform::SqlResult>& results) {
                done();
                callback(results);
            });
        });
    };
    // Comes last because it dereferences _threadManager, which may have been created just above.
    attachListeners();
}

// Ending the life token first makes every watch taken from it expire, so callbacks still pending
// return before they touch this object.
PriorityDownloadController::~PriorityDownloadController() { _life.end(); }

std::shared_ptr<CourseConfigData> PriorityDownloadController::courseConfig() const
{
    return _model ? _model->getCourseConfigData() : nullptr;
}

std::shared_ptr<GradeData> PriorityDownloadController::grades() const
{
    return _model ? _model->getGradeData() : nullptr;
}

std::shared_ptr<AssetDownloading> PriorityDownloadController::assets() const
{
    return _model ? _model->getAssetDownloadingData() : nullptr;
}

// Runs fn on a later turn of the current loop, after the caller has returned, and drops it if this
// object has ended by then.
void PriorityDownloadController::later(int64_t ms, std::function<void()> fn)
{
    LifeToken::Watch alive = _life.watch();
    platform::RunLoop::current().setTimeout(ms, [alive, fn = std::move(fn)] {
        if (!alive.expired())
            fn();
    });
}

bool PriorityDownloadController::online() const
{
    // A function set in _isOnline overrides the model. With neither of them the answer is offline.
    if (_isOnline)
        return _isOnline();
    return _model && _model->isOnline();
}

bool PriorityDownloadController::isReady() const { return _threadManager->isReady(); }
const std::string& PriorityDownloadController::downloadedItem() const { return _threadManager->downloadedItem(); }
const std::string& PriorityDownloadController::etag() const { return _threadManager->etag(); }

void PriorityDownloadController::attachListeners()
{
    auto& tm = *_threadManager;
    // Handlers registered through this helper do nothing while _reset is set, so events from a
    // stopped batch cannot start the next step.
    auto on = [this, &tm](std::string_view name, std::function<void()> handler) {
        _listeners.listen(tm, std::string(name), [this, handler](platform::Event&) {
            if (!_reset)
                handler();
        });
    };
    on(TM::EVENT_WALLPAPERS_DONE, [this] { onWallpapersDone(); });
    on(TM::EVENT_STICKERS_DONE, [this] { onStickersDone(); });
    on(TM::EVENT_EBOOK_DOWNLOADED, [this] { onEbookDone(); });
    // Both update events share one handler. onUpdatesDone looks at the queue name to tell a
    // finished update from the end of a lesson batch.
    on(TM::EVENT_LESSON_FILES_UPDATE_COMPLETE, [this] { onUpdatesDone(); });
    on(TM::EVENT_LESSON_UPDATES_DONE, [this] { onUpdatesDone(); });
    on(TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY, [this] { onBackgroundBatchEnd(); });
    on("EVENT_DOWNLOAD_COMPLETED", [this] { onOnDemandComplete(); });
    on(TM::EVENT_LESSON_FILE_DOWNLOADED, [this] { onLessonFileDownloaded(); });
    on(TM::EVENT_CONGRATS_FAILED, [this] { onCongratsFailed(); });
    // These events need no bookkeeping here and are simply sent on to this object's own listeners,
    // unless a reset is in force.
    for (std::string_view name : {TM::EVENT_ITEM_DOWNLOADED, std::string_view("EVENT_START_DOWNLOADING"), TM::EVENT_UPDATE,
             TM::EVENT_READY, TM::EVENT_INITIAL_DOWNLOAD_ERROR})
        _listeners.listen(tm, std::string(name), [this](platform::Event& e) {
            if (!_reset)
                eventReDispatch(e);
        });
    // Still heard after a reset: the download controller waits for it.
    _listeners.listen(tm, std::string(TM::EVENT_DOWNLOADS_STOPPED), [this](platform::Event& e) { eventReDispatch(e); });
    _fileChecker->addEventListener(std::string(FileChecker::CHECK_COMPLETE), [this](platform::Event&) { onCheckComplete(); });
}

void PriorityDownloadController::finishQueue(std::string_view event)
{
    dispatch(std::string(event));
}

// ---- Default wallpaper, stickers and the other non-lesson queues

void PriorityDownloadController::downloadDefaultWallpaper()
{
    // Lets the handlers silenced by stopAndReset hear the thread manager again. It has to be
    // cleared before the download starts, or its end event would be dropped.
    _reset = false;
    _isInitialDownload = true;
    _downloadQueue = std::string(QUEUE_WALLPAPERS_INITIAL);
    _threadManager->downloadDefaultWallpaper();
}

void PriorityDownloadController::onWallpapersDone()
{
    // A batch can end with some files failed. That is reported as a partial end and the try count
    // stays, so repeated calls of downloadWallpapers still run towards the limit. The initial
    // queue does not use that count and leaves it alone.
    const bool partial = !_threadManager->failedWallpaperFiles().empty();
    if (!partial && _downloadQueue == QUEUE_WALLPAPERS)
        wallpaperDownloadTries = 0;
    dispatch(std::string(partial ? WALLPAPER_DOWNLOAD_PARTIALLY_FINISHED : TM::EVENT_WALLPAPERS_DONE));
}

// Picks the stickers needed first: all the sad ones, plus the share of each group that the
// students on this device have unlocked. The rest is left to downloadStickers.
void PriorityDownloadController::downloadEssentialStickers(const StudentSubscriptionData* accounts)
{
    _downloadQueue = std::string(QUEUE_STICKERS_INITIAL);
    _isInitialDownload = true;
    auto config = courseConfig();
    std::vector<CourseConfigData::StickerPtr> sorted;
    if (config)
        for (const auto& s : config->getStickers())
            if (s)
                sorted.push_back(s);
    // Shares are cut from the front of each group, so a fixed order by id makes the same share
    // pick the same stickers on each run.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    std::vector<CourseConfigData::StickerPtr> boys, girls, neutral, selection;
    for (const auto& s : sorted) {
        // The groups are not exclusive: one sticker may land in several of them and in the
        // selection as well, which is why addShare looks for duplicates.
        if (s->boy == 1)
            boys.push_back(s);
        if (s->girl == 1)
            girls.push_back(s);
        if (s->neutral == 1)
            neutral.push_back(s);
        if (s->sad)
            selection.push_back(s);
    }
    // Takes the first part of a group, rounded down: 10 stickers at 0.25 give 2. Shares of several
    // students overlap instead of adding up, since each starts at the front: 0.25 and then 0.4 of
    // the same 10 give 4 stickers, not 6. Values outside 0 to 1 are clamped.
    auto addShare = [&selection](const std::vector<CourseConfigData::StickerPtr>& group, double f) {
        size_t count = static_cast<size_t>(std::floor(static_cast<double>(group.size()) * std::clamp(f, 0.0, 1.0)));
        for (size_t i = 0; i < count && i < group.size(); ++i)
            if (std::find(selection.begin(), selection.end(), group[i]) == selection.end())
                selection.push_back(group[i]);
    };
    if (accounts)
        for (const auto& student : accounts->getSubscribedStudentsOnDevice()) {
            if (!student)
                continue;
            auto enrolment = accounts->getSubscriptionByStudentID(student->id);
            // A student without an enrolment gets share 0, which adds nothing.
            double f = enrolment ? enrolment->unlock_stickers : 0;
            addShare(neutral, f);
            if (student->sex == 1)
                addShare(boys, f);
            else if (student->sex == 2)
                addShare(girls, f);
        }
    Json list = Json::array();
    // Stickers already here are dropped after the selection, not before it, so they still count
    // towards a group's size and share. Any value below 1 counts as not here, negative ones
    // included.
    for (const auto& s : selection)
        if (s->downloaded < 1)
            list.push_back({{"name", s->name.value_or("")}, {"ext", s->ext.value_or("")}, {"downloaded", s->downloaded},
                {"id", s->id}});
    _threadManager->downloadStickers(list, true);
}

void PriorityDownloadController::onStickersDone()
{
    const bool partial = !_threadManager->failedStickerFiles().empty();
    if (!partial && _downloadQueue == QUEUE_STICKERS)
        stickerDownloadTries = 0;
    dispatch(std::string(partial ? STICKER_DOWNLOAD_PARTIALLY_FINISHED : TM::EVENT_STICKERS_DONE));
}

Json PriorityDownloadController::wallpaperEntries() const
{
    Json list = Json::array();
    if (auto config = courseConfig())
        for (const auto& item : config->getWallpaperDownloads())
            list.push_back({{"name", item.name}, {"ext", item.ext}, {"downloaded", item.intValue}});
    return list;
}

Json PriorityDownloadController::stickerEntries() const
{
    Json list = Json::array();
    auto config = courseConfig();
    if (!config)
        return list;
    std::vector<CourseConfigData::StickerPtr> sorted;
    for (const auto& s : config->getStickers())
        if (s)
            sorted.push_back(s);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& s : sorted)
        list.push_back({{"name", s->name.value_or("")}, {"ext", s->ext.value_or("")}, {"downloaded", s->downloaded},
            {"id", s->id}});
    return list;
}

// Starts one try. The count goes up before the check, and onCheckComplete compares it with the
// limit: with a limit of N, tries 1 to N may download, and a try N+1 that still finds files
// missing ends in the error and sets the count back to 0.
void PriorityDownloadController::downloadWallpapers()
{
    _downloadQueue = std::string(QUEUE_WALLPAPERS);
    ++wallpaperDownloadTries;
    _fileChecker->checkFiles(wallpaperEntries(), std::string(Config::LOCAL_WALLPAPER_DOWNLOADS),
        Config::getWallpaperContentPath());
}

void PriorityDownloadController::downloadStickers()
{
    _downloadQueue = std::string(QUEUE_STICKERS);
    ++stickerDownloadTries;
    Json list = stickerEntries();
    // With no sticker known there is nothing to check, so the queue ends as done without starting
    // the checker.
    if (list.empty()) {
        dispatch(std::string(TM::EVENT_STICKERS_DONE));
        return;
    }
    _fileChecker->checkFiles(list, std::string(Config::LOCAL_STICKER_DOWNLOADS), Config::getStickerContentPath());
}

// Ends a check for any of the three queues that use the checker. With nothing missing the queue is
// done; with files missing they go to the thread manager while tries remain, otherwise the error
// event goes out. Both endings clear the count for the next round.
void PriorityDownloadController::onCheckComplete()
{
    const Json& missing = _fileChecker->updateFileList();
    const std::string& local = _fileChecker->localLocation();
    // The queue is recognised by the local folder that was given to checkFiles, so this string
    // must be built exactly as in downloadCongrats, closing slash included.
    const std::string congratsFolder = std::string(Config::LOCAL_CONGRATS_DOWNLOADS) + Config::COURSE_ID + "/";
    if (local == Config::LOCAL_WALLPAPER_DOWNLOADS) {
        if (missing.empty()) {
            wallpaperDownloadTries = 0;
            dispatch(std::string(TM::EVENT_WALLPAPERS_DONE));
        } else if (wallpaperDownloadTries <= DOWNLOAD_RETRY_LIMIT) {
            _threadManager->downloadWallpapers(missing);
        } else {
            wallpaperDownloadTries = 0;
            dispatch(std::string(TM::EVENT_DOWNLOAD_ERROR));
        }
    } else if (local == Config::LOCAL_STICKER_DOWNLOADS) {
        if (missing.empty()) {
            stickerDownloadTries = 0;
            dispatch(std::string(TM::EVENT_STICKERS_DONE));
        } else if (stickerDownloadTries <= DOWNLOAD_RETRY_LIMIT) {
            _threadManager->downloadStickers(missing, false);
        } else {
            stickerDownloadTries = 0;
            dispatch(std::string(TM::EVENT_DOWNLOAD_ERROR));
        }
    } else if (local == congratsFolder) {
        if (missing.empty()) {
            congratsDownloadTries = 0;
            dispatch(std::string(TM::EVENT_CONGRATS_DOWNLOADED));
        } else if (congratsDownloadTries <= DOWNLOAD_RETRY_LIMIT) {
            _threadManager->downloadCongrats(missing);
        } else {
            congratsDownloadTries = 0;
            dispatch(std::string(TM::EVENT_CONGRATS_DOWNLOAD_ERROR));
        }
    }
}

// Dispatches the event if no entry has the value 0 or lacks it, and otherwise stays silent. Other
// values, such as -1, do not hold it back, and an empty list passes at once.
void PriorityDownloadController::verifyWallpaperDownloads()
{
    for (const auto& entry : wallpaperEntries())
        if (JsonNumber::member(entry, "downloaded").value_or(0) == 0)
            return;
    dispatch(std::string(EVENT_WALLPAPERS_VERIFIED));
}

void PriorityDownloadController::verifyStickerDownloads()
{
    for (const auto& entry : stickerEntries())
        if (JsonNumber::member(entry, "downloaded").value_or(0) == 0)
            return;
    dispatch(std::string(EVENT_STICKERS_VERIFIED));
}

// Lists the pages not yet marked as downloaded, or all pages when asked. Index and count refer to
// the whole book, not to the list: if page 12 of 40 is the one missing, its entry says 12 of 40.
// Empty page pointers are skipped but keep their place in the numbering.
Json PriorityDownloadController::ebookEntries(bool all) const
{
    Json list = Json::array();
    auto config = courseConfig();
    if (!config)
        return list;
    const auto& pages = config->getEbookPages();
    const bool s3 = _model && _model->useS3();
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        if (!page || (!all && page->downloaded == 1))
            continue;
        // A page marked -1 is asked for at the fallback address, and so is every page when the
        // model says to use S3.
        bool fallback = page->downloaded == -1 || s3;
        list.push_back({{"locationLocal", std::string(Config::LOCAL_EBOOK_DOWNLOADS) + page->filename},
            {"locationOnline", Config::getEbookContentPath(fallback) + page->filename},
            {"itemCount", static_cast<int>(pages.size())}, {"itemIndex", static_cast<int>(i) + 1},
            {"LTI", page->lessonLTI}});
    }
    return list;
}

// Works in two stages: first the pages whose record says they are missing, then, once all are
// marked as downloaded, the files themselves, since the storage may have lost them while the
// records stayed.
void PriorityDownloadController::downloadEbook()
{
    _downloadQueue = std::string(QUEUE_EBOOK);
    ++ebookDownloadTries;
    auto config = courseConfig();
    size_t pageCount = config ? config->getEbookPages().size() : 0;
    Json missing = ebookEntries(false);
    if (!missing.empty()) {
        if (ebookDownloadTries <= DOWNLOAD_RETRY_LIMIT) {
            _threadManager->downloadEbook(missing);
        } else {
            ebookDownloadTries = 0;
            dispatch(std::string(TM::EVENT_DOWNLOAD_ERROR));
        }
        return;
    }
    if (pageCount == 0) {
        // Nothing to fetch is not a failure.
        ebookDownloadTries = 0;
        dispatch(std::string(TM::EVENT_EBOOK_DOWNLOADED));
        return;
    }
    auto& storage = platform::Storage::instance();
    const std::string folder(Config::LOCAL_EBOOK_DOWNLOADS);
    // The folder test wants the path without its last character, the separator, so the constant
    // must end in one. If the folder is gone, the records are of no use and the whole book is
    // fetched again.
    if (!storage.isDirectory(platform::Storage::Folder::Storage, folder.substr(0, folder.size() - 1))) {
        _threadManager->downloadEbook(ebookEntries(true));
        return;
    }
    Json absent = Json::array();
    // Pages whose address failed in the last batch are left out of the comparison, so a page the
    // server cannot deliver does not keep the queue from ending.
    std::set<std::string> failedOnline;
    for (const auto& f : _threadManager->failedEbookFiles())
        failedOnline.insert(f.value("locationOnline", std::string()));
    for (const auto& entry : ebookEntries(true)) {
        std::string local = entry["locationLocal"].get<std::string>();
        if (!storage.exists(platform::Storage::Folder::Storage, local) &&
            !failedOnline.count(entry["locationOnline"].get<std::string>()))
            absent.push_back(entry);
    }
    // Files still absent after the last try do not hold the queue open: it ends with the
    // downloaded event and a cleared count.
    if (!absent.empty() && ebookDownloadTries <= DOWNLOAD_RETRY_LIMIT) {
        _threadManager->downloadEbook(absent);
        return;
    }
    ebookDownloadTries = 0;
    dispatch(std::string(TM::EVENT_EBOOK_DOWNLOADED));
}

// The count survives a partial end, so the next call of downloadEbook continues towards the limit
// instead of starting over.
void PriorityDownloadController::onEbookDone()
{
    const bool partial = !_threadManager->failedEbookFiles().empty();
    if (!partial)
        ebookDownloadTries = 0;
    dispatch(std::string(partial ? EBOOK_DOWNLOAD_PARTIALLY_FINISHED : TM::EVENT_EBOOK_DOWNLOADED));
}

void PriorityDownloadController::downloadCongrats()
{
    _downloadQueue = std::string(QUEUE_CONGRATS);
    ++congratsDownloadTries;
    auto config = courseConfig();
    CourseConfigData::CongratsConfig record;
    if (config)
        record = config->getCongratsConfig();
    // The first try uses the normal address and later ones the fallback, unless the model asks for
    // S3 from the start.
    bool fallback = congratsDownloadTries > 1 || (_model && _model->useS3());
    Json entry = {{"name", record.filepath}, {"ext", "mp4"}, {"downloaded", record.downloaded},
        {"locationLocal", Config::congratsFilePath()},
        {"locationOnline", Config::getCongratsContentPath(fallback) + Config::congratsFileName() + ".mp4"}};
    const std::string folder = std::string(Config::LOCAL_CONGRATS_DOWNLOADS) + Config::COURSE_ID + "/";
    // Goes through the checker even for a single file; onCheckComplete then decides between done,
    // download and error.
    _fileChecker->checkFiles(Json::array({entry}), folder, Config::getCongratsContentPath(fallback));
}

void PriorityDownloadController::onCongratsFailed()
{
    // The worker said the video failed; the next request tries again, up to the limit.
    if (congratsDownloadTries > DOWNLOAD_RETRY_LIMIT) {
        congratsDownloadTries = 0;
        dispatch(std::string(TM::EVENT_CONGRATS_DOWNLOAD_ERROR));
        return;
    }
    // The call raises the count, which is what ends a row of failures. After try N, the limit,
    // this makes it N+1, and onCheckComplete sends the error if the file is still missing.
    downloadCongrats();
}

void PriorityDownloadController::checkLessonFileUpdates()
{
    _downloadQueue = std::string(QUEUE_UPDATES);
    LifeToken::Watch alive = _life.watch();
    SerialCalls::lessonFilesInfo().run([this, alive](SerialCalls::Done done) {
        // The serial turn may come after the queues went.
        if (alive.expired()) {
            done();
            return;
        }
        auto config = courseConfig();
        // Common end for both ways below. The watch is tested before _reset, because reading
        // _reset already needs this object to exist.
        auto answer = [this, alive](const std::optional<Json>& rows) {
            if (alive.expired() || _reset)
                return;
            Json items = Json::array();
            if (rows && rows->is_array())
                for (const auto& row : *rows)
                    if (row.is_object() && row.contains("filepath") && row["filepath"].is_string()) {
                        std::string path = row["filepath"].get<std::string>();
                        // A stored path that is no plain content path is not fetched.
                        if (!ContentPaths::isSafeRelativePath(path)) {
                            Debug::msg("refused content path from the download records: " + path);
                            continue;
                        }
                        items.push_back({{"locationLocal", path}, {"locationOnline", Config::getContentPath(true) + path}});
                    }
            // With no file to fetch the thread manager is not called and no end event would come
            // from it, so the queue is closed here with the same event that onUpdatesDone sends.
            if (items.empty()) {
                _downloadQueue.reset();
                dispatch(std::string(TM::EVENT_LESSON_FILES_UPDATE_COMPLETE));
                return;
            }
            _threadManager->updateLessonFiles(items);
        };
        if (!config) {
            done();
            answer(Json::array());
            return;
        }
        config->getLessonFilesInfo(
            [answer, done](const std::optional<Json>& rows) {
                // The serial turn is ended before the rows are handled, so work started by the
                // answer does not run inside it.
                done();
                answer(rows);
            },
            true, false);
    });
}

void PriorityDownloadController::onUpdatesDone()
{
    // While a background lesson is loading, an update event means the end of that lesson's batch,
    // and the lesson chain has to go on from it.
    if (_downloadQueue == QUEUE_LESSONS && _isLessonDownloading) {
        onBackgroundBatchEnd();
        return;
    }
    _downloadQueue.reset();
    dispatch(std::string(TM::EVENT_LESSON_FILES_UPDATE_COMPLETE));
}

void PriorityDownloadController::stop() { _threadManager->stop(); }

void PriorityDownloadController::stopAndReset()
{
    // Set before stop, so that events raised while the transfers end are ignored. The stopped
    // event is the exception, as its listener does not look at the flag. The list of priorities is
    // kept, and a later rebuild merges into it.
    _reset = true;
    ebookDownloadTries = 0;
    wallpaperDownloadTries = 0;
    stickerDownloadTries = 0;
    congratsDownloadTries = 0;
    _downloadedLessons.clear();
    _givenUpLessons.clear();
    _failedLessonPercent = 0;
    _isLessonDownloading = false;
    stop();
}

void PriorityDownloadController::closeWorker() { _threadManager->closeWorker(); }

// ---- Lessons

void PriorityDownloadController::updateLessonPriorities()
{
    // Offline, the initial phase reports failure, as it cannot begin without priorities. A
    // background pass continues with its present list, on a later loop turn so that the caller
    // returns first. Any other queue is left as it is.
    if (!online()) {
        if (_isInitialDownload)
            dispatch(std::string(INITIAL_PRIORITIES_FAILED), true);
        else if (_downloadQueue == QUEUE_LESSONS)
            // The background pass goes on with the list it has.
            later(0, [this] { nextLesson(); });
        return;
    }
    auto priorities = assets();
    if (!priorities) {
        // Nothing to ask: the waiting queue hears a failed answer, as it would from the server.
        later(0, [this] { onPriorityAnswer(Json{{"success", false}, {"status", "NO_ACCOUNTS"}}); });
        return;
    }
    LifeToken::Watch alive = _life.watch();
    priorities->getLessonDownloadPriorities([this, alive](const Json& answer) {
        if (!alive.expired())
            onPriorityAnswer(answer);
    });
}

// Begins the initial phase but loads no lesson yet: rebuild starts its timer outside this phase,
// so the download waits for startInitialLessonsDownload.
void PriorityDownloadController::updateInitialLessonPriorities()
{
    _reset = false;
    _isInitialDownload = true;
    _failedLessonPercent = 0;
    updateLessonPriorities();
}

void PriorityDownloadController::downloadLessons()
{
    _downloadQueue = std::string(QUEUE_LESSONS);
    updateLessonPriorities();
}

void PriorityDownloadController::onPriorityAnswer(const Json& answer)
{
    // An answer that arrives after a reset must not rebuild the list or start a lesson.
    if (_reset)
        return;
    // A good answer goes to rebuild. After a bad one the background pass continues with the list
    // it has, but not while a lesson is loading: nextLesson would start a second one beside it,
    // and the running lesson calls nextLesson at its own end.
    if (Communications::replySucceeded(answer)) {
        rebuild();
        return;
    }
    Debug::msg(" COULD NOT UPDATE PRIORITIES");
    // Every unsuccessful answer ends the asking step, so nothing waits for ever.
    if (_isInitialDownload)
        dispatch(std::string(INITIAL_PRIORITIES_FAILED), true);
    else if (_downloadQueue == QUEUE_LESSONS && !_isLessonDownloading)
        nextLesson();
}

// Merges new records into the list instead of replacing it. A lesson already listed keeps its old
// record and priority, and nothing is taken out, so the count that the progress is based on does
// not shrink here.
void PriorityDownloadController::rebuild()
{
    auto config = courseConfig();
    std::vector<DownloadPriorityLesson> source;
    // In this mode each curriculum entry becomes a record with the same priority, and the stable
    // sort below then leaves those records in course order. The initial phase still uses the
    // priorities from the server.
    if (Config::DOWNLOAD_ALL_LESSONS && !_isInitialDownload) {
        if (config)
            for (const auto& entry : config->getCurriculum()) {
                if (!entry)
                    continue;
                DownloadPriorityLesson r;
                r.number = entry->getLessonOrQuizNumber();
                r.priority = DOWNLOAD_ALL_PRIORITY;
                r.isQuiz = entry->isQuiz;
                r.LTI = entry->lti;
                r.studentId = -1;
                source.push_back(r);
            }
    } else if (auto priorities = assets(); priorities && priorities->downloadLessonPriorities()) {
        source = *priorities->downloadLessonPriorities();
    }
    for (const auto& record : source) {
        // Lower numbers are more urgent; the initial phase takes records up to INITIAL_PRIORITY
        // and leaves the others for the background pass.
        if (_isInitialDownload && record.priority > INITIAL_PRIORITY)
            continue;
        // The LTI is the key, and the test also sees records added earlier in this loop, so a
        // lesson named for two students is listed once, with the record that came first.
        bool listed = std::any_of(_lessonPriorities.begin(), _lessonPriorities.end(),
            [&](const DownloadPriorityLesson& r) { return r.LTI == record.LTI; });
        if (listed)
            continue;
        auto entry = config ? config->getLessonByLTI(record.LTI) : nullptr;
        // A record that names no lesson of the course is passed over.
        if (!entry) {
            Debug::msg("priority record names no lesson of the course: " + record.LTI);
            continue;
        }
        if (entry->downloaded < 1)
            _lessonPriorities.push_back(record);
    }
    // Stability matters for equal priorities: A with 2, B with 1 and C with 2 become B, A, C, so A
    // stays ahead of C.
    std::stable_sort(_lessonPriorities.begin(), _lessonPriorities.end(),
        [](const DownloadPriorityLesson& a, const DownloadPriorityLesson& b) { return a.priority < b.priority; });
    dispatch(std::string(PRIORITIES_UPDATED));
    if (!_isLessonDownloading && !_isInitialDownload) {
        auto* loop = platform::RunLoop::currentOrNull();
        // A new answer within the delay replaces the waiting timer, so several rebuilds in a row
        // lead to one start, counted from the last of them.
        if (loop && _nextLessonTimer)
            loop->clearTimer(_nextLessonTimer);
        LifeToken::Watch alive = _life.watch();
        _nextLessonTimer = loop ? loop->setTimeout(NEXT_LESSON_DELAY_MS, [this, alive] {
            if (alive.expired())
                return;
            _nextLessonTimer = 0;
            // Asked again because a lesson may have been started by another path while the timer
            // was waiting.
            if (!_isLessonDownloading)
                nextLesson();
        }) : 0;
    }
}

void PriorityDownloadController::startInitialLessonsDownload()
{
    _downloadQueue = std::string(QUEUE_LESSONS_INITIAL);
    if (_isInitialDownload)
        nextLesson();
}

// Takes the first record that is neither done nor given up. The search starts at the front each
// time, so a more urgent lesson merged in during a download comes next.
void PriorityDownloadController::nextLesson()
{
    if (_reset)
        return;
    _isLessonDownloading = false;
    for (const auto& record : _lessonPriorities) {
        if (std::find(_downloadedLessons.begin(), _downloadedLessons.end(), record.LTI) != _downloadedLessons.end())
            continue;
        if (_givenUpLessons.count(record.LTI))
            continue;
        _currentLesson = record;
        _currentLessonInfo = infoOf(record);
        // A lesson the parser already counts as failed is skipped, but it is remembered, because
        // any lesson given up changes how the queue ends.
        if (_lessonDownloadParser->isLessonFailed(*_currentLessonInfo)) {
            _givenUpLessons.insert(record.LTI);
            continue;
        }
        // Set before the asynchronous steps begin; it keeps the rebuild timer and a failed
        // priority answer from starting a second lesson in the meantime.
        _isLessonDownloading = true;
        LifeToken::Watch alive = _life.watch();
        _lessonDownloadParser->updateDownloadedInfo([this, alive] {
            if (!alive.expired())
                listCurrentLesson();
        });
        return;
    }
    // The phase is kept in a local because the flag is cleared before the event goes out: the
    // event name needs the old phase, while listeners should already find the initial phase over.
    const bool initial = _isInitialDownload;
    _isLessonDownloading = false;
    _isInitialDownload = false;
    // A lesson that gave up is not done: the queue ends in the error, never
    // in the "all downloaded" event.
    if (!_givenUpLessons.empty()) {
        _downloadQueue.reset();
        dispatch(std::string(TM::EVENT_DOWNLOAD_ERROR));
        return;
    }
    dispatch(std::string(initial ? TM::EVENT_INITIAL_LESSONS_DOWNLOADED : TM::EVENT_LESSONS_DOWNLOADED));
    // Read after the dispatch, because a listener may have begun another queue by then. Old
    // lessons are looked for only if the lesson queue, or none, is still set.
    if (!_downloadQueue || _downloadQueue == QUEUE_LESSONS || _downloadQueue == QUEUE_LESSONS_INITIAL)
        runExpiryCheck();
}

void PriorityDownloadController::listCurrentLesson()
{
    if (_reset || !_currentLesson || !_currentLessonInfo)
        return;
    // Copies for the callback, since the current lesson may have changed by the time the counts
    // arrive.
    LessonInfo lesson = *_currentLessonInfo;
    std::string lti = _currentLesson->LTI;
    // A lesson that retryLessonDownloads has marked is listed with fallback addresses, until a
    // complete batch removes the mark.
    bool fallback = _backgroundLessonTries.count(lti) > 0 || (_model && _model->useS3());
    LifeToken::Watch alive = _life.watch();
    _countsSource(lesson, [this, alive, lesson, lti, fallback](const std::vector<platform::SqlResult>& counts) {
        if (alive.expired() || _reset)
            return;
        Json list = _lessonDownloadParser->parseLesson(lesson, counts, fallback);
        if (_lessonDownloadParser->isLessonFailed(lesson)) {
            _givenUpLessons.insert(lti);
            nextLesson();
            return;
        }
        if (list.empty()) {
            // An empty list has two meanings. With counts, every file is already here and the
            // lesson is done.
            if (!counts.empty())
                _downloadedLessons.push_back(lti);
            else
                // No counts came back: the lesson cannot be listed now.
                _givenUpLessons.insert(lti);
            nextLesson();
            return;
        }
        // The lesson stays marked as loading; the chain continues in onBackgroundBatchEnd when the
        // manager reports the batch as ended.
        _threadManager->backgroundDownload(list, _isInitialDownload, fallback);
    });
}

// Ends the batch of the current lesson. With failed files the chain pauses: the lesson stays
// current, no other is started, and the partial event leaves it to the listener to call
// retryLessonDownloads.
void PriorityDownloadController::onBackgroundBatchEnd()
{
    if (!_currentLesson)
        return;
    const Json& failed = _threadManager->failedLessonFiles();
    if (!failed.empty()) {
        _isLessonDownloading = false;
        _lessonDownloadParser->updateFailedFiles(failed);
        if (_isInitialDownload) {
            // Remembers how far the lesson got, so that the progress does not drop back while a
            // retry begins. The parser's figure is preferred; if it is 0, the transfer's own
            // percentage is taken, with not-a-number counted as 0.
            double share = _lessonDownloadParser->downloadedPercent();
            double current = _threadManager->currentDownloadPercent();
            _failedLessonPercent = share != 0 ? share : (std::isnan(current) ? 0 : current);
        }
        dispatch(std::string(LESSON_DOWNLOAD_PARTIALLY_FINISHED));
        return;
    }
    _downloadedLesson = _currentLesson->LTI;
    _backgroundLessonTries.erase(_downloadedLesson);
    // Has to be recorded before nextLesson runs, which would otherwise pick the same lesson again.
    _downloadedLessons.push_back(_downloadedLesson);
    _failedLessonPercent = 0;
    if (_currentLessonInfo)
        _lessonDownloadParser->resetFailedLesson(*_currentLessonInfo);
    dispatch(std::string(TM::EVENT_ITEM_DOWNLOADED));
    nextLesson();
}

void PriorityDownloadController::retryLessonDownloads()
{
    if (_reset)
        return;
    // From here on this lesson is asked for at the fallback address.
    if (_currentLesson)
        _backgroundLessonTries.insert(_currentLesson->LTI);
    if (_currentLessonInfo) {
        // The same lesson is listed again instead of moving on. The download records are refreshed
        // first, so the new list starts from what the last batch left behind.
        _isLessonDownloading = true;
        LifeToken::Watch alive = _life.watch();
        _lessonDownloadParser->updateDownloadedInfo([this, alive] {
            if (!alive.expired())
                listCurrentLesson();
        });
        return;
    }
    nextLesson();
}

void PriorityDownloadController::onLessonFileDownloaded()
{
    // The parser learns of the file before the event goes out, so listeners that ask about the
    // lesson find its state up to date.
    _lessonDownloadParser->updateFailedFile(_threadManager->downloadedItem());
    dispatch(std::string(TM::EVENT_LESSON_FILE_DOWNLOADED));
}

void PriorityDownloadController::prepareLessonDownload(const LessonInfo& lesson)
{
    // Asking again for the same lesson counts as a retry: the first call gives 0, the second 1,
    // the third 2. Another lesson starts again at 0. listOnDemand turns to the fallback address
    // above 1, so from the third call on, and isLessonDownloadFailing reports true from the
    // fourth.
    if (_preparedLesson && sameLesson(*_preparedLesson, lesson)) {
        ++_lessonTries;
    } else {
        _lessonTries = 0;
        _preparedLesson = lesson;
    }
    LifeToken::Watch alive = _life.watch();
    _lessonDownloadParser->updateDownloadedInfo(
        [this, alive, lesson] {
            if (!alive.expired())
                listOnDemand(lesson);
        },
        _lessonTries > LOCAL_FILE_CHECK_RETRY_COUNT);
}

void PriorityDownloadController::listOnDemand(const LessonInfo& lesson)
{
    bool fallback = _lessonTries > 1 || (_model && _model->useS3());
    // The background lesson's failures are cleared along with those of the lesson being opened, so
    // opening a lesson also gives the current background one another chance.
    if (_currentLessonInfo)
        _lessonDownloadParser->resetFailedLesson(*_currentLessonInfo);
    // The lesson being opened is never passed over for earlier failures.
    _lessonDownloadParser->resetFailedLesson(lesson);
    LifeToken::Watch alive = _life.watch();
    _countsSource(lesson, [this, alive, lesson, fallback](const std::vector<platform::SqlResult>& counts) {
        if (alive.expired())
            return;
        Json list = _lessonDownloadParser->parseLesson(lesson, counts, fallback);
        // The list is handed on even when it is empty, so the answer about a lesson with nothing
        // to fetch also comes from the thread manager.
        _threadManager->prepareDownload(list);
    });
}

void PriorityDownloadController::lessonStart() { _threadManager->lessonStart(); }

void PriorityDownloadController::onOnDemandComplete()
{
    const Json& failed = _threadManager->failedLessonFiles();
    // The same event goes out whether files failed or not, so this flag must be set before the
    // dispatch for listeners to tell the two apart.
    _isLessonDownloadIncomplete = !failed.empty();
    if (_isLessonDownloadIncomplete)
        _lessonDownloadParser->updateFailedFiles(failed);
    dispatch("EVENT_DOWNLOAD_COMPLETED");
}

void PriorityDownloadController::resumeLessonDownload()
{
    // Starts the count over, so the lesson is first asked for at the normal address again and no
    // longer reported as failing. If no lesson was prepared, that is all that happens.
    _lessonTries = 0;
    if (!_preparedLesson)
        return;
    LessonInfo lesson = *_preparedLesson;
    LifeToken::Watch alive = _life.watch();
    _lessonDownloadParser->updateDownloadedInfo([this, alive, lesson] {
        if (!alive.expired())
            listOnDemand(lesson);
    });
}

bool PriorityDownloadController::isLessonDownloadFailing(const LessonInfo& lesson) const
{
    return _preparedLesson && sameLesson(*_preparedLesson, lesson) && _lessonTries >= 3;
}

// Makes lessons that were given up eligible again for nextLesson, but does not start a download
// itself.
void PriorityDownloadController::resetLessonAllLessonTries()
{
    _lessonTries = 0;
    _lessonDownloadParser->resetAllFailed();
    _givenUpLessons.clear();
}

double PriorityDownloadController::getItemsDownloadedPercent() const
{
    double c = _threadManager->currentDownloadPercent();
    // Not-a-number has to be replaced first: it would pass through the arithmetic and the clamp
    // unchanged.
    if (std::isnan(c))
        c = 0;
    double percent = c;
    // The initial phase shares one scale: what comes before the lessons fills 0 to 50 and the
    // lessons fill 50 to 100. Outside this phase the transfer's percentage is returned as it is.
    if (_isInitialDownload) {
        if (_downloadQueue == QUEUE_LESSONS_INITIAL) {
            double n = static_cast<double>(_lessonPriorities.size());
            // Guards the divisions below; with no lesson to fetch the phase counts as complete.
            if (n <= 0)
                return 100;
            double d = static_cast<double>(_downloadedLessons.size());
            // The lesson under way counts once: by its transfer, or by what a
            // partial end recorded, whichever is further.
            double current = std::max(c, _failedLessonPercent);
            // With 4 lessons, 1 done and the current one at 50, this is 25 + 12.5 = 37.5, halved
            // to 18.75, plus 50, rounded down to 68.
            percent = std::floor(50 + (100 * d / n + current / n) / 2);
        } else {
            percent = c / 2;
        }
    }
    return std::clamp(percent, 0.0, 100.0);
}

// ---- Expiry

void PriorityDownloadController::runExpiryCheck()
{
    if (Config::KEEP_DOWNLOADS || Config::DOWNLOAD_ALL_LESSONS)
        return;
    auto grades = this->grades();
    auto config = courseConfig();
    if (!grades || !config)
        return;
    LifeToken::Watch alive = _life.watch();
    // The shared pointers are captured by value, so both data objects outlive the wait for the
    // time stamps. If those could not be read, nothing is deleted.
    grades->getTimeStampsForAllStudentGrades([this, alive, grades, config](bool ok) {
        if (alive.expired() || !ok || _reset)
            return;
        std::string active;
        if (auto* lesson = QVModel::services().lesson.peek())
            active = lesson->activeGradeLti().value_or("");
        // Lessons on the latest priority list are still wanted and are kept however old they are,
        // as is the lesson whose grade is active.
        std::set<std::string> listed;
        if (auto priorities = assets(); priorities && priorities->downloadLessonPriorities())
            for (const auto& r : *priorities->downloadLessonPriorities())
                listed.insert(r.LTI);
        const int64_t now = epochMs();
        _toDelete.clear();
        for (const auto& entry : config->getCurriculum()) {
            if (!entry || entry->downloaded != 1 || listed.count(entry->lti) || entry->lti == active)
                continue;
            double stamp = 0;
            bool any = false;
            // The latest time stamp of any student decides, so one recent user keeps the lesson
            // for all. A row with time 0 counts as used right now and ends the search.
            for (const auto& row : grades->getAllGradeTimeStamps()) {
                if (row.lti != entry->lti)
                    continue;
                any = true;
                if (row.lastmod == 0) {
                    stamp = static_cast<double>(now);
                    break;
                }
                stamp = std::max(stamp, row.lastmod);
            }
            (void)any;
            // A lesson without any row still has stamp 0 here, which lessonExpired treats as
            // expired.
            if (lessonExpired(stamp, static_cast<double>(now)))
                _toDelete.emplace_back(entry->lti, folderName(*entry));
        }
        removeNext();
    });
}

// The limit itself is still within the allowed time: a difference of exactly LESSON_EXPIRY_HOURS
// keeps the lesson, and a larger one lets it go.
bool PriorityDownloadController::lessonExpired(double stampMs, double nowMs)
{
    return stampMs == 0 || DateUtils::dateDiff(DateUtils::HOURS, stampMs, nowMs) > LESSON_EXPIRY_HOURS;
}

// Deletes one lesson and calls itself again from the database callback, so deletions run one at a
// time and a reset stops them between two lessons.
void PriorityDownloadController::removeNext()
{
    if (_toDelete.empty() || _reset)
        return;
    // The pair is copied, not referenced, so both names stay valid after pop_back destroys the
    // element.
    auto [lti, folder] = _toDelete.back();
    _toDelete.pop_back();
    Debug::msg("Deleting lesson: " + lti + " path: " + folder);
    LocalFileOperations::create()->deleteLesson(folder + "/");
    auto config = courseConfig();
    if (!config)
        return;
    // Marked as not downloaded along with the removal of its files, so that rebuild can list the
    // lesson again when a priority record names it.
    config->updateLessonOrQuizDownloaded(lti, 0);
    LifeToken::Watch alive = _life.watch();
    // "lesson100/" is not a prefix of lesson1000's files.
    config->deleteFileRecordsByPathPrefix(folder + "/", [this, alive](bool success, const std::string& prefix) {
        if (alive.expired() || _reset)
            return;
        Debug::msg("Lesson " + prefix + " deleted: " + (success ? "true" : "false") +
                   " lessons remaining to delete: " + std::to_string(_toDelete.size()));
        // Goes on after a failed record deletion too, so one lesson does not block the rest.
        removeNext();
    });
}

} // namespace qv
