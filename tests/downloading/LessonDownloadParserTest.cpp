// The list of a lesson's files still to download, and the failure counts
// that give a lesson up.

#include <gtest/gtest.h>

#include "constants/Config.h"
#include "downloading/LessonDownloadParser.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

using namespace qv;

namespace {

// Feeds the parser made-up query results and checks which files it lists for a lesson or test,
// which it leaves out, and when it gives a lesson up. The fixture stands in for the record store
// and the disk: stored holds the recorded paths and onDisk the files that exist. A change to
// stored reaches the parser only through updateDownloadedInfo, whose answer arrives on the manual
// loop, so a test must advance that loop before parsing again. Failure counts live in the parser
// and carry over from one parse to the next.
platform::SqlResult count(int n)
{
    platform::SqlResult r;
    r.rows = std::make_shared<Json>(Json::array({{{"rowcount", n}}}));
    return r;
}

// One row per hinted problem number. With no numbers the rows stay unset instead of becoming an
// empty array, so the parser is also tried on a result without rows.
platform::SqlResult hints(std::vector<int> numbers)
{
    platform::SqlResult r;
    if (numbers.empty())
        return r;
    Json rows = Json::array();
    for (int n : numbers)
        rows.push_back({{"pnum", n}});
    r.rows = std::make_shared<Json>(rows);
    return r;
}

LessonInfo lesson(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::LESSONTYPE)); }
LessonInfo quiz(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::QUIZTYPE)); }

class LessonDownloadParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COURSE_ID is static and outlives the fixture, so it is saved here and put back in
        // TearDown. The PC set below is what appears in expected names such as QV.PC.L001.
        _course = Config::COURSE_ID;
        Config::COURSE_ID = "PC";
        parser.setLoadingHook([this](bool show) { loadingShown.push_back(show); });
        parser.setFilesSource([this](LessonDownloadParser::RowsCallback cb) {
            ++asked;
            Json rows = Json::array();
            for (const auto& p : stored)
                rows.push_back({{"filepath", p}, {"downloaded", 1}});
            // The answer comes from a timer, after this source has returned, so the callback and
            // the local rows are captured by value.
            loop.setTimeout(0, [cb, rows] { cb(rows); });
        });
        parser.setFileExists([this](const std::string& p) { return onDisk.count(p) > 0; });
    }
    void TearDown() override { Config::COURSE_ID = _course; }

    // Steps the clock by 1 ms until the callback has run, at most 1000 times, so a lost callback
    // fails the assertion instead of hanging the test.
    void refresh(bool localCheck = false)
    {
        bool done = false;
        parser.updateDownloadedInfo([&] { done = true; }, localCheck);
        for (int i = 0; i < 1000 && !done; ++i)
            loop.advance(1);
        ASSERT_TRUE(done);
    }

    // 2 lecture questions, 5 practice problems (2 and 4 hinted), 20 problems (3 hinted).
    std::vector<platform::SqlResult> lessonCounts() { return {count(5), count(20), count(2), hints({2, 4}), hints({3})}; }

    static std::vector<std::string> locals(const Json& list)
    {
        std::vector<std::string> out;
        for (const auto& e : list)
            out.push_back(e["locationLocal"].get<std::string>());
        return out;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    // Built from clock, so clock has to be declared before it.
    platform::RunLoop loop{clock};
    LessonDownloadParser parser;
    std::set<std::string> stored;
    std::set<std::string> onDisk;
    std::vector<bool> loadingShown;
    int asked = 0;

private:
    std::string _course;
};

} // namespace

TEST_F(LessonDownloadParserTest, aLessonListsItsFilesInCategoryOrder)
{
    Json list = parser.parseLesson(lesson(1), lessonCounts(), false);
    // 2 x 2 lecture question sounds, 20 problem sounds, 5 practice sounds, 3 hints, 20 problem and
    // 5 practice solutions, the lecture and the problem set make 59.
    ASSERT_EQ(list.size(), 59u);
    auto at = [&](size_t i) { return list[i]["locationLocal"].get<std::string>(); };
    EXPECT_EQ(at(0), "lesson001/audio/QV.PC.L001.CO.01.mp3");
    EXPECT_EQ(at(1), "lesson001/audio/QV.PC.L001.WR.01.mp3");
    EXPECT_EQ(at(4), "lesson001/audio/QV.PC.L001.P01.mp3");
    EXPECT_EQ(at(24), "lesson001/audio/QV.PC.L001.X1.mp3");
    EXPECT_EQ(at(29), "lesson001/audio/QV.PC.L001.HX2.mp3");
    EXPECT_EQ(at(30), "lesson001/audio/QV.PC.L001.HX4.mp3");
    EXPECT_EQ(at(31), "lesson001/audio/QV.PC.L001.H03.mp3");
    EXPECT_EQ(list[31]["itemIndex"], 3);
    // Practice and problem hints are numbered together from 1: HX2, HX4, then H03 as 3 of 3.
    EXPECT_EQ(list[31]["itemCount"], 3);
    EXPECT_EQ(at(32), "lesson001/QV.PC.L001.P01.swf");
    EXPECT_EQ(at(57), "lesson001/QV.PC.L001.N.swf");
    EXPECT_EQ(at(58), "lesson001/QV.PC.L001.swf");
    EXPECT_EQ(list[58]["categoryName"], "Problem Set");
    EXPECT_EQ(list[58]["locationOnline"], Config::getContentPath(false) + "lesson001/QV.PC.L001.swf");
}

