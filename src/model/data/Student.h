#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One student of the parent's account, as the account data and the
// "student" table carry it. Filled with date conversion, dob arrives as
// server date text and is kept in milliseconds.
class Student : public FieldRecord<Student> {
public:
    Student() { DATE_FIELDS = "dob"; }

    std::int32_t id = -1;
    std::int32_t parent_id = -1;
    std::string firstname;
    std::string nickname;
    std::string lastname;
    std::string password;
    std::int32_t sex = -1; // Gender codes: 0 neutral, 1 boy, 2 girl
    double dob = -1;
    std::string history; // not stored on the device

    static const FieldTable<Student>& fieldTable();
};

} // namespace qv
