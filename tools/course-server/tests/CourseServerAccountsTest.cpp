/*
 * Runs the course server on the sample data and checks, request by request, who may sign in, see,
 * edit or be assigned what. Each test starts the server itself, after putting any extra records
 * into the store. Tests that look at the database file or open the store afterwards stop the
 * server first. Many tests walk a table of cases, and several add a request that must succeed, so
 * that a server refusing everything would not pass.
 */
#include <fstream>
#include <iterator>

#include "CourseServerFixture.h"
#include "StoredPreferences.h"
#include "utils/QVString.h"

namespace qv::courseserver::testing {

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller has to check for that.
std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pointer leads into the given list, so the list must be a variable that outlives it. It is
// null when no item has the id, which callers assert before they read through it.
const Json* findById(const Json& list, int id)
{
    for (const auto& item : list)
        if (item["id"] == id)
            return &item;
    return nullptr;
}

} // namespace

TEST_F(CourseServerTest, loginparentChecksTheEmailAndThePassword)
{
    startServer();
    const auto& account = SampleCourse::account();
    // The second row differs from the first only in the letter case of the address, so the address
    // must match without regard to case.
    struct Case {
        std::string email;
        std::string password;
        bool accepted;
    } cases[] = {{account.parentEmail, account.parentPassword, true},
                 {"PARENT@Example.com", account.parentPassword, true},
                 {account.parentEmail, "wrong", false},
                 {account.parentEmail, "", false},
                 {"nobody@example.com", account.parentPassword, false}};
    for (const auto& c : cases) {
        Json j = reply("loginparent", {{"username", c.email}, {"password", c.password}});
        EXPECT_EQ(j["success"].get<bool>(), c.accepted) << c.email << " / " << c.password;
        // The key comes back in the account's own spelling, also for the row sent in capitals. A
        // refused sign-in must leave the field out altogether, not send it empty.
        if (c.accepted)
            EXPECT_EQ(j["parentkey"], account.parentEmail);
        else
            EXPECT_FALSE(j.contains("parentkey"));
    }
}

// Only an address with an account gets a mail, and under the account's own spelling.
TEST_F(CourseServerTest, aPasswordResetAnswersAlikeForEveryAddressButRefusesWhatIsNoAddress)
{
    startServer();
    struct Case {
        const char* email;
        bool accepted;
    } cases[] = {{"parent@example.com", true}, {"nobody@example.com", true}, {"", false}, {"E-MAIL", false},
                 {"@example.com", false}, {"parent@example", false}, {"PARENT@Example.com", true}};
    for (const auto& c : cases)
        EXPECT_EQ(reply("forgot_parent_pass", {{"parentEmail", c.email}})["success"].get<bool>(), c.accepted)
            << c.email;
    // The server ends before the store is opened on the same folder, so the list read below is
    // complete.
    EXPECT_EQ(_server.stop(), 0);
    ServerStore store(_dir.path());
    // Four requests are accepted but only two mails are recorded: the first and last rows name the
    // account, and the one in capitals is recorded in the stored spelling.
    EXPECT_EQ(store.passwordResetMails(), (std::vector<std::string>{"parent@example.com", "parent@example.com"}));
}

TEST_F(CourseServerTest, aChangedParentPasswordIsTheOneThatSignsInNext)
{
    startServer();
    const auto& account = SampleCourse::account();
    Json wrong = reply("change_parent_pass",
                       {{"parentId", PARENT}, {"currentParentPass", "guess"}, {"newParentPass", "fresh-one"}});
    // A wrong current password is told in the message: rfind with position 0 tests whether the
    // text starts with "ERR ".
    EXPECT_EQ(wrong["data"]["Message"].get<std::string>().rfind("ERR ", 0), 0u);
    Json changed = succeed("change_parent_pass", {{"parentId", PARENT},
                                                  {"currentParentPass", account.parentPassword},
                                                  {"newParentPass", "fresh-one"}});
    EXPECT_EQ(changed["data"]["Message"], "OK");

    // After the restart the new password can only come from the data folder, which shows that the
    // change was written and not just held in memory.
    EXPECT_EQ(_server.stop(), 0);
    startServer();
    // The default of true makes a reply without a success field fail this check.
    EXPECT_FALSE(reply("loginparent", {{"username", account.parentEmail}, {"password", account.parentPassword}})
                     .value("success", true));
    succeed("loginparent", {{"username", account.parentEmail}, {"password", "fresh-one"}});
}

