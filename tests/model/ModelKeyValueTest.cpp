/*
 * Tests the model's key-value storage through its asynchronous calls: single reads and writes,
 * entries stored per student as "name@key", and the parent e-mail check. A test starts a call,
 * lets settle run the loop until the callback has filled a local variable, and then compares the
 * answer with what direct SQL finds in the keyvaluestorage table. Bulk reads of a student leave
 * state in the model, a remembered student with its entries, on which the later "last user" calls
 * depend. Several tests end by dropping the table, because after that no read or write can
 * succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "FacadeFixtures.h"
#include "model/sqlite/KeyValueStorageConstants.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// A function-local static is built at the first call and lives until the program ends, so a run
// that skips the online test starts no server here, and several online tests could share one.
ServerPeer& sharedServer()
{
    static ServerPeer peer;
    return peer;
}

class ModelKeyValueTest : public ModelFixture {
protected:
    // Turns the callback into a return value. The optional keeps "no answer yet" apart from an
    // empty answer, which is what a failed read gives, and "(no answer)" matches neither "" nor
    // "NONE", so a timeout can't pass for a stored value.
    std::string read(const std::string& key)
    {
        std::optional<std::string> value;
        model->getKey(key, [&](const std::string& v) { value = v; });
        EXPECT_TRUE(settle([&] { return value.has_value(); })) << key;
        return value.value_or("(no answer)");
    }
    // False stands both for a write reported as failed and for one that never answered, but in the
    // second case the expectation on settle has already failed the test.
    bool write(const std::string& key, const std::string& value)
    {
        std::optional<bool> ok;
        model->setKey(key, value, [&](bool v) { ok = v; });
        EXPECT_TRUE(settle([&] { return ok.has_value(); })) << key;
        return ok.value_or(false);
    }
    // A check that doesn't answer in time returns nullopt, which equals neither true nor false. A
    // comparison with false therefore also proves that the callback ran.
    std::optional<bool> checkEmail()
    {
        std::optional<bool> ok;
        model->checkParentEmail([&](bool v) { ok = v; });
        settle([&] { return ok.has_value(); }, 5000);
        return ok;
    }
};

TEST_F(ModelKeyValueTest, missingKeysAndKeysWrittenNoneReadNone)
{
    makeOfflineModel();
    EXPECT_EQ(read("never-written"), "NONE");
    EXPECT_TRUE(write("EMAIL_UPDATED", "NONE"));
    EXPECT_EQ(read("EMAIL_UPDATED"), "NONE");
    EXPECT_TRUE(write("EMAIL_UPDATED", "YES"));
    EXPECT_EQ(read("EMAIL_UPDATED"), "YES");
    EXPECT_EQ(read("DATABASE_VERSION"), std::string(Config::VERSION_BUILD)) << "stored when the file was made";
    // A read that fails answers the empty text, not "NONE".
    sql("DROP TABLE keyvaluestorage");
    EXPECT_EQ(read("EMAIL_UPDATED"), "");
}

TEST_F(ModelKeyValueTest, aReadAskedWhileAnotherIsInFlightRetriesEvery200ms)
{
    makeOfflineModel();
    ASSERT_TRUE(write("a", "first"));
    ASSERT_TRUE(write("b", "second"));
    const int64_t start = loop.now();
    std::vector<std::pair<std::string, int64_t>> answers;
    // The three reads start in the same turn, so the first is still in flight when the other two
    // are asked.
    model->getKey("a", [&](const std::string& v) { answers.emplace_back(v, loop.now() - start); });
    model->getKey("b", [&](const std::string& v) { answers.emplace_back(v, loop.now() - start); });
    model->getKey("missing", [&](const std::string& v) { answers.emplace_back(v, loop.now() - start); });
    ASSERT_TRUE(settle([&] { return answers.size() == 3; }));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, "first");
    EXPECT_LT(answers[0].second, 200);
    // The two waiting reads retry on their own timers, each with its own key.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_GE(answers[i].second, 200) << answers[i].first;
    // Which of the two waiting reads answers first is not fixed, so the values are sorted before
    // the comparison; "NONE" comes first because capitals sort before small letters.
    std::vector<std::string> values = {answers[1].first, answers[2].first};
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"NONE", "second"}));
}

TEST_F(ModelKeyValueTest, eachWriteAnswersItsOwnCallbackOnce)
{
    makeOfflineModel();
    std::vector<std::string> heard;
    model->setKey("k1", "1", [&](bool ok) { heard.push_back(std::string("k1:") + (ok ? "ok" : "fail")); });
    // A write without a callback must still be stored: it adds nothing to the answers heard, but
    // its "2" shows up in the table below.
    model->setKey("k2", "2");
    model->setKey("k3", "3", [&](bool ok) { heard.push_back(std::string("k3:") + (ok ? "ok" : "fail")); });
    model->setKey("k4", "4", [&](bool ok) { heard.push_back(std::string("k4:") + (ok ? "ok" : "fail")); }, false);
    ASSERT_TRUE(settle([&] { return heard.size() == 3; }));
    // The wait above ends at the third answer. This extra time lets a callback that fires twice
    // add a fourth entry and break the comparison.
    run(100);
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"k1:ok", "k3:ok", "k4:ok"}));
    // In LIKE, "_" stands for exactly one character, so 'k_' finds k1 to k4. The helper joins the
    // rows with ";".
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring LIKE 'k_' ORDER BY keystring"),
        "1;2;3;4");
    sql("DROP TABLE keyvaluestorage");
    EXPECT_FALSE(write("k5", "5"));
}

TEST_F(ModelKeyValueTest, perStudentKeysAndTheBulkReadOfOneStudent)
{
    makeOfflineModel();
    // The neighbours are chosen to catch a loose match for "ann": ANN differs in case alone, which
    // SQLite's LIKE ignores for ASCII letters by default, annie begins with the same letters, and
    // a_n used as a pattern would also find ann.
    sql("INSERT INTO keyvaluestorage VALUES ('ann@LESSON_KEYPAD_STATE', 'OPEN'), ('ann@DOWNLOADER_ANIMATION_INDEX', "
        "'3'), ('ANN@LESSON_KEYPAD_STATE', 'CLOSED'), ('annie@x', '1'), ('a_n@x', '2')");
    std::optional<std::string> keypad;
    model->getUserKey("ann", "LESSON_KEYPAD_STATE", [&](const std::string& v) { keypad = v; });
    ASSERT_TRUE(settle([&] { return keypad.has_value(); }));
    EXPECT_EQ(*keypad, "OPEN");

    model->setUserKey("ben", "offlinelessonsstarted", R"({"lessons":[2]})");
    // No callback is passed, so the table is polled until the row appears. The JSON text must come
    // back unchanged.
    EXPECT_TRUE(settle([&] { return sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = "
                                        "'ben@offlinelessonsstarted'") == R"({"lessons":[2]})"; }));

    std::optional<QVModel::UserKeys> keys;
    // The answer itself can be nullopt, so a separate flag tells that the callback has run.
    bool answered = false;
    model->getAllUserKeys("ann", [&](const std::optional<QVModel::UserKeys>& k) {
        keys = k;
        answered = true;
    });
    ASSERT_TRUE(settle([&] { return answered; }));
    ASSERT_TRUE(keys.has_value());
    // The map's keys keep the "ann@" prefix, while getLastUserKey takes the key without it and
    // adds the remembered student.
    EXPECT_EQ(*keys, (QVModel::UserKeys{{"ann@DOWNLOADER_ANIMATION_INDEX", "3"}, {"ann@LESSON_KEYPAD_STATE", "OPEN"}}));
    EXPECT_EQ(model->getLastUserKey("LESSON_KEYPAD_STATE"), "OPEN");
    // Key x exists for annie and a_n but not for ann, so nothing is found.
    EXPECT_EQ(model->getLastUserKey("x"), std::nullopt);

    // "_" in a name is a plain character, not a pattern.
    answered = false;
    model->getAllUserKeys("a_n", [&](const std::optional<QVModel::UserKeys>& k) {
        keys = k;
        answered = true;
    });
    ASSERT_TRUE(settle([&] { return answered; }));
    EXPECT_EQ(*keys, (QVModel::UserKeys{{"a_n@x", "2"}}));

    answered = false;
    model->getAllUserKeys("carl", [&](const std::optional<QVModel::UserKeys>& k) {
        keys = k;
        answered = true;
    });
    ASSERT_TRUE(settle([&] { return answered; }));
    ASSERT_TRUE(keys.has_value());
    // A student without entries gives an empty map, not nullopt, and still replaces ann as the
    // remembered student: her keypad state is no longer found.
    EXPECT_TRUE(keys->empty());
    EXPECT_EQ(model->getLastUserKey("LESSON_KEYPAD_STATE"), std::nullopt);

    // A failed bulk read answers no map and keeps the last one.
    sql("DROP TABLE keyvaluestorage");
    answered = false;
    model->getAllUserKeys("ann", [&](const std::optional<QVModel::UserKeys>& k) {
        keys = k;
        answered = true;
    });
    ASSERT_TRUE(settle([&] { return answered; }));
    // The variable held carl's empty map before this read, so nullopt here was set by the
    // callback.
    EXPECT_FALSE(keys.has_value());
}

TEST_F(ModelKeyValueTest, aSecondBulkReadTakesTheCallbackAndHearsOnlyItsOwnStudent)
{
    makeOfflineModel();
    sql("INSERT INTO keyvaluestorage VALUES ('ann@k', 'a'), ('ben@k', 'b')");
    std::vector<std::string> heard;
    // This read is overtaken before it can answer. Its callback is dropped, and ben's callback
    // must not be given ann's rows.
    model->getAllUserKeys("ann", [&](const std::optional<QVModel::UserKeys>&) { heard.push_back("first"); });
    model->getAllUserKeys("ben", [&](const std::optional<QVModel::UserKeys>& k) {
        heard.push_back(k && k->count("ben@k") ? "ben" : "wrong");
    });
    ASSERT_TRUE(settle([&] { return !heard.empty(); }));
    run(100);
    EXPECT_EQ(heard, std::vector<std::string>{"ben"});
    EXPECT_EQ(model->getLastUserKey("k"), "b");
}

TEST_F(ModelKeyValueTest, theParentEmailCheckAgainstTheServer)
{
    makeOnlineModel(sharedServer());
    // No parent row: no request.
    EXPECT_EQ(checkEmail(), false);
    // The request text is still empty, so the false came from the missing row and not from the
    // server.
    EXPECT_EQ(Communications::lastRequest(), "");

    // The e-mail in the row differs from the stored parentkey, yet the check below finds nothing
    // to change: the server's address is compared with parentkey.
    sql("INSERT INTO parent (id, email) VALUES (1, 'old@example.com')");
    ASSERT_TRUE(write("parentkey", "parent@example.com"));
    EXPECT_EQ(checkEmail(), true);
    EXPECT_NE(Communications::lastRequest().find("getparentemail"), std::string::npos);
    EXPECT_EQ(read("EMAIL_UPDATED"), "NONE") << "an unchanged e-mail writes nothing";

    // Now the stored key differs from the server's answer, so the same check replaces it and sets
    // the EMAIL_UPDATED flag.
    ASSERT_TRUE(write("parentkey", "old@example.com"));
    EXPECT_EQ(checkEmail(), true);
    EXPECT_EQ(read("parentkey"), "parent@example.com");
    EXPECT_EQ(read("EMAIL_UPDATED"), "YES");
    EXPECT_EQ(model->parentKey(), "parent@example.com");

    // A parent the server does not know: the stored key stays.
    sql("UPDATE parent SET id = 77");
    EXPECT_EQ(checkEmail(), false);
    EXPECT_EQ(read("parentkey"), "parent@example.com");

    // Offline the check ends at once, without a request that could never answer.
    sql("UPDATE parent SET id = 1");
    model->setIsForcedOffline(true);
    const std::string lastRequest = Communications::lastRequest();
    EXPECT_EQ(checkEmail(), false);
    EXPECT_EQ(Communications::lastRequest(), lastRequest);
}

// The remembered student's entries are written under its own name, read
// back at once, and a model that has read nobody writes nothing.
TEST_F(ModelKeyValueTest, theLastReadStudentsEntryIsWrittenUnderItsName)
{
    makeOfflineModel();
    auto writeLast = [&](const std::string& key, const std::string& value) {
        std::optional<bool> ok;
        model->setLastUserKey(key, value, [&](bool v) { ok = v; });
        EXPECT_TRUE(settle([&] { return ok.has_value(); })) << key;
        return ok.value_or(false);
    };
    auto readAll = [&](const std::string& user) {
        bool answered = false;
        model->getAllUserKeys(user, [&](const std::optional<QVModel::UserKeys>&) { answered = true; });
        EXPECT_TRUE(settle([&] { return answered; })) << user;
    };
    // With no bulk read made there is no student name to write under. The call must still answer,
    // with false, and leave no "@" row behind.
    EXPECT_FALSE(writeLast("LESSON_KEYPAD_STATE", "OPEN")) << "nobody read yet";
    EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage WHERE keystring LIKE '%@%'"), "0");

    // Both students start with the same value, so a write that lands on the wrong one shows.
    sql("INSERT INTO keyvaluestorage VALUES ('ann@LESSON_KEYPAD_STATE', 'OPEN'), ('ben@LESSON_KEYPAD_STATE', 'OPEN')");
    readAll("ann");
    EXPECT_TRUE(writeLast("LESSON_KEYPAD_STATE", "CLOSED"));
    EXPECT_TRUE(writeLast("DOWNLOADER_ANIMATION_INDEX", "4"));
    // No bulk read lies between the write and this call, so the write has also updated the
    // remembered entries, for a changed key and for a new one.
    EXPECT_EQ(model->getLastUserKey("LESSON_KEYPAD_STATE"), "CLOSED");
    EXPECT_EQ(model->getLastUserKey("DOWNLOADER_ANIMATION_INDEX"), "4");
    EXPECT_EQ(sql("SELECT keystring || '=' || valuestring FROM keyvaluestorage WHERE keystring LIKE '%@%' "
                  "ORDER BY keystring"),
        "ann@DOWNLOADER_ANIMATION_INDEX=4;ann@LESSON_KEYPAD_STATE=CLOSED;ben@LESSON_KEYPAD_STATE=OPEN");

    // The next student read is the one written; a failed write changes nothing remembered.
    readAll("ben");
    EXPECT_TRUE(writeLast("LESSON_KEYPAD_STATE", "CLOSED"));
    EXPECT_EQ(sql("SELECT valuestring FROM keyvaluestorage WHERE keystring = 'ben@LESSON_KEYPAD_STATE'"), "CLOSED");
    sql("DROP TABLE keyvaluestorage");
    EXPECT_FALSE(writeLast("LESSON_KEYPAD_STATE", "OPEN"));
    // The remembered value changes only after a successful write: the failed "OPEN" leaves the
    // "CLOSED" stored before it.
    EXPECT_EQ(model->getLastUserKey("LESSON_KEYPAD_STATE"), "CLOSED");
}

} // namespace
