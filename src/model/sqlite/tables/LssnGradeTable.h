#pragma once

#include "model/data/Grade.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// One grade row per enrolment and lesson.
class LssnGradeTable : public SQLiteTable {
public:
    LssnGradeTable();

    // The grade's fields in column order, by insert-or-replace.
    SQLiteStatement insertUsingObject(const Grade& grade) const;
    SQLiteStatement selectUsingStudent(int studentId) const;
    SQLiteStatement selectSyncInfo(int studentId) const;
    SQLiteStatement selectTimestamps() const;

    const SQLiteColumn& sub_id() const { return column("sub_id"); }
    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& lnum() const { return column("lnum"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& vl() const { return column("vl"); }
    const SQLiteColumn& attempts() const { return column("attempts"); }
    const SQLiteColumn& problems() const { return column("problems"); }
    const SQLiteColumn& hints() const { return column("hints"); }
    const SQLiteColumn& solutions() const { return column("solutions"); }
    const SQLiteColumn& probstotal() const { return column("probstotal"); }
    const SQLiteColumn& probsdone() const { return column("probsdone"); }
    const SQLiteColumn& probscorrect() const { return column("probscorrect"); }
    const SQLiteColumn& bonuspoints() const { return column("bonuspoints"); }
    const SQLiteColumn& complete() const { return column("complete"); }
    const SQLiteColumn& score() const { return column("score"); }
    const SQLiteColumn& work() const { return column("work"); }
    const SQLiteColumn& stickers() const { return column("stickers"); }
    const SQLiteColumn& history() const { return column("history"); }
    const SQLiteColumn& lastmod() const { return column("lastmod"); }
    const SQLiteColumn& locallastmod() const { return column("locallastmod"); }
    const SQLiteColumn& answerdata() const { return column("answerdata"); }
    const SQLiteColumn& lastwork() const { return column("lastwork"); }
    const SQLiteColumn& datestarted() const { return column("datestarted"); }
};

} // namespace qv