TEST_F(CourseServerTest, theAccountReplyCarriesTheStudentsForOfflineSignIn)
{
    startServer();
    const auto& account = SampleCourse::account();
    Json j = succeed("getsubinfo",
                     {{"parentEmail", account.parentEmail}, {"appVersion", "4.0.889"}, {"systemInfo", "test"}});
    EXPECT_EQ(j["parentkey"], account.parentEmail);
    const Json& data = j["data"];
    EXPECT_EQ(data["courseData"]["MinVersion"], "4.0.0");
    EXPECT_EQ(data["parent"]["id"], PARENT);
    EXPECT_EQ(data["parent"]["studentcount"], 2);
    // The parent's password must stay out of the reply, while the students' passwords below are
    // sent in readable form for the offline sign-in.
    EXPECT_FALSE(data["parent"].contains("password"));
    const Json* ann = findById(data["students"], ANN);
    const Json* ben = findById(data["students"], BEN);
    // An assertion and not an expectation, because the lines below read through both pointers and
    // a null must end the test here.
    ASSERT_TRUE(ann && ben);
    EXPECT_EQ((*ann)["password"], "apple");
    EXPECT_EQ((*ben)["nickname"], "Ben");
    EXPECT_EQ((*ben)["password"], "banana");
    EXPECT_EQ((*ann)["dob"], "2009-04-12");
    ASSERT_EQ(data["subscriptions"].size(), 3u);
    EXPECT_EQ((*findById(data["subscriptions"], ANN_SUB))["student_id"], ANN);
    // An enrolment that no student has yet is served too, with status 0; it becomes 1 when a
    // student is assigned, as the tests of assignment show.
    EXPECT_EQ((*findById(data["subscriptions"], OPEN_SUB))["status"], 0);

    // The two refusals must stay distinct: the text NONE in place of an address gives code 1, and
    // an address without an account gives code 2.
    for (auto [key, code] : {std::pair{"NONE", 1}, std::pair{"stranger@example.com", 2}}) {
        Json refused = reply("getsubinfo", {{"parentEmail", key}, {"appVersion", "4.0.889"}, {"systemInfo", "t"}});
        EXPECT_FALSE(refused["success"].get<bool>()) << key;
        EXPECT_EQ(refused["conditioncode"], code) << key;
        EXPECT_FALSE(refused.contains("parentkey")) << key;
    }
}

TEST_F(CourseServerTest, studentPasswordsAreNotStoredInTheClearAndAChangeIsServed)
{
    startServer();
    succeed("change_password", {{"password", "blueberry"}, {"userkey", std::to_string(BEN)}});
    Json j = succeed("getsubinfo", {{"parentEmail", SampleCourse::account().parentEmail},
                                    {"appVersion", "4.0.889"},
                                    {"systemInfo", "t"}});
    // The reply still carries the readable password, so the stored form has to be one the server
    // can turn back; a one-way hash would break this.
    EXPECT_EQ((*findById(j["data"]["students"], BEN))["password"], "blueberry");
    EXPECT_EQ(_server.stop(), 0);

    std::string db = fileText(_dir.path() / "server.db");
    // Searching an empty text finds nothing, so without this line a missing or unreadable database
    // file would pass the loop below.
    ASSERT_FALSE(db.empty());
    // The list holds both a student password that was there from the start and the one set in this
    // test, so the first write and the later change are both covered.
    for (const char* secret : {"apple", "blueberry", "sample-parent"})
        EXPECT_EQ(db.find(secret), std::string::npos) << secret << " is in the database file";
}

