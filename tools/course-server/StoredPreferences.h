#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Json.h"

namespace qv::courseserver {

// A student's preference text as the device keeps it in the enrolment (the
// JSON object, escaped or plain), read the way the device reads it.
class StoredPreferences {
public:
    // The object of the text; an empty text is an empty object; none when
    // the text is not a JSON object.
    static std::optional<Json> parse(const std::string& text);
    // A switch: absent or null gives the default; a non-zero number or a
    // non-empty text counts as on.
    static bool flag(const Json& prefs, const char* key, bool fallback);
    // Whether a wrong first try leaves a second one open, by the parent's
    // switch for lessons or for tests (on when the text does not read).
    static bool secondChances(const std::string& text, bool quiz);
    // The settings that only the parent's editor writes and whose values
    // differ between the two objects, a missing value taken as its default.
    static std::vector<std::string> parentSettingsChanged(const Json& before, const Json& after);
};

} // namespace qv::courseserver
