#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/sqlite/SQLiteStatement.h"

namespace qv {

class EbookPageConfig;

// The statements of the download-status database. Their display texts are
// the fixed forms logs have always shown, values quoted in; what runs binds
// every value and names the columns of every insert, so a file whose columns
// an upgrade appended in another order still takes each value into its column.
class QueriesDL {
public:
    QueriesDL() = delete;

    static constexpr std::array<std::string_view, 7> CREATE_TABLES = {
        "CREATE TABLE IF NOT EXISTS ebookpages (lessonLTI TEXT,part INTEGER,filename TEXT,downloaded INTEGER,etag TEXT)",
        "CREATE TABLE IF NOT EXISTS lesson (lti TEXT PRIMARY KEY, downloaded INTEGER, etag TEXT)",
        "CREATE TABLE IF NOT EXISTS quiz (lti TEXT PRIMARY KEY, downloaded INTEGER, etag TEXT)",
        "CREATE TABLE IF NOT EXISTS wallpaper (name TEXT PRIMARY KEY, downloaded INTEGER, etag TEXT)",
        "CREATE TABLE IF NOT EXISTS sticker (name TEXT PRIMARY KEY, downloaded INTEGER, etag TEXT)",
        "CREATE TABLE IF NOT EXISTS content (filepath TEXT PRIMARY KEY, etag TEXT, downloaded INTEGER)",
        "CREATE TABLE IF NOT EXISTS congrats (filepath TEXT PRIMARY KEY, etag TEXT, downloaded INTEGER)",
    };
    static constexpr std::array<std::string_view, 7> TABLES = {
        "congrats", "content", "ebookpages", "lesson", "quiz", "sticker", "wallpaper"};
    static constexpr std::array<std::string_view, 6> CONFIG_DATA = {
        "SELECT * FROM ebookpages",
        "SELECT * FROM lesson ORDER BY lti",
        "SELECT * FROM quiz ORDER BY lti",
        "SELECT * FROM wallpaper ORDER BY name",
        "SELECT * FROM sticker ORDER BY name",
        "SELECT * FROM congrats ",
    };
    static constexpr std::string_view STICKERS_NOT_DOWNLOADED =
        "SELECT count() as resultcount FROM sticker WHERE downloaded=0";
    static constexpr std::string_view WALLPAPERS_NOT_DOWNLOADED =
        "SELECT count() as resultcount FROM wallpaper WHERE downloaded=0";

    static SQLiteStatement etagsForTable(std::string_view table);
    static SQLiteStatement filesInfo(std::string_view table, bool changedOnly, bool doneOnly);
    static SQLiteStatement ebookPage(const EbookPageConfig& page);
    // lesson, quiz, wallpaper and sticker rows: (key, flag, etag).
    static SQLiteStatement addRow(std::string_view table, const std::string& key, std::int32_t downloaded,
        const std::string& etag = "");
    static SQLiteStatement updateLessonOrQuiz(std::string_view table, const std::string& lti, std::int32_t downloaded);
    // wallpaper and sticker by "name =", ebookpages by "filename="; an empty etag leaves the stored one.
    static SQLiteStatement updateByName(std::string_view table, const std::string& name, std::int32_t downloaded,
        const std::string& etag);
    static SQLiteStatement updateByTag(std::string_view table, std::int32_t downloaded, const std::string& etag);
    static SQLiteStatement updateEbookPagesByLTI(const std::string& lti, std::int32_t downloaded);
    // content and congrats rows: (filepath, etag, flag).
    static SQLiteStatement replaceFile(std::string_view table, const std::string& path, const std::string& etag,
        std::int32_t downloaded);
    // Rows whose path begins with exactly this text.
    static SQLiteStatement deleteContentFiles(const std::string& prefix);
};

} // namespace qv