TEST_F(CourseServerTest, whatBelongsToAnotherParentIsRefused)
{
    // Adds a second account with parent id 2, student 21, her enrolment 301 and the open enrolment
    // 303. The cases below use these numbers directly.
    addOtherParent();
    startServer();
    const std::string mine = SampleCourse::account().parentEmail;
    // Some cases mix own and foreign ids. The list "11,21" holds one student of each family, and
    // the foreign one must be enough to refuse it all. The assignment offers the parent's own open
    // enrolment 203 to the other family's student 21, so checking the enrolment alone would not
    // do.
    struct Case {
        const char* cmd;
        Json params;
    } cases[] = {
        {"delete_lesson",
         {{"parentEmail", mine}, {"studentID", "21"}, {"subscriptionID", "301"}, {"problemSetID", "QV.PC.L001"}}},
        {"parent_problem_update",
         {{"parentEmail", mine}, {"studentID", "21"}, {"subscriptionID", "301"}, {"problemSetID", "QV.PC.L001"},
          {"problemID", "P01"}, {"grade", "C"}}},
        {"delete_problem",
         {{"parentEmail", mine}, {"studentID", "21"}, {"subscriptionID", "301"}, {"problemSetID", "QV.PC.L001"},
          {"problemID", "P01"}}},
        {"getSubscriptionAccess", {{"parentId", "1"}, {"subscriptionID", "301"}}},
        {"check_lesson_priority", {{"parentEmail", mine}, {"studentIDCol", "11,21"}}},
        {"create_student_and_assign_sub",
         {{"parentEmail", mine}, {"subscriptionID", "303"}, {"sfirstName", "Dan"}, {"sLastName", "X"},
          {"studentNickname", ""}, {"password", "pw"}, {"dob", "2011-01-01"}, {"gender", "1"}}},
        {"assign_subscription",
         {{"parentEmail", mine}, {"studentNickname", "Cleo"}, {"password", "pw"}, {"studentID", "21"},
          {"subscriptionID", "203"}}},
        // A student's own commands name the student: another student's enrolment is refused too.
        {"getLessonGradeData", {{"studentID", BEN}, {"subscriptionID", ANN_SUB}, {"lessonSyncData", "%5B%5D"}}},
    };
    // Only the presence of a message is tested, so the wording of these refusals may change
    // freely.
    for (const auto& c : cases)
        EXPECT_NE(refusedMessage(c.cmd, c.params), "") << c.cmd;

    // The same requests of the right parent pass the check.
    succeed("getSubscriptionAccess", {{"parentId", "2"}, {"subscriptionID", "301"}});
    // Student 21 was refused in the table above when the first parent asked; only the email and
    // the list differ here.
    succeed("check_lesson_priority", {{"parentEmail", OTHER_EMAIL}, {"studentIDCol", "21"}});
}

TEST_F(CourseServerTest, aReadOnlyEnrolmentRefusesTheParentsEditsButTakesTheStudentsWork)
{
    addOtherParent();
    startServer();
    Json access = succeed("getSubscriptionAccess", {{"parentId", "2"}, {"subscriptionID", "301"}});
    // A text in this field marks the enrolment as read-only for the parent, and an empty one, as
    // for 201 below, means that edits are allowed.
    EXPECT_NE(access["data"]["permissions"]["msg"], "");
    Json mineAccess = succeed("getSubscriptionAccess", {{"parentId", "1"}, {"subscriptionID", "201"}});
    EXPECT_EQ(mineAccess["data"]["permissions"]["msg"], "");

    // The message is searched for "read-only" so that a refusal for some other reason, such as a
    // lesson without any work, does not count as a pass.
    EXPECT_NE(refusedMessage("delete_lesson", {{"parentEmail", OTHER_EMAIL},
                                               {"studentID", "21"},
                                               {"subscriptionID", "301"},
                                               {"problemSetID", "QV.PC.L001"}})
                  .find("read-only"),
              std::string::npos);
    EXPECT_NE(refusedMessage("resetBonusGrade", {{"parentEmail", OTHER_EMAIL},
                                                 {"studentID", "21"},
                                                 {"subscriptionID", "301"},
                                                 {"bonusRound", 1}})
                  .find("read-only"),
              std::string::npos);
    // This request names neither a parent nor an enrolment, only the student, and must be refused
    // all the same.
    EXPECT_NE(refusedMessage("change_password", {{"password", "new"}, {"userkey", "21"}}), "");
    // The same enrolment takes an answer from the student, since read-only limits the parent's
    // edits and not the lessons. The null start date must be accepted as well.
    succeed("submit_student_answer", {{"studentID", "21"},
                                      {"subscriptionID", "301"},
                                      {"problemSetID", "QV.PC.L001"},
                                      {"problemID", "P01"},
                                      {"userAnswer", "15"},
                                      {"correctAnswer", "true"},
                                      {"tryNumber", "1"},
                                      {"timeAnswered", "2024-03-01 10:00:00"},
                                      {"startdate", nullptr}});
}

