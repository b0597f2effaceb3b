/*
 * Checks the course server's rules and storage by calling their functions directly: grading, table
 * rows, reward counts, preferences, form decoding, the content gate, options and the store. Most
 * tests walk a small table of inputs and expected results, and print the input on a mismatch so
 * that the failing row can be told apart. Tests that need tables or a database work in a TempDir
 * of their own, so they share no files. The time zone test does change state of the whole process
 * and puts it back before it ends. The gate test is the one that runs a second thread, and it has
 * to see that thread waiting before it opens or stops the gate.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <set>
#include <thread>
#include <utility>

#include "ContentFiles.h"
#include "CourseTables.h"
#include "FormReader.h"
#include "GradeRules.h"
#include "RewardGrants.h"
#include "ServerOptions.h"
#include "ServerProcess.h"
#include "ServerStore.h"
#include "StoredPreferences.h"

namespace qv::courseserver::testing {

TEST(GradeRules, scoreRoundsHalfUpAndCountsBonusPoints)
{
    // The score is (correct + bonus) / done in percent: 1 of 8 is 12.5 and gives 13, 1 of 3 gives
    // 33. Nothing done gives 0 instead of a division by zero, and bonus points may carry the score
    // past 100, as (1 + 3) / 1 = 400 shows.
    struct Case {
        int correct, bonus, done, score;
    } cases[] = {{7, 2, 9, 100}, {1, 0, 3, 33}, {1, 0, 8, 13}, {2, 0, 3, 67}, {0, 0, 0, 0}, {1, 3, 1, 400}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeRules::score(c.correct, c.bonus, c.done), c.score) << c.correct << "+" << c.bonus << "/" << c.done;
}

TEST(GradeRules, bonusPointsAtTheirThresholds)
{
    // The points step up at 5, 16, 26 and 40 correct answers. Both sides of each step are listed,
    // so a threshold moved by one fails here; 90 shows that the points stay at 4 beyond the last
    // step.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {15, 1}, {16, 2}, {25, 2}, {26, 3}, {39, 3}, {40, 4}, {90, 4}};
    for (const auto& [correct, points] : cases)
        EXPECT_EQ(GradeRules::bonusPoints(correct), points) << correct;
}

TEST(GradeRules, problemIdsMapOntoStringPositions)
{
    // With 3 practice and 5 graded problems the per-problem string looks like "--- -----". X1 to
    // X3 take positions 0 to 2, the space takes 3, and P01 starts at 3 + 1 = 4, so P05 lands on 8.
    CourseUnit lesson;
    lesson.practice = 3;
    lesson.graded = 5;
    // A quiz here has graded problems only, so there is no leading group and no space: P01 is
    // position 0 and an X id names nothing.
    CourseUnit test;
    test.isQuiz = true;
    test.graded = 6;
    struct Case {
        const CourseUnit* unit;
        const char* id;
        std::optional<size_t> pos;
    } cases[] = {{&lesson, "X1", 0},           {&lesson, "X3", 2},          {&lesson, "X4", std::nullopt},
                 {&lesson, "P01", 4},          {&lesson, "P05", 8},         {&lesson, "P06", std::nullopt},
                 {&lesson, "P00", std::nullopt}, {&lesson, "Q1", std::nullopt}, {&lesson, "P0x", std::nullopt},
                 {&test, "P01", 0},            {&test, "P06", 5},           {&test, "X1", std::nullopt},
                 // beyond an int: no problem, never one wrapped onto a small number
                 {&lesson, "P4294967297", std::nullopt}, {&lesson, "X4294967298", std::nullopt},
                 {&lesson, "P99999999999999999999", std::nullopt}, {&test, "P00000000000002", 1}};
    // The long ids are 2^32 + 1 and 2^32 + 2, which would turn into problems 1 and 2 if cut to 32
    // bits. The number's size decides, not its length: P00000000000002 is still problem 2, at
    // position 1.
    for (const auto& c : cases)
        EXPECT_EQ(GradeRules::position(*c.unit, c.id), c.pos) << c.id;
}

TEST(GradeRules, aNewGradeHasTheShapeOfItsUnit)
{
    CourseUnit lesson;
    lesson.number = 2;
    lesson.lti = "QV.PC.L002";
    lesson.practice = 2;
    lesson.graded = 3;
    // The hint pattern has the same shape as the grade strings: two practice places, a space,
    // three graded places. An H becomes "-" in the new grade and the other places become "_".
    lesson.hints = "H_ _H_";
    GradeRecord g = GradeRules::newGrade(lesson, 201, 11);
    EXPECT_EQ(g.attempts, "00 000");
    EXPECT_EQ(g.problems, "-- ---");
    EXPECT_EQ(g.hints, "-_ _-_");
    // The total counts the 3 graded problems and leaves out the 2 practice ones.
    EXPECT_EQ(g.probstotal, 3);
    // A pattern that doesn't fit the unit's shape is dropped as a whole, and every place gets "_",
    // so the string still lines up with attempts and problems.
    lesson.hints = "bad";
    EXPECT_EQ(GradeRules::newGrade(lesson, 201, 11).hints, "__ ___");

    GradeRecord done = GradeRules::newGrade(lesson, 201, 11);
    // Positions 3 to 5 are the graded problems after "-- ". Only position 4 is answered wrongly,
    // which gives "CXC". The practice places stay "-", yet the grade is complete, so completion
    // depends on the graded part alone.
    for (size_t pos : {3, 4, 5})
        GradeRules::recordAnswer(done, pos, pos != 4, 2, true, false);
    EXPECT_EQ(done.problems, "-- CXC");
    EXPECT_EQ(done.complete, 1);
    // Clearing a problem takes it out of the done count, 3 to 2, but must not take back the
    // completion already reached.
    GradeRules::clearProblem(done, 4);
    EXPECT_EQ(done.complete, 1) << "a grade once complete stays complete";
    EXPECT_EQ(done.probsdone, 2);
}

TEST(CourseTables, rowsSplitAndJoinByPosition)
{
    EXPECT_EQ(splitRow("1|2|3|1|x|5|L"), (std::vector<std::string>{"1", "2", "3", "1", "x", "5", "L"}));
    // Empty fields at the end are kept. Columns are found by position, so dropping them would
    // change the row's width; even an empty line yields one empty field.
    EXPECT_EQ(splitRow("a||"), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(splitRow(""), (std::vector<std::string>{""}));
    // The lecture table has commutative fourth; the other problem tables ninth.
    EXPECT_EQ(makeRow("lectprob", {{"lnum", "1"}, {"commutative", "1"}, {"lti", "L"}}), "1|||1|||L");
    EXPECT_EQ(makeRow("lssnprob", {{"lnum", "1"}, {"commutative", "1"}}), "1||||||||1");
    // A value holding the separator would shift each later column by one, so it is refused.
    // Unknown columns and table names in the wrong case are refused too, instead of being written
    // as blanks.
    EXPECT_THROW(makeRow("lesson", {{"topic", "a|b"}}), std::invalid_argument);
    EXPECT_THROW(makeRow("lesson", {{"nosuch", "1"}}), std::invalid_argument);
    EXPECT_THROW(makeRow("Lesson", {}), std::invalid_argument);
}

TEST(CourseTables, multipleChoiceTypesHaveNoSecondTryWhateverTheirCase)
{
    // The type names vary in case on purpose. The last one, "M", is shorter than the MC prefix and
    // must not be taken for multiple choice.
    TempDir dir;
    CourseTables::write(dir.path(), "problemtypes_ps",
                        {makeRow("problemtypes_ps", {{"id", "1"}, {"name", "MC_NCHOICE"}}),
                         makeRow("problemtypes_ps", {{"id", "2"}, {"name", "mc_2choice"}}),
                         makeRow("problemtypes_ps", {{"id", "3"}, {"name", "Mc_Mixed"}}),
                         makeRow("problemtypes_ps", {{"id", "4"}, {"name", "TXT_1INPUT"}}),
                         makeRow("problemtypes_ps", {{"id", "5"}, {"name", "M"}})});
    std::vector<std::string> rows;
    // Problem n gets type n, so the expected answers below can be read straight off the type names
    // above.
    for (int type = 1; type <= 5; ++type)
        rows.push_back(makeRow("lssnprob", {{"lnum", "1"}, {"pnum", std::to_string(type)}, {"type", std::to_string(type)}}));
    CourseTables::write(dir.path(), "lssnprob", rows);
    CourseTables tables = CourseTables::load(dir.path());
    CourseUnit lesson;
    lesson.number = 1;
    // Six graded problems but only five rows, which makes problem 6 one the table doesn't know.
    lesson.graded = 6;
    struct Case {
        int pnum;
        bool secondChance;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true} /* no row: a second try */};
    for (const auto& c : cases)
        EXPECT_EQ(tables.hasSecondChance(lesson, false, c.pnum), c.secondChance) << "problem " << c.pnum;
}

