/*
 * Drives the account side of the model against a ServerPeer and the device's SQLite file, and
 * checks what each holds afterwards. The model's calls answer through callbacks, so the fixture's
 * helpers start a call, turn the loop with settle until the callback has filled an optional, and
 * return its value. Most tests begin by storing the parent key, downloading the account into the
 * tables and loading the records from them, because sign-in and preferences work on the loaded
 * records. Results are compared in up to three places: the callback, the device's tables through
 * sql, and the server's through peer.query. Tests that save preferences, create a student or
 * upload a log build their own peer, and reset the model before that peer goes.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FacadeFixtures.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/NumberText.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/OfflineLessonsWorkVO.h"
#include "model/valueobjects/UserPreference.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// The peer is built at the first call and lives until the process ends, so whatever one test
// changes on it is still there for the next. A test that alters the account or makes the server
// refuse should build its own peer instead.
ServerPeer& sharedServer()
{
    static ServerPeer peer;
    return peer;
}

class ModelAccountTest : public ModelFixture {
protected:
    // What the download callback was told, with the time it took on the loop's clock, not on the
    // wall clock.
    struct Outcome {
        bool ok = false;
        std::string message;
        int64_t elapsedMs = 0;
    };

    // An empty result means that the callback did not come within the wait, which a caller can
    // tell apart from a download that came back with ok false.
    std::optional<Outcome> download(bool force = false)
    {
        std::optional<Outcome> outcome;
        // Taken before the call, so the elapsed time covers the request, the save and the delay
        // before success is told.
        const int64_t start = loop.now();
        model->downloadSubscriptions(
            [&](bool ok, const std::string& message) { outcome = Outcome{ok, message, loop.now() - start}; }, force);
        settle([&] { return outcome.has_value(); }, 5000);
        return outcome;
    }
    // False stands both for a write reported as failed and for no answer at all, so callers need
    // only assert true.
    bool write(const std::string& key, const std::string& value)
    {
        std::optional<bool> ok;
        model->setKey(key, value, [&](bool v) { ok = v; });
        settle([&] { return ok.has_value(); });
        return ok.value_or(false);
    }
    // The fallback text differs from the values the tests expect, including "NONE", so a callback
    // that never came shows up as a failed comparison.
    std::string read(const std::string& key)
    {
        std::optional<std::string> value;
        model->getKey(key, [&](const std::string& v) { value = v; });
        settle([&] { return value.has_value(); });
        return value.value_or("(no answer)");
    }
    // Builds the student and subscription records in memory from the stored tables. It replaces
    // the records held so far, so pointers taken before the call no longer lead to the model's
    // current ones.
    bool loadAccounts()
    {
        std::optional<bool> ok;
        model->getStudentSubscriptionData()->loadAndNotify([&](bool v) { ok = v; });
        settle([&] { return ok.has_value(); });
        return ok.value_or(false);
    }
    // The sample account downloaded into the course database and loaded.
    void downloadedAccount(const ServerPeer& peer)
    {
        makeOnlineModel(peer);
        // The key must be stored before the download, which sends it as the parentEmail. Without
        // it the server refuses with condition code 1.
        ASSERT_TRUE(write("parentkey", "parent@example.com"));
        auto outcome = download();
        ASSERT_TRUE(outcome && outcome->ok);
        ASSERT_TRUE(loadAccounts());
    }
    // Logs the student in as the controller does: the id, then the logged-in record.
    int login(const std::string& name, const std::string& password)
    {
        // Starts empty so that the wait ends on any answer, a refusal with -1 included.
        std::optional<int> id;
        model->loginStudent(name, password, [&](int v) {
            id = v;
            // A refused sign-in leaves the logged-in record as it was, so a negative id must not
            // be passed on.
            if (v >= 0)
                model->getStudentSubscriptionData()->setLoggedInStudentByID(v);
        });
        settle([&] { return id.has_value(); });
        run(60); // the offline-lessons record is read after the callback
        // -2 means that no answer came, which no test expects, while -1 is the model's own
        // refusal.
        return id.value_or(-2);
    }
    // Gives the record the model holds now. Fetch it again after a load, and assert it before use.
    std::shared_ptr<StudentSubscription> student(int id)
    {
        return model->getStudentSubscriptionData()->getStudentById(id);
    }
    // The program started again on this device, online: the model made anew,
    // the account downloaded over the stored tables, then loaded.
    void startAgainOnline(const ServerPeer& peer)
    {
        model.reset();
        makeOnlineModel(peer);
        // No parent key is written here: the download relies on the one an earlier run left in the
        // file, so downloadedAccount must have gone before.
        auto outcome = download();
        ASSERT_TRUE(outcome && outcome->ok);
        ASSERT_TRUE(loadAccounts());
    }
    // The raw text of Ann's enrolment as the file holds it, without decoding. The device's table
    // is called subscriptions, the server's subscription.
    std::string devicePrefs() { return sql("SELECT app_prefs FROM subscriptions WHERE id = 201"); }
    std::string serverPrefs(const ServerPeer& peer)
    {
        return peer.query("SELECT app_prefs FROM subscription WHERE id = 201");
    }
    // Reads the record in memory, not the row, so it shows what the last load or an edit in the
    // test left there. With Ann missing it parses an empty text instead of failing.
    UserPreference annsPrefs()
    {
        auto ann = student(11);
        return UserPreference::fromURLEncodedJSON(ann ? ann->preferencesRawData : std::string());
    }
};

TEST_F(ModelAccountTest, theAccountDownloadIsStoredAndStudentsSignInAgainstTheHashes)
{
    // The parent key is written but the account is not loaded before this download, unlike the
    // later tests that go through downloadedAccount.
    makeOnlineModel(sharedServer());
    ASSERT_TRUE(write("parentkey", "parent@example.com"));
    // The accounts hold no data yet: they are loaded (and found empty) first.
    auto outcome = download();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->message, "");
    EXPECT_GE(outcome->elapsedMs, QVModel::DOWNLOAD_SUBSCRIPTIONS_DELAY_MS) << "success comes 500 ms after the save";

    // sql joins columns with a bar and rows with a semicolon. Ann's empty nickname therefore
    // leaves nothing after her bar.
    EXPECT_EQ(sql("SELECT id, firstname, nickname FROM student ORDER BY id"), "11|Ann|;12|Benjamin|Ben");
    // Both rows must carry the argon2id prefix, so what the device keeps to check sign-ins against
    // is a hash and not the password.
    EXPECT_EQ(sql("SELECT count(*) FROM student WHERE password LIKE '$argon2id$%'"), "2");
    // Student id 0 marks an enrolment given to nobody yet. After the load, 203 is the one found
    // among the unassigned subscriptions.
    EXPECT_EQ(sql("SELECT id, student_id FROM subscriptions ORDER BY id"), "201|11;202|12;203|0");
    EXPECT_EQ(sql("SELECT id, email FROM parent"), "1|parent@example.com");

    ASSERT_TRUE(loadAccounts());
    auto accounts = model->getStudentSubscriptionData();
    EXPECT_EQ(accounts->getStudentById(11)->subscriptionId, 201);
    // His nickname wins over the first name here. The sign-in cases below show that either name is
    // accepted for him.
    EXPECT_EQ(accounts->getStudentById(12)->userName(), "Ben");
    ASSERT_EQ(accounts->getUnassignedSubscriptions().size(), 1u);
    EXPECT_EQ(accounts->getUnassignedSubscriptions().front()->id, 203);
    EXPECT_EQ(accounts->getParentData()->email, "parent@example.com");

    // "APPLE" signs Ann in as "apple" does, so letter case does not count in a student's password.
    // Another student's password, an empty one and an unknown name all give the same -1.
    struct Case {
        std::string name, password;
        int id;
    } cases[] = {{"Ann", "apple", 11}, {"Ann", "APPLE", 11}, {"Ben", "banana", 12}, {"Benjamin", "banana", 12},
        {"Ann", "banana", -1}, {"Ann", "", -1}, {"Nobody", "apple", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(login(c.name, c.password), c.id) << c.name << " / " << c.password;

    // No password reaches the debug log or the history texts.
    for (const char* secret : {"apple", "banana", "APPLE"}) {
        EXPECT_EQ(Debug::getBuffer().find(secret), std::string::npos) << secret;
        EXPECT_EQ(Communications::lastResponse().find(secret), std::string::npos) << secret;
        EXPECT_EQ(Communications::prevResponse().find(secret), std::string::npos) << secret;
    }
}

TEST_F(ModelAccountTest, aRefusedDownloadRecordsItsConditionCodeAndCallsBackFalse)
{
    makeOnlineModel(sharedServer());
    // Must listen before the download starts, or the error event would be missed.
    EventLog events(*model, {QVEvents::EVENT_MODEL_COMM_ERROR});
    // No parent key is stored: "NONE" goes out, and the server refuses it.
    auto outcome = download();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(outcome->message, UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED);
    // Shows that the request did go out with the placeholder, so the refusal is the server's
    // answer and not a local check.
    EXPECT_NE(Communications::lastRequest().find(R"("parentEmail":"NONE")"), std::string::npos);
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_COMM_ERROR), 1);
    EXPECT_EQ(model->getCommErrorCommand(), "GETSUBINFO");
    EXPECT_EQ(model->getCommErrorDetail(), "CONDITION CODE: 1");
    EXPECT_EQ(model->getShortCommErrorDetail(), "CONDITION CODE: 1");

    // An address the server does not know gets condition code 2, where the missing key got 1. The
    // detail must be the new one, not the text left by the first refusal.
    ASSERT_TRUE(write("parentkey", "stranger@example.com"));
    outcome = download(true);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(model->getCommErrorDetail(), "CONDITION CODE: 2");
    // Two refused downloads have left no student row behind.
    EXPECT_EQ(sql("SELECT count(*) FROM student"), "0");
}

TEST_F(ModelAccountTest, offlineTheDownloadFailsAtOnceWithoutARequest)
{
    makeOfflineModel();
    // Even a forced download must not send anything while offline. The empty last request below is
    // the proof.
    auto outcome = download(true);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(outcome->message, UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED);
    EXPECT_EQ(Communications::lastRequest(), "");
}

// A stored student id beyond an int is no id: wrapped into an int it would
// sign Ben in as Ann.
TEST_F(ModelAccountTest, aStoredStudentIdBeyondAnIntSignsNoOneIn)
{
    downloadedAccount(sharedServer());
    model->setIsForcedOffline(true);
    // Cut down to 32 bits, 4294967307 (2^32 + 11) and -4294967285 (-2^32 + 11) both become 11,
    // Ann's id. The largest 64-bit value becomes -1.
    for (const char* id : {"4294967307", "-4294967285", "9223372036854775807"}) {
        SCOPED_TRACE(id);
        sql(std::string("UPDATE student SET id = ") + id + " WHERE firstname = 'Benjamin'");
        EXPECT_EQ(login("Ben", "banana"), -1);
        // The bad id in Ben's row must not keep other students from signing in.
        EXPECT_EQ(login("Ann", "apple"), 11);
    }
}

TEST_F(ModelAccountTest, theOfflineLessonsRecordBelongsToTheStudentWhoLoggedInLast)
{
    downloadedAccount(sharedServer());
    model->setIsForcedOffline(true);
    ASSERT_EQ(login("Ben", "banana"), 12);
    // Four registrations leave two entries: 7 is added once, its repeat and the quiz with the same
    // number add nothing, and 9 is the second.
    model->registerOfflineProblem(LessonInfo(7, "lesson"));
    model->registerOfflineProblem(LessonInfo(7, "lesson"));
    model->registerOfflineProblem(LessonInfo(7, "quiz")); // one number space
    model->registerOfflineProblem(LessonInfo(9, "lesson"));
    EXPECT_EQ(model->getOfflineLessonsWorkVO().getLessonsNum(), 2);
    // The key is written some time after the call, so the read is repeated until the text is
    // there. The student's name is part of the key, which keeps the records of two students on one
    // device apart.
    EXPECT_TRUE(settle([&] { return read("Ben@offlinelessonsstarted") == R"({"lessons":[7,9]})"; }));

    ASSERT_EQ(login("Ann", "apple"), 11);
    EXPECT_EQ(model->getOfflineLessonsWorkVO().getLessonsNum(), 0) << "Ann has no record of her own";
    model->registerOfflineProblem(LessonInfo(7, "lesson"));
    EXPECT_TRUE(settle([&] { return read("Ann@offlinelessonsstarted") == R"({"lessons":[7]})"; }));

    ASSERT_EQ(login("Ben", "banana"), 12);
    // Ann's work in between replaced the record in memory, so this text can only have come back
    // from Ben's own key.
    EXPECT_EQ(model->getOfflineLessonsWorkVO().toJSONString(), R"({"lessons":[7,9]})");

    // Online the record is not extended, and a reset empties it and its key.
    model->setIsForcedOffline(false);
    // Lesson 3 is new to the record, so its absence below shows that registering while online
    // added nothing.
    model->registerOfflineProblem(LessonInfo(3, "lesson"));
    EXPECT_FALSE(model->getOfflineLessonsWorkVO().checkLesson(3));
    model->resetOfflineLessonsWorkVO();
    EXPECT_EQ(model->getOfflineLessonsWorkVO().getLessonsNum(), 0);
    EXPECT_TRUE(settle([&] { return read("Ben@offlinelessonsstarted") == "NONE"; }));
    // The reset belongs to the student who is logged in. Ann's key keeps its text.
    EXPECT_EQ(read("Ann@offlinelessonsstarted"), R"({"lessons":[7]})");
}

TEST_F(ModelAccountTest, preferencesAreStoredLocallyAndSentEscaped)
{
    // A peer of its own, because this test saves preferences on the server and the shared one
    // would keep them.
    ServerPeer peer;
    downloadedAccount(peer);
    auto ann = student(11);
    ASSERT_TRUE(ann);
    model->getStudentSubscriptionData()->setLoggedInStudent(ann);

    // Plain text that merely holds "7B" is still escaped for the server.
    UserPreference prefs = model->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    prefs.setWallpapersAllowed("simple");
    // An escaped JSON object begins with %7B. A text with these two characters but no percent sign
    // must not pass for one that is escaped already.
    prefs.setParentchangeitems("hint 7B");
    // The record gets plain JSON here, while the later saves give it the encoded form. The device
    // stores the text as it was given, and the server gets the encoded text.
    ann->preferencesRawData = prefs.getJSON();
    std::optional<bool> replied;
    std::string storedWhenReplied;
    model->updatePreferences(*ann, [&](const Json* reply) {
        replied = reply && reply->value("success", false);
        // Read inside the callback, so it catches the row at the very moment the save is told, not
        // after later turns of the loop.
        storedWhenReplied = sql("SELECT app_prefs, app_sync FROM subscriptions WHERE id = 201");
    });
    ASSERT_TRUE(settle([&] { return replied.has_value(); }, 5000));
    EXPECT_EQ(replied, true);
    // The save puts a stamp on the record, and the same number is expected in the row's app_sync
    // below.
    EXPECT_GT(ann->prefSyncID, 0);
    EXPECT_EQ(peer.query("SELECT app_prefs FROM subscription WHERE id = 201"), prefs.getEncodedJSON());
    EXPECT_EQ(storedWhenReplied, prefs.getJSON() + "|" + NumberText::format(ann->prefSyncID))
        << "told done before the device held it";

    // Offline nothing is sent, and done is told only once the row is on the
    // device (a kill just after a save told done must not lose it): each of a
    // quick run of saves finds its own text in the file when it is told.
    model->setIsForcedOffline(true);
    // Kept for comparison: if this text is still the last request after the offline saves, nothing
    // was sent.
    const std::string lastRequest = Communications::lastRequest();
    std::vector<std::string> told;
    std::vector<std::string> saved;
    std::vector<const Json*> replies;
    // The three saves start without the loop turning between them, so they are all outstanding at
    // once.
    for (const char* wallpaper : {"none", "WP3", "WP5"}) {
        prefs.setWallpapersAllowed(wallpaper);
        ann->preferencesRawData = prefs.getEncodedJSON();
        saved.push_back(prefs.getEncodedJSON());
        model->updatePreferences(*ann, [&](const Json* reply) {
            replies.push_back(reply);
            told.push_back(sql("SELECT app_prefs FROM subscriptions WHERE id = 201"));
        });
        // Checked in each round, so neither this save's callback nor an earlier one's may run
        // inside the call.
        EXPECT_TRUE(told.empty()) << "told within the call, before the write";
    }
    ASSERT_TRUE(settle([&] { return told.size() == saved.size(); }, 5000));
    // A null reply means that no server was asked. It still counts as an answer, and one comes for
    // each save.
    EXPECT_EQ(replies, (std::vector<const Json*>(saved.size(), nullptr)));
    // Equal lists mean that each callback read its own text: for the second save "WP3", neither
    // the "none" before it nor the "WP5" after it.
    EXPECT_EQ(told, saved);
    EXPECT_EQ(Communications::lastRequest(), lastRequest);
    // The loop left prefs at "WP5". Going back to the first choice makes the device's last text
    // differ from the "simple" the server holds, so the download below has something it could
    // overwrite.
    prefs.setWallpapersAllowed("none");
    ann->preferencesRawData = saved.front();
    bool last = false;
    model->updatePreferences(*ann, [&](const Json*) { last = true; });
    ASSERT_TRUE(settle([&] { return last; }, 5000));

    // The next account download keeps these newer local preferences.
    model->setIsForcedOffline(false);
    auto outcome = download();
    ASSERT_TRUE(outcome && outcome->ok);
    EXPECT_EQ(sql("SELECT app_prefs FROM subscriptions WHERE id = 201"), prefs.getEncodedJSON());
    ASSERT_TRUE(loadAccounts());
    model->getStudentSubscriptionData()->setLoggedInStudentByID(11);
    EXPECT_EQ(model->getStudentSubscriptionData()->getLoggedInStudentPreferences().wallpapersAllowed(), "none");
    model.reset(); // its connections to the peer close before the peer stops
}

// Online, the save is told done only once both the server and the device
// hold it: a device write still waiting for the file when the server's
// answer is in holds the telling back, and a write that fails is told as
// not done whatever the server said.
TEST_F(ModelAccountTest, anOnlineSaveIsToldDoneOnlyOnceTheDeviceHoldsIt)
{
    // Both rounds wait for the server's answer first. The slow write then ends well and the
    // failing one does not.
    for (bool writeFails : {false, true}) {
        SCOPED_TRACE(writeFails ? "the device write fails" : "the device write is slow");
        ServerPeer peer;
        downloadedAccount(peer);
        auto ann = student(11);
        ASSERT_TRUE(ann);
        model->getStudentSubscriptionData()->setLoggedInStudent(ann);
        UserPreference prefs = annsPrefs();
        // Each round picks its own wallpaper, so the text saved in the second cannot be taken for
        // what the first one left.
        prefs.setWallpapersAllowed(writeFails ? "WP3" : "WP5");
        ann->preferencesRawData = prefs.getEncodedJSON();
        // Taken before the save, to show that a failed write leaves the row as it was.
        const std::string before = devicePrefs();

        // Another connection holds the file, or the table refuses the change.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(storagePath("qv_PC.db").c_str(), &holder), SQLITE_OK);
        // The trigger is part of the file's schema, so it stops updates from the model's
        // connection too. The exclusive transaction locks the whole file until its holder lets go.
        const char* hold = writeFails ? "CREATE TRIGGER refuse BEFORE UPDATE ON subscriptions "
                                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;"
                                      : "BEGIN EXCLUSIVE;";
        ASSERT_EQ(sqlite3_exec(holder, hold, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder);

        // The log is the process's: an earlier server's lines count too.
        const int taken = peer.served("save_preferences") + 1;
        std::optional<bool> done;
        model->updatePreferences(*ann, [&](const Json* reply) { done = reply && reply->value("success", false); });
        // The server's answer comes in with the clock held: the device's
        // retries, on the clock, are still waiting for the file.
        for (int i = 0; i < 30000 && (peer.served("save_preferences") < taken || Communications::requestsInFlight() > 0);
             ++i) {
            // pump handles what has arrived without moving the clock, and the real millisecond
            // gives the server time to work. The loop goes on until no request is in flight, since
            // the server may count the save before its answer is back.
            loop.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(peer.served("save_preferences"), taken) << "the server took the save";
        ASSERT_EQ(Communications::requestsInFlight(), 0) << "its answer is in";
        if (!writeFails) {
            EXPECT_FALSE(done.has_value()) << "told before the device holds it";
            // Gives the file free. The settle that follows moves the clock, and a waiting retry
            // can then write the row.
            ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_TRUE(settle([&] { return done.has_value(); }, 5000));
        if (writeFails) {
            EXPECT_EQ(done, false) << "a save the device does not hold is not done";
            EXPECT_EQ(devicePrefs(), before);
            // The trigger would stay in the file after this connection closes, so it has to be
            // dropped.
            ASSERT_EQ(sqlite3_exec(holder, "DROP TRIGGER refuse;", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            EXPECT_EQ(done, true);
            EXPECT_EQ(devicePrefs(), prefs.getEncodedJSON());
        }
        sqlite3_close(holder);
        model.reset(); // its connections to the peer close before the peer stops
    }
}

// A choice the server has not taken stays the device's until it has: a
// wallpaper chosen offline, and a sticker switched off while the server
// refused the send and again at the next start. Each goes at every online
// start until taken, and the start after that still shows it on both sides.
struct NotTakenCase {
    const char* name;
    // True saves with the model forced offline, false saves online while the peer refuses the
    // command.
    bool offline;
    int refusedStarts; // starts at which the server still refuses
    // Makes the choice in the given preferences. They must not hold it beforehand, which the test
    // asserts.
    std::function<void(UserPreference&)> choose;
    // Tells whether preferences show the choice. It is applied to the server's text and to the
    // student's record alike.
    std::function<bool(const UserPreference&)> holds;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const NotTakenCase& c, std::ostream* os) { *os << c.name; }

// Joins the account helpers with a parameter, so each case runs as a test with a fixture of its
// own.
class PreferencesNotTakenTest : public ModelAccountTest, public ::testing::WithParamInterface<NotTakenCase> {};

TEST_P(PreferencesNotTakenTest, areSentAtTheNextStartAndKept)
{
    const auto& c = GetParam();
    ServerPeer peer;
    downloadedAccount(peer);
    auto ann = student(11);
    ASSERT_TRUE(ann);
    model->getStudentSubscriptionData()->setLoggedInStudent(ann);
    if (c.offline)
        model->setIsForcedOffline(true);
    else
        peer.refuse({"save_preferences"});
    UserPreference prefs = annsPrefs();
    // If the account came with the choice already made, the later checks would pass without
    // proving anything.
    ASSERT_FALSE(c.holds(prefs));
    c.choose(prefs);
    ann->preferencesRawData = prefs.getEncodedJSON();
    bool answered = false;
    model->updatePreferences(*ann, [&](const Json*) { answered = true; });
    // Only the fact of an answer counts here. What the callback is told differs between offline
    // and refused.
    ASSERT_TRUE(settle([&] { return answered; }, 5000));
    ASSERT_TRUE(settle([&] { return devicePrefs() == prefs.getEncodedJSON(); }));
    EXPECT_FALSE(c.holds(UserPreference::fromURLEncodedJSON(serverPrefs(peer))));
    EXPECT_EQ(peer.served("save_preferences", "refused"), c.offline ? 0 : 1);

    // The number of the first start at which the server takes the save. The wallpaper case has no
    // refused start, so taken is 1 and the loop runs starts 1 and 2. The sticker case has one, so
    // taken is 2 and it runs 1 to 3. The extra start shows that the choice lasts.
    const int taken = c.refusedStarts + 1;
    for (int start = 1; start <= taken + 1; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start == taken && !c.offline)
            peer.refuse({});
        // A failed ASSERT inside the helper returns only from the helper. This wrapper ends the
        // test as well, so the checks below do not run on a model that was not loaded.
        ASSERT_NO_FATAL_FAILURE(startAgainOnline(peer));
        if (start < taken) {
            // The first save was refused once and each start so far adds one more, so the count is
            // 2 after start 1. The wait is needed because the send may come after the account has
            // been loaded.
            EXPECT_TRUE(settle([&] { return peer.served("save_preferences", "refused") == 1 + start; }, 5000));
            EXPECT_FALSE(c.holds(UserPreference::fromURLEncodedJSON(serverPrefs(peer))));
        } else {
            EXPECT_TRUE(settle([&] { return c.holds(UserPreference::fromURLEncodedJSON(serverPrefs(peer))); }, 5000))
                << serverPrefs(peer);
        }
        // The download brings the server's text, which at a refused start is still the old one.
        // The device's row must keep the choice all the same.
        EXPECT_EQ(devicePrefs(), prefs.getEncodedJSON());
        EXPECT_TRUE(c.holds(annsPrefs())) << "the student's record after the load";
    }
    EXPECT_EQ(peer.served("save_preferences"), 1) << "sent at each online start until taken, then no more";
    model.reset();
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Choices, PreferencesNotTakenTest,
    ::testing::Values(NotTakenCase{"wallpaperChosenOffline", true, 0, [](UserPreference& p) { p.setWallpaper("WP7"); },
                          [](const UserPreference& p) { return p.wallpaper() == "WP7"; }},
        NotTakenCase{"stickerOffWhileTheServerRefused", false, 1, [](UserPreference& p) { p.stickerOff(4); },
            [](const UserPreference& p) {
                // Held in a local so that begin and end belong to the same container.
                auto off = p.stickersOff();
                return std::find(off.begin(), off.end(), 4) != off.end();
            }}),
    [](const ::testing::TestParamInfo<NotTakenCase>& info) { return std::string(info.param.name); });

// The parent's save keeps the new text on the device only once the server
// took it; offline or refused, the row and the student's record keep the
// stored text, so device and server still agree.
struct ParentSaveCase {
    // With both flags false the server takes the save. No case sets both.
    const char* name;
    bool offline;
    bool refused;
};
void PrintTo(const ParentSaveCase& c, std::ostream* os) { *os << c.name; }

class ParentPreferencesSaveTest : public ModelAccountTest, public ::testing::WithParamInterface<ParentSaveCase> {};

TEST_P(ParentPreferencesSaveTest, changesTheDeviceOnlyOnceTheServerTookIt)
{
    const auto& c = GetParam();
    // Only the case that is neither offline nor refused is taken, and this one value decides which
    // set of results is expected.
    const bool taken = !c.offline && !c.refused;
    ServerPeer peer;
    downloadedAccount(peer);
    auto ann = student(11);
    ASSERT_TRUE(ann);
    // The row and the record are noted before the edit, since both must be back at these texts
    // when the save is not taken.
    const std::string stored = devicePrefs();
    const std::string storedRecord = ann->preferencesRawData;
    if (c.offline)
        model->setIsForcedOffline(true);
    if (c.refused)
        peer.refuse({"save_preferences"});
    UserPreference prefs = annsPrefs();
    // Flipping the flag makes a change whatever value the account came with.
    prefs.setHintsAssignment(!prefs.hintsAssignment());
    // The record is edited before the call, so when the save is not taken the model has to put the
    // stored text back into it.
    ann->preferencesRawData = prefs.getEncodedJSON();
    std::optional<bool> success;
    model->updatePreferencesOnceTaken(ann, [&](const Json* reply) {
        // The reply is null when nothing was sent. Asking a JSON value that is not an object for a
        // key would throw, hence the check before it.
        success = reply && reply->is_object() && reply->value("success", false);
    });
    ASSERT_TRUE(settle([&] { return success.has_value(); }, 5000));
    EXPECT_EQ(*success, taken);
    // Leaves time for a late write to the row, so that "unchanged" below is more than "not changed
    // yet".
    run(200);
    if (taken) {
        EXPECT_EQ(devicePrefs(), prefs.getEncodedJSON());
        EXPECT_EQ(serverPrefs(peer), prefs.getEncodedJSON());
        // The server's stamp is cast to an integer so that both sides give the same text for the
        // same number.
        EXPECT_EQ(sql("SELECT app_sync FROM subscriptions WHERE id = 201"),
            peer.query("SELECT CAST(app_sync AS INTEGER) FROM subscription WHERE id = 201"))
            << "the same stamp on both sides";
    } else {
        EXPECT_EQ(devicePrefs(), stored);
        EXPECT_EQ(ann->preferencesRawData, storedRecord) << "the record has the stored text back";
        // Compares the decoded flag, since the question is whether device and server agree on the
        // setting.
        EXPECT_EQ(UserPreference::fromURLEncodedJSON(serverPrefs(peer)).hintsAssignment(),
            annsPrefs().hintsAssignment());
    }
    EXPECT_EQ(peer.served("save_preferences", "refused"), c.refused ? 1 : 0);
    model.reset();
}

INSTANTIATE_TEST_SUITE_P(Replies, ParentPreferencesSaveTest,
    ::testing::Values(ParentSaveCase{"offline", true, false}, ParentSaveCase{"refused", false, true},
        ParentSaveCase{"taken", false, false}),
    [](const ::testing::TestParamInfo<ParentSaveCase>& info) { return std::string(info.param.name); });

TEST_F(ModelAccountTest, theStudentsOnThisDeviceAreStoredAndTheFirstBecomesCurrent)
{
    downloadedAccount(sharedServer());
    auto accounts = model->getStudentSubscriptionData();
    auto ben = student(12);
    ben->onDevice = true;
    auto ann = student(11);
    // A student who is not on this device still gets a row, with ondevice 0.
    ann->onDevice = false;
    int calls = 0;
    model->saveStudentsOnDevice({ben, ann}, [&] { ++calls; });
    // The current student changes within the call, to the first in the list, while the table is
    // written later and told through the callback.
    EXPECT_EQ(model->id(), 12);
    EXPECT_EQ(accounts->loggedInStudent(), ben);
    ASSERT_TRUE(settle([&] { return calls == 1; }));
    EXPECT_EQ(sql("SELECT student_id, ondevice FROM deviceusers ORDER BY student_id"), "11|0;12|1");

    // While the parent is signed in the current student stays.
    model->setIsParentLoggedIn(true);
    // Ann alone would become current by the rule above, so the id staying at 12 shows that the
    // parent's sign-in prevents it.
    model->saveStudentsOnDevice({ann}, [&] { ++calls; });
    EXPECT_EQ(model->id(), 12);
    ASSERT_TRUE(settle([&] { return calls == 2; }));
    // An empty list has nothing to write, yet its callback must come, and only after the call has
    // returned.
    model->saveStudentsOnDevice({}, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "never within the call";
    ASSERT_TRUE(settle([&] { return calls == 3; }));
    // Lets a second callback for the same save show itself before the count is checked again.
    run(100);
    EXPECT_EQ(calls, 3);
}

TEST_F(ModelAccountTest, readerDataRoundTripsThroughItsEscapedRow)
{
    makeOfflineModel();
    // Kept apart from loaded, because an answer without data and no answer at all would both leave
    // loaded empty.
    bool answered = false;
    std::optional<Json> loaded;
    auto load = [&] {
        answered = false;
        model->loadEBook("11", [&](const Json* data) {
            answered = true;
            // The JSON is copied inside the callback, so the test does not depend on how long the
            // pointer stays valid.
            loaded = data ? std::optional<Json>(*data) : std::nullopt;
        });
        settle([&] { return answered; });
    };
    load();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(loaded.has_value()) << "no row yet";

    // Both kinds of quotes and characters outside ASCII are the ones likely to break in an SQL
    // text or in escaping.
    Json data = {{"zoom", 1.5}, {"note", "it's \"quoted\" \u00e9\u2713"}, {"highlights", {1, 2, 3}}};
    model->saveEBook("11", data);
    // No callback is waited for after the save, so this load also shows that a read started later
    // sees the earlier write.
    load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, data);
    const std::string row = sql("SELECT data FROM ebook WHERE userID = '11'");
    // The row starts with the escaped brace and holds no bare quote, so the whole text was
    // escaped, not just a part.
    EXPECT_EQ(row.rfind("%7B", 0), 0u);
    EXPECT_EQ(row.find('"'), std::string::npos);

    // This row begins like a good one but decodes to "{broken", which is not JSON. The load must
    // still answer, with null.
    sql("UPDATE ebook SET data = '%7Bbroken'");
    load();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(loaded.has_value()) << "a damaged row opens the reader with its defaults";
}

TEST_F(ModelAccountTest, theParentPasswordIsCheckedOnlyAgainstOneAcceptedInThisRun)
{
    makeOnlineModel(sharedServer());
    // Before any password has been accepted, an empty one must not match the empty memory of it.
    EXPECT_FALSE(model->verifyParentPassword(""));
    EXPECT_FALSE(model->verifyParentPassword("sample-parent")) << "nothing was accepted yet";

    std::optional<Json> reply;
    model->commLoginParentByEmail("parent@example.com", "sample-parent", [&](const Json& r) { reply = r; });
    ASSERT_TRUE(settle([&] { return reply.has_value(); }, 5000));
    ASSERT_TRUE(reply->value("success", false));
    EXPECT_EQ(reply->value("parentkey", ""), "parent@example.com");
    // The test hands over the password itself once the server has accepted the login, and later
    // checks compare against it without a request.
    model->setLastParentPassword("sample-parent");

    EXPECT_TRUE(model->verifyParentPassword("sample-parent"));
    // A shorter text, a trailing blank and another letter case all fail. Unlike a student's
    // password, this one must match exactly.
    for (const char* wrong : {"", "sample-paren", "sample-parent ", "SAMPLE-PARENT"})
        EXPECT_FALSE(model->verifyParentPassword(wrong)) << wrong;
    EXPECT_EQ(Debug::getBuffer().find("sample-parent"), std::string::npos);
    EXPECT_EQ(Communications::lastRequest().find("sample-parent"), std::string::npos);
    // Makes sure the request searched above is the login itself, so the password's absence from it
    // means something.
    EXPECT_NE(Communications::lastRequest().find("loginparent"), std::string::npos);
}

TEST_F(ModelAccountTest, theBonusRoundResetNeedsWriteAccessToTheEnrolment)
{
    downloadedAccount(sharedServer());
    model->getStudentSubscriptionData()->getSubscriptionById(202)->pp = 2;
    std::optional<Json> refused;
    model->commResetBonusRound(12, 202, 1, [&](const Json& r) { refused = r; });
    // The refusal comes within the call, so there is no settle before this check.
    ASSERT_TRUE(refused.has_value());
    // The default is true, so a reply without the field would fail here instead of passing as a
    // refusal.
    EXPECT_FALSE(refused->value("success", true));
    EXPECT_EQ(Communications::lastRequest().find("resetBonusGrade"), std::string::npos);
    model->commResetBonusRound(12, 999, 1, [&](const Json& r) { refused = r; });
    EXPECT_EQ(Communications::lastRequest().find("resetBonusGrade"), std::string::npos) << "an unknown enrolment";

    std::optional<Json> reply;
    // Enrolment 201 was left as downloaded, and its request does go out. Only the sending is
    // checked, not what the server answers.
    model->commResetBonusRound(11, 201, 1, [&](const Json& r) { reply = r; });
    ASSERT_TRUE(settle([&] { return reply.has_value(); }, 5000));
    EXPECT_NE(Communications::lastRequest().find("resetBonusGrade"), std::string::npos);
}

TEST_F(ModelAccountTest, theWizardsRequestsReachTheServerAndARefreshLoadsTheNewStudent)
{
    ServerPeer peer;
    downloadedAccount(peer);
    auto accounts = model->getStudentSubscriptionData();
    // Holding the old record keeps its memory in use, so the new record cannot get the same
    // address and the comparison of pointers further down is sound.
    auto heldBefore = accounts->getStudentById(11);

    std::optional<Json> check;
    // A missing nickname goes out as an empty string, not as null or a left-out field.
    accounts->mayAssignStudent(203, "Cleo", std::nullopt, [&](const Json& r) { check = r; });
    ASSERT_TRUE(settle([&] { return check.has_value(); }, 5000));
    EXPECT_EQ((*check)["data"]["Message"], "NY");
    EXPECT_NE(Communications::lastRequest().find(R"("studentNickname":"")"), std::string::npos);

    std::optional<Json> created;
    // Takes enrolment 203, the one still free in the sample account. That is why no unassigned
    // subscription is left after the refresh.
    accounts->createStudent(203, "Cleo", "Sample", "", QVUtils::parseDate("2012-03-04"), "cherry", 2,
        [&](const Json& r) { created = r; });
    ASSERT_TRUE(settle([&] { return created.has_value(); }, 5000));
    ASSERT_TRUE(created->value("success", false)) << created->dump();
    const std::string message = (*created)["data"]["Message"].get<std::string>();
    // The new student's id follows the bar in the message.
    const int newId = std::stoi(message.substr(message.find('|') + 1));
    EXPECT_NE(Communications::lastRequest().find(R"("dob":"2012-03-04")"), std::string::npos);
    EXPECT_EQ(Communications::lastRequest().find("cherry"), std::string::npos);

    std::optional<std::pair<bool, std::string>> refreshed;
    // Does the download and the load in one call, so the new student can be looked up as soon as
    // it has answered.
    accounts->refreshDataFromServer([&](bool ok, const std::string& m) { refreshed = std::make_pair(ok, m); });
    ASSERT_TRUE(settle([&] { return refreshed.has_value(); }, 5000));
    EXPECT_TRUE(refreshed->first);
    ASSERT_TRUE(accounts->getStudentById(newId));
    EXPECT_EQ(accounts->getStudentById(newId)->subscriptionId, 203);
    EXPECT_TRUE(accounts->getUnassignedSubscriptions().empty());
    EXPECT_NE(accounts->getStudentById(11), heldBefore) << "a load makes new records";
    // The password chosen in the wizard works for sign-in on this device after the refresh.
    EXPECT_EQ(login("Cleo", "cherry"), newId);
    model.reset(); // its connections to the peer close before the peer stops
}

TEST_F(ModelAccountTest, logRecordsCarryTheAccountAndReachTheServerWithoutPasswords)
{
    ServerPeer peer;
    downloadedAccount(peer);
    // The record's user name, student and enrolment come from the student logged in here, and its
    // e-mail from the stored parent key.
    ASSERT_EQ(login("Ann", "apple"), 11);
    std::optional<bool> stored;
    model->sendLog("failed to save answer on device", "row 7", [&](bool ok) { stored = ok; }, 103);
    ASSERT_TRUE(settle([&] { return stored.has_value(); }));
    EXPECT_EQ(stored, true);
    // Stored, then uploaded at once (online) and deleted once the server took it.
    ASSERT_TRUE(settle([&] { return !peer.query("SELECT logDescription FROM log").empty(); }, 5000));
    // The local row goes only after the server has the record, so this is awaited separately from
    // the server's row.
    ASSERT_TRUE(settle([&] { return sql("SELECT count(*) FROM log") == "0"; }));
    const std::string onServer =
        peer.query("SELECT logCode, username, parentEmail, studentID, subscriptionID FROM log");
    EXPECT_EQ(onServer, "103|Ann|parent@example.com|11|201");
    const std::string description = peer.query("SELECT logDescription FROM log");
    // The description joins the text, the detail and the last request. Since requests are copied
    // into it, the search for passwords below matters.
    EXPECT_EQ(description.rfind("failed to save answer on device|row 7|lastRequest:", 0), 0u) << description;
    for (const char* secret : {"apple", "banana"})
        EXPECT_EQ(description.find(secret), std::string::npos) << secret;

    // Code 90 is not stored while server logging is off in this build.
    std::optional<bool> dropped;
    model->sendLog("comm error", "x", [&](bool ok) { dropped = ok; });
    ASSERT_TRUE(settle([&] { return dropped.has_value(); }));
    // A record that is dropped is still answered, with false, so a caller waiting for the callback
    // does not hang.
    EXPECT_EQ(dropped, Config::USE_LOGGING);
    model.reset();
}

TEST_F(ModelAccountTest, theStudentBeingAddedInTheWizard)
{
    makeOfflineModel();
    model->setNewStudentNames("Cleo", "Doe", "");
    model->setStudentGender(2);
    model->setStudentPassword("cherry");
    model->setSetupStudentId(21);
    model->setSetupSubscriptionId(203);
    // With an empty nickname the first name stands in for it. The second call shows that a given
    // nickname is used as it is.
    EXPECT_EQ(model->newStudentNickName(), "Cleo");
    model->setNewStudentNames("Cleo", "Doe", "Cee");
    EXPECT_EQ(model->newStudentNickName(), "Cee");
    model->clearNewStudent();
    EXPECT_EQ(model->newStudentFirstName(), std::nullopt);
    EXPECT_EQ(model->newStudentPassword(), std::nullopt);
    EXPECT_EQ(model->newStudentGender(), 0);
    EXPECT_EQ(model->setupSubscriptionId(), 0);
    // Clearing empties the names, password, gender and enrolment but leaves the student id, so
    // code that needs it gone must set it itself.
    EXPECT_EQ(model->setupStudentId(), 21);
}

} // namespace
