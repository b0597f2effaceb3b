#pragma once

#include "model/data/AnswerData.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Answers and Bonus Round results waiting for upload. The read-back and the
// delete match the row's time as well as its try: a newer answer of the same
// problem and try is another row, which must neither be read back for this
// one nor removed with it. A Bonus Round result has no time (empty or NULL).
class AnswersTable : public SQLiteTable {
public:
    AnswersTable();

    // Leaves a row already holding the answer's key as it is.
    SQLiteStatement insertUsingObject(const AnswerData& answer) const;
    // Takes the place of the row of the key: a Bonus Round's later result, or
    // the same try sent again after the server did not take it.
    SQLiteStatement replaceUsingObject(const AnswerData& answer) const;
    // The answer, try and correctness of the row holding the key (problem and time).
    SQLiteStatement selectKey(const AnswerData& answer) const;
    SQLiteStatement selectToUpload(const SQLiteClause& notKeptAside) const;
    SQLiteStatement selectOne(const AnswerData& answer) const;
    SQLiteStatement removeUsingObject(const AnswerData& answer) const;
    // Moves the answer's row to another time (a new key); a row already
    // holding that key stays, and so does this one.
    SQLiteStatement moveUsingObject(const AnswerData& answer, const std::string& time) const;

private:
    std::vector<SQLiteClause> matching(const AnswerData& answer) const;

    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& sub_id() const { return column("sub_id"); }
    const SQLiteColumn& problem_set() const { return column("problem_set"); }
    const SQLiteColumn& problem() const { return column("problem"); }
    const SQLiteColumn& answer() const { return column("answer"); }
    const SQLiteColumn& correct() const { return column("correct"); }
    const SQLiteColumn& trynumber() const { return column("trynumber"); }
    const SQLiteColumn& time_answered() const { return column("time_answered"); }
    const SQLiteColumn& datestarted() const { return column("datestarted"); }
};

} // namespace qv
