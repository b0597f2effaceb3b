#include "model/sqlite/SQLiteClause.h"

namespace qv {

SQLiteClause::SQLiteClause(std::string_view fixedText) : _sql(fixedText), _text(fixedText) {}

SQLiteClause& SQLiteClause::append(std::string_view fixedText)
{
    _sql += fixedText;
    _text += fixedText;
    return *this;
}

SQLiteClause& SQLiteClause::append(const SQLiteClause& other)
{
    _sql += other._sql;
    _text += other._text;
    _params.insert(_params.end(), other._params.begin(), other._params.end());
    return *this;
}

SQLiteClause& SQLiteClause::appendValue(const SQLiteValue& value)
{
    return appendParam(value.bound(), value.literal());
}

SQLiteClause& SQLiteClause::appendParam(platform::SqlValue bound, std::string_view shown)
{
    _sql += '?';
    _text += shown;
    _params.push_back(std::move(bound));
    return *this;
}

SQLiteClause SQLiteClause::join(const std::vector<SQLiteClause>& clauses, std::string_view separator)
{
    SQLiteClause out;
    for (size_t i = 0; i < clauses.size(); ++i) {
        if (i > 0)
            out.append(separator);
        out.append(clauses[i]);
    }
    return out;
}

} // namespace qv
