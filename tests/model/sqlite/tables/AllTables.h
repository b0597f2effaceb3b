/*
 * Builds the set of table objects from which a test can create the whole course database. Callers
 * see them as SQLiteTable, so one loop can treat them alike, for instance to run each create
 * statement. Every call makes new objects and the returned vector owns them, so a reference to a
 * table must not outlive that vector. A new table class needs both an include and an entry in the
 * list, or databases built from it will lack that table.
 */
#pragma once

#include <memory>
#include <vector>

#include "model/sqlite/tables/AnswersTable.h"
#include "model/sqlite/tables/BonusProbTable.h"
#include "model/sqlite/tables/CourseTable.h"
#include "model/sqlite/tables/DeviceUsersTable.h"
#include "model/sqlite/tables/EbookTable.h"
#include "model/sqlite/tables/HintSoundTable.h"
#include "model/sqlite/tables/KeyValueStorageTable.h"
#include "model/sqlite/tables/LectProbTable.h"
#include "model/sqlite/tables/LessonTable.h"
#include "model/sqlite/tables/LogTable.h"
#include "model/sqlite/tables/LssnGradeTable.h"
#include "model/sqlite/tables/LssnProbTable.h"
#include "model/sqlite/tables/ParentTable.h"
#include "model/sqlite/tables/PraxProbTable.h"
#include "model/sqlite/tables/ProblemTypesLcTable.h"
#include "model/sqlite/tables/ProblemTypesPsTable.h"
#include "model/sqlite/tables/QuizGradeTable.h"
#include "model/sqlite/tables/QuizProbTable.h"
#include "model/sqlite/tables/QuizTable.h"
#include "model/sqlite/tables/SketchesQTable.h"
#include "model/sqlite/tables/SketchesTable.h"
#include "model/sqlite/tables/StickerTable.h"
#include "model/sqlite/tables/StudentTable.h"
#include "model/sqlite/tables/SubscriptionsTable.h"
#include "model/sqlite/tables/ViewsTable.h"
#include "model/sqlite/tables/WallpaperTable.h"

namespace qv::testing {

// One instance of every table class of the course database.
inline std::vector<std::unique_ptr<SQLiteTable>> allCourseTables()
{
    // The elements are pointers because the classes differ; a vector of plain SQLiteTable values
    // could not keep the derived parts.
    std::vector<std::unique_ptr<SQLiteTable>> t;
    t.push_back(std::make_unique<DeviceUsersTable>());
    t.push_back(std::make_unique<StudentTable>());
    t.push_back(std::make_unique<ParentTable>());
    t.push_back(std::make_unique<SubscriptionsTable>());
    t.push_back(std::make_unique<LssnGradeTable>());
    t.push_back(std::make_unique<QuizGradeTable>());
    t.push_back(std::make_unique<AnswersTable>());
    t.push_back(std::make_unique<ViewsTable>());
    t.push_back(std::make_unique<SketchesTable>());
    t.push_back(std::make_unique<SketchesQTable>());
    t.push_back(std::make_unique<LogTable>());
    t.push_back(std::make_unique<EbookTable>());
    t.push_back(std::make_unique<KeyValueStorageTable>());
    t.push_back(std::make_unique<CourseTable>());
    t.push_back(std::make_unique<LessonTable>());
    t.push_back(std::make_unique<QuizTable>());
    // The reads that join problems with their types need these two tables: lesson and quiz
    // problems look up the first, lecture problems the second. Without them such a statement fails
    // even when there are no problems to read.
    t.push_back(std::make_unique<ProblemTypesPsTable>());
    t.push_back(std::make_unique<ProblemTypesLcTable>());
    t.push_back(std::make_unique<LssnProbTable>());
    t.push_back(std::make_unique<PraxProbTable>());
    t.push_back(std::make_unique<QuizProbTable>());
    t.push_back(std::make_unique<LectProbTable>());
    t.push_back(std::make_unique<BonusProbTable>());
    t.push_back(std::make_unique<WallpaperTable>());
    t.push_back(std::make_unique<StickerTable>());
    t.push_back(std::make_unique<HintSoundTable>());
    return t;
}

} // namespace qv::testing
