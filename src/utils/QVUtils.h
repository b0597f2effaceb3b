#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"
#include "utils/Seam.h"

namespace qv::platform {
class DisplayItem;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

// Static helpers that nearly every screen and record uses: plain drawing,
// snapshots, cloning of plain data, random numbers, fitting one-line texts,
// a small date parser and formatter, number words and grade-mark tests.
// Nothing here fails loudly; a helper that cannot do its work gives a
// fallback value.
class QVUtils {
public:
    QVUtils() = delete;

    static constexpr std::array<std::string_view, 12> MONTHS_FULL = {
        "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December"};
    static constexpr std::array<std::string_view, 12> MONTHS_SHORT = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 20> SINGLES = {
        "Zero",   "One",    "Two",     "Three",    "Four",     "Five",    "Six",
        "Seven",  "Eight",  "Nine",    "Ten",      "Eleven",   "Twelve",  "Thirteen",
        "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    static constexpr std::array<std::string_view, 9> DECIMALS = {"Ten",   "Twenty",  "Thirty", "Forty", "Fifty",
                                                                 "Sixty", "Seventy", "Eighty", "Ninety"};
    static constexpr uint32_t DEFAULT_FILL = 0xEEEEEE;
    // The smallest font size the text fits go down to.
    static constexpr double MIN_FONT_SIZE = 1;

    // Milliseconds since 1970, as DateUtils; NaN is an invalid date.
    using Date = double;

    struct FitBox {
        double width = 0;
        double height = 0;
        double scale = 0;
        bool operator==(const FitBox&) const = default;
    };

    // Drawing and display items. Only a shape has a vector surface; any other
    // target (or none) is left untouched.
    static void drawShape(platform::DisplayItem* target, double width, double height, uint32_t color = DEFAULT_FILL,
                          double alpha = 1);
    static void drawCircle(platform::DisplayItem* target, double radius, uint32_t color = DEFAULT_FILL,
                           double alpha = 1);
    // The page turn and the wallpaper thumbnails build their pictures from pixels; for a clip's snapshot as a shape.
    // A shape filled with a snapshot of the source, drawn at scale times the
    // pixels and shown at the source's size. A source too small (or too large)
    // for a bitmap gives an empty shape.
    static std::shared_ptr<platform::Shape> movieToShape(platform::DisplayItem& source, double scale = 1,
                                                         bool smoothing = true,
                                                         std::optional<platform::Rect> area = std::nullopt);
    // A four-state button whose first filter is a drop shadow takes its down
    // state as its hit area.
    static void fixGoButton(platform::DisplayItem* button);
    // The ancestor that many levels up, or the last one on the way.
    static platform::DisplayItem* getParent(platform::DisplayItem* object, int levels);
    // The largest box of the aspect width:height inside the area.
    static FitBox fitSquare(double width, double height, double areaWidth, double areaHeight);
    // Nothing calls it; kept with the geometry helpers.
    static double deg2rad(double degrees);

    // Plain data. A string is read as JSON text; any other value is copied
    // through its JSON text. An empty object when either step fails.
    static Json cloneObject(const Json& source);
    // Nothing calls it; for lists read from loose JSON.
    // The array's entries that count as true (no null, 0, false, NaN or "");
    // anything but an array comes back as it is.
    static Json validateList(const Json& list);
    // Keys and values are copied as the map copies them: shared values stay shared.
    template <typename Map>
    static Map cloneDictionary(const Map& dictionary)
    {
        return dictionary;
    }
    template <typename Map>
    static size_t getDictionarySize(const Map& dictionary)
    {
        return dictionary.size();
    }

    // Random numbers from a uniform source on [0, 1).
    // round((max - min) * r + min), halves up: both ends come half as often as an inner value.
    static int randomInt(int min, int max);
    static double randomFloat(double min, double max);
    // 0 < probability < 1: true with that probability; otherwise even odds.
    static bool randomBoolean(double probability = 0);
    // Where the random numbers come from: the utils module fills it with the
    // device's generator; a test fills its own and empties it after (empty,
    // the device's generator answers).
    class RandomSource {
    public:
        virtual ~RandomSource() = default;
        // Uniform on [0, 1).
        virtual double next() = 0;
    };
    static Seam<RandomSource>& randomSource();
    // The device's generator.
    static std::shared_ptr<RandomSource> deviceRandom();

    // One-line texts in fixed fields. Sizes never go below MIN_FONT_SIZE.
    // Shortens the text with the suffix when it is wider than the field.
    static void cutSinglelineText(std::string_view text, platform::TextBox& field, std::string_view suffix = "...");
    // Shrinks the font once, in proportion to the overflow, less step; with
    // recenter, a single-line field then takes the text's height, centred on
    // its old middle.
    static void fitSinglelineText(std::string_view text, platform::TextBox& field, double step = 0.5,
                                  bool recenter = false, double margin = 0);
    // Shrinks the font a point at a time while the text is too wide, at most
    // budget - 1 times (60 when the budget is not above 0); the size reached.
    static double reduceSinglelineText(std::string_view text, platform::TextBox& field, int budget = -1);
    // Nothing calls these two; kept with the text helpers.
    // Every tab, line feed and carriage return as one blank.
    static std::string removeTabsAndNewLines(std::string_view text);
    // Without carriage returns, line feeds, backspaces and blanks.
    static std::string clearDelimeters(std::string_view text);

    // Developer aids. The arrow keys move the item by a point, with Shift
    // by ten (through the developer's shortcuts, KBDDebug).
    static void manualMovement(const std::shared_ptr<platform::DisplayItem>& object);
    // Kept for the developer code that calls it; it shows nothing.
    static void traceObject(const platform::DisplayItem* /*object*/) {}

    // Local dates. "m/d/y[ H:M:S]" or "y-m-d[ H:M:S]"; NaN when unreadable. A
    // year below 100 is of this century, so what formatData writes with "y"
    // reads back as the same day.
    static Date parseDate(std::string_view text);
    // Tokens d F M m Y y h H a A i s p, each filled at its first occurrence
    // only; "" for an invalid date.
    static std::string formatData(Date date, std::string_view pattern = "m/d/Y H:i:s");

    // English words of the value's last two digits: 21 "Twenty One", 120
    // "Twenty", 105 "Five".
    static std::string uintToString(uint32_t value);
    // The five younger courses, M3 to M7.
    static bool isMathProduct(std::string_view courseCode);
    // Whether every mark (of one space-separated part, or of all parts when
    // part is negative) is one of the two marks, ignoring case.
    static bool validateLesson(std::string_view marks, int part = -1, std::string_view firstMark = "C",
                               std::string_view secondMark = "X");
};

} // namespace qv
