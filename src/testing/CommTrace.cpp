/*
 * Hands an exchange's data to a temporary TraceObject, which is not even built while the Config
 * switch is off.
 */
#include "testing/CommTrace.h"

#include "constants/Config.h"
#include "testing/TraceObject.h"

namespace qv {

void CommTrace::report(std::string_view className, std::string_view caller, bool isResponse,
                       std::string_view addressOrCommand, const Json& data)
{
    if (!Config::TRACE_COMM_DETAILS)
        return;
    TraceObject().explode(data);
}

} // namespace qv
