/*
 * Gives the download queues one public face: callers name no threads or hosts, they call one
 * operation for a queue and listen for the events whose names stand at the top of the class. The
 * model and the thread manager come in through the constructor, the lesson counts and the online
 * test through setters. Most of the state serves lessons: the priority list, the lesson at work,
 * the lessons done or given up, and the tries spent. The inline getters only read this state, so
 * what they return changes as the private handlers move a queue on.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "downloading/DownloadPriorityLesson.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "platform/sqlite/SqlResult.h"
#include "views/QVBaseClass.h"

namespace qv {

// Forward declarations are enough here because the class holds these types by pointer only. A
// source file that uses their members must include their headers.
class AssetDownloading;
class CourseConfigData;
class DownloadThreadManager;
class FileChecker;
class GradeData;
class LessonDownloadParser;
class QVModel;
class StudentSubscriptionData;

// The one object through which every content download runs: for each queue
// it decides what goes to the thread manager, counts the queue's requests,
// picks the host, and turns batch ends into done, partially finished or
// error events. It never decides when a queue starts; the download
// controller calls one operation per queue and reacts to the events.
class PriorityDownloadController : public QVBaseClass {
public:
    static constexpr std::string_view PRIORITIES_UPDATED = "PRIORITIES_UPDATED";
    static constexpr std::string_view INITIAL_PRIORITIES_FAILED = "INITIAL_PRIORITIES_FAILED";
    static constexpr std::string_view INITIAL_STICKERS_FAILED = "INITIAL_STICKERS_FAILED";
    static constexpr std::string_view INITIAL_WALLPAPER_FAILED = "INITIAL_WALLPAPER_FAILED";
    static constexpr std::string_view WALLPAPER_DOWNLOAD_PARTIALLY_FINISHED = "WALLPAPER_DOWNLOAD_PARTIALLY_FINISHED";
    static constexpr std::string_view STICKER_DOWNLOAD_PARTIALLY_FINISHED = "STICKER_DOWNLOAD_PARTIALLY_FINISHED";
    static constexpr std::string_view EBOOK_DOWNLOAD_PARTIALLY_FINISHED = "EBOOK_DOWNLOAD_PARTIALLY_FINISHED";
    static constexpr std::string_view LESSON_DOWNLOAD_PARTIALLY_FINISHED = "LESSON_DOWNLOAD_PARTIALLY_FINISHED";
    static constexpr std::string_view EVENT_LESSON_ITEM_DOWNLOADED = "EVENT_LESSON_ITEM_DOWNLOADED";
    // The text says CHECKED where the name says VERIFIED, here and for stickers. Listeners match
    // on the text, so a hand-written string built from the name never fires.
    static constexpr std::string_view EVENT_WALLPAPERS_VERIFIED = "EVENT_WALLPAPERS_CHECKED";
    static constexpr std::string_view EVENT_STICKERS_VERIFIED = "EVENT_STICKERS_CHECKED";
    static constexpr std::string_view QUEUE_REMOVE_POPUP = "QUEUE_REMOVE_POPUP";

    static constexpr std::string_view QUEUE_WALLPAPERS_INITIAL = "WALLPAPERS_INITIAL";
    static constexpr std::string_view QUEUE_STICKERS_INITIAL = "STICKERS_INITIAL";
    static constexpr std::string_view QUEUE_LESSONS_INITIAL = "LESSONS_INITIAL";
    static constexpr std::string_view QUEUE_WALLPAPERS = "WALLPAPERS";
    static constexpr std::string_view QUEUE_STICKERS = "STICKERS";
    static constexpr std::string_view QUEUE_LESSONS = "LESSONS";
    static constexpr std::string_view QUEUE_EBOOK = "EBOOK";
    // Keeps the QUEUE_ prefix in its text, unlike its neighbours, so a queue's text cannot be
    // worked out from its constant's name.
    static constexpr std::string_view QUEUE_CONGRATS = "QUEUE_CONGRATS";
    static constexpr std::string_view QUEUE_UPDATES = "UPDATES";
    // A suffix, not a queue: WALLPAPERS with _INITIAL added gives WALLPAPERS_INITIAL, and the same
    // holds for STICKERS and LESSONS. Changing it means changing those three texts too.
    static constexpr std::string_view QUEUE_INITIAL = "_INITIAL";

    static constexpr int DOWNLOAD_RETRY_LIMIT = 5;
    static constexpr int INITIAL_PRIORITY = 2;
    static constexpr int LESSON_EXPIRY_HOURS = 72;
    // A downloaded lesson whose newest grade stamp is stampMs (0: none) may go
    // at nowMs: whole hours of the local clock, time-zone changes counted.
    static bool lessonExpired(double stampMs, double nowMs);
    static constexpr int LOCAL_FILE_CHECK_RETRY_COUNT = 2;
    static constexpr int DOWNLOAD_ALL_PRIORITY = 9;
    static constexpr int64_t NEXT_LESSON_DELAY_MS = 2000;

    using CountsCallback = std::function<void(const std::vector<platform::SqlResult>&)>;
    using CountsSource = std::function<void(const LessonInfo&, CountsCallback)>;

    // The model is kept as a plain pointer, while the thread manager is shared and lives at least
    // as long as this object holds it.
    PriorityDownloadController(QVModel* model, std::shared_ptr<DownloadThreadManager> threadManager);
    // Must be defined where LessonDownloadParser is a complete type, since the unique_ptr to it is
    // destroyed there.
    ~PriorityDownloadController() override;

    // ---- Non-lesson queues
    void downloadDefaultWallpaper();
    void downloadEssentialStickers(const StudentSubscriptionData* accounts);
    void downloadWallpapers();
    void downloadStickers();
    void downloadEbook();
    void downloadCongrats();
    void checkLessonFileUpdates();
    void verifyWallpaperDownloads();
    void verifyStickerDownloads();
    void stop();
    void stopAndReset();
    void closeWorker();

    // ---- Lessons
    void updateLessonPriorities();
    void updateInitialLessonPriorities();
    void downloadLessons();
    void startInitialLessonsDownload();
    void retryLessonDownloads();
    void prepareLessonDownload(const LessonInfo& lesson);
    void lessonStart();
    void resumeLessonDownload();
    bool isLessonDownloadFailing(const LessonInfo& lesson) const;
    // Zeroes this one counter; the background tries and the given-up lessons stay as they are.
    void resetLessonTries() { _lessonTries = 0; }
    void resetLessonAllLessonTries();
    double getItemsDownloadedPercent() const;
    void runExpiryCheck();

    // Has no value until a queue is named. Comparing the empty optional with a queue name is
    // simply false, but reading its value needs a test first.
    const std::optional<std::string>& downloadQueue() const { return _downloadQueue; }
    bool isReady() const;
    const std::string& downloadedItem() const;
    const std::string& etag() const;
    const std::string& downloadedLesson() const { return _downloadedLesson; }
    bool isLessonDownloadIncomplete() const { return _isLessonDownloadIncomplete; }
    bool isInitialDownload() const { return _isInitialDownload; }
    bool isLessonDownloading() const { return _isLessonDownloading; }
    // Hands out the live list, not a copy. Take a copy before calling an operation in the middle
    // of a loop, because a change to the vector can invalidate the caller's iterators.
    const std::vector<DownloadPriorityLesson>& lessonPriorities() const { return _lessonPriorities; }
    const std::vector<std::string>& downloadedLessons() const { return _downloadedLessons; }

    const std::shared_ptr<DownloadThreadManager>& threadManager() const { return _threadManager; }
    // Dereferences without a test, so the parser must have been created before the first call.
    LessonDownloadParser& lessonDownloadParser() { return *_lessonDownloadParser; }

    void setCountsSource(CountsSource source) { _countsSource = std::move(source); }
    void setOnlineCheck(std::function<bool()> online) { _isOnline = std::move(online); }

    // Public and without setters, so callers can read and reset these four directly; the lesson
    // count is private and goes through resetLessonTries().
    int wallpaperDownloadTries = 0;
    int stickerDownloadTries = 0;
    int ebookDownloadTries = 0;
    int congratsDownloadTries = 0;

private:
    void attachListeners();
    void onWallpapersDone();
    void onStickersDone();
    void onEbookDone();
    void onUpdatesDone();
    void onCheckComplete();
    void onBackgroundBatchEnd();
    void onLessonFileDownloaded();
    void onOnDemandComplete();
    void onCongratsFailed();
    Json wallpaperEntries() const;
    Json stickerEntries() const;
    Json ebookEntries(bool all) const;
    void onPriorityAnswer(const Json& answer);
    void rebuild();
    void nextLesson();
    void listCurrentLesson();
    void listOnDemand(const LessonInfo& lesson);
    void removeNext();
    void later(int64_t ms, std::function<void()> fn);
    bool online() const;
    // What the model holds; none without a model.
    std::shared_ptr<CourseConfigData> courseConfig() const;
    std::shared_ptr<GradeData> grades() const;
    std::shared_ptr<AssetDownloading> assets() const;
    void finishQueue(std::string_view event);

    QVModel* _model = nullptr;
    std::shared_ptr<DownloadThreadManager> _threadManager;
    std::shared_ptr<FileChecker> _fileChecker;
    std::unique_ptr<LessonDownloadParser> _lessonDownloadParser;
    // Members are destroyed in reverse order, so this scope ends while the thread manager and the
    // parser declared above it are still held. Keep it below them.
    platform::ListenerScope _listeners;
    CountsSource _countsSource;
    std::function<bool()> _isOnline;

    std::optional<std::string> _downloadQueue;
    bool _isInitialDownload = false;
    bool _reset = false;
    // Starts as an empty array, as a default Json would be null and fail an array test.
    Json _sortedStickers = Json::array();

    std::vector<DownloadPriorityLesson> _lessonPriorities;
    std::vector<std::string> _downloadedLessons;
    // A set, so giving up the same lesson twice leaves one entry.
    std::set<std::string> _givenUpLessons;
    bool _isLessonDownloading = false;
    std::optional<DownloadPriorityLesson> _currentLesson;
    std::optional<LessonInfo> _currentLessonInfo;
    std::string _downloadedLesson;
    // Records which lessons are in it, not how often each was tried.
    std::set<std::string> _backgroundLessonTries;
    double _failedLessonPercent = 0;
    std::optional<LessonInfo> _preparedLesson;
    int _lessonTries = 0;
    bool _isLessonDownloadIncomplete = false;
    std::vector<std::pair<std::string, std::string>> _toDelete; // (lti, folder)
    int _nextLessonTimer = 0;
    // Declared last and so destroyed first, before the state that guarded callbacks would touch.
    LifeToken _life;
};

} // namespace qv
