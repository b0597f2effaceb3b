#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/QVSubModel.h"
#include "model/data/Course.h"
#include "model/sqlite/DownloadStatusItem.h"
#include "model/valueobjects/HintSoundVO.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "platform/sqlite/SqlResult.h"
#include "platform/sqlite/SqlRows.h"
#include "utils/Seam.h"

namespace qv {

class BuddyListItem;
class DownloadStatusUpdater;
class DownloadsDatabase;
class EbookPageConfig;
class LessonInfoConfig;
class LocalDatabase;
class StickerConfig;
class TableData;
class WallpaperConfig;

// The course configuration in memory: the course, lessons and tests, the
// curriculum, wallpapers with their buddies, stickers, hint sounds, textbook
// pages and the congratulation movie, each with its download state. Loaded
// The textbook's page files that its description names, given by the
// textbook's module: the course tables list only the lessons' and tests' pages.
class ITextbookPages {
public:
    virtual ~ITextbookPages() = default;
    virtual std::vector<std::string> pageFiles() = 0;
};

// from the course database's configuration tables and the download-status
// database; download states change here and their rows follow through the
// serial status queue, never waited for.
class CourseConfigData : public QVSubModel {
public:
    static constexpr std::string_view WALLPAPER_THUMB_SUFFIX = ".T";
    static constexpr std::string_view ETAG_TABLES = "ebookpages,content,sticker,wallpaper,congrats";
    // Pause before the callback once fresh textbook page rows are written.
    static constexpr std::int64_t PAGES_WRITTEN_DELAY = 1000;
    // Pause before the next table of the ETag check when one has no ETags.
    static constexpr std::int64_t ETAG_TABLE_DELAY = 500;

    struct CongratsConfig {
        std::string filepath;
        std::int32_t downloaded = 0;
        std::string etag;
    };

    using LessonPtr = std::shared_ptr<LessonInfoConfig>;
    using WallpaperPtr = std::shared_ptr<WallpaperConfig>;
    using StickerPtr = std::shared_ptr<StickerConfig>;
    using PagePtr = std::shared_ptr<EbookPageConfig>;
    using BuddyPtr = std::shared_ptr<BuddyListItem>;
    using Callback = std::function<void(bool success)>;
    using CountCallback = std::function<void(int count)>;
    // Rows of the content table; none when there are none.
    using RowsCallback = std::function<void(const std::optional<Json>& rows)>;
    using DeleteCallback = std::function<void(bool success, const std::string& prefix)>;
    using EtagsCallback = std::function<void(const std::optional<Json>& rows)>;

    // The one instance, made at the first call.
    static std::shared_ptr<CourseConfigData> getInstance();
    static Seam<ITextbookPages>& textbookPages();
    // Drops the instance (the model's end, tests); the next getInstance makes a new one.
    static void destroyInstance();

    ~CourseConfigData() override;

    void setLocalDB(const std::shared_ptr<LocalDatabase>& db) { _localDB = db; }
    void setDownloadsDB(const std::shared_ptr<DownloadsDatabase>& db) { _downloadsDB = db; }
    // Where status writes go, handed in by the model's registration; none is recorded without it.
    void setStatusQueue(DownloadStatusUpdater* queue) { _statusQueue = queue; }
    // The model's online state for the ETag check; the gateway's model when none is set.
    void setOnlineCheck(std::function<bool()> check) { _isOnline = std::move(check); }

    void loadAndNotify(Callback callback);
    bool isReady() const { return hasData(); }

    // ---- Course and versions
    Course& getCourseRecord() { return _course; }
    const std::string& minVersion() const { return _course.min_version; }
    void setMinVersion(const std::string& v) { _course.min_version = v; }
    const std::string& newVersion() const { return _course.new_version; }
    void setNewVersion(const std::string& v) { _course.new_version = v; }
    bool mustUpdate() const;
    bool canUpdate() const;

    // ---- Lessons, tests and curriculum
    const std::vector<LessonPtr>& getAllLessons() const { return _lessons; }
    const std::vector<LessonPtr>& getAllQuizzes() const { return _quizzes; }
    int getLessonCount() const { return static_cast<int>(_lessons.size()); }
    int getQuizCount() const { return static_cast<int>(_quizzes.size()); }
    // No caller: the screens walk the test list; kept with the other lookups.
    // The test at position n of the test list, from 1; null outside the list.
    LessonPtr getQuizByID(int n) const;
    const std::vector<LessonPtr>& getCurriculum() const { return _curriculum; }
    LessonPtr getLessonByLTI(std::string_view lti) const;

    // ---- Rewards and sounds
    const std::vector<WallpaperPtr>& getWallpapers() const { return _wallpapers; }
    const std::vector<StickerPtr>& getStickers() const { return _stickers; }
    const std::vector<HintSoundVO>& getSounds() const { return _sounds; }
    const std::vector<BuddyPtr>& getBuddies() const { return _buddies; }
    // The record of that name, or a new empty one.
    WallpaperPtr getWallpaperByName(std::string_view name) const;
    StickerPtr getStickerByName(std::string_view name) const;
    std::vector<std::int32_t> getWallpaperImageIDs() const;
    void updateMissingWallpapers(const TableData& table);
    std::vector<StickerPtr> getDownloadedStickers() const;
    const std::vector<DownloadStatusItem>& getWallpaperDownloads() const { return _wallpaperDownloads; }

