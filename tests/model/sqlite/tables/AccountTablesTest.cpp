/*
 * Runs the statements of the device user, student, parent and subscription tables against a test
 * database, and checks both their display text and the rows they leave. The fixture creates the
 * four tables with their indexes before each test, and the tests count on finding them empty.
 * Several tests follow a record from its fields into an insert, through the database and back by
 * setFieldsFromObject. The last test stands apart from the fixture, because it builds its table by
 * hand with the columns in another order.
 */
#include <gtest/gtest.h>

#include "model/data/Parent.h"
#include "model/data/Student.h"
#include "model/data/Subscription.h"
#include "model/sqlite/SqlTestFile.h"
#include "model/sqlite/tables/DeviceUsersTable.h"
#include "model/sqlite/tables/ParentTable.h"
#include "model/sqlite/tables/StudentTable.h"
#include "model/sqlite/tables/SubscriptionsTable.h"

using namespace qv;
using qv::testing::SqlTestFile;

namespace {

// Fills in what the tests don't vary, such as the parent and the last name. The dob is too large
// for a 32-bit integer, so the record and the column must both hold it wider.
Student student(int id, std::string first, std::string nick, std::string password)
{
    Student s;
    s.id = id;
    s.parent_id = 2;
    s.firstname = std::move(first);
    s.nickname = std::move(nick);
    s.lastname = "Lee";
    s.password = std::move(password);
    s.sex = 2;
    s.dob = 1273795200000;
    return s;
}

// A select without rows comes back as a null Json, which this turns into an empty list, so that
// "nobody found" can be compared like any other result.
std::vector<int> ids(const Json& rows)
{
    std::vector<int> out;
    if (!rows.is_null())
        for (const auto& r : rows)
            out.push_back(r["id"].get<int>());
    return out;
}

class AccountTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        const SQLiteTable* tables[] = {&devices, &students, &parents, &subscriptions};
        // Going through the base class lets one loop serve all four tables. A table has to exist
        // before its indexes can be created.
        for (const SQLiteTable* t : tables) {
            db.run(t->createStatement());
            for (const auto& i : t->indexes())
                db.run(i.createStatement());
        }
    }

    SqlTestFile db;
    DeviceUsersTable devices;
    StudentTable students;
    ParentTable parents;
    SubscriptionsTable subscriptions;
};

TEST_F(AccountTables, deviceUsersStoreTheFlagAsOneOrZeroAndReadBackTheChosen)
{
    auto ins = devices.insertOrReplace(12, true);
    // Values are quoted in the display text, but a boolean shows as a bare true or false.
    EXPECT_EQ(ins.text(), "INSERT OR REPLACE INTO deviceusers VALUES ('12', true);");
    db.run(ins);
    db.run(devices.insertOrReplace(13, false));
    EXPECT_EQ(db.query("SELECT ondevice FROM deviceusers WHERE student_id = 12")[0]["ondevice"], 1);
    // This reads the storage class SQLite chose, which would show a flag that was kept as the text
    // 'false' instead of the integer 0.
    EXPECT_EQ(db.typeOf("deviceusers", "ondevice", "student_id = 13"), "integer");
    EXPECT_EQ(devices.selectActive().text(), "SELECT * FROM deviceusers WHERE ondevice = '1';");
    Json active = db.run(devices.selectActive());
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]["student_id"], 12);
}

// The password column takes the stored form as given, but no statement text
// (which logs show) carries it.
TEST_F(AccountTables, studentInsertHidesThePasswordInItsText)
{
    auto ins = students.insertUsingObject(student(1, "Ann", "", "$argon2id$v=19$stored"));
    EXPECT_EQ(ins.text(),
        "INSERT OR REPLACE INTO student VALUES ('1', '2', 'Ann', '', 'Lee', '***', '2', '1273795200000');");
    EXPECT_EQ(ins.text().find("argon"), std::string::npos);
    db.run(ins);
    Json row = db.query("SELECT * FROM student")[0];
    EXPECT_EQ(row["password"], "$argon2id$v=19$stored");
    EXPECT_EQ(row["dob"], 1273795200000);

    Student back;
    back.setFieldsFromObject(row);
    EXPECT_EQ(back.firstname, "Ann");
    // Compared as a double, which holds whole numbers exactly up to 2^53, so a time in this range
    // loses nothing on the way.
    EXPECT_EQ(back.dob, 1273795200000.0);
    // The insert carries no history, so the record read back has it empty.
    EXPECT_EQ(back.history, "");
}

