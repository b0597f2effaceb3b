/*
 * Declares the lesson queries and the accessors through which they name their columns. An accessor
 * asks the base class for a column by text, so a renamed column has to change both here and in the
 * constructor's column list.
 */
#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// One row per lesson; downloaded is 0 in every row (the download state lives
// in the download-status file).
class LessonTable : public SQLiteTable {
public:
    LessonTable();

    // Rows come in rising lnum order.
    SQLiteStatement selectAll() const;
    // A lesson number with no row gives an empty result, so the caller must allow for that.
    SQLiteStatement selectUsingPrimaryKey(int lnum) const;

    // These return references to column descriptions, not a lesson's values; the queries use them
    // for column names.
    const SQLiteColumn& lnum() const { return column("lnum"); }
    const SQLiteColumn& topic() const { return column("topic"); }
    const SQLiteColumn& workload() const { return column("workload"); }
    const SQLiteColumn& puzzle() const { return column("puzzle"); }
    const SQLiteColumn& thenbonus() const { return column("thenbonus"); }
    const SQLiteColumn& thenquiz() const { return column("thenquiz"); }
    const SQLiteColumn& lectprobs() const { return column("lectprobs"); }
    const SQLiteColumn& praxprobs() const { return column("praxprobs"); }
    const SQLiteColumn& lssnprobs() const { return column("lssnprobs"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& hints() const { return column("hints"); }
    const SQLiteColumn& ch() const { return column("ch"); }
    const SQLiteColumn& ls_count() const { return column("ls_count"); }
    const SQLiteColumn& bookpgs() const { return column("bookpgs"); }
    const SQLiteColumn& downloaded() const { return column("downloaded"); }
};

} // namespace qv
