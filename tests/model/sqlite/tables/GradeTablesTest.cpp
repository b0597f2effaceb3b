/*
 * Checks how a Grade is saved to the lesson and quiz grade tables and read back from them. One
 * record type serves both tables: the lesson table reads its number from lnum and the quiz table
 * from qnum, and the caller picks the table. The tests start from the filled record of the helper,
 * change what they are about, and then check the display text, the stored row or the order of a
 * select.
 */
#include <gtest/gtest.h>

#include "model/data/Grade.h"
#include "model/sqlite/SqlTestFile.h"
#include "model/sqlite/tables/LssnGradeTable.h"
#include "model/sqlite/tables/QuizGradeTable.h"

using namespace qv;
using qv::testing::SqlTestFile;

namespace {

// The quiz flag decides whether the number goes to qnum or lnum, and which lti is used. The lti
// doesn't follow the number, so a test that stores several lessons and relies on their lti must
// set it itself.
Grade grade(int sub, int student, int number, bool quiz)
{
    Grade g;
    g.isQuiz = quiz;
    g.sub_id = sub;
    g.student_id = student;
    (quiz ? g.qnum : g.lnum) = number;
    g.lti = quiz ? "QV.PC.Q03" : "QV.PC.L012";
    g.vl = 1;
    g.attempts = "10000 12";
    g.problems = "C---- CX";
    g.hints = "_-_-_ V-";
    g.solutions = "----- V-";
    g.probstotal = 2;
    g.probsdone = 2;
    g.probscorrect = 1;
    g.bonuspoints = 1;
    g.complete = 1;
    g.score = 100;
    g.work = 3;
    g.lastmod = 1;
    g.locallastmod = 1700000000000;
    g.answerdata = "%7B%22P01%22%3A%22it%27s%22%7D";
    g.lastwork = "3/5/2024";
    g.datestarted = "03/05/24";
    return g;
}

class GradeTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.run(lessons.createStatement());
        db.run(quizzes.createStatement());
    }
    SqlTestFile db;
    LssnGradeTable lessons;
    QuizGradeTable quizzes;
};

// The restart check finds a lesson-grade save by this text in a statement
// that failed for good; the display text keeps it while the SQL names columns.
TEST_F(GradeTables, lessonGradeInsertKeepsTheTextTheRestartCheckReads)
{
    auto ins = lessons.insertUsingObject(grade(3, 7, 12, false));
    EXPECT_EQ(ins.text(),
        "INSERT OR REPLACE INTO lssngrade VALUES ('3', '7', '12', 'QV.PC.L012', '1', '10000 12', 'C---- CX', "
        "'_-_-_ V-', '----- V-', '2', '2', '1', '1', '1', '100', '3', '', '', '1', '1700000000000', "
        "'%7B%22P01%22%3A%22it%27s%22%7D', '3/5/2024', '03/05/24');");
    // There is one bound value for each column. The quiz row below has two fewer; in its text the
    // attempts follow the lti directly, where a lesson row has vl.
    EXPECT_EQ(ins.params().size(), 23u);
    EXPECT_EQ(ins.sql().rfind("INSERT OR REPLACE INTO lssngrade (sub_id, student_id, lnum, lti, vl,", 0), 0u);
    EXPECT_NE(ins.text().find("INSERT OR REPLACE INTO lssngrade VALUES"), std::string::npos);

    auto quiz = quizzes.insertUsingObject(grade(3, 7, 3, true));
    EXPECT_EQ(quiz.params().size(), 21u);
    EXPECT_EQ(quiz.text().rfind("INSERT OR REPLACE INTO quizgrade VALUES ('3', '7', '3', 'QV.PC.Q03', '10000 12',", 0),
        0u);
    // A search for the lesson insert must not hit a quiz save, so the lesson table's name may not
    // occur anywhere in this text.
    EXPECT_EQ(quiz.text().find("lssngrade"), std::string::npos);
}

