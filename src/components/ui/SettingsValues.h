#pragma once

#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"

namespace qv::settings {

// Reads of the toolkit's settings records: a value that is absent, null or
// of the wrong kind (a number that is not a number among them) gives the default.
double number(const Json& data, const char* key, double fallback);
int integer(const Json& data, const char* key, int fallback); // the fraction dropped
bool flag(const Json& data, const char* key, bool fallback);
// An empty text also gives the default.
std::string text(const Json& data, const char* key, const std::string& fallback);
// A record {x, y}; each coordinate on its own.
platform::Point point(const Json& data, const char* key, platform::Point fallback = {});
bool hasNumber(const Json& data, const char* key);

} // namespace qv::settings
