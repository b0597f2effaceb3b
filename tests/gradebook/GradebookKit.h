/*
 * Drives the gradebook through taps and typing, then reads the result from the screen, the
 * server's database and the device's database so that tests can compare them. The first fixture
 * finds the gradebook in either the student's page or the parent area, and its row and detail
 * helpers build on that lookup. The second fixture seeds two grade rows on the server before the
 * application signs in, then walks the parent's way to Ann's overview. Helpers that look into the
 * overview or details expect that screen to be open already, so a test waits for it first.
 */
#pragma once

// The gradebook with the whole application against the course server: Ann's
// lesson 1 worked through on the lesson road's kit, the gradebook's panels
// and rows found by their names, and taps on them.

#include "LessonRoadKit.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "controllers/GradebookRoad.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "components/ui/Scroller.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/GradebookDetails.h"
#include "components/gradebookLists/GradebookExt.h"
#include "components/gradebookLists/GradebookLessonsList.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "components/gradebookLists/LessonListItem.h"
#include "components/gradebookLists/LessonLog.h"
#include "views/screens/gradebook/StudentGradebookView.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentView.h"
#include "views/screens/parent/ParentSelectStudentGradeBook.h"
#include "components/softKeyboard/QVFullKeyboard.h"

namespace qv::gradebooktest {

using namespace lessonroadtest;

// A missing field gives a marker text instead of a null access, so a renamed field shows up as a
// readable mismatch in a row comparison.
inline std::string text(const platform::Container& parent, const std::string& name)
{
    auto field = parent.childAs<platform::TextBox>(name);
    return field ? field->text() : "<none>";
}

class GradebookE2E : public LessonWorkE2E {
protected:
    std::shared_ptr<StudentGradebookView> page() const
    {
        return view() ? view()->activeViewAs<StudentGradebookView>() : nullptr;
    }
    std::shared_ptr<ParentView> area() const { return view() ? view()->activeViewAs<ParentView>() : nullptr; }
    // The student's gradebook page, or the parent area's gradebook panel.
    std::shared_ptr<GradebookScreen> screen() const
    {
        if (auto p = page())
            return p->getGradebookScreen();
        return area() ? area()->getGradebookScreen() : nullptr;
    }
    // The overview's table laid out and its row views made.
    bool overviewShown() const
    {
        // Polled while screens are still being built, so each link from the screen to its list is
        // tested for null before use. Rows alone are not enough: the loading popup must be gone
        // too.
        auto s = screen();
        auto* ext = s ? s->overview() : nullptr;
        auto list = ext && ext->lessonsList() ? ext->lessonsList()->contentList() : nullptr;
        return list && list->created() && !list->shownViews().empty() && !popups()->showingLoading();
    }
    void untilOverview()
    {
        // A fatal assertion returns only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(settle([&] { return overviewShown(); }, 60000, 10)) << tail();
        pass(1200);
    }
    LessonListItem* row(int id) const
    {
        // Searches only the row views the list currently shows, and gives null when none has this
        // index. The overview must exist, as nothing on this path is checked.
        auto list = screen()->overview()->lessonsList()->contentList();
        for (const auto& v : list->shownViews())
            if (auto* item = dynamic_cast<LessonListItem*>(v.get()); item && item->lessonIndex() == id)
                return item;
        return nullptr;
    }
    // lessonName, the four counts and the date of a row.
    std::string rowText(int id) const
    {
        auto* r = row(id);
        if (!r)
            return "<no row>";
        const auto& d = *r->design();
        return text(d, "lessonName") + "|" + text(d, "totalProblems") + "|" + text(d, "numCompleted") + "|" +
               text(d, "numberCorrect") + "|" + text(d, "percentScore") + "|" + text(d, "lastWorkDate");
    }
    // The same fields as the server's grade row gives them.
    std::string serverRow(const std::string& lti, const std::string& label) const
    {
        // The columns stand in the same order as the fields of rowText, so the two strings can be
        // compared whole. The lesson name is passed in as label because it is not read from the
        // grade row. In SQL a NULL in one column makes the whole joined text NULL.
        return label + "|" +
               rows(server->dir() / "server.db", "SELECT probstotal || '|' || probsdone || '|' || probscorrect || '|' || "
                                                 "score || '|' || lastwork FROM grade WHERE sub_id = 201 AND lti = '" +
                                                     lti + "'");
    }
    void viewLesson(int id)
    {
        // The id is the row's lesson index, which counts from 0: index 1 opens lesson 2.
        auto* r = row(id);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->viewButton(), nullptr);
        ASSERT_TRUE(r->viewButton()->clip()->visible());
        tap(*r->viewButton()->clip());
        ASSERT_TRUE(settle([&] { return screen()->isDetailsActive(); }, 5000, 10));
        pass(500);
    }
    // Mark frame, hint, chance and solution of each details row.
    std::vector<std::string> detailRows() const
    {
        std::vector<std::string> out;
        for (const auto& r : screen()->details()->rows()) {
            const auto& d = *r->design();
            auto marker = d.childAs<platform::Clip>("correctMarker");
            // Clip frames count from 1, so a 0 here means the row has no marker at all.
            out.push_back(text(d, "problemName") + "|" + std::to_string(marker ? marker->currentFrame() : 0) + "|" +
                          text(d, "hintLabel") + "|" + text(d, "chanceLabel") + "|" + text(d, "solutionLabel"));
        }
        return out;
    }
    void back()
    {
        auto* header = screen()->header();
        ASSERT_NE(header, nullptr);
        tap(*header->getLeftButton());
        pass(800);
    }
    void workLessonOne()
    {
        ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
        ASSERT_NO_FATAL_FAILURE(untilTheChoices());
        settle([&] { return choicesAlert()->alpha() >= 1; }, 3000, 10);
        // Eight marks, three before the space and five after it, in the order the problems are
        // worked. Counting from 0, the given-up problem 5 and the choice at 6 are the two X marks;
        // problem 0 still ends as C because its second try is right.
        ASSERT_EQ(localGrade(), "CCC CCXXC");
    }
    // Lesson 1 from the sign-in to its last answer, which ends it.
    void workLessonOneToItsLastAnswer()
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        ASSERT_NO_FATAL_FAILURE(signInAsAnn());
        ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
        ASSERT_NO_FATAL_FAILURE(waitForLectureQuestion());
        ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("5"));
        pass(1000);
        ASSERT_NO_FATAL_FAILURE(nextArrow());
        ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
        ASSERT_NO_FATAL_FAILURE(openHint());
        // The hint opens as an alert, and it is closed by its first button before the answer is
        // typed.
        auto* hint = dynamic_cast<Alert*>(popups()->alertPopup());
        ASSERT_NE(hint, nullptr);
        tap(*hint->buttonClips().front());
        pass(500);
        type("6");
        ASSERT_NO_FATAL_FAILURE(submit());
        ASSERT_NO_FATAL_FAILURE(tryAgain());
        // After the retry the second answer is typed only once the card shows its front again and
        // its panel exists.
        ASSERT_TRUE(settle([&] { return card().isCardFront() && panel(); }, 10000, 10));
        pass(500);
        type("7");
        ASSERT_NO_FATAL_FAILURE(submit());
        ASSERT_NO_FATAL_FAILURE(watchTheSolution());
        ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 2));
        ASSERT_NO_FATAL_FAILURE(answer(2, PRACTICE_A + 2, {"3", "0"}));
        ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
        ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"3", "-3"}));
        ASSERT_NO_FATAL_FAILURE(giveUp(5, PROBLEM_2 + 1, {"1", "2"}));
        ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 2));
        ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
    }
};