TEST_F(CourseServerTest, theNameCheckAndTheAddStudentRequest)
{
    {
        // The inner block closes this store before the server opens the same folder.
        ServerStore store(_dir.path());
        StudentRecord cora;
        cora.id = 13;
        cora.parentId = PARENT;
        cora.firstname = "Cora";
        cora.nickname = "Coco";
        cora.password = "cocoa";
        store.addStudent(cora); // a student of the account without this course
    }
    startServer();
    // Ann is enrolled; Benjamin uses the nickname Ben and is enrolled; Cora
    // ("Coco") is not. An existing student is found by first name alone.
    struct Case {
        const char* first;
        const char* nick;
        // First names are looked at before nicknames, without regard to case. An enrolled
        // student's first name gives EC, and one of a student outside the course gives EY with the
        // id. Otherwise a nickname equal to another student's first name gives NF, a clash with an
        // existing nickname gives NN, and a free name gives NY. So "Benjamin" with "Ben" is EC,
        // although Ben is also a nickname in use.
        const char* code;
    } cases[] = {
        {"Dora", "", "NY"},         {"Dora", "Dee", "NY"},
        {"Ann", "", "EC"},          {"ann", "Annie", "EC"},
        {"Benjamin", "Ben", "EC"},  {"Benjamin", "", "EC"},  {"BENJAMIN", "Benji", "EC"},
        {"Cora", "", "EY|13"},      {"cora", "Coco", "EY|13"}, {"Cora", "Cee", "EY|13"},
        {"Dora", "Ann", "NF"},      {"Dora", "cora", "NF"},
        {"Dora", "Ben", "NN"},      {"Ben", "", "NN"},        {"Dora", "coco", "NN"},
    };
    for (const auto& c : cases) {
        Json j = succeed("may_assign_student",
                         {{"subscriptionID", "203"}, {"sfirstName", c.first}, {"studentNickname", c.nick}});
        EXPECT_EQ(j["data"]["Message"], c.code) << c.first << " " << c.nick;
    }

    const std::string email = SampleCourse::account().parentEmail;
    Json params = {{"parentEmail", email}, {"subscriptionID", "203"}, {"sfirstName", "Dora"}, {"sLastName", "Sample"},
                   {"studentNickname", ""},  {"password", "date"},      {"dob", "2012-06-01"}, {"gender", "2"}};
    // Nor is a second student of an existing first name created, whatever the nickname.
    Json twin = params;
    // Everything but the names equals the request that succeeds further down, so only the existing
    // first name can be the cause of the refusal.
    twin["sfirstName"] = "Benjamin";
    twin["studentNickname"] = "Benji";
    EXPECT_NE(refusedMessage("create_student_and_assign_sub", twin).find("Benjamin"), std::string::npos);

    // The twin's refusal must have left enrolment 203 open, or this request would fail.
    Json created = succeed("create_student_and_assign_sub", params);
    std::string message = created["data"]["Message"];
    ASSERT_EQ(message.rfind("OK|", 0), 0u) << message;
    // The id follows the three characters of "OK|", so a message "OK|14" would give 14.
    int id = std::stoi(message.substr(3));

    Json account = succeed("getsubinfo", {{"parentEmail", email}, {"appVersion", "4.0.889"}, {"systemInfo", "t"}});
    const Json* dora = findById(account["data"]["students"], id);
    ASSERT_TRUE(dora);
    EXPECT_EQ((*dora)["password"], "date");
    const Json* sub = findById(account["data"]["subscriptions"], OPEN_SUB);
    // One request both creates the student and fills the enrolment: the new id is entered and the
    // status goes from 0 to 1.
    EXPECT_EQ((*sub)["student_id"], id);
    EXPECT_EQ((*sub)["status"], 1);

    // The enrolment is taken: a repeated request creates no second student.
    EXPECT_NE(refusedMessage("create_student_and_assign_sub", params), "");
    // Eve is a free name, so this refusal can come only from the enrolment, which now has a
    // student.
    EXPECT_NE(refusedMessage("may_assign_student",
                             {{"subscriptionID", "203"}, {"sfirstName", "Eve"}, {"studentNickname", ""}}),
              "");
}

} // namespace qv::courseserver::testing

