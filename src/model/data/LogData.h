#pragma once

#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One diagnostic record waiting for upload. client is not kept: it describes
// the running build and device each time it is read.
class LogData : public FieldRecord<LogData> {
public:
    std::string logCode;
    std::string logDescription;
    std::string username;
    std::string parentEmail;
    std::string studentID;
    std::string subscriptionID;
    std::string lti;
    std::string eventDate;

    // "[native] PC v4.0.889,<os>,<cpu>,64bit,960x550@120dpi"
    std::string client() const;

    static const FieldTable<LogData>& fieldTable();
};

} // namespace qv
