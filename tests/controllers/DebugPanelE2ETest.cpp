// The developer panel of a developer account, the program against the course
// server on loopback, driven by taps: the whole course downloaded from the
// login screen's panel, an answer taken back on the device and the server
// from the lesson screen's, the lecture moved to a label and near its end,
// the lesson's content deleted from inside a question, and a test student
// asked for.

#include <cstdlib>

#include "LessonRoadKit.h"
#include "ServerStore.h"
#include "SampleCourse.h"
#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/LecturePlayer.h"
#include "controllers/DebugPanelHost.h"
#include "testing/DebugPopup.h"

namespace qv {
namespace {

using namespace lessonroadtest;
namespace fs = std::filesystem;

class DebugPanelE2E : public LessonRoadE2E {
protected:
    // The sample parent is a developer; the account has the test student's
    // open enrolment besides its own.
    void prepareServerTables(const fs::path& dataDir) const override
    {
        courseserver::ServerStore store(dataDir);
        courseserver::SampleCourse::writeAccount(store);
        courseserver::SubscriptionRecord sub;
        sub.id = DebugPanelHost::TEST_ENROLMENT_ID;
        sub.parentId = 1;
        sub.product = courseserver::SampleCourse::description().code;
        sub.status = courseserver::SubscriptionRecord::STATUS_UNASSIGNED;
        store.addSubscription(sub);
        qv::testing::sqlRun(dataDir / "server.db", "UPDATE parent SET dev = 1");
    }

    // The panel's button, its drop-down opened first. The open drop-down
    // lies over the screen on purpose: the screen is not checked under it.
    void use(DebugPopup& panel, const platform::DisplayItem& control)
    {
        ASSERT_TRUE(panel.openBtn->visible()) << "a developer account shows the open button";
        if (!panel.isOpen())
            tap(*panel.openBtn, false);
        ASSERT_TRUE(panel.isOpen());
        tap(control, false);
    }
    std::shared_ptr<DebugPopup> lessonPanel() const { return lessonScreen() ? lessonScreen()->debugPopup() : nullptr; }
    std::shared_ptr<DebugPopup> loginPanel() const { return login() ? login()->debugPopup() : nullptr; }

    // Whether the popup on show is the alert with that text.
    bool alertSays(const std::string& text) const { return popups()->showingPopup() && popupText() == text; }
    // Its OK.
    void closeAlert()
    {
        auto* alert = dynamic_cast<Alert*>(popups()->popupWindow().get());
        ASSERT_NE(alert, nullptr) << shownPopup();
        ASSERT_FALSE(alert->buttonClips().empty());
        pass(500);
        tap(*alert->buttonClips().at(0));
        pass(500);
    }

    // Every popup text shown while settling, each change once.
    bool settleRecording(std::vector<std::string>& texts, const std::function<bool()>& pred, int64_t maxMs)
    {
        return settle(
            [&] {
                const std::string text = popups()->showingPopup() ? popupText() : std::string();
                if (!text.empty() && (texts.empty() || texts.back() != text))
                    texts.push_back(text);
                return pred();
            },
            maxMs, 5);
    }

    IMainMovie* lectureMovie() const
    {
        auto* player = dynamic_cast<LecturePlayer*>(lecture());
        return player ? player->mainMovie() : nullptr;
    }

