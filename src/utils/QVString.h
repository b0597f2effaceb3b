#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// String helpers: padding, the URL escape of stored preference text, time
// stamps, possessives and version numbers.
class QVString {
public:
    QVString() = delete;

    // Escapes text that is not escaped yet. Escaped preference text is a JSON
    // object whose "{" became "%7B", so the test is that prefix, not "7B"
    // anywhere (raw text that merely contains "7B" must still be escaped).
    static std::string conditionalEncode(std::string_view text);
    // Unescapes text that begins with the escaped "{"; other text is raw.
    static std::string conditionalDecode(std::string_view text);
    static bool isEscapedJson(std::string_view text);

    // Unescape, then every "+" as a blank.
    static std::string cleanDecode(std::string_view text);
    // The escape of 16-bit units: letters, digits and @*_+-./ stay; other units
    // below 256 become %XX, the rest %uXXXX.
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);

    // Left-pads the decimal digits with "0" up to width characters; never cuts.
    static std::string zeroPad(long long number, int width = 2);
    // Nothing calls it; kept as zeroPad's inverse.
    // Leading "0"s removed; "" for none, empty or all zeros.
    static std::string unPad(const std::optional<std::string>& text);

    // Local time "HH:mm:ss.SSS".
    static std::string timeStampString();
    // Local date "yyyy-MM-dd", a blank, then timeStampString.
    static std::string dateAndTimeStampString();

    // name + "'" after a lower-case final "s", else + "'s".
    static std::string apostrophe(std::string_view name);
    // The number of the text's digits alone; 0 when it has none.
    static long long stringToInt(std::string_view text);

    // Nothing calls these two; for rows keyed by a unique time stamp.
    static std::string getDatabaseTimeStamp();
    // Milliseconds since 1970 of the text before the first "_"; NaN when unreadable.
    static double getDateFromDatabaseTimestamp(std::string_view text);
    // For the buddy previews of the courses that have buddies; this course has none.
    // "?t=" + the current time in milliseconds.
    static std::string cacheBust();

    // Nothing calls it: identifiers are split with LTIUtils.
    // The last piece of the text split at separator; the text itself with fewer than two pieces.
    static std::optional<std::string> lastItemIn(const std::optional<std::string>& text, std::string_view separator);

    // The version's digits as one integer ("4.0.889" gives 40889): for showing
    // and sending only. Do not compare these: "4.1.0" gives 410.
    static long long appVersionNumber(std::string_view version);
    // Compares dotted versions part by part as numbers (missing parts count as
    // 0): negative when a is older than b, 0 when equal, positive when newer.
    static int compareVersions(std::string_view a, std::string_view b);

    // Nothing calls it; kept with the text helpers.
    // "" for null or empty; otherwise the text without any '"'.
    static std::string removeQuotesFrom(const std::optional<std::string>& text);
};

} // namespace qv
