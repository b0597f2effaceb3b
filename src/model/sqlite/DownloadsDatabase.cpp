/*
 * Turns each read and write of the download-status file into statements, nearly all built by
 * QueriesDL, and hands them to the Database base class with a success and a failure event name.
 * The reads and writes return nothing; their outcome comes as one of the two events, which is what
 * DownloadStatusUpdater waits for between items. Item writes take the table from the method, or
 * from the item's name for lessons and quizzes.
 */
#include "model/sqlite/DownloadsDatabase.h"

#include "model/data/EbookPageConfig.h"
#include "model/data/TableData.h"
#include "model/sqlite/QueriesDL.h"
#include "utils/LTIUtils.h"

namespace qv {

namespace {

// True for a change known by its ETag alone. With a name present, or with both texts empty, it is
// false and the write goes by name.
bool changedByTag(const DownloadStatusItem& item) { return item.name.empty() && !item.etag.empty(); }

} // namespace

DownloadsDatabase::DownloadsDatabase(platform::Storage& storage) : Database(storage) {}

void DownloadsDatabase::createTables()
{
    // One batch, so a single event tells that the whole set of tables is ready or that it failed.
    std::vector<SQLiteStatement> statements;
    for (auto text : QueriesDL::CREATE_TABLES)
        statements.emplace_back(std::string(text));
    callBatch(std::move(statements), EVENT_DATABASE_INITIALIZED, EVENT_DATABASE_ERROR_INIT);
}

std::vector<std::string> DownloadsDatabase::allTables() const
{
    return {QueriesDL::TABLES.begin(), QueriesDL::TABLES.end()};
}

// ---- Reads

void DownloadsDatabase::getCourseConfigData()
{
    std::vector<SQLiteStatement> statements;
    // The course data fills its records from the rows as they are read.
    for (auto text : QueriesDL::CONFIG_DATA)
        statements.emplace_back(std::string(text)).withRowForm(platform::SqlRowForm::Table);
    callBatch(std::move(statements), EVENT_GET_CONFIG_DATA, EVENT_GET_CONFIG_DATA_FAIL);
}

// The event does not name the table, so a listener has to know which one it asked for.
void DownloadsDatabase::getEtagsForTable(const std::string& table)
{
    call(QueriesDL::etagsForTable(table), EVENT_GET_ETAGS_FOR_TABLE, EVENT_GET_ETAGS_FOR_TABLE_FAIL);
}

void DownloadsDatabase::getFilesInfo(const std::string& table, bool changedOnly, bool doneOnly)
{
    call(QueriesDL::filesInfo(table, changedOnly, doneOnly), EVENT_GET_FILES_DATA, EVENT_GET_FILES_DATA_FAIL);
}

void DownloadsDatabase::getStickersNotDownloadedCount()
{
    call(SQLiteStatement(std::string(QueriesDL::STICKERS_NOT_DOWNLOADED)), EVENT_COUNT_STICKERS_NOT_DOWNLOADED,
        EVENT_COUNT_STICKERS_NOT_DOWNLOADED_FAIL);
}

void DownloadsDatabase::getWallpapersNotDownloadedCount()
{
    call(SQLiteStatement(std::string(QueriesDL::WALLPAPERS_NOT_DOWNLOADED)), EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED,
        EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED_FAIL);
}

// ---- Writes

void DownloadsDatabase::createEbookPages(const std::vector<EbookPageConfig>& pages)
{
    // One statement per page, but one event for the whole batch.
    std::vector<SQLiteStatement> statements;
    for (const auto& page : pages)
        statements.push_back(QueriesDL::ebookPage(page));
    callBatch(std::move(statements), EVENT_CREATE_EBOOK_PAGES, EVENT_CREATE_EBOOK_PAGES_FAIL);
}

// The item's name picks the table, not its type: ADD_LESSON and ADD_QUIZ both come here, and an
// ADD_LESSON item whose name isQuiz accepts becomes a quiz row and reports EVENT_ADD_QUIZ.
void DownloadsDatabase::addLessonOrQuiz(const DownloadStatusItem& item)
{
    if (LTIUtils::isQuiz(item.name))
        call(QueriesDL::addRow("quiz", item.name, item.intValue), EVENT_ADD_QUIZ, EVENT_ADD_QUIZ_FAIL);
    else
        call(QueriesDL::addRow("lesson", item.name, item.intValue), EVENT_ADD_LESSON, EVENT_ADD_LESSON_FAIL);
}

// Chooses the table as addLessonOrQuiz does, but both tables share one pair of events.
void DownloadsDatabase::updateLessonOrQuizDownloaded(const DownloadStatusItem& item)
{
    call(QueriesDL::updateLessonOrQuiz(LTIUtils::isQuiz(item.name) ? "quiz" : "lesson", item.name, item.intValue),
        EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED, EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL);
}

void DownloadsDatabase::addWallpaper(const DownloadStatusItem& item)
{
    call(QueriesDL::addRow("wallpaper", item.name, item.intValue), EVENT_ADD_WALLPAPER, EVENT_ADD_WALLPAPER_FAIL);
}

void DownloadsDatabase::addSticker(const DownloadStatusItem& item)
{
    call(QueriesDL::addRow("sticker", item.name, item.intValue), EVENT_ADD_STICKER, EVENT_ADD_STICKER_FAIL);
}

// An item with name "a" and etag "x" updates by name and passes the etag along; with an empty name
// and etag "x" it updates by tag.
void DownloadsDatabase::updateWallpaperDownloaded(const DownloadStatusItem& item)
{
    call(changedByTag(item) ? QueriesDL::updateByTag("wallpaper", item.intValue, item.etag)
                            : QueriesDL::updateByName("wallpaper", item.name, item.intValue, item.etag),
        EVENT_UPDATE_WALLPAPER_DOWNLOADED, EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL);
}

void DownloadsDatabase::updateStickerDownloaded(const DownloadStatusItem& item)
{
    call(changedByTag(item) ? QueriesDL::updateByTag("sticker", item.intValue, item.etag)
                            : QueriesDL::updateByName("sticker", item.name, item.intValue, item.etag),
        EVENT_UPDATE_STICKER_DOWNLOADED, EVENT_UPDATE_STICKER_DOWNLOAD_FAIL);
}

// Has no form by tag: the item's name is used even when it is empty.
void DownloadsDatabase::updateEbookPagesDownloadedByFileName(const DownloadStatusItem& item)
{
    call(QueriesDL::updateByName("ebookpages", item.name, item.intValue, item.etag),
        EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED, EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL);
}

// Shares its events with the write by file name, so a listener cannot tell the two apart.
void DownloadsDatabase::updateEbookPagesDownloadedByLTI(const std::string& lti, int downloaded)
{
    call(QueriesDL::updateEbookPagesByLTI(lti, downloaded), EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED,
        EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL);
}

// This class has no separate add write for content or congrats rows, so a named item goes through
// replaceFile, where wallpapers and stickers use updateByName.
void DownloadsDatabase::updateContentFile(const DownloadStatusItem& item)
{
    call(changedByTag(item) ? QueriesDL::updateByTag("content", item.intValue, item.etag)
                            : QueriesDL::replaceFile("content", item.name, item.etag, item.intValue),
        EVENT_UPDATE_CONTENT_FILE, EVENT_UPDATE_CONTENT_FILE_FAIL);
}

void DownloadsDatabase::updateCongratsFile(const DownloadStatusItem& item)
{
    call(changedByTag(item) ? QueriesDL::updateByTag("congrats", item.intValue, item.etag)
                            : QueriesDL::replaceFile("congrats", item.name, item.etag, item.intValue),
        EVENT_UPDATE_CONGRATS_FILE, EVENT_UPDATE_CONGRATS_FILE_FAIL);
}

// Works on content rows but reports under the EVENT_DELETE_LESSON_FILES names.
void DownloadsDatabase::deleteContentFiles(const std::string& prefix)
{
    call(QueriesDL::deleteContentFiles(prefix), EVENT_DELETE_LESSON_FILES, EVENT_DELETE_LESSON_FILES_FAIL);
}

// Lessons and quizzes are keyed by lti, wallpapers and stickers by name; a missing key or etag is
// written as empty text. Rows of any other table are passed over.
void DownloadsDatabase::saveTable(const TableData& table)
{
    std::vector<SQLiteStatement> statements;
    const std::string& name = table.tableName;
    for (const auto& row : table.rows) {
        if (name == "lesson" || name == "quiz")
            statements.push_back(QueriesDL::addRow(name, row.lti.value_or(""), row.downloaded, row.etag.value_or("")));
        else if (name == "wallpaper" || name == "sticker")
            statements.push_back(QueriesDL::addRow(name, row.name.value_or(""), row.downloaded, row.etag.value_or("")));
    }
    // Reached with no rows or with a table not handled above. Success is announced here without a
    // batch, so a caller waiting for an outcome still gets one.
    if (statements.empty()) {
        announce(EVENT_SAVE_CONFIG_TABLE_SUCCESS);
        return;
    }
    callBatch(std::move(statements), EVENT_SAVE_CONFIG_TABLE_SUCCESS, EVENT_SAVE_CONFIG_TABLE_FAIL);
}

} // namespace qv
