/*
 * Builds one small Precalculus course in memory and turns it into what a course server works from.
 * The units, problems, bonus rounds, wallpapers and stickers are set down once, on the first call
 * to description(), and the other methods read that one unchanging description. writeTables()
 * renders it as table rows, answerKey() as pages of readable answers, and both take type ids,
 * counts and lti strings from the same data so that they agree. writeAccount() is apart from this:
 * it puts a parent, two students and three subscriptions into the store, and needs only the course
 * code from the description.
 */
#include "SampleCourse.h"
#include "SampleProblemTypes.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "CourseTables.h"
#include "ServerStore.h"
#include "constants/CourseName.h"
#include "platform/codec/Json.h"
#include "utils/QVString.h"

namespace qv::courseserver {

namespace {

// Pads with zeros on the left up to the width and never cuts: pad(2, 3) gives "002", while
// pad(1234, 3) stays "1234". The size test comes first because width - s.size() is unsigned and
// would wrap to a huge count for a longer number.
std::string pad(int n, int width)
{
    std::string s = std::to_string(n);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

// UTF-8 bytes as %XX, except the characters a URI component keeps.
std::string uriComponent(const std::string& text)
{
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, which
    // the bytes of "²" or "π" would be where char is signed.
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero. The character "²" is
            // the two bytes C2 B2 and so comes out as "%C2%B2".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Titles read back with "+" as a space.
std::string titleText(const std::string& text)
{
    // Encoding one byte at a time is enough, since uriComponent() works per byte anyway. A real
    // plus sign becomes "%2B", so it stays distinct from the "+" that stands for a space: "Gold
    // star" gives "Gold+star".
    std::string out;
    for (char c : text)
        out += c == ' ' ? std::string("+") : uriComponent(std::string(1, c));
    return out;
}

// One character per problem in the order of the unit's lists, 'H' with a hint and '_' without.
// Lesson 1 has a hint on its first practice problem and on its first problem, of three and five,
// and gives "H__ H____".
std::string hintMap(const SampleUnit& u)
{
    std::string map;
    for (const auto& p : u.practice)
        map += p.hint ? 'H' : '_';
    // The blank parts practice from lesson problems. A test has no such blank, so its map starts
    // with its first problem: test 1 gives "H_____".
    if (!u.isQuiz)
        map += ' ';
    for (const auto& p : u.problems)
        map += p.hint ? 'H' : '_';
    return map;
}

// The id is the position in the list counted from 1, the same count writeTables() uses for the
// rows of the two type tables. An unlisted name throws rather than yielding an id that no row has.
int typeId(const std::vector<std::string>& types, const std::string& name)
{
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == name)
            return static_cast<int>(i) + 1;
    throw std::invalid_argument("the sample course uses a type it does not list: " + name);
}

// The whole answer as a worked solution writes it, every box of it.
std::string answerText(const std::string& type, const std::vector<std::string>& a)
{
    // Boxes past the end read as empty text, so an answer with too few parts leaves a gap in the
    // result instead of reading outside the vector.
    auto at = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
    // The types with a fixed layout come first. {"3", "4"} reads "3/4" as a fraction, and {"3",
    // "1", "2"} reads "3 1/2" as a mixed number. A type not named here falls through to the plain
    // list at the end.
    if (type == "TXT_2INPUT_FRACTION")
        return at(0) + "/" + at(1);
    if (type == "TXT_2INPUT_COORDINATE")
        return "(" + at(0) + ", " + at(1) + ")";
    if (type == "TXT_3INPUT_MIXEDNUMBER")
        return at(0) + " " + at(1) + "/" + at(2);
    if (type == "MIX_TIME")
        return at(0) + ":" + at(1) + " " + at(2);
    if (type == "TXT_2INPUT_EXPONENT")
        return at(0) + "^" + at(1);
    if (type == "TXT_3INPUT_SCIENTIFIC")
        return at(0) + " × " + at(1) + "^" + at(2);
    std::string out;
    // The test for the first part precedes the test for the last, so a single answer gets no
    // "and". Two parts give "3 and -3", three give "3, 1 and 2", and no parts give an empty
    // string.
    for (size_t i = 0; i < a.size(); ++i)
        out += (i == 0 ? "" : i + 1 == a.size() ? " and " : ", ") + a[i];
    return out;
}

// Fills a problem from its parts. In the course below, commutative is 1 for answers that have no
// fixed order, such as 3 and -3 for x² = 9, and 0 where each box has its own meaning, as in a
// coordinate.
SampleProblem prob(int pnum, std::string type, std::string prompt, std::vector<std::string> answer,
                   std::vector<std::string> choices = {}, bool hint = false, int commutative = 0,
                   std::string solution = {}, std::string metadata = {})
{
    SampleProblem p;
    p.pnum = pnum;
    p.type = std::move(type);
    p.prompt = std::move(prompt);
    p.answer = std::move(answer);
    p.choices = std::move(choices);
    p.hint = hint;
    p.commutative = commutative;
    // The generated sentence must read p.type and p.answer, as the parameters were moved from
    // above. A fraction with the answer {"3", "4"} gets "The answer is 3/4."; a solution that was
    // passed in is kept as it is.
    p.solution = solution.empty() ? "The answer is " + answerText(p.type, p.answer) + "." : std::move(solution);
    p.metadata = std::move(metadata);
    return p;
}

// Puts the whole course together. Units refer to each other by number only, so a changed number
// has to be changed wherever thenbonus, thenquiz or a bonus round names it.
SampleCourseDescription build()
{
    SampleCourseDescription d;
    d.name = "Precalculus";
    d.minVersion = "4.0.0";
    d.newVersion = "4.0.889";
    d.appendix = {2};
    // The order matters, because the position is the type's id in the tables: a name put in the
    // middle renumbers those after it. The two lists count separately, so MC_NCHOICE is 7 in this
    // one and 2 in lcTypes.
    d.psTypes = {"TXT_1INPUT",          "TXT_NINPUT",          "TXT_2INPUT_FRACTION", "TXT_2INPUT_COORDINATE",
                 "TXT_3INPUT_MIXEDNUMBER", "TXT_NINPUT_CUSTFB", "MC_NCHOICE",          "MC_2CHOICE",
                 "MIX_TIME",            "TXT_1INPUT_PI",
                 "TXT_3INPUT_SCIENTIFIC", "TXT_2INPUT_EXPONENT"};
    d.lcTypes = {"TXT_NINPUT_NOBUTTON", "MC_NCHOICE"};

    SampleUnit l1;
    l1.number = 1;
    l1.topic = "Functions and their values";
    l1.lecture = {"A function gives one output for each input.", "f(x) = 2x + 1 doubles x, then adds 1.",
                  "So f(3) = 2 · 3 + 1 = 7.", "A graph shows every pair (x, f(x))."};
    // A lecture question with choices names its answer by button, counted from 1: "button2" is the
    // second choice, "y = 3x". The practice and unit problems differ and give the text of the
    // right choice itself.
    l1.questions = {{1, "TXT_NINPUT_NOBUTTON", "f(x) = x + 2. What is f(3)?", {"5"}, {}},
                    {2, "MC_NCHOICE", "Which one is a function of x?", {"button2"}, {"x = 1", "y = 3x"}}};
    l1.practice = {prob(1, "TXT_1INPUT", "f(x) = 2x + 1. What is f(3)?", {"7"}, {}, true),
                   prob(2, "MC_NCHOICE", "Which number is even?", {"4"}, {"3", "4", "7", "9"}),
                   prob(3, "TXT_2INPUT_COORDINATE", "Where does y = x - 3 cross the x-axis?", {"3", "0"})};
    l1.problems = {prob(1, "TXT_1INPUT", "f(x) = x² - 1. What is f(4)?", {"15"}, {}, true),
                   prob(2, "TXT_NINPUT", "Give both solutions of x² = 9.", {"3", "-3"}, {}, false, 1),
                   prob(3, "TXT_2INPUT_FRACTION", "Write 0.75 as a fraction.", {"3", "4"}),
                   prob(4, "MC_2CHOICE", "Is f(x) = x² even or odd?", {"even"}, {"even", "odd"}),
                   prob(5, "MIX_TIME", "A film starts at 7:50 P.M. and lasts 40 minutes. It ends at", {"8", "30", "P.M."})};
    // The number of a bonus round in d.bonus, here the five or more plain sums listed as round 1.
    l1.thenbonus = 1;
    l1.bookPages = 2;

    SampleUnit l2;
    l2.number = 2;
    l2.topic = "Linear equations";
    l2.lecture = {"An equation is a balance.", "Do the same to both sides: x + 4 = 10 gives x = 6.",
                  "The line y = mx + b has slope m.", "Two lines meet where both equations hold."};
    l2.questions = {{1, "TXT_NINPUT_NOBUTTON", "Solve x + 1 = 4.", {"3"}, {}},
                    {2, "MC_NCHOICE", "The slope of y = 5x - 2 is", {"button2"}, {"-2", "5"}}};
    l2.practice = {prob(1, "TXT_1INPUT", "Solve x + 4 = 10.", {"6"}),
                   prob(2, "TXT_3INPUT_MIXEDNUMBER", "Write 7/2 as a mixed number.", {"3", "1", "2"}, {}, true),
                   prob(3, "MC_NCHOICE", "The slope of y = 3x + 2 is", {"3"}, {"2", "3", "5"})};
    // The TXT_NINPUT_CUSTFB problem passes its own solution text, so no sentence is generated for
    // it. Its metadata is a JSON text that problemRow() writes into the choices column, which is
    // why the choices are left empty.
    l2.problems = {prob(1, "TXT_1INPUT", "Solve 3x = 12.", {"4"}, {}, true),
                   prob(2, "TXT_2INPUT_COORDINATE", "Where do y = x and y = 2 - x meet?", {"1", "1"}),
                   prob(3, "TXT_NINPUT_CUSTFB", "Solve 2x - 1 = 5.", {"3"}, {}, false, 0, "2x = 6, so x = 3.",
                        R"({"fbFormat":"x = #Q[1]"})"),
                   prob(4, "MIX_TIME", "A train leaves at 9:15 A.M. and rides 75 minutes. When does it arrive?",
                        {"10", "30", "A.M."}),
                   prob(5, "TXT_2INPUT_EXPONENT", "Write 2 · 2 · 2 · 2 · 2 as a power.", {"2", "5"}),
                   // A proof within the grid's reach (the tab of each blank's statement, 1 = A).
                   prob(6, "MIX_PROOF", "Prove that the base angles of an isosceles triangle are equal.",
                        {"3", "1", "2"})};
    l2.thenbonus = 2;
    // Names the test by its number. writeTables() searches the lessons for this value to fill the
    // test's afterlesson column, so test 1 is placed after lesson 2.
    l2.thenquiz = 1;
    l2.bookPages = 2;

    SampleUnit l3;
    l3.number = 3;
    l3.topic = "Polynomials";
    l3.lecture = {"A polynomial adds powers of x.", "Its degree is the highest power.",
                  "(x + 1)(x - 1) = x² - 1.", "The roots are where it equals 0."};
    l3.questions = {{1, "TXT_NINPUT_NOBUTTON", "The degree of x³ + x is", {"3"}, {}},
                    {2, "MC_NCHOICE", "A root of x - 4 is", {"button2"}, {"-4", "4"}}};
    l3.practice = {prob(1, "TXT_1INPUT", "(x + 1)(x - 1) = x² - ?", {"1"}),
                   prob(2, "MC_NCHOICE", "Which is a polynomial?", {"x² + 1"}, {"x² + 1", "1/x"}),
                   prob(3, "TXT_NINPUT", "The roots of (x - 2)(x - 5) are", {"2", "5"}, {}, true, 1)};
    l3.problems = {prob(1, "TXT_1INPUT", "The degree of 3x⁴ + x - 7 is", {"4"}, {}, true),
                   prob(2, "TXT_3INPUT_SCIENTIFIC", "Write 45000 in scientific notation.", {"4.5", "10", "4"}),
                   prob(3, "MC_NCHOICE", "Which is a factor of x² - 9?", {"x - 3"}, {"x - 3", "x + 9", "x - 9"}),
                   prob(4, "TXT_2INPUT_EXPONENT", "Write x · x · x as a power of x.", {"x", "3"}),
                   prob(5, "TXT_2INPUT_FRACTION", "Simplify 6/8.", {"3", "4"})};
    l3.bookPages = 2;

    SampleUnit l4;
    l4.number = 4;
    l4.topic = "Angles and the unit circle";
    l4.lecture = {"A full turn is 360 degrees, or 2π radians.", "The unit circle has radius 1.",
                  "A point on it at angle t is (cos t, sin t).", "At 90 degrees that point is (0, 1)."};
    l4.questions = {{1, "TXT_NINPUT_NOBUTTON", "Degrees in half a turn:", {"180"}, {}},
                    {2, "MC_NCHOICE", "sin 90° is", {"button2"}, {"0", "1"}}};
    // Answers in pi carry the letter itself here. answerKey() also accepts the six-character
    // escape for it and shows the letter in both cases.
    l4.practice = {prob(1, "TXT_1INPUT_PI", "A full turn in radians is", {"2π"}),
                   prob(2, "MC_2CHOICE", "sin 0 is", {"0"}, {"0", "1"}),
                   prob(3, "TXT_1INPUT", "Degrees in a right angle:", {"90"}, {}, true)};
    l4.problems = {prob(1, "TXT_1INPUT", "cos 0 = ?", {"1"}, {}, true),
                   prob(2, "TXT_1INPUT_PI", "360 degrees in radians is", {"2π"}),
                   prob(3, "TXT_2INPUT_COORDINATE", "The point of the unit circle at 90 degrees", {"0", "1"}),
                   prob(4, "MC_NCHOICE", "tan 45° = ?", {"1"}, {"0", "1", "2"}),
                   prob(5, "TXT_NINPUT", "Two angles from 0 to 360 degrees with sin = 0.5", {"30", "150"}, {},
                        false, 1)};
    l4.thenquiz = 2;
    l4.bookPages = 2;

    SampleUnit q1;
    q1.isQuiz = true;
    q1.number = 1;
    q1.topic = "Test 1: functions and lines";
    q1.problems = {prob(1, "TXT_1INPUT", "f(x) = 3x. What is f(5)?", {"15"}, {}, true),
                   prob(2, "MC_NCHOICE", "The slope of y = -x + 4 is", {"-1"}, {"-1", "1", "4"}),
                   prob(3, "TXT_2INPUT_FRACTION", "Write 0.5 as a fraction.", {"1", "2"}),
                   prob(4, "TXT_NINPUT", "Both solutions of x² = 16:", {"4", "-4"}, {}, false, 1),
                   prob(5, "MC_NCHOICE", "Which number is odd?", {"7"}, {"4", "7", "10"}),
                   prob(6, "TXT_2INPUT_COORDINATE", "Where does y = 2x meet y = 4?", {"2", "4"})};
    q1.bookPages = 1;

    SampleUnit q2;
    q2.isQuiz = true;
    q2.number = 2;
    q2.topic = "Test 2: polynomials and angles";
    q2.problems = {prob(1, "TXT_1INPUT", "The degree of x⁵ - x is", {"5"}),
                   prob(2, "TXT_3INPUT_SCIENTIFIC", "Write 3200 in scientific notation.", {"3.2", "10", "3"}),
                   prob(3, "MC_2CHOICE", "cos 0 is", {"1"}, {"0", "1"}, true),
                   prob(4, "TXT_1INPUT_PI", "720 degrees in radians is", {"4π"}),
                   prob(5, "MIX_TIME", "A lesson starts at 2:40 P.M. and lasts 50 minutes. It ends at",
                        {"3", "30", "P.M."}),
                   prob(6, "TXT_NINPUT_CUSTFB", "Solve x/2 = 7.", {"14"}, {}, false, 0, "Multiply by 2: x = 14.",
                        R"({"fbFormat":"x = #Q[1]"})")};
    q2.bookPages = 1;

    // The units are copied into the description here, so they have to be complete by now; a later
    // change to l1 or q1 would not reach the tables or the answer key.
    d.lessons = {l1, l2, l3, l4};
    d.quizzes = {q1, q2};
    // Round 1 as plain texts, one result negative and one above 999; round 2
    // in the stored form whose blanks are "+".
    d.bonus = {{1, 1, "7 + 5", "12"},   {1, 2, "9 x 6", "54"},  {1, 3, "3 - 8", "-5"},  {1, 4, "40 x 30", "1200"},
               {1, 5, "15 ÷ 5", "3"},   {1, 6, "15 - 6", "9"},  {1, 7, "8 x 8", "64"},
               {2, 1, "6+x+7", "42"},   {2, 2, "9+++8", "17"},  {2, 3, "15+-+6", "9"},
               {2, 4, "8+x+8", "64"},   {2, 5, "36+÷+4", "9"}};
    // A picture and an animated wallpaper without a buddy, two buddies, and a
    // second picture, so that the plain and the buddy groups unlock apart.
    d.wallpapers = {{1, "DN", "jpg", "Daybreak", 0xFFD27F, false, false, 'N', 0xFFF4D6},
                    {2, "WP_OCEAN", "swf", "Ocean waves", 0x3A7BD5, true, false, 'N', 0xDCEBFA},
                    {3, "WP_FOREST", "swf", "Quiet forest", 0x2E8B57, false, false, 'N', 0xE1F3E6},
                    {4, "WP_OWL", "swf", "Owl buddy", 0x8E6AC8, true, false, 'N', 0xEEE7F8},
                    {5, "WP_SUNSET", "jpg", "Sunset hills", 0xE76F51, false, false, 'N', 0xFCE6DD}};
    // Each sticker belongs to one group: a student sees the neutral ones and
    // those of the set her preferences name. A dozen of each, and two sad ones.
    d.stickers = {{1, "ST_STAR", "gif", "Gold star", 0xF5C518, false, false, 'N'},
                  {2, "ST_SMILE", "gif", "Big smile", 0xFF9F1C, false, false, 'N'},
                  {3, "ST_ROCKET", "gif", "Rocket", 0xE63946, false, false, 'B'},
                  {4, "ST_RAINBOW", "gif", "Rainbow", 0x2A9D8F, false, false, 'G'},
                  {5, "ST_CLOUD", "gif", "Rain cloud", 0x6C757D, false, true, 'N'}};
    // The rest of the stickers by group, without ids or colours, which the loop below deals out.
    // With the five above, the ten neutral, eleven 'B' and eleven 'G' entries bring each group to
    // twelve, the sad ones aside.
    const std::vector<std::pair<char, std::vector<std::pair<const char*, const char*>>>> more = {
        {'N', {{"ST_SUNFLOWER", "Sunflower"}, {"ST_PLANE", "Paper plane"}, {"ST_BULB", "Lightbulb"},
               {"ST_PENCIL", "Pencil"}, {"ST_TROPHY", "Trophy"}, {"ST_BOOKWORM", "Bookworm"}, {"ST_GLOBE", "Globe"},
               {"ST_NOTE", "Music note"}, {"ST_COMPASS", "Compass"}, {"ST_HOURGLASS", "Hourglass"}}},
        {'B', {{"ST_RACECAR", "Race car"}, {"ST_ROBOT", "Robot"}, {"ST_DINO", "Dinosaur"}, {"ST_SHIP", "Pirate ship"},
               {"ST_DRAGON", "Dragon"}, {"ST_FOOTBALL", "Football"}, {"ST_KNIGHT", "Knight"},
               {"ST_VOLCANO", "Volcano"}, {"ST_SUB", "Submarine"}, {"ST_BOLT", "Lightning"}, {"ST_TIGER", "Tiger"}}},
        {'G', {{"ST_BUTTERFLY", "Butterfly"}, {"ST_UNICORN", "Unicorn"}, {"ST_TULIP", "Tulip"},
               {"ST_BALLET", "Ballet shoe"}, {"ST_KITTEN", "Kitten"}, {"ST_CROWN", "Crown"}, {"ST_CUPCAKE", "Cupcake"},
               {"ST_SEASHELL", "Seashell"}, {"ST_LADYBIRD", "Ladybird"}, {"ST_HEART", "Heart"}, {"ST_SWAN", "Swan"}}}};
    const unsigned palette[] = {0xE63946, 0xF4A261, 0x2A9D8F, 0x457B9D, 0x8E6AC8, 0xF5C518, 0x06D6A0, 0xEF476F};
    // Continues after the five stickers written out above. Stickers added there need a higher
    // start, or two would share an id.
    int id = 6;
    for (const auto& [group, list] : more)
        for (const auto& [name, title] : list) {
            // The colour goes round the eight palette entries with the id: 6 takes the seventh
            // colour, 7 the eighth, and 8 starts again with the first. The 8 has to match the
            // length of the palette.
            d.stickers.push_back({id, name, "gif", title, palette[id % 8], false, false, group});
            ++id;
        }
    // After the 32 stickers of the loop, ids 6 to 37, this one gets 38.
    d.stickers.push_back({id, "ST_WILTED", "gif", "Wilted flower", 0x8D6E63, false, true, 'N'});
    d.hintSounds = {{1, "HS_BELL", "Bell"}, {2, "HS_CHIME", "Chime"}};
    // writeTables() looks up every problem's type in psTypes and throws for a name it lacks.
    // MIX_PROOF in lesson 2 is not among the names set at the top of this function, so it has to
    // be in the list by the time the description is returned.
    SampleProblemTypes::addLesson(d);
    return d;
}

} // namespace

// Lesson 2 gives "QV.PC.L002" and test 1 "QV.PC.Q01": lessons are padded to three digits and tests
// to two. Problem and question identifiers are built on this string, so a change here runs through
// all of their rows.
std::string SampleUnit::lti() const
{
    return "QV.PC." + (isQuiz ? "Q" + pad(number, 2) : "L" + pad(number, 3));
}

// Practice problems are marked X with a bare number and the others P with two digits, which keeps
// the two sets of a lesson apart: number 3 of lesson 1 is "QV.PC.L001.X3" in practice and
// "QV.PC.L001.P03" otherwise.
std::string SampleUnit::problemLti(const SampleProblem& p, bool practiceProblem) const
{
    return lti() + (practiceProblem ? ".X" + std::to_string(p.pnum) : ".P" + pad(p.pnum, 2));
}

// N marks a lecture question, so the second one of lesson 1 is "QV.PC.L001.N02" and cannot clash
// with a problem of the same number.
std::string SampleUnit::questionLti(const SampleLectureQuestion& q) const
{
    return lti() + ".N" + pad(q.pnum, 2);
}

const SampleCourseDescription& SampleCourse::description()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The language makes this first call thread-safe, and if build() throws, the next call tries
    // again.
    static const SampleCourseDescription d = build();
    return d;
}

// The sign-in data of the sample family. writeAccount() takes the passwords by position, Ann first
// and Ben second, so the order of the students is part of the contract.
const SampleAccount& SampleCourse::account()
{
    static const SampleAccount a{"parent@example.com", "sample-parent", {{"Ann", "apple"}, {"Ben", "banana"}}};
    return a;
}

std::string SampleCourse::answerText(const SampleProblem& problem)
{
    // The namespace has to be named, since inside the class the member of the same name hides the
    // file's own helper.
    return courseserver::answerText(problem.type, problem.answer);
}

// Makes a cover page, then the lessons, then the tests, each unit starting on a new page. The
// description is only read; the readable form of an answer is made on a copy.
std::vector<SampleAnswerPage> SampleCourse::answerKey()
{
    const auto& d = description();
    // An answer as a parent reads it: the first of its alternatives, without
    // the tolerance the checking allows, and pi as its letter.
    auto shown = [](const SampleProblem& problem) {
        SampleProblem p = problem;
        for (auto& part : p.answer) {
            // Without a separator, find() returns npos and substr() keeps the whole part. With
            // both, only the text before the first of them is left: "0.5|1/2#0.01" becomes "0.5".
            part = part.substr(0, part.find('|'));
            part = part.substr(0, part.find('#'));
            // The search text is the six characters of the escape, hence the length in replace().
            // The loop ends because the letter put in does not contain the escape again, and it
            // handles several in one part.
            for (size_t at; (at = part.find("\\u03C0")) != std::string::npos;)
                part.replace(at, 6, "\u03C0");
        }
        return answerText(p);
    };
    std::vector<SampleAnswerPage> pages;
    // The cover names the course as the key's header and every screen do.
    pages.push_back({std::string(CourseName::PreCalculus) + ": Answer Key", {"Lesson and test answers", "For the parent"}});
    auto unit = [&](const std::string& title, const SampleUnit& u) {
        std::vector<std::string> lines;
        // Practice lines are lettered by position, A for the first, while the problems below use
        // their own pnum. The letters hold for up to 26 practice problems; beyond that the
        // characters after 'Z' would follow.
        for (size_t i = 0; i < u.practice.size(); ++i)
            lines.push_back(std::string(1, static_cast<char>('A' + i)) + ". " + shown(u.practice[i]));
        for (const auto& problem : u.problems)
            lines.push_back(std::to_string(problem.pnum) + ". " + shown(problem));
        // A long unit goes on over as many pages as it needs.
        size_t first = 0;
        // The body runs once before the test, so a unit without any lines still gets a page with
        // its title. A unit that exactly fills its last page adds no empty one, because first then
        // equals the number of lines.
        do {
            SampleAnswerPage page{first == 0 ? title : title + " (continued)", {}};
            for (size_t i = first; i < lines.size() && i < first + ANSWER_LINES_PER_PAGE; ++i)
                page.lines.push_back(lines[i]);
            pages.push_back(std::move(page));
            first += ANSWER_LINES_PER_PAGE;
        } while (first < lines.size());
    };
    for (const auto& u : d.lessons)
        unit("Lesson " + std::to_string(u.number) + ": " + u.topic, u);
    // A test's topic names it already ("Test 1: ...").
    for (const auto& u : d.quizzes)
        unit(u.topic, u);
    return pages;
}

// The stored form depends on the number of parts: none is an empty string, one is the escaped text
// itself, and more are a JSON array that is escaped as a whole. So {"5"} is stored as a plain 5,
// but {"3", "-3"} as the array ["3","-3"], escaped.
std::string SampleCourse::escapedParts(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return "";
    if (parts.size() == 1)
        return QVString::escape(parts.front());
    return QVString::escape(Json(parts).dump());
}

// Writes each table under dataDir/tables with one call, after collecting its rows. Counts come
// from the sizes of the lists, so they follow when a unit gains a problem; the chapter and bonus
// round counts are fixed and need changing by hand.
void SampleCourse::writeTables(const std::filesystem::path& dataDir)
{
    const auto& d = description();
    auto dir = dataDir / "tables";
    auto n = [](int v) { return std::to_string(v); };

    std::string appendix = Json(d.appendix).dump();
    CourseTables::write(dir, "course",
                        {makeRow("course", {{"id", n(d.number)},
                                            {"name", d.name},
                                            {"abbr", d.code},
                                            {"lti", d.lti()},
                                            {"chapters", "2"},
                                            {"lessoncount", n(static_cast<int>(d.lessons.size()))},
                                            {"quizcount", n(static_cast<int>(d.quizzes.size()))},
                                            {"bonuscount", "2"},
                                            {"workload", "1.5"},
                                            {"testbook", d.testbook ? "1" : "0"},
                                            {"min_version", d.minVersion},
                                            {"new_version", d.newVersion},
                                            {"appendix", appendix}})});

    std::vector<std::string> ps, lc;
    // The ids must be counted exactly as typeId() counts them, from 1 in list order, since the
    // problem rows refer to these rows by that number.
    for (size_t i = 0; i < d.psTypes.size(); ++i)
        ps.push_back(makeRow("problemtypes_ps", {{"id", n(static_cast<int>(i) + 1)}, {"name", d.psTypes[i]}}));
    for (size_t i = 0; i < d.lcTypes.size(); ++i)
        lc.push_back(makeRow("problemtypes_lc", {{"id", n(static_cast<int>(i) + 1)}, {"name", d.lcTypes[i]}}));
    CourseTables::write(dir, "problemtypes_ps", ps);
    CourseTables::write(dir, "problemtypes_lc", lc);

    // One row layout serves three tables. Only the column that names the unit differs, lnum for
    // lessons and qnum for tests, and practice selects the X form of the lti.
    auto problemRow = [&](const char* table, const char* setColumn, const SampleUnit& u, const SampleProblem& p,
                          bool practice) {
        // Metadata and choices share this column and metadata wins, so a problem that had both
        // would lose its choices here. With neither, the column is empty rather than an empty JSON
        // array.
        std::string choices = !p.metadata.empty() ? QVString::escape(p.metadata)
                                                  : (p.choices.empty() ? "" : QVString::escape(Json(p.choices).dump()));
        return makeRow(table, {{setColumn, n(u.number)},
                               {"pnum", n(p.pnum)},
                               {"type", n(typeId(d.psTypes, p.type))},
                               {"choices", choices},
                               {"answer", escapedParts(p.answer)},
                               {"hint", p.hint ? "yes" : "no"},
                               {"lti", u.problemLti(p, practice)},
                               {"commutative", n(p.commutative)}});
    };

    std::vector<std::string> lessons, quizzes, lssnprob, praxprob, quizprob, lectprob;
    for (const auto& u : d.lessons) {
        // The topic is stored percent-encoded, with spaces as "%20" and not the "+" used for
        // titles. The ch column puts lessons 1 and 2 in chapter 1 and all later ones in chapter 2,
        // in line with the two chapters of the course row.
        lessons.push_back(makeRow("lesson", {{"lnum", n(u.number)},
                                             {"topic", uriComponent(u.topic)},
                                             {"workload", "1"},
                                             {"puzzle", ""},
                                             {"thenbonus", n(u.thenbonus)},
                                             {"thenquiz", n(u.thenquiz)},
                                             {"lectprobs", n(static_cast<int>(u.questions.size()))},
                                             {"praxprobs", n(static_cast<int>(u.practice.size()))},
                                             {"lssnprobs", n(static_cast<int>(u.problems.size()))},
                                             {"lti", u.lti()},
                                             {"hints", hintMap(u)},
                                             {"ch", u.number <= 2 ? "1" : "2"},
                                             {"ls_count", n(static_cast<int>(u.lecture.size()))},
                                             {"bookpgs", n(u.bookPages)}}));
        for (const auto& p : u.practice)
            praxprob.push_back(problemRow("praxprob", "lnum", u, p, true));
        for (const auto& p : u.problems)
            lssnprob.push_back(problemRow("lssnprob", "lnum", u, p, false));
        // Only the type, the answer and the identifier of a question go into the table. Its prompt
        // and choices are not written here, and its type is looked up in lcTypes, not psTypes.
        for (const auto& q : u.questions)
            lectprob.push_back(makeRow("lectprob", {{"lnum", n(u.number)},
                                                    {"pnum", n(q.pnum)},
                                                    {"type", n(typeId(d.lcTypes, q.type))},
                                                    {"commutative", "0"},
                                                    {"answer", escapedParts(q.answer)},
                                                    {"maxinput", "5"},
                                                    {"lti", u.questionLti(q)}}));
    }
    int after = 0;
    for (const auto& u : d.quizzes) {
        // Turns the link round: lessons name the test that follows them, while the test row names
        // the lesson before it. With thenquiz 1 on lesson 2 and 2 on lesson 4, the tests get 2 and
        // 4. If several lessons name one test, the last of them counts.
        for (const auto& l : d.lessons)
            if (l.thenquiz == u.number)
                after = l.number;
        quizzes.push_back(makeRow("quiz", {{"qnum", n(u.number)},
                                           {"afterlesson", n(after)},
                                           {"topic", uriComponent(u.topic)},
                                           {"workload", "1"},
                                           {"puzzle", ""},
                                           {"problemcount", n(static_cast<int>(u.problems.size()))},
                                           {"lti", u.lti()},
                                           {"hints", hintMap(u)},
                                           {"bookpgs", n(u.bookPages)}}));
        for (const auto& p : u.problems)
            quizprob.push_back(problemRow("quizprob", "qnum", u, p, false));
    }
    CourseTables::write(dir, "lesson", lessons);
    CourseTables::write(dir, "quiz", quizzes);
    CourseTables::write(dir, "lssnprob", lssnprob);
    CourseTables::write(dir, "praxprob", praxprob);
    CourseTables::write(dir, "quizprob", quizprob);
    CourseTables::write(dir, "lectprob", lectprob);

    std::vector<std::string> bonus;
    // The plus signs of a bonus problem are encoded too, so "9+++8" is stored as "9%2B%2B%2B8" and
    // "7 + 5" as "7%20%2B%205". The lti carries round and number, ending in ".B02.P03" for the
    // third problem of round 2.
    for (const auto& b : d.bonus)
        bonus.push_back(makeRow("bonusprob", {{"brnum", n(b.round)},
                                              {"pnum", n(b.pnum)},
                                              {"problem", uriComponent(b.problem)},
                                              {"answer", b.answer},
                                              {"lti", d.lti() + ".B" + pad(b.round, 2) + ".P" + pad(b.pnum, 2)}}));
    CourseTables::write(dir, "bonusprob", bonus);

    std::vector<std::string> wallpapers, stickers, sounds;
    for (const auto& w : d.wallpapers) {
        char bg[8];
        // A card colour of 0 counts as none and the main colour takes its place, so pure black
        // cannot be given as a card colour. The mask keeps the number to six hex digits, which
        // with the closing zero fit the buffer.
        std::snprintf(bg, sizeof bg, "%06X", (w.card ? w.card : w.color) & 0xFFFFFF);
        wallpapers.push_back(makeRow("wallpaper", {{"id", n(w.id)},
                                                   {"name", w.name},
                                                   {"ext", w.ext},
                                                   {"title", titleText(w.title)},
                                                   {"bg", bg},
                                                   {"buddy", w.buddy ? "1" : "0"},
                                                   {"young", "1"},
                                                   {"teen", "1"},
                                                   {"neutral", "1"},
                                                   {"boy", "1"},
                                                   {"girl", "1"},
                                                   {"tiled", "0"},
                                                   {"width", "960"},
                                                   {"height", "550"},
                                                   {"metadata", ""},
                                                   {"lastmod", "0"},
                                                   {"filesize", "0"},
                                                   {"etag", ""},
                                                   {"thumb_lastmod", "0"},
                                                   {"thumb_filesize", "0"},
                                                   {"thumb_etag", ""}}));
    }
    // Exactly one of neutral, boy and girl is set, according to the group letter; a letter other
    // than N, B or G would leave all three at 0. The wallpapers above set all three instead.
    for (const auto& s : d.stickers)
        stickers.push_back(makeRow("sticker", {{"id", n(s.id)},
                                               {"name", s.name},
                                               {"ext", s.ext},
                                               {"title", titleText(s.title)},
                                               {"sad", s.sad ? "1" : "0"},
                                               {"young", "1"},
                                               {"teen", "1"},
                                               {"neutral", s.group == 'N' ? "1" : "0"},
                                               {"boy", s.group == 'B' ? "1" : "0"},
                                               {"girl", s.group == 'G' ? "1" : "0"},
                                               {"width", "120"},
                                               {"height", "120"},
                                               {"lastmod", "0"},
                                               {"filesize", "0"},
                                               {"etag", ""}}));
    for (const auto& h : d.hintSounds)
        sounds.push_back(makeRow("hintsound", {{"id", n(h.id)},
                                               {"name", h.name},
                                               {"ext", "mp3"},
                                               {"title", titleText(h.title)}}));
    CourseTables::write(dir, "wallpaper", wallpapers);
    CourseTables::write(dir, "sticker", stickers);
    CourseTables::write(dir, "hintsound", sounds);
}

// Adds the sample family once. A store that already holds the parent's address is left alone, so
// repeated calls add nothing and also do not bring older entries up to date.
void SampleCourse::writeAccount(ServerStore& store)
{
    const auto& a = account();
    if (store.parentByEmail(a.parentEmail))
        return;
    // The check above looks at the parent only and takes the rest as present. Parent, students and
    // subscriptions are therefore stored in one transaction, as a parent stored alone would keep
    // later calls from adding the others.
    store.transaction([&] {
        ParentRecord parent;
        parent.id = 1;
        parent.email = a.parentEmail;
        parent.firstname = "Pat";
        parent.lastname = "Sample";
        // The rows below refer to the id the store returns, not to the one asked for in the
        // record. The same holds for the two students.
        int parentId = store.addParent(parent, a.parentPassword);

        StudentRecord ann;
        ann.id = 11;
        ann.parentId = parentId;
        ann.firstname = "Ann";
        ann.lastname = "Sample";
        ann.password = a.students[0].password;
        ann.sex = 2;
        ann.dob = "2009-04-12";
        StudentRecord ben;
        ben.id = 12;
        ben.parentId = parentId;
        // account() lists this student as Ben, which is the nickname here and not the first name.
        ben.firstname = "Benjamin";
        ben.nickname = "Ben";
        ben.lastname = "Sample";
        ben.password = a.students[1].password;
        ben.sex = 1;
        ben.dob = "2010-09-30";
        int annId = store.addStudent(ann);
        int benId = store.addStudent(ben);

        // Three subscriptions: one for Ann, one for Ben, and a spare one. A student id of 0 stands
        // for nobody, which makes the third one unassigned and leaves its unlock shares at 0.
        for (auto [id, student] : {std::pair{201, annId}, std::pair{202, benId}, std::pair{203, 0}}) {
            SubscriptionRecord sub;
            sub.id = id;
            sub.parentId = parentId;
            sub.product = description().code;
            sub.studentId = student;
            sub.status = student ? SubscriptionRecord::STATUS_CURRENT : SubscriptionRecord::STATUS_UNASSIGNED;
            // The shares given at enrolment; they grow with the student's
            // progress, so that lesson 1 unlocks a sticker of each group and
            // the first buddy.
            sub.unlockStickers = student ? SampleCourse::START_STICKER_SHARE : 0;
            // Buddies start with the same share as the wallpapers, so the one constant governs
            // both.
            sub.unlockWallpapers = sub.unlockBuddies = student ? SampleCourse::START_WALLPAPER_SHARE : 0;
            store.addSubscription(sub);
        }
    });
}

} // namespace qv::courseserver
