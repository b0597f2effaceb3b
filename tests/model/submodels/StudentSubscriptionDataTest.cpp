/*
 * Checks how enrolments, students, the parent and the device marks are read from the local
 * database and joined into the lists behind login and course setup. The tests insert rows with
 * small helpers, call load() and compare the ids in the resulting lists. Most work on an offline
 * model. The last one connects to a capture server and feeds it malformed account replies. Rows
 * changed by SQL show up only after another load, so a test that alters a table loads again before
 * it checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FacadeFixtures.h"
#include "GatewayFixtures.h"
#include "model/ServerSettings.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "utils/QVString.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// Reduces a list of records to their ids, keeping order and duplicates, so that one comparison
// covers content, order and repeats.
template <class List>
std::vector<int> ids(const List& list)
{
    std::vector<int> out;
    for (const auto& item : list)
        out.push_back(item->id);
    return out;
}

class StudentSubscriptionDataTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        makeOfflineModel();
        accounts = model->getStudentSubscriptionData();
    }

    // The parent is fixed at id 3, the same id that addParent() inserts.
    void addStudent(int id, const std::string& first, const std::string& nick = "")
    {
        sql("INSERT INTO student (id, parent_id, firstname, nickname, lastname, password, sex, dob) VALUES ("
            + std::to_string(id) + ", 3, '" + first + "', '" + nick + "', 'Doe', '', 2, 0)");
    }
    // A studentId of 0 makes an open enrolment. The preferences are stored as given, so callers
    // pass them already escaped.
    void addSubscription(int id, int studentId, const std::string& prefs = "")
    {
        sql("INSERT INTO subscriptions (id, student_id, app_prefs, app_sync, pp) VALUES (" + std::to_string(id) + ", "
            + std::to_string(studentId) + ", '" + prefs + "', '0', 0)");
    }
    void addParent(int dev = 0)
    {
        sql("INSERT INTO parent (id, email, firstname, lastname, dev) VALUES (3, 'mom@example.com', 'Mary', 'Doe', "
            + std::to_string(dev) + ")");
    }
    // The second value is the ondevice mark, so the student starts out as present on this device.
    void addDeviceUser(int studentId) { sql("INSERT INTO deviceusers VALUES (" + std::to_string(studentId) + ", 1)"); }

    // The outcome of a load: true, false, or none when no callback came.
    std::optional<bool> load()
    {
        std::optional<bool> outcome;
        accounts->loadAndNotify([&](bool ok) { outcome = ok; });
        settle([&] { return outcome.has_value(); });
        return outcome;
    }

    // Enrolments {10, student 7} and {11, open}, students 7 and 8, device user 7.
    void workedExample()
    {
        addSubscription(10, 7);
        addSubscription(11, 0);
        addStudent(7, "Ann");
        addStudent(8, "Bob", "Bobby");
        addParent();
        addDeviceUser(7);
    }

    std::shared_ptr<StudentSubscriptionData> accounts;
};

TEST_F(StudentSubscriptionDataTest, theWorkedExampleOfTheSelections)
{
    workedExample();
    ASSERT_EQ(load(), true);
    EXPECT_TRUE(accounts->hasData());
    EXPECT_EQ(ids(accounts->getStudentsThatCanLogIn()), std::vector<int>{7});
    // With false the call lists enrolled students who are not marked on the device. Student 7 is
    // the only enrolled one and is marked, so nothing is left.
    EXPECT_TRUE(accounts->getSubscribedStudentsOnDevice(false).empty());
    EXPECT_EQ(ids(accounts->getAllSubscribedStudents()), std::vector<int>{7});
    EXPECT_EQ(ids(accounts->getUnassignedStudents()), std::vector<int>{8});
    EXPECT_EQ(ids(accounts->getUnassignedSubscriptions()), std::vector<int>{11});
    EXPECT_TRUE(StudentSubscriptionData::isNewCourseSetupAvailable(*accounts));
    // Student 8 has no enrolment, and -1 says so. Student 7 is found through enrolment 10.
    EXPECT_EQ(accounts->getSubscriptionIDByStudentID(8), -1);
    EXPECT_EQ(accounts->getSubscriptionIDByStudentID(7), 10);
    EXPECT_EQ(accounts->getStudentById(7)->subscriptionId, 10);
    EXPECT_EQ(accounts->getStudentById(8)->userName(), "Bobby");
    EXPECT_EQ(accounts->getStudentById(7)->history, "") << "not kept on the device";
    // The index is the student's position in the loaded list and not an id: student 7 comes first
    // and gets 0, while the open enrolment gets -1.
    EXPECT_EQ(accounts->getSubscriptionById(10)->studentIndex, 0);
    EXPECT_EQ(accounts->getSubscriptionById(11)->studentIndex, -1);
    EXPECT_EQ(accounts->getParentData()->email, "mom@example.com");
    EXPECT_TRUE(accounts->devModeEstablished());
    EXPECT_FALSE(accounts->isDevAccount());
    // The enrolment table keeps no status: one with a student is in use, one without is open.
    EXPECT_EQ(accounts->getSubscriptionById(10)->status, Subscription::STATUS_CURRENT);
    EXPECT_EQ(accounts->getSubscriptionById(11)->status, Subscription::STATUS_UNASSIGNED);

    // Without device users nobody is offered for login.
    sql("DELETE FROM deviceusers");
    ASSERT_EQ(load(), true);
    EXPECT_TRUE(accounts->getStudentsThatCanLogIn().empty());
    // The same call returned nothing before. With the mark deleted, student 7 moves from the login
    // list to this one.
    EXPECT_EQ(ids(accounts->getSubscribedStudentsOnDevice(false)), std::vector<int>{7});
}

TEST_F(StudentSubscriptionDataTest, deletedEnrolmentsAreDroppedAndNoEnrolmentFailsTheLoad)
{
    // Rows that do carry a status (a file with the column).
    sql("ALTER TABLE subscriptions ADD COLUMN status INTEGER");
    // The only enrolment has status -3 and is dropped, which leaves none, and a load without
    // enrolments answers false.
    sql("INSERT INTO subscriptions (id, status, student_id) VALUES (10, -3, 7)");
    addStudent(7, "Ann");
    addParent();
    std::optional<bool> refreshed;
    std::string refreshMessage;
    accounts->refreshDataFromServer([&](bool ok, const std::string& message) {
        refreshed = ok;
        refreshMessage = message;
    });
    // Nothing waits between the call and this check, so the callback has to run before
    // refreshDataFromServer() returns.
    ASSERT_EQ(refreshed, false) << "offline, the refresh answers at once";
    ASSERT_EQ(load(), false);
    EXPECT_FALSE(accounts->hasData());
    EXPECT_TRUE(accounts->getSubscriptions().empty());
    EXPECT_TRUE(accounts->getStudents().empty()) << "students of a failed load are not applied";

    sql("INSERT INTO subscriptions (id, status, student_id) VALUES (11, 0, 0)");
    ASSERT_EQ(load(), true);
    EXPECT_EQ(ids(accounts->getSubscriptions()), std::vector<int>{11});
    // Enrolment 10 still names student 7 in the table, but a dropped enrolment does not count, so
    // the student is unassigned.
    EXPECT_EQ(ids(accounts->getUnassignedStudents()), std::vector<int>{7});
}

TEST_F(StudentSubscriptionDataTest, aFailedBatchAnswersFalseAndLeavesTheListsEmpty)
{
    workedExample();
    ASSERT_EQ(load(), true);
    // One missing table is enough to fail the whole load, although the enrolments and students
    // could still be read.
    sql("DROP TABLE parent");
    ASSERT_EQ(load(), false);
    EXPECT_FALSE(accounts->hasData());
    EXPECT_TRUE(accounts->getStudents().empty());
}

TEST_F(StudentSubscriptionDataTest, storedPreferencesAreUnescapedForTheLoggedInStudent)
{
    UserPreference prefs;
    prefs.setWallpapersAllowed("none");
    addSubscription(10, 7, prefs.getEncodedJSON());
    addStudent(7, "Ann");
    addStudent(8, "Bob");
    ASSERT_EQ(load(), true);
    // The table holds the escaped form and the record holds the plain JSON, so the load has to
    // unescape it.
    EXPECT_EQ(accounts->getStudentById(7)->preferencesRawData, prefs.getJSON());

    EXPECT_EQ(accounts->getLoggedInStudentPreferences().wallpapersAllowed(), "all") << "nobody is logged in";
    accounts->setLoggedInStudentByID(7);
    EXPECT_EQ(accounts->getLoggedInStudentPreferences().wallpapersAllowed(), "none");
    // No student has id 99. An unknown id leaves the current login as it was instead of clearing
    // it.
    accounts->setLoggedInStudentByID(99);
    EXPECT_EQ(accounts->loggedInStudent()->id, 7);

    // A reload makes new records; the logged-in one stays the record it was.
    auto before = accounts->loggedInStudent();
    ASSERT_EQ(load(), true);
    EXPECT_EQ(accounts->loggedInStudent(), before);
    // Code that keeps the logged-in record across a reload must not expect it to be the one the
    // lists now hold.
    EXPECT_NE(accounts->getStudentById(7), before);
}

// Preferences are a text inside the account reply, which the reply's own
// bound of nesting does not look into. Stored preferences nesting 100 000
// arrays (a 200 KB text the server keeps for any enrolment) are refused with
// a log line and the student keeps her defaults; their copy into the defaults
// overflowed the stack at every start.
TEST_F(StudentSubscriptionDataTest, preferencesNestedPastTheBoundAreRefusedForTheDefaults)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The readable "wpAllowed" stands in front of the deep value on purpose. If the text were used
    // in part, the getter would return "none", so "all" shows that the text is refused as a whole.
    addSubscription(10, 7, QVString::escape(R"({"wpAllowed":"none","wallpaper":)" + deep + "}"));
    addStudent(7, "Ann");
    ASSERT_EQ(load(), true);
    accounts->setLoggedInStudentByID(7);
    // Emptied here so that the log line found below comes from reading the preferences and not
    // from an earlier step.
    Debug::clearBuffer();
    const UserPreference prefs = accounts->getLoggedInStudentPreferences();
    EXPECT_EQ(prefs.wallpapersAllowed(), "all");
    // Two preference objects made at different moments differ in "created", so that key is removed
    // before they are compared.
    auto withoutStamp = [](const UserPreference& p) {
        Json j = Json::parse(p.getJSON());
        j.erase("created"); // the time each is made
        return j;
    };
    EXPECT_EQ(withoutStamp(prefs), withoutStamp(UserPreference()));
    EXPECT_NE(Debug::getBuffer().find("preferences that do not parse within the JSON bounds are refused"),
              std::string::npos)
        << Debug::getBuffer();
}

TEST_F(StudentSubscriptionDataTest, twoEnrolmentsOfOneStudentListItTwice)
{
    addSubscription(10, 7, QVString::escape(R"({"wallpaper":"first"})"));
    addSubscription(12, 7, QVString::escape(R"({"wallpaper":"later"})"));
    addStudent(7, "Ann");
    addDeviceUser(7);
    ASSERT_EQ(load(), true);
    // The lists are built per enrolment and not per student, so enrolments 10 and 12 each
    // contribute student 7.
    EXPECT_EQ(ids(accounts->getStudentsThatCanLogIn()), (std::vector<int>{7, 7}));
    EXPECT_EQ(ids(accounts->getSubscribedStudentsOnDevice()), (std::vector<int>{7, 7}));
    EXPECT_EQ(ids(accounts->getAllSubscribedStudents()), (std::vector<int>{7, 7}));
    // The two lookups resolve the duplicate differently. The student's record carries the last
    // enrolment, 12, and its preferences, while the search by student id further down stops at the
    // first, 10.
    EXPECT_EQ(accounts->getStudentById(7)->subscriptionId, 12);
    accounts->setLoggedInStudentByID(7);
    EXPECT_EQ(accounts->getLoggedInStudentPreferences().wallpaper(), "later");
    EXPECT_EQ(accounts->getSubscriptionIDByStudentID(7), 10) << "the first enrolment of the student";
}

TEST_F(StudentSubscriptionDataTest, queuedDeviceMarksAreWrittenOnceThenTheQueueIsEmpty)
{
    workedExample();
    ASSERT_EQ(load(), true);
    EventLog events(*QVModel::getDB(), {LocalDatabase::EVENT_SET_USERS_ON_DEVICE});
    // The mark changes in memory at once, as the check of onDevice shows before anything is saved.
    // The table is written only by saveStudentsOnDevice().
    accounts->setStudentOnDevice("7", false, true);
    accounts->setStudentOnDevice("7", false, true);
    accounts->setStudentOnDevice("99", true, true); // no such student: nothing
    EXPECT_FALSE(accounts->getStudentById(7)->onDevice);
    accounts->saveStudentsOnDevice();
    // Two equal marks were queued, yet one save must raise exactly one event.
    ASSERT_TRUE(settle([&] { return events.count(LocalDatabase::EVENT_SET_USERS_ON_DEVICE) == 1; }));
    EXPECT_EQ(sql("SELECT student_id, ondevice FROM deviceusers"), "7|0");
    accounts->saveStudentsOnDevice();
    // Leaves time for a second event to arrive. Without this pause the count below could pass
    // before a wrong write had been reported.
    run(100);
    EXPECT_EQ(events.count(LocalDatabase::EVENT_SET_USERS_ON_DEVICE), 1) << "the second save had nothing to write";
}

TEST_F(StudentSubscriptionDataTest, requestsWithoutAnEnrolmentOrNameAnswerFailureAtOnce)
{
    workedExample();
    ASSERT_EQ(load(), true);
    std::vector<Json> replies;
    // Each of the three calls lacks something different: an enrolment id of 0, an empty name, and
    // an enrolment id of -1.
    accounts->createStudent(0, "Cleo", "Doe", "", 0, "pw", 2, [&](const Json& r) { replies.push_back(r); });
    accounts->mayAssignStudent(11, "", std::nullopt, [&](const Json& r) { replies.push_back(r); });
    accounts->mayAssignStudent(-1, "Cleo", std::string("C"), [&](const Json& r) { replies.push_back(r); });
    // Checked without waiting, so all three callbacks must have run inside their calls.
    ASSERT_EQ(replies.size(), 3u);
    for (const auto& r : replies)
        EXPECT_EQ(r, (Json{{"success", false}}));
    EXPECT_EQ(Communications::lastRequest(), "") << "nothing was sent";
}

TEST_F(StudentSubscriptionDataTest, theDeveloperButtonFollowsTheParentUnlessTheFileSays)
{
    workedExample();
    sql("UPDATE parent SET dev = 1");
    ASSERT_EQ(load(), true);
    EXPECT_TRUE(accounts->isDevAccount());
    EXPECT_TRUE(model->showDebugButton());

    // The setting outranks the parent's row in both directions: "false" hides the button although
    // dev is 1, and further down "true" shows it although dev is 0.
    Config::SHOW_DEBUG_CONFIG = "false";
    ASSERT_EQ(load(), true);
    EXPECT_FALSE(model->showDebugButton());

    sql("UPDATE parent SET dev = 0");
    Config::SHOW_DEBUG_CONFIG = "true";
    ASSERT_EQ(load(), true);
    EXPECT_TRUE(model->showDebugButton());
    // Hands the decision back to the parent's row, where dev is 0. The setting is static and
    // outlives the test, so it must not stay at "true" for the tests that follow.
    Config::SHOW_DEBUG_CONFIG = "";
    ASSERT_EQ(load(), true);
    EXPECT_FALSE(model->showDebugButton());
}

} // namespace

// Found by fuzzing the replies: an account reply whose success is no boolean
// threw out of the handler, and the refresh never called back. It is a failed
// reply: the refresh fails and the accounts stored before stay.
TEST_F(StudentSubscriptionDataTest, anAccountReplyWhoseSuccessIsNoBooleanFailsTheRefresh)
{
    workedExample();
    // The accounts are loaded from the local tables before the server comes into play, so there is
    // something that a bad reply could destroy.
    ASSERT_EQ(load(), true);
    gatewaytest::CaptureServer capture;
    ServerSettings::Overrides o;
    o.serverUrl = capture.url();
    o.contentUrl = capture.url() + "/content";
    // The addresses are applied before communications start. An empty result means that the
    // settings were accepted.
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    model->setIsForcedOffline(false);
    model->initCommunications();
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    // A string, a number and null. The first two look like a yes, but only a real boolean may
    // count as success.
    for (Json success : {Json("true"), Json(1), Json(nullptr)}) {
        SCOPED_TRACE(success.dump());
        // The reply carries empty lists. If it were applied despite its bad success value, student
        // 7 would vanish from the login list checked at the end of the loop.
        capture.replyWith(gatewaytest::encodeReply({{"command", "getsubinfo"}, {"success", success},
            {"data", {{"subscriptions", Json::array()}, {"students", Json::array()}}}}));
        std::optional<bool> refreshed;
        EXPECT_NO_THROW(accounts->refreshDataFromServer([&](bool ok, const std::string&) { refreshed = ok; }));
        ASSERT_TRUE(settle([&] { return refreshed.has_value(); }));
        EXPECT_EQ(refreshed, false);
        EXPECT_EQ(ids(accounts->getStudentsThatCanLogIn()), std::vector<int>{7});
    }
}
