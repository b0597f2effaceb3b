/*
 * Maps the field names of a student to its members; the name "dob" must stay equal to the one the
 * constructor puts in DATE_FIELDS.
 */
#include "model/data/Student.h"

namespace qv {

const FieldTable<Student>& Student::fieldTable()
{
    static const FieldTable<Student> table{
        {"id", &Student::id},
        {"parent_id", &Student::parent_id},
        {"firstname", &Student::firstname},
        {"nickname", &Student::nickname},
        {"lastname", &Student::lastname},
        {"password", &Student::password},
        {"sex", &Student::sex},
        {"dob", &Student::dob},
        {"history", &Student::history},
    };
    return table;
}

} // namespace qv
