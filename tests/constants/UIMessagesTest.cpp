/*
 * Checks the user-facing texts and the helpers that build them: error codes, placeholder filling,
 * pronouns, possessives and lists of names. Fixed texts are compared character by character, since
 * spaces and line breaks are part of the layout. Texts that include the course name are read after
 * Config::PRODUCT_NAME is set, then filled one placeholder at a time by passing each result to the
 * next replace call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "utils/QVString.h"

using qv::Config;
using qv::UIMessages;

namespace {

TEST(UIMessages, errorCodes)
{
    struct Case {
        const char* category;
        int id;
        std::vector<std::string> extras;
        const char* code;
    };
    // A code is "Code-", the category in capitals, the id, and each extra in capitals after an
    // underscore: "c", 2, "x", "y" gives "Code-C2_X_Y". An id of -1 is left out while 0 is kept,
    // and an empty category gives an empty code whatever else is passed.
    const Case cases[] = {
        {"a", 5, {"2"}, "Code-A5_2"},   {"a", 5, {"1"}, "Code-A5_1"}, {"a", 5, {}, "Code-A5"},
        {"e", 2, {}, "Code-E2"},        {"d", 1, {"4"}, "Code-D1_4"}, {"b", -1, {}, "Code-B"},
        {"c", 2, {"x", "y"}, "Code-C2_X_Y"}, {"a", 4, {"b", "c"}, "Code-A4_B_C"}, {"", 5, {"1"}, ""},
        {"A", 0, {}, "Code-A0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIMessages::getErrorCode(c.category, c.id, c.extras), c.code) << c.category << c.id;
    EXPECT_EQ(UIMessages::getErrorCode("d", 2, {"3"}), "Code-D2_3");
    // Extras given as values, as the dialogs pass them.
    EXPECT_EQ(UIMessages::getErrorCode("a", 5, 2), "Code-A5_2");
    // Numbers, literals and strings can be mixed as extras and give the same code as the list
    // form.
    EXPECT_EQ(UIMessages::getErrorCode("c", 2, "x", std::string("y")), "Code-C2_X_Y");
}

TEST(UIMessages, placeholdersPlainReplacementChangesTheFirstOnly)
{
    const std::string text = "{STUDENT} and {STUDENT} and {student}";
    // The plain field is case-sensitive and stops after one match. The global form below replaces
    // every match and ignores case, so a text that names the student twice needs the global one.
    EXPECT_EQ(UIMessages::replace(text, UIMessages::FIELD_STUDENT, "Ann"), "Ann and {STUDENT} and {student}");
    EXPECT_EQ(UIMessages::replace(text, UIMessages::FIELD_STUDENT_GLOBAL, "Ann"), "Ann and Ann and Ann");
    EXPECT_EQ(UIMessages::replace("{nickname}, {NICKNAME}", UIMessages::FIELD_NICKNAME_GLOBAL, "Bo"), "Bo, Bo");
    // A placeholder nobody fills stays as it is.
    EXPECT_EQ(UIMessages::replace("no fields", UIMessages::FIELD_COUNT, "3"), "no fields");
    // Two names for one placeholder: a text written with either can be filled through the other.
    EXPECT_EQ(UIMessages::FIELD_COUNT, UIMessages::LESSON_COUNT);
}

TEST(UIMessages, pronounsPossessivesAndNameLists)
{
    // The codes 0, 1 and 2 select a pronoun. No argument, or a number outside that range such as 7
    // or -1, gives the combined form with slashes.
    EXPECT_EQ(UIMessages::getSexLabel(0), "their");
    EXPECT_EQ(UIMessages::getSexLabel(1), "his");
    EXPECT_EQ(UIMessages::getSexLabel(2), "her");
    EXPECT_EQ(UIMessages::getSexLabel(), "his/her/their");
    EXPECT_EQ(UIMessages::getSexLabelThem(2), "her");
    EXPECT_EQ(UIMessages::getSexLabelThem(7), "his/her/them");
    EXPECT_EQ(UIMessages::getSexLabelThey(1), "he");
    EXPECT_EQ(UIMessages::getSexLabelThey(-1), "he/she/they");

    // A name ending in s in either case takes only the apostrophe, unlike QVString::apostrophe
    // below, so the two are not interchangeable for names in capitals.
    EXPECT_EQ(UIMessages::possessiveName("James"), "James'");
    EXPECT_EQ(UIMessages::possessiveName("JAMES"), "JAMES'");
    EXPECT_EQ(UIMessages::possessiveName("Anna"), "Anna's");
    // The string helper adds "'" only after a lower-case s.
    EXPECT_EQ(qv::QVString::apostrophe("JAMES"), "JAMES's");

    // The second separator goes before the last name only. Two names therefore use just " and ",
    // and a single name uses neither.
    EXPECT_EQ(UIMessages::getStudentNamesString({"Ann", "Ben", "Cal"}, ", ", " and "), "Ann, Ben and Cal");
    EXPECT_EQ(UIMessages::getStudentNamesString({"Ann", "Ben"}, ", ", " and "), "Ann and Ben");
    EXPECT_EQ(UIMessages::getStudentNamesString({"Ann"}, ", ", " and "), "Ann");

    EXPECT_EQ(UIMessages::getCompleteLessonOption(0), "Go to the next lesson");
    EXPECT_EQ(UIMessages::getCompleteLessonOption(2), "Log out for the day");
    // An index past the last option gives an empty text, not an error.
    EXPECT_EQ(UIMessages::getCompleteLessonOption(3), "");
}

TEST(UIMessages, textsKeepTheirExactCharacters)
{
    EXPECT_EQ(UIMessages::ALERT_ACCESS_TITLE, UIMessages::ALERT_OOPS_TITLE);
    // The double space before "second" is part of the expected text; tidying it makes this fail.
    EXPECT_EQ(UIMessages::ALERT_WRONG_PROOF_PROBLEM,
              "That wasn't it,\nbut you still have a  second chance!\nWant to try again?");
    EXPECT_EQ(UIMessages::ERROR_ANSWER_COMMA_WARNING, "You have a comma mistake.\n See if you can fix it.");
    // The trailing space is easy to lose when the text is edited, so it is checked by itself.
    EXPECT_EQ(UIMessages::ERROR_MAX_ANSWERS_SELECTED.back(), ' ');
    EXPECT_EQ(UIMessages::ERROR_DB_RESTART,
              "Sorry! The app is having trouble. Press OK to close the app, and then you\u2019ll need to restart.");
    EXPECT_EQ(UIMessages::TEXT_SECOND_CHANCE_1, "But here's the good part\u2026We're actually\ngonna let you do it again.");
    EXPECT_EQ(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND.substr(0, 26), "Hey, it's time to earn som");
    EXPECT_NE(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND.find("the \"OK\" button"), std::string_view::npos);

    // Filling a placeholder with an empty string removes it and leaves the text around it alone,
    // so the two line breaks at the end remain.
    std::string restart = UIMessages::replace(UIMessages::ERROR_DB_RESTART_ANSWER, UIMessages::FIELD_ANSWER, "");
    EXPECT_EQ(restart.substr(restart.size() - 2), "\n\n");
    EXPECT_EQ(restart.find('{'), std::string::npos);
}

TEST(UIMessages, joinedTextsUseTheCourseSetAtStartUp)
{
    // Config is process-wide: the next test finds the name as it was.
    struct Restore {
        // The old name is copied when the object is created, so it must be declared before the
        // assignment below; the destructor puts the name back however the test ends.
        std::string name = Config::PRODUCT_NAME;
        ~Restore() { Config::PRODUCT_NAME = name; }
    } restore;
    Config::PRODUCT_NAME = "Zed-Uzurovor";
    const std::string& maximum = UIMessages::DIALOG_LESSON_OFFLINE_MAXIMUM;
    // Only the first line is compared, up to the first line break.
    EXPECT_EQ(maximum.substr(0, maximum.find('\n')), "You have already started 6 lessons offline.");

    // str() yields the joined text as a plain string that replace can take; the count is filled
    // afterwards because it is not part of the joining.
    std::string countdown = UIMessages::replace(UIMessages::DIALOG_LESSON_OFFLINE_MAXIMUM_COUNTDOWN.str(),
                                                UIMessages::FIELD_COUNT, "3");
    // "able to do 3 more." is 18 characters long, so this compares exactly the end of the text.
    EXPECT_EQ(countdown.substr(countdown.size() - 18), "able to do 3 more.");
    EXPECT_NE(countdown.find("\nup to 6 lessons offline before\n"), std::string::npos);

    EXPECT_EQ(UIMessages::VERSION_CAN_UPDATE, "A newer version of QV Zed-Uzurovor is available!");
    // rfind locates the last line break, so the comparison covers that break and the final line
    // with the service address.
    EXPECT_EQ(UIMessages::ERROR_PROBLEM_AUDIO_FAILED.str().substr(UIMessages::ERROR_PROBLEM_AUDIO_FAILED.str().rfind("\n")),
              "\nE-mail: " + std::string(UIMessages::CUSTOMER_SERVICE_EMAIL));

    // The name occurs several times in this text, hence the global field; the plain one would
    // leave later placeholders visible to the user.
    std::string taking = UIMessages::replace(UIMessages::SUBSCRIPTIONS_CAN_NOT_ASSIGN_ALREADY_TAKING_COURSE.str(),
                                             UIMessages::FIELD_STUDENT_GLOBAL, "Ann");
    EXPECT_EQ(taking, "You already have a student named Ann. Ann is already taking Zed-Uzurovor. You can either enter "
                      "a different name, or to allow Ann to use Zed-Uzurovor on this device go to Change Students "
                      "Using This Device on the Parent Home Page.");

    // The joined list "Ann and Ben" is passed as if it were one student's name, which is why the
    // pronoun filled in next is the plural "they".
    std::string added = UIMessages::replace(UIMessages::SUBSCRIPTIONS_SETUP_STUDENT_ADDED.str(),
                                            UIMessages::FIELD_STUDENT,
                                            UIMessages::getStudentNamesString({"Ann", "Ben"}, ", ", " and "));
    added = UIMessages::replace(added, UIMessages::FIELD_SEX, UIMessages::getSexLabelThey(0));
    EXPECT_EQ(added, "Now let's create a record for Ann and Ben\nso they can log in to Zed-Uzurovor\non this device.");
}

TEST(UIMessages, setUpTextsFilledByTheirUsers)
{
    // The template has no possessive ending of its own. The caller must pass "Chris'" or "Dana's",
    // as a bare name would read wrongly.
    EXPECT_EQ(UIMessages::replace(UIMessages::SUBSCRIPTIONS_SET_PASSWORD, UIMessages::FIELD_STUDENT,
                                  UIMessages::possessiveName("Chris")),
              "Set Chris' password.");
    EXPECT_EQ(UIMessages::replace(UIMessages::SUBSCRIPTIONS_SET_PASSWORD, UIMessages::FIELD_STUDENT,
                                  UIMessages::possessiveName("Dana")),
              "Set Dana's password.");

    std::string del = UIMessages::replace(UIMessages::DIALOG_PARENT_GB_DELETE_LESSON, UIMessages::FIELD_STUDENT,
                                          qv::QVString::apostrophe("Agnes"));
    del = UIMessages::replace(del, UIMessages::FIELD_LESSON_A, "Lesson 3");
    // The same FIELD_SEX placeholder takes "her" here and "they" in the text for added students:
    // the sentence decides which pronoun helper the caller has to use.
    del = UIMessages::replace(del, UIMessages::FIELD_SEX, UIMessages::getSexLabelThem(2));
    EXPECT_EQ(del, "This will delete ALL of Agnes' grades for Lesson 3! You can give her a second try, but this can "
                   "not be undone.");

    // The download notice's lower-case tokens are filled everywhere, ignoring case.
    auto sizes = Config::downloadSizesFor("PC");
    ASSERT_TRUE(sizes.has_value());
    std::string text(UIMessages::SETUP_THIS_PROGRAM_DOWNLOADS);
    // These tokens have no named constant, so a GlobalPattern is built on the spot from the
    // literal token, braces included.
    text = UIMessages::replace(text, UIMessages::GlobalPattern{"{initial}"}, std::to_string(sizes->initial));
    text = UIMessages::replace(text, UIMessages::GlobalPattern{"{per-lesson}"}, std::to_string(sizes->perLesson));
    text = UIMessages::replace(text, UIMessages::GlobalPattern{"{per-quiz}"}, std::to_string(sizes->perQuiz));
    text = UIMessages::replace(text, UIMessages::GlobalPattern{"{quizzes}"}, "Tests");
    // The closing brace belongs to the pattern, so "{quiz}" cannot match inside "{quizzes}" and
    // the order of these two calls does not matter.
    text = UIMessages::replace(text, UIMessages::GlobalPattern{"{quiz}"}, "Test");
    // No opening brace may be left, which catches a token added to the text but not filled here.
    EXPECT_EQ(text.find('{'), std::string::npos);
    EXPECT_NE(text.find("Lessons and Tests we think"), std::string::npos);
    EXPECT_NE(text.find("will be 2 MB."), std::string::npos);
    EXPECT_NE(text.find("about 1 MB per Lesson or 1 MB per Test."), std::string::npos);
}

TEST(UIMessages, secondChanceTextIsOneOfTheFive)
{
    const std::set<std::string_view> five = {UIMessages::TEXT_SECOND_CHANCE_0, UIMessages::TEXT_SECOND_CHANCE_1,
                                             UIMessages::TEXT_SECOND_CHANCE_2, UIMessages::TEXT_SECOND_CHANCE_3,
                                             UIMessages::TEXT_SECOND_CHANCE_4};
    std::set<std::string_view> seen;
    // The choice is random, so one call proves little. With equal chances, 500 draws miss a given
    // text with probability 0.8 to the power of 500, about 10 to the power of -49, so the check
    // for all five below is practically stable.
    for (int i = 0; i < 500; ++i) {
        auto t = UIMessages::getSecondChanceText();
        ASSERT_TRUE(five.count(t)) << t;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 5u);
}

} // namespace
