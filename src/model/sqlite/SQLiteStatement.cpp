/*
 * Fills a statement's SQL, bound values and display text from the different forms in which callers
 * have them.
 */
#include "model/sqlite/SQLiteStatement.h"

namespace qv {

// _sql is declared before _text and so is initialised first: it copies fixedText before the move
// takes it.
SQLiteStatement::SQLiteStatement(std::string fixedText) : _sql(fixedText), _text(std::move(fixedText)) {}

SQLiteStatement::SQLiteStatement(const SQLiteClause& clause)
    : _sql(clause.sql()), _params(clause.params()), _text(clause.text())
{
}

SQLiteStatement::SQLiteStatement(const SQLiteClause& executed, std::string displayText)
    : _sql(executed.sql()), _params(executed.params()), _text(std::move(displayText))
{
}

SQLiteStatement::SQLiteStatement(std::string sql, std::vector<platform::SqlValue> params, std::string displayText)
    : _sql(std::move(sql)), _params(std::move(params)), _text(std::move(displayText))
{
}

} // namespace qv