// The login select compares the typed name with both name columns, exactly.
TEST_F(AccountTables, loginSelectMatchesFirstNameOrNicknameExactly)
{
    // The three students cover a first name without a nickname, a student with both names, and a
    // name with an apostrophe.
    db.run(students.insertUsingObject(student(1, "Ann", "", "a")));
    db.run(students.insertUsingObject(student(2, "Robert", "Bob", "b")));
    db.run(students.insertUsingObject(student(3, "O'Brien", "", "c")));
    EXPECT_EQ(students.selectIdUsingLogin("Ann").text(),
        "SELECT id, password FROM student WHERE firstname = 'Ann' OR nickname = 'Ann';");
    // The empty name finds students 1 and 3 because their nicknames are empty. The names "ann" and
    // "BOB" find nothing, as SQLite compares text with = by exact letter case unless told
    // otherwise. The last entry would select all rows if it were pasted into the SQL; as a value
    // it is merely a name that nobody has.
    struct Case {
        const char* name;
        std::vector<int> ids;
    } cases[] = {
        {"Ann", {1}},
        {"Bob", {2}},
        {"Robert", {2}},
        {"ann", {}},
        {"BOB", {}},
        {"O'Brien", {3}},
        {"", {1, 3}}, // an empty nickname: the selector never offers it, but it must not fail
        {"' OR '1'='1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(db.run(students.selectIdUsingLogin(c.name))), c.ids) << c.name;
    // The select finds candidates by name alone and hands back their stored passwords. Comparing
    // the password is left to the caller, so the row needs no more than these two columns.
    Json row = db.run(students.selectIdUsingLogin("Bob"))[0];
    EXPECT_EQ(row.size(), 2u);
    EXPECT_EQ(row["password"], "b");

    EXPECT_EQ(students.removeUsingId(2).text(), "DELETE FROM student WHERE id = '2';");
    db.run(students.removeUsingId(2));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(ids(db.run(students.select())), (std::vector<int>{1, 3}));
}

TEST_F(AccountTables, parentRowTakesEveryColumnOfTheRecord)
{
    Parent p;
    // This JSON has no volusion_id, so the record keeps its default, which is stored as -1. It
    // does have a history, which the parent row has no place for.
    p.setFieldsFromObject(Json::parse(R"({"id": 9, "email": "p@x.org", "magento_id": 44, "studentcount": 2,
        "newsubs": 0, "firstname": "Pat", "lastname": "Lee", "dev": 1, "history": "h"})"));
    auto ins = parents.insertUsingObject(p);
    EXPECT_EQ(ins.text(),
        "INSERT OR REPLACE INTO parent VALUES ('9', 'p@x.org', '44', '-1', '2', '0', 'Pat', 'Lee', '1');");
    db.run(ins);
    Json row = db.run(parents.select())[0];
    EXPECT_EQ(row["volusion_id"], -1);
    Parent back;
    back.setFieldsFromObject(row);
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.email, "p@x.org");
    // The row gives this value as the number -1 while the record holds it as text, so the
    // conversion is part of the round trip.
    EXPECT_EQ(back.volusion_id, "-1");
    EXPECT_EQ(back.dev, 1);
}

TEST_F(AccountTables, subscriptionRowAndPreferenceUpdate)
{
    Subscription s;
    s.id = 5;
    s.status = Subscription::STATUS_UNASSIGNED;
    s.student_id = 0;
    s.progress = 0.25;
    s.unlock_stickers = 0.5;
    // The raw apostrophe is there on purpose: it must appear doubled in the display text, yet be
    // stored once.
    s.app_prefs = "%7B%22a%22%3A%22it's%22%7D";
    s.app_sync = 1700000000000;
    s.pp = 1;
    s.complete = 0;
    // Fields not set above, such as work, come out as 0. The last two values are pp and then
    // complete, here 1 and 0.
    auto ins = subscriptions.insertUsingObject(s);
    EXPECT_EQ(ins.text(),
        "INSERT OR REPLACE INTO subscriptions VALUES ('5', '0', '0', '0.25', '0.5', '0', '0', "
        "'%7B%22a%22%3A%22it''s%22%7D', '1700000000000', '', '1', '0');");
    db.run(ins);
    // The record holds app_sync as a number but the table keeps it as text, so it has to be
    // written with all its digits. A form such as 1.7e+12 would be a different string.
    EXPECT_EQ(db.typeOf("subscriptions", "app_sync"), "text");
    EXPECT_EQ(db.query("SELECT app_sync FROM subscriptions")[0]["app_sync"], "1700000000000");

    auto upd = subscriptions.updatePreferences(5, "%7B%7D", 1700000000001.0);
    EXPECT_EQ(upd.text(),
        "UPDATE subscriptions SET app_prefs = '%7B%7D', app_sync = '1700000000001' WHERE id = '5';");
    db.run(upd);

    // The update names two columns, so the progress and pp read back here are still those of the
    // insert.
    Subscription back;
    back.setFieldsFromObject(db.run(subscriptions.select())[0]);
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.student_id, 0);
    EXPECT_EQ(back.progress, 0.25);
    EXPECT_EQ(back.app_prefs, "%7B%7D");
    EXPECT_EQ(back.app_sync, 1700000000001.0);
    EXPECT_EQ(back.pp, 1);
    EXPECT_EQ(subscriptions.removeUsingId(5).text(), "DELETE FROM subscriptions WHERE id = '5';");
}

// An older file gained complete and pp at its end, in that order, while a
// fresh file declares pp before complete: both must take the same values
// into the same columns.
TEST(AccountTablesUpgrade, subscriptionsOfAnUpgradedFileTakePpAndCompleteRight)
{
    SqlTestFile db;
    db.exec("CREATE TABLE subscriptions (id INTEGER NOT NULL, student_id INTEGER, work INTEGER, progress REAL, "
            "unlock_stickers REAL, unlock_wallpapers REAL, unlock_buddies REAL, app_prefs TEXT, app_sync TEXT, "
            "history TEXT, PRIMARY KEY (id));"
            "ALTER TABLE subscriptions ADD COLUMN complete INTEGER;"
            "ALTER TABLE subscriptions ADD COLUMN pp INTEGER;");
    SubscriptionsTable table;
    Subscription s;
    // The values of pp and complete differ so that a swap shows. An insert that went by position
    // would put the 2 into complete, which comes first in this file.
    s.id = 5;
    s.pp = 2;
    s.complete = 1;
    db.run(table.insertUsingObject(s));
    Json row = db.query("SELECT pp, complete FROM subscriptions")[0];
    EXPECT_EQ(row["pp"], 2);
    EXPECT_EQ(row["complete"], 1);
}

} // namespace
