/*
 * Pins down the rules by which records take values from Json objects and database rows. A small
 * Probe record with one field per kind isolates the conversions, and the later tests apply the
 * same fills to real records such as Grade, Student and Subscription. There are two Json fills:
 * the plain one, and one that also converts dates and treats texts for flags differently. The row
 * fill must agree with the plain Json fill, and Subscription adds a lookup that can keep locally
 * held preferences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <variant>

#include "model/data/AnswerData.h"
#include "model/data/Grade.h"
#include "model/data/Student.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "platform/codec/Json.h"
#include "utils/DateUtils.h"

using namespace qv;

namespace {

// A record with one field of each kind, to see the conversions alone.
class Probe : public FieldRecord<Probe> {
public:
    // The starting values of the numbers and texts differ from what a null converts to (0, empty
    // or absent), so a field left alone can be told from one filled with an empty value.
    std::int32_t n = -1;
    double r = -1;
    std::string s = "start";
    std::optional<std::string> o = "start";
    bool b = false;

    // The fill finds fields through this table of names and member pointers; a key that is not
    // listed here can't be written. The table is built once, on first use, and shared by all Probe
    // objects.
    static const FieldTable<Probe>& fieldTable()
    {
        static const FieldTable<Probe> table{
            {"n", &Probe::n}, {"r", &Probe::r}, {"s", &Probe::s}, {"o", &Probe::o}, {"b", &Probe::b}};
        return table;
    }
};

// Returns a fresh Probe for each text, so no case sees what an earlier one stored. The flag picks
// between the plain and the date fill.
Probe filled(const char* json, bool withDates = false)
{
    Probe p;
    if (withDates)
        p.setFieldsAndConvertDatesFromObject(Json::parse(json));
    else
        p.setFieldsFromObject(Json::parse(json));
    return p;
}

TEST(DataContainer, integerFieldsConvertNumbersTextsAndFlags)
{
    // A text is read as a number first and then cut to 32 bits. " 12 " gives 12, "12abc" is no
    // number and gives 0, 3.9 and -3.9 lose their fractions, and 4294967297, which is 2^32 + 1,
    // wraps to 1.
    struct Case {
        const char* json;
        std::int32_t n;
    } cases[] = {
        {R"({"n": 12})", 12},
        {R"({"n": "12"})", 12},
        {R"({"n": " 12 "})", 12},
        {R"({"n": "abc"})", 0},
        {R"({"n": "12abc"})", 0},
        {R"({"n": ""})", 0},
        {R"({"n": 3.9})", 3},
        {R"({"n": -3.9})", -3},
        {R"({"n": true})", 1},
        {R"({"n": null})", 0},
        {R"({"n": 4294967297})", 1},
        {R"({"n": [1]})", -1}, // a list cannot be stored: the field stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(filled(c.json).n, c.n) << c.json;
}

TEST(DataContainer, realAndTextFields)
{
    EXPECT_EQ(filled(R"({"r": "2.5"})").r, 2.5);
    // A real field can hold NaN, so unreadable text stays recognisable here, whereas an integer
    // field turns it into 0. Empty text and null are 0 in both.
    EXPECT_TRUE(std::isnan(filled(R"({"r": "abc"})").r));
    EXPECT_EQ(filled(R"({"r": ""})").r, 0);
    EXPECT_EQ(filled(R"({"r": null})").r, 0);
    // Numbers become text without an exponent or a needless fraction, so a millisecond stamp keeps
    // all its digits and 3.0 is written as "3".
    EXPECT_EQ(filled(R"({"s": 1700000000000})").s, "1700000000000");
    EXPECT_EQ(filled(R"({"s": 0.5})").s, "0.5");
    EXPECT_EQ(filled(R"({"s": 3.0})").s, "3");
    EXPECT_EQ(filled(R"({"s": false})").s, "false");
    EXPECT_EQ(filled(R"({"s": null})").s, "");
    // Null empties an optional text but turns a plain one into "", so only the optional field can
    // tell null from an empty text.
    EXPECT_FALSE(filled(R"({"o": null})").o.has_value());
    EXPECT_EQ(filled(R"({"o": "it's"})").o, "it's");
}

TEST(DataContainer, booleanFieldsTakeNumbersAsNumbersOnlyInThePlainFill)
{
    // The two expected columns differ for "0" and " ". The plain fill reads them as the number 0,
    // hence false; the date fill sees a non-empty text, hence true. "false" is true in both,
    // because it is neither empty nor the number 0.
    struct Case {
        const char* json;
        bool plain;
        bool withDates;
    } cases[] = {
        {R"({"b": 1})", true, true},
        {R"({"b": "1"})", true, true},
        {R"({"b": true})", true, true},
        {R"({"b": 0})", false, false},
        {R"({"b": "0"})", false, true}, // a non-empty text is true by the general rule
        {R"({"b": ""})", false, false},
        {R"({"b": " "})", false, true},
        {R"({"b": null})", false, false},
        {R"({"b": false})", false, false},
        {R"({"b": "false"})", true, true},
        {R"({"b": {}})", true, true},
    };
    for (const auto& c : cases) {
        // Each text goes through both fills, so a change that merges their flag rules fails on the
        // rows where the columns differ.
        EXPECT_EQ(filled(c.json).b, c.plain) << c.json;
        EXPECT_EQ(filled(c.json, true).b, c.withDates) << c.json;
    }
}

// A row read from the database as a table fills a record exactly as the same
// row read as a Json record (a number as a number, a blob as binary) does.
TEST(DataContainer, aStoredRowFillsTheFieldsAsItsRecordDoes)
{
    using platform::SqlValue;
    // The list covers null, whole numbers, reals, texts and blobs, with the awkward values of
    // each: zero, a number beyond 32 bits, negative fractions, padded and empty text, and an empty
    // blob.
    const SqlValue values[] = {nullptr, std::int64_t(12), std::int64_t(0), std::int64_t(-4294967297), 3.9, -0.5,
        std::string("12"), std::string(" 7 "), std::string("0"), std::string("abc"), std::string(),
        platform::SqlBlob{1, 2}, platform::SqlBlob{}};
    for (const auto& value : values) {
        Json cell = std::visit(
            [](const auto& v) -> Json {
                using T = std::decay_t<decltype(v)>;
                // Blobs need their own branch, because the general conversion would turn the bytes
                // into a list of numbers and not into a binary value.
                if constexpr (std::is_same_v<T, platform::SqlBlob>)
                    return Json::binary(v);
                else
                    return Json(v);
            },
            value);
        // The cells lie in one flat list, row after row, so six names and six values make a single
        // row. No field is called "other", and both fills have to pass over it.
        platform::SqlRows rows{{"n", "r", "s", "o", "b", "other"}, {value, value, value, value, value, value}};
        Json record = Json::object();
        for (const auto& name : rows.columns)
            record[name] = cell;
        Probe fromRow, fromRecord;
        fromRow.setFieldsFromRow(rows, 0);
        fromRecord.setFieldsFromObject(record);
        EXPECT_EQ(fromRow.n, fromRecord.n) << cell.dump();
        // NaN is not equal to itself, so two NaN results must be accepted separately; "abc" is
        // such a value.
        EXPECT_TRUE(fromRow.r == fromRecord.r || (std::isnan(fromRow.r) && std::isnan(fromRecord.r))) << cell.dump();
        EXPECT_EQ(fromRow.s, fromRecord.s) << cell.dump();
        EXPECT_EQ(fromRow.o, fromRecord.o) << cell.dump();
        EXPECT_EQ(fromRow.b, fromRecord.b) << cell.dump();
    }
    // A row beyond the table changes nothing.
    Probe untouched;
    // Rows count from 0, so index 1 lies just past this table of one row. The call returns without
    // a change and doesn't read beyond the cells.
    untouched.setFieldsFromRow(platform::SqlRows{{"n"}, {std::int64_t(5)}}, 1);
    EXPECT_EQ(untouched.n, -1);
}

TEST(DataContainer, keysWithoutAWritableFieldChangeNothing)
{
    // Names are matched by case: "N" does not reach the field n, which takes the 2 from its own
    // key.
    Probe p = filled(R"({"unknown": 5, "N": 7, "n": 2})");
    EXPECT_EQ(p.n, 2);
    EXPECT_EQ(p.r, -1);

    // Answers are set once; a fill leaves them as they are but they read by name.
    AnswerData a(7, 3, "QV.PC.L012", "P03", "x", true, 1, std::string("2024-03-05 19:20:00"));
    a.setFieldsFromObject(Json::parse(R"({"student_id": 99, "answer": "changed"})"));
    EXPECT_EQ(a.student_id(), 7);
    EXPECT_EQ(a.answer(), "x");
    EXPECT_EQ(a.getField("answer"), FieldValue(std::string("x")));
    // Two kinds of nothing are kept apart. A known field without a value gives a result holding an
    // empty optional, while an unknown name gives no result at all.
    EXPECT_EQ(a.getField("datestarted"), FieldValue(std::optional<std::string>()));
    EXPECT_FALSE(a.getField("nothing").has_value());

    // Not an object: nothing happens.
    Probe q;
    q.setFieldsFromObject(Json::array({1, 2}));
    EXPECT_EQ(q.n, -1);
}

TEST(DataContainer, derivedRecordsFindTheirBasesFields)
{
    Grade g;
    // One fill has to reach the fields a record declares itself and those it inherits, with the
    // same conversions: the text "17" arrives as the number 17.
    g.setFieldsFromObject(Json::parse(R"({"qnum": 3, "lnum": 4, "isQuiz": 1, "locallastmod": "17", "score": "88"})"));
    EXPECT_EQ(g.qnum, 3);
    EXPECT_EQ(g.lnum, 4);
    EXPECT_TRUE(g.isQuiz);
    EXPECT_EQ(g.locallastmod, 17);
    EXPECT_EQ(g.score, 88);

    StudentSubscription s;
    s.setFieldsFromObject(Json::parse(R"({"firstname": "Ann", "onDevice": 1, "subscriptionId": 5})"));
    EXPECT_EQ(s.firstname, "Ann");
    EXPECT_TRUE(s.onDevice);
    EXPECT_EQ(s.subscriptionId, 5);
}

TEST(DataContainer, dateFieldsAreConvertedOnlyByTheDateFill)
{
    // The expected stamp comes from DateUtils, so the test doesn't depend on how that function
    // places midnight.
    double may14 = DateUtils::getFlashTimeFromServerDateString("2010-05-14");
    Student s;
    s.setFieldsAndConvertDatesFromObject(Json::parse(R"({"dob": "2010-05-14", "firstname": "Ann"})"));
    EXPECT_EQ(s.dob, may14);
    EXPECT_EQ(s.firstname, "Ann");
    s.setFieldsAndConvertDatesFromObject(Json::parse(R"({"dob": "2010-05-14 08:30:00"})"));
    // Only the day counts for this field: adding 08:30:00 gives the same stamp as the bare date.
    EXPECT_EQ(s.dob, may14);
    s.setFieldsAndConvertDatesFromObject(Json::parse(R"({"dob": ""})"));
    // An empty date overwrites the earlier one with NaN; it does not leave the old value standing.
    EXPECT_TRUE(std::isnan(s.dob));

    // A database row carries milliseconds and is filled without conversion.
    Student row;
    row.setFieldsFromObject(Json::parse(R"({"dob": 1273795200000})"));
    EXPECT_EQ(row.dob, 1273795200000.0);
}

// The preferences held in memory win over the server's only when their
// stamp is later, and keep that stamp (the server has not taken them yet);
// equal stamps and unknown enrolments take the server's.
TEST(DataContainer, heldPreferencesWinOnlyWithALaterStamp)
{
    // Stands in for the preferences in memory: enrolment 5 has some with stamp 2000, and any other
    // id has none.
    auto held = [](std::int32_t id) -> std::optional<DataContainer::HeldPreferences> {
        if (id == 5)
            return DataContainer::HeldPreferences{2000, "local"};
        return std::nullopt;
    };
    // The second case puts the stamp before the id, so the decision can't depend on key order and
    // has to wait until all keys are read. The last one sends id and stamp as texts, which must be
    // converted before they are looked up and compared.
    struct Case {
        const char* json;
        const char* prefs;
        double sync;
    } cases[] = {
        {R"({"id": 5, "app_prefs": "server", "app_sync": 1000})", "local", 2000},
        {R"({"app_sync": 1000, "id": 5, "app_prefs": "server"})", "local", 2000},
        {R"({"id": 5, "app_prefs": "server", "app_sync": 2000})", "server", 2000},
        {R"({"id": 5, "app_prefs": "server", "app_sync": 3000})", "server", 3000},
        {R"({"id": 6, "app_prefs": "server", "app_sync": 1})", "server", 1},
        {R"({"id": "5", "app_prefs": "server", "app_sync": "1000"})", "local", 2000},
    };
    for (const auto& c : cases) {
        Subscription s;
        s.setFieldsAndConvertDatesFromObject(Json::parse(c.json), held);
        EXPECT_EQ(s.app_prefs, c.prefs) << c.json;
        EXPECT_EQ(s.app_sync, c.sync) << c.json;
    }
    // Without a lookup the server's preferences are stored whatever their stamp, even one as low
    // as 1.
    Subscription noLookup;
    noLookup.setFieldsAndConvertDatesFromObject(Json::parse(R"({"id": 5, "app_prefs": "server", "app_sync": 1})"));
    EXPECT_EQ(noLookup.app_prefs, "server");
}

} // namespace
