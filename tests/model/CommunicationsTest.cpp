/*
 * Follows a gateway call from the send to its callback, over working, refusing, silent and
 * unreadable connections. The peers are a capturing server with replies set by the test, the
 * course server with its sample account, and a port that refuses. An outcome can show in the reply
 * given to the caller, in the errors and logs the fixture's model collects, and in the short
 * history of requests and replies; the tests check which of these are filled and which stay empty.
 * A test picks its server before it sends. The last tests need no server and cover the text
 * loader's helpers for redaction and for cutting quotes.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "CommandTable.h"
#include "GatewayFixtures.h"
#include "model/LoaderEvents.h"
#include "model/TextLoader.h"
#include "platform/codec/Codec.h"
#include "platform/net/HttpRequest.h"

namespace qv::gatewaytest {
namespace {

using C = Communications;

// Reparsing drops the insertion order, so two objects with the same members compare equal. Tests
// that compare the request text itself do depend on key order.
nlohmann::json unordered(const Json& j) { return nlohmann::json::parse(j.dump()); }

// A loopback port with a bound socket that does not listen: connections are refused.
class ClosedPort {
public:
    // The socket stays bound for the object's life, which keeps another program from taking the
    // port and answering on it.
    ClosedPort()
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        // Reads back which port the system chose; it comes in network byte order.
        getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &n);
        _port = ntohs(a.sin_port);
    }
    // Gives the port up again, so url() is good only while the object lives.
    ~ClosedPort() { close(_fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

class CommunicationsTest : public GatewayTest {};

// ---- The envelope

TEST_F(CommunicationsTest, theServerSeesOneFormFieldWithGzipOfTheJsonAndTheTwoHeaders)
{
    CaptureServer peer;
    useServer(peer.url());
    const std::string key = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    ServerSettings::Overrides o;
    o.apiKey = key;
    // An empty result means the override was accepted; otherwise the test stops before sending
    // with another key.
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);

    std::vector<Json> replies;
    C::getTable("course", 9, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));

    auto seen = peer.commands();
    ASSERT_EQ(seen.size(), 1u);
    const auto& r = seen[0];
    EXPECT_EQ(r.path, "/App/Base");
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.apiKey, "api " + key);
    ASSERT_EQ(r.form.size(), 1u);
    EXPECT_EQ(r.form[0].first, "req");
    const std::string& base64 = r.form[0].second;
    // The body is form-encoded: base64's "+", "/" and "=" travel as %XX.
    EXPECT_EQ(r.body, "req=" + platform::HttpRequest::percentEncode(base64));
    // The search starts at 4, past "req=", whose own "=" would match.
    EXPECT_EQ(r.body.find_first_of("+/=\n", 4), std::string::npos);
    // Some base64 encoders break their output into lines; this one must not.
    EXPECT_EQ(base64.find('\n'), std::string::npos);
    // Text that does not decode becomes an empty string and fails the size check below.
    std::string gzip = platform::codec::base64Decode(base64).value_or("");
    ASSERT_GE(gzip.size(), 3u);
    // The gzip signature 1F 8B, then 08 for deflate. The casts matter where char is signed: 0x8B
    // would read as a negative number and never match.
    EXPECT_EQ(static_cast<unsigned char>(gzip[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(gzip[1]), 0x8B);
    EXPECT_EQ(static_cast<unsigned char>(gzip[2]), 0x08);
    ASSERT_TRUE(r.json);
    EXPECT_EQ(unordered(*r.json),
        unordered({{"courseNumber", "9"}, {"tableName", "course"}, {"cmd", "gettable"}, {"productcode", "PC"}}));
    EXPECT_EQ(unordered(replies[0]), unordered({{"command", "gettable"}, {"success", true}, {"data", Json::object()}}));
}

TEST_F(CommunicationsTest, theCourseServerTakesTheEnvelopeAndEachReplyReachesItsCommandsCallback)
{
    useServer(courseServer().url());
    const auto& account = courseserver::SampleCourse::account();
    std::vector<Json> tables, logins;
    C::getTable("course", 9, collect(tables));
    C::loginParentByEmail(account.parentEmail, account.parentPassword, collect(logins));
    // Both requests are under way together, and the wait accepts their replies in either order.
    ASSERT_TRUE(waitFor([&] { return tables.size() == 1 && logins.size() == 1; }));

    EXPECT_EQ(tables[0]["command"], "gettable");
    EXPECT_EQ(tables[0]["success"], true);
    EXPECT_EQ(tables[0]["data"]["tableData"]["TableName"], "course");
    EXPECT_EQ(logins[0]["command"], "loginparent");
    EXPECT_EQ(logins[0]["success"], true);
    EXPECT_EQ(logins[0]["parentkey"], account.parentEmail);
    EXPECT_TRUE(model.errors.empty());
    EXPECT_EQ(C::requestsInFlight(), 0u);
}

TEST_F(CommunicationsTest, aKeyTheServerRefusesGivesAnEmptyReplyWithTheBadReplyDetail)
{
    useServer(courseServer().url());
    ServerSettings::Overrides o;
    o.apiKey = "00000000-0000-0000-0000-000000000000";
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    std::vector<Json> replies;
    C::getAppInfo(collect(replies));
    ASSERT_TRUE(waitFor([&] { return !model.errors.empty(); }));

    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].command, "getAppInfo");
    // The detail joins the request as sent and the start of what came back, with a fixed phrase
    // where there was no text to quote.
    EXPECT_EQ(model.errors[0].detail,
        "Error in server response! request: " + C::lastRequest() + " result: no result string");
    EXPECT_EQ(model.errors[0].shortDetail, "");
    // The caller is not left waiting.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], C::COMM_FAILURE_RESPONSE());
    // Only a reply that was read enters the response history, so this one leaves it empty.
    EXPECT_EQ(C::lastResponse(), "");
}

// ---- Routing

TEST_F(CommunicationsTest, aReplyGoesToTheCallbackOfTheCommandItNames)
{
    CaptureServer peer;
    useServer(peer.url());
    // From here the server names gettable in its reply to whatever it is asked.
    peer.replyWith(encodeReply({{"command", "gettable"}, {"success", true}, {"data", {{"n", 1}}}}));
    std::vector<Json> tables, infos;
    C::getTable("course", 9, collect(tables));
    ASSERT_TRUE(waitFor([&] { return tables.size() == 1; }));
    C::getAppInfo(collect(infos));
    // The table callback outlives its first reply: the answer to getAppInfo names gettable, so it
    // lands there as a second one and infos stays empty.
    ASSERT_TRUE(waitFor([&] { return tables.size() == 2; }));
    EXPECT_TRUE(infos.empty());

    // A reply naming no command reaches nobody; a failed one is still logged.
    peer.replyWith(encodeReply({{"success", false}}));
    C::getAppInfo(collect(infos));
    // No callback will run, so the wait is on the count of open requests. The extra pump lets
    // anything still queued arrive before the lists are checked.
    ASSERT_TRUE(waitFor([&] { return C::requestsInFlight() == 0; }));
    loop.pump();
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(tables.size(), 2u);
    // The two earlier replies were successes, so the single entry belongs to the nameless one.
    ASSERT_EQ(model.logs.size(), 1u);
    EXPECT_EQ(model.logs[0].first, "comm not success");
    EXPECT_EQ(model.logs[0].second, "{\"success\":false}");
    EXPECT_TRUE(model.errors.empty());
}

// Callbacks are kept by command name, one for each, so the second send replaces the first one's
// callback. Two calls of the same command under way at once cannot be told apart by their callers.
TEST_F(CommunicationsTest, aSecondSendOfACommandTakesBothRepliesToItsCallback)
{
    useServer(courseServer().url());
    std::vector<Json> first, second;
    C::getAppInfo(collect(first));
    C::getAppInfo(collect(second));
    ASSERT_TRUE(waitFor([&] { return second.size() == 2; }));
    loop.pump();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second[0]["command"], "getAppInfo");
    EXPECT_EQ(second[1]["command"], "getAppInfo");
}

TEST_F(CommunicationsTest, aRefusedReplyReachesItsCallbackFirstAndIsLoggedExceptForTheLogUpload)
{
    CaptureServer peer;
    useServer(peer.url());
    // Echoes the command of each request, so that both refusals find their own callbacks.
    peer.setReplier([](const CaptureServer::Request& r, httplib::Response& res) {
        res.set_content(encodeReply({{"command", r.cmd()}, {"success", false}}), "text/plain");
    });
    std::vector<Json> logs, infos;
    // A count the test cannot reach, so the 0 expected later proves that the callback ran and saw
    // no log entry yet.
    size_t logsAtCallback = 99;
    C::sendLogToServer(sampleLog(), [&](const Json& reply) { logs.push_back(reply); });
    C::getAppInfo([&](const Json& reply) {
        infos.push_back(reply);
        logsAtCallback = model.logs.size();
    });
    ASSERT_TRUE(waitFor([&] { return logs.size() == 1 && infos.size() == 1; }));
    EXPECT_EQ(logs[0]["success"], false);
    EXPECT_EQ(logsAtCallback, 0u);
    // Two replies were refused but one entry is there, for getAppInfo: the refusal of a log upload
    // is not itself logged.
    ASSERT_EQ(model.logs.size(), 1u);
    EXPECT_EQ(model.logs[0].first, "comm not success");
    EXPECT_NE(model.logs[0].second.find("getAppInfo"), std::string::npos);
}

// ---- Offline

TEST_F(CommunicationsTest, offlineTheListedCommandsAreAnsweredWithinTheSendAndTheOthersNever)
{
    // The server is up and reachable. An empty request list at the end therefore means nothing was
    // sent, not that sending failed.
    CaptureServer peer;
    useServer(peer.url());
    model.online = false;
    auto cases = allCommands();
    std::vector<int> calls(cases.size(), 0);
    int listed = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.command);
        Json got;
        c.send([&, i](const Json& reply) {
            ++calls[i];
            got = reply;
        });
        // The gateway itself says which commands have an offline reply; the fixed total after the
        // loop keeps that answer from drifting unnoticed.
        const bool offlineReply = C::hasOfflineReply(c.command);
        listed += offlineReply;
        // Checked straight after the send, with no pump between: the offline answer comes before
        // the call returns.
        EXPECT_EQ(calls[i], offlineReply ? 1 : 0);
        if (offlineReply) {
            EXPECT_EQ(got, C::OFFLINE_CALL_RESPONSE());
            EXPECT_EQ(got.value("status", ""), C::CONDITION_OFFLINE);
            // The offline reply names no command and has no data, so a callback must look at the
            // status before reaching for either.
            EXPECT_FALSE(got.contains("command"));
            EXPECT_FALSE(got.contains("data"));
        }
    }
    // 13 commands, "gettable" twice in the table.
    EXPECT_EQ(listed, 14);
    // Twice the default time-out of 60000, so an answer left to a timer would show up as a second
    // call or an unexpected first one.
    loop.advance(120000);
    loop.pump();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(calls[i], C::hasOfflineReply(cases[i].command) ? 1 : 0) << cases[i].command;
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(model.errors.empty());
    // A call made offline leaves no trace in the request history either.
    EXPECT_EQ(C::lastRequest(), "");
    EXPECT_EQ(C::requestsInFlight(), 0u);
}

TEST_F(CommunicationsTest, withoutAModelTheGatewayCountsAsOffline)
{
    // Takes the model away from the gateway. The reply is then expected at once, without waiting.
    Communications::links().fill(nullptr);
    std::vector<Json> replies;
    C::getTable("course", 9, collect(replies));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], C::OFFLINE_CALL_RESPONSE());
    EXPECT_EQ(C::requestsInFlight(), 0u);
}

// ---- Transport failures

TEST_F(CommunicationsTest, aRefusedConnectionGivesTheOfflineReplyOrTheErrorWithItsShortText)
{
    ClosedPort closed;
    useServer(closed.url());
    std::vector<Json> subs, infos;
    // This command has an offline reply, so a refused connection is passed to the caller as being
    // offline and no error is raised.
    C::getAllSubscriptions("p@example.com", collect(subs));
    EXPECT_TRUE(subs.empty()) << "after a transport failure the offline reply comes later";
    ASSERT_TRUE(waitFor([&] { return subs.size() == 1; }));
    EXPECT_EQ(subs[0], C::OFFLINE_CALL_RESPONSE());
    EXPECT_TRUE(model.errors.empty());

    // This one has none: the model is told of the error, and the caller still gets a failure
    // reply.
    C::getAppInfo(collect(infos));
    ASSERT_TRUE(waitFor([&] { return !model.errors.empty(); }));
    const auto& e = model.errors[0];
    EXPECT_EQ(e.command, "getAppInfo");
    // The short text is the kind of failure followed by the number of the error code.
    EXPECT_EQ(e.shortDetail, "IOERROR " + std::to_string(static_cast<int>(platform::HttpErrorCode::CouldNotConnect)));
    EXPECT_NE(e.detail.find("127.0.0.1"), std::string::npos) << e.detail;
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], C::COMM_FAILURE_RESPONSE());
    // The request counts as sent although no server took it, so it is in the history.
    EXPECT_EQ(C::lastRequest(), "{\"cmd\":\"getAppInfo\",\"productcode\":\"PC\"}");
}

TEST_F(CommunicationsTest, aRequestThatIsNeverAnsweredEndsAtItsTimeOutAsAnIoError)
{
    // The default has to be read before the 300 below replaces it.
    EXPECT_EQ(C::requestTimeout(), TextLoader::DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(TextLoader::DEFAULT_TIMEOUT_MS, 60000);
    CaptureServer peer;
    // The connection is accepted but stays silent, so the time-out ends it rather than a refusal;
    // the error code checked below tells the two apart.
    peer.holdReplies();
    useServer(peer.url());
    C::setRequestTimeout(300);
    std::vector<Json> replies;
    C::verifyEtags("e1", collect(replies));
    ASSERT_TRUE(waitFor([&] { return !replies.empty(); }));
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].command, "VerifyEtags");
    EXPECT_EQ(model.errors[0].shortDetail,
        "IOERROR " + std::to_string(static_cast<int>(platform::HttpErrorCode::TimedOut)));
    EXPECT_EQ(replies[0], C::COMM_FAILURE_RESPONSE());
}

// ---- Replies that cannot be read

TEST_F(CommunicationsTest, anUndecodableReplyIsRelayedWithTheRequestAndTheRawText)
{
    useServer(courseServer().url());
    std::vector<Json> etags, priorities;
    C::verifyEtags("e1,e2", collect(etags));
    ASSERT_TRUE(waitFor([&] { return etags.size() == 1; }));
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].command, "VerifyEtags");
    // The keys stand in the order they were added: the builder's own first, then cmd and
    // productcode.
    EXPECT_EQ(model.errors[0].detail,
        "Error in server response! request: {\"etags\":\"e1,e2\",\"cmd\":\"VerifyEtags\",\"productcode\":\"PC\"}"
        " result: <this reply does not decode>");
    EXPECT_EQ(model.errors[0].shortDetail, "");
    EXPECT_EQ(etags[0], C::COMM_FAILURE_RESPONSE());
    EXPECT_EQ(C::lastResponse(), "");

    // A command with an offline reply is not told it is offline: the server answered.
    C::getLessonDownloadPriorities("p@example.com", {11}, collect(priorities));
    ASSERT_TRUE(waitFor([&] { return priorities.size() == 1; }));
    // Compare the refused connection, where a command of this kind gets the offline reply.
    EXPECT_EQ(priorities[0], C::COMM_FAILURE_RESPONSE());
    ASSERT_EQ(model.errors.size(), 2u);
    EXPECT_EQ(model.errors[1].command, "check_lesson_priority");
}

TEST_F(CommunicationsTest, badRepliesQuoteAtMostNinetyCharactersAndNeverThrow)
{
    CaptureServer peer;
    useServer(peer.url());
    std::string long200;
    for (int i = 0; i < 20; ++i)
        long200 += "0123456789";
    // Each pair is a reply body and the quote expected for it; an empty quote means the first 90
    // characters of the body. The first body is 200 plain digits, cut to 90. The next four unpack
    // properly but hold an array, a string, text that is not JSON and a number, none of which is
    // the object a reply must be.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {long200, long200.substr(0, 90)},
        {encodeReply(Json::array({1, 2})), ""},
        {Compress::compressGZEncodeString("\"just text\""), ""},
        {Compress::compressGZEncodeString("not json at all"), ""},
        {Compress::compressGZEncodeString("42"), ""},
        // Nested 50 000 deep: refused before parsing, not a stack overflow after it.
        {Compress::compressGZEncodeString("{\"command\":\"getAppInfo\",\"success\":true,\"data\":"
                                          + std::string(50000, '[') + std::string(50000, ']') + "}"),
            ""},
    };
    for (const auto& [body, quoted] : bodies) {
        SCOPED_TRACE(body);
        peer.replyWith(body);
        // Cleared for each body, so that the count of one below speaks of this body alone.
        model.errors.clear();
        std::vector<Json> replies;
        C::getAppInfo(collect(replies));
        ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
        ASSERT_EQ(model.errors.size(), 1u);
        const std::string expectedQuote = quoted.empty() ? Communications::firstCharacters(body, 90) : quoted;
        EXPECT_EQ(model.errors[0].detail,
            "Error in server response! request: " + C::lastRequest() + " result: " + expectedQuote);
        EXPECT_EQ(replies[0], C::COMM_FAILURE_RESPONSE());
        EXPECT_EQ(C::lastResponse(), "");
    }
    // A log entry needs a readable reply that reports no success; none of these gets that far.
    EXPECT_TRUE(model.logs.empty());
}

// ---- History

TEST_F(CommunicationsTest, theHistoryKeepsTheLastTwoRequestsAndRepliesWithoutPasswords)
{
    useServer(courseServer().url());
    EXPECT_EQ(C::lastRequest(), "");
    EXPECT_EQ(C::prevRequest(), "");
    EXPECT_EQ(C::lastResponse(), "");
    EXPECT_EQ(C::prevResponse(), "");

    const auto& account = courseserver::SampleCourse::account();
    std::vector<Json> replies;
    C::loginParentByEmail(account.parentEmail, account.parentPassword, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    // The password's key stays in the kept request with its value emptied.
    EXPECT_EQ(C::lastRequest(), "{\"username\":\"parent@example.com\",\"password\":\"\",\"cmd\":\"loginparent\","
                                "\"productcode\":\"PC\"}");
    // A copy, because lastResponse() gives a reference whose text changes with the next reply.
    const std::string login = C::lastResponse();

    C::getAllSubscriptions(account.parentEmail, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));
    // The reply itself keeps the passwords for the account save; its copy does not.
    ASSERT_EQ(replies[1]["data"]["students"].size(), 2u);
    EXPECT_EQ(replies[1]["data"]["students"][0]["password"], account.students[0].password);
    Json kept = Json::parse(C::lastResponse());
    for (const auto& s : kept["data"]["students"])
        EXPECT_EQ(s["password"], "");
    // One more reply has moved the login reply from last to previous.
    EXPECT_EQ(C::prevResponse(), login);

    C::changeParentPassword("old-secret", "new-secret", 1, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 3; }));
    Json last = Json::parse(C::lastRequest());
    EXPECT_EQ(last["currentParentPass"], "");
    EXPECT_EQ(last["newParentPass"], "");
    // Three requests were sent and two are kept: the password change is last, the subscriptions
    // are previous, and the login has dropped out.
    EXPECT_EQ(Json::parse(C::prevRequest())["cmd"], "getsubinfo");

    // Looks for five secrets in each of the four kept texts, whatever key they might stand under.
    for (const std::string* text : {&C::lastRequest(), &C::prevRequest(), &C::lastResponse(), &C::prevResponse()}) {
        for (const std::string& secret : {account.parentPassword, account.students[0].password,
                 account.students[1].password, std::string("old-secret"), std::string("new-secret")})
            EXPECT_EQ(text->find(secret), std::string::npos) << secret << " in " << *text;
    }
}

TEST_F(CommunicationsTest, errorDetailsAndLogMessagesNeverCarryAPassword)
{
    CaptureServer peer;
    useServer(peer.url());
    // This does not decode, so the error detail quotes the request, and the request holds the new
    // student's password.
    peer.replyWith("garbage");
    std::vector<Json> replies;
    C::createStudent("p@example.com", 203, "Cleo", "Lee", "", "2015-04-03", "cherry-pie", 2, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_EQ(model.errors[0].detail.find("cherry-pie"), std::string::npos);
    // The password is emptied, not left out: its key is still in the quoted request.
    EXPECT_NE(model.errors[0].detail.find("\"password\":\"\""), std::string::npos);

    // A refused reply that echoes a password is logged without it.
    peer.replyWith(encodeReply({{"command", "change_password"}, {"success", false},
        {"data", {{"password", "plum-jam"}, {"Message", "ERR no"}}}}));
    C::changeStudentPassword("plum-jam", 11, collect(replies));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));
    // The unreadable reply before raised an error and no log entry, so this one is for the
    // refusal.
    ASSERT_EQ(model.logs.size(), 1u);
    EXPECT_EQ(model.logs[0].second.find("plum-jam"), std::string::npos);
    // Redaction touches the logged copy only; the callback receives the reply as the server sent
    // it.
    EXPECT_EQ(replies[1]["data"]["password"], "plum-jam");
}

// ---- The text loader

TEST_F(CommunicationsTest, theLoaderReadsTextWhateverTheStatusAndNamesEachKindOfFailure)
{
    CaptureServer peer;
    peer.setStatus("/missing.txt", 404);
    TextLoader loader;
    int loaded = 0, failed = 0;
    loader.addEventListener(std::string(LoaderEvents::EVENT_LOADED), [&](platform::Event&) { ++loaded; });
    loader.addEventListener(std::string(LoaderEvents::EVENT_ERROR), [&](platform::Event&) { ++failed; });
    // Before a request there is no text at all, which differs from the empty text of an answered
    // one.
    EXPECT_FALSE(loader.getText());

    loader.load(peer.url() + "/missing.txt");
    // An HTTP status does not make a failure: a 404 still fires the loaded event, and its empty
    // body counts as text. Callers that care must read status().
    ASSERT_TRUE(waitFor([&] { return loaded == 1; }));
    EXPECT_EQ(loader.status(), 404);
    EXPECT_EQ(loader.getText(), "");
    EXPECT_EQ(loader.getErrorMessage(), "");
    EXPECT_EQ(peer.requests().back().method, "GET");

    loader.postWithData("ftp://127.0.0.1/App/Base", {{"req", "x"}});
    ASSERT_TRUE(waitFor([&] { return failed == 1; }));
    // A scheme the loader refuses is named SECURITYERROR, apart from the IOERROR of a failed
    // connection.
    EXPECT_EQ(loader.getErrorShortMessage(),
        "SECURITYERROR " + std::to_string(static_cast<int>(platform::HttpErrorCode::RefusedScheme)));
    EXPECT_NE(loader.getErrorMessage().find("ftp://127.0.0.1/App/Base"), std::string::npos);
    // The empty text of the earlier answer is gone as well, not left standing beside the error.
    EXPECT_FALSE(loader.getText());

    // A new request clears the error texts of the last one.
    loader.load(peer.url() + "/missing.txt");
    // Checked before any waiting, so the clearing has to happen inside load() itself.
    EXPECT_EQ(loader.getErrorShortMessage(), "");
    ASSERT_TRUE(waitFor([&] { return loaded == 2; }));
}

TEST(Redaction, emptiesPasswordValuesAtAnyDepthAndLeavesTheRest)
{
    Json j = {{"password", "a"}, {"name", "password"}, {"list", Json::array({{{"password", "b"}, {"id", 7}}})},
        {"inner", {{"currentParentPass", "c"}, {"newParentPass", 5}, {"passwordHint", "kept"}}}, {"none", nullptr}};
    Json r = Communications::redacted(j);
    EXPECT_EQ(r["password"], "");
    // Keys are matched, not values: the word "password" as a name is kept.
    EXPECT_EQ(r["name"], "password");
    EXPECT_EQ(r["list"][0]["password"], "");
    EXPECT_EQ(r["list"][0]["id"], 7);
    EXPECT_EQ(r["inner"]["currentParentPass"], "");
    // The number 5 becomes an empty string too, so a redacted value may change its type.
    EXPECT_EQ(r["inner"]["newParentPass"], "");
    // The whole key must match; one that merely begins with "password" is kept.
    EXPECT_EQ(r["inner"]["passwordHint"], "kept");
    // The original is untouched, because redaction works on a copy.
    EXPECT_EQ(j["password"], "a");
}

TEST(FirstCharacters, cutsWholeCharactersOnly)
{
    EXPECT_EQ(Communications::firstCharacters("abcdef", 3), "abc");
    EXPECT_EQ(Communications::firstCharacters("ab", 3), "ab");
    // The limit counts characters, not bytes. C3 A9 is one character in UTF-8, so a limit of 1
    // returns two of the five bytes; cutting after one byte would leave broken text.
    EXPECT_EQ(Communications::firstCharacters("\xC3\xA9\xC3\xA9x", 1), "\xC3\xA9");
    EXPECT_EQ(Communications::firstCharacters("", 0), "");
}

} // namespace
} // namespace qv::gatewaytest
