#pragma once

#include "model/data/Student.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The parent's students. The password column holds the stored form made by
// the account save, never the password; its value is hidden in the display
// text so that no log carries it.
class StudentTable : public SQLiteTable {
public:
    StudentTable();

    SQLiteStatement insertUsingObject(const Student& student) const;
    SQLiteStatement removeUsingId(int id) const;
    // id and password of every student whose first name or nickname is the
    // typed name, letter case included; the password test is the caller's.
    SQLiteStatement selectIdUsingLogin(const std::string& name) const;

    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& parent_id() const { return column("parent_id"); }
    const SQLiteColumn& firstname() const { return column("firstname"); }
    const SQLiteColumn& nickname() const { return column("nickname"); }
    const SQLiteColumn& lastname() const { return column("lastname"); }
    const SQLiteColumn& password() const { return column("password"); }
    const SQLiteColumn& sex() const { return column("sex"); }
    const SQLiteColumn& dob() const { return column("dob"); }
};

} // namespace qv