namespace qv::courseserver::testing {

TEST_F(CourseServerTest, theParentsEditsNeedAnEnrolmentWithItsStudent)
{
    addOtherParent();
    startServer();
    const std::string mine = SampleCourse::account().parentEmail;
    // Builds the four fields that the edits share; extra adds further ones and would replace a
    // field of the same name.
    auto edit = [](const std::string& email, const char* sub, const char* student, Json extra = Json::object()) {
        Json p = {{"parentEmail", email}, {"studentID", student}, {"subscriptionID", sub}, {"problemSetID", "QV.PC.L001"}};
        p.update(extra);
        return p;
    };
    // An open enrolment is asked for with student "0", the value that stands for no student, so a
    // plain comparison of the two ids would match and let the edit through. In the last row the
    // parent is the right one, but enrolment 202 is not student 11's, so owning the enrolment is
    // not enough either.
    struct Case {
        const char* name;
        const char* cmd;
        Json params;
    } cases[] = {
        {"my open enrolment", "delete_lesson", edit(mine, "203", "0")},
        {"my open enrolment", "parent_problem_update", edit(mine, "203", "0", {{"problemID", "P01"}, {"grade", "C"}})},
        {"my open enrolment", "delete_problem", edit(mine, "203", "0", {{"problemID", "P01"}})},
        {"my open enrolment", "resetBonusGrade", edit(mine, "203", "0", {{"bonusRound", 1}})},
        {"another family's enrolment", "resetBonusGrade", edit(mine, "301", "21", {{"bonusRound", 1}})},
        {"another family's enrolment", "parent_problem_update",
         edit(mine, "301", "21", {{"problemID", "P01"}, {"grade", "C"}})},
        {"no parent named", "resetBonusGrade", {{"studentID", "11"}, {"subscriptionID", "201"}, {"bonusRound", 1}}},
        {"another parent's open enrolment", "delete_lesson", edit(mine, "303", "0")},
        {"another student's enrolment", "delete_lesson", edit(mine, "202", "11")},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusedMessage(c.cmd, c.params), "") << c.cmd << " on " << c.name;
    // Parent, enrolment and student fit together here, which shows that the refusals above come
    // from the combination and not from the command.
    succeed("delete_lesson", edit(mine, "201", "11"));
}

TEST_F(CourseServerTest, savedPreferencesBelongToTheAccountAndKeepAReadOnlyParentsSettings)
{
    addOtherParent();
    {
        // Cleo's enrolment is read-only for her parent; it holds what her school set.
        ServerStore store(_dir.path());
        // Written straight to the store, which avoids the read-only check of save_preferences. The
        // text is escaped in the same way as the one a request sends.
        store.setPreferences(CLEO_SUB, QVString::escape(R"({"wallpaper":"DN","secondChanceQuiz":false})"), 1);
    }
    startServer();
    const std::string mine = SampleCourse::account().parentEmail;
    // Without an email the parentEmail field is left out, which the server accepts; a named
    // account has to own the enrolment.
    auto save = [](const char* sub, const std::string& json, std::optional<std::string> email = std::nullopt) {
        Json p = {{"subscriptionID", sub}, {"pref", QVString::escape(json)}, {"flashTimestamp", "1709287200000"}};
        if (email)
            p["parentEmail"] = *email;
        return p;
    };
    // For 301 the stored secondChanceQuiz is false. A missing value would count as the default
    // true and thus as a change, so the wallpaper row has to repeat the false. Sending true is
    // refused, while hintsAssignment set to true equals its default and passes. The rows run in
    // order on one server, and the accepted ones leave the false in place for the next.
    struct Case {
        const char* name;
        Json params;
        bool accepted;
    } cases[] = {
        {"my student's enrolment", save("201", R"({"secondChanceAssignment":false})"), true},
        {"my student's enrolment, named as mine", save("201", R"({"hintsQuiz":false})", mine), true},
        {"my open enrolment", save("203", R"({"wallpaper":"DN"})"), false},
        {"another parent's enrolment, named as mine", save("301", R"({"wallpaper":"DN"})", mine), false},
        {"an unknown account", save("201", R"({"wallpaper":"DN"})", std::string("nobody@example.com")), false},
        {"text that is not a JSON object", {{"subscriptionID", "201"}, {"pref", "wallpaper=DN"},
                                            {"flashTimestamp", "1709287200000"}}, false},
        {"read-only: the student's wallpaper", save("301", R"({"wallpaper":"WP_OCEAN","secondChanceQuiz":false})"),
         true},
        {"read-only: a parent's setting", save("301", R"({"wallpaper":"WP_OCEAN","secondChanceQuiz":true})"), false},
        {"read-only: a parent's default written out",
         save("301", R"({"wallpaper":"WP_OCEAN","secondChanceQuiz":false,"hintsAssignment":true})"), true},
    };
    for (const auto& c : cases) {
        Json j = reply("save_preferences", c.params);
        // The default is the opposite of what is expected, so a reply without a success field
        // fails for accepted and refused cases alike.
        EXPECT_EQ(j.value("success", !c.accepted), c.accepted) << c.name << ": " << j.dump();
    }
}

// Ann's shares grow with her progress: the account reply after lesson 1
// carries the larger shares and names what they unlock in her preferences,
// once; the device's emptied lists stay empty.
TEST_F(CourseServerTest, finishingALessonGivesWhatTheLargerSharesUnlockOnce)
{
    startServer();
    // Each call sends a new account request and returns a copy of the enrolment, so earlier copies
    // such as start can be compared after the server has moved on.
    auto ann = [&] {
        Json j = succeed("getsubinfo", {{"parentEmail", SampleCourse::account().parentEmail},
                                        {"appVersion", "4.0.889"}, {"systemInfo", "t"}});
        return *findById(j["data"]["subscriptions"], ANN_SUB);
    };
    // value() throws when the stored text is not a JSON object, which fails the test at that
    // point.
    auto prefs = [](const Json& sub) { return StoredPreferences::parse(sub["app_prefs"].get<std::string>()).value(); };
    Json start = ann();
    EXPECT_DOUBLE_EQ(start["unlock_stickers"].get<double>(), SampleCourse::START_STICKER_SHARE);
    EXPECT_DOUBLE_EQ(start["unlock_wallpapers"].get<double>(), SampleCourse::START_WALLPAPER_SHARE);
    EXPECT_FALSE(prefs(start).contains("stickersNew")) << "nothing earned yet";

    // Five right answers at the first try, P01 to P05, complete the lesson; the problem number
    // also sets the minute, so the times rise.
    for (int p = 1; p <= 5; ++p)
        succeed("submit_student_answer", {{"studentID", std::to_string(ANN)},
                                          {"subscriptionID", std::to_string(ANN_SUB)},
                                          {"problemSetID", "QV.PC.L001"},
                                          {"problemID", "P0" + std::to_string(p)},
                                          {"userAnswer", "1"},
                                          {"correctAnswer", "true"},
                                          {"tryNumber", "1"},
                                          {"timeAnswered", "2024-03-01 10:0" + std::to_string(p) + ":00"},
                                          {"startdate", "2024-03-01"}});
    // One of the course's units done: that part of the rest is added.
    const auto& course = SampleCourse::description();
    // A unit is a lesson or a quiz, and the count is taken from the course description, so the
    // expected values follow when the sample course grows.
    const double units = static_cast<double>(course.lessons.size() + course.quizzes.size());
    Json after = ann();
    EXPECT_NEAR(after["progress"].get<double>(), 1 / units, 1e-9);
    // A share is its starting value plus the progress times what is left up to 1. With 10 units,
    // one finished unit would give 0.14 + 0.086 = 0.226 for stickers and 0.45 + 0.055 = 0.505 for
    // wallpapers.
    EXPECT_NEAR(after["unlock_stickers"].get<double>(), 0.14 + 0.86 / units, 1e-9);
    EXPECT_NEAR(after["unlock_wallpapers"].get<double>(), 0.45 + 0.55 / units, 1e-9);
    // Her gender setting is the default "N": the third neutral sticker
    // (Sunflower, id 6) and the first buddy (WP_OCEAN, id 2).
    EXPECT_EQ(prefs(after)["stickersNew"], Json::parse("[6]"));
    EXPECT_EQ(prefs(after)["wallpapersNew"], Json::parse("[2]"));
    EXPECT_GT(after["app_sync"].get<double>(), start["app_sync"].get<double>()) << "later, so the device takes them";

    // No work lies between the two requests, so the preference text and its time must both be
    // unchanged; a server that gave the items again or rewrote the text would show up here.
    Json again = ann();
    EXPECT_EQ(again["app_prefs"], after["app_prefs"]) << "given once";
    EXPECT_EQ(again["app_sync"], after["app_sync"]);

    // The device showed them and saved the emptied lists.
    Json seen = prefs(after);
    // The lists are emptied and not removed, and the rest of the object is sent back as it came,
    // because a save replaces the whole text.
    seen["stickersNew"] = Json::array();
    seen["wallpapersNew"] = Json::array();
    // The time sent is one more than the server's own, so this save is the later one. The cast to
    // a whole number matters: std::to_string of a double would add a decimal point and zeros,
    // which the digit check of save_preferences refuses.
    succeed("save_preferences",
            {{"subscriptionID", std::to_string(ANN_SUB)},
             {"pref", QVString::escape(seen.dump())},
             {"flashTimestamp", std::to_string(static_cast<long long>(after["app_sync"].get<double>()) + 1)}});
    // The shares still cover both items, but what was given before must not come back into the
    // emptied list.
    EXPECT_EQ(prefs(ann())["stickersNew"], Json::array());
    // The share depends on the progress, so saving preferences must leave it alone.
    EXPECT_DOUBLE_EQ(ann()["unlock_stickers"].get<double>(), after["unlock_stickers"].get<double>());
}

} // namespace qv::courseserver::testing