    // Ann on problem 1 of lesson 1 with her right answer given.
    void annAnswersProblemOne()
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
        ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
        type("15");
        ASSERT_NO_FATAL_FAILURE(submit());
        ASSERT_EQ(current()->field_problems, "C");
        ASSERT_TRUE(settle([&] { return onServer("P01") == "15:1:1"; }, 20000, 10)) << onServer("P01");
        ASSERT_TRUE(settle([&] { return localGrade().find('C') != std::string::npos; }, 10000, 10)) << localGrade();
    }
    std::string serverMarks() const
    {
        return rows(server->dir() / "server.db", "SELECT problems FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'");
    }
};

// The download-all button of the login screen's panel fetches every file of
// every lesson and test through the download engine, showing the item and its
// percentage, then says it is done; a second run finds nothing to fetch.
TEST_F(DebugPanelE2E, theWholeCourseComesFromThePanelAndASecondRunFetchesNothing)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    auto panel = loginPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->btnDownloadAll));
    EXPECT_FALSE(panel->isOpen()) << "the drop-down closes";
    std::vector<std::string> texts;
    ASSERT_TRUE(settleRecording(texts, [&] { return alertSays("Downloaded All Lessons!"); }, 600000))
        << shownPopup() << "\n" << tail();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Downloaded All Lessons!");
    // Lessons before tests, each with its percentage.
    std::vector<std::string> items;
    for (const auto& t : texts) {
        if (t == texts.back())
            continue;
        ASSERT_EQ(t.rfind("Downloading ", 0), 0u) << t;
        ASSERT_EQ(t.back(), ']') << t;
        const std::string item = t.substr(0, t.find(" ["));
        if (items.empty() || items.back() != item)
            items.push_back(item);
    }
    const auto& course = courseserver::SampleCourse::description();
    ASSERT_FALSE(items.empty()) << "the wait message shows the items";
    EXPECT_EQ(items.front().rfind("Downloading lesson ", 0), 0u) << items.front();
    bool quizSeen = false;
    for (const auto& item : items) {
        const bool quiz = item.rfind("Downloading quiz ", 0) == 0;
        EXPECT_FALSE(quizSeen && !quiz) << item << " comes after a test";
        quizSeen = quizSeen || quiz;
    }
    // Every content file of every lesson and test is on the device as the server has it.
    const fs::path served = server->dir() / "content" / course.code;
    int files = 0;
    std::set<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(served)) {
        if (!entry.is_regular_file())
            continue;
        const std::string rel = fs::relative(entry.path(), served).generic_string();
        if (rel.rfind("lesson", 0) != 0 && rel.rfind("quiz", 0) != 0)
            continue;
        ++files;
        folders.insert(rel.substr(0, rel.find('/')));
        const fs::path local = dir / "storage" / rel;
        ASSERT_TRUE(fs::exists(local)) << rel;
        EXPECT_EQ(fs::file_size(local), entry.file_size()) << rel;
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(folders.size(), course.lessons.size() + course.quizzes.size()) << "every lesson and test has files";

    // Again from the same panel: nothing is fetched, so no wait message, only the end.
    ASSERT_NO_FATAL_FAILURE(closeAlert());
    const int fetchedBefore = countLines("downloading lesson:") + countLines("downloading quiz:");
    texts.clear();
    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->btnDownloadAll));
    ASSERT_TRUE(settleRecording(texts, [&] { return alertSays("Downloaded All Lessons!"); }, 60000)) << tail();
    EXPECT_EQ(texts, std::vector<std::string>{"Downloaded All Lessons!"});
    EXPECT_EQ(countLines("downloading lesson:") + countLines("downloading quiz:"), fetchedBefore);
}

// Unanswer on the lesson screen's panel takes Ann's answer back: the server
// forgets it, the device's grade shows the problem unanswered, and the
// problem loads again for a new answer. After the next problem has started
// the button does nothing.
TEST_F(DebugPanelE2E, unanswerTakesTheAnswerBackOnBothSidesOnlyRightAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(annAnswersProblemOne());
    ASSERT_EQ(serverMarks().find('C') != std::string::npos, true) << serverMarks();
    auto debug = lessonPanel();
    ASSERT_NE(debug, nullptr) << "the lesson screen carries the panel";
    // A second press while the first works takes nothing more back: the
    // device's file is held meanwhile, so the first is still at work.
    qv::testing::SqlFileHold hold(dir / "storage" / "qv_PC.db");
    ASSERT_TRUE(hold.held());
    ASSERT_NO_FATAL_FAILURE(use(*debug, *debug->btnUnanswer));
    tap(*debug->btnUnanswer, false);
    hold.release();
    ASSERT_TRUE(settle([&] { return current()->field_problems == "-" && card().isCardFront() && panel(); }, 30000, 10))
        << current()->field_problems << "\n" << tail();
    // The panel stays open under the loading animation; closed after.
    tap(*debug->btnClose, false);
    EXPECT_EQ(current()->field_attempts, 0);
    EXPECT_EQ(selected(), PROBLEM_1) << "the same problem again";
    EXPECT_TRUE(settle([&] { return onServer("P01").empty(); }, 20000, 10)) << onServer("P01");
    EXPECT_EQ(serverMarks().find('C'), std::string::npos) << serverMarks();
    EXPECT_TRUE(settle([&] { return localGrade().find('C') == std::string::npos; }, 10000, 10)) << localGrade();
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(server->served(std::string(Communications::CALL_PROBLEM_DELETE)), 1) << "one take-back";

    // Answered again, then on to problem 2: the take-back is over.
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    type("15");
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(settle([&] { return onServer("P01") == "15:1:1"; }, 20000, 10)) << onServer("P01");
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(4));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_2));
    ASSERT_NO_FATAL_FAILURE(use(*debug, *debug->btnUnanswer));
    tap(*debug->btnClose, false);
    pass(2000);
    EXPECT_EQ(onServer("P01"), "15:1:1");
    EXPECT_NE(localGrade().find('C'), std::string::npos) << localGrade();
    EXPECT_EQ(selected(), PROBLEM_2);
}