// Rewards counted as the device counts them, over a small course: stickers
// per group with halves rounded up and the sad ones apart, wallpapers per
// kind and group rounded down.
struct RewardTables {
    // Kept as a member so that the folder lasts as long as the tables loaded from it.
    TempDir dir;
    CourseTables tables;
    RewardTables()
    {
        // group per sticker id 1..11: N B G N sad N G B N G B
        const char* groups = "NBGNSNGBNGB";
        std::vector<std::string> stickers;
        for (int i = 0; groups[i]; ++i) {
            const char g = groups[i];
            // Ids start at 1 while the string starts at 0. The sad sticker is also flagged
            // neutral, so a count that looked at the neutral flag alone would find 5 neutral
            // stickers instead of 4.
            stickers.push_back(makeRow("sticker", {{"id", std::to_string(i + 1)},
                                                   {"name", "S" + std::to_string(i + 1)},
                                                   {"sad", g == 'S' ? "1" : "0"},
                                                   {"neutral", g == 'N' || g == 'S' ? "1" : "0"},
                                                   {"boy", g == 'B' ? "1" : "0"},
                                                   {"girl", g == 'G' ? "1" : "0"}}));
        }
        CourseTables::write(dir.path(), "sticker", stickers);
        // ids 1..5: plain, buddy, plain, buddy, plain; all girls' and boys'
        // as the sample writes them, which counts them as girls'.
        std::vector<std::string> wallpapers;
        for (int i = 1; i <= 5; ++i)
            wallpapers.push_back(makeRow("wallpaper", {{"id", std::to_string(i)},
                                                       {"buddy", i % 2 ? "0" : "1"},
                                                       {"boy", "1"},
                                                       {"girl", "1"}}));
        CourseTables::write(dir.path(), "wallpaper", wallpapers);
        // Loading comes last because both table files must be on disk by then.
        tables = CourseTables::load(dir.path());
    }
};

