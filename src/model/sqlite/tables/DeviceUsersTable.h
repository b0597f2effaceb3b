#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The students the parent chose for this device.
class DeviceUsersTable : public SQLiteTable {
public:
    DeviceUsersTable();

    // Rows of the students chosen for this device.
    SQLiteStatement selectActive() const;

    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& ondevice() const { return column("ondevice"); }
};

} // namespace qv