// Offline the server's deletion fails at once; the device takes the answer
// back all the same.
TEST_F(DebugPanelE2E, unanswerOfflineStillResetsTheProblemOnTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(annAnswersProblemOne());
    auto debug = lessonPanel();
    ASSERT_NE(debug, nullptr);
    ASSERT_NO_FATAL_FAILURE(use(*debug, *debug->btnOffline));
    ASSERT_TRUE(model()->isForcedOffline());
    tap(*debug->btnUnanswer, false);
    ASSERT_TRUE(settle([&] { return current()->field_problems == "-" && card().isCardFront() && panel(); }, 30000, 10))
        << tail();
    tap(*debug->btnClose, false);
    EXPECT_TRUE(settle([&] { return localGrade().find('C') == std::string::npos; }, 10000, 10)) << localGrade();
    EXPECT_EQ(onServer("P01"), "15:1:1") << "the server was not reached";
    EXPECT_FALSE(popups()->showingLoading());
}

// The trace switch turned on traces the problem on show at once, then every
// problem that starts; turned off, none.
TEST_F(DebugPanelE2E, theTraceSwitchTracesTheProblemOnShowAtOnceAndEachOneAfter)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    auto debug = lessonPanel();
    ASSERT_NE(debug, nullptr);
    const std::string traced = "problem configuration 1_";
    ASSERT_EQ(countLines(traced), 0) << tail();
    ASSERT_NO_FATAL_FAILURE(use(*debug, *debug->traceBox));
    ASSERT_TRUE(model()->traceProbConfig);
    EXPECT_EQ(countLines(traced), 1) << "problem 1 at once\n" << tail();
    tap(*debug->btnClose, false);
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(4));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_2));
    EXPECT_EQ(countLines(traced), 2) << "problem 2 as it starts\n" << tail();
    ASSERT_NO_FATAL_FAILURE(use(*debug, *debug->traceBox));
    EXPECT_FALSE(model()->traceProbConfig);
    tap(*debug->btnClose, false);
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    EXPECT_EQ(countLines(traced), 2) << "switched off\n" << tail();
}

// While the lecture plays, the panel offers its labels; one chosen moves the
// playhead 24 frames before it, and test function 0 to 75 frames before the end.
TEST_F(DebugPanelE2E, theLectureGoesToAChosenLabelAndNearItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_TRUE(lessonScreen()->usingLecturePlayer());
    ASSERT_TRUE(settle([&] { return lectureMovie() && lectureMovie()->totalFrames() > 100; }, 20000, 10));
    auto panel = lessonPanel();
    ASSERT_NE(panel, nullptr);
    tap(*panel->openBtn, false);
    ASSERT_TRUE(panel->cbLectureLabels->visible()) << "offered while the lecture plays";
    tap(*panel->cbLectureLabels, false);
    auto entries = panel->lectureLabelEntries();
    const auto labels = lectureMovie()->currentLabels();
    ASSERT_FALSE(labels.empty());
    ASSERT_EQ(entries.size(), labels.size());
    // The last label lies well inside the movie.
    const auto& target = labels.back();
    ASSERT_GT(target.frame, 25);
    EXPECT_EQ(DebugPopup::labelOf(*entries.back()), target.name + " (" + std::to_string(target.frame) + ")");
    tap(*entries.back(), false);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->lectureLabelList->visible()) << "the choice is cleared";
    const int at = lectureMovie()->currentFrame();
    EXPECT_GE(at, target.frame - 24);
    EXPECT_LE(at, target.frame - 22);

    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->cbTestFunctions[0]));
    const int end = lectureMovie()->currentFrame();
    EXPECT_GE(end, lectureMovie()->totalFrames() - 75);
    EXPECT_LE(end, lectureMovie()->totalFrames() - 73);

    // On a problem the lecture is not offered, and test 0 leaves the problem alone.
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    tap(*panel->openBtn, false);
    EXPECT_FALSE(panel->cbLectureLabels->visible());
    tap(*panel->cbTestFunctions[0], false);
    pass(500);
    EXPECT_EQ(selected(), PROBLEM_1);
    EXPECT_TRUE(lessonScreen()->usingProblemSetPlayer());
}

