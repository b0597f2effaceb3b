/*
 * Converts between millisecond dates, local calendar fields and texts, and does calendar
 * arithmetic on them. Most operations break a date into Fields with localFields, change or compare
 * those fields, and go back through fromLocal, which lets mktime normalise whatever ran out of
 * range. Formatting takes one path: the public methods pick a mask and formatMask writes it run by
 * run. Months count from 0 and weekdays from Sunday as 0 inside, while server texts count months
 * from 1. NaN stands for an invalid date and has to be caught before the fields are taken.
 */
#include "utils/DateUtils.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <vector>

#include "utils/QVString.h"
#include "utils/TimeStamp.h"

namespace qv {

namespace {

using Date = DateUtils::Date;

constexpr double DAY_MS = 86400000.0;
// Test for it with std::isnan: NaN compares unequal even to itself, so == would never find it.
const double NaN = std::nan("");

// Indexed by Fields::month, so January is 0. The three-letter forms are cut from these names,
// which is why their first three letters matter.
constexpr std::array<const char*, 12> MONTH_NAMES = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// Indexed by Fields::weekday, with Sunday at 0 as in tm_wday.
constexpr std::array<const char*, 7> DAY_NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// The local fields of a date, as the calendar shows them.
struct Fields {
    // The month counts from 0 and the day from 1. The defaults describe 1 January 1970, a
    // Thursday, hence weekday 4.
    int year = 1970, month = 0, day = 1, hours = 0, minutes = 0, seconds = 0, millis = 0;
    int weekday = 4;
    // The sign is the reverse of tm_gmtoff: a zone five hours behind UTC has 300, one two hours
    // ahead has -120.
    int offsetMinutes = 0; // UTC minus local
};

Fields localFields(Date date)
{
    // Needs a real number, since NaN has no whole second count. Flooring instead of truncating
    // keeps millis within 0 to 999 before 1970 too: -1 ms becomes second -1 with 999 ms.
    double whole = std::floor(date);
    double secs = std::floor(whole / 1000.0);
    Fields f;
    f.millis = static_cast<int>(whole - secs * 1000.0);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon;
    f.day = tm.tm_mday;
    f.hours = tm.tm_hour;
    f.minutes = tm.tm_min;
    f.seconds = tm.tm_sec;
    f.weekday = tm.tm_wday;
    // tm_gmtoff holds the seconds east of UTC in force at this very moment, so summer time is
    // already included.
    f.offsetMinutes = static_cast<int>(-tm.tm_gmtoff / 60);
    return f;
}

// Builds a date from local fields; out-of-range fields carry over like a calendar.
Date fromLocal(long long year, long long month, long long day, long long hours = 0, long long minutes = 0,
               long long seconds = 0, long long millis = 0)
{
    // struct tm has no milliseconds, so whole seconds are moved out of them first. The floor makes
    // this work for negative values: -1 ms becomes 999 ms with one second less.
    long long carry = static_cast<long long>(std::floor(static_cast<double>(millis) / 1000.0));
    millis -= carry * 1000;
    seconds += carry;
    std::tm tm{};
    tm.tm_year = static_cast<int>(year - 1900);
    // Counts from 0 and may lie outside 0 to 11; mktime carries the excess into the year, so month
    // 12 is January of the next year.
    tm.tm_mon = static_cast<int>(month);
    tm.tm_mday = static_cast<int>(day);
    tm.tm_hour = static_cast<int>(hours);
    tm.tm_min = static_cast<int>(minutes);
    tm.tm_sec = static_cast<int>(seconds);
    // Lets mktime find out whether summer time applies on that day. A fixed 0 or 1 would shift
    // results by an hour for part of the year.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return static_cast<double>(t) * 1000.0 + static_cast<double>(millis);
}

// Milliseconds of UTC midnight of a civil date (month 1 to 12).
double timegm_days(long long y, long long m, long long d)
{
    // Counts the year from March, which puts the leap day at its end; January and February
    // therefore belong to the year before. The rest counts days within 400-year eras of 146097
    // days. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<double>(era * 146097 + doe - 719468) * DAY_MS;
}

// An omitted date means now, but a NaN that was passed in stays NaN, so callers still have to
// check for it.
Date resolve(std::optional<Date> date) { return date ? *date : TimeStamp::now(); }

// Leading digits of a piece, or nullopt when it begins with none.
std::optional<long long> leadingDigits(std::string_view s)
{
    // Leading blanks and one sign are skipped, and whatever follows the digits is ignored: "07
    // 12:30" gives 7. This lets the server date parser accept a text with a time behind the day.
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
        return std::nullopt;
    long long n = 0;
    // The bound stops reading once n has twelve digits, so the multiplication cannot overflow
    // however long the digit string is.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 100000000000LL; ++i)
        n = n * 10 + (s[i] - '0');
    return negative ? -n : n;
}

std::vector<std::string_view> split(std::string_view s, char sep)
{
    // Empty pieces are kept, so n separators give n + 1 pieces and an empty text gives one empty
    // piece. The pieces are views into s and must not outlive its characters.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

bool earlierInYear(const Fields& b, const Fields& a)
{
    if (b.month != a.month)
        return b.month < a.month;
    if (b.day != a.day)
        return b.day < a.day;
    return b.millis < a.millis;
}

double yearDiff(const Fields& a, const Fields& b)
{
    // Starts from the difference of the calendar years and moves one towards zero when the last
    // year is not complete: from June 2020 to March 2022 is 2 - 1 = 1. The second branch mirrors
    // this for a b before a.
    int diff = b.year - a.year;
    if (diff > 0 && earlierInYear(b, a))
        --diff;
    else if (diff < 0 && earlierInYear(a, b))
        ++diff;
    return diff;
}

Date weekOneStart(int year)
{
    // 4 January always lies in ISO week 1, so the Monday on or before it starts that week.
    Date jan4 = fromLocal(year, 0, 4);
    int weekday = localFields(jan4).weekday;
    // Sunday closes an ISO week, so it counts as 7 here, not 0.
    if (weekday == 0)
        weekday = 7;
    // The day may be zero or negative and then falls in December. In 2020, 4 January was a
    // Saturday: 4 - 5 = -1, which is 30 December 2019.
    return fromLocal(year, 0, 4 - (weekday - 1));
}

std::string designation(int offsetMinutes)
{
    // The offset is UTC minus local, so a positive one is written with a minus: 300 gives "GMT
    // -0500" and -120 gives "GMT 0200".
    std::string out = "GMT ";
    if (offsetMinutes != 0 && offsetMinutes % 60 == 0) {
        int hours = offsetMinutes / 60;
        if (hours >= 1 && hours <= 9)
            out.append("-0").append(std::to_string(hours));
        else if (hours <= -1 && hours >= -9)
            out.append("0").append(std::to_string(-hours));
    }
    return out.append("00");
}

bool isMaskChar(char c, bool dateLetters, bool timeLetters)
{
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (dateLetters && (u == 'Y' || u == 'M' || u == 'D' || u == 'E'))
        return true;
    // Punctuation and blanks may separate date letters; digits and the underscore may not.
    if (dateLetters && !std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        return true;
    if (timeLetters && (u == 'A' || u == ':' || u == 'J' || u == 'H' || u == 'K' || u == 'L' || u == 'N' ||
                        u == 'S' || std::isspace(static_cast<unsigned char>(c))))
        return true;
    return false;
}

// True when nothing is left of the mask once the allowed letters are removed.
bool maskAllowed(std::string_view mask, bool dateLetters, bool timeLetters)
{
    for (size_t i = 0; i < mask.size(); ++i) {
        // TZD is tested as a group before the single letters, because T and Z are not mask letters
        // on their own.
        if (timeLetters && i + 3 <= mask.size()) {
            std::string three(mask.substr(i, 3));
            for (char& c : three)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (three == "TZD") {
                i += 2;
                continue;
            }
        }
        if (!isMaskChar(mask[i], dateLetters, timeLetters))
            return false;
    }
    return true;
}

std::string formatMask(Date date, std::string_view rawMask)
{
    if (std::isnan(date))
        return "";
    // The whole mask is raised to upper case, so "yyyy" and "YYYY" mean the same; literal letters
    // would come out in upper case as well.
    std::string mask(rawMask);
    for (char& c : mask)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Fields f = localFields(date);
    std::string out;
    bool zoneWritten = false;
    for (size_t i = 0; i < mask.size();) {
        // This must come before the run handling, which would take the D of TZD for the day. The
        // zone is written once per text.
        if (!zoneWritten && mask.compare(i, 3, "TZD") == 0) {
            out += designation(f.offsetMinutes);
            zoneWritten = true;
            i += 3;
            continue;
        }
        char c = mask[i];
        size_t run = 1;
        // Equal characters form one field, and the length of the run chooses its width or form: M
        // is a number without padding, MMM a short name, MMMM the full name.
        while (i + run < mask.size() && mask[i + run] == c)
            ++run;
        int width = static_cast<int>(run);
        switch (c) {
        case 'Y':
            // YY gives the last two digits; another length gives the full year in at least four
            // places.
            out += run == 2 ? QVString::zeroPad(f.year % 100, 2) : QVString::zeroPad(f.year, std::max(width, 4));
            break;
        case 'M':
            if (run <= 2)
                out += QVString::zeroPad(f.month + 1, width);
            else
                out += run == 3 ? std::string(MONTH_NAMES[f.month]).substr(0, 3) : MONTH_NAMES[f.month];
            break;
        case 'D':
            out += QVString::zeroPad(f.day, width);
            break;
        case 'E':
            out += run <= 3 ? std::string(DAY_NAMES[f.weekday]).substr(0, 3) : DAY_NAMES[f.weekday];
            break;
        case 'A':
            out += f.hours < 12 ? "AM" : "PM";
            break;
        // The four hour letters differ in their range: J is 0 to 23, H is 1 to 24, K is 0 to 11
        // and L is 1 to 12. Midnight is thus 0, 24, 0 and 12, and 13 o'clock is 13, 13, 1 and 1.
        case 'J':
            out += QVString::zeroPad(f.hours, width);
            break;
        case 'H':
            out += QVString::zeroPad(f.hours == 0 ? 24 : f.hours, width);
            break;
        case 'K':
            out += QVString::zeroPad(f.hours % 12, width);
            break;
        case 'L':
            out += QVString::zeroPad(f.hours % 12 == 0 ? 12 : f.hours % 12, width);
            break;
        case 'N':
            out += QVString::zeroPad(f.minutes, width);
            break;
        case 'S':
            out += QVString::zeroPad(f.seconds, width);
            break;
        default:
            // Separators and other characters are copied as they stand, with their full run.
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

int dayNumber(std::string_view name)
{
    // The names are matched exactly and in lower case, so "Monday" is unknown and gives -1.
    static const std::map<std::string_view, int> days = {
        {DateUtils::SUNDAY, 0},   {DateUtils::MONDAY, 1}, {DateUtils::TUESDAY, 2},  {DateUtils::WEDNESDAY, 3},
        {DateUtils::THURSDAY, 4}, {DateUtils::FRIDAY, 5}, {DateUtils::SATURDAY, 6}};
    auto it = days.find(name);
    return it == days.end() ? -1 : it->second;
}

} // namespace

std::string DateUtils::getUTCDateTimeStringForServerCalls(bool withTime, std::optional<Date> date)
{
    Date d = resolve(date);
    if (std::isnan(d))
        return "";
    // gmtime_r is used here and not localFields, because this text is in UTC whatever zone the
    // process runs in.
    std::time_t t = static_cast<std::time_t>(std::floor(d / 1000.0));
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::string out = QVString::zeroPad(tm.tm_year + 1900, 4) + "-" + QVString::zeroPad(tm.tm_mon + 1) + "-" +
                      QVString::zeroPad(tm.tm_mday);
    if (withTime) {
        out.append(" ").append(QVString::zeroPad(tm.tm_hour)).append(":").append(QVString::zeroPad(tm.tm_min));
        out.append(":").append(QVString::zeroPad(tm.tm_sec));
    }
    return out;
}

std::string DateUtils::getDateStringForServerCalls(std::optional<Date> date)
{
    // Uses the local calendar day, which near midnight can differ from the day in the UTC text
    // above.
    return dateFormat(resolve(date), "YYYY-MM-DD");
}

DateUtils::Date DateUtils::getDateFromServerDateString(std::string_view text)
{
    auto parts = split(text, '-');
    // Parts after the third are ignored. A text that starts with a minus has an empty first part
    // and ends as NaN.
    if (parts.size() < 3)
        return NaN;
    auto year = leadingDigits(parts[0]), month = leadingDigits(parts[1]), day = leadingDigits(parts[2]);
    if (!year || !month || !day)
        return NaN;
    // The server counts months from 1, fromLocal from 0.
    return fromLocal(*year, *month - 1, *day);
}

double DateUtils::getFlashTimeFromServerDateString(std::string_view text) { return getDateFromServerDateString(text); }

DateUtils::Date DateUtils::dateFromServerTime(std::string_view text)
{
    auto parts = split(text, ',');
    // Six parts are required and further ones ignored; a single part without leading digits makes
    // the whole date NaN.
    if (parts.size() < 6)
        return NaN;
    std::array<long long, 6> n{};
    for (size_t i = 0; i < 6; ++i) {
        auto v = leadingDigits(parts[i]);
        if (!v)
            return NaN;
        n[i] = *v;
    }
    return fromLocal(n[0], n[1] - 1, n[2], n[3], n[4], n[5]);
}

DateUtils::Date DateUtils::dateAdd(std::string_view unit, double amount, Date date)
{
    if (std::isnan(date))
        return date;
    Fields f = localFields(date);
    // The fraction is cut off, so 1.9 adds 1 and -1.9 takes away 1.
    long long n = static_cast<long long>(amount);
    if (unit == YEAR)
        return fromLocal(f.year + n, f.month, f.day, f.hours, f.minutes, f.seconds, f.millis);
    // The day is kept and then normalised, not clamped to the month's end: 31 January 2023 plus
    // one month is "31 February", which becomes 3 March.
    if (unit == MONTH)
        return fromLocal(f.year, f.month + n, f.day, f.hours, f.minutes, f.seconds, f.millis);
    if (unit == WEEK)
        return fromLocal(f.year, f.month, f.day + 7 * n, f.hours, f.minutes, f.seconds, f.millis);
    if (unit == DAY_OF_MONTH)
        return fromLocal(f.year, f.month, f.day + n, f.hours, f.minutes, f.seconds, f.millis);
    if (unit == HOURS)
        return fromLocal(f.year, f.month, f.day, f.hours + n, f.minutes, f.seconds, f.millis);
    if (unit == MINUTES)
        return fromLocal(f.year, f.month, f.day, f.hours, f.minutes + n, f.seconds, f.millis);
    if (unit == SECONDS)
        return fromLocal(f.year, f.month, f.day, f.hours, f.minutes, f.seconds + n, f.millis);
    if (unit == MILLISECONDS)
        return fromLocal(f.year, f.month, f.day, f.hours, f.minutes, f.seconds, f.millis + n);
    return date;
}

double DateUtils::dateDiff(std::string_view unit, Date a, Date b)
{
    if (std::isnan(a) || std::isnan(b))
        return NaN;
    Fields fa = localFields(a), fb = localFields(b);
    // Adding the change in offset turns elapsed time into wall-clock time. Noon to noon over the
    // start of summer time is 23 hours elapsed; the offset falls from 300 to 240, which adds 60
    // minutes and makes a full day.
    double base = (b - a) + static_cast<double>(fa.offsetMinutes - fb.offsetMinutes) * 60000.0;
    if (unit == MILLISECONDS)
        return base;
    // The units up to the week round down, not towards zero: a b that lies 36 hours before a is -2
    // days away.
    if (unit == SECONDS)
        return std::floor(base / 1000.0);
    if (unit == MINUTES)
        return std::floor(base / 60000.0);
    if (unit == HOURS)
        return std::floor(base / 3600000.0);
    if (unit == DAY_OF_MONTH)
        return std::floor(base / DAY_MS);
    if (unit == WEEK)
        return std::floor(base / WEEK_VALUE);
    if (unit == MONTH) {
        // Turns the pair round so that the code below can assume a is not after b; base is then
        // positive, and the call does not recurse again.
        if (base < 0)
            return -dateDiff(MONTH, b, a);
        // Full years first, then the months beyond them. From 15 November 2020 to 10 February
        // 2021: 0 years, 12 - 10 + 1 = 3 months, less 1 for the unfinished last month, gives 2.
        double months = 12 * yearDiff(fa, fb);
        if (fa.month != fb.month)
            months += fb.month > fa.month ? fb.month - fa.month : 12 - fa.month + fb.month;
        // Local days throughout: comparing B's UTC day here would misjudge dates near midnight.
        else if (fa.year != fb.year && fb.day < fa.day)
            months += 12;
        // The last month counts once its day is reached. From 20 March 2020 to 10 March 2021, 0
        // years plus the 12 added above less this 1 gives 11.
        if (fb.day < fa.day || (fb.day == fa.day && fb.millis < fa.millis))
            months -= 1;
        return months;
    }
    if (unit == YEAR)
        return yearDiff(fa, fb);
    return 0;
}

int DateUtils::dayOfWeek(Date date) { return localFields(date).weekday; }

int DateUtils::dayOfWeekAsNumber(std::string_view dayName) { return dayNumber(dayName); }

int DateUtils::monthAsNumber(std::string_view monthName)
{
    // Exact lower-case names, counted from 0; an unknown name gives -1.
    static const std::map<std::string_view, int> months = {
        {JANUARY, 0}, {FEBRUARY, 1}, {MARCH, 2},     {APRIL, 3},   {MAY, 4},       {JUNE, 5},
        {JULY, 6},    {AUGUST, 7},   {SEPTEMBER, 8}, {OCTOBER, 9}, {NOVEMBER, 10}, {DECEMBER, 11}};
    auto it = months.find(monthName);
    return it == months.end() ? -1 : it->second;
}

// The mask is fixed, so it goes straight to formatMask without a check of its letters.
std::string DateUtils::dayOfWeekAsString(Date date) { return formatMask(date, "EEEE"); }

std::string DateUtils::monthAsString(Date date) { return formatMask(date, "MMMM"); }

int DateUtils::dayOfYear(Date date)
{
    Fields f = localFields(date);
    // Measured from local midnight of 1 January, which itself is day 1. dateDiff counts on the
    // wall clock, so summer time does not move the day.
    return static_cast<int>(dateDiff(DAY_OF_MONTH, fromLocal(f.year, 0, 1), date)) + 1;
}

int DateUtils::weekOfYear(Date date)
{
    Fields f = localFields(date);
    Date start;
    // Week 1 can begin as early as 29 December, so the last three days of a year may belong to the
    // next one: 30 December 2024 is in week 1 of 2025.
    if (f.month == 11 && f.day >= 29) {
        start = weekOneStart(f.year + 1);
        if (start > date)
            start = weekOneStart(f.year);
    } else {
        start = weekOneStart(f.year);
        // Days before the first ISO Monday belong to the last week of the year before. 1 January
        // 2021 is counted from 30 December 2019: 368 days / 7 + 1 rounds down to 53.
        if (start > date)
            start = weekOneStart(f.year - 1);
    }
    return static_cast<int>(std::floor(dateDiff(DAY_OF_MONTH, start, date) / 7.0 + 1.0));
}

int DateUtils::daysInMonth(Date date)
{
    Fields f = localFields(date);
    // Day 0 of the next month is the last day of this one. December asks for month 12, which
    // carries into January.
    return localFields(fromLocal(f.year, f.month + 1, 0)).day;
}

int DateUtils::weeksInMonth(Date date)
{
    Fields f = localFields(date);
    int n = daysInMonth(date);
    // Days in the first row, from the weekday of the 1st up to Saturday.
    int first = 7 - localFields(fromLocal(f.year, f.month, 1)).weekday;
    int rest = n - first;
    // Full rows, the first row, and one more for a remainder. With 30 days from a Saturday: first
    // is 1, rest is 29, so 4 + 1 + 1 = 6 rows.
    return static_cast<int>(std::floor(rest / 7.0)) + 1 + (rest % 7 != 0 ? 1 : 0);
}

int DateUtils::daysInYear(Date date)
{
    Fields f = localFields(date);
    return static_cast<int>(dateDiff(DAY_OF_MONTH, fromLocal(f.year, 0, 1), fromLocal(f.year + 1, 0, 1)));
}

bool DateUtils::isLeapYear(Date date) { return daysInYear(date) > 365; }

DateUtils::Date DateUtils::dayOfWeekIterationOfMonth(int n, std::string_view dayName, Date date)
{
    int wanted = dayNumber(dayName);
    // LAST is negative, so it has to be let through before the test for numbers below 1.
    if (wanted < 0 || std::isnan(date) || (n <= 0 && n != LAST))
        return NaN;
    Fields f = localFields(date);
    // Days from the 1st to the first wanted weekday, wrapped into 0 to 6. January 2020 began on a
    // Wednesday: for Monday 1 - 3 = -2, plus 7 is 5, so the first Monday is the 6th and the third
    // 6 + 14 = 20.
    int shift = wanted - localFields(fromLocal(f.year, f.month, 1)).weekday;
    if (shift < 0)
        shift += 7;
    int firstDay = 1 + shift;
    if (n == 1)
        return fromLocal(f.year, f.month, firstDay);
    int total = totalDayOfWeekInMonth(dayName, date);
    if (n == LAST || n > total)
        n = total;
    return fromLocal(f.year, f.month, firstDay + 7 * (n - 1));
}

int DateUtils::totalDayOfWeekInMonth(std::string_view dayName, Date date)
{
    int wanted = dayNumber(dayName);
    if (wanted < 0)
        return 0;
    Fields f = localFields(date);
    int shift = wanted - localFields(fromLocal(f.year, f.month, 1)).weekday;
    if (shift < 0)
        shift += 7;
    // Counts the first occurrence and each full week that still fits after it: with the first on
    // the 6th of 31 days, 25 / 7 + 1 = 4.
    return (daysInMonth(date) - (1 + shift)) / 7 + 1;
}

// An out-of-range number gives the same result as 1, so callers cannot tell the two apart.
int DateUtils::weekdayFromOneBased(int weekday) { return weekday >= 1 && weekday <= 7 ? weekday - 1 : 0; }

int DateUtils::monthFromOneBased(int month) { return month >= 1 && month <= 12 ? month - 1 : 0; }

bool DateUtils::isDate(std::string_view text)
{
    // Date-only ISO texts are UTC; with a time and no zone, local; "Z" or
    // "+hh:mm" give the zone.
    auto digits = [&](size_t at, size_t count) -> std::optional<int> {
        // Requires exactly count digits within the text, with no sign or blank, and keeps the
        // reads below inside the text.
        if (at + count > text.size())
            return std::nullopt;
        int v = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    // Order matters: a day found at position 8 proves at least ten characters, so text[4] and
    // text[7] exist when they are read.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31)
        return false;
    double time = 0;
    if (text.size() == 10) {
        time = static_cast<double>(timegm_days(*year, *month, *day));
    } else {
        if (text[10] != 'T' && text[10] != ' ')
            return false;
        auto hh = digits(11, 2), mm = digits(14, 2);
        if (!hh || !mm || text.size() < 16 || text[13] != ':' || *hh > 23 || *mm > 59)
            return false;
        size_t at = 16;
        int ss = 0;
        if (at < text.size() && text[at] == ':') {
            auto s = digits(at + 1, 2);
            if (!s || *s > 59)
                return false;
            ss = *s;
            at += 3;
            // Fractions of a second are accepted in any length but left out of the computed time.
            if (at < text.size() && text[at] == '.') {
                ++at;
                while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                    ++at;
            }
        }
        if (at == text.size()) {
            time = fromLocal(*year, *month - 1, *day, *hh, *mm, ss);
        } else {
            int offset = 0;
            if (text[at] == 'Z' && at + 1 == text.size()) {
                offset = 0;
            } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
                auto oh = digits(at + 1, 2), om = digits(at + 4, 2);
                if (!oh || !om)
                    return false;
                // The offset is local minus UTC, the reverse of Fields::offsetMinutes, and is
                // subtracted below: 12:00+02:00 is 10:00 UTC.
                offset = (*oh * 60 + *om) * (text[at] == '-' ? -1 : 1);
            } else {
                return false;
            }
            time = timegm_days(*year, *month, *day) + ((*hh * 60.0 + *mm - offset) * 60.0 + ss) * 1000.0;
        }
    }
    // Form alone is not enough: the moment must also lie after the start of 1970 UTC, so the text
    // "1970-01-01" gives 0 and is refused.
    return time > 0;
}

std::string DateUtils::dateFormat(Date date, std::string_view mask)
{
    // One letter outside the date set replaces the whole mask: "YYYY HH" comes out as MM/DD/YY.
    return formatMask(date, maskAllowed(mask, true, false) ? mask : "MM/DD/YY");
}

std::string DateUtils::timeFormat(Date date, std::string_view mask)
{
    // M is not a time letter, so "HH:MM" falls back here; minutes are N.
    return formatMask(date, maskAllowed(mask, false, true) ? mask : "L:NN A");
}

std::string DateUtils::dateTimeFormat(Date date, std::string_view mask)
{
    // Both letter sets apply, so M is accepted but still means the month, even in "HH:MM".
    return formatMask(date, maskAllowed(mask, true, true) ? mask : "MM/DD/YY L:NN:SS A");
}

} // namespace qv
