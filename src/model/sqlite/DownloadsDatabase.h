/*
 * Declares the database behind the download marks, with the event names through which its results
 * are told. A caller listens for a success and failure pair, calls a method and takes the outcome
 * from the event, since the reads and writes return nothing. The writes that take a
 * DownloadStatusItem share one signature, which lets DownloadStatusUpdater keep them in a map of
 * member function pointers and run them one after another.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/sqlite/Database.h"
#include "model/sqlite/DownloadStatusItem.h"

namespace qv {

// Forward declarations are enough here, since both types appear by reference or as a vector's
// element in declarations alone.
class EbookPageConfig;
class TableData;

// The download-status file "downloads.db": which lessons, tests, content
// files, textbook pages, wallpapers, stickers and the congratulation video
// are on the device (downloaded 1), missing (0) or changed on the server
// (-1), with their ETags.
class DownloadsDatabase : public Database {
public:
    // Event names come in pairs, success and failure. DownloadStatusUpdater listens to the pairs
    // of the item writes, so a new item write needs its pair added to that list as well, or the
    // queue would wait for an outcome it never hears.
    static constexpr std::string_view EVENT_ADD_LESSON = "EVENT_ADD_LESSON";
    static constexpr std::string_view EVENT_ADD_LESSON_FAIL = "EVENT_ADD_LESSON_FAIL";
    static constexpr std::string_view EVENT_ADD_QUIZ = "EVENT_ADD_QUIZ";
    static constexpr std::string_view EVENT_ADD_QUIZ_FAIL = "EVENT_ADD_QUIZ_FAIL";
    static constexpr std::string_view EVENT_ADD_STICKER = "EVENT_ADD_STICKER";
    static constexpr std::string_view EVENT_ADD_STICKER_FAIL = "EVENT_ADD_STICKER_FAIL";
    static constexpr std::string_view EVENT_ADD_WALLPAPER = "EVENT_ADD_WALLPAPER";
    static constexpr std::string_view EVENT_ADD_WALLPAPER_FAIL = "EVENT_ADD_WALLPAPER_FAIL";
    // The two counts have separate pairs, so both can be asked for at the same time and told
    // apart.
    static constexpr std::string_view EVENT_COUNT_STICKERS_NOT_DOWNLOADED = "EVENT_COUNT_STICKERS_NOT_DOWNLOADED";
    static constexpr std::string_view EVENT_COUNT_STICKERS_NOT_DOWNLOADED_FAIL =
        "EVENT_COUNT_STICKERS_NOT_DOWNLOADED_FAIL";
    static constexpr std::string_view EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED = "EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED";
    static constexpr std::string_view EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED_FAIL =
        "EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED_FAIL";
    static constexpr std::string_view EVENT_CREATE_EBOOK_PAGES = "EVENT_CREATE_EBOOK_PAGES";
    static constexpr std::string_view EVENT_CREATE_EBOOK_PAGES_FAIL = "EVENT_CREATE_EBOOK_PAGES_FAIL";
    // Reported by deleteContentFiles().
    static constexpr std::string_view EVENT_DELETE_LESSON_FILES = "EVENT_DELETE_LESSON_FILES";
    static constexpr std::string_view EVENT_DELETE_LESSON_FILES_FAIL = "EVENT_DELETE_LESSON_FILES_FAIL";
    static constexpr std::string_view EVENT_GET_CONFIG_DATA = "EVENT_GET_CONFIG_DATA";
    static constexpr std::string_view EVENT_GET_CONFIG_DATA_FAIL = "EVENT_GET_CONFIG_DATA_FAIL";
    static constexpr std::string_view EVENT_GET_FILES_DATA = "EVENT_GET_FILES_DATA";
    static constexpr std::string_view EVENT_GET_FILES_DATA_FAIL = "EVENT_GET_FILES_DATA_FAIL";
    static constexpr std::string_view EVENT_GET_ETAGS_FOR_TABLE = "EVENT_GET_ETAGS_FOR_TABLE";
    static constexpr std::string_view EVENT_GET_ETAGS_FOR_TABLE_FAIL = "EVENT_GET_ETAGS_FOR_TABLE_FAIL";
    static constexpr std::string_view EVENT_UPDATE_CONTENT_FILE = "EVENT_UPDATE_CONTENT_FILE";
    static constexpr std::string_view EVENT_UPDATE_CONTENT_FILE_FAIL = "EVENT_UPDATE_CONTENT_FILE_FAIL";
    static constexpr std::string_view EVENT_UPDATE_CONGRATS_FILE = "EVENT_UPDATE_CONGRATS_FILE";
    static constexpr std::string_view EVENT_UPDATE_CONGRATS_FILE_FAIL = "EVENT_UPDATE_CONGRATS_FILE_FAIL";
    // LocalDatabase announces its own events of this name for the course tables; the sender tells
    // them apart.
    static constexpr std::string_view EVENT_SAVE_CONFIG_TABLE_SUCCESS = "EVENT_SAVE_CONFIG_TABLE_SUCCESS";
    static constexpr std::string_view EVENT_SAVE_CONFIG_TABLE_FAIL = "EVENT_SAVE_CONFIG_TABLE_FAIL";
    // Used by both textbook page writes, by file name and by LTI.
    static constexpr std::string_view EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED = "EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED";
    static constexpr std::string_view EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL = "EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL";
    // One pair for lessons and quizzes together, although adding a row has a pair for each.
    static constexpr std::string_view EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED = "EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED";
    static constexpr std::string_view EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL =
        "EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL";
    static constexpr std::string_view EVENT_UPDATE_STICKER_DOWNLOADED = "EVENT_UPDATE_STICKER_DOWNLOADED";
    static constexpr std::string_view EVENT_UPDATE_STICKER_DOWNLOAD_FAIL = "EVENT_UPDATE_STICKER_DOWNLOAD_FAIL";
    static constexpr std::string_view EVENT_UPDATE_WALLPAPER_DOWNLOADED = "EVENT_UPDATE_WALLPAPER_DOWNLOADED";
    static constexpr std::string_view EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL = "EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL";

    // A fixed name, unlike LocalDatabase, whose file name carries the course id.
    static constexpr std::string_view FILE_NAME = "downloads.db";

    // Passes storage on to the base class, which does the file work.
    explicit DownloadsDatabase(platform::Storage& storage);

    std::string getDBFileName() const override { return std::string(FILE_NAME); }
    // Reports EVENT_DATABASE_INITIALIZED or EVENT_DATABASE_ERROR_INIT after one batch.
    void createTables() override;
    // Taken from QueriesDL::TABLES, so a new table has to be listed there as well as in the create
    // statements.
    std::vector<std::string> allTables() const override;

    // ---- Reads
    // Unnamed batch of six: ebookpages, lesson, quiz, wallpaper, sticker, congrats.
    void getCourseConfigData();
    // The rows whose etag holds at least one character.
    void getEtagsForTable(const std::string& table);
    // With the defaults it asks for changed rows and does not limit them to finished ones; the
    // flags are passed to the query builder unchanged.
    void getFilesInfo(const std::string& table, bool changedOnly = true, bool doneOnly = false);
    // The number comes with the event as a query result, not as a return value.
    void getStickersNotDownloadedCount();
    void getWallpapersNotDownloadedCount();

    // ---- Writes
    void createEbookPages(const std::vector<EbookPageConfig>& pages);
    // Lesson or quiz is decided from item.name, and the event reported follows that choice.
    void addLessonOrQuiz(const DownloadStatusItem& item);
    // Decides the table from item.name in the same way, with one event pair for both.
    void updateLessonOrQuizDownloaded(const DownloadStatusItem& item);
    // Uses item.name and item.intValue; the item's etag is not written by the add forms.
    void addWallpaper(const DownloadStatusItem& item);
    void addSticker(const DownloadStatusItem& item);
    // An item without a name but with an etag marks every row of that etag.
    void updateWallpaperDownloaded(const DownloadStatusItem& item);
    // Follows the same rule as wallpapers for an item without a name.
    void updateStickerDownloaded(const DownloadStatusItem& item);
    // Goes by item.name alone, so an item carrying just an etag does not mark pages by tag.
    void updateEbookPagesDownloadedByFileName(const DownloadStatusItem& item);
    // For a repair of one textbook page's mark; the write queue marks pages another way.
    void updateEbookPagesDownloadedByLTI(const std::string& lti, int downloaded);
    // A named item replaces its row; one with just an etag marks rows by tag. updateCongratsFile
    // works the same way on its own table.
    void updateContentFile(const DownloadStatusItem& item);
    void updateCongratsFile(const DownloadStatusItem& item);
    // Removes the content rows whose path begins with exactly this text.
    void deleteContentFiles(const std::string& prefix);
    // Takes lesson, quiz, wallpaper and sticker tables. Other names, and tables without rows,
    // report success without writing.
    void saveTable(const TableData& table);
};

} // namespace qv
