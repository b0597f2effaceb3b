#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Date operations on the local calendar and the date texts of the server.
// A date is milliseconds since 1970 (NaN for an invalid date); omitted dates
// mean now. Local time follows the process's time zone (TZ).
class DateUtils {
public:
    DateUtils() = delete;
    using Date = double;

    // Units; each is the name of the date field it changes.
    static constexpr std::string_view YEAR = "fullYear";
    static constexpr std::string_view MONTH = "month";
    static constexpr std::string_view WEEK = "week";
    static constexpr std::string_view DAY_OF_MONTH = "date";
    static constexpr std::string_view HOURS = "hours";
    static constexpr std::string_view MINUTES = "minutes";
    static constexpr std::string_view SECONDS = "seconds";
    static constexpr std::string_view MILLISECONDS = "milliseconds";
    static constexpr std::string_view DAY_OF_WEEK = "day";

    static constexpr std::string_view MONDAY = "monday";
    static constexpr std::string_view TUESDAY = "tuesday";
    static constexpr std::string_view WEDNESDAY = "wednesday";
    static constexpr std::string_view THURSDAY = "thursday";
    static constexpr std::string_view FRIDAY = "friday";
    static constexpr std::string_view SATURDAY = "saturday";
    static constexpr std::string_view SUNDAY = "sunday";
    static constexpr std::string_view JANUARY = "january";
    static constexpr std::string_view FEBRUARY = "february";
    static constexpr std::string_view MARCH = "march";
    static constexpr std::string_view APRIL = "april";
    static constexpr std::string_view MAY = "may";
    static constexpr std::string_view JUNE = "june";
    static constexpr std::string_view JULY = "july";
    static constexpr std::string_view AUGUST = "august";
    static constexpr std::string_view SEPTEMBER = "september";
    static constexpr std::string_view OCTOBER = "october";
    static constexpr std::string_view NOVEMBER = "november";
    static constexpr std::string_view DECEMBER = "december";

    // The last occurrence, for dayOfWeekIterationOfMonth.
    static constexpr int LAST = -1;
    static constexpr double WEEK_VALUE = 604800000.0;

    static constexpr std::string_view SHORT_DATE_MASK = "MM/DD/YY";
    static constexpr std::string_view MEDIUM_DATE_MASK = "MMM D, YYYY";
    static constexpr std::string_view LONG_DATE_MASK = "MMMM D, YYYY";
    static constexpr std::string_view FULL_DATE_MASK = "EEEE, MMMM D, YYYY";
    static constexpr std::string_view SHORT_TIME_MASK = "L:NN A";
    static constexpr std::string_view MEDIUM_TIME_MASK = "L:NN:SS A";
    static constexpr std::string_view LONG_TIME_MASK = "L:NN:SS A TZD";

    // Server texts: UTC "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd"), the local
    // date "YYYY-MM-DD", and received "yyyy-mm-dd..." read as local midnight.
    static std::string getUTCDateTimeStringForServerCalls(bool withTime = true, std::optional<Date> date = {});
    static std::string getDateStringForServerCalls(std::optional<Date> date = {});
    static Date getDateFromServerDateString(std::string_view text);
    static double getFlashTimeFromServerDateString(std::string_view text);
    // "year,month,day,hours,minutes,seconds" as local time.
    static Date dateFromServerTime(std::string_view text);

    // Only the server-date conversions and dateDiff have callers; the others round out the set.
    // Adds to one local field and lets the calendar carry; other units change nothing.
    static Date dateAdd(std::string_view unit, double amount, Date date);
    // Whole units from a to b on the local wall clock (a summer-time change
    // does not shorten a day); negative when b is earlier.
    static double dateDiff(std::string_view unit, Date a, Date b);

    static int dayOfWeek(Date date);
    static int dayOfWeekAsNumber(std::string_view dayName);
    static int monthAsNumber(std::string_view monthName);
    static std::string dayOfWeekAsString(Date date);
    static std::string monthAsString(Date date);
    static int dayOfYear(Date date);
    // The ISO 8601 week number.
    static int weekOfYear(Date date);
    static int daysInMonth(Date date);
    // Rows of a Sunday-first month view.
    static int weeksInMonth(Date date);
    static int daysInYear(Date date);
    static bool isLeapYear(Date date);
    // The n-th such weekday of the date's month, at local midnight; LAST or a
    // number past the month's count gives the last one. NaN for n of 0 or
    // below (other than LAST) and for an unknown day name.
    static Date dayOfWeekIterationOfMonth(int n, std::string_view dayName, Date date);
    static int totalDayOfWeekInMonth(std::string_view dayName, Date date);
    // Counting from 1 to counting from 0: weekday 1..7 to 0..6, month 1..12 to 0..11; else 0.
    static int weekdayFromOneBased(int weekday);
    static int monthFromOneBased(int month);
    static bool isDate(std::string_view text);

    // Masks: Y year, M month, D day, E weekday, A AM/PM, J H K L hours, N
    // minutes, S seconds, TZD time zone. A mask with other letters falls back.
    static std::string dateFormat(Date date, std::string_view mask = "MM/DD/YY");
    static std::string timeFormat(Date date, std::string_view mask = "L:NN A");
    static std::string dateTimeFormat(Date date, std::string_view mask = "MM/DD/YYYY L:NN:SS A");
};

} // namespace qv