TEST_F(GradeTables, gradeRowsRoundTripIntoTheRecordByFieldName)
{
    Grade saved = grade(3, 7, 12, false);
    db.run(lessons.insertUsingObject(saved));
    Json rows = db.run(lessons.selectUsingStudent(7));
    ASSERT_EQ(rows.size(), 1u);
    Grade back;
    back.setFieldsFromObject(rows[0]);
    // Walking the table's own columns means that a column added later is compared too, provided
    // the record knows a field of the same name.
    for (const auto& column : lessons.columns()) {
        const std::string& field = column.columnName();
        EXPECT_EQ(back.getField(field), saved.getField(field)) << field;
    }
    EXPECT_FALSE(back.isQuiz);
}

TEST_F(GradeTables, saveReplacesByEnrolmentAndNumberAndTablesStayApart)
{
    Grade first = grade(3, 7, 12, false);
    // The copy differs just in its score, so it meets the key of the first grade and takes its
    // place.
    Grade second = first;
    second.score = 50;
    db.run(lessons.insertUsingObject(first));
    db.run(lessons.insertUsingObject(second));
    // This grade has the same subscription, student and number 12 as the lesson grades, but lives
    // in the other table, so neither replaces the other.
    db.run(quizzes.insertUsingObject(grade(3, 7, 12, true)));
    Json lessonRows = db.run(lessons.selectUsingStudent(7));
    ASSERT_EQ(lessonRows.size(), 1u);
    EXPECT_EQ(lessonRows[0]["score"], 50);
    EXPECT_EQ(db.run(quizzes.selectUsingStudent(7)).size(), 1u);
    EXPECT_TRUE(db.run(lessons.selectUsingStudent(8)).is_null());
}

TEST_F(GradeTables, selectTextsAndTimestampOrder)
{
    EXPECT_EQ(lessons.selectUsingStudent(7).text(), "SELECT * FROM lssngrade WHERE student_id = '7';");
    EXPECT_EQ(lessons.selectSyncInfo(7).text(), "SELECT lnum, lastmod FROM lssngrade WHERE student_id = '7';");
    EXPECT_EQ(quizzes.selectSyncInfo(7).text(), "SELECT qnum, lastmod FROM quizgrade WHERE student_id = '7';");
    EXPECT_EQ(lessons.selectTimestamps().text(),
        "SELECT lti, student_id, lastmod FROM lssngrade ORDER BY lti, student_id;");
    EXPECT_EQ(quizzes.selectTimestamps().text(),
        "SELECT lti, student_id, lastmod FROM quizgrade ORDER BY lti, student_id;");
    EXPECT_EQ(lessons.remove().text(), "DELETE FROM lssngrade;");

    // The grades go in out of order, and two of them share lesson 2, so the result shows both sort
    // keys: the lti first, then the student.
    for (auto [sub, student, lesson] : {std::tuple{4, 9, 2}, std::tuple{3, 7, 10}, std::tuple{5, 8, 2}}) {
        Grade g = grade(sub, student, lesson, false);
        // Pads the number to three digits, 2 to "002" and 10 to "010". The lti is sorted as text,
        // and without the zeros "L10" would come before "L2".
        g.lti = "QV.PC.L" + std::string(lesson < 10 ? "00" : "0") + std::to_string(lesson);
        g.lastmod = 1000 + lesson;
        db.run(lessons.insertUsingObject(g));
    }
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : db.run(lessons.selectTimestamps()))
        got.emplace_back(r["lti"], r["student_id"]);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"QV.PC.L002", 8}, {"QV.PC.L002", 9}, {"QV.PC.L010", 7}}));

    // Student 9 has the one grade for lesson 2, with a lastmod of 1000 + 2 = 1002.
    Json sync = db.run(lessons.selectSyncInfo(9));
    ASSERT_EQ(sync.size(), 1u);
    EXPECT_EQ(sync[0], Json::parse(R"({"lnum": 2, "lastmod": 1002})"));
}

} // namespace