namespace qv::courseserver::testing {

TEST_F(CourseServerTest, anOpenEnrolmentGoesToAStudentOfTheAccountWithTheNamesTheNameCheckAllows)
{
    {
        // Cora is stored without a nickname here, so the one seen after the assignment can only
        // come from the request. The block closes the store before the server starts.
        ServerStore store(_dir.path());
        StudentRecord cora;
        cora.id = 13;
        cora.parentId = PARENT;
        cora.firstname = "Cora";
        cora.password = "cocoa";
        store.addStudent(cora); // of the account, without this course
    }
    startServer();
    const std::string email = SampleCourse::account().parentEmail;
    // A password of nullopt leaves the field out and keeps the student's old one, while an empty
    // text is sent as a new password and refused. The refused calls below cover Ben's nickname,
    // his first name in small letters, an empty user name, student 11 who already takes the
    // course, and an id 99 that no student here has.
    auto assign = [&](const char* student, const char* userName, std::optional<std::string> password) {
        Json p = {{"parentEmail", email}, {"studentID", student}, {"subscriptionID", "203"},
                  {"studentNickname", userName}};
        if (password)
            p["password"] = *password;
        return p;
    };
    // What a real server refuses: a clash with another student's user name or
    // first name, an empty name or new password, a student already taking the course.
    for (const auto& params : {assign("13", "Ben", std::nullopt), assign("13", "benjamin", std::nullopt),
                               assign("13", "ann", "x"), assign("13", "", std::nullopt), assign("13", "Coco", ""),
                               assign("11", "Ann", std::nullopt), assign("99", "Cora", std::nullopt)})
        EXPECT_NE(refusedMessage("assign_subscription", params), "") << params.dump();

    // Without a new password the student keeps hers; the nickname is the user name sent.
    succeed("assign_subscription", assign("13", "Coco", std::nullopt));
    // The successful assignment just before also shows that none of the refused requests had taken
    // enrolment 203.
    Json account = succeed("getsubinfo", {{"parentEmail", email}, {"appVersion", "4.0.889"}, {"systemInfo", "t"}});
    const Json* cora = findById(account["data"]["students"], 13);
    ASSERT_TRUE(cora);
    EXPECT_EQ((*cora)["password"], "cocoa");
    EXPECT_EQ((*cora)["nickname"], "Coco");
    const Json* sub = findById(account["data"]["subscriptions"], OPEN_SUB);
    // The open enrolment now carries Cora's id, and its status has gone from 0 to 1.
    EXPECT_EQ((*sub)["student_id"], 13);
    EXPECT_EQ((*sub)["status"], 1);
    // The enrolment is taken now.
    EXPECT_NE(refusedMessage("assign_subscription", assign("13", "Cora", "new")), "");
}

} // namespace qv::courseserver::testing
