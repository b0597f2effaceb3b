#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "model/data/DataContainer.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

// One row of a downloaded course-configuration table: the fields of all 13
// tables, filled from the row's "|"-separated text by the positions of its
// table. Texts are kept exactly as received (escapes included); a text with
// no value (none) differs from the empty text.
class TableRow : public FieldRecord<TableRow> {
public:
    // Splits rowObject["r"] at every "|" and fills the fields of that table;
    // a name that is none of the 13 sets nothing. Missing pieces leave texts
    // without a value, integers 0 and reals not-a-number; pieces that do not
    // read as numbers give 0 (integers) or not-a-number (reals).
    void parseServerRowObject(std::string_view tableName, const Json& rowObject);
    void parseRowText(std::string_view tableName, std::string_view text);

    // The fields of the problem tables, the long ones, come first: saving a
    // table reads them row after row, and together they share few cache lines.
    std::int32_t lnum = 0;
    std::int32_t pnum = 0;
    std::int32_t qnum = 0;
    std::int32_t brnum = 0;
    std::int32_t type = 0;
    std::int32_t commutative = 0;
    std::optional<std::string> lti;
    std::optional<std::string> answer;
    std::optional<std::string> choices;
    std::optional<std::string> hint;
    std::optional<std::string> maxinput;
    std::optional<std::string> problem;

    std::optional<std::string> abbr = "";
    std::int32_t afterlesson = 0;
    std::optional<std::string> appendix;
    std::optional<std::string> bg;
    std::int32_t bonuscount = 0;
    std::int32_t bookpgs = 0;
    std::int32_t boy = 0;
    std::int32_t buddy = 0;
    std::int32_t ch = 0;
    std::int32_t chapters = 0;
    std::int32_t downloaded = 0;
    std::optional<std::string> etag = "";
    std::optional<std::string> ext;
    std::int32_t filesize = 0;
    std::int32_t girl = 0;
    std::int32_t height = 0;
    std::optional<std::string> hints;
    std::int32_t id = 0;
    double lastmod = 0;
    std::int32_t lectprobs = 0;
    std::int32_t lessoncount = 0;
    std::int32_t ls_count = 0;
    std::int32_t lssnprobs = 0;
    std::optional<std::string> metadata;
    std::optional<std::string> min_version = "";
    std::optional<std::string> name;
    std::int32_t neutral = 0;
    std::optional<std::string> new_version = "";
    std::int32_t praxprobs = 0;
    std::int32_t problemcount = 0;
    std::optional<std::string> puzzle;
    std::int32_t quizcount = 0;
    std::int32_t sad = 0;
    std::optional<std::string> status = "";
    std::int32_t teen = 0;
    std::int32_t testbook = 0;
    std::int32_t thenbonus = 0;
    std::int32_t thenquiz = 0;
    std::optional<std::string> thumb_etag = "";
    std::int32_t thumb_filesize = 0;
    double thumb_lastmod = 0;
    std::int32_t tiled = 0;
    std::optional<std::string> title;
    std::optional<std::string> topic;
    std::int32_t width = 0;
    double workload = std::numeric_limits<double>::quiet_NaN();
    std::int32_t young = 0;

    // The largest numbers a course can hold: problem numbers have two digits
    // (P01..P99), lesson and test numbers three (L001..L999), and a lesson,
    // test or appendix has at most MAX_PAGES book pages. Counts are never negative.
    static constexpr int MAX_PROBLEMS = 99;
    static constexpr int MAX_UNITS = 999;
    static constexpr int MAX_PAGES = 999;
    static constexpr int MAX_APPENDICES = 99;
    // Why the row, read as a row of that table, holds a number out of those
    // bounds; none when every number is within them.
    std::optional<std::string> boundsFault(std::string_view tableName) const;
    // The same for the course's appendix text, a list of page counts.
    static std::optional<std::string> appendixFault(const std::string& appendix);

    static const FieldTable<TableRow>& fieldTable();
};

} // namespace qv