TEST(RewardGrants, sharesGrowFromTheStartToAllAtTheEnd)
{
    // The share is start + (1 - start) * progress: 0.2 at half way gives 0.2 + 0.8 * 0.5 = 0.6.
    // Inputs outside 0 to 1 are held to that range; otherwise 0.5 at -1 would fall to 0 instead of
    // staying 0.5.
    struct Case {
        double start, progress, share;
    } cases[] = {{0.2, 0, 0.2}, {0.2, 0.5, 0.6}, {0.2, 1, 1}, {0, 0.25, 0.25}, {1, 0, 1}, {-1, 2, 1}, {0.5, -1, 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RewardGrants::share(c.start, c.progress), c.share) << c.start << " at " << c.progress;
}

TEST(RewardGrants, unlockedItemsFollowTheDevicesCount)
{
    RewardTables t;
    using Ids = std::vector<int>;
    struct Case {
        double share;
        const char* gender;
        Ids stickers;
    } cases[] = {
        // 4 neutral, 3 boys', 3 girls'; the sad sticker 5 never counts.
        {0, "N", {}},
        {0.3, "N", {1}},             // 1.2 -> 1
        {0.3, "B", {2, 1}},          // boys 0.9 -> 1, in list order
        {0.5, "G", {3, 7, 1, 4}},    // girls 1.5 -> 2, neutral 2
        {0.5, "X", {2, 3, 7, 1, 4, 8}}, // an unexpected gender sees every group
        {1, "N", {1, 4, 6, 9}},
    };
    // Both lists are sorted before they are compared, so these cases fix which stickers are
    // unlocked, not their order.
    for (const auto& c : cases) {
        Ids got = RewardGrants::stickersUnlocked(t.tables, c.share, c.gender);
        Ids want = c.stickers;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.share << " " << c.gender;
    }
    // Plain 1, 3, 5 and buddies 2, 4, each share of its own, rounded down.
    EXPECT_EQ(RewardGrants::wallpapersUnlocked(t.tables, 0.45, 0.45), Ids({1}));
    // Three plain at 0.6 make 1.8, rounded down to 1; two buddies at 0.45 make 0.9, rounded down
    // to 0. Stickers would round both of these up.
    EXPECT_EQ(RewardGrants::wallpapersUnlocked(t.tables, 0.6, 0.45), Ids({1}));
    EXPECT_EQ(RewardGrants::wallpapersUnlocked(t.tables, 0.5, 0.5), Ids({1, 2}));
    // No sorting here, so the order counts: the plain ones first (3 * 0.7 = 2.1, ids 1 and 3),
    // then both buddies.
    EXPECT_EQ(RewardGrants::wallpapersUnlocked(t.tables, 0.7, 1), Ids({1, 3, 2, 4}));
}

TEST(RewardGrants, aLargerShareNamesOnlyWhatItAddsAndKeepsTheRest)
{
    RewardTables t;
    // Sticker 9 is marked new from earlier, and sticker 1 is switched off. Neither mark may be
    // lost when new ones are added, and wallpapersNew doesn't exist yet.
    Json prefs = Json::parse(R"({"gender":"N","stickersNew":[9],"stickersOff":[1],"wallpaper":"DN"})");
    RewardGrants::Shares before{0.3, 0.45, 0.45}, after{0.5, 0.5, 0.5};
    EXPECT_TRUE(RewardGrants::markNew(prefs, t.tables, before, after));
    // Sticker 1 was already unlocked at 0.3, so only 4 is added, behind the 9 that was there.
    EXPECT_EQ(prefs["stickersNew"], Json::parse("[9, 4]")) << "neutral 1 -> 2; an unseen earlier one stays";
    // Going from 0.45 to 0.5 leaves the plain count at 1 (1.35 and 1.5) but lifts the buddies from
    // 0.9 to 1.0, which unlocks wallpaper 2.
    EXPECT_EQ(prefs["wallpapersNew"], Json::parse("[2]"));
    EXPECT_EQ(prefs["stickersOff"], Json::parse("[1]"));
    EXPECT_EQ(prefs["wallpaper"], "DN");
    // The same step again adds nothing twice; no step adds nothing.
    EXPECT_FALSE(RewardGrants::markNew(prefs, t.tables, before, after));
    // The result tells whether the preferences changed, so a step that adds nothing must return
    // false.
    EXPECT_FALSE(RewardGrants::markNew(prefs, t.tables, after, after));
    EXPECT_EQ(prefs["stickersNew"], Json::parse("[9, 4]"));
}

TEST(GradeRules, theLastWorkIsTheLocalDayOfTheUtcAnswerTime)
{
    const char* saved = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // run.
    std::string before = saved ? saved : "";
    // Ten hours west of UTC, written so that no zone files are needed.
    setenv("TZ", "XYZ+10", 1);
    // Makes the C library take up the new TZ value before any time is converted.
    tzset();
    struct Case {
        const char* utc;
        const char* local;
    } cases[] = {{"2024-03-01 05:00:00", "2/29/2024"}, {"2024-03-01 10:00:00", "3/1/2024"},
                 {"2024-01-01T03:59:59", "12/31/2023"}, {"2024-03-01", "3/1/2024"},
                 {"2024-03-01 xx:00:00", "3/1/2024"}, {"soon", ""}};
    // At 05:00 UTC it is still 19:00 the day before, here the leap day; at 10:00 it is exactly
    // local midnight. A date with no time or an unreadable one is used as it stands, without the
    // shift, and text with no date gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(GradeRules::localUsDate(c.utc), c.local) << c.utc;
    // TZ belongs to the whole process, so later tests would see the change. A variable that was
    // not set is removed again, since an empty TZ is not the same as none.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(StoredPreferences, switchesReadAsTheDeviceReadsThem)
{
    struct Case {
        const char* text;
        bool lessons;
        bool tests;
    } cases[] = {
        {"", true, true},
        {"not JSON", true, true},
        {R"({"secondChanceAssignment":false})", false, true},
        {"%7B%22secondChanceQuiz%22%3Afalse%7D", true, false},
        {R"({"secondChanceAssignment":0,"secondChanceQuiz":null})", false, true},
        {R"({"secondChanceAssignment":"","secondChanceQuiz":"false"})", false, true},
    };
    // Missing, null or unreadable settings leave the second chance on. A stored value counts by
    // its truth: false, 0 and "" switch it off, while the text "false" is not empty and so counts
    // as on. The URL-encoded form is read as well.
    for (const auto& c : cases) {
        EXPECT_EQ(StoredPreferences::secondChances(c.text, false), c.lessons) << c.text;
        EXPECT_EQ(StoredPreferences::secondChances(c.text, true), c.tests) << c.text;
    }

    // Only the parent's settings are compared. The wallpaper differs but is the student's to
    // choose, lessonsPerDay -1 equals having none stored, and a hintsQuiz left out of the new
    // preferences is not reported as a change.
    Json stored = Json::parse(R"({"wallpaper":"DN","hintsQuiz":true})");
    Json studentChoice = Json::parse(R"({"wallpaper":"WP_OCEAN","lessonsPerDay":-1,"gender":"N"})");
    EXPECT_TRUE(StoredPreferences::parentSettingsChanged(stored, studentChoice).empty())
        << "defaults written out are no change";
    // Nothing is stored for these two settings, so they are compared with their defaults: false
    // against on, and 2 against -1.
    Json parentChoice = Json::parse(R"({"wallpaper":"DN","secondChanceQuiz":false,"lessonsPerDay":2})");
    EXPECT_EQ(StoredPreferences::parentSettingsChanged(stored, parentChoice),
              (std::vector<std::string>{"secondChanceQuiz", "lessonsPerDay"}));
}

TEST(FormReader, fieldsDecodeAsFormsDo)
{
    struct Case {
        const char* body;
        std::optional<std::string> req;
    } cases[] = {
        {"req=abc", "abc"},          {"x=1&req=a%2Bb+c", "a+b c"}, {"re%71=v", "v"},
        {"req", ""},                 {"req=1&req=2", "1"},         {"req=50%", "50%"},
        {"req=%zz%4", "%zz%4"},      {"request=1", std::nullopt},  {"", std::nullopt},
        {"&&req=%00&", std::string(1, '\0')},
    };
    // Names are decoded before they are compared, so re%71 matches req, and the whole name must
    // match, so request doesn't. The first of two equal names wins, and a broken percent sequence
    // stays as typed. The zero byte is expected as a string of length 1, because a plain literal
    // would end before it.
    for (const auto& c : cases)
        EXPECT_EQ(FormReader::field(c.body, "req"), c.req) << c.body;
    // Accepted text is a non-empty multiple of four characters with at most two "=", and those
    // only at the very end. Spaces and line breaks are not skipped but make the text invalid.
    for (const char* ok : {"QUJD", "QUI=", "QQ==", "a+/9"})
        EXPECT_TRUE(FormReader::isBase64Text(ok)) << ok;
    for (const char* bad : {"", "QUJ", "Q===", "QQ=A", "QU J", "QUJ\n"})
        EXPECT_FALSE(FormReader::isBase64Text(bad)) << bad;
}

// Until a request waits at the gate, within a bound for a gate that holds nothing.
bool arrives(const ContentGate& gate)
{
    // Polls once per millisecond, so a gate that nobody reaches makes this return false after some
    // ten seconds instead of hanging the test.
    for (int i = 0; i < 10000 && gate.waiting() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return gate.waiting() > 0;
}

// A held file waits for the gate's opening, or the server's stop; others pass.
TEST(ContentGate, holdsItsFilesUntilOpenedOrStopped)
{
    // The entry is the beginning of a path, not a full name: it holds WP_SUNSET.T.jpg and lets
    // WP_FOREST.T.jpg through. The second gate below holds a whole folder in the same way.
    ContentGate gate({"wallpaper/WP_SUNSET"});
    std::atomic<bool> stopping{false};
    EXPECT_TRUE(gate.pass("wallpaper/WP_FOREST.T.jpg", stopping)) << "not held";
    EXPECT_TRUE(gate.pass("PC/lesson001/QV.PC.L001.swf", stopping)) << "not held";
    // The launch policy asks for a real thread. A deferred call would not start until get(), and
    // nobody would ever arrive at the gate.
    auto held = std::async(std::launch::async, [&] { return gate.pass("wallpaper/WP_SUNSET.T.jpg", stopping); });
    ASSERT_TRUE(arrives(gate));
    // A wait of zero only asks for the state; timeout means that the call has not returned yet.
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "held while shut";
    gate.open();
    EXPECT_TRUE(held.get());
    EXPECT_EQ(gate.waiting(), 0);
    EXPECT_TRUE(gate.pass("wallpaper/WP_SUNSET.T.jpg", stopping)) << "open stays open";

    ContentGate shut({"wallpaper/"});
    auto stopped = std::async(std::launch::async, [&] { return shut.pass("wallpaper/WP_SUNSET.T.jpg", stopping); });
    ASSERT_TRUE(arrives(shut));
    // Set only after the other thread is known to wait, so this shows that a stop ends a wait
    // already begun. The gate itself is never opened, and false tells the caller not to send the
    // file.
    stopping = true;
    EXPECT_FALSE(stopped.get()) << "the stop lets it go without the file";
}

TEST(ServerOptions, parsesTheSwitchesAndKeepsToLoopback)
{
    std::string error;
    // Switches that name files may be repeated and add up in a set, instead of the last one
    // replacing the others.
    auto o = ServerOptions::parse({"--port", "0", "--data", "/tmp/x", "--fail", "a", "--fail", "b", "--drop", "c",
                                   "--garbage", "d", "--delay-ms", "250", "--api-key", "k"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->fail, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(o->drop.count("c"), 1u);
    EXPECT_EQ(o->garbage.count("d"), 1u);
    EXPECT_EQ(o->delayMs, 250);
    EXPECT_EQ(o->apiKey, "k");
    EXPECT_EQ(o->host, "127.0.0.1");

    struct Case {
        const char* host;
        bool loopback;
    } hosts[] = {{"127.0.0.1", true}, {"127.8.9.10", true}, {"::1", true},        {"localhost", true},
                 {"0.0.0.0", false},  {"::", false},        {"192.168.1.20", false}, {"10.0.0.1", false},
                 {"example.com", false}, {"128.0.0.1", false}};
    for (const auto& h : hosts)
        EXPECT_EQ(ServerOptions::isLoopbackHost(h.host), h.loopback) << h.host;

    // Help is accepted without the port and data switches that are otherwise required.
    auto help = ServerOptions::parse({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);

    // In order: no port, no data folder, a port above 65535, a host that is not loopback, a
    // negative delay, an unknown switch, and a switch without its value.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--data", "/tmp/x"},
                                         {"--port", "0"},
                                         {"--port", "70000", "--data", "/tmp/x"},
                                         {"--port", "0", "--data", "/tmp/x", "--host", "0.0.0.0"},
                                         {"--port", "0", "--data", "/tmp/x", "--delay-ms", "-1"},
                                         {"--port", "0", "--data", "/tmp/x", "--bogus", "1"},
                                         {"--port", "0", "--data"}}) {
        // The text is shared between rounds, so without clearing it a message from an earlier
        // round would hide one that is missing now.
        error.clear();
        EXPECT_FALSE(ServerOptions::parse(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerStore, studentPasswordsOpenOnlyWithTheFoldersKey)
{
    TempDir dir;
    int student = 0;
    {
        // The store lives in a block of its own so that it is closed before its database file is
        // copied below.
        ServerStore store(dir.path());
        ParentRecord p;
        p.email = "p@example.com";
        int parent = store.addParent(p, "pw");
        EXPECT_TRUE(store.verifyParentPassword(parent, "pw"));
        EXPECT_FALSE(store.verifyParentPassword(parent, "PW"));
        StudentRecord s;
        s.parentId = parent;
        s.firstname = "Ann";
        s.password = "apple";
        student = store.addStudent(s);
        // Unlike the parent's password, which can only be verified, the student's is read back as
        // text. It therefore has to be stored in a form that the key can open again.
        EXPECT_EQ(store.student(student)->password, "apple");
    }
    // The same database with another folder's key cannot open the passwords.
    TempDir other;
    // Only the database is copied, not server.key. Opening the copy works, and the failure comes
    // when the student's record is read.
    std::filesystem::copy_file(dir.path() / "server.db", other.path() / "server.db");
    ServerStore copy(other.path());
    EXPECT_THROW(copy.student(student), std::runtime_error);

    // A damaged key file is refused rather than replaced.
    TempDir damaged;
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the store looks at it. With a fresh key in its place, passwords stored under the old one
    // could not be opened any more.
    std::ofstream(damaged.path() / "server.key") << "short";
    EXPECT_THROW(ServerStore{damaged.path()}, std::runtime_error);
}

TEST(ServerStore, aFailedTransactionLeavesNothingBehind)
{
    TempDir dir;
    ServerStore store(dir.path());
    // The first insert succeeds and the second one throws. The exception must both undo the first
    // and reach the caller, so the lookup afterwards finds no parent at all.
    EXPECT_THROW(store.transaction([&] {
        ParentRecord p;
        p.email = "p@example.com";
        store.addParent(p, "pw");
        store.addParent(p, "pw"); // the same e-mail twice
    }),
                 std::runtime_error);
    EXPECT_FALSE(store.parentByEmail("p@example.com"));
}

} // namespace qv::courseserver::testing

namespace qv::courseserver::testing {

// The accounts' e-mails, names and password hashes are readable by this
// account alone: a new store, and one an older server left at 0644.
TEST(ServerStore, theDatabaseAndItsJournalsArePrivate)
{
    auto modeOf = [](const std::filesystem::path& file) {
        // Starts zeroed, so if stat fails the mode reads as 0 and the comparison with 0600 fails
        // as well. The mask drops the file type bits and keeps the permissions.
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return st.st_mode & 07777;
    };
    TempDir dir;
    {
        ServerStore store(dir.path());
        EXPECT_EQ(modeOf(dir.path() / "server.db"), 0600u) << "a new store";
    }
    ::chmod((dir.path() / "server.db").c_str(), 0644);
    // Leaves an empty journal beside the database, as an interrupted run might, to see that
    // opening tightens this file too.
    std::ofstream(dir.path() / "server.db-journal").close();
    ::chmod((dir.path() / "server.db-journal").c_str(), 0644);
    ServerStore store(dir.path());
    EXPECT_EQ(modeOf(dir.path() / "server.db"), 0600u) << "an old store";
    // Opening the store may remove the leftover journal, so its mode is checked only if the file
    // is still there.
    if (std::filesystem::exists(dir.path() / "server.db-journal")) {
        EXPECT_EQ(modeOf(dir.path() / "server.db-journal"), 0600u);
    }
}

} // namespace qv::courseserver::testing
