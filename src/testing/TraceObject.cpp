/*
 * Renders nested JSON as text by walking it depth first and appending one line per entry to the
 * shared buffer _out. walk takes the wording of type, value and length from the helpers, then goes
 * into values typed "object". getTrace empties the buffer before its walk and explode after, so no
 * earlier text gets into a result.
 */
#include "testing/TraceObject.h"

#include <cmath>
#include <cstdio>

#include "platform/codec/Json.h"

namespace qv {

namespace {

const char* typeName(const Json& v)
{
    if (v.is_string())
        return "string";
    if (v.is_number())
        return "number";
    if (v.is_boolean())
        return "boolean";
    if (v.is_discarded())
        return "undefined";
    // Lists, records and null all end here, as with the script's typeof.
    return "object";
}

std::string numberText(const Json& v)
{
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isnan(d))
            return "NaN";
        if (std::isinf(d))
            return d > 0 ? "Infinity" : "-Infinity";
        // Written out in digits, as script text does below 1e21; most of
        // that range is beyond a long long, so no integer conversion.
        if (d == std::floor(d) && std::fabs(d) < 1e21) {
            char text[32];
            // At most 21 digits, a sign and the terminator, which fits the 32 bytes; the test for
            // zero turns -0 into "0".
            std::snprintf(text, sizeof text, "%.0f", d == 0 ? 0.0 : d);
            return text;
        }
    }
    return v.dump();
}

// The value as script text would show it: lists joined by ",", records "[object Object]".
std::string valueText(const Json& v, bool inList = false)
{
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return numberText(v);
    if (v.is_boolean())
        return v.get<bool>() ? "true" : "false";
    // Inside a list null is empty: [1,null,2] gives "1,,2".
    if (v.is_null())
        return inList ? "" : "null";
    if (v.is_array()) {
        std::string out;
        bool first = true;
        for (const auto& e : v) {
            if (!first)
                out += ",";
            first = false;
            out += valueText(e, true);
        }
        return out;
    }
    return "[object Object]";
}

// Length in 16-bit units, as the script counted it.
size_t unitLength(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes are skipped and a four-byte lead counts as two units, a surrogate
        // pair: a two-byte letter adds 1, a four-byte emoji adds 2.
        if ((c & 0xC0) != 0x80)
            n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

} // namespace

std::string TraceObject::getTrace(const Json& object)
{
    _out.clear();
    walk(object, 1);
    return _out;
}

void TraceObject::explode(const Json& object)
{
    walk(object, 1);
    _out.clear();
}

void TraceObject::walk(const Json& object, int level)
{
    if (!object.is_object() && !object.is_array())
        return;
    size_t index = 0;
    for (auto it = object.begin(); it != object.end(); ++it, ++index) {
        const Json& value = *it;
        std::string key = object.is_object() ? it.key() : std::to_string(index);
        std::string type = typeName(value);
        // {"a":"x,y"} gives, after the break and 12 spaces, "[a] = x,y (type:string length:3
        // commaSeparations:2)"; a level deeper adds 12 more spaces.
        _out += "\r\n" + std::string(static_cast<size_t>(12 * level), ' ') + "[" + key + "] = " + valueText(value) +
                " (type:" + type;
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            _out += " length:" + std::to_string(unitLength(s));
            if (s.find(',') != std::string::npos) {
                size_t pieces = 1;
                for (char c : s)
                    pieces += c == ',';
                _out += " commaSeparations:" + std::to_string(pieces);
            }
        }
        _out += ")";
        // Null is typed "object" too; the check at the top of walk ends that call at once.
        if (type == "object")
            walk(value, level + 1);
    }
}

} // namespace qv
