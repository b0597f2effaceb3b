/*
 * Tests the local course database from server reply to stored row: account saves, sign-in against
 * hashed passwords, and the course configuration tables. Two free functions build the input, and
 * the fixture's helpers run an operation, wait for its event and turn results into text to
 * compare. A save is announced before its check of kept password hashes is done, so tests that
 * look at a remade hash sign in first or poll the row. The configuration tests call rebuild before
 * they store anything in those tables.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "LocalDatabaseTestSupport.h"
#include "constants/QVEvents.h"
#include "model/data/Course.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/data/TableData.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/StudentPassword.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"

using namespace qv;
using L = qv::LocalDatabase;

namespace {

// A complete, successful reply: one parent, students 7 and 8, and enrolments 70 and 80. Student 7
// has an empty nickname, student 8 has a nickname and a password with non-ASCII letters, and
// enrolment 80 lacks several fields. Each call parses the text anew, so a test may change its copy
// freely.
Json accountReply()
{
    return Json::parse(R"({
        "success": true,
        "parentkey": "mom@example.com",
        "data": {
            "courseData": {"MinVersion": "4.0.800", "NewVersion": "4.0.889"},
            "parent": {"id": 3, "email": "mom@example.com", "magento_id": 11, "volusion_id": "-1",
                       "studentcount": 2, "newsubs": 0, "firstname": "Mary", "lastname": "O'Hara", "dev": 0},
            "students": [
                {"id": 7, "parent_id": 3, "firstname": "Ann", "nickname": "", "lastname": "O'Hara",
                 "password": "Secret1", "sex": 2, "dob": "2015-04-01"},
                {"id": 8, "parent_id": 3, "firstname": "Benjamin", "nickname": "Ben", "lastname": "O'Hara",
                 "password": "\u00dclk\u00fc", "sex": 1, "dob": "2013-09-09"}
            ],
            "subscriptions": [
                {"id": 70, "student_id": 7, "work": 1, "progress": 0.5, "unlock_stickers": 0.25,
                 "app_prefs": "%7Bserver%7D", "app_sync": 1000, "history": "", "pp": 1, "complete": 0},
                {"id": 80, "student_id": 8, "app_prefs": "", "app_sync": 0, "pp": 2, "complete": 1}
            ]
        }
    })");
}

// Builds the table through parseServerData, the way a downloaded one is read. Rows is set to an
// array from the start, so an empty list still gives an array and not a null.
TableData table(const std::string& name, std::initializer_list<const char*> rows)
{
    Json reply = {{"success", true}, {"data", {{"tableData", {{"TableName", name}, {"Rows", Json::array()}}}}}};
    for (const char* r : rows)
        reply["data"]["tableData"]["Rows"].push_back({{"r", r}});
    TableData data;
    data.parseServerData(reply);
    return data;
}

class LocalDatabaseAccountTest : public testsupport::CourseDatabaseFixture {
protected:
    void SetUp() override
    {
        CourseDatabaseFixture::SetUp();
        openDatabase();
    }

    void save(const Json& reply)
    {
        // A fatal assertion in a helper ends the helper, not the test that called it, so the test
        // goes on after a failed save.
        ASSERT_EQ(outcomeOf(*db, {L::EVENT_DOWNLOAD_SUBS, L::EVENT_DOWNLOAD_SUBS_FAIL},
                      [&] { db->saveDownloadSubscriptionsResponse(reply); }),
            L::EVENT_DOWNLOAD_SUBS);
    }

    // The ids that a login gives, "none" when nobody matched; read while its event is handled.
    std::string login(const std::string& name, const std::string& password)
    {
        // Doubles as the finished flag: it stays empty until the event comes, and a sign-in
        // without a match sets it to "none" so that the wait ends too.
        std::string ids;
        auto id = db->addEventListener(std::string(L::EVENT_LOGIN_STUDENT),
            [&](platform::Event&) { ids = db->getQueryResult() ? db->getQueryResult()->dump() : "none"; });
        db->loginStudent(name, password);
        EXPECT_TRUE(waitFor([&] { return !ids.empty(); }));
        // The listener writes to a local string by reference and must be gone before this function
        // returns; a later sign-in would otherwise write to a string that no longer exists.
        db->removeEventListener(id);
        loop.advance(50); // the pause after a high-priority statement
        return ids;
    }

    // Rebuilding answers with the same events as saving a table, so it is waited for here; a save
    // started too early could take this success for its own.
    void rebuild()
    {
        ASSERT_EQ(outcomeOf(*db, {L::EVENT_SAVE_CONFIG_TABLE_SUCCESS, L::EVENT_SAVE_CONFIG_TABLE_FAIL},
                      [&] { db->rebuildConfigTables(); }),
            L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    }

    // Returns the event's name instead of asserting success, so a test can also expect the
    // failure.
    std::string saveTable(const TableData& data)
    {
        return outcomeOf(*db, {L::EVENT_SAVE_CONFIG_TABLE_SUCCESS, L::EVENT_SAVE_CONFIG_TABLE_FAIL},
            [&] { db->saveTable(data); });
    }

    // Row counts of each result of a named batch, "none" for a result without rows.
    std::string resultSizes(std::string_view batch)
    {
        auto results = db->getBatchQueryResults(std::string(batch));
        // Keeps a batch that has not been stored apart from one whose results are empty.
        if (!results)
            return "no batch";
        std::string out;
        // A result carries its rows either as a JSON list or as a column table, and the count is
        // taken from the one present. Two results with 2 rows and no rows read "2,none".
        for (const auto& r : *results)
            out += (out.empty() ? "" : ",")
                + (!r.hasRows() ? std::string("none")
                                : std::to_string(r.rows ? r.rows->size() : r.table->rowCount()));
        return out;
    }

    // The rows of a result read as a table: "name=value" cells, rows apart by ";".
    static std::string tableText(const platform::SqlResult& r)
    {
        std::string out;
        if (!r.table)
            return "none";
        for (size_t row = 0; row < r.table->rowCount(); ++row) {
            out += row ? ";" : "";
            for (size_t i = 0; i < r.table->columns.size(); ++i) {
                // Whole numbers and strings are written out; a cell of another type, such as a
                // null, shows as "?".
                const auto& v = r.table->at(row, i);
                std::string text = std::holds_alternative<std::int64_t>(v) ? std::to_string(std::get<std::int64_t>(v))
                    : std::holds_alternative<std::string>(v)                ? std::get<std::string>(v)
                                                                            : "?";
                out += (i ? " " : "") + r.table->columns[i] + "=" + text;
            }
        }
        return out;
    }
};

TEST_F(LocalDatabaseAccountTest, theAccountSaveStoresSaltedHashesAndLoginFollowsTheCaseRules)
{
    save(accountReply());
    std::string stored = sql("SELECT password FROM student WHERE id = 7");
    EXPECT_TRUE(StudentPassword::isStoredForm(stored)) << stored;
    // The first letter is left out of the search, so the password is found whether it was stored
    // with a capital or a small s.
    EXPECT_EQ(stored.find("ecret"), std::string::npos);
    EXPECT_NE(stored, sql("SELECT password FROM student WHERE id = 8"));
    EXPECT_EQ(sql("SELECT firstname, lastname, sex FROM student WHERE id = 7"), "Ann|O'Hara|2");

    // The name may be the first name or the nickname and must match exactly, while the password
    // ignores letter case: Ben and Benjamin both reach student 8. The name with quotes is treated
    // as data and matches nobody. The empty pair must fail even though student 7's nickname is
    // empty.
    struct Case {
        const char* name;
        const char* password;
        const char* ids;
    } cases[] = {
        {"Ann", "Secret1", R"([{"id":7}])"},
        {"Ann", "SECRET1", R"([{"id":7}])"},
        {"Ann", "secret1", R"([{"id":7}])"},
        {"ann", "Secret1", "none"}, // the name matches exactly
        {"Ann", "Secret2", "none"},
        {"Ben", "\xC3\xBClk\xC3\xBC", R"([{"id":8}])"}, // "ülkü": letter case of non-ASCII letters too
        {"Benjamin", "\xC3\x9CLK\xC3\x9C", R"([{"id":8}])"},
        {"Ann' OR '1'='1", "x", "none"},
        {"", "", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(login(c.name, c.password), c.ids) << c.name << " / " << c.password;
}

// A later account save keeps a stored hash that still matches, so it does not
// wait for a hash; a password changed on the server is rehashed after the save,
// and a sign-in made meanwhile checks against the new one.
TEST_F(LocalDatabaseAccountTest, aLaterSaveKeepsMatchingHashesAndRehashesAChangedPassword)
{
    save(accountReply());
    // A new salted hash of the same password would be a different string, so finding this exact
    // text again proves that the hash was kept and not made anew.
    const std::string ann = sql("SELECT password FROM student WHERE id = 7");
    const std::string ben = sql("SELECT password FROM student WHERE id = 8");

    Json changed = accountReply();
    changed["data"]["students"][1]["password"] = "NewPw";
    // Changed in the row whose password still matches, to show that keeping the hash does not hold
    // back the other columns.
    changed["data"]["students"][0]["lastname"] = "Smith";
    save(changed);
    EXPECT_EQ(sql("SELECT password, lastname FROM student WHERE id = 7"), ann + "|Smith")
        << "the rest of the row is saved; the matching hash is kept as it was";
    // Asked before the check has settled Ben's row: it waits for it.
    EXPECT_EQ(login("Ben", "newpw"), R"([{"id":8}])");
    // Read after the sign-in, which has waited for the check to finish; read any earlier, the row
    // could still hold the old hash.
    const std::string rehashed = sql("SELECT password FROM student WHERE id = 8");
    EXPECT_NE(rehashed, ben);
    EXPECT_TRUE(StudentPassword::isStoredForm(rehashed)) << rehashed;
    EXPECT_EQ(login("Ben", "\xC3\xBClk\xC3\xBC"), "none") << "the old password no longer signs in";
    EXPECT_EQ(login("Ann", "Secret1"), R"([{"id":7}])");
}

// A sign-in asked the moment the save is stored, while its check of the kept
// hashes is still on the hashing thread, waits for that check: the password
// changed on the server signs in, the old one does not.
TEST_F(LocalDatabaseAccountTest, aSignInDuringTheSavesPasswordCheckWaitsForIt)
{
    save(accountReply());
    Json changed = accountReply();
    changed["data"]["students"][1]["password"] = "NewPw";
    // A list and not a flag, so that a second sign-in event would show up in the comparison.
    std::vector<std::string> found;
    // The sign-in is asked from inside the save's own event, before the test gets control back,
    // which leaves the check no time to finish first.
    auto saved = db->addEventListener(std::string(L::EVENT_DOWNLOAD_SUBS),
        [&](platform::Event&) { db->loginStudent("Ben", "newpw"); });
    auto signedIn = db->addEventListener(std::string(L::EVENT_LOGIN_STUDENT),
        [&](platform::Event&) { found.push_back(db->getQueryResult() ? db->getQueryResult()->dump() : "none"); });
    db->saveDownloadSubscriptionsResponse(changed);
    EXPECT_TRUE(waitFor([&] { return !found.empty(); }, 20000));
    // Both listeners go before the next sign-in: one would start another sign-in on each save, and
    // the other would add later results to found.
    db->removeEventListener(saved);
    db->removeEventListener(signedIn);
    loop.advance(50);
    EXPECT_EQ(found, (std::vector<std::string>{R"([{"id":8}])"}));
    EXPECT_EQ(login("Ben", "\xC3\xBClk\xC3\xBC"), "none");
}

TEST_F(LocalDatabaseAccountTest, aPasswordStoredInPlainTextStillSignsInAndIsHashedThen)
{
    // Inserted through the raw connection, which goes round the hashing that an account save does.
    sql("INSERT INTO student (id, parent_id, firstname, nickname, password) VALUES (9, 3, 'Cal', 'Cally', "
        "'PlainPw')");
    sql("INSERT INTO student (id, parent_id, firstname, nickname, password) VALUES (10, 3, 'Dee', '', 'other')");
    EXPECT_EQ(login("Cally", "wrong"), "none");
    EXPECT_EQ(sql("SELECT password FROM student WHERE id = 9"), "PlainPw") << "a failed sign-in changes nothing";

    EXPECT_EQ(login("Cal", "plainpw"), R"([{"id":9}])");
    // The sign-in is announced before the new hash is written, so the row is polled until it has
    // the stored form.
    ASSERT_TRUE(waitFor([&] { return StudentPassword::isStoredForm(sql("SELECT password FROM student WHERE id = 9")); }));
    // The hashing touches the student who signed in and leaves the other plain password alone.
    EXPECT_EQ(sql("SELECT password FROM student WHERE id = 10"), "other");
    EXPECT_EQ(login("Cally", "PLAINPW"), R"([{"id":9}])");
    EXPECT_EQ(login("Cal", "PlainPw2"), "none");
}

// A hash made at other costs (an older build's) signs in and is made again at
// today's costs; the account save's check of the kept hashes does the same.
TEST_F(LocalDatabaseAccountTest, aHashAtOtherCostsSignsInAndIsMadeAgainAtTodaysCosts)
{
    // The limits are shared by whatever hashes next, so they are raised for one hash and put back
    // at once. Left raised, they would be today's costs and the hash would not count as an older
    // one.
    StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN + 1, crypto_pwhash_MEMLIMIT_MIN);
    const std::string older = StudentPassword::hash("PlainPw");
    StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    sql("INSERT INTO student (id, parent_id, firstname, nickname, password) VALUES (9, 3, 'Cal', 'Cally', '" + older +
        "')");
    EXPECT_EQ(login("Cally", "wrong"), "none");
    EXPECT_EQ(sql("SELECT password FROM student WHERE id = 9"), older) << "a failed sign-in changes nothing";
    EXPECT_EQ(login("Cal", "plainpw"), R"([{"id":9}])");
    // Waits for the text to change, not for the stored form, because the older hash has that form
    // already.
    ASSERT_TRUE(waitFor([&] { return sql("SELECT password FROM student WHERE id = 9") != older; }));
    const std::string today = sql("SELECT password FROM student WHERE id = 9");
    EXPECT_EQ(StudentPassword::matches(today, "PLAINPW"), StudentPassword::Match::Hashed) << today;
    EXPECT_EQ(login("Cally", "PlainPw"), R"([{"id":9}])");

    // Kept by an account save, Ann's older hash is made again after it.
    save(accountReply());
    // The same short change of limits gives student 7 a hash that matches the password but was
    // made at other costs. It is written between two saves, so the second one meets it as a kept
    // hash.
    StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN + 1, crypto_pwhash_MEMLIMIT_MIN);
    const std::string annOlder = StudentPassword::hash("Secret1");
    StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    sql("UPDATE student SET password = '" + annOlder + "' WHERE id = 7");
    save(accountReply());
    // The save's event does not cover the remaking, which comes later, hence the poll.
    ASSERT_TRUE(waitFor([&] { return sql("SELECT password FROM student WHERE id = 7") != annOlder; }));
    EXPECT_EQ(StudentPassword::matches(sql("SELECT password FROM student WHERE id = 7"), "secret1"),
              StudentPassword::Match::Hashed);
    EXPECT_EQ(login("Ann", "Secret1"), R"([{"id":7}])");
}

TEST_F(LocalDatabaseAccountTest, anUnsuccessfulReplyStoresOnlyAMissingParentKey)
{
    // The reply carries the full data block, so the empty tables below are due to the success flag
    // and not to a lack of data. The save still answers with its success event, as the helper
    // requires.
    Json failed = {{"success", false}, {"parentkey", "first@example.com"}, {"data", accountReply()["data"]}};
    save(failed);
    EXPECT_EQ(sql("SELECT count(*) FROM student"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM parent"), "0");
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'parentkey'"), "first@example.com");

    // A stored parent key is never replaced by an account save.
    save(accountReply());
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'parentkey'"), "first@example.com");
    // The parent row does take the values of the later, successful reply; the rule of keeping the
    // first value is for the stored key alone.
    EXPECT_EQ(sql("SELECT id, email, lastname, dev FROM parent"), "3|mom@example.com|O'Hara|0");

    // A parent with a negative id leaves the table as it was.
    Json noParent = accountReply();
    // The email differs from the stored one, so a write of this parent would show in the check.
    noParent["data"]["parent"] = {{"id", -1}, {"email", "x"}};
    save(noParent);
    EXPECT_EQ(sql("SELECT email FROM parent"), "mom@example.com");
}

TEST_F(LocalDatabaseAccountTest, aDamagedReplyStoresWhatItCanAndStillReports)
{
    // Each reply breaks the expected shape at another depth: the whole document, the success flag,
    // the data block, the lists, and single entries and fields of a list. They are saved one after
    // another into the same database, so the counts below cover all five.
    const char* replies[] = {
        R"([1, 2])",
        R"({"success": 1, "data": {"students": [{"id": 5, "password": "x"}]}})",
        R"({"success": true, "data": "nothing"})",
        R"({"success": true, "parentkey": 5, "data": {"students": {"id": 5}, "subscriptions": "none",
            "parent": [1], "courseData": 3}})",
        R"({"success": true, "data": {"students": [7, null, {"id": "abc", "firstname": 9, "password": null},
            {"id": 12, "firstname": "Eve", "password": "pw", "dob": "not a date"}]}})",
    };
    for (const char* text : replies)
        save(Json::parse(text));
    EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM subscriptions"), "0");
    // Student 12 comes last in a list with a number, a null and a broken entry before it, and has
    // an unreadable birth date, yet is stored and can sign in.
    EXPECT_EQ(login("Eve", "PW"), R"([{"id":12}])");
}

TEST_F(LocalDatabaseAccountTest, heldRowsMissingFromTheReplyAreDeletedAndNewerHeldPreferencesKept)
{
    // Student 99 is held and missing from the reply, so the row goes. Student 100 is in the table
    // but not among the held ids, so it stays: being absent from the reply is not enough for a
    // deletion.
    sql("INSERT INTO student (id, firstname) VALUES (99, 'Gone')");
    sql("INSERT INTO student (id, firstname) VALUES (100, 'Unknown')");
    sql("INSERT INTO subscriptions (id, student_id) VALUES (71, 99)");
    Subscription held70;
    held70.id = 70;
    // The stamp 5000 is newer than the 1000 in the reply, so the held preferences win for
    // enrolment 70, while columns such as unlock_stickers still come from the server.
    held70.app_sync = 5000;
    held70.app_prefs = "%7Bheld%7D";
    Subscription held71;
    held71.id = 71;
    // The three callbacks give the held student ids, the held enrolments and the loaded course.
    // The second one captures copies, so it does not depend on the locals above.
    db->setAccountContext({[] { return std::vector<int>{7, 99}; },
        [=] { return std::vector<Subscription>{held70, held71}; }, [] { return nullptr; }});
    save(accountReply());
    EXPECT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM student ORDER BY id)"), "7,8,100");
    EXPECT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM subscriptions ORDER BY id)"), "70,80");
    EXPECT_EQ(sql("SELECT app_prefs, app_sync, pp, complete FROM subscriptions WHERE id = 70"), "%7Bheld%7D|5000|1|0")
        << "the kept preferences keep their stamp: the server has not taken them";
    EXPECT_EQ(sql("SELECT unlock_stickers FROM subscriptions WHERE id = 70"), "0.25");

    // A reply without the lists says nothing of the held rows.
    Json partial = accountReply();
    partial["data"].erase("students");
    partial["data"].erase("subscriptions");
    // Students 7 and 8 are held now, so they would be deleted if a missing list were read as an
    // empty one.
    db->setAccountContext({[] { return std::vector<int>{7, 8}; }, [] { return std::vector<Subscription>{}; },
        [] { return nullptr; }});
    save(partial);
    EXPECT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM student ORDER BY id)"), "7,8,100");
}

TEST_F(LocalDatabaseAccountTest, courseVersionsAreUpdatedOnlyWhenLoadedAndChanged)
{
    rebuild();
    // The text stored matches neither the loaded course nor the reply, so any write to the two
    // columns shows.
    sql("INSERT INTO course (id, lti, min_version, new_version) VALUES (1, 'QV.PC', 'stored', 'stored')");
    Course course;
    course.lti = "QV.PC";
    course.min_version = "4.0.800";
    course.new_version = "4.0.889";
    bool loaded = false;
    // The callback reads the flag each time it is asked, so the course can become loaded later
    // without setting the context again.
    db->setAccountContext({{}, {}, [&]() -> Course* { return loaded ? &course : nullptr; }});

    Json reply = accountReply();
    reply["data"]["courseData"]["NewVersion"] = "4.0.900";
    save(reply);
    EXPECT_EQ(sql("SELECT min_version, new_version FROM course"), "stored|stored") << "not loaded";

    loaded = true;
    // The versions in this reply equal those of the loaded course, so nothing is written even
    // though the table holds other text: the comparison is with the object, not the row.
    save(accountReply());
    EXPECT_EQ(sql("SELECT min_version, new_version FROM course"), "stored|stored") << "no change";
    save(reply);
    // Both columns are written when one version differs: the new version becomes 4.0.900, and the
    // unchanged 4.0.800 replaces the placeholder as well.
    EXPECT_EQ(sql("SELECT min_version, new_version FROM course"), "4.0.800|4.0.900");
    // The loaded course is changed through its pointer too, so memory and table agree after the
    // save.
    EXPECT_EQ(course.new_version, "4.0.900");
}

TEST_F(LocalDatabaseAccountTest, theAccountTablesComeBackInOneBatchByPosition)
{
    save(accountReply());
    std::vector<StudentSubscription> students(2);
    students[0].id = 7;
    students[0].onDevice = true;
    students[1].id = 8;
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_SET_USERS_ON_DEVICE, L::EVENT_SET_USERS_ON_DEVICE_FAIL},
                  [&] { db->saveStudentsOnDevice(students); }),
        L::EVENT_SET_USERS_ON_DEVICE);
    // No event is expected, so a short limit of 100 is given and the empty outcome means that
    // neither one came.
    EXPECT_EQ(outcomeOf(*db, {L::EVENT_SET_USERS_ON_DEVICE, L::EVENT_SET_USERS_ON_DEVICE_FAIL},
                  [&] { db->saveStudentsOnDevice({}); }, 100),
        "")
        << "an empty list queues nothing and announces nothing";

    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_SUBSCRIPTION_DATA, L::EVENT_GET_SUBSCRIPTION_DATA_FAIL},
                  [&] { db->getSubscriptionData(); }),
        L::EVENT_GET_SUBSCRIPTION_DATA);
    EXPECT_EQ(resultSizes(BatchQueryNames::GET_SUBSCRIPTION_DATA), "2,2,1,1");
    // Results are told apart by index: 0 holds the enrolments and 3 the students on the device,
    // where student 7 is the one flagged. The order of the queries in the batch has to stay as it
    // is.
    auto results = *db->getBatchQueryResults(std::string(BatchQueryNames::GET_SUBSCRIPTION_DATA));
    EXPECT_EQ((*results[0].rows)[0]["id"], 70);
    EXPECT_EQ((*results[3].rows)[0]["student_id"], 7);

    StudentSubscription ann;
    ann.preferencesRawData = "%7B%22hints%22%3A1%7D";
    // Too large for 32 bits, so it shows that the stamp keeps its full width; the column gives it
    // back as text.
    ann.prefSyncID = 1709666400123;
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_UPDATE_PREFERENCES, L::EVENT_UPDATE_PREFERENCES_FAIL},
                  [&] { db->updatePreferences(70, ann); }),
        L::EVENT_UPDATE_PREFERENCES);
    EXPECT_EQ(sql("SELECT app_prefs, app_sync, typeof(app_sync) FROM subscriptions WHERE id = 70"),
        "%7B%22hints%22%3A1%7D|1709666400123|text");
}

TEST_F(LocalDatabaseAccountTest, theConfigurationCheckFailsUntilTheTablesAreRebuilt)
{
    int verifyFailed = 0;
    db->addEventListener(std::string(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL), [&](platform::Event&) { ++verifyFailed; });
    // The check runs in the callback of getSchema, once the schema it looks at has been read. On a
    // fresh database it ends in the failure event.
    db->getSchema([&] { db->verifyConfigTables(); });
    ASSERT_TRUE(waitFor([&] { return verifyFailed == 1; }));

    rebuild();
    EXPECT_EQ(saveTable(table("course", {"9|Zed-Uzurovor|PC|QV.PC|10|118|12|4|2.5|1|4.0.800|4.0.889|[12,4]"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    // A check that passes goes on to load the configuration, so the event to wait for is that of
    // the loaded data.
    EXPECT_EQ(outcomeOf(*db, {L::EVENT_GET_CONFIG_DATA, L::EVENT_GET_CONFIG_DATA_FAIL},
                  [&] { db->getSchema([&] { db->verifyConfigTables(); }); }),
        L::EVENT_GET_CONFIG_DATA);
    EXPECT_EQ(verifyFailed, 1);
    // There is one place for each of the nine queries, with "none" where a table is empty; the
    // single course row is at 0.
    EXPECT_EQ(resultSizes(BatchQueryNames::GET_CONFIG_DATA), "1,none,none,none,none,none,none,none,none");
    auto results = *db->getBatchQueryResults(std::string(BatchQueryNames::GET_CONFIG_DATA));
    const platform::SqlRows& course = *results[0].table;
    // The row came as one text, but the values come back with the types of their columns: 118 is
    // an integer, while the list in appendix stays a string.
    EXPECT_EQ(course.at(0, *course.column("lessoncount")), platform::SqlValue(std::int64_t(118)));
    EXPECT_EQ(course.at(0, *course.column("appendix")), platform::SqlValue(std::string("[12,4]")));
}

TEST_F(LocalDatabaseAccountTest, downloadedTablesAreStoredRowByRowAndADuplicateFails)
{
    rebuild();
    // An empty table, and one whose name is none of the thirteen, succeed within the call.
    std::vector<std::string> events;
    // Counted straight after the two calls, without a wait, so both events must be raised inside
    // saveTable.
    db->addEventListener(std::string(L::EVENT_SAVE_CONFIG_TABLE_SUCCESS), [&](platform::Event& e) { events.push_back(e.type()); });
    db->saveTable(table("lesson", {}));
    db->saveTable(table("unknown", {"1|2"}));
    EXPECT_EQ(events.size(), 2u);

    EXPECT_EQ(saveTable(table("problemtypes_ps", {"5|TypedAnswer", "6|MCsingle", "7|mcMulti"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    EXPECT_EQ(saveTable(table("lssnprob", {"12|3|5|c|a|yes|QV.PC.L012.P03|X|1", "12|1|6|abc|b|no|QV.PC.L012.P01|X|0",
                                              "12|2|7|abc|c|yes|QV.PC.L012.P02|X|0"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    // The last field of the row, 1, ends up in commutative; the X before it is not among the
    // columns read here.
    EXPECT_EQ(sql("SELECT lnum, pnum, type, choices, answer, hint, lti, commutative FROM lssnprob WHERE pnum = 3"),
        "12|3|5|c|a|yes|QV.PC.L012.P03|1");

    // A row whose key is stored already fails the save; the rows before it stay and the queue goes on.
    EXPECT_EQ(saveTable(table("lssnprob", {"13|1|5|||no|QV.PC.L013.P01||0", "12|9|5|||no|QV.PC.L012.P03||0",
                                              "13|2|5|||no|QV.PC.L013.P02||0"})),
        L::EVENT_SAVE_CONFIG_TABLE_FAIL);
    // The second row repeats the lti QV.PC.L012.P03 under another problem number, and that clash
    // fails the save. The first row is already in and the third is not written, so a failed save
    // must not be taken for one that changed nothing.
    EXPECT_EQ(sql("SELECT group_concat(lti) FROM (SELECT lti FROM lssnprob WHERE lnum = 13)"), "QV.PC.L013.P01");
    EXPECT_EQ(outcomeOf(*db, {L::EVENT_SET_KEY, L::EVENT_SET_KEY_FAIL}, [&] { db->setKey("after", "yes"); }),
        L::EVENT_SET_KEY);
}

TEST_F(LocalDatabaseAccountTest, aLessonsProblemsAndCountsComeBackByPosition)
{
    rebuild();
    ASSERT_EQ(saveTable(table("problemtypes_ps", {"5|TypedAnswer", "6|mcSingle"})), L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("problemtypes_lc", {"1|Numeric"})), L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("lesson", {"12|Topic|1.5||0|0|1|2|2|QV.PC.L012|no|1|1|3",
                                            "13|Topic|1.5||3|2|0|0|1|QV.PC.L013|no|1|1|3"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("quiz", {"2|12|Test|1||2|QV.PC.Q02|no|4"})), L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    // Stored with problem 2 before problem 1, so that the order of the results below cannot come
    // from the order of insertion.
    ASSERT_EQ(saveTable(table("praxprob", {"12|2|5|||yes|QV.PC.L012.X2||0", "12|1|6|||no|QV.PC.L012.X1||0"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("lssnprob", {"12|1|5|||yes|QV.PC.L012.P01||0", "12|2|6|||yes|QV.PC.L012.P02||0",
                                              "13|1|5|||no|QV.PC.L013.P01||0"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("lectprob", {"12|1|1|0|42|3|QV.PC.L012.N01"})), L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    ASSERT_EQ(saveTable(table("quizprob", {"2|1|6|||yes|QV.PC.Q02.P01||0", "2|2|5|||no|QV.PC.Q02.P02||0"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);
    // Bonus 3 is stored in reverse order, and the row of bonus 4 must stay out when bonus 3 is
    // asked for.
    ASSERT_EQ(saveTable(table("bonusprob", {"3|2|2+2|4|QV.PC.B03.P02", "3|1|1+1|2|QV.PC.B03.P01",
                                               "4|1|9+9|18|QV.PC.B04.P01"})),
        L::EVENT_SAVE_CONFIG_TABLE_SUCCESS);

    LessonInfoConfig lesson;
    lesson.lnum = 12;
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_LESSON_PROBS, L::EVENT_GET_LESSON_PROBS_FAIL},
                  [&] { db->getLessonProblemsData(lesson); }),
        L::EVENT_GET_LESSON_PROBS);
    // Lesson 12 without a bonus gives four results. The first holds its two praxprob rows, as the
    // name at problem 1 shows: type 6 is mcSingle there, while problem 1 in lssnprob has type 5.
    EXPECT_EQ(resultSizes(BatchQueryNames::GET_LESSON_PROBS), "2,2,1,1");
    auto results = *db->getBatchQueryResults(std::string(BatchQueryNames::GET_LESSON_PROBS));
    EXPECT_EQ((*results[0].rows)[0]["pnum"], 1) << "ordered by problem number";
    EXPECT_EQ((*results[0].rows)[0]["name"], "mcSingle") << "joined with the type's name";

    lesson.lnum = 13;
    // A bonus number adds a fifth result, here the two problems of bonus 3. Lesson 13 has no
    // praxprob or lectprob rows, and their places stay as "none" so that the later positions do
    // not shift.
    lesson.thenbonus = 3;
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_LESSON_PROBS}, [&] { db->getLessonProblemsData(lesson); }),
        L::EVENT_GET_LESSON_PROBS);
    EXPECT_EQ(resultSizes(BatchQueryNames::GET_LESSON_PROBS), "none,1,none,1,2");
    results = *db->getBatchQueryResults(std::string(BatchQueryNames::GET_LESSON_PROBS));
    EXPECT_EQ((*results[4].rows)[0]["lti"], "QV.PC.B03.P01");

    LessonInfoConfig test;
    // A test is looked up by qnum and has a shorter batch of two results, so readers must know
    // which kind of lesson they asked for before they use an index.
    test.isQuiz = true;
    test.qnum = 2;
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_LESSON_PROBS}, [&] { db->getLessonProblemsData(test); }),
        L::EVENT_GET_LESSON_PROBS);
    EXPECT_EQ(resultSizes(BatchQueryNames::GET_LESSON_PROBS), "2,1");

    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_LESSON_COUNTS, L::EVENT_GET_LESSON_COUNTS_FAIL},
                  [&] { db->getLessonCounts(LessonInfo(2, std::string(LessonInfo::QUIZTYPE))); }),
        L::EVENT_GET_LESSON_COUNTS);
    results = *db->getBatchQueryResults(std::string(BatchQueryNames::LESSON_COUNTS));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].rows->dump(), R"([{"rowcount":2}])");
    EXPECT_EQ(results[1].rows->dump(), R"([{"pnum":1}])");
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_LESSON_COUNTS},
                  [&] { db->getLessonCounts(LessonInfo(12, std::string(LessonInfo::LESSONTYPE))); }),
        L::EVENT_GET_LESSON_COUNTS);
    // These are numbers of rows, not the counts themselves: a counting query gives one row
    // whatever it counts, as the rowcount of 2 did above.
    EXPECT_EQ(resultSizes(BatchQueryNames::LESSON_COUNTS), "1,1,1,1,2");

    // The one-chance lists name the multiple-choice problems, whatever the letter case of "MC".
    ASSERT_EQ(outcomeOf(*db, {L::EVENT_GET_CONFIG_DATA}, [&] { db->getCourseConfigData(); }), L::EVENT_GET_CONFIG_DATA);
    results = *db->getBatchQueryResults(std::string(BatchQueryNames::GET_CONFIG_DATA));
    ASSERT_EQ(results.size(), 9u);
    // The last three places follow the six before them. Type 6 is mcSingle, and the rows that use
    // it are problem 1 of test 2, problem 1 of lesson 12 in praxprob and problem 2 of lesson 12 in
    // lssnprob; problems of type 5 are left out.
    EXPECT_EQ(tableText(results[6]), "qnum=2 pnum=1");
    EXPECT_EQ(tableText(results[7]), "lnum=12 pnum=1");
    EXPECT_EQ(tableText(results[8]), "lnum=12 pnum=2");
}

} // namespace

// The enrolments table has no status column: an enrolment the server marks
// deleted is not stored, and one stored before is removed, so it never comes
// back as an open enrolment.
TEST_F(LocalDatabaseAccountTest, enrolmentsTheServerMarksDeletedAreNeitherStoredNorKept)
{
    save(accountReply());
    ASSERT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM subscriptions ORDER BY id)"), "70,80");
    Json reply = accountReply();
    // Enrolment 80 was stored by the first save, so this mark has to remove a row.
    reply["data"]["subscriptions"][1]["status"] = Subscription::STATUS_DELETED;
    // Enrolment 90 is new to the database, so the same mark has to keep a row from being added.
    reply["data"]["subscriptions"].push_back({{"id", 90}, {"student_id", 7}, {"status", Subscription::STATUS_DELETED}});
    save(reply);
    EXPECT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM subscriptions ORDER BY id)"), "70");
    // Student 8 has lost the one enrolment it had, and the student row must stay all the same.
    EXPECT_EQ(sql("SELECT group_concat(id) FROM (SELECT id FROM student ORDER BY id)"), "7,8") << "no student is lost";
}
