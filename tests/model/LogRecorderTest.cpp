/*
 * Tests how LogRecorder makes, stores and uploads log records. Most tests give it an in-memory
 * store that answers on the run loop and can be told to fail, with a capture server as the peer;
 * the last test uses the SQLite store and the course server. An upload reads the first row, sends
 * it, deletes it once accepted and reads again, until the store is empty or a step fails. Answers
 * from the store arrive only when a test turns the loop, through waitFor, settle or pump.
 */
#include <gtest/gtest.h>

#include <map>

#include "GatewayFixtures.h"
#include "model/ILogStore.h"
#include "model/LocalLogStore.h"
#include "model/LogRecorder.h"
#include "model/sqlite/LocalDatabaseTestSupport.h"
#include "testing/Debug.h"
#include "utils/TimeStamp.h"

namespace qv::gatewaytest {
namespace {

// Rows kept in id order; every answer comes at the loop's next turn.
class FakeLogStore : public ILogStore {
public:
    // The loop is kept by reference and must outlive the store.
    explicit FakeLogStore(platform::RunLoop& loop) : _loop(loop) {}

    void saveLog(const LogData& log, Done done) override
    {
        // Noted when the call is made, not when it is answered, so calls shows the order in which
        // the recorder asked.
        calls.push_back("save");
        // The record and the callback are captured by value because the caller's own may be gone
        // by the time the loop runs this.
        _loop.post([this, log, done] {
            if (failSave)
                return done(false);
            char id[16];
            // The zero padding makes the map's string order equal the order of saving: "000002"
            // sorts before "000010", while "2" would sort after "10".
            std::snprintf(id, sizeof id, "%06d", _nextId++);
            rows[id] = Json{{"id", id}, {"logCode", log.logCode}, {"logDescription", log.logDescription},
                {"username", log.username}, {"parentEmail", log.parentEmail}, {"studentID", log.studentID},
                {"subscriptionID", log.subscriptionID}, {"lti", log.lti}, {"eventDate", log.eventDate},
                {"client", log.client()}};
            done(true);
        });
    }
    void getFirstLog(RowDone done) override
    {
        calls.push_back("read");
        _loop.post([this, done] {
            if (failRead)
                return done(false, nullptr);
            // An empty store is a successful read with a null row; a failed read passes false. The
            // recorder has to tell the two apart by the flag.
            if (rows.empty())
                return done(true, nullptr);
            // The callback gets a pointer to this local copy, valid only until it returns.
            Json row = rows.begin()->second;
            done(true, &row);
        });
    }
    void deleteLog(const std::string& id, Done done) override
    {
        calls.push_back("delete:" + id);
        _loop.post([this, id, done] {
            if (failDelete)
                return done(false);
            // Erasing an id that is not there still counts as success.
            rows.erase(id);
            done(true);
        });
    }

    // Stores n records of code 103 with these descriptions, directly.
    void seed(const std::vector<std::string>& descriptions)
    {
        // Goes through saveLog, so failSave must be off. Ids go on counting from earlier saves,
        // even after a test has cleared rows.
        for (const auto& d : descriptions) {
            LogData log;
            log.logCode = "103";
            log.logDescription = d;
            saveLog(log, [](bool) {});
        }
        // The saves are only queued until the loop is pumped. The call list is cleared afterwards,
        // so that a test sees nothing but the recorder's own calls.
        _loop.pump();
        calls.clear();
    }

    std::map<std::string, Json> rows;
    std::vector<std::string> calls;
    // These flags are read when the queued answer runs, so one set after the call but before the
    // next turn still takes effect.
    bool failSave = false;
    bool failRead = false;
    bool failDelete = false;

private:
    platform::RunLoop& _loop;
    int _nextId = 1;
};

class LogRecorderTest : public GatewayTest {
protected:
    LogRecorder::Context context()
    {
        LogRecorder::Context c;
        // Reads the fixture's flag at the time of asking, so a test can go offline after the
        // recorder was made.
        c.isOnline = [this] { return online; };
        return c;
    }
    // The descriptions of the log records the peer received.
    std::vector<std::string> uploaded() const
    {
        std::vector<std::string> out;
        // cmd() is empty for a request without decoded JSON, so a matching command means that
        // r.json holds a value.
        for (const auto& r : peer.commands())
            if (r.cmd() == "send_debug_log")
                out.push_back(r.json->value("logDescription", ""));
        return out;
    }
    // Runs an upload to its end; the number of times the callback was called.
    int uploadToTheEnd(LogRecorder& recorder)
    {
        int ends = 0;
        // The end of a run is reported as false even when all records went up, so callers learn
        // from it that the run is over, not how it went.
        recorder.uploadLogs([&](bool result) {
            EXPECT_FALSE(result);
            ++ends;
        });
        EXPECT_TRUE(waitFor([&] { return ends > 0; }));
        // One more pump after the first end gives a wrongly repeated callback the chance to show
        // in the count.
        loop.pump();
        return ends;
    }

