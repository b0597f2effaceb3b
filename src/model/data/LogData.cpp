/*
 * Describes the build and device as one comma-separated text and pairs the names of a diagnostic
 * record's fields with its members. The description has no entry in the table, so code that needs
 * it must call client() as well.
 */
#include "model/data/LogData.h"

#include "constants/Config.h"
#include "model/data/NumberText.h"
#include "platform/device/DeviceInfo.h"

namespace qv {

std::string LogData::client() const
{
    using platform::DeviceInfo;
    // The dpi goes through NumberText so that 120.0 shows as "120"; std::to_string of a double
    // would give "120.000000".
    return "[native] " + Config::COURSE_ID + " v" + std::string(Config::VERSION_BUILD) + "," + DeviceInfo::osName()
        + "," + DeviceInfo::cpuArchitecture() + "," + std::to_string(DeviceInfo::addressSize()) + "bit,"
        + std::to_string(DeviceInfo::screenWidth()) + "x" + std::to_string(DeviceInfo::screenHeight()) + "@"
        + NumberText::format(DeviceInfo::screenDpi()) + "dpi";
}

const FieldTable<LogData>& LogData::fieldTable()
{
    static const FieldTable<LogData> table{
        {"logCode", &LogData::logCode},
        {"logDescription", &LogData::logDescription},
        {"username", &LogData::username},
        {"parentEmail", &LogData::parentEmail},
        {"studentID", &LogData::studentID},
        {"subscriptionID", &LogData::subscriptionID},
        {"lti", &LogData::lti},
        {"eventDate", &LogData::eventDate},
    };
    return table;
}

} // namespace qv
