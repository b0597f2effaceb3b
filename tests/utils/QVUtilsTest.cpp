/*
 * Checks a mixed set of helpers: number words, dates, lesson marks, layout, random numbers, JSON
 * data, text, display objects and moving an item by keys. The date tests run once in each of two
 * time zones, which a guard object sets and takes back. The random tests swap the program-wide
 * source for fixed values and restore it afterwards. The display tests draw into pixel buffers and
 * read single pixels, so they check what would be seen and not just the stored sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "SeamFills.h"
#include "platform/codec/Json.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Container.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "testing/KBDDebug.h"
#include "utils/QVUtils.h"

using qv::Json;
using qv::QVUtils;
using namespace qv::platform;

namespace {

// POSIX zone rules need no zone files: five hours west with summer time, and
// two hours east without.
constexpr const char* WEST_WITH_DST = "EST5EDT,M3.2.0/2,M11.1.0/2";
// In these rules the number counts hours west of Greenwich, so -2 means two hours ahead of it and
// the 5 above means five behind.
constexpr const char* EAST_FIXED = "EET-2";

// Puts the process into a time zone for as long as the object lives, then brings the former one
// back. The environment belongs to the whole process, so two of these must be nested, not
// overlapped, and no other thread may be working with local times meanwhile.
class Zone {
public:
    explicit Zone(const char* tz)
    {
        // Copied into a string at once, since the pointer from getenv need not survive the setenv
        // below.
        if (const char* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ; localtime_r, for one, need not look at the
        // variable by itself.
        tzset();
    }
    ~Zone()
    {
        // An empty optional means that TZ was not set at all. It must then be removed, as an empty
        // TZ is a setting of its own.
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

// Gives the milliseconds since 1970 of a local calendar time, with the month counted from 1. The
// result depends on the zone in force at the call, so it has to be called while the wanted Zone is
// alive.
double local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    std::tm tm{};
    // The C structure counts years from 1900 and months from 0, so March 2024 goes in as 124 and
    // 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether summer time applies on that day; a fixed 0 would shift summer
    // dates by an hour in the western zone.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

// Runs the date tables under both zones.
struct QVUtilsDates : ::testing::TestWithParam<const char*> {
    // A member, so the zone is set before the test body runs and restored after it. The tables in
    // the bodies must not be static: they would keep the times of the first zone during the run in
    // the second.
    Zone zone{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Zones, QVUtilsDates, ::testing::Values(WEST_WITH_DST, EAST_FIXED));

// A source that hands out fixed values, then restores the default.
struct FixedRandom {
    // Each draw takes the next value from the front. There must be at least as many values as
    // draws, since reading the front of an empty deque is undefined.
    explicit FixedRandom(std::deque<double> values) : _values(std::move(values))
    {
        // The source holds a pointer to this object, so the object must stay in place and must not
        // be copied while it is in use.
        qv::testing::fillRandom([this] {
            double v = _values.front();
            _values.pop_front();
            return v;
        });
    }
    // Has to happen here: a source left behind would reach into a destroyed object at the next
    // draw.
    ~FixedRandom() { QVUtils::randomSource().fill(nullptr); }

private:
    std::deque<double> _values;
};

} // namespace

TEST(QVUtilsNumbers, uintToStringWordsOfTheLastTwoDigits)
{
    // Only the value modulo 100 is put into words: 145 gives "Forty Five", 4294967295 gives
    // "Ninety Five", and a full hundred such as 100 or 1000 gives "Zero".
    const std::map<uint32_t, std::string> cases = {
        {0, "Zero"},          {7, "Seven"},         {13, "Thirteen"},    {19, "Nineteen"},
        {20, "Twenty"},       {21, "Twenty One"},   {47, "Forty Seven"}, {90, "Ninety"},
        {99, "Ninety Nine"},  {120, "Twenty"},      {145, "Forty Five"}, {100, "Zero"},
        {105, "Five"},        {110, "Ten"},         {119, "Nineteen"},   {213, "Thirteen"},
        {1000, "Zero"},       {4294967295u, "Ninety Five"}};
    for (const auto& [value, words] : cases)
        EXPECT_EQ(QVUtils::uintToString(value), words) << value;
}

TEST_P(QVUtilsDates, formatDataFillsEachTokenOnce)
{
    struct Case {
        double date;
        const char* pattern;
        const char* text;
    };
    // A token is filled at its first place only, so "d/d" keeps its second d. Small h takes 12 off
    // the hours after noon, making 13 into 01, but leaves midnight as 00 and noon as 12. A p after
    // the day adds its ending, and letters that are no tokens are copied as they stand.
    const Case cases[] = {
        {local(2024, 3, 5), "m/d/y", "03/05/24"},
        {local(2024, 3, 5, 0, 7, 9), "m/d/Y H:i:s", "03/05/2024 00:07:09"},
        {local(2024, 3, 5, 12, 30), "h:i a", "12:30 pm"},
        {local(2024, 3, 5, 0, 30), "h:i a", "00:30 am"},
        {local(2024, 3, 5, 13, 5), "h:i A", "01:05 PM"},
        {local(2024, 3, 5, 23, 59, 59), "H:i:s A", "23:59:59 PM"},
        {local(2024, 3, 5), "d/d", "05/d"},
        {local(2024, 3, 5), "F dp Y", "March 05th 2024"},
        {local(2024, 9, 1), "M d, Y", "Sep 01, 2024"},
        // "March" holds the token letters a, r, c and h: filled values are not scanned again.
        {local(2024, 3, 5, 14), "F h", "March 02"},
        {local(2024, 12, 31), "Y-y", "2024-24"},
        {local(2024, 3, 5), "Q/#/Q", "Q/#/Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVUtils::formatData(c.date, c.pattern), c.text) << c.pattern;
    // Nothing given: month/day/full year and the time.
    EXPECT_EQ(QVUtils::formatData(local(2024, 3, 5, 0, 7)), "03/05/2024 00:07:00");
    EXPECT_EQ(QVUtils::formatData(std::nan(""), "m/d/y"), "");
}

TEST_P(QVUtilsDates, aDateBeyondTheRangeOfDatesFormatsAsNothing)
{
    // Dates reach 8.64e15 milliseconds to either side of 1970, and the third and fourth values lie
    // one second beyond. 1e19 no longer fits a signed 64-bit integer, so the range must be checked
    // before any such conversion.
    for (double date : {std::nan(""), HUGE_VAL, 8.64e15 + 1000, -8.64e15 - 1000, 1e19, -1e19, 1e300})
        EXPECT_EQ(QVUtils::formatData(date, "F dp Y"), "") << date;
    // Two days inside the limit leave room for the offset of either zone.
    EXPECT_NE(QVUtils::formatData(8.64e15 - 86400000.0 * 2, "Y"), "") << "the last days of the range are dates";
}

TEST_P(QVUtilsDates, formatDataOrdinalEndings)
{
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3; from 21 on the last digit decides
    // again.
    const std::map<int, const char*> endings = {{1, "01st"},  {2, "02nd"},  {3, "03rd"},  {4, "04th"},
                                                {11, "11th"}, {12, "12th"}, {13, "13th"}, {20, "20th"},
                                                {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"},
                                                {31, "31st"}};
    for (const auto& [day, text] : endings)
        EXPECT_EQ(QVUtils::formatData(local(2024, 3, day), "dp"), text) << day;
}

// The text is read as calendar fields, not as a distance from midnight. On 10 March 2024 the
// western clocks skip from 2 to 3 o'clock, so twelve hours after midnight it is already 13:00, and
// adding the time to midnight would miss noon by an hour.
TEST_P(QVUtilsDates, parseDateReadsBothDateShapesAsLocalTime)
{
    const double midnight = local(2024, 3, 5);
    EXPECT_EQ(QVUtils::parseDate("3/5/2024"), midnight);
    EXPECT_EQ(QVUtils::parseDate("2024-03-05"), midnight);
    EXPECT_EQ(QVUtils::parseDate("2024-03-05 14:20:00"), local(2024, 3, 5, 14, 20));
    // Whatever follows the time is ignored.
    EXPECT_EQ(QVUtils::parseDate("03/05/2024 14:20:00 extra parts"), local(2024, 3, 5, 14, 20));
    // Leading zeros are decimal: "08" and "09" are August and September.
    EXPECT_EQ(QVUtils::parseDate("08/09/2024"), local(2024, 8, 9));
    EXPECT_EQ(QVUtils::parseDate("2024-09-08"), local(2024, 9, 8));
    // The day summer time starts in the west still begins at midnight.
    EXPECT_EQ(QVUtils::parseDate("2024-03-10 12:00:00"), local(2024, 3, 10, 12));
    // A two-digit year as formatData writes it reads back as the same day.
    double started = local(2024, 3, 5);
    EXPECT_EQ(QVUtils::parseDate(QVUtils::formatData(started, "m/d/y")), started);
}

TEST_P(QVUtilsDates, parseDateOfUnreadableTextIsInvalid)
{
    // A date needs three plain numbers, and so does a time once there is one: "14:20" without
    // seconds spoils the whole text instead of being read as midnight. "0x" must not start a
    // hexadecimal number, and a leading space or minus sign is refused too.
    for (const char* text : {"", "abc", "2024-03", "3/5", "2024-03-05 14:20", "2024-03-05 x:y:z", "2024-0x-05",
                             " 2024-03-05", "-3/5/2024"})
        EXPECT_TRUE(std::isnan(QVUtils::parseDate(text))) << '"' << text << '"';
}

TEST(QVUtilsMarks, validateLesson)
{
    struct Case {
        const char* marks;
        int part;
        bool complete;
    };
    // Spaces divide the marks into parts counted from 0, and -1 asks about all of them. C and X
    // count as done by default, in either case; one other mark makes the part incomplete. In "C-C
    // CCX" part 1 is "CCX" and is complete, though part 0 is not. No marks at all count as
    // complete. A part number past the end does not settle the answer by itself: "C-C CCX" fails
    // at 5 while "CXC" passes at 3.
    const Case cases[] = {
        {"CXC XXC", -1, true},  {"CX- XXC", -1, false}, {"cxC XxC", -1, true}, {"", -1, true},
        {"CC I", -1, false},    {"C-C CCX", 1, true},   {"CCC CC-", 1, false}, {"CCC CC-", 0, true},
        {"C-C CCX", 5, false},  {"CXC", 3, true},       {"CX-", 0, false},     {"   ", -1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVUtils::validateLesson(c.marks, c.part), c.complete) << '"' << c.marks << "\" part " << c.part;
    // Other marks, compared without case.
    EXPECT_TRUE(QVUtils::validateLesson("aBba", -1, "A", "b"));
    // With A and B given, the defaults no longer count, so C and X are now foreign marks.
    EXPECT_FALSE(QVUtils::validateLesson("CX", -1, "A", "B"));
}

TEST(QVUtilsMarks, isMathProductIsTheFiveYoungerCourses)
{
    for (const char* code : {"M3", "M4", "M5", "M6", "M7"})
        EXPECT_TRUE(QVUtils::isMathProduct(code)) << code;
    // The code must match in case too, so "m3" is refused.
    for (const char* code : {"PA", "A1", "A2", "GE", "PC", "m3", "M8", ""})
        EXPECT_FALSE(QVUtils::isMathProduct(code)) << code;
}

TEST(QVUtilsLayout, fitSquareOfTheDesignStageIntoWindows)
{
    struct Case {
        double areaWidth, areaHeight;
        QVUtils::FitBox box;
    };
    // The scale is the smaller of the two quotients, so the box fits both ways. For 1280 by 800
    // these are 1280 / 960 = 1.33 and 800 / 550 = 1.45, so the width decides; for 2560 by 1080
    // they are 2.67 and 1.96, so the height does.
    const Case cases[] = {
        {1920, 1200, {1920, 1100, 2}},
        {1100, 550, {960, 550, 1}},
        {960, 550, {960, 550, 1}},
        {1280, 800, {1280, 1280 / (960.0 / 550), 1280 / 960.0}},
        {800, 1280, {800, 800 / (960.0 / 550), 800 / 960.0}},
        {2560, 1080, {1080 * (960.0 / 550), 1080, 1080 / 550.0}},
    };
    for (const auto& c : cases) {
        auto box = QVUtils::fitSquare(960, 550, c.areaWidth, c.areaHeight);
        EXPECT_DOUBLE_EQ(box.width, c.box.width) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_DOUBLE_EQ(box.height, c.box.height) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_DOUBLE_EQ(box.scale, c.box.scale) << c.areaWidth << "x" << c.areaHeight;
        // The tiny slack allows for rounding, as one side is worked out by multiplying and
        // dividing.
        EXPECT_LE(box.width, c.areaWidth + 1e-9);
        EXPECT_LE(box.height, c.areaHeight + 1e-9);
    }
}

TEST(QVUtilsRandom, randomIntRoundsHalvesUpSoTheEndsComeHalfAsOften)
{
    // From 1 to 3, r below 0.25 gives 1, up to 0.75 gives 2, the rest 3.
    const std::map<double, int> cases = {{0.0, 1}, {0.2499, 1}, {0.25, 2}, {0.5, 2},
                                         {0.7499, 2}, {0.75, 3}, {0.99999, 3}};
    for (const auto& [r, value] : cases) {
        // One value for one call: randomInt may draw just once, as a second draw would find the
        // deque empty.
        FixedRandom source({r});
        EXPECT_EQ(QVUtils::randomInt(1, 3), value) << r;
    }
    FixedRandom negative({0.5});
    // -10 + 0.5 * 6 = -7, so the span is taken from the lower end when both ends are negative.
    EXPECT_EQ(QVUtils::randomInt(-10, -4), -7);
}

TEST(QVUtilsRandom, randomIntOfTheRealSourceStaysInRangeInTheRatioOneTwoOne)
{
    std::map<int, int> counts;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i)
        ++counts[QVUtils::randomInt(1, 3)];
    // Exactly three different values, with a share found for each of 1, 2 and 3 below, leave no
    // room for a value outside the range.
    ASSERT_EQ(counts.size(), 3u);
    // With 40000 draws the share strays by about 0.002, so 0.02 is some eight times that and
    // chance will hardly fail the test.
    EXPECT_NEAR(counts[1] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.50, 0.02);
    EXPECT_NEAR(counts[3] / double(draws), 0.25, 0.02);
}

TEST(QVUtilsRandom, randomBooleanUsesTheProbabilityOnlyBetweenZeroAndOne)
{
    struct Case {
        double probability, r;
        bool result;
    };
    // Strictly between 0 and 1 the answer is true when r is at most the probability, so 0.3
    // against 0.3 is true. Outside, and at 0 and 1 themselves, it is an even coin that is true
    // from 0.5 up. A probability of 1 therefore does not mean certain: with r at 0.2 it gives
    // false.
    const Case cases[] = {{0.3, 0.3, true},  {0.3, 0.31, false}, {0.9, 0.1, true},
                          {0, 0.49, false},  {0, 0.5, true},     {1, 0.2, false},
                          {1, 0.8, true},    {-2, 0.7, true},    {5, 0.1, false}};
    for (const auto& c : cases) {
        FixedRandom source({c.r});
        EXPECT_EQ(QVUtils::randomBoolean(c.probability), c.result) << c.probability << " " << c.r;
    }
}

TEST(QVUtilsData, cloneObjectCopiesPlainDataAndFallsBackToAnEmptyObject)
{
    Json source = {{"name", "Ann"}, {"marks", {1, 2, {{"deep", true}}}}};
    Json copy = QVUtils::cloneObject(source);
    EXPECT_EQ(copy, source);
    // Changes a value three levels down, where a shallow copy would still share it with the
    // source.
    copy["marks"][2]["deep"] = false;
    EXPECT_TRUE(source["marks"][2]["deep"].get<bool>()) << "the copy is deep";

    // A JSON string is taken as text to parse, so the clone is the value written in it and not the
    // string. Text that does not parse, empty text included, gives an empty object.
    EXPECT_EQ(QVUtils::cloneObject(Json("{\"a\":[1,2]}")), (Json{{"a", {1, 2}}}));
    EXPECT_EQ(QVUtils::cloneObject(Json("not json")), Json::object());
    EXPECT_EQ(QVUtils::cloneObject(Json("")), Json::object());
    // Text that is not UTF-8 cannot be turned into JSON text.
    EXPECT_EQ(QVUtils::cloneObject(Json{{"bad", std::string("\xff\xfe")}}), Json::object());
}

TEST(QVUtilsData, validateListKeepsTheEntriesThatCountAsTrue)
{
    Json list = Json::parse(R"([null, 0, false, "", 1, "a", true, -2.5, [], {}, 0.0])");
    // JSON has no spelling for NaN, so it cannot be part of the parsed text above.
    list.push_back(std::nan(""));
    // Null, zeros, false, empty text and NaN go; an empty list and an empty object count as true
    // and stay, in their old order.
    EXPECT_EQ(QVUtils::validateList(list), Json::parse(R"([1, "a", true, -2.5, [], {}])"));
    // Anything but a list comes back unchanged, even an object whose only value is 0.
    EXPECT_EQ(QVUtils::validateList(Json{{"k", 0}}), (Json{{"k", 0}}));
    EXPECT_EQ(QVUtils::validateList(Json(7)), Json(7));
}

TEST(QVUtilsData, dictionariesCopyTheirEntriesButShareTheirValues)
{
    auto shared = std::make_shared<int>(1);
    std::map<std::string, std::shared_ptr<int>> dictionary = {{"a", shared}, {"b", nullptr}};
    auto copy = QVUtils::cloneDictionary(dictionary);
    copy.erase("b");
    EXPECT_EQ(QVUtils::getDictionarySize(dictionary), 2u);
    EXPECT_EQ(QVUtils::getDictionarySize(copy), 1u);
    // Compares the pointers and not the numbers: a change made through one dictionary would show
    // in the other.
    EXPECT_EQ(copy["a"], shared);
}

TEST(QVUtilsText, removeTabsAndNewLinesAndClearDelimeters)
{
    // The text ends in a backspace character followed by "end", not in the word "bend".
    const std::string report = "Error #1009\tat\r\nLessonView/init()\n\bend";
    // Each tab or line character becomes a space of its own, so "\r\n" leaves two; the backspace
    // stays.
    EXPECT_EQ(QVUtils::removeTabsAndNewLines(report), "Error #1009 at  LessonView/init() \bend");
    // This one deletes instead of replacing, and it takes spaces, line characters and backspaces
    // but leaves the tab.
    EXPECT_EQ(QVUtils::clearDelimeters(report), "Error#1009\tatLessonView/init()end");
    EXPECT_EQ(QVUtils::removeTabsAndNewLines(""), "");
    EXPECT_EQ(QVUtils::clearDelimeters(" \r\n\b"), "");
}

TEST(QVUtilsDisplay, drawShapeFillsOnlyShapes)
{
    auto shape = std::make_shared<Shape>();
    shape->drawing().beginFill(0x112233);
    // Lies outside the new area, so the bounds checked below would start at -50 if the old drawing
    // were still there.
    shape->drawing().drawRect(-50, -50, 10, 10);
    QVUtils::drawShape(shape.get(), 40, 30);
    EXPECT_EQ(shape->drawing().bounds(), (Rect{0, 0, 40, 30})) << "the old drawing is cleared";

    auto target = PixelBuffer::create(50, 40, true, 0);
    target->draw(*shape);
    // With no colour given the fill is an opaque light grey; the pixel checked next lies outside
    // the 40 by 30 area and stays transparent.
    EXPECT_EQ(target->getPixel32(20, 15), 0xFFEEEEEEu);
    EXPECT_EQ(target->getPixel32(45, 35), 0u);

    QVUtils::drawShape(shape.get(), 10, 10, 0xFF0000, 0.5);
    auto half = PixelBuffer::create(20, 20, true, 0);
    half->draw(*shape);
    // Alpha is kept in eight bits, where a half has no exact value: 127 / 255 is 0.498 and 128 /
    // 255 is 0.502.
    EXPECT_NEAR((half->getPixel32(5, 5) >> 24) / 255.0, 0.5, 0.01);
    EXPECT_EQ(half->getPixel(5, 5), 0xFF0000u);

    QVUtils::drawCircle(shape.get(), 10);
    // The circle is drawn around the origin, unlike the rectangle, which starts there.
    EXPECT_EQ(shape->drawing().bounds(), (Rect{-10, -10, 20, 20}));

    Container container;
    QVUtils::drawShape(&container, 10, 10); // no vector surface: left alone
    QVUtils::drawCircle(nullptr, 10);
    EXPECT_EQ(container.numChildren(), 0);
}

TEST(QVUtilsDisplay, movieToShapeShowsASnapshotAtTheSourcesSize)
{
    Container source;
    auto red = source.make<Shape>();
    red->drawing().beginFill(0xFF0000);
    red->drawing().drawRect(0, 0, 20, 10);
    auto blue = source.make<Shape>();
    blue->drawing().beginFill(0x0000FF);
    blue->drawing().drawRect(20, 0, 20, 10);
    source.moveTo(300, 200); // the snapshot ignores the source's own transform

    // A scale of 0 is no use as a factor and is treated as 1.
    for (double scale : {1.0, 2.0, 0.0}) {
        auto shape = QVUtils::movieToShape(source, scale);
        double factor = scale > 0 ? scale : 1;
        EXPECT_DOUBLE_EQ(shape->scaleX(), 1 / factor) << scale;
        // At scale 2 the shape is filled at 80 by 10 times 2, which is 20, and its own scale of
        // 0.5 brings it back to the 40 by 10 of the source. These bounds are taken before that
        // scale.
        EXPECT_EQ(shape->bounds(nullptr), (Rect{0, 0, 40 * factor, 10 * factor})) << scale;
        auto pixels = PixelBuffer::create(40, 10, true, 0);
        // The matrix has to be handed over for the shape's own scale to apply. At scale 2 the
        // pixel at 35 would otherwise show the source at 17.5, which is still red.
        pixels->draw(*shape, shape->matrix());
        EXPECT_EQ(pixels->getPixel32(5, 5), 0xFFFF0000u) << scale;
        EXPECT_EQ(pixels->getPixel32(35, 5), 0xFF0000FFu) << scale;
    }

    // An area narrower than the source cuts the fill.
    auto cut = QVUtils::movieToShape(source, 1, false, Rect{0, 0, 20, 10});
    EXPECT_EQ(cut->bounds(nullptr), (Rect{0, 0, 20, 10}));

    // Nothing to snapshot: an empty shape, no failure.
    Container empty;
    auto none = QVUtils::movieToShape(empty);
    EXPECT_TRUE(none->drawing().isEmpty());
}

TEST(QVUtilsDisplay, fixGoButtonTakesTheDownStateAsHitAreaOnlyUnderADropShadow)
{
    // Gives each button four separate shapes, so that its hit area is not the down state to begin
    // with and a change can be seen.
    auto make = [] {
        return std::make_shared<StateButton>(std::make_shared<Shape>(), std::make_shared<Shape>(),
                                             std::make_shared<Shape>(), std::make_shared<Shape>());
    };
    auto shadowed = make();
    shadowed->setFilters({std::make_shared<DropShadowFilter>()});
    QVUtils::fixGoButton(shadowed.get());
    EXPECT_EQ(shadowed->hitArea(), shadowed->downState());

    auto shadowSecond = make();
    // The drop shadow is present but comes second: only the first filter decides, so this button
    // is left alone like the plain one.
    shadowSecond->setFilters({std::make_shared<ColorMatrixFilter>(), std::make_shared<DropShadowFilter>()});
    auto plain = make();
    for (auto& button : {shadowSecond, plain}) {
        auto hit = button->hitArea();
        QVUtils::fixGoButton(button.get());
        EXPECT_EQ(button->hitArea(), hit);
    }
    // Having the right filter is not enough; a shape that is no button, and no object at all, must
    // pass without a failure.
    Shape notAButton;
    notAButton.setFilters({std::make_shared<DropShadowFilter>()});
    QVUtils::fixGoButton(&notAButton);
    QVUtils::fixGoButton(nullptr);
}

TEST(QVUtilsDisplay, getParentStopsAtTheTop)
{
    auto top = std::make_shared<Container>();
    auto middle = top->make<Container>();
    auto leaf = middle->make<Shape>();
    // The number counts steps upward, so 0 gives the object itself. More steps than there are
    // parents end at the topmost one instead of at null.
    EXPECT_EQ(QVUtils::getParent(leaf.get(), 0), leaf.get());
    EXPECT_EQ(QVUtils::getParent(leaf.get(), 1), middle.get());
    EXPECT_EQ(QVUtils::getParent(leaf.get(), 2), top.get());
    EXPECT_EQ(QVUtils::getParent(leaf.get(), 9), top.get());
    EXPECT_EQ(QVUtils::getParent(nullptr, 3), nullptr);
}

namespace {

// The arrow keys move the chosen item: a point at a time, ten with Shift.
TEST(QVUtilsManualMovement, arrowKeysMoveTheItem)
{
    // Called without an object, so what it holds would carry over between tests; it is reset here
    // and again at the end.
    qv::KBDDebug::reset();
    auto stage = std::make_shared<Stage>(960, 550);
    InputRouter input{stage};
    auto item = std::make_shared<Container>();
    stage->addChild(item);
    item->moveTo(100, 100);
    QVUtils::manualMovement(item);
    struct Step {
        int key;
        bool shift;
        double x, y;
    };
    // The rows build on one another: each starts where the one before left the item, so their
    // order matters. The steps cancel out, and the last row is back at 100, 100.
    const Step steps[] = {
        {KeyCodes::LEFT, false, 99, 100},  {KeyCodes::UP, false, 99, 99},   {KeyCodes::RIGHT, true, 109, 99},
        {KeyCodes::DOWN, true, 109, 109},  {KeyCodes::RIGHT, false, 110, 109}, {KeyCodes::DOWN, false, 110, 110},
        {KeyCodes::LEFT, true, 100, 110},  {KeyCodes::UP, true, 100, 100},
    };
    for (const auto& s : steps) {
        // Only releases are sent, so the movement has to come with the key going up.
        input.keyUp(s.key, 0, KeyModifiers{s.shift});
        EXPECT_EQ(item->x(), s.x) << s.key << (s.shift ? "+shift" : "");
        EXPECT_EQ(item->y(), s.y) << s.key << (s.shift ? "+shift" : "");
    }
    // Once the item is gone, the keys move nothing and fail nothing.
    stage->removeChild(item.get());
    // The stage has already let go of the item, so this gives up the test's own hold on it. A
    // handler with a bare pointer would reach into freed memory at the next key.
    item.reset();
    EXPECT_NO_THROW(input.keyUp(KeyCodes::LEFT));
    qv::KBDDebug::reset();
}

} // namespace