TEST_F(LessonDownloadParserTest, aTestHasNoLectureNorPracticeFilesAndKeepsNoHintsOfAnother)
{
    // Parsed only to leave a hint behind: if hint 1 survived into the next parse, a path with .H
    // would show up there.
    parser.parseLesson(quiz(1), {count(3), hints({1})}, false);
    Json list = parser.parseLesson(quiz(2), {count(12), hints({})}, true);
    // 12 sounds, 12 solutions and the problem set.
    ASSERT_EQ(list.size(), 25u);
    for (const auto& path : locals(list)) {
        EXPECT_EQ(path.find(".H"), std::string::npos) << path;
        EXPECT_EQ(path.find(".X"), std::string::npos) << path;
        EXPECT_EQ(path.rfind("quiz02/", 0), 0u) << path;
    }
    EXPECT_EQ(list.back()["locationLocal"], "quiz02/QV.PC.Q02.swf");
    // Passing true as the last argument of parseLesson changes the root of the online address; the
    // local path stays free of it.
    EXPECT_EQ(list.back()["locationOnline"], Config::getContentPath(true) + "quiz02/QV.PC.Q02.swf");
}

TEST_F(LessonDownloadParserTest, filesOnTheDeviceAreLeftOutAndCountInThePercent)
{
    // 19 problems: their sounds and solutions, the lecture and the problem set.
    const std::vector<platform::SqlResult> counts = {count(0), count(19), count(0), hints({}), hints({})};
    Json all = parser.parseLesson(lesson(1), counts, false);
    ASSERT_EQ(all.size(), 40u);
    auto paths = locals(all);
    for (size_t i = 0; i < 10; ++i)
        stored.insert(paths[i]);
    refresh();
    Json rest = parser.parseLesson(lesson(1), counts, false);
    EXPECT_EQ(rest.size(), 30u);
    EXPECT_EQ(rest[0]["locationLocal"], paths[10]);
    // 10 of the 40 files are recorded, which gives 25 percent.
    EXPECT_DOUBLE_EQ(parser.downloadedPercent(), 25.0);

    for (const auto& p : paths)
        stored.insert(p);
    refresh();
    EXPECT_TRUE(parser.parseLesson(lesson(1), counts, false).empty());
    // Every file on the device is all done, not nothing done.
    EXPECT_EQ(parser.downloadedPercent(), 100.0);
}

TEST_F(LessonDownloadParserTest, aFileFailingFiveTimesGivesUpItsLessonButNotTheTestOfTheSameNumber)
{
    Json list = parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false);
    // One failed file is enough to count against its whole lesson; the other files never fail
    // here.
    Json failed = Json::array({{{"locationLocal", list[0]["locationLocal"]}, {"httpStatus", 404}}});
    for (int i = 0; i < 4; ++i)
        parser.updateFailedFiles(failed);
    // Four failures are still below the limit, so the full list comes back.
    EXPECT_EQ(parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false).size(), list.size());
    parser.updateFailedFiles(failed);
    EXPECT_TRUE(parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false).empty());
    EXPECT_TRUE(parser.isLessonFailed(lesson(3)));
    EXPECT_TRUE(parser.failed());
    EXPECT_FALSE(parser.isLessonFailed(quiz(3)));
    EXPECT_FALSE(parser.parseLesson(quiz(3), {count(2), hints({})}, false).empty());

    // The reset lesson is listed again whatever its counts, until another one is reset.
    parser.resetFailedLesson(lesson(3));
    EXPECT_EQ(parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false).size(), list.size());
    parser.resetFailedLesson(lesson(4));
    EXPECT_TRUE(parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false).empty());
    // A stored file forgets its count.
    parser.resetFailedLesson(lesson(3));
    parser.updateFailedFile(list[0]["locationLocal"].get<std::string>());
    // Takes the exemption away from lesson 3 again, so the full list below can only come from the
    // cleared count.
    parser.resetFailedLesson(lesson(4));
    EXPECT_EQ(parser.parseLesson(lesson(3), {count(0), count(2), count(0)}, false).size(), list.size());
}

TEST_F(LessonDownloadParserTest, theLocalCheckDropsRecordsOfMissingFilesOneTickEach)
{
    // Three records but one file on disk: a and c must go, and b must survive between them.
    stored = {"lesson001/a.mp3", "lesson001/b.mp3", "lesson001/c.mp3"};
    onDisk = {"lesson001/b.mp3"};
    refresh(true);
    EXPECT_EQ(parser.downloadedFiles(), std::vector<std::string>{"lesson001/b.mp3"});
    EXPECT_EQ(loadingShown, (std::vector<bool>{true, false}));
}

TEST_F(LessonDownloadParserTest, twoRefreshesAskTheStoreOnceEachInOrder)
{
    std::vector<int> order;
    parser.updateDownloadedInfo([&] { order.push_back(1); });
    // Requested while the first answer is still waiting on the loop. Both callbacks must run, and
    // the store is asked twice, so the requests are not merged.
    parser.updateDownloadedInfo([&] { order.push_back(2); });
    for (int i = 0; i < 10; ++i)
        loop.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(asked, 2);
}
