#include "utils/QVUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "constants/CourseID.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"
#include "testing/KBDDebug.h"
#include "utils/QVString.h"

namespace qv {

using platform::DisplayItem;
using platform::Shape;
using platform::TextBox;

namespace {

class DeviceRandom : public QVUtils::RandomSource {
public:
    double next() override
    {
        // 53 random bits: strictly below 1.
        return static_cast<double>(_generator() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 _generator{std::random_device{}()};
};

double nextRandom()
{
    if (auto* source = QVUtils::randomSource().peek())
        return source->next();
    static DeviceRandom fallback;
    return fallback.next();
}

double roundHalfUp(double v) { return std::floor(v + 0.5); }

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Plain decimal digits only; nullopt for anything else.
std::optional<int> readNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

std::optional<std::array<int, 3>> readTriple(std::string_view text, char separator)
{
    auto parts = split(text, separator);
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (size_t i = 0; i < 3; ++i) {
        auto v = readNumber(parts[i]);
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    return values;
}

constexpr double MAX_DATE_MS = 8.64e15;

std::optional<std::tm> localParts(double date)
{
    // A script date lies within 8.64e15 ms of 1970: a number beyond (a
    // damaged row, say) is no date, and the largest would not fit a time_t.
    if (!std::isfinite(date) || std::fabs(date) > MAX_DATE_MS)
        return std::nullopt;
    std::time_t seconds = static_cast<std::time_t>(std::floor(date / 1000.0));
    std::tm tm{};
    if (!localtime_r(&seconds, &tm))
        return std::nullopt;
    return tm;
}

double currentSize(const TextBox& field)
{
    if (auto size = field.textFormat().size)
        return *size;
    return field.defaultTextFormat().size.value_or(12);
}

void applySize(TextBox& field, double size)
{
    platform::TextFormat format;
    format.size = size;
    field.setTextFormat(format);
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void QVUtils::drawShape(DisplayItem* target, double width, double height, uint32_t color, double alpha)
{
    auto* shape = dynamic_cast<Shape*>(target);
    if (!shape)
        return;
    auto& drawing = shape->drawing();
    drawing.clear();
    drawing.beginFill(color, alpha);
    drawing.drawRect(0, 0, width, height);
    drawing.endFill();
}

void QVUtils::drawCircle(DisplayItem* target, double radius, uint32_t color, double alpha)
{
    auto* shape = dynamic_cast<Shape*>(target);
    if (!shape)
        return;
    auto& drawing = shape->drawing();
    drawing.clear();
    drawing.beginFill(color, alpha);
    drawing.drawCircle(0, 0, radius);
    drawing.endFill();
}

std::shared_ptr<Shape> QVUtils::movieToShape(DisplayItem& source, double scale, bool smoothing,
                                             std::optional<platform::Rect> area)
{
    // A zero or broken factor would make the shape's own scale infinite.
    double factor = std::isfinite(scale) && scale > 0 ? scale : 1;
    auto shape = std::make_shared<Shape>();
    shape->setScale(1 / factor);

    double width = source.width(), height = source.height();
    if (!(width >= 1 && height >= 1) || width > platform::PixelBuffer::MAX_SIDE ||
        height > platform::PixelBuffer::MAX_SIDE)
        return shape;
    auto snapshot = platform::PixelBuffer::create(static_cast<int>(width), static_cast<int>(height), true, 0x00FFFFFF);
    if (!snapshot)
        return shape;
    snapshot->draw(source);

    double fillWidth = area ? area->width : width;
    double fillHeight = area ? area->height : height;
    auto& drawing = shape->drawing();
    drawing.beginBitmapFill(snapshot, platform::Matrix{factor, 0, 0, factor, 0, 0}, false, smoothing);
    drawing.drawRect(0, 0, fillWidth * factor, fillHeight * factor);
    drawing.endFill();
    return shape;
}

void QVUtils::fixGoButton(DisplayItem* button)
{
    auto* stateButton = dynamic_cast<platform::StateButton*>(button);
    if (!stateButton)
        return;
    const auto& filters = stateButton->filters();
    if (filters.empty() || !dynamic_cast<const platform::DropShadowFilter*>(filters.front().get()))
        return;
    stateButton->setHitArea(stateButton->downState());
}

DisplayItem* QVUtils::getParent(DisplayItem* object, int levels)
{
    DisplayItem* current = object;
    for (int i = 0; i < levels && current && current->parent(); ++i)
        current = current->parent();
    return current;
}

QVUtils::FitBox QVUtils::fitSquare(double width, double height, double areaWidth, double areaHeight)
{
    double ratio = width / height;
    double areaRatio = areaWidth / areaHeight;
    FitBox box;
    if (areaRatio >= ratio) {
        box.height = areaHeight;
        box.width = ratio * areaHeight;
        box.scale = areaHeight / height;
    } else {
        box.width = areaWidth;
        box.height = areaWidth / ratio;
        box.scale = areaWidth / width;
    }
    return box;
}

double QVUtils::deg2rad(double degrees) { return degrees / 180 * std::numbers::pi; }

Json QVUtils::cloneObject(const Json& source)
{
    try {
        Json parsed = platform::parseJson(source.is_string() ? source.get_ref<const std::string&>() : source.dump());
        return parsed.is_discarded() ? Json::object() : parsed;
    } catch (const std::exception&) {
        // Not JSON text, or a value JSON cannot carry (text that is not UTF-8).
        return Json::object();
    }
}

Json QVUtils::validateList(const Json& list)
{
    if (!list.is_array())
        return list;
    Json kept = Json::array();
    for (const auto& entry : list) {
        if (entry.is_null())
            continue;
        if (entry.is_boolean() && !entry.get<bool>())
            continue;
        if (entry.is_number()) {
            double v = entry.get<double>();
            if (v == 0 || std::isnan(v))
                continue;
        }
        if (entry.is_string() && entry.get_ref<const std::string&>().empty())
            continue;
        kept.push_back(entry);
    }
    return kept;
}

int QVUtils::randomInt(int min, int max)
{
    return static_cast<int>(roundHalfUp((static_cast<double>(max) - min) * nextRandom() + min));
}

double QVUtils::randomFloat(double min, double max) { return (max - min) * nextRandom() + min; }

bool QVUtils::randomBoolean(double probability)
{
    if (probability > 0 && probability < 1)
        return randomFloat(0, 1) <= probability;
    return roundHalfUp(nextRandom()) != 0;
}

Seam<QVUtils::RandomSource>& QVUtils::randomSource()
{
    static Seam<RandomSource> seam("QVUtils::randomSource");
    return seam;
}

std::shared_ptr<QVUtils::RandomSource> QVUtils::deviceRandom() { return std::make_shared<DeviceRandom>(); }

void QVUtils::cutSinglelineText(std::string_view text, TextBox& field, std::string_view suffix)
{
    field.setText(text);
    if (field.textWidth() <= field.boxWidth())
        return;
    auto first = field.charBoundaries(0);
    double charWidth = first ? first->width : 0;
    int n = field.charIndexAtPoint({field.boxWidth() - 2 * charWidth, field.boxHeight() / 2});
    if (n < 0) {
        field.setText(suffix);
        return;
    }
    std::u32string chars = platform::Utf8::decode(text);
    field.setText(platform::Utf8::encode(std::u32string_view(chars).substr(0, static_cast<size_t>(n))) +
                  std::string(suffix));
}

void QVUtils::fitSinglelineText(std::string_view text, TextBox& field, double step, bool recenter, double margin)
{
    field.setText(text);
    double textWidth = field.textWidth();
    if (textWidth > field.boxWidth() - margin) {
        double size = std::floor(currentSize(field) * field.boxWidth() / textWidth) - step;
        // No lower bound would leave a size of 0 or below for a very wide text.
        applySize(field, std::isfinite(size) ? std::max(MIN_FONT_SIZE, size) : MIN_FONT_SIZE);
    }
    if (recenter && !field.multiline()) {
        double oldHeight = field.height();
        field.setAutoSize(platform::AutoSize::Center);
        double newHeight = field.height();
        field.setAutoSize(platform::AutoSize::None);
        field.setHeight(newHeight + 4);
        field.setY(std::ceil(field.y() + (oldHeight - newHeight) / 2));
    }
}

double QVUtils::reduceSinglelineText(std::string_view text, TextBox& field, int budget)
{
    field.setText(text);
    int left = budget > 0 ? budget : 60;
    while (field.textWidth() > field.boxWidth()) {
        if (--left <= 0)
            break;
        double size = currentSize(field);
        if (size - 1 < MIN_FONT_SIZE)
            break;
        applySize(field, size - 1);
    }
    return currentSize(field);
}

std::string QVUtils::removeTabsAndNewLines(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

void QVUtils::manualMovement(const std::shared_ptr<platform::DisplayItem>& object)
{
    if (!object)
        return;
    KBDDebug::init(object);
    std::weak_ptr<platform::DisplayItem> weak = object;
    auto move = [weak](double dx, double dy) {
        if (auto item = weak.lock())
            item->moveTo(item->x() + dx, item->y() + dy);
    };
    using Keys = platform::KeyCodes;
    for (bool shift : {false, true}) {
        const double step = shift ? 10 : 1;
        KBDDebug::setCode(Keys::LEFT, move, shift, -step, 0.0);
        KBDDebug::setCode(Keys::RIGHT, move, shift, step, 0.0);
        KBDDebug::setCode(Keys::UP, move, shift, 0.0, -step);
        KBDDebug::setCode(Keys::DOWN, move, shift, 0.0, step);
    }
}

std::string QVUtils::clearDelimeters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\b' && c != ' ')
            out += c;
    return out;
}

QVUtils::Date QVUtils::parseDate(std::string_view text)
{
    constexpr double invalid = std::numeric_limits<double>::quiet_NaN();
    auto parts = split(text, ' ');
    std::string_view datePart = parts[0];
    std::string_view timePart = parts.size() > 1 ? parts[1] : std::string_view("00:00:00");

    int year = 0, month = 0, day = 0;
    if (datePart.find('/') != std::string_view::npos) {
        auto mdy = readTriple(datePart, '/');
        if (!mdy)
            return invalid;
        month = (*mdy)[0], day = (*mdy)[1], year = (*mdy)[2];
    } else {
        auto ymd = readTriple(datePart, '-');
        if (!ymd)
            return invalid;
        year = (*ymd)[0], month = (*ymd)[1], day = (*ymd)[2];
    }
    auto hms = readTriple(timePart, ':');
    if (!hms)
        return invalid;
    if (year < 100)
        year += 2000;

    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = (*hms)[0];
    tm.tm_min = (*hms)[1];
    tm.tm_sec = (*hms)[2];
    tm.tm_isdst = -1;
    std::time_t seconds = std::mktime(&tm);
    return static_cast<double>(seconds) * 1000.0;
}

std::string QVUtils::formatData(Date date, std::string_view pattern)
{
    auto tm = localParts(date);
    if (!tm)
        return {};
    int day = tm->tm_mday, hour = tm->tm_hour;
    std::string year = std::to_string(tm->tm_year + 1900);
    auto ordinal = [day]() -> std::string {
        if (day >= 11 && day <= 20)
            return "th";
        switch (day % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
        }
    };
    auto value = [&](char token) -> std::string {
        switch (token) {
        case 'd': return QVString::zeroPad(day, 2);
        case 'F': return std::string(MONTHS_FULL[tm->tm_mon]);
        case 'M': return std::string(MONTHS_SHORT[tm->tm_mon]);
        case 'm': return QVString::zeroPad(tm->tm_mon + 1, 2);
        case 'Y': return year;
        case 'y': return year.size() > 2 ? year.substr(2) : std::string();
        case 'h': return QVString::zeroPad(hour > 12 ? hour - 12 : hour, 2);
        case 'H': return QVString::zeroPad(hour, 2);
        case 'a': return hour < 12 ? "am" : "pm";
        case 'A': return hour < 12 ? "AM" : "PM";
        case 'i': return QVString::zeroPad(tm->tm_min, 2);
        case 's': return QVString::zeroPad(tm->tm_sec, 2);
        case 'p': return ordinal();
        }
        return {};
    };

    // Mark every token's first occurrence in the pattern, then fill them, so
    // the letters of a filled-in value are never read as tokens.
    std::vector<bool> marked(pattern.size(), false);
    for (char token : std::string_view("dFMmYyhHaAisp")) {
        size_t at = pattern.find(token);
        if (at != std::string_view::npos)
            marked[at] = true;
    }
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i)
        out += marked[i] ? value(pattern[i]) : std::string(1, pattern[i]);
    return out;
}

std::string QVUtils::uintToString(uint32_t value)
{
    if (value < 20)
        return std::string(SINGLES[value]);
    uint32_t lastTwo = value % 100;
    // From 100 on the hundreds are dropped; a remainder below 20 is one word.
    if (lastTwo < 20)
        return std::string(SINGLES[lastTwo]);
    uint32_t tens = lastTwo / 10, units = lastTwo % 10;
    if (units == 0)
        return std::string(DECIMALS[tens - 1]);
    return std::string(DECIMALS[tens - 1]) + " " + std::string(SINGLES[units]);
}

bool QVUtils::isMathProduct(std::string_view courseCode)
{
    return courseCode == CourseID::Math3 || courseCode == CourseID::Math4 || courseCode == CourseID::Math5 ||
           courseCode == CourseID::Math6 || courseCode == CourseID::Math7;
}

bool QVUtils::validateLesson(std::string_view marks, int part, std::string_view firstMark, std::string_view secondMark)
{
    std::string chosen;
    if (part >= 0) {
        auto parts = split(marks, ' ');
        chosen = std::string(static_cast<size_t>(part) < parts.size() ? parts[part] : parts[0]);
    } else {
        for (char c : marks)
            if (c != ' ')
                chosen += c;
    }
    std::string first = lower(firstMark), second = lower(secondMark);
    for (char c : lower(chosen)) {
        std::string mark(1, c);
        if (mark != first && mark != second)
            return false;
    }
    return true;
}

} // namespace qv
