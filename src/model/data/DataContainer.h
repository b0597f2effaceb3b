#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/sqlite/SqlRows.h"

namespace qv {

// A field of a record reached by its name: where it lives (FieldRef) or a
// copy of its value (FieldValue). Texts that may be absent are optional.
using FieldRef = std::variant<std::monostate, std::int32_t*, double*, std::string*, std::optional<std::string>*, bool*>;
using FieldValue = std::variant<std::int32_t, double, std::string, std::optional<std::string>, bool>;

// The base of the records that fill themselves from a server object or a
// database row by field name. Keys without a field, read-only fields and
// values that cannot be stored are skipped one by one; a fill never fails.
// Each record lists its fields once in a FieldTable (see FieldRecord).
class DataContainer {
public:
    // The preferences of an enrolment held in memory, which win over the
    // server's when their stamp is later.
    struct HeldPreferences {
        double app_sync = 0;
        std::string app_prefs;
    };
    using HeldPreferencesLookup = std::function<std::optional<HeldPreferences>(std::int32_t id)>;

    virtual ~DataContainer() = default;

    // Copies every value onto the field of the same name; a Boolean field
    // takes any value that reads as a number as "not 0".
    void setFieldsFromObject(const Json& source);
    // The same for one row of a table read from the database, column by
    // column, with the same conversions its Json record would get.
    void setFieldsFromRow(const platform::SqlRows& rows, std::size_t row);
    // Copies every value, converting the date fields from server date text to
    // milliseconds and keeping the held preferences and their stamp when they
    // are newer (not yet on the server); no number rule for Boolean fields.
    void setFieldsAndConvertDatesFromObject(const Json& source, const HeldPreferencesLookup& held = {});

    // The value of a field, read-only ones included; none when the record has
    // no field of that name.
    std::optional<FieldValue> getField(std::string_view name) const;

protected:
    DataContainer() = default;
    DataContainer(const DataContainer&) = default;
    DataContainer(DataContainer&&) = default;
    DataContainer& operator=(const DataContainer&) = default;
    DataContainer& operator=(DataContainer&&) = default;

    // When the key is a date field: stores the milliseconds and answers true.
    bool detectAndConvertDateField(const std::string& key, const Json& value);

    // The field of that name; monostate when there is none, or when it is
    // read-only and forWriting is set. Records chain to their base.
    virtual FieldRef fieldRef(std::string_view name, bool forWriting);

    std::string DATE_FIELDS;

private:
    void copyValue(const std::string& key, const Json& value, bool numberRuleForBooleans);

    std::vector<std::string> _dateFields;
};

// The fields of one record class, by name.
template <class Record>
class FieldTable {
public:
    using Member = std::variant<std::int32_t Record::*, double Record::*, std::string Record::*,
        std::optional<std::string> Record::*, bool Record::*>;
    struct Entry {
        std::string_view name;
        Member member;
        bool writable = true;
    };

    // Kept sorted by name for the lookup (a configuration row has some sixty
    // fields and every saved row reads each column by name); among equal
    // names the first listed wins.
    FieldTable(std::initializer_list<Entry> entries) : _entries(entries)
    {
        std::stable_sort(_entries.begin(), _entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
    }

    // The field of that name; null when the table has none.
    const Entry* entry(std::string_view name) const
    {
        auto e = std::lower_bound(_entries.begin(), _entries.end(), name,
            [](const Entry& entry, std::string_view n) { return entry.name < n; });
        return e != _entries.end() && e->name == name ? &*e : nullptr;
    }

    // Where the entry's field lives in the record; monostate when it is
    // read-only and asked for writing.
    static FieldRef ref(Record& record, const Entry& e, bool forWriting)
    {
        if (forWriting && !e.writable)
            return noField();
        return std::visit([&](auto member) -> FieldRef { return &(record.*member); }, e.member);
    }

private:
    // A copy of a static: a fresh {} leaves the pointer storage unset, which
    // GCC's optimiser reports as maybe used uninitialized.
    static FieldRef noField()
    {
        static const FieldRef none;
        return none;
    }

    std::vector<Entry> _entries;
};

// Connects a record's static fieldTable() to the lookup by name, after which
// the base's own fields are searched.
template <class Derived, class Base = DataContainer>
class FieldRecord : public Base {
public:
    using Base::Base;

protected:
    FieldRef fieldRef(std::string_view name, bool forWriting) override
    {
        using Table = std::remove_cvref_t<decltype(Derived::fieldTable())>;
        if (const auto* e = Derived::fieldTable().entry(name))
            return Table::ref(static_cast<Derived&>(*this), *e, forWriting);
        return Base::fieldRef(name, forWriting);
    }
};

} // namespace qv
