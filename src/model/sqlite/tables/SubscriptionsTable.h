#pragma once

#include "model/data/Subscription.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Each student's enrolment in the course; its id is the sub_id of grades,
// sketches, answers and views.
class SubscriptionsTable : public SQLiteTable {
public:
    SubscriptionsTable();

    SQLiteStatement insertUsingObject(const Subscription& subscription) const;
    SQLiteStatement removeUsingId(int id) const;
    // The preference text and the time of its change (stored as decimal text).
    SQLiteStatement updatePreferences(int id, const std::string& prefs, double syncId) const;

    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& work() const { return column("work"); }
    const SQLiteColumn& progress() const { return column("progress"); }
    const SQLiteColumn& unlock_stickers() const { return column("unlock_stickers"); }
    const SQLiteColumn& unlock_wallpapers() const { return column("unlock_wallpapers"); }
    const SQLiteColumn& unlock_buddies() const { return column("unlock_buddies"); }
    const SQLiteColumn& app_prefs() const { return column("app_prefs"); }
    const SQLiteColumn& app_sync() const { return column("app_sync"); }
    const SQLiteColumn& history() const { return column("history"); }
    const SQLiteColumn& pp() const { return column("pp"); }
    const SQLiteColumn& complete() const { return column("complete"); }
};

} // namespace qv
