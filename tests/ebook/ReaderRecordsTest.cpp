/*
 * Pins down the reader's plain records: what DataFactory puts in them by default, what it takes
 * from a settings object, and how they behave once made. The first test is a table in which a
 * lambda per row calls one builder and flattens the record into a line of text, compared with one
 * literal for empty settings and another for given ones. The later tests build records directly
 * and cover copying, the marker's links between lines and bars, page lists and their strips, and
 * the exceptions for absent arguments. Records and pages are local to a test; only the DataFactory
 * instance is shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ebook/factories/DataFactory.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/vo/MoviesVO.h"
#include "platform/display/Container.h"

using namespace qv;
using namespace qv::ebook;

namespace {

// Written without a space, so a point stays one word in an expected line. Sizes go through here
// too, as width,height: the default search size reads "960,550".
std::string pt(platform::Point p)
{
    std::ostringstream s;
    s << p.x << "," << p.y;
    return s.str();
}

// Position 120,140 with a size of 1650 by 770 gives "120,140,1650x770", again without spaces.
std::string rect(platform::Rect r)
{
    std::ostringstream s;
    s << r.x << "," << r.y << "," << r.width << "x" << r.height;
    return s.str();
}

// The fold runs left to right and puts a space after each value, so line(4, 100, 0.25) becomes "4
// 100 0.25" once the last space is gone. Booleans come out as 1 and 0, and doubles with the
// stream's default six significant digits, so 1.0 shows as "1". An empty string still gets its
// space, which leaves two in a row.
template <typename... T>
std::string line(const T&... values)
{
    std::ostringstream s;
    ((s << values << " "), ...);
    std::string text = s.str();
    // Needs at least one value: with none the text is empty, and pop_back on an empty string is
    // undefined.
    text.pop_back();
    return text;
}

// The same lambda makes the text for both expected strings, so its order of values is theirs too,
// and a value added to the lambda has to be added to both.
struct BuilderRow {
    // Only a label for failure messages. The builder that runs is the one called inside read, so
    // the two are kept in step by hand.
    const char* builder;
    Json given;
    // The record the builder makes from a settings object, as one line of its values.
    std::function<std::string(const Json&)> read;
    std::string defaults;
    std::string fromGiven;
};

} // namespace

// Each builder makes its record from an empty settings object with the record's
// defaults, and from given settings with those values.
TEST(ReaderRecords, everyBuilderGivesItsRecordWithDefaultsAndGivenValues)
{
    // The lambdas in the table capture by reference, so f, movies and course are declared before
    // it and have to live as long as it is used.
    auto& f = DataFactory::getInstance();
    MoviesVO movies;
    auto course = std::make_shared<CourseVO>(Json::object());
    const std::vector<BuilderRow> rows = {
        {"getInfoBubbleConfig", {{"dx", 3}, {"dy", 4}, {"lx", 1}, {"ly", 2}, {"idle", 2.5}, {"showTime", 0.2}, {"hideTime", 0.3}, {"minWidth", 80}, {"fixedWidth", 120}},
         [&](const Json& s) {
             // dx and dy make the offset, lx and ly the label offset. The four given numbers
             // differ, so a swapped pair or axis changes the line.
             auto c = f.getInfoBubbleConfig(s);
             return line(pt(c.offset()), pt(c.labelOffset()), c.idle(), c.showTime(), c.hideTime(), c.minWidth(), c.fixedWidth());
         },
         "0,0 5,-5 -1 0.07 0.07 -1 -1", "3,4 1,2 2.5 0.2 0.3 80 120"},
        {"getBottomPanelConfig", {{"gap", 4}, {"lastGap", 100}, {"sliderPosition", 0.25}},
         [&](const Json& s) {
             auto c = f.getBottomPanelConfig(s);
             return line(c.gap(), c.lastGap(), c.sliderPosition());
         },
         "10 260 0.5", "4 100 0.25"},
        {"getSearchConfig", {{"size", {{"width", 800}, {"height", 400}}}, {"frameOffset", {{"x", 5}, {"y", 6}}}, {"maxLines", 2}, {"multiline", false}, {"hardKeyboard", false}, {"softKeyboard", false}, {"delimiter", ";"}, {"cursorGap", 2}, {"buttonsGap", 9}, {"frameScale", 1.1}},
         [&](const Json& s) {
             // In the default line "3 1 1 1 , 1 20 1.3" the comma on its own is the delimiter. The
             // three switches are on by default, so the given settings turn them off; giving true
             // would not show that the keys are read.
             auto c = f.getSearchConfig(s);
             return line(pt(c.size()), pt(c.frameOffset()), c.maxLines(), c.multiline(), c.hardKeyboard(), c.softKeyboard(), c.delimiter(), c.cursorGap(), c.buttonsGap(), c.frameScale());
         },
         "960,550 0,-50 3 1 1 1 , 1 20 1.3", "800,400 5,6 2 0 0 0 ; 2 9 1.1"},
        {"getTutorialsConfig", {{"offset", {{"x", 2}, {"y", 3}}}, {"size", {{"width", 1000}, {"height", 700}}}, {"parentMode", true}},
         [&](const Json& s) {
             auto c = f.getTutorialsConfig(s);
             // The nested size comes back as two numbers, so 1000 and 700 are separate words here,
             // unlike the search size.
             return line(pt(c.offset()), c.width(), c.height(), c.parentMode());
         },
         "0,9 1920 1100 0", "2,3 1000 700 1"},
        {"getHighlightsConfig", {{"colors", {0x112233, "red", 0x445566}}, {"signOffsetX", 5}, {"signOffsetY", 6}, {"pickerOffsetX", 7}, {"pickerOffsetY", 8}, {"area", {{"x", 1}, {"y", 2}, {"width", 300}, {"height", 200}}}, {"tapDelay", 0.5}, {"alpha", 0.4}, {"markerHeight", 9.5}, {"markerLimited", true}, {"underlayer", false}, {"underlayers", 3}, {"multiline", true}, {"parentMode", true}},
         [&](const Json& s) {
             auto c = f.getHighlightsConfig(s);
             // Colours print in decimal: 0x112233 as 1122867 and 0x445566 as 4478310. The "red"
             // between them is not a number and is left out without disturbing its neighbours.
             std::string colors;
             for (uint32_t colour : c.colors())
                 colors += std::to_string(colour) + ";";
             // defaultColor repeats the first colour of the list in both lines. Of the switches
             // here only underlayer is on by default, so it is the one given as false.
             return line("[" + colors + "]", c.defaultColor(), pt(c.signOffset()), pt(c.pickerOffset()), rect(c.area()), c.tapDelay(), c.alpha(), c.markerHeight(), c.markerLimited(), c.underlayer(), c.underlayers(), c.multiline(), c.parentMode());
         },
         "[15975768;12309088;15314887;12893404;] 15975768 40,40 -20,-30 120,140,1650x770 1 1 10 0 1 2 0 0",
         "[1122867;4478310;] 1122867 5,6 7,8 1,2,300x200 0.5 0.4 9.5 1 0 3 1 1"},
        {"getInputConfig", {{"defaultText", "Find"}, {"standalone", true}, {"fullInteractive", false}, {"crossOffset", 2}, {"offset", {{"x", 4}, {"y", 1}}}},
         [&](const Json& s) {
             auto c = f.getInputConfig(s);
             // The label offset is read from the key "offset", so 4 and 1 there come back as
             // "4,1".
             return line(c.defaultText(), c.standalone(), c.fullInteractive(), c.crossOffset(), pt(c.labelOffset()));
         },
         "Search 0 1 6 10,0", "Find 1 0 2 4,1"},
        {"getLiteNavigationConfig", {{"parentMode", true}, {"mobile", true}, {"standalone", true}, {"startIndex", 14}},
         [&](const Json& s) {
             auto c = f.getLiteNavigationConfig(s);
             return line(c.parentMode(), c.mobile(), c.standalone(), c.startIndex());
         },
         "0 0 0 -1", "1 1 1 14"},
        {"getPrinterConfig", {{"orientation", "landscape"}, {"size", "a4"}, {"copies", 3}, {"printAsBitmap", true}},
         [&](const Json& s) { return f.getPrinterConfig(s).toString() + " " + std::to_string(f.getPrinterConfig(s).printAsBitmap()); },
         "[PrinterConfig orientation=portrait size=A4 copies=1] 0", "[PrinterConfig orientation=landscape size=a4 copies=3] 1"},
        {"getBookConfig", {{"area", {{"x", 1}, {"y", 2}, {"width", 30}, {"height", 40}}}, {"align", "left"}, {"gap", 5}, {"tests", true}, {"cover", "C"}, {"subcover", "S"}},
         [&](const Json& s) {
             auto c = f.getBookConfig(s, &movies, course);
             // The last two values compare identity: 1 1 in both lines means the record refers to
             // the very MoviesVO and CourseVO passed in, whatever the settings say.
             return line(rect(c.area()), c.align(), c.gap(), c.isTests(), c.coverLabel(), c.subcoverLabel(), c.movies() == &movies, c.courses() == course);
         },
         "0,0,500x400 center 1 0 Cover Acknowledgements 1 1", "1,2,30x40 left 5 1 C S 1 1"},
        {"getCustomBookConfig", {{"title", "Key"}, {"area", {{"width", 60}}}, {"align", "right"}, {"gap", 3}, {"pageOffset", 2}, {"chapters", {{{"page", 4}, {"title", "One"}}}}},
         [&](const Json& s) {
             // The pages come as an argument and not from the settings, so movies().size() is 1
             // even in the run with empty settings.
             auto c = f.getCustomBookConfig(s, std::vector<CustomBookConfig::Page>{std::make_shared<platform::Container>()});
             std::string chapters;
             for (const auto& ch : c.chapters())
                 chapters += std::to_string(ch.page) + ":" + ch.title;
             // Only a width is given for the area and the other parts keep their defaults:
             // 0,0,500x400 becomes 0,0,60x400.
             return line(c.title(), rect(c.area()), c.align(), c.gap(), c.pageOffset(), c.movies().size(), "[" + chapters + "]");
         },
         "Answer Key 0,0,500x400 center 1 0 1 []",
         "Key 0,0,60x400 right 3 2 1 [4:One]"},
        {"getGridConfig", {{"columns", 4}, {"rows", 2}, {"gapX", 5}, {"gapY", 6}, {"type", "column-row"}, {"maximizeCells", true}, {"testMode", true}},
         [&](const Json& s) {
             auto c = f.getGridConfig(s);
             // No area is given, so 0,0,300x200 stands in both lines while the values around it
             // change.
             return line(c.columns(), c.rows(), c.gapX(), c.gapY(), c.type(), c.maximizeCells(), rect(c.area()), c.testMode());
         },
         "3 3 0 0 row-column 0 0,0,300x200 0", "4 2 5 6 column-row 1 0,0,300x200 1"},
        {"getSliderConfig", {{"width", 500}, {"gap", -10}, {"thumbGap", 2}, {"firstHold", 300}, {"hold", 100}},
         [&](const Json& s) {
             auto c = f.getSliderConfig(s);
             return line(c.width(), c.gap(), c.thumbGap(), c.firstHold(), c.hold());
         },
         "300 -43 4 250 150", "500 -10 2 300 100"},
        {"getScrollerConfig", {{"width", 320}, {"height", 240}, {"direction", "vertical"}, {"masked", true}, {"zoomable", false}, {"gap", 10}},
         [&](const Json& s) {
             auto c = f.getScrollerConfig(s);
             // The gap changes its sign on the way in: 10 in the settings reads back as -10. The
             // slider's gap keeps the sign it was given.
             return line(c.width(), c.height(), c.direction(), c.masked(), c.zoomable(), c.gap());
         },
         "200 200 both 0 1 -40", "320 240 vertical 1 0 -10"},
        {"getDataLoaderConfig", {{"id", "user-data"}, {"url", "http://127.0.0.1/x"}, {"method", "POST"}, {"pending", true}, {"autoDispose", true}},
         [&](const Json& s) {
             auto c = f.getDataLoaderConfig(s);
             // The id is kept as JSON and printed with dump, so a text id appears in quotes and an
             // unset one as null. No vars are given, hence {} in both lines.
             return line(c.id().dump(), c.url(), c.method(), c.vars().dump(), c.pending(), c.autoDispose());
         },
         "null  GET {} 0 0", "\"user-data\" http://127.0.0.1/x POST {} 1 1"},
        {"getMoviesLoaderConfig", {{"id", "course-content"}, {"path", "ebook/"}, {"types", {"swf", 3, "X"}}, {"pending", true}, {"cascade", true}},
         [&](const Json& s) {
             auto c = f.getMoviesLoaderConfig(s);
             // Entries that are not text are dropped from the list: "swf", 3, "X" becomes
             // "swf;X;".
             std::string types;
             for (const auto& t : c.types)
                 types += t + ";";
             return line("[" + c.id + "]", c.path, "[" + types + "]", c.pending, c.cascade);
         },
         "[] ./ [] 0 0", "[course-content] ebook/ [swf;X;] 1 1"},
        {"getFileLoader", {{"file", "Lesson1_1.swf"}, {"path", "ebook/Lesson1_1.swf"}},
         [&](const Json& s) {
             auto page = f.getFileLoader(s);
             // isComplete is 0 even with a file and a path given: making the page does not
             // complete it.
             return line("[" + page->file() + "]", "[" + page->path() + "]", page->isComplete());
         },
         "[] [] 0", "[Lesson1_1.swf] [ebook/Lesson1_1.swf] 0"},
    };
    // EXPECT only records a failure, so the rows after a failed one still run. The trace names the
    // builder, which the shared line numbers below cannot tell.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.builder);
        EXPECT_EQ(row.read(Json::object()), row.defaults);
        EXPECT_EQ(row.read(row.given), row.fromGiven);
    }
}

// The settings records keep their own copy: the caller's object changed later,
// or a clone switched, leaves them as they were; a start letter that is no whole
// 32-bit number gives none.
TEST(ReaderRecords, settingsKeepTheirOwnCopyAndOddStartLettersGiveNone)
{
    Json given = {{"parentMode", false}, {"startIndex", 14}, {"colors", {0x112233}}};
    auto nav = DataFactory::getLiteNavigationConfig(given);
    auto pen = DataFactory::getHighlightsConfig(given);
    // Changed after both records are made, so a record that still looked at the caller's object
    // would now report 3 instead of 14.
    given["startIndex"] = 3;
    given["colors"] = {0x445566};
    auto copy = nav.clone();
    // toParents changes the object it is called on. It runs on the clones alone, so nav and pen
    // can show that their own switch stayed off.
    copy.toParents();
    auto penCopy = pen.clone();
    penCopy.toParents();
    EXPECT_EQ(nav.startIndex(), 14);
    EXPECT_FALSE(nav.parentMode());
    EXPECT_TRUE(copy.parentMode());
    EXPECT_TRUE(copy.clone().parentMode()) << "a switch is part of what a clone copies";
    EXPECT_EQ(pen.defaultColor(), 0x112233u);
    EXPECT_FALSE(pen.parentMode());
    EXPECT_TRUE(penCopy.clone().parentMode());
    struct Row {
        Json value;
        int start;
    };
    // Text, null and numbers outside the 32-bit range give -1; -2147483649 is one below the
    // lowest. A fraction is cut, 3.7 to 3. A given -1 looks the same as none, and 26 passes
    // unchanged. Row is spelled out in each entry because a bare braced list would give the loop
    // no type to deduce.
    for (const auto& row : {Row{"14", -1}, Row{nullptr, -1}, Row{1e12, -1}, Row{-2147483649.0, -1}, Row{3.7, 3},
                            Row{-1, -1}, Row{26, 26}}) {
        EXPECT_EQ(DataFactory::getLiteNavigationConfig({{"startIndex", row.value}}).startIndex(), row.start)
            << row.value.dump();
    }
}

// The pen's marker links each text line and its bar both ways, takes a bar only
// for a line it marked, and a gesture's reset keeps the colour, the lines and
// the bar last tapped, which only a dispose drops.
TEST(ReaderRecords, theMarkerKeepsItsLinesAndColourAcrossAGesture)
{
    MarkerEntity marker = DataFactory::getMarkerEntity();
    // Made with the same arguments but as two objects: the comparisons below go by identity, so a
    // mix-up of bar and other would show.
    auto bar = HighlightEntity::makeBar(10, 10, 0xFF0000, 1);
    auto other = HighlightEntity::makeBar(10, 10, 0xFF0000, 1);
    EXPECT_TRUE(marker.addArea(100));
    EXPECT_FALSE(marker.addArea(100)) << "a line marked once";
    marker.setArea(100, bar);
    marker.setArea(140, other);
    EXPECT_EQ(marker.getArea(100), bar);
    EXPECT_EQ(marker.getArea(140), nullptr) << "a line never marked takes no bar";
    ASSERT_TRUE(marker.addArea(140));
    marker.setArea(140, other);
    marker.removeAreaByVal(bar);
    EXPECT_EQ(marker.areas().size(), 1u);
    EXPECT_EQ(marker.getArea(140), other);
    EXPECT_TRUE(marker.addArea(100)) << "the bar's line is free again";

    auto page = std::make_shared<platform::Container>();
    // These setters give values that differ from the cleared ones, so each check after the reset
    // tells whether a part was cleared or kept.
    marker.setColor(0x112233);
    marker.setStartPoint({5, 6});
    marker.setShape(bar);
    marker.setPage(page);
    marker.setPageVO(PageVO(3, page));
    marker.setCharArea({1, 2, 3, 4});
    marker.setMultiline();
    marker.setSearched(other, nullptr);
    marker.reset();
    EXPECT_EQ(marker.shape(), nullptr);
    EXPECT_EQ(marker.page(), nullptr);
    EXPECT_FALSE(marker.pageVO());
    EXPECT_FALSE(marker.multiline());
    EXPECT_EQ(marker.startPoint().x, 0);
    EXPECT_EQ(marker.color(), 0x112233u);
    // The character box outlasts the reset as well, still 3 wide.
    EXPECT_EQ(marker.charArea().width, 3);
    EXPECT_EQ(marker.areas().size(), 2u);
    EXPECT_EQ(marker.foundShape(), other);
    marker.dispose();
    EXPECT_TRUE(marker.areas().empty());
    EXPECT_TRUE(marker.addArea(140)) << "the reverse links went with the lines";
    // Removing by bar needs the reverse link, so this round shows that the link is built afresh
    // after a dispose.
    marker.setArea(140, other);
    marker.removeAreaByVal(other);
    EXPECT_TRUE(marker.areas().empty());
}

// A page list is kept from its first set; dispose takes the listed pages out of
// the strips that show them and drops the lists.
TEST(ReaderRecords, pageListsAreSetOnceAndLeaveTheirStripsOnDispose)
{
    MoviesVO movies;
    auto strip = std::make_shared<platform::Container>();
    std::vector<MoviesVO::Page> lessons, tests;
    // Lessons and tests alternate in one strip, so dispose has to take four pages from two lists
    // out of the same parent.
    for (int i = 0; i < 2; ++i) {
        lessons.push_back(std::make_shared<platform::Container>());
        tests.push_back(std::make_shared<platform::Container>());
        strip->addChild(lessons.back());
        strip->addChild(tests.back());
    }
    movies.setLessons(lessons);
    // Has no effect because the lessons are already set; taken as a new value, the empty list
    // would fail the comparison below.
    movies.setLessons({});
    movies.setTests(tests);
    // The first lesson now stands in two lists, so the dispose also covers a page that is listed
    // twice.
    movies.setAnswers({lessons[0]});
    auto copy = movies.getLessons();
    copy.clear();
    EXPECT_EQ(movies.getLessons(), lessons);
    EXPECT_EQ(movies.toString(), "[MoviesVO pages=0 lessons=2 quizzes=0 tests=2 answers=1]");
    movies.dispose();
    // The local vectors still own the pages, so an empty strip means they were taken out of it,
    // not that they were destroyed.
    EXPECT_EQ(strip->numChildren(), 0);
    EXPECT_TRUE(movies.getLessons().empty());
    EXPECT_TRUE(movies.getTests().empty());
}

// The records that are made from arguments rather than settings, and the seen-tutorials
// record the saved reader data starts from.
TEST(ReaderRecords, recordsFromArguments)
{
    auto& f = DataFactory::getInstance();
    EXPECT_EQ(&f, &DataFactory::getInstance());
    auto page = std::make_shared<platform::Container>();

    PageVO vo = f.getPageVO(7, page);
    EXPECT_EQ(vo.index(), 7);
    EXPECT_EQ(vo.movie(), page);
    HighlightEntity highlight = f.getHighlightEntity(vo);
    EXPECT_EQ(highlight.page().index(), 7);
    EXPECT_TRUE(highlight.shapes().empty());

    PrintTaskVO task = f.getPrintTask("Algebra", {page, page}, 2, false);
    // The expected title comes from makeTitle with the same arguments, so this checks that the
    // factory uses it and not how the title is worded.
    EXPECT_EQ(task.title(), PrintTaskVO::makeTitle("Algebra", 2, false));
    // The same page was passed twice and counts twice: a print task does not reduce its pages to
    // distinct ones.
    EXPECT_EQ(task.pages().size(), 2u);

    SearchEntity search = f.getSearchEntity();
    EXPECT_EQ(search.total(), 0);
    EXPECT_EQ(search.result(), nullptr);

    MoviesLoaderInfo info = f.getMoviesLoaderInfo("ALG1", "Algebra 1", nullptr, {{3, "Lines"}});
    EXPECT_EQ(info.id(), "ALG1");
    EXPECT_EQ(info.title(), "Algebra 1");
    EXPECT_EQ(info.chapters(), (std::vector<MoviesLoaderInfo::Chapter>{{3, "Lines"}}));
    // The chapters argument can be left out, which gives an empty list.
    EXPECT_TRUE(f.getMoviesLoaderInfo("ALG1", "Algebra 1", nullptr).chapters().empty());

    const Json none = {{"toc", false}, {"indices", false}, {"highlights", false}};
    EXPECT_EQ(f.getTutorialsData(), none);
    for (const Json& record : f.getUserDataTemplate()) {
        // JSON objects are equal only with the same keys and values, so the template has to follow
        // any key added to or taken from getTutorialsData.
        EXPECT_EQ(record["tutorials"], none);
    }
}

// The strips' settings refuse to be made without their pages or their description.
TEST(ReaderRecords, bookSettingsNeedTheirPages)
{
    auto& f = DataFactory::getInstance();
    MoviesVO movies;
    auto course = std::make_shared<CourseVO>(Json::object());
    struct Row {
        const char* what;
        // Puts the call off until it stands inside the try block; called while the table is built,
        // the builder would throw outside it.
        std::function<void()> make;
        const char* message;
    };
    // The book takes its pages as a pointer and the answer key takes them as an optional, hence
    // nullptr in one row and nullopt in the other.
    const std::vector<Row> rows = {
        {"book without pages", [&] { f.getBookConfig({}, nullptr, course); }, "BookConfig error! Movies required"},
        {"book without description", [&] { f.getBookConfig({}, &movies, nullptr); }, "BookConfig error! Courses required"},
        {"answer key without pages", [&] { f.getCustomBookConfig({}, std::nullopt); }, "CustomBookConfig error! Movies required"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.make();
            // Reached only when no exception came.
            ADD_FAILURE() << "made";
        } catch (const std::invalid_argument& e) {
            // Both sides are C strings, so their characters are compared; EXPECT_EQ would compare
            // addresses. An exception of another type is not caught here and ends the test as
            // failed.
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}
