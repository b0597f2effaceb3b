/*
 * Downloads a whole course from a running sample server into the model's database and follows the
 * data up to the report card. The fixture puts the store getters into the model's services,
 * goOnline() points the model at the server, and download() fetches and saves table after table.
 * The single test then compares stored columns with the pieces sent, and builds course records,
 * one lesson's problems and a report card from them. Each stage uses what the one before it left
 * in the database, so their order matters. Callbacks set optionals, and settle() waits until these
 * hold a value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CourseTables.h"
#include "GrownCourse.h"
#include "SampleServer.h"
#include "constants/ConfigTables.h"
#include "model/data/AnswerData.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "model/data/ReportCard.h"
#include "model/data/ReportCardRegistration.h"
#include "model/data/Subscription.h"
#include "model/data/TableData.h"
#include "model/data/TableRow.h"
#include "FacadeFixtures.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/CourseDataRegistration.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {
namespace {

namespace cs = courseserver;

// Not a multiple of CHUNK on purpose of the chunk test: 23 lessons give the chunks 1-10, 11-20 and
// a short last one, 21-23.
constexpr int LESSONS = 23;
constexpr int CHUNK = 10;

// The sample course grown to 23 lessons: lessons after the sample's own have
// two graded problems each and no practice, lecture questions or pages.
class GrownCoursePeer {
public:
    GrownCoursePeer() : _sample("qv-download-server", {}, [](const std::filesystem::path& dir) { grow(dir); }) {}

    std::string url() const { return _sample.url(); }
    // The tables as the server holds them.
    cs::CourseTables tables() const { return cs::CourseTables::load(_sample.dir() / "tables"); }

private:
    // Grows to the same LESSONS the expectations use, so that changing the constant changes both
    // sides.
    static void grow(const std::filesystem::path& dataDir) { testing::growSampleCourse(dataDir, LESSONS); }

    testing::SampleServer _sample;
};

// Numbers compare by value (a real column keeps "1" as 1.0), texts as they stand.
bool sameValue(const std::string& stored, const std::string& sent)
{
    char* end1 = nullptr;
    char* end2 = nullptr;
    double a = std::strtod(stored.c_str(), &end1);
    double b = std::strtod(sent.c_str(), &end2);
    // A text is a number only if strtod used all of it: "1.0" is one, "4.0.0" stops at its second
    // dot and stays text. The empty check is needed because strtod leaves the end pointer at the
    // closing zero of an empty text, which would then pass as the number 0.
    bool aNumber = !stored.empty() && *end1 == '\0';
    bool bNumber = !sent.empty() && *end2 == '\0';
    if (aNumber && bNumber)
        return a == b;
    // Stored "0" matches an empty piece, stored "5" does not. An empty stored value is no number
    // and goes on to the text comparison.
    if (aNumber && sent.empty())
        return a == 0; // an empty integer piece is 0
    return stored == sent;
}

// The first-time download of the course tables from the course server, as
// the course-table download does it, into the model's course database; then
// the records, a lesson's problems and a report card built from them.
class FirstTimeDownloadTest : public facadetest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The stores are single instances for the whole process; dropping them here keeps records
        // of an earlier test out of this one.
        CourseConfigData::destroyInstance();
        LessonConfigData::destroyInstance();
        GradeData::destroyInstance();
        // The getters run only when the model asks for a store. The services must be filled before
        // goOnline() makes the model, which gets its stores through them.
        QVModel::services().courseData.fill(CourseDataRegistration::make(
            [] { return CourseConfigData::getInstance(); }, [] { return LessonConfigData::getInstance(); },
            [] { return &DownloadStatusUpdater::getInstance(); }));
        QVModel::services().grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
        ReportCardRegistration::Sources cards;
        // The report card gets the very object that the model uses as its grade store, seen
        // through its interface; the test later compares grade pointers on the strength of this.
        cards.grades = [] { return std::static_pointer_cast<IGradeSource>(GradeData::getInstance()); };
        cards.courses = [] { return CourseConfigData::getInstance(); };
        cards.accounts = [] { return StudentSubscriptionData::getInstance(); };
        QVModel::services().reportCards.fill(ReportCardRegistration::make(std::move(cards)));
    }
    void TearDown() override
    {
        // Drops the stores in the reverse of the SetUp order, while the model fixture is still up.
        GradeData::destroyInstance();
        LessonConfigData::destroyInstance();
        CourseConfigData::destroyInstance();
        ModelFixture::TearDown();
    }

    void goOnline(const GrownCoursePeer& peer)
    {
        // The addresses and the key are applied before makeModel() and initCommunications(), so
        // the first probes already go to the sample server. An empty result of apply() means that
        // the settings were taken.
        ServerSettings::Overrides o;
        o.serverUrl = peer.url();
        o.contentUrl = peer.url() + "/content";
        o.apiKey = courseserver::DEFAULT_API_KEY;
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
        makeModel();
        model->initCommunications();
        ASSERT_TRUE(settle([&] { return model->isOnline(); })) << "the probes did not answer";
    }

    // One "gettable" request and its reply, parsed.
    std::optional<TableData> fetch(const std::string& name, int first = -1, int last = -1)
    {
        // With first and last left at -1 the whole table is asked for. Empty is returned only when
        // no reply comes within 10 seconds; a reply without success is recorded as a failure but
        // still parsed and returned.
        std::optional<Json> reply;
        model->commGetTable(name, [&](const Json& r) { reply = r; }, first, last);
        if (!settle([&] { return reply.has_value(); }, 10000))
            return std::nullopt;
        EXPECT_EQ(reply->value("success", false), true) << name << ": " << reply->dump();
        TableData table;
        table.parseServerData(*reply);
        return table;
    }
    std::optional<bool> save(const TableData& table)
    {
        // Has three outcomes: true, false, or empty when no callback came in time. Callers compare
        // with true, which fails for both of the others.
        std::optional<bool> saved;
        model->saveTable(table, [&](bool ok) { saved = ok; });
        settle([&] { return saved.has_value(); }, 10000);
        return saved;
    }

    // Every table in download order, "lssnprob" in chunks of ten lessons,
    // "bonusprob" only for a course with Bonus Rounds. Gives the lesson sets of each chunk.
    std::vector<std::vector<int>> download()
    {
        std::vector<std::vector<int>> chunks;
        std::optional<bool> rebuilt;
        // The tables have to be made anew before the first save, and the callback is awaited so
        // that no save overtakes it.
        model->rebuildConfigTables([&](bool ok) { rebuilt = ok; });
        EXPECT_TRUE(settle([&] { return rebuilt.has_value(); }));
        EXPECT_EQ(rebuilt, true);
        // Both counts come from the "course" reply, so that table must precede "lssnprob" and
        // "bonusprob" in ConfigTables::all. With a count still at 0, no lesson chunk would be
        // requested and the bonus table would be skipped.
        int lessonCount = 0, bonusCount = 0;
        for (auto name : ConfigTables::all) {
            std::string table(name);
            SCOPED_TRACE(table);
            if (table == "bonusprob" && bonusCount == 0)
                continue;
            if (table == "lssnprob") {
                // For 23 lessons first runs through 1, 11 and 21. The last request asks for 21 to
                // 30, past the end of the course, and the loop ends at 31.
                for (int first = 1; first <= lessonCount; first += CHUNK) {
                    auto chunk = fetch(table, first, first + CHUNK - 1);
                    // Without a reply the chunks so far are returned, and the test's comparison
                    // with the expected chunks fails if some are missing.
                    if (!chunk)
                        return chunks;
                    EXPECT_EQ(chunk->tableName, table);
                    std::vector<int> sets;
                    // Folds neighbouring rows of one lesson: rows of lessons 1, 1, 2, 2 give {1,
                    // 2}. Only the last entry is compared, so a lesson whose rows are not together
                    // appears twice and the test notices.
                    for (size_t i = 0; i < chunk->getRowCount(); ++i)
                        if (sets.empty() || sets.back() != chunk->getRowAtIndex(i).lnum)
                            sets.push_back(chunk->getRowAtIndex(i).lnum);
                    chunks.push_back(sets);
                    // Each chunk is saved before the next is requested. A later save must add to
                    // the earlier ones; the row count in the test fails if it replaces them.
                    EXPECT_EQ(save(*chunk), true);
                }
                continue;
            }
            auto reply = fetch(table);
            if (!reply)
                return chunks;
            EXPECT_EQ(reply->tableName, table);
            if (table == "course") {
                EXPECT_EQ(reply->getRowCount(), 1);
                lessonCount = reply->getRowAtIndex(0).lessoncount;
                bonusCount = reply->getRowAtIndex(0).bonuscount;
            }
            EXPECT_EQ(save(*reply), true);
        }
        return chunks;
    }
};

TEST_F(FirstTimeDownloadTest, courseTablesComeDownInOrderAndBuildTheRecords)
{
    GrownCoursePeer peer;
    goOnline(peer);
    std::vector<std::vector<int>> chunks = download();

    // Three chunks of lesson problems, each with the lessons it asked for.
    std::vector<std::vector<int>> expectedChunks(3);
    // Lessons count from 1, hence the n - 1: lesson 10 gives index 0, lesson 11 gives 1 and lesson
    // 23 gives 2.
    for (int n = 1; n <= LESSONS; ++n)
        expectedChunks[static_cast<size_t>((n - 1) / CHUNK)].push_back(n);
    EXPECT_EQ(chunks, expectedChunks);

    // Every row the server holds is in the table of its name, in order, each
    // column the client reads holding the piece the server sent.
    const cs::CourseTables server = peer.tables();
    // Counts the values really compared, because columns can be skipped below and a test that
    // skipped them all would otherwise pass.
    size_t compared = 0;
    for (const auto& desc : cs::tableDescs()) {
        std::string table(desc.name);
        SCOPED_TRACE(table);
        const auto& sent = server.rows(desc.name);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sql("SELECT count(*) FROM " + table), std::to_string(sent.size()));
        for (size_t c = 0; c < desc.columns.size(); ++c) {
            std::string column(desc.columns[c]);
            // A column without a name is a piece that the client does not read, so there is
            // nothing stored to compare.
            if (column.empty())
                continue;
            // ifnull turns NULL into an empty text, so that each row still yields a value.
            // Ordering by rowid gives the order of insertion, which is the order in which the
            // server sent the rows.
            std::string stored = sql("SELECT ifnull(" + column + ", '') FROM " + table + " ORDER BY rowid");
            std::vector<std::string> values;
            // Splits the rows that sql() joins with ";". Empty values count: "a;;b" gives three,
            // the middle one empty, and an empty result gives one empty value.
            for (size_t start = 0;;) {
                size_t semi = stored.find(';', start);
                values.push_back(stored.substr(start, semi == std::string::npos ? semi : semi - start));
                if (semi == std::string::npos)
                    break;
                start = semi + 1;
            }
            // A text holding ";" would split: compare only when the row count survived.
            if (values.size() != sent.size())
                continue;
            for (size_t r = 0; r < sent.size(); ++r) {
                auto pieces = cs::splitRow(sent[r]);
                // A row may have fewer pieces than the table has columns; a missing piece counts
                // as empty.
                std::string piece = c < pieces.size() ? pieces[c] : "";
                ++compared;
                EXPECT_TRUE(sameValue(values[r], piece))
                    << "row " << r << " column " << column << ": stored " << values[r] << ", sent " << piece;
            }
        }
    }
    EXPECT_GT(compared, 500u) << "most columns compared";
    // DISTINCT gives one value only if all rows agree, so a single row with another status would
    // change this text.
    EXPECT_EQ(sql("SELECT DISTINCT status FROM wallpaper"), "LOCKED");
    EXPECT_EQ(sql("SELECT DISTINCT downloaded FROM sticker"), "0");

    // The records: every lesson, the tests after the lessons that name them.
    auto course = model->getCourseConfigData();
    ASSERT_TRUE(course);
    std::optional<bool> loaded;
    course->loadAndNotify([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(settle([&] { return loaded.has_value(); }, 5000));
    ASSERT_TRUE(*loaded);
    EXPECT_EQ(course->getCourseRecord().lessoncount, LESSONS);
    EXPECT_EQ(course->getLessonCount(), LESSONS);
    std::vector<std::string> curriculum, expectedCurriculum;
    for (const auto& entry : course->getCurriculum())
        curriculum.push_back(entry->lti);
    for (const auto* unit : server.curriculum())
        expectedCurriculum.push_back(unit->lti);
    EXPECT_EQ(curriculum, expectedCurriculum);
    // Guards against both lists lacking the same entry: the 23 lessons and every test of the
    // server must be there.
    ASSERT_EQ(curriculum.size(), static_cast<size_t>(LESSONS) + server.quizzes().size());

    // Page files: each lesson's pages, then the tests' ("Test", the course has a test book).
    std::vector<std::string> pages, expectedPages;
    // The expected list is built from the lesson and quiz tables alone, so pages whose lesson
    // identifier contains ".E" are left out.
    for (const auto& p : course->getEbookPages())
        if (p->lessonLTI.find(".E") == std::string::npos)
            pages.push_back(p->filename + "@" + p->lessonLTI);
    // The page count is the last piece of both tables.
    auto addPages = [&](const char* table, const char* word, size_t ltiPiece) {
        for (const auto& row : server.rows(table)) {
            auto pieces = cs::splitRow(row);
            int count = std::atoi(pieces.back().c_str());
            for (int k = 1; k <= count; ++k)
                expectedPages.push_back(std::string(word) + std::to_string(std::atoi(pieces[0].c_str())) + "_" +
                    std::to_string(k) + ".swf@" + pieces.at(ltiPiece));
        }
    };
    // The identifier is piece 9 of a lesson row and piece 6 of a quiz row, counted from 0. Lessons
    // are added before tests because the lists are compared in order.
    addPages("lesson", "Lesson", 9);
    addPages("quiz", "Test", 6);
    ASSERT_FALSE(expectedPages.empty());
    EXPECT_EQ(pages, expectedPages);

    // The last chunk's lesson: its problems by frame label.
    auto last = course->getLessonByLTI("QV.PC.L023");
    ASSERT_TRUE(last);
    auto lesson = model->getLessonConfigData();
    ASSERT_TRUE(lesson);
    std::optional<bool> problems;
    lesson->loadAndNotify(*last, [&](bool ok) { problems = ok; });
    ASSERT_TRUE(settle([&] { return problems.has_value(); }, 5000));
    ASSERT_TRUE(*problems);
    EXPECT_EQ(lesson->getLessonOrQuizInfo().lti, "QV.PC.L023");
    const PSProbConfig* p2 = lesson->getProbSetDataForLabel("problem2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->lti, "QV.PC.L023.P02");
    EXPECT_EQ(p2->answer, "232");
    // The lessons added to the sample have two problems each, so a third label must give null and
    // not some other problem.
    EXPECT_EQ(lesson->getProbSetDataForLabel("problem3"), nullptr);

    // A report card over the downloaded course with the grade store: Ann's
    // grade of lesson 1 comes from the server; every other entry is new.
    auto grades = model->getGradeData();
    ASSERT_TRUE(grades);
    auto ann = std::make_shared<Subscription>();
    ann->id = 201;
    ann->student_id = 11;
    // The enrolment must be set before the refresh, which throws without one.
    grades->setCurrentSubscription(ann);
    std::optional<bool> step;
    // Puts an answer into the device's queue. The refresh below sends it up first and then brings
    // back the grade that the server made from it.
    grades->saveAnswerLocal(AnswerData(11, 201, "QV.PC.L001", "P01", "4", true, 1, "2025-03-07 10:00:00"),
        [&](bool ok) { step = ok; });
    ASSERT_TRUE(settle([&] { return step.has_value(); }));
    ASSERT_TRUE(*step);
    // Both calls share this flag; without the reset the next wait would end at once on the old
    // value.
    step.reset();
    grades->refreshFromServer([&](bool ok) { step = ok; });
    ASSERT_TRUE(settle([&] { return step.has_value(); }, 10000));
    ASSERT_TRUE(*step);

    std::shared_ptr<ReportCard> built;
    auto card = model->getReportCard(false, nullptr, [&](const std::shared_ptr<ReportCard>& c) { built = c; });
    ASSERT_TRUE(card);
    // Checked without waiting: the callback must have run, with the same card, before
    // getReportCard() returned.
    EXPECT_EQ(built, card);
    // The grade list has one entry more than the curriculum, at its front, so curriculum entry i
    // is at i + 1. The lesson info list has no such extra entry.
    ASSERT_EQ(card->gradeList().size(), curriculum.size() + 1);
    ASSERT_EQ(card->lessonInfoList().size(), curriculum.size());
    for (size_t i = 0; i < curriculum.size(); ++i) {
        const auto& entry = card->gradeList()[i + 1];
        ASSERT_TRUE(entry->lessonConfig && entry->gradeData) << i;
        EXPECT_EQ(entry->lessonConfig->lti, curriculum[i]);
        EXPECT_EQ(entry->gradeData->isNewLesson, curriculum[i] != "QV.PC.L001") << curriculum[i];
    }
    ASSERT_FALSE(grades->lssnGrades().empty());
    // Compares pointers, not contents: the card must hold the store's own grade object and not a
    // copy of it.
    EXPECT_EQ(card->gradeList()[1]->gradeData, grades->lssnGrades()[0]) << "the store's own grade";
    // The curriculum ends with lesson 23, with no test after it, so the last label is "Lesson 23".
    EXPECT_EQ(card->lessonInfoList().back().label, "Lesson " + std::to_string(LESSONS));
}

} // namespace
} // namespace qv
