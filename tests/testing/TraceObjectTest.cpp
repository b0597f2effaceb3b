/*
 * Builds small Json records, passes each to a fresh TraceObject and compares the whole returned
 * text, so a changed space, line break or type word fails. Each entry starts with a carriage
 * return and line feed, then an indent that grows by 12 spaces per level. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Json.h"
#include "testing/TraceObject.h"

using qv::Json;
using qv::TraceObject;

namespace {

// pad(12) is the indent of a record's own entries and pad(24) that of entries one level down.
std::string pad(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(TraceObject, dumpsKeysValuesAndTypesByLevel)
{
    Json record = Json::object();
    record["a"] = "x,y";
    record["b"] = Json::array({1, 2});
    // The one comma in "x,y" gives commaSeparations:2, since the parts are counted; k's text below
    // has no comma and shows no such count.
    EXPECT_EQ(TraceObject().getTrace(record), "\r\n" + pad(12) + "[a] = x,y (type:string length:3 commaSeparations:2)" +
                                                  "\r\n" + pad(12) + "[b] = 1,2 (type:object)" + "\r\n" + pad(24) +
                                                  "[0] = 1 (type:number)" + "\r\n" + pad(24) +
                                                  "[1] = 2 (type:number)");
}

TEST(TraceObject, valuesAsScriptTextShowsThem)
{
    Json record = Json::object();
    record["n"] = nullptr;
    record["f"] = 2.0;
    record["h"] = 0.5;
    record["t"] = true;
    // The accented letter takes two bytes in UTF-8 but is listed with length 1, so characters are
    // counted.
    record["o"] = Json{{"k", "\u00e9"}};
    EXPECT_EQ(TraceObject().getTrace(record), "\r\n" + pad(12) + "[n] = null (type:object)" + "\r\n" + pad(12) +
                                                  "[f] = 2 (type:number)" + "\r\n" + pad(12) +
                                                  "[h] = 0.5 (type:number)" + "\r\n" + pad(12) +
                                                  "[t] = true (type:boolean)" + "\r\n" + pad(12) +
                                                  "[o] = [object Object] (type:object)" + "\r\n" + pad(24) +
                                                  "[k] = \u00e9 (type:string length:1)");
}

// Whole numbers of a stored row or a reply are written in digits up to 1e21,
// well beyond what a long long holds.
TEST(TraceObject, largeWholeNumbersAreWrittenInDigits)
{
    // Negative zero loses its sign, 1e19 already exceeds a long long, and 1e21 is the first value
    // here written with an exponent.
    for (const auto& [number, text] : std::vector<std::pair<double, std::string>>{
             {-0.0, "0"},
             {9007199254740992.0, "9007199254740992"},
             {1e19, "10000000000000000000"},
             {-5e19, "-50000000000000000000"},
             {1e20, "100000000000000000000"},
             {1e21, "1e+21"}}) {
        Json record = Json::object();
        record["n"] = number;
        EXPECT_EQ(TraceObject().getTrace(record), "\r\n" + pad(12) + "[n] = " + text + " (type:number)") << text;
    }
}

TEST(TraceObject, emptyRecordsAndTextsListNothing)
{
    EXPECT_EQ(TraceObject().getTrace(Json::object()), "");
    EXPECT_EQ(TraceObject().getTrace(Json("text")), "");
    EXPECT_EQ(TraceObject().getTrace(Json(nullptr)), "");
}

} // namespace