    CaptureServer peer;
    // The loop is a member of the base fixture, so it is constructed before this store and
    // destroyed after it.
    FakeLogStore store{loop};
    bool online = true;
};

// ---- Making records

TEST_F(LogRecorderTest, withServerLoggingOffOnlyCode103IsStored)
{
    // The recorder below gets no Switches, and the expectations hold only for a build with server
    // logging off.
    ASSERT_FALSE(Config::USE_LOGGING);
    LogRecorder recorder(store, context());
    Debug::clearBuffer();
    std::vector<bool> outcomes;
    recorder.sendLog("comm error", "the detail", [&](bool ok) { outcomes.push_back(ok); });
    // Checked without turning the loop: the refusal is reported from within sendLog itself.
    ASSERT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(store.calls.empty());
    EXPECT_NE(Debug::getBuffer().find("QVModel:sendLog> [server logging is off] comm error|the detail"),
        std::string::npos);

    // Offline, so that the stored record stays in the store to be looked at instead of being
    // uploaded at once.
    online = false;
    recorder.sendLog("failed to save answer on device", "x", [&](bool ok) { outcomes.push_back(ok); },
        LoggingCodes::A3_ERROR_LOG);
    ASSERT_TRUE(waitFor([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(outcomes[1]);
    ASSERT_EQ(store.rows.size(), 1u);
    EXPECT_EQ(store.rows.begin()->second["logCode"], "103");
}

TEST_F(LogRecorderTest, beforeAnyRequestTheHistoryPartsAreEmptyAndOnlyCodeDescriptionDateAndClientAreSet)
{
    LogRecorder recorder(store, context());
    double before = TimeStamp::now();
    LogData log = recorder.makeRecord("MISSING ASSET", "lesson 3", 90);
    double after = TimeStamp::now();
    EXPECT_EQ(log.logCode, "90");
    EXPECT_EQ(log.logDescription, "MISSING ASSET|lesson 3|lastRequest:|lastResponse:|prevRequest:|prevResponse:");
    double date = std::stod(log.eventDate);
    // The date is a whole number while the clock readings may have fractions, so the bounds are
    // widened to whole numbers. With readings of 1000.7 and 1000.9, both 1000 and 1001 pass.
    EXPECT_GE(date, std::floor(before));
    EXPECT_LE(date, std::ceil(after));
    EXPECT_EQ(log.eventDate.find('.'), std::string::npos);
    for (const std::string* field : {&log.username, &log.parentEmail, &log.studentID, &log.subscriptionID, &log.lti})
        EXPECT_EQ(*field, "");
    // rfind with position 0 can match only at the start, so this is a prefix test; the text is
    // printed on failure because the rest of it is not checked.
    EXPECT_EQ(log.client().rfind("[native] PC v4.0.889,", 0), 0u) << log.client();
}

TEST_F(LogRecorderTest, repliesAreCutTo3200CharactersAndRequestsAreWrittenWhole)
{
    useServer(peer.url());
    const std::string longData(5000, 'r');
    peer.setReplier([&](const CaptureServer::Request& r, httplib::Response& res) {
        res.set_content(encodeReply({{"command", r.cmd()}, {"success", true}, {"data", longData}}), "text/plain");
    });
    std::vector<Json> replies;
    Communications::verifyEtags(std::string(5000, 'a'), collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    // Sent only after the first reply has arrived, so that the login becomes the last exchange and
    // the etag check the previous one.
    Communications::loginParentByEmail("p@example.com", "hunter2", collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));

    LogRecorder recorder(store, context());
    LogData log = recorder.makeRecord("comm error", "m", 90);
    const std::string expected = "comm error|m|lastRequest:" + Communications::lastRequest()
        + "|lastResponse:" + Communications::lastResponse().substr(0, 3200)
        + "|prevRequest:" + Communications::prevRequest()
        + "|prevResponse:" + Communications::prevResponse().substr(0, 3200);
    EXPECT_EQ(log.logDescription, expected);
    // Guards the test itself: with a reply of 3200 characters or fewer the cut would change
    // nothing and the comparison above would prove little.
    EXPECT_GT(Communications::lastResponse().size(), 3200u);
    EXPECT_GT(Communications::prevRequest().size(), 5000u);
    EXPECT_NE(log.logDescription.find(std::string(5000, 'a')), std::string::npos);
    // Requests go into the record whole, so this also shows that the history does not keep the
    // login password in clear.
    EXPECT_EQ(log.logDescription.find("hunter2"), std::string::npos);
}

TEST_F(LogRecorderTest, theUserFieldsFollowTheAccountDataTheLoginAndTheLessonShown)
{
    struct Case {
        std::optional<std::string> email;
        std::optional<LogRecorder::LoggedInStudent> student;
        std::optional<std::string> shown;
        std::optional<std::string> active;
        std::string expected; // email|user|student|subscription|lti
    };
    const LogRecorder::LoggedInStudent ann{"Ann", 11, 201};
    // Without account data all five fields stay empty, whatever else is known. With an email but
    // no student, only the email is set. Once both are there, the lti is that of the shown problem
    // if there is one, otherwise the active grade's, otherwise empty.
    const std::vector<Case> cases = {
        {std::nullopt, ann, "QV.PC.L001.P01", "QV.PC.L001", "||||"},
        {"p@x.org", std::nullopt, "QV.PC.L001.P01", "QV.PC.L001", "p@x.org||||"},
        {"p@x.org", ann, "QV.PC.L001.P01", "QV.PC.L001", "p@x.org|Ann|11|201|QV.PC.L001.P01"},
        {"p@x.org", ann, std::nullopt, "QV.PC.L002", "p@x.org|Ann|11|201|QV.PC.L002"},
        {"p@x.org", ann, std::nullopt, std::nullopt, "p@x.org|Ann|11|201|"},
    };
    for (const auto& c : cases) {
        LogRecorder::Context ctx = context();
        ctx.parentEmail = [&] { return c.email; };
        ctx.loggedInStudent = [&] { return c.student; };
        ctx.shownProblemLti = [&] { return c.shown; };
        ctx.activeGradeLti = [&] { return c.active; };
        LogRecorder recorder(store, ctx);
        LogData log = recorder.makeRecord("c", "m", 90);
        EXPECT_EQ(log.parentEmail + "|" + log.username + "|" + log.studentID + "|" + log.subscriptionID + "|" + log.lti,
            c.expected);
    }
}

TEST_F(LogRecorderTest, failedDownloadsMakeOneRecordAndNoneForAnEmptyList)
{
    // Offline keeps the row in the store for inspection, and logging is switched on because code
    // 90 would otherwise not be stored.
    online = false;
    LogRecorder::Switches on;
    on.useLogging = true;
    LogRecorder recorder(store, context(), on);
    recorder.logFailedDownloads({});
    EXPECT_TRUE(store.calls.empty());
    recorder.logFailedDownloads({"lesson001/a.swf", "lesson001/b.mp3"});
    ASSERT_TRUE(waitFor([&] { return store.rows.size() == 1; }));
    const Json& row = store.rows.begin()->second;
    EXPECT_EQ(row["logCode"], "90");
    // Only the start is compared, since the request history follows the comma-separated names.
    EXPECT_EQ(row["logDescription"].get<std::string>().rfind("FAILED DOWNLOADS|lesson001/a.swf,lesson001/b.mp3|", 0),
        0u);
}

// ---- Uploads

TEST_F(LogRecorderTest, uploadSendsTheRecordsOneAtATimeOldestFirstAndDeletesEachAccepted)
{
    useServer(peer.url());
    store.seed({"one", "two", "three"});
    LogRecorder recorder(store, context());
    EXPECT_EQ(uploadToTheEnd(recorder), 1);
    EXPECT_EQ(uploaded(), (std::vector<std::string>{"one", "two", "three"}));
    // Each delete comes before the next read, otherwise the same first row would be read and sent
    // again. The fourth read finds the store empty and ends the run.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"read", "delete:000001", "read", "delete:000002", "read",
                               "delete:000003", "read"}));
    EXPECT_TRUE(store.rows.empty());
    EXPECT_FALSE(recorder.uploading());
    // The record as stored goes up with a client of the running build.
    auto sent = peer.commands().front().json;
    EXPECT_EQ(sent->at("logCode"), "103");
    EXPECT_EQ(sent->at("client"), LogData().client());
}

// Whatever stops the run, the callback comes exactly once and the row survives for a later upload.
// The requests number tells how far a case gets: 0 stops before sending, 1 stops after the record
// went out.
TEST_F(LogRecorderTest, anUploadEndsWithTheRowKeptWhenOfflineRefusedOrUnreachable)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int requests;
    };
    const std::vector<Case> cases = {
        {"offline", [&] { online = false; }, 0},
        {"refused",
            [&] {
                peer.setReplier([](const CaptureServer::Request& r, httplib::Response& res) {
                    res.set_content(encodeReply({{"command", r.cmd()}, {"success", false}}), "text/plain");
                });
            },
            1},
        {"delete fails", [&] { store.failDelete = true; }, 1},
        {"read fails", [&] { store.failRead = true; }, 0},
        {"bad reply", [&] { peer.replyWith("not a reply"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one peer, so the switches, the replier and the rows are
        // set back before arrange() breaks one thing.
        online = true;
        store.failDelete = store.failRead = false;
        peer.setReplier(nullptr);
        useServer(peer.url());
        store.rows.clear();
        store.seed({"kept"});
        // The peer keeps its requests across cases, so only the difference belongs to this one.
        const size_t before = peer.commands().size();
        c.arrange();
        LogRecorder recorder(store, context());
        EXPECT_EQ(uploadToTheEnd(recorder), 1);
        EXPECT_EQ(peer.commands().size() - before, static_cast<size_t>(c.requests));
        EXPECT_EQ(store.rows.size(), 1u);
        // Holds for the offline case too: the store is read before the missing connection ends the
        // run.
        EXPECT_EQ(store.calls.front(), "read");
    }
}

TEST_F(LogRecorderTest, aRequestWithoutReplyEndsTheRunInsteadOfLeavingItWaiting)
{
    // Nothing listens on this port.
    useServer("http://127.0.0.1:1");
    store.seed({"kept"});
    LogRecorder recorder(store, context());
    EXPECT_EQ(uploadToTheEnd(recorder), 1);
    EXPECT_EQ(store.rows.size(), 1u);
    // The failed connection is also reported through the model lent to Communications in SetUp.
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].command, "send_debug_log");
    EXPECT_EQ(model.errors[0].shortDetail.rfind("IOERROR", 0), 0u);
    // A later run starts again from the same row.
    useServer(peer.url());
    // The same recorder is used again, which shows that the failed run did not leave it marked as
    // uploading.
    EXPECT_EQ(uploadToTheEnd(recorder), 1);
    EXPECT_EQ(uploaded(), std::vector<std::string>{"kept"});
}

TEST_F(LogRecorderTest, anUploadAskedForDuringARunJoinsIt)
{
    useServer(peer.url());
    store.seed({"a", "b"});
    LogRecorder recorder(store, context());
    int first = 0, second = 0;
    recorder.uploadLogs([&](bool) { ++first; });
    // The loop has not turned since the first call, so that run is still waiting for its first
    // read. Both callbacks are then called once when it ends, and "a" and "b" go up once instead
    // of twice.
    recorder.uploadLogs([&](bool) { ++second; });
    EXPECT_TRUE(recorder.uploading());
    ASSERT_TRUE(waitFor([&] { return first > 0 && second > 0; }));
    loop.pump();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(uploaded(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LogRecorderTest, withUploadsOffNothingIsReadOrSent)
{
    store.seed({"a"});
    LogRecorder::Switches off;
    off.uploadLogs = false;
    LogRecorder recorder(store, context(), off);
    std::vector<bool> outcomes;
    recorder.uploadLogs([&](bool ok) { outcomes.push_back(ok); });
    // No loop turn is needed here either: with uploads off, the callback is called before
    // uploadLogs returns.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(LogRecorderTest, aRecordStoredWhileOnlineIsUploadedAtOnce)
{
    useServer(peer.url());
    LogRecorder::Switches on;
    on.useLogging = true;
    LogRecorder recorder(store, context(), on);
    bool stored = false;
    recorder.sendLog("comm not success", "{}", [&](bool ok) { stored = ok; });
    // An empty store alone would not do, because it is empty before the save as well. Waiting for
    // uploading() to turn false lets the run finish its closing read.
    ASSERT_TRUE(waitFor([&] { return stored && store.rows.empty() && !recorder.uploading(); }));
    ASSERT_EQ(uploaded().size(), 1u);
    EXPECT_EQ(uploaded()[0].rfind("comm not success|{}|lastRequest:", 0), 0u);
}

// ---- On the course database, up to the course server

class LogRecordsOnTheCourseDatabase : public testsupport::CourseDatabaseFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its parts are there while
        // Communications and the settings are changed.
        CourseDatabaseFixture::SetUp();
        Communications::reset();
        Communications::links().lend(&model);
        ServerSettings::Overrides o;
        o.serverUrl = courseServer().url();
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    }
    void TearDown() override
    {
        Communications::reset();
        ServerSettings::reset();
        // Lets work still queued on the loop run before the base fixture is torn down.
        loop.pump();
        CourseDatabaseFixture::TearDown();
    }

    FakeModel model;
};

TEST_F(LogRecordsOnTheCourseDatabase, recordsOfOneMillisecondKeepDistinctIdsAndGoUpInOrder)
{
    openDatabase();
    LocalLogStore store(*db);
    // Offline while the records are made, so that all three are in the table together when their
    // ids are compared.
    bool online = false;
    LogRecorder::Context ctx;
    ctx.isOnline = [&] { return online; };
    LogRecorder recorder(store, ctx);

    // Marks the records of this run, so that the final comparison cannot match others in the
    // server's log.
    const std::string token = std::to_string(static_cast<long long>(TimeStamp::now()));
    int stored = 0;
    // The loop is not turned between the calls, so the three records can fall into the same
    // millisecond and the store has to keep their ids apart.
    for (const char* name : {"first", "second", "third"})
        recorder.sendLog("failed to save answer on device", name + token, [&](bool ok) { stored += ok; },
            LoggingCodes::A3_ERROR_LOG);
    ASSERT_TRUE(settle([&] { return stored == 3; }));
    const std::string ids = sql("SELECT group_concat(id, ',') FROM (SELECT id FROM log ORDER BY id)");
    std::vector<long long> values;
    for (size_t start = 0; start < ids.size();) {
        size_t comma = ids.find(',', start);
        // For the last id there is no comma; the count is then far too large and substr stops at
        // the end of the string. "5,6,7" gives 5, 6 and 7.
        values.push_back(std::stoll(ids.substr(start, comma - start)));
        start = comma == std::string::npos ? ids.size() : comma + 1;
    }
    ASSERT_EQ(values.size(), 3u);
    EXPECT_LT(values[0], values[1]);
    EXPECT_LT(values[1], values[2]);

    online = true;
    // The course server is shared by the tests of this process and may hold earlier records, so
    // the new ones are looked up from this index on.
    const size_t before = courseServer().logDescriptions().size();
    bool ended = false;
    recorder.uploadLogs([&](bool) { ended = true; });
    ASSERT_TRUE(settle([&] { return ended; }, 20000));
    EXPECT_EQ(sql("SELECT count(*) FROM log"), "0");
    auto descriptions = courseServer().logDescriptions();
    ASSERT_EQ(descriptions.size(), before + 3);
    const char* names[] = {"first", "second", "third"};
    // The server's log is listed by its own ids, so entry before + i must be the i-th record made
    // here if they went up in order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(descriptions[before + i].rfind("failed to save answer on device|" + std::string(names[i]) + token, 0),
            0u);
}

} // namespace
} // namespace qv::gatewaytest