inline void exec(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The running server may hold the same file, so a locked database is retried for up to five
    // seconds instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    // A non-fatal check, so the error text is still freed and the connection closed when the
    // statement fails. sqlite3_exec takes several statements separated by semicolons in one call.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Ann's work as the server holds it after her other device sent it: lesson 1
// half done (problem 2 wrong), lesson 2 with 3 Bonus Round points.
inline std::string grade(int num, const std::string& problems, int done, int correct, int bonus)
{
    // Only a single zero-padded pattern is built, so num has to be from 1 to 9 to give a
    // three-digit lesson number.
    const std::string lti = "QV.PC.L00" + std::to_string(num);
    // The counts must agree with the marks after the space in problems: "CX---" is 2 done and 1
    // correct out of the fixed total of 5. The score is rounded to the nearest whole by adding
    // done / 2 before dividing, so done must not be 0. Lesson 1 gives (100 * 1 + 1) / 2 = 50;
    // lesson 2 with 3 bonus points gives (100 * 5 + 1) / 2 = 250, so bonus can carry a score past
    // 100.
    return "INSERT INTO grade (sub_id, student_id, is_quiz, num, lti, vl, attempts, problems, hints, solutions, "
           "probsdone, probscorrect, probstotal, bonuspoints, complete, score, work, stickers, history, lastmod, "
           "lastwork, datestarted) VALUES (201, 11, 0, " +
           std::to_string(num) + ", '" + lti + "', 1, '110 11000', '" + problems +
           "', '___ -____', '--- -----', " + std::to_string(done) + ", " + std::to_string(correct) + ", 5, " +
           std::to_string(bonus) + ", 0, " + std::to_string((100 * (correct + bonus) + done / 2) / done) +
           ", 0, '', '', 1709287200000, '3/1/2024', '3/1/2024');";
}

class GradebookParentE2E : public GradebookE2E {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows go into the database of the server it
        // provides.
        GradebookE2E::SetUp();
        exec(server->dir() / "server.db", grade(1, "CC- CX---", 2, 1, 0) + grade(2, "CC- CC---", 2, 2, 3));
    }
    std::string onServer(const std::string& lti, const std::string& what) const
    {
        // The text of what goes into the query unchanged, so it can be a column name or an SQL
        // expression.
        return rows(server->dir() / "server.db",
                    "SELECT " + what + " FROM grade WHERE sub_id = 201 AND lti = '" + lti + "'");
    }
    std::string onDevice(const std::string& lti, const std::string& what) const
    {
        // Filters by lesson only, not by subscription as the server query does.
        return rows(dir / "storage" / "qv_PC.db", "SELECT " + what + " FROM lssngrade WHERE lti = '" + lti + "'");
    }
    void tapKey(const std::string& id)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        auto key = keyboard->asset()->childByName("key" + id);
        ASSERT_NE(key, nullptr) << id;
        tap(*key);
        // The loop is advanced and pumped after each key, so one key is dealt with before the next
        // is tapped.
        loop.advance(10);
        loop.pump();
    }
    // The parent's gradebook of Ann as the parent opens it: the selector's Parent
    // entry, the password on the on-screen keys, the home page's gradebook tile
    // and Ann's name in the choice.
    void openAnnsGradebook()
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        // In this picker nametag0 is the Parent entry; in the student choice further down the same
        // name belongs to Ann.
        auto tag = login()->getStudentLoginScreen()->picker()->clip()->childByName("nametag0");
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        ASSERT_TRUE(settle([&] { return area() && area()->getScreenLogin(); }, 5000, 10)) << tail();
        pass(1000);
        // Keys are named by capital letters, so 's' taps "keyS", while the hyphen has a key named
        // by a word, "keyMinus".
        for (char c : std::string("sample-parent"))
            ASSERT_NO_FATAL_FAILURE(
                tapKey(c == '-' ? std::string("Minus") : std::string(1, static_cast<char>(std::toupper(c)))));
        ASSERT_NO_FATAL_FAILURE(tapKey("Enter"));
        ASSERT_TRUE(leaveTheSetUpForLater(30000)) << tail();
        ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC; }, 30000,
                           10))
            << tail();
        pass(1000);
        ASSERT_NO_FATAL_FAILURE(closeStudentHomeTour()); // the home page's first tour
        auto home = area()->getScreenHome();
        ASSERT_TRUE(home->tile("gradebook") && home->tile("gradebook")->childByName("btn"));
        tap(*home->tile("gradebook")->childByName("btn"));
        // Ann and Ben on this device: the choice, then Ann's name.
        std::shared_ptr<ParentSelectStudentGradeBook> choice;
        ASSERT_TRUE(settle(
            [&] {
                // Assigned anew on each poll and kept outside the lambda, so the screen that
                // finally passes is the one used below. The body must also have a parent, meaning
                // it has been put on the display.
                choice = area() ? area()->getScreenStudentSelector() : nullptr;
                return choice && choice->bodyMC && choice->bodyMC->parent() && choice->picker();
            },
            10000, 10))
            << tail();
        pass(1000);
        auto ann = choice->picker()->clip()->childByName("nametag0");
        ASSERT_NE(ann, nullptr);
        tap(*ann);
        ASSERT_NO_FATAL_FAILURE(untilOverview());
        ASSERT_EQ(screen()->getStudentData()->userName(), "Ann");
        ASSERT_TRUE(screen()->isParent());
    }
    // An open popup counts as busy just like the loading sign, so a test closes its alert before
    // it calls untilIdle.
    bool idle() const { return !popups()->showingLoading() && !popups()->showingPopup(); }
    void untilIdle() { ASSERT_TRUE(settle([&] { return idle(); }, 30000, 10)) << tail(); }
    // The edit button of a details row, tapped; the change dialog's "Change".
    void changeMark(int rowIndex)
    {
        // The index counts from 0, and at() throws for a row that does not exist.
        auto edit = screen()->details()->rows().at(static_cast<size_t>(rowIndex))->editButton();
        ASSERT_TRUE(edit && edit->visible());
        tap(*edit);
        ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
        ASSERT_NE(dialog()->btn3, nullptr);
        tap(*dialog()->btn3);
    }
    void untilDialogText(const std::string& part)
    {
        ASSERT_TRUE(settle(
            [&] {
                // The dialog is looked up afresh on each poll, so the text may arrive in a
                // different dialog from the one first shown. Waiting for the loading sign to go
                // keeps a test from tapping underneath it.
                return !popups()->showingLoading() && dialog() && dialog()->messageField()->text().find(part) != std::string::npos;
            },
            30000, 10))
            << tail();
    }
    Alert* alert() const { return dynamic_cast<Alert*>(popups()->alertPopup()); }
    // Whether the popup on show has a text holding part.
    bool popupShows(const std::string& part) const
    {
        // Held in a std::function so that the lambda can call itself. It goes depth first and
        // stops at the first text box that holds part; visibility is not considered.
        std::function<bool(const platform::DisplayItem*)> walk = [&](const platform::DisplayItem* item) {
            if (auto* box = dynamic_cast<const platform::TextBox*>(item))
                return box->text().find(part) != std::string::npos;
            if (auto* c = dynamic_cast<const platform::Container*>(item))
                for (const auto& child : c->children())
                    if (walk(child.get()))
                        return true;
            return false;
        };
        // With no popup window the pointer is null, both casts give null and the answer is false.
        return walk(popups()->popupWindow().get());
    }
};

} // namespace qv::gradebooktest
