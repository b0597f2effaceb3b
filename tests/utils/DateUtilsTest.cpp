/*
 * Pins DateUtils to exact results by switching the process to a fixed time zone rule for the
 * length of each test. Dates are milliseconds since the epoch in a double, with NaN standing for
 * no date. Inputs and most expected dates come from the same helper, which reads the zone in force
 * at the time of the call, so a Zone has to exist before the first date is built and stay until
 * the last comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "utils/DateUtils.h"

using qv::DateUtils;
using Date = DateUtils::Date;

namespace {

// POSIX zone rules need no zone files: five hours west with summer time from
// the second Sunday of March to the first Sunday of November, and two hours
// east without summer time.
constexpr const char* WEST_WITH_DST = "EST5EDT,M3.2.0/2,M11.1.0/2";
// The number in a POSIX rule is what is added to local time to reach UTC, so its sign looks
// reversed: EET-2 is two hours ahead of UTC and EST5 is five behind.
constexpr const char* EAST_FIXED = "EET-2";

// Holds TZ at a given rule for its lifetime and then puts the earlier state back. The environment
// belongs to the whole process, so two of these must not overlap on different threads.
class Zone {
public:
    explicit Zone(const char* tz)
    {
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has run.
        if (const char* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it a zone already loaded could stay in use.
        tzset();
    }
    ~Zone()
    {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, because an empty
    // TZ is a different setting from a missing one.
    std::optional<std::string> _old;
};

// Builds a date from local clock fields, with months counted from 1.
Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime decide from the zone rules whether summer time applies. With 0, 20:00 on 1 July
    // in the western zone would come out as 01:00 UTC instead of 00:00.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0 + ms;
}

// The zone is a member, so it is in force before the test body runs and is restored after it ends.
struct West : ::testing::Test {
    Zone zone{WEST_WITH_DST};
};
struct East : ::testing::Test {
    Zone zone{EAST_FIXED};
};

TEST_F(West, serverDateTextsAreUtcOutAndLocalMidnightIn)
{
    // 5 March is before the change to summer time, so five hours are added: 14:20 gives 19:20. On
    // 1 July it is four, and 20:00 becomes midnight of the next day.
    EXPECT_EQ(DateUtils::getUTCDateTimeStringForServerCalls(true, local(2024, 3, 5, 14, 20)), "2024-03-05 19:20:00");
    EXPECT_EQ(DateUtils::getUTCDateTimeStringForServerCalls(false, local(2024, 3, 5, 14, 20)), "2024-03-05");
    EXPECT_EQ(DateUtils::getUTCDateTimeStringForServerCalls(true, local(2023, 12, 31, 22, 0)), "2024-01-01 03:00:00");
    EXPECT_EQ(DateUtils::getUTCDateTimeStringForServerCalls(true, local(2024, 7, 1, 20, 0)), "2024-07-02 00:00:00");
    EXPECT_EQ(DateUtils::getDateStringForServerCalls(local(2024, 3, 5, 14, 20)), "2024-03-05");
    // 23:59 here is already 04:59 UTC on the 6th, so the expected text shows that this call keeps
    // the local day.
    EXPECT_EQ(DateUtils::getDateStringForServerCalls(local(2024, 3, 5, 23, 59)), "2024-03-05");

    // Whatever follows the date is dropped, even a Z, and the result is local midnight. The months
    // and days 08 and 09 must be read as decimal, since they are not valid octal numbers.
    const std::pair<const char*, Date> received[] = {
        {"2024-03-05", local(2024, 3, 5)},
        {"2024-03-05 14:20:00", local(2024, 3, 5)},
        {"2024-03-05T14:20:00Z", local(2024, 3, 5)},
        {"2024-08-09", local(2024, 8, 9)},
        {"2024-09-08", local(2024, 9, 8)},
        {"2024-07-04", local(2024, 7, 4)},
    };
    for (const auto& [text, expected] : received)
        EXPECT_EQ(DateUtils::getFlashTimeFromServerDateString(text), expected) << text;
    // NaN is not equal to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(DateUtils::getFlashTimeFromServerDateString("")));
    EXPECT_TRUE(std::isnan(DateUtils::getFlashTimeFromServerDateString("2024-xx-05")));
    EXPECT_TRUE(std::isnan(DateUtils::getFlashTimeFromServerDateString("2024-03")));
    EXPECT_EQ(DateUtils::dateFromServerTime("2024,3,5,14,20,7"), local(2024, 3, 5, 14, 20, 7));
}

TEST_F(West, differencesCountTheLocalWallClock)
{
    struct Case {
        std::string_view unit;
        Date a, b;
        double expected;
    };
    // Units up to a week divide the wall-clock difference and round down, so -1.5 days gives -2.
    // Months count whole months towards zero instead: 10 March 2022 back to 15 March 2020 gives
    // -23, not -24. Years compare the calendar day and ignore the hour, and DAY_OF_WEEK gives 0
    // even for dates a year apart.
    const Case cases[] = {
        // Summer time starts on 10 March 2024: that day has 23 hours and still counts as one.
        {DateUtils::DAY_OF_MONTH, local(2024, 3, 10), local(2024, 3, 11), 1},
        {DateUtils::DAY_OF_MONTH, local(2024, 11, 3), local(2024, 11, 4), 1},
        {DateUtils::HOURS, local(2024, 3, 9, 12), local(2024, 3, 10, 12), 24},
        {DateUtils::HOURS, local(2024, 5, 1, 10, 0), local(2024, 5, 2, 9, 59), 23},
        {DateUtils::DAY_OF_MONTH, local(2024, 5, 2, 12), local(2024, 5, 1), -2}, // -1.5 rounds down
        {DateUtils::WEEK, local(2024, 1, 1), local(2024, 1, 15), 2},
        {DateUtils::MINUTES, local(2024, 1, 1, 0, 0, 30), local(2024, 1, 1, 0, 2), 1},
        {DateUtils::MILLISECONDS, local(2024, 3, 10), local(2024, 3, 11), 86400000},
        {DateUtils::MONTH, local(2024, 1, 31), local(2024, 2, 28), 0},
        {DateUtils::MONTH, local(2020, 3, 15), local(2022, 3, 10), 23},
        {DateUtils::MONTH, local(2020, 3, 15), local(2022, 3, 20), 24},
        {DateUtils::MONTH, local(2022, 3, 10), local(2020, 3, 15), -23},
        {DateUtils::MONTH, local(2020, 11, 15), local(2021, 2, 20), 3},
        {DateUtils::MONTH, local(2020, 1, 15), local(2021, 2, 10), 12},
        {DateUtils::YEAR, local(2020, 3, 15, 10), local(2021, 3, 15, 9), 1},
        {DateUtils::YEAR, local(2020, 3, 15), local(2021, 3, 14), 0},
        {DateUtils::YEAR, local(2021, 3, 14), local(2020, 3, 15), 0},
        {DateUtils::DAY_OF_WEEK, local(2020, 1, 1), local(2021, 1, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateUtils::dateDiff(c.unit, c.a, c.b), c.expected) << c.unit << " " << c.a << " " << c.b;
}

TEST_F(West, addingLetsTheCalendarCarry)
{
    // The month moves first and the surplus days run over: 31 February 2023 is three days past the
    // 28th, hence 3 March. In leap year 2024 it is two days past the 29th.
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::MONTH, 1, local(2023, 1, 31)), local(2023, 3, 3));
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::MONTH, 1, local(2024, 1, 31)), local(2024, 3, 2));
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::WEEK, -1, local(2024, 3, 5, 8)), local(2024, 2, 27, 8));
    // A day of the week is not an amount that can be added, so the date comes back unchanged.
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::DAY_OF_WEEK, 3, local(2024, 3, 5)), local(2024, 3, 5));
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::YEAR, 1, local(2024, 2, 29)), local(2025, 3, 1));
    // Local fields: a day added across the change keeps the hour of the day.
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::DAY_OF_MONTH, 1, local(2024, 3, 9, 12)), local(2024, 3, 10, 12));
    EXPECT_EQ(DateUtils::dateAdd(DateUtils::MILLISECONDS, 1500, local(2024, 3, 9, 12, 0, 0, 800)),
              local(2024, 3, 9, 12, 0, 2, 300));
}

TEST_F(West, weeksAndMonths)
{
    // ISO numbering: a week belongs to the year that holds its Thursday. 1 January 2021 is a
    // Friday and still falls in week 53 of 2020; 29 December 2025 is the Monday before Thursday 1
    // January 2026, so it is in week 1.
    EXPECT_EQ(DateUtils::weekOfYear(local(2021, 1, 1)), 53);
    EXPECT_EQ(DateUtils::weekOfYear(local(2025, 12, 29)), 1);
    for (int year : {2019, 2020, 2021, 2024, 2026})
        EXPECT_EQ(DateUtils::weekOfYear(local(year, 1, 4, 15)), 1) << year;
    // The first Monday after the clocks change. Only 1,679 hours have passed since 1 January, one
    // short of 70 days; cutting that down to 69 days would give week 10.
    EXPECT_EQ(DateUtils::weekOfYear(local(2024, 3, 11)), 11);
    EXPECT_EQ(DateUtils::daysInMonth(local(2024, 2, 10)), 29);
    EXPECT_EQ(DateUtils::daysInMonth(local(2023, 2, 10)), 28);
    EXPECT_EQ(DateUtils::daysInMonth(local(2024, 12, 31)), 31);
    EXPECT_EQ(DateUtils::dayOfYear(local(2024, 3, 1)), 61);
    EXPECT_TRUE(DateUtils::isLeapYear(local(2024, 6, 1)));
    EXPECT_FALSE(DateUtils::isLeapYear(local(2023, 6, 1)));
    // Counts calendar rows that start on Sunday: 1-2, 3-9, 10-16, 17-23, 24-30 and 31 March make
    // six.
    EXPECT_EQ(DateUtils::weeksInMonth(local(2024, 3, 1)), 6); // starts on a Friday
    EXPECT_EQ(DateUtils::weeksInMonth(local(2015, 2, 1)), 4); // 28 days from a Sunday

    // March 2024 has five Fridays: 1, 8, 15, 22, 29.
    EXPECT_EQ(DateUtils::totalDayOfWeekInMonth(DateUtils::FRIDAY, local(2024, 3, 20)), 5);
    EXPECT_EQ(DateUtils::dayOfWeekIterationOfMonth(1, DateUtils::FRIDAY, local(2024, 3, 20)), local(2024, 3, 1));
    EXPECT_EQ(DateUtils::dayOfWeekIterationOfMonth(2, DateUtils::MONDAY, local(2024, 3, 20)), local(2024, 3, 11));
    EXPECT_EQ(DateUtils::dayOfWeekIterationOfMonth(DateUtils::LAST, DateUtils::FRIDAY, local(2024, 3, 20)),
              local(2024, 3, 29));
    // A count beyond the five Fridays there are gives the last one, not a date in April.
    EXPECT_EQ(DateUtils::dayOfWeekIterationOfMonth(6, DateUtils::FRIDAY, local(2024, 3, 20)), local(2024, 3, 29));
    EXPECT_TRUE(std::isnan(DateUtils::dayOfWeekIterationOfMonth(1, "funday", local(2024, 3, 20))));
    EXPECT_EQ(DateUtils::dayOfWeekAsNumber("saturday"), 6);
    // Month numbers start at 0 here, unlike those passed to local(), and names must be in lower
    // case.
    EXPECT_EQ(DateUtils::monthAsNumber("december"), 11);
    EXPECT_EQ(DateUtils::monthAsNumber("December"), -1);
    EXPECT_EQ(DateUtils::dayOfWeekAsString(local(2024, 3, 5)), "Tuesday");
    EXPECT_EQ(DateUtils::monthAsString(local(2024, 3, 5)), "March");
}

TEST_F(West, masks)
{
    Date winter = local(2024, 3, 5, 14, 7, 9);
    Date summer = local(2024, 7, 4, 0, 30);
    EXPECT_EQ(DateUtils::dateFormat(winter), "03/05/24");
    EXPECT_EQ(DateUtils::dateFormat(winter, "YYYY-MM-DD"), "2024-03-05");
    EXPECT_EQ(DateUtils::dateFormat(winter, DateUtils::FULL_DATE_MASK), "Tuesday, March 5, 2024");
    EXPECT_EQ(DateUtils::dateFormat(winter, DateUtils::MEDIUM_DATE_MASK), "Mar 5, 2024");
    // A letter outside Y, M, D and E falls back to the short mask.
    EXPECT_EQ(DateUtils::dateFormat(winter, "YYYY-MM-DD Q"), "03/05/24");
    EXPECT_EQ(DateUtils::dateFormat(winter, "YYYY_MM"), "03/05/24");
    EXPECT_EQ(DateUtils::timeFormat(winter), "2:07 PM");
    // Half past midnight separates the hour letters: J shows 0, H shows 24 and L shows 12.
    // Doubling the letter pads with a zero.
    EXPECT_EQ(DateUtils::timeFormat(summer, "JJ:NN"), "00:30");
    EXPECT_EQ(DateUtils::timeFormat(summer, "J:NN"), "0:30");
    EXPECT_EQ(DateUtils::timeFormat(summer, "H:NN"), "24:30");
    EXPECT_EQ(DateUtils::timeFormat(summer, "L:NN A"), "12:30 AM");
    EXPECT_EQ(DateUtils::timeFormat(winter, DateUtils::LONG_TIME_MASK), "2:07:09 PM GMT -0500");
    EXPECT_EQ(DateUtils::timeFormat(summer, DateUtils::LONG_TIME_MASK), "12:30:00 AM GMT -0400");
    EXPECT_EQ(DateUtils::timeFormat(winter, "L.NN"), "2:07 PM");
    EXPECT_EQ(DateUtils::dateTimeFormat(winter), "03/05/2024 2:07:09 PM");
    // The fallback for a bad date mask is the short form with a two-digit year, not the four-digit
    // default used when no mask is given; the time part is unaffected.
    EXPECT_EQ(DateUtils::dateTimeFormat(winter, "MM/DD/YYYY Q"), "03/05/24 2:07:09 PM");
}

TEST_F(East, serverTextsAndMonthsNearMidnight)
{
    EXPECT_EQ(DateUtils::getUTCDateTimeStringForServerCalls(true, local(2024, 3, 5, 1, 0)), "2024-03-04 23:00:00");
    EXPECT_EQ(DateUtils::getDateStringForServerCalls(local(2024, 3, 5, 1, 0)), "2024-03-05");
    EXPECT_EQ(DateUtils::getFlashTimeFromServerDateString("2024-03-05"), local(2024, 3, 5));
    // An offset ahead of UTC is written without a plus sign, while one behind it carries a minus.
    EXPECT_EQ(DateUtils::timeFormat(local(2024, 3, 5, 9, 0), DateUtils::LONG_TIME_MASK), "9:00:00 AM GMT 0200");
    // At 01:00 local the UTC date is still the day before; months compare local days.
    EXPECT_EQ(DateUtils::dateDiff(DateUtils::MONTH, local(2020, 3, 15, 12), local(2021, 3, 15, 1)), 12);
    EXPECT_EQ(DateUtils::dateDiff(DateUtils::MONTH, local(2020, 3, 15, 12), local(2021, 3, 14, 23)), 11);
    EXPECT_EQ(DateUtils::dateDiff(DateUtils::DAY_OF_MONTH, local(2024, 3, 10), local(2024, 3, 11)), 1);
}

TEST(DateUtils, isDateNeedsATimeAfterTheEpoch)
{
    Zone zone{WEST_WITH_DST};
    EXPECT_TRUE(DateUtils::isDate("2024-03-05"));
    EXPECT_TRUE(DateUtils::isDate("2024-03-05T14:20:00Z"));
    EXPECT_TRUE(DateUtils::isDate("2024-03-05T14:20"));
    EXPECT_FALSE(DateUtils::isDate("1969-12-31"));
    // The bound is exclusive: midnight UTC on this day is exactly 0. Local midnight in this zone
    // would be 18,000,000 ms, so reading the text as local time would make it pass.
    EXPECT_FALSE(DateUtils::isDate("1970-01-01"));
    EXPECT_FALSE(DateUtils::isDate("not a date"));
    EXPECT_FALSE(DateUtils::isDate(""));
}

} // namespace
