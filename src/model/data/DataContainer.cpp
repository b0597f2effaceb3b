/*
 * Fills a record's fields by name from a Json object or an SQL row, and reads them back by name.
 * Each name goes through fieldRef, which gives a typed pointer or monostate, and store converts
 * the value to suit that pointer. asNumber, asText, truthy and isNull exist once for Json and once
 * for SqlValue, so one store template serves both sources. The variant that converts dates also
 * decides whether locally held preferences outlast the downloaded ones.
 */
#include "model/data/DataContainer.h"

#include <cmath>

#include "model/data/NumberText.h"
#include "platform/codec/Json.h"
#include "utils/DateUtils.h"

namespace qv {

namespace {

// nullopt means that the value has no number form, and store then leaves a number field as it was.
// Null does have one: it counts as 0.
std::optional<double> asNumber(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return NumberText::parse(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_null())
        return 0.0;
    return std::nullopt; // objects and lists are no numbers
}

std::optional<std::string> asText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // Integers are written out directly, because a detour through double would lose digits beyond
    // 2^53.
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number())
        return NumberText::format(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return std::nullopt;
}

// The general truth rule of the runtime.
bool truthy(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_null())
        return false;
    if (value.is_number()) {
        double d = value.get<double>();
        return d != 0 && !std::isnan(d);
    }
    // Only the length counts here, so the texts "0" and "false" are both true.
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    return true;
}

bool isNull(const Json& value) { return value.is_null(); }

// A stored value read by the same rules as its Json record would be.
std::optional<double> asNumber(const platform::SqlValue& value)
{
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* t = std::get_if<std::string>(&value))
        return NumberText::parse(*t);
    if (std::holds_alternative<std::nullptr_t>(value))
        return 0.0;
    return std::nullopt; // a blob is no number
}

std::optional<std::string> asText(const platform::SqlValue& value)
{
    if (const auto* t = std::get_if<std::string>(&value))
        return *t;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return NumberText::format(*d);
    return std::nullopt;
}

bool truthy(const platform::SqlValue& value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return false;
    if (const auto* t = std::get_if<std::string>(&value))
        return !t->empty();
    // Null and text are dealt with above, so this sees integers and doubles; a blob gives no
    // number and falls through to true.
    if (auto n = asNumber(value))
        return *n != 0 && !std::isnan(*n);
    return true;
}

bool isNull(const platform::SqlValue& value) { return std::holds_alternative<std::nullptr_t>(value); }

// Stores a value in the field ref points to, converted to the field's type.
template <class Value>
void store(const FieldRef& ref, const Value& value, bool numberRuleForBooleans)
{
    // get_if yields a pointer to the stored field pointer, hence the double dereference. A
    // monostate ref matches no branch, so a value for an unknown name is dropped without an error.
    if (auto* i = std::get_if<std::int32_t*>(&ref)) {
        if (auto n = asNumber(value))
            **i = NumberText::toInt32(*n);
    } else if (auto* d = std::get_if<double*>(&ref)) {
        if (auto n = asNumber(value))
            **d = *n;
    } else if (auto* s = std::get_if<std::string*>(&ref)) {
        // Null empties a plain string but resets an optional one, so only the optional can tell
        // null from "". A list or object has no text form and leaves either as it was.
        if (isNull(value))
            (*s)->clear();
        else if (auto t = asText(value))
            **s = *t;
    } else if (auto* o = std::get_if<std::optional<std::string>*>(&ref)) {
        if (isNull(value))
            (*o)->reset();
        else if (auto t = asText(value))
            **o = *t;
    } else if (auto* b = std::get_if<bool*>(&ref)) {
        // The flag matters for text alone: a "0" that parses as 0 gives false under the number
        // rule but true under truthy. Text without a usable number falls back to truthy, where it
        // is true unless empty.
        auto n = numberRuleForBooleans ? asNumber(value) : std::nullopt;
        if (n && !std::isnan(*n))
            **b = *n != 0;
        else
            **b = truthy(value);
    }
}

} // namespace

void DataContainer::setFieldsFromObject(const Json& source)
{
    // Anything but an object is ignored, and fields that the object does not name keep their
    // values.
    if (!source.is_object())
        return;
    for (auto it = source.begin(); it != source.end(); ++it)
        copyValue(it.key(), it.value(), true);
}

