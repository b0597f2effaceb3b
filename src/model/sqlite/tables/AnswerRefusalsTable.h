#pragma once

#include "model/data/AnswerData.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// How often the server refused each queued answer, and its last reason. A
// row refused REFUSALS_KEPT_ASIDE times stays in the answers queue but is
// kept aside: the uploads no longer send it.
class AnswerRefusalsTable : public SQLiteTable {
public:
    static constexpr int REFUSALS_KEPT_ASIDE = 5;

    AnswerRefusalsTable();

    // Counts one more refusal of the answer; the statement's one row holds the new count.
    SQLiteStatement countRefusal(const AnswerData& answer, const std::string& reason) const;
    SQLiteStatement removeUsingObject(const AnswerData& answer) const;
    // The condition on a row of answers that it is not kept aside.
    SQLiteClause notKeptAside(const std::string& answersTable) const;
};

} // namespace qv