// Test function 3 on the grid refuses; inside a question it deletes the
// lesson's folder, closes the lesson and says so two seconds later. The
// download records stay.
TEST_F(DebugPanelE2E, testThreeDeletesTheLessonContentOnlyFromInsideAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    ASSERT_TRUE(fs::exists(dir / "storage" / "lesson001"));
    const std::string records = rows(dir / "storage" / "downloads.db",
        "SELECT count(*) FROM content WHERE filepath LIKE 'lesson001/%'");
    ASSERT_NE(records, "0");
    auto panel = lessonPanel();
    ASSERT_NE(panel, nullptr);

    ASSERT_NO_FATAL_FAILURE(openGrid());
    ASSERT_NE(lessonScreen()->getNavigationView(), nullptr);
    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->cbTestFunctions[3]));
    EXPECT_TRUE(alertSays("You must be IN a lesson QUESTION (not Lecture, and not Grid view) to delete that "
                          "lesson's content."))
        << shownPopup();
    EXPECT_TRUE(fs::exists(dir / "storage" / "lesson001"));
    ASSERT_NO_FATAL_FAILURE(closeAlert());
    tap(*lessonScreen()->getNavigationView()->closeButton());
    pass(500);

    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->cbTestFunctions[3]));
    EXPECT_NE(Debug::getBuffer().find("Deleting Lesson ONLY if you are in a lesson question"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "storage" / "lesson001"));
    ASSERT_TRUE(settle([&] { return !view()->isLessonView(); }, 10000, 10)) << "the lesson closes";
    pass(1000);
    EXPECT_FALSE(alertSays("Deleted:true")) << "the word comes two seconds later";
    ASSERT_TRUE(settle([&] { return alertSays("Deleted:true"); }, 3000, 10)) << shownPopup();
    EXPECT_EQ(rows(dir / "storage" / "downloads.db", "SELECT count(*) FROM content WHERE filepath LIKE 'lesson001/%'"),
              records);
}

// Test function 4 asks the server for the test student on the test
// enrolment with the developer's password; without one it asks nothing.
TEST_F(DebugPanelE2E, testFourCreatesTheTestStudentWithTheDevelopersPassword)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    auto panel = loginPanel();
    ASSERT_NE(panel, nullptr);
    unsetenv(DebugPanelHost::TEST_PASSWORD_VARIABLE);
    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->cbTestFunctions[4]));
    pass(2000);
    EXPECT_EQ(countLines("The Temporary function callback was called"), 0);
    EXPECT_EQ(countLines(DebugPanelHost::TEST_PASSWORD_VARIABLE), 1);
    const auto students = [&] {
        return rows(server->dir() / "server.db",
                    "SELECT firstname || ' ' || lastname || ' ' || nickname FROM student ORDER BY id");
    };
    const std::string before = students();

    setenv(DebugPanelHost::TEST_PASSWORD_VARIABLE, "pear-tree-7", 1);
    ASSERT_NO_FATAL_FAILURE(use(*panel, *panel->cbTestFunctions[4]));
    ASSERT_TRUE(settle([&] { return countLines("The Temporary function callback was called") == 1; }, 20000, 10))
        << tail();
    unsetenv(DebugPanelHost::TEST_PASSWORD_VARIABLE);
    EXPECT_EQ(countLines("The Temporary function callback was called with success=true"), 1) << tail();
    EXPECT_EQ(students(), before + ";Test Student Tester");
    EXPECT_EQ(countLines("pear-tree-7"), 0) << "the password is not logged";
}

} // namespace
} // namespace qv
