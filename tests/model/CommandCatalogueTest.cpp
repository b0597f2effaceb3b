/*
 * Plays each row of the shared command table against a capturing server and compares the JSON that
 * arrives with the row's expectation, types included. The rows leave out the command name, so the
 * test adds it, together with the product code, before comparing. Two smaller tests cover the
 * course code and the public command constants.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "CommandTable.h"
#include "GatewayFixtures.h"

namespace qv::gatewaytest {
namespace {

// Key order carries no meaning on the wire.
nlohmann::json unordered(const Json& j) { return nlohmann::json::parse(j.dump()); }

class CommandCatalogueTest : public GatewayTest {
protected:
    CaptureServer peer;
};

TEST_F(CommandCatalogueTest, everyBuilderSendsItsParametersWithTheirJsonTypes)
{
    useServer(peer.url());
    auto cases = allCommands();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.command);
        std::vector<Json> replies;
        c.send(collect(replies));
        ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
        auto seen = peer.commands();
        // Exactly one more request than after the previous row: after the third row the server
        // must have seen three.
        ASSERT_EQ(seen.size(), i + 1);
        ASSERT_TRUE(seen.back().json);
        Json request = *seen.back().json;
        Json expected = c.expected;
        expected["cmd"] = c.command;
        expected["productcode"] = "PC";
        // This text depends on the machine, so it is only checked to be a non-empty string, then
        // erased on both sides to let the rest compare exactly.
        if (expected.contains("systemInfo")) {
            ASSERT_TRUE(request["systemInfo"].is_string());
            EXPECT_FALSE(request["systemInfo"].get<std::string>().empty());
            request.erase("systemInfo");
            expected.erase("systemInfo");
        }
        EXPECT_EQ(unordered(request), unordered(expected));
        EXPECT_EQ(replies[0].value("command", ""), c.command);
    }
}

TEST_F(CommandCatalogueTest, theCourseCodeOfTheRunIsTheProductCodeOfEveryCommand)
{
    useServer(peer.url());
    // Set after the server is chosen and before the send: the code is read anew for a request.
    Config::COURSE_ID = "GE";
    std::vector<Json> replies;
    Communications::syncSketches(11, 201, "", collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    EXPECT_EQ(peer.commands().back().json->at("productcode"), "GE");
}

TEST(CommandConstants, theModelFindsAPublicConstantByItsValueOnly)
{
    EXPECT_EQ(Communications::constantNameOf("getsubinfo"), "CALL_GET_ENROLLMENTS");
    EXPECT_EQ(Communications::constantNameOf("parent_problem_update"), "CALL_PROBLEM_UPDATE");
    EXPECT_EQ(Communications::constantNameOf("getparentemail"), std::nullopt);
    EXPECT_EQ(Communications::constantNameOf("GETSUBINFO"), std::nullopt);

    // Two names sharing one value would shrink this set below the list, and a lookup by value
    // would be ambiguous.
    std::set<std::string_view> values;
    for (const auto& [name, value] : Communications::publicCommands())
        values.insert(value);
    EXPECT_EQ(values.size(), Communications::publicCommands().size());
    // Every builder's command but the private e-mail check is public.
    for (const auto& c : allCommands())
        EXPECT_EQ(values.count(c.command), c.command == "getparentemail" ? 0u : 1u) << c.command;
}

} // namespace
} // namespace qv::gatewaytest
