#include "model/sqlite/tables/SubscriptionsTable.h"

#include "model/data/NumberText.h"
#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "subscriptions";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "student_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "work", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "progress", SQLiteDataType::REAL),
        SQLiteColumn(t, "unlock_stickers", SQLiteDataType::REAL),
        SQLiteColumn(t, "unlock_wallpapers", SQLiteDataType::REAL),
        SQLiteColumn(t, "unlock_buddies", SQLiteDataType::REAL),
        SQLiteColumn(t, "app_prefs", SQLiteDataType::TEXT),
        SQLiteColumn(t, "app_sync", SQLiteDataType::TEXT),
        SQLiteColumn(t, "history", SQLiteDataType::TEXT),
        SQLiteColumn(t, "pp", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "complete", SQLiteDataType::INTEGER),
    };
}

} // namespace

SubscriptionsTable::SubscriptionsTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement SubscriptionsTable::insertUsingObject(const Subscription& subscription) const
{
    return insertOrReplace(valuesFromRecord(subscription));
}

SQLiteStatement SubscriptionsTable::removeUsingId(int id) const
{
    return remove({getValueCondition(this->id().columnName(), id)});
}

SQLiteStatement SubscriptionsTable::updatePreferences(int id, const std::string& prefs, double syncId) const
{
    return update({getValueCondition(app_prefs().columnName(), prefs),
                      getValueCondition(app_sync().columnName(), NumberText::format(syncId))},
        {getValueCondition(this->id().columnName(), id)});
}

} // namespace qv