    // ---- Textbook pages and congratulation movie
    const std::vector<PagePtr>& getEbookPages() const { return _pages; }
    std::vector<PagePtr> getEbookPagesByLTI(std::string_view lti) const;
    PagePtr getEbookPageByFileName(std::string_view name) const;
    std::optional<std::string> ebookPageLTIByName(std::string_view name) const;
    bool isEbookLoadingIncomplete() const;
    const CongratsConfig& getCongratsConfig() const { return _congrats; }

    // ---- Recording downloads: memory at once, one queued write each
    void updateLessonOrQuizDownloaded(const std::string& lti, std::int32_t state);
    void addOrUpdateLessonFileInfo(const std::string& path, const std::string& etag, std::int32_t state = 1);
    void updateEbookPagesDownloadByFilename(const std::string& name, std::int32_t state, const std::string& etag = "");
    void updateCongratsDownloaded(const std::string& name, std::int32_t state, const std::string& etag = "");
    void updateStickerDownloaded(const std::string& name, std::int32_t state, const std::string& etag = "");
    void setStickerDownloaded(const std::string& name, const std::string& etag);
    void updateWallpaperDownloaded(const std::string& name, std::int32_t state, const std::string& etag = "");

    // Nothing calls it: the home counts only the wallpapers still to fetch.
    // ---- Queries; a second request of a kind replaces its pending callback
    void countStickersNotDownloaded(CountCallback callback);
    void countWallpapersNotDownloaded(CountCallback callback);
    void getLessonFilesInfo(RowsCallback callback, bool changedOnly = true, bool downloadedOnly = false);
    void deleteFileRecordsByPathPrefix(const std::string& prefix, DeleteCallback callback);
    void getEtagsForTable(const std::string& table, EtagsCallback callback);
    // Asks the server which stored files changed and marks them -1.
    void updateEtags(std::function<void()> callback);

private:
    CourseConfigData() = default;

    void registerHandlers();
    void onConfigData();
    void onDownloadStates();
    void finishLoad(bool success);
    void readLessons(const platform::SqlRows& rows, bool quiz);
    void readWallpapers(const platform::SqlRows& rows);
    void readStickersAndSounds(const platform::SqlRows& stickers, const platform::SqlRows& sounds);
    void readSecondTries(const platform::SqlRows& quizPairs, const platform::SqlRows& praxPairs,
        const platform::SqlRows& lssnPairs);
    void applyLessonStates(const platform::SqlRows& lessons, const platform::SqlRows& quizzes);
    void applyWallpaperStates(const platform::SqlRows& rows);
    void applyStickerStates(const platform::SqlRows& rows);
    void applyCongratsState(const platform::SqlRows& rows);
    void downloadStatesFailed();
    // The textbook pages the lessons' and tests' page counts name, in their order.
    void addLessonPages();
    void addGeneratedPages(const LessonInfoConfig& owner);
    void addPage(PagePtr page);
    void completeGeneratedPages();
    void addBookPages();
    void buildCurriculum();
    void appendWallpaper(WallpaperPtr wallpaper);
    void addWallpaperDownload(DownloadStatusItem item);
    DownloadStatusItem* wallpaperDownload(std::string_view name);
    LessonPtr lessonOrQuizByLTI(std::string_view lti) const;
    void queueWrite(DownloadStatusItem item);
    bool online() const;
    void nextEtagTable();
    void onEtagsForCheck(const std::optional<Json>& rows);
    void onVerifyEtagsReply(const Json& reply);
    void markChangedEtag(const std::string& etag);
    void later(std::int64_t ms, std::function<void()> fn);

    std::shared_ptr<LocalDatabase> _localDB;
    std::shared_ptr<DownloadsDatabase> _downloadsDB;
    DownloadStatusUpdater* _statusQueue = nullptr;
    std::function<bool()> _isOnline;
    bool _handlersRegistered = false;

    Course _course;
    std::vector<LessonPtr> _lessons;
    std::map<std::string, size_t, std::less<>> _lessonIndex;
    std::vector<LessonPtr> _quizzes;
    std::map<std::string, size_t, std::less<>> _quizIndex;
    std::vector<LessonPtr> _curriculum;
    std::vector<WallpaperPtr> _wallpapers;
    std::map<std::string, size_t, std::less<>> _wallpaperIndex;
    std::vector<BuddyPtr> _buddies;
    std::vector<StickerPtr> _stickers;
    std::map<std::string, size_t, std::less<>> _stickerIndex;
    std::vector<HintSoundVO> _sounds;
    std::vector<PagePtr> _pages;
    std::map<std::string, std::vector<size_t>, std::less<>> _pagesByOwner;
    std::map<std::string, size_t, std::less<>> _pageByName;
    bool _pagesEstablished = false;
    // The load's two halves: the records read from the course file, and the
    // download states read meanwhile from the other file.
    bool _recordsRead = false;
    std::optional<std::vector<platform::SqlResult>> _downloadStates;
    bool _downloadStatesFailed = false;
    std::vector<DownloadStatusItem> _wallpaperDownloads;
    std::map<std::string, size_t, std::less<>> _wallpaperDownloadIndex;
    CongratsConfig _congrats;
    Callback _loadCallback;

    CountCallback _stickerCountCallback;
    CountCallback _wallpaperCountCallback;
    RowsCallback _filesCallback;
    DeleteCallback _deleteCallback;
    std::string _deletePrefix;
    EtagsCallback _etagsCallback;

    std::vector<std::string> _etagTablesLeft;
    std::string _etagTable;
    std::function<void()> _etagCheckCallback;
    std::uint64_t _etagCheckRun = 0; // numbers each check, so a stale reply is dropped

    LifeToken _life;
    platform::ListenerScope _dbListeners;
};

} // namespace qv
