#pragma once

#include <cstdint>
#include <string>

#include "model/data/Student.h"

namespace qv {

// A student as the accounts keep it: with its place on this device and its
// enrolment.
class StudentSubscription : public FieldRecord<StudentSubscription, Student> {
public:
    bool onDevice = false;
    std::string preferencesRawData;
    double prefSyncID = -1; // time of the last local preferences save; -1 none this run
    std::int32_t subscriptionId = 0;

    // The login name: the nickname, or the first name when it is empty.
    const std::string& userName() const { return nickname.empty() ? firstname : nickname; }

    static const FieldTable<StudentSubscription>& fieldTable();
};

} // namespace qv
