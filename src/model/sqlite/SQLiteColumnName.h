/*
 * Gathers column names as compile-time constants, so that table descriptions, conditions and
 * result lists can spell a column the same way. A name is more than SQL text:
 * SQLiteTable::columnIndex compares it exactly, letter case included, and
 * SQLiteTable::valuesFromRecord looks up a record's field by it. Changing a value therefore
 * changes the schema text and both lookups, while CREATE TABLE IF NOT EXISTS does not rename the
 * column in a table that already exists.
 */
#pragma once

#include <string_view>

namespace qv {

// Column names shared by several tables. ROWCOUNT is the counting result
// column of the count selects, not a stored column.
struct SQLiteColumnName {
    // Deleted because the struct is only a scope for its constants; no object of it can be made.
    SQLiteColumnName() = delete;
    static constexpr std::string_view ANSWER = "answer";
    static constexpr std::string_view ANSWERDATA = "answerdata";
    static constexpr std::string_view ATTEMPTS = "attempts";
    static constexpr std::string_view BOOKPGS = "bookpgs";
    static constexpr std::string_view BOY = "boy";
    static constexpr std::string_view CHOICES = "choices";
    static constexpr std::string_view COMMUTATIVE = "commutative";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view DATESTARTED = "datestarted";
    static constexpr std::string_view DOWNLOADED = "downloaded";
    static constexpr std::string_view ETAG = "etag";
    static constexpr std::string_view EXT = "ext";
    static constexpr std::string_view FILESIZE = "filesize";
    static constexpr std::string_view FIRSTNAME = "firstname";
    static constexpr std::string_view GIRL = "girl";
    static constexpr std::string_view HEIGHT = "height";
    static constexpr std::string_view HINT = "hint";
    static constexpr std::string_view HINTS = "hints";
    static constexpr std::string_view HISTORY = "history";
    // Two joined tables can both have a column of this name, and SQLite rejects the bare name as
    // ambiguous then. SQLiteColumn::fullName gives the qualified form, "t.id" for a table t.
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view LASTMOD = "lastmod";
    static constexpr std::string_view LASTNAME = "lastname";
    static constexpr std::string_view LASTWORK = "lastwork";
    static constexpr std::string_view LNUM = "lnum";
    static constexpr std::string_view LOCALLASTMOD = "locallastmod";
    static constexpr std::string_view LTI = "lti";
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view NEUTRAL = "neutral";
    static constexpr std::string_view PNUM = "pnum";
    static constexpr std::string_view PROBLEM = "problem";
    static constexpr std::string_view PROBLEMS = "problems";
    static constexpr std::string_view PROBLEM_SET = "problem_set";
    static constexpr std::string_view PROBSCORRECT = "probscorrect";
    static constexpr std::string_view PROBSDONE = "probsdone";
    static constexpr std::string_view PROBSTOTAL = "probstotal";
    static constexpr std::string_view PUZZLE = "puzzle";
    static constexpr std::string_view QNUM = "qnum";
    // SQLiteTable::select writes a result column as it is given, so the whole expression can stand
    // here. SQLite's count() without an argument counts rows, and the result is read under the
    // alias "rowcount".
    static constexpr std::string_view ROWCOUNT = "count() as rowcount";
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view SOLUTIONS = "solutions";
    static constexpr std::string_view STATUS = "status";
    static constexpr std::string_view STICKERS = "stickers";
    static constexpr std::string_view STUDENT_ID = "student_id";
    static constexpr std::string_view SUB_ID = "sub_id";
    static constexpr std::string_view TEEN = "teen";
    static constexpr std::string_view TITLE = "title";
    static constexpr std::string_view TOPIC = "topic";
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view WIDTH = "width";
    static constexpr std::string_view WORK = "work";
    static constexpr std::string_view WORKLOAD = "workload";
    static constexpr std::string_view YOUNG = "young";
};

} // namespace qv
