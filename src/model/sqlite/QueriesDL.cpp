#include "model/sqlite/QueriesDL.h"

#include "model/data/EbookPageConfig.h"
#include "model/sqlite/SQLiteClause.h"
#include "model/sqlite/SQLiteTable.h"
#include "model/sqlite/SQLiteValue.h"

namespace qv {

namespace {

// A statement built twice: the SQL that runs (columns named, values bound)
// and the display text of the fixed form.
struct Twin {
    SQLiteClause run;
    SQLiteClause shown;

    Twin& both(std::string_view text)
    {
        run.append(text);
        shown.append(text);
        return *this;
    }
    Twin& text(const std::string& value)
    {
        run.appendValue(SQLiteValue(value));
        shown.appendValue(SQLiteValue(value));
        return *this;
    }
    // Numbers are written bare in the fixed forms.
    Twin& number(std::int32_t value)
    {
        run.appendParam(std::int64_t(value), std::to_string(value));
        shown.appendParam(std::int64_t(value), std::to_string(value));
        return *this;
    }
    SQLiteStatement statement() const { return SQLiteStatement(run, shown.text()); }
};

bool plainName(std::string_view name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::string quotedName(std::string_view name, char quote)
{
    std::string out(1, quote);
    for (char c : name) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

// The key column of the four tables keyed by identifier or name.
std::string_view keyColumn(std::string_view table)
{
    return table == "lesson" || table == "quiz" ? "lti" : "name";
}

} // namespace

SQLiteStatement QueriesDL::etagsForTable(std::string_view table)
{
    return SQLiteStatement("SELECT `etag` FROM " + quotedName(table, '`') + " WHERE etag like '_%'");
}

SQLiteStatement QueriesDL::filesInfo(std::string_view table, bool changedOnly, bool doneOnly)
{
    std::string text = "SELECT * FROM " + (plainName(table) ? std::string(table) : quotedName(table, '"'));
    if (changedOnly)
        text += " WHERE downloaded = -1";
    else if (doneOnly)
        text += " WHERE downloaded = 1";
    return SQLiteStatement(text);
}

SQLiteStatement QueriesDL::ebookPage(const EbookPageConfig& page)
{
    Twin t;
    t.run.append("INSERT OR REPLACE INTO ebookpages (lessonLTI, part, filename, downloaded, etag) VALUES (");
    t.shown.append("INSERT OR REPLACE INTO ebookpages VALUES (");
    t.text(page.lessonLTI).both(", ").number(page.part).both(", ").text(page.filename).both(", ");
    t.number(page.downloaded).both(", ").text(page.etag).both(" )");
    return t.statement();
}

SQLiteStatement QueriesDL::addRow(std::string_view table, const std::string& key, std::int32_t downloaded,
    const std::string& etag)
{
    Twin t;
    t.run.append("INSERT OR REPLACE INTO " + std::string(table) + " (" + std::string(keyColumn(table)) +
        ", downloaded, etag) VALUES (");
    t.shown.append("INSERT OR REPLACE INTO " + std::string(table) + " VALUES (");
    t.text(key).both(", ").number(downloaded).both(", ").text(etag).both(" )");
    return t.statement();
}

SQLiteStatement QueriesDL::updateLessonOrQuiz(std::string_view table, const std::string& lti, std::int32_t downloaded)
{
    Twin t;
    t.both("UPDATE " + std::string(table) + " SET downloaded=").number(downloaded).both(",etag='' WHERE lti =").text(lti);
    return t.statement();
}

SQLiteStatement QueriesDL::updateByName(std::string_view table, const std::string& name, std::int32_t downloaded,
    const std::string& etag)
{
    Twin t;
    t.both("UPDATE " + std::string(table) + " SET downloaded=").number(downloaded);
    if (!etag.empty())
        t.both(",etag=").text(etag);
    t.both(table == "ebookpages" ? " WHERE filename=" : " WHERE name =").text(name);
    return t.statement();
}

SQLiteStatement QueriesDL::updateByTag(std::string_view table, std::int32_t downloaded, const std::string& etag)
{
    Twin t;
    t.both("UPDATE " + std::string(table) + " SET downloaded=").number(downloaded).both(" WHERE etag=").text(etag);
    return t.statement();
}

SQLiteStatement QueriesDL::updateEbookPagesByLTI(const std::string& lti, std::int32_t downloaded)
{
    Twin t;
    t.both("UPDATE ebookpages SET downloaded=").number(downloaded).both(",etag='' WHERE lessonLTI=").text(lti);
    return t.statement();
}

SQLiteStatement QueriesDL::replaceFile(std::string_view table, const std::string& path, const std::string& etag,
    std::int32_t downloaded)
{
    Twin t;
    t.run.append("INSERT OR REPLACE INTO " + std::string(table) + " (filepath, etag, downloaded) VALUES (");
    t.shown.append("INSERT OR REPLACE INTO " + std::string(table) + " VALUES (");
    t.text(path).both(", ").text(etag).both(", ").number(downloaded).both(" )");
    return t.statement();
}

SQLiteStatement QueriesDL::deleteContentFiles(const std::string& prefix)
{
    SQLiteClause clause("DELETE FROM content WHERE ");
    clause.append(SQLiteTable::getPrefixCondition("filepath", prefix));
    return SQLiteStatement(clause);
}

} // namespace qv
