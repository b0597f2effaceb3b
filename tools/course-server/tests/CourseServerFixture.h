/*
 * Gives a test a folder holding the sample course and account, a server process run on that
 * folder, and a client that speaks its commands. SetUp fills the folder but starts nothing, so a
 * test can add records or choose switches before it calls startServer. The command helpers need
 * that call first, since the client is empty until then. They build on each other: succeed and
 * refusedMessage judge what reply has decoded, and reply sends through call.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "SampleCourse.h"
#include "ServerOptions.h"
#include "ServerProcess.h"
#include "ServerStore.h"

namespace qv::courseserver::testing {

// The sample account: parent 1 (parent@example.com) with Ann (student 11,
// enrolment 201), Ben (student 12, enrolment 202) and the open enrolment 203.
inline constexpr int PARENT = 1;
inline constexpr int ANN = 11;
inline constexpr int ANN_SUB = 201;
inline constexpr int BEN = 12;
inline constexpr int BEN_SUB = 202;
inline constexpr int OPEN_SUB = 203;
// Added by addOtherParent: parent 2 with Cleo (student 21) on the read-only
// enrolment 301, and its own open enrolment 303.
inline constexpr int OTHER_PARENT = 2;
inline constexpr int CLEO = 21;
inline constexpr int CLEO_SUB = 301;
inline constexpr int OTHER_OPEN_SUB = 303;
inline constexpr const char* OTHER_EMAIL = "other@example.com";
inline constexpr const char* OTHER_PASSWORD = "other-secret";

class CourseServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SampleCourse::writeTables(_dir.path());
        // A local store, gone when SetUp returns and so before a server process opens the same
        // folder.
        ServerStore store(_dir.path());
        SampleCourse::writeAccount(store);
    }

    // The extra strings are passed on as command-line switches. A second call after a stop works
    // too: the client is built anew for the port of the new process.
    void startServer(const std::vector<std::string>& extra = {})
    {
        ASSERT_TRUE(_server.start(_dir.path(), extra)) << _server.output();
        _client.emplace(_server.port(), DEFAULT_API_KEY);
    }

    // Stores the parent first, then the student, then the enrolments, since the later records
    // refer to the ids of the earlier ones. The open enrolment is given no student.
    void addOtherParent()
    {
        ServerStore store(_dir.path());
        ParentRecord parent;
        parent.id = OTHER_PARENT;
        parent.email = OTHER_EMAIL;
        store.addParent(parent, OTHER_PASSWORD);
        StudentRecord cleo;
        cleo.id = CLEO;
        cleo.parentId = OTHER_PARENT;
        cleo.firstname = "Cleo";
        cleo.password = "cherry";
        store.addStudent(cleo);
        SubscriptionRecord readOnly;
        readOnly.id = CLEO_SUB;
        readOnly.parentId = OTHER_PARENT;
        readOnly.product = "PC";
        readOnly.status = SubscriptionRecord::STATUS_CURRENT;
        readOnly.studentId = CLEO;
        readOnly.pp = 2;
        store.addSubscription(readOnly);
        SubscriptionRecord open;
        open.id = OTHER_OPEN_SUB;
        open.parentId = OTHER_PARENT;
        open.product = "PC";
        store.addSubscription(open);
    }

    WireReply call(const std::string& cmd, Json params = Json::object()) { return _client->command(cmd, params); }

    // The reply of a command that must decode; success is not checked.
    Json reply(const std::string& cmd, Json params = Json::object())
    {
        WireReply r = call(cmd, std::move(params));
        EXPECT_EQ(r.status, 200) << cmd << " " << r.error;
        EXPECT_TRUE(r.json) << cmd << ": the reply does not decode";
        // EXPECT lets the test run on, so an empty object stands in for the missing reply and
        // later lookups find their defaults.
        if (!r.json)
            return Json::object();
        EXPECT_EQ(r.json->value("command", std::string()), cmd);
        return *r.json;
    }

    // A reply without a success field counts as a failure, by the default false.
    Json succeed(const std::string& cmd, Json params = Json::object())
    {
        Json j = reply(cmd, std::move(params));
        EXPECT_TRUE(j.value("success", false)) << cmd << ": " << j.dump();
        return j;
    }

    // Here the default is true, so a reply without a success field is not taken for a refusal.
    // Gives an empty string when there is no message.
    std::string refusedMessage(const std::string& cmd, Json params = Json::object())
    {
        Json j = reply(cmd, std::move(params));
        EXPECT_FALSE(j.value("success", true)) << cmd << " should be refused: " << j.dump();
        return j.contains("data") ? j["data"].value("Message", std::string()) : std::string();
    }

    // Members are destroyed in reverse order, so the client and the server go before the folder
    // they work on.
    TempDir _dir;
    ServerProcess _server;
    std::optional<WireClient> _client;
};

} // namespace qv::courseserver::testing
