#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Communications.h"
#include "platform/codec/Json.h"

// Fields of the server's replies and the database's rows as the grade store reads them.
namespace qv::gradereplies {

inline const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A column as text: numbers in their JSON form, none when missing or null.
inline std::optional<std::string> textOf(const Json& row, const char* key)
{
    const Json* v = member(row, key);
    if (!v || v->is_null())
        return std::nullopt;
    return v->is_string() ? v->get<std::string>() : v->dump();
}

inline bool replySucceeded(const Json& reply) { return Communications::replySucceeded(reply); }

} // namespace qv::gradereplies