void DataContainer::setFieldsFromRow(const platform::SqlRows& rows, std::size_t row)
{
    if (row >= rows.rowCount())
        return;
    // Columns are matched by name, not by position, so their order in the query does not matter.
    for (std::size_t i = 0; i < rows.columns.size(); ++i)
        store(fieldRef(rows.columns[i], true), rows.at(row, i), true);
}

// Each key takes one of three ways: a date field is converted, app_prefs may be replaced by the
// held copy, and the rest is copied under the plain truth rule for booleans.
void DataContainer::setFieldsAndConvertDatesFromObject(const Json& source, const HeldPreferencesLookup& held)
{
    if (!source.is_object())
        return;
    _dateFields.clear();
    std::string_view all = DATE_FIELDS;
    // Cuts the list at its commas: "a,b" gives "a" and leaves "b", then finds no comma, takes "b"
    // and ends with an empty view.
    while (!all.empty()) {
        size_t comma = all.find(',');
        _dateFields.emplace_back(all.substr(0, comma));
        all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 1);
    }

    // Written only after the loop, since the source's own app_sync is a separate key that may come
    // later. With a held stamp of 200 against 100, the loop may store 100 and the last step puts
    // 200 back.
    std::optional<double> keptSync;
    for (auto it = source.begin(); it != source.end(); ++it) {
        const std::string& key = it.key();
        if (detectAndConvertDateField(key, it.value()))
            continue;
        if (key == "app_prefs" && held) {
            // contains comes first because operator[] on a const object must not be given a
            // missing key. Without a source stamp the held copy is not used.
            auto sourceSync = source.contains("app_sync") ? asNumber(source["app_sync"]) : std::nullopt;
            auto sourceId = source.contains("id") ? asNumber(source["id"]) : std::nullopt;
            auto heldPrefs = held(NumberText::toInt32(sourceId.value_or(NAN)));
            // Only a strictly later local stamp wins; equal stamps take the server's.
            if (heldPrefs && sourceSync && heldPrefs->app_sync > *sourceSync) {
                copyValue(key, Json(heldPrefs->app_prefs), false);
                keptSync = heldPrefs->app_sync;
                continue;
            }
        }
        copyValue(key, it.value(), false);
    }
    // Kept preferences keep their own stamp: it still marks them as not yet
    // on the server, so the next download neither drops them nor misses them.
    if (keptSync)
        copyValue("app_sync", Json(*keptSync), false);
}

std::optional<FieldValue> DataContainer::getField(std::string_view name) const
{
    // fieldRef is not const because it hands out writable pointers; the cast holds here since the
    // value is only read. The writing calls in this file pass true, this one false.
    FieldRef ref = const_cast<DataContainer*>(this)->fieldRef(name, false);
    return std::visit(
        [](auto p) -> std::optional<FieldValue> {
            if constexpr (std::is_same_v<decltype(p), std::monostate>)
                return std::nullopt;
            else
                return FieldValue(*p);
        },
        ref);
}

// Returns true for each name in the date list, even if the record has no such field or one of
// another type, so the caller never stores the raw value instead.
bool DataContainer::detectAndConvertDateField(const std::string& key, const Json& value)
{
    bool isDate = false;
    for (const auto& f : _dateFields)
        isDate = isDate || f == key;
    if (!isDate)
        return false;
    FieldRef ref = fieldRef(key, true);
    // A value that is not text becomes NaN rather than 0, which would read as a real time.
    double ms = value.is_string() ? DateUtils::getFlashTimeFromServerDateString(value.get_ref<const std::string&>())
                                  : std::nan("");
    std::visit(
        [ms](auto p) {
            if constexpr (std::is_same_v<decltype(p), double*>)
                *p = ms;
            else if constexpr (std::is_same_v<decltype(p), std::int32_t*>)
                *p = NumberText::toInt32(ms);
        },
        ref);
    return true;
}

// The base record knows no names and answers each with monostate, which store ignores and getField
// turns into nullopt.
FieldRef DataContainer::fieldRef(std::string_view, bool)
{
    // A copy of a static: a fresh {} leaves the pointer storage unset, which
    // GCC's optimiser reports as maybe used uninitialized in every caller.
    static const FieldRef none;
    return none;
}

void DataContainer::copyValue(const std::string& key, const Json& value, bool numberRuleForBooleans)
{
    // Asks for a writable field, so one closed to filling by name stays as it is.
    store(fieldRef(key, true), value, numberRuleForBooleans);
}

} // namespace qv
