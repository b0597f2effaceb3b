/*
 * Checks the protocol beneath the commands: the encoding of requests and replies, the key, the
 * limits on size, depth and time, and the switches that make the server fail on purpose. A request
 * is a form post whose field req holds JSON, packed with gzip and written as base64; helpers here
 * build it by hand, so that broken ones can be sent too. Where even the HTTP client is too well
 * behaved, a raw socket sends a head without its body or trickles single bytes. The crowd tests
 * run many such peers in threads and ask for a normal reply meanwhile.
 */
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CourseServerFixture.h"
#include "CourseTables.h"
#include "HttpFront.h"
#include "platform/codec/Codec.h"
#include "utils/Compress.h"
#include "utils/QVString.h"

namespace qv::courseserver::testing {

namespace {

// Percent-encodes everything but letters, digits and three signs. This matters for base64 text: a
// bare plus sign would be read as a space in a form, so it goes out as %2B.
std::string formValue(const std::string& value)
{
    std::string out;
    // The unsigned type keeps bytes above 127 positive, as isalnum requires and as the two-digit
    // hex form needs.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Packs the text without looking at it, so that something that is not JSON still arrives as a
// properly encoded request.
std::string reqForm(const std::string& json) { return "req=" + formValue(Compress::compressGZEncodeString(json)); }

// A connection that speaks raw bytes, to send a request in parts or not at all.
class RawConnection {
public:
    RawConnection(int port, int receiveTimeoutMs)
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Splits the time into seconds and microseconds: 1500 ms would become 1 s and 500000 µs.
        timeval tv{receiveTimeoutMs / 1000, (receiveTimeoutMs % 1000) * 1000};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        // A constructor cannot report a failure to the test, so the result is kept for
        // connected().
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(_fd); }
    // The destructor closes the socket; a copy would close the same number a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }
    int fd() const { return _fd; }
    // The server may have closed the connection already. MSG_NOSIGNAL turns that into an error
    // code, where a signal would end the whole test program.
    void send(const std::string& bytes) { ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What arrives until the peer closes or the receive time-out passes;
    // closed tells which.
    std::string receive(bool* closed = nullptr)
    {
        std::string in;
        char buf[4096];
        while (true) {
            ssize_t n = recv(_fd, buf, sizeof buf, 0);
            if (n > 0) {
                in.append(buf, static_cast<size_t>(n));
                continue;
            }
            // Zero is an orderly close by the peer; a negative result is the time-out or an error.
            if (closed)
                *closed = n == 0;
            return in;
        }
    }

private:
    int _fd = -1;
    bool _connected = false;
};

// Builds the head alone, up to the blank line that ends it. The length is only a claim: the caller
// decides how much of the body follows, if anything.
std::string postHead(size_t contentLength, bool withKey, bool expectContinue = false)
{
    return std::string("POST /App/Base HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
           (withKey ? std::string("ApiKey: api ") + DEFAULT_API_KEY + "\r\n" : "") +
           (expectContinue ? "Expect: 100-continue\r\n" : "") +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(contentLength) +
           "\r\n\r\n";
}

} // namespace

// A table row travels as a single text that splitRow takes apart, so the checks go by position.
// The course row has 13 pieces, with the number of lessons at index 5.
TEST_F(CourseServerTest, gettableOfTheCourseTableGivesItsRows)
{
    startServer();
    Json j = succeed("gettable", {{"courseNumber", "9"}, {"tableName", "course"}});
    const Json& table = j["data"]["tableData"];
    EXPECT_EQ(table["TableName"], "course");
    ASSERT_EQ(table["Rows"].size(), 1u);
    std::string row = table["Rows"][0]["r"];
    auto pieces = splitRow(row);
    ASSERT_EQ(pieces.size(), 13u) << row;
    EXPECT_EQ(pieces[0], "9");
    EXPECT_EQ(pieces[2], "PC");
    EXPECT_EQ(pieces[3], "QV.PC");
    EXPECT_EQ(pieces[5], std::to_string(SampleCourse::description().lessons.size())); // lessoncount
    EXPECT_EQ(pieces[10], "4.0.0");
}

// Walks through the server's own table descriptions, so a table added there is tested here without
// a change. Each must have sample rows, and each row as many pieces as the description has
// columns.
TEST_F(CourseServerTest, everyTableHasRowsOfItsOwnWidthAndProblemsComeInChunks)
{
    startServer();
    for (const auto& desc : tableDescs()) {
        Json j = succeed("gettable", {{"courseNumber", "9"}, {"tableName", std::string(desc.name)}});
        const Json& rows = j["data"]["tableData"]["Rows"];
        EXPECT_FALSE(rows.empty()) << desc.name;
        for (const auto& r : rows)
            EXPECT_EQ(splitRow(r["r"].get<std::string>()).size(), desc.columns.size()) << desc.name;
    }
    // Both ends of the range belong to it: 3 to 4 gives the problems of these two sets, 10 rows in
    // all.
    Json chunk = succeed("gettable", {{"courseNumber", "9"}, {"tableName", "lssnprob"}, {"startID", "3"}, {"endID", "4"}});
    const Json& rows = chunk["data"]["tableData"]["Rows"];
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& r : rows) {
        std::string set = splitRow(r["r"].get<std::string>())[0];
        EXPECT_TRUE(set == "3" || set == "4") << set;
    }
    EXPECT_NE(refusedMessage("gettable", {{"courseNumber", "8"}, {"tableName", "course"}}), "");
    EXPECT_NE(refusedMessage("gettable", {{"courseNumber", "9"}, {"tableName", "Lesson"}}), "");
}

TEST_F(CourseServerTest, replyIsOneGzipMemberOfTheSystemsEncoding)
{
    startServer();
    WireReply r = call("getAppInfo");
    ASSERT_EQ(r.status, 200);
    auto bytes = platform::codec::base64Decode(r.body);
    ASSERT_TRUE(bytes);
    // The length is checked first, because the loop below reads the leading bytes by index.
    ASSERT_GE(bytes->size(), 18u);
    const unsigned char expected[] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x03};
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[i]), expected[i]) << "byte " << i;
    // The base64 text has to be one unbroken line.
    EXPECT_EQ(r.body.find('\n'), std::string::npos);
    ASSERT_TRUE(r.json);
    EXPECT_EQ((*r.json)["data"]["courseData"]["MinVersion"], "4.0.0");
}

// The header value is the word api, a space and the key. The same body is posted each time, and
// the last post, with the right key, gets 200; so the refusals come from the key and not from the
// request.
TEST_F(CourseServerTest, aRequestWithoutTheRightKeyGets401AndNoData)
{
    startServer();
    std::string body = reqForm(R"({"cmd":"getAppInfo","productcode":"PC"})");
    struct Case {
        const char* name;
        bool withKey;
        std::string key;
    } cases[] = {{"no header", false, ""}, {"wrong key", true, "00000000-0000-0000-0000-000000000000"}};
    for (const auto& c : cases) {
        WireReply r = _client->postForm(body, c.withKey, c.key);
        EXPECT_EQ(r.status, 401) << c.name;
        EXPECT_TRUE(r.body.empty()) << c.name;
    }
    // The key without the word "api" in front is not the header's value either.
    httplib::Client raw("127.0.0.1", _server.port());
    auto res = raw.Post("/App/Base", {{"ApiKey", DEFAULT_API_KEY}}, body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    EXPECT_EQ(_client->postForm(body).status, 200);
}

// Breaks a request at one stage after another: the form field, base64, gzip, JSON, the command,
// the product and the parameters. Each refusal must itself be a proper reply that decodes and
// names its reason.
TEST_F(CourseServerTest, malformedRequestsAreRefusedClearlyAndTheServerKeepsServing)
{
    startServer();
    std::string notGzip = platform::codec::base64Encode("plain text, not gzip");
    struct Case {
        const char* name;
        std::string body;
        const char* reason; // a part of the refusal's text
    } cases[] = {
        {"req is not base64", "req=" + formValue("!!! not base64 !!!"), "not base64"},
        {"no req field", "other=1", "no field req"},
        {"req is base64 but not gzip", "req=" + formValue(notGzip), "gzip"},
        {"not JSON", reqForm("this is not JSON"), "not a JSON object"},
        {"a JSON array", reqForm("[1,2,3]"), "not a JSON object"},
        {"no command", reqForm(R"({"productcode":"PC"})"), "no command"},
        {"unknown command", reqForm(R"({"cmd":"launchRocket","productcode":"PC"})"), "unknown command"},
        {"another product", reqForm(R"({"cmd":"getAppInfo","productcode":"M3"})"), "product code"},
        {"a number where text is due",
         reqForm(R"({"cmd":"gettable","productcode":"PC","courseNumber":9,"tableName":"course"})"), "must be text"},
        {"text where a number is due",
         reqForm(R"({"cmd":"getparentemail","productcode":"PC","parentId":"1"})"), "must be a number"},
        {"a missing parameter", reqForm(R"({"cmd":"loginparent","productcode":"PC","username":"x"})"), "missing"},
    };
    for (const auto& c : cases) {
        WireReply r = _client->postForm(c.body);
        ASSERT_TRUE(r.status == 200 || r.status == 400) << c.name << " " << r.status << " " << r.error;
        ASSERT_TRUE(r.json) << c.name << ": the refusal must decode";
        EXPECT_FALSE((*r.json)["success"].get<bool>()) << c.name;
        std::string message = (*r.json)["data"]["Message"];
        EXPECT_EQ(message.rfind("ERR ", 0), 0u) << c.name << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
    // A normal command after all the broken ones shows that none of them stopped the server.
    succeed("gettable", {{"courseNumber", "9"}, {"tableName", "course"}});

    // A malformed command field is refused as the other malformed requests are;
    // a broken request whose command can be read is refused under that command.
    struct Routed {
        const char* name;
        std::string json;
        const char* command;
    } routed[] = {
        {"cmd is a number", R"({"cmd":5,"productcode":"PC"})", ""},
        {"cmd is empty", R"({"cmd":"","productcode":"PC"})", ""},
        {"cmd is an object", R"({"cmd":{"cmd":"gettable"},"productcode":"PC"})", ""},
        {"cut short after cmd", R"({"cmd":"getsubinfo","productcode":"PC","parentEmail":)", "getsubinfo"},
        {"broken before cmd", R"({"productcode":"PC",,"cmd":"getsubinfo"})", ""},
        {"cmd only inside a value", R"({"x":{"cmd":"getsubinfo"},)", ""},
    };
    for (const auto& c : routed) {
        // The command in the reply is the part under test. It is filled in only when a top-level
        // cmd with text can be read before the fault: the request cut off after parentEmail is
        // answered as getsubinfo, while the one with the double comma ahead of cmd gets an empty
        // name.
        WireReply r = _client->postForm(reqForm(c.json));
        EXPECT_EQ(r.status, 400) << c.name;
        ASSERT_TRUE(r.json) << c.name;
        EXPECT_EQ((*r.json)["command"], c.command) << c.name;
        EXPECT_FALSE((*r.json)["success"].get<bool>()) << c.name;
    }
}

// A request is bounded before it is parsed: its text as it unpacks and its
// nesting, and so is a JSON text held inside it. A 512-byte request nesting
// 100 000 arrays in a sketch's Timestamp ended the server (the handler's
// dump recurses once a level), and 87 KB unpacking to the decoder's 64 MiB
// held over a gigabyte while it was parsed.
TEST_F(CourseServerTest, aRequestIsBoundedInSizeAndDepthBeforeItIsParsed)
{
    startServer();
    // For example, nested(3) gives [[[]]].
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // Written without braces, so that each case can add its own field before closing the object.
    const std::string ids = R"("cmd":"syncSketchData","studentID":"11","subscriptionID":"201","productcode":"PC")";
    const std::string deepStamp = R"([{"LTI":"QV.PC.L001.P01","Timestamp":)" + nested(100000) + "}]";
    // In the first case the deep arrays sit inside a text, so the request itself is flat and the
    // bound on the inner JSON has to catch them. In the third, 64 arrays inside the request object
    // make 65 levels, one too many. The long run of spaces packs small, so that case is about the
    // unpacked size, not the size sent.
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    } cases[] = {
        {"a Timestamp nesting 100 000 arrays", "{" + ids + R"(,"sketchSaveData":")" + QVString::escape(deepStamp) + "\"}",
         "not an escaped JSON array"},
        {"the request nesting 100 000 arrays", "{" + ids + R"(,"x":)" + nested(100000) + "}", "more than 64 deep"},
        {"the request nesting 65 levels", "{" + ids + R"(,"x":)" + nested(64) + "}", "more than 64 deep"},
        {"a text unpacking past 10 MiB",
         R"({"cmd":"getAppInfo","productcode":"PC","x":")" + std::string(size_t(10) * 1024 * 1024, ' ') + "\"}",
         "of at most 10485760 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireReply r = _client->postForm(reqForm(c.json));
        ASSERT_TRUE(r.status == 200 || r.status == 400) << r.status << " " << r.error;
        ASSERT_TRUE(r.json);
        EXPECT_FALSE((*r.json)["success"].get<bool>());
        const std::string message = (*r.json)["data"]["Message"];
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // The bounds themselves still pass.
    succeed("getAppInfo", {{"x", Json::parse(nested(63))}});
    // 10 MiB less 64 bytes for the value leaves room for the field names and the command around
    // it.
    succeed("getAppInfo", {{"x", std::string(size_t(10) * 1024 * 1024 - 64, ' ')}});
}

// Each switch names one command, and three different ones are used, so that every fault can be
// seen alone while commands without a switch still work.
TEST_F(CourseServerTest, faultSwitchesFailDropAndGarble)
{
    startServer({"--fail", "gettable", "--garbage", "getAppInfo", "--drop", "VerifyEtags"});
    EXPECT_NE(refusedMessage("gettable", {{"courseNumber", "9"}, {"tableName", "course"}}).find("--fail"),
              std::string::npos);

    WireReply garbage = call("getAppInfo");
    EXPECT_EQ(garbage.status, 200);
    EXPECT_FALSE(garbage.body.empty());
    EXPECT_FALSE(garbage.json) << "a --garbage reply must not decode";

    // The client gives up after 400 ms. Status 0 with a read error is the client's own way to say
    // that no answer came.
    WireReply dropped = _client->command("VerifyEtags", {{"etags", "\"x\""}}, 400);
    EXPECT_EQ(dropped.status, 0) << "a dropped command never answers";
    EXPECT_EQ(dropped.error, httplib::to_string(httplib::Error::Read));

    // Other commands go on, and a server holding a dropped request still stops cleanly.
    succeed("getparentemail", {{"parentId", PARENT}});
    EXPECT_EQ(_server.stop(), 0);
}

TEST_F(CourseServerTest, droppedRequestsHoldNoWorkerFromTheOtherRoutes)
{
    startServer({"--drop", "VerifyEtags"});
    // More dropped requests than the server ever had workers, all held at once.
    std::vector<std::thread> clients;
    // The start value -1 differs from the 0 of an unanswered command. Each thread writes to its
    // own element, and the results are read after the joins.
    std::vector<int> statuses(24, -1);
    for (size_t i = 0; i < statuses.size(); ++i)
        clients.emplace_back([&, i] { statuses[i] = _client->command("VerifyEtags", {{"etags", "\"x\""}}, 1500).status; });
    for (auto& t : clients)
        t.join();
    for (int status : statuses)
        EXPECT_EQ(status, 0) << "a dropped command never answers";
    // Commands and plain files take different routes, so both are tried.
    succeed("getparentemail", {{"parentId", PARENT}});
    httplib::Client content("127.0.0.1", _server.port());
    auto online = content.Get("/online.txt");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->status, 200);
    EXPECT_EQ(_server.stop(), 0);
}

// A server that read the body first would wait here for bytes that do not come. With Expect:
// 100-continue the client announces that it is waiting, so a refusal must come in place of the
// 100, which is right only for a request that may go on.
TEST_F(CourseServerTest, theKeyAndTheSizeAreCheckedBeforeTheBodyArrives)
{
    startServer();
    struct Case {
        const char* name;
        size_t length;
        bool withKey;
        bool expectContinue;
        const char* status;
    } cases[] = {
        {"no key", 1000, false, false, "HTTP/1.1 401"},
        {"a body over the limit", size_t(64) * 1024 * 1024, true, false, "HTTP/1.1 413"},
        {"no key, waiting to go on", 1000, false, true, "HTTP/1.1 401"},
        {"over the limit, waiting to go on", size_t(64) * 1024 * 1024, true, true, "HTTP/1.1 413"},
        {"the key and a fitting size, waiting to go on", 1000, true, true, "HTTP/1.1 100"},
    };
    for (const auto& c : cases) {
        // Only the head is sent: the answer must come without the body.
        RawConnection raw(_server.port(), 2000);
        ASSERT_TRUE(raw.connected());
        raw.send(postHead(c.length, c.withKey, c.expectContinue));
        // Reads for at most 2 s between arrivals. In the last case the server stays waiting for
        // the body after its 100, and the check needs just the start of the text.
        std::string answer = raw.receive();
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.name << ": " << answer.substr(0, 40);
    }
    succeed("getAppInfo");
}

TEST_F(CourseServerTest, aStalledConnectionIsClosedAndOthersAreServedMeanwhile)
{
    startServer();
    // The receive time-out of 15 s is longer than the 10 s allowed below, so a close by the server
    // is told apart from the test losing patience.
    RawConnection stalled(_server.port(), 15000);
    ASSERT_TRUE(stalled.connected());
    // The head promises 100 bytes and 8 are sent, so the request can never be complete.
    stalled.send(postHead(100, true) + "req=H4sI");
    succeed("getAppInfo");
    auto start = std::chrono::steady_clock::now();
    bool closed = false;
    stalled.receive(&closed);
    auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(closed) << "the server must give up a stalled request";
    EXPECT_LT(waited, 10);
    succeed("getAppInfo");
}

// Sends 20 requests in turn over one connection. A server that closed it after some number of
// replies, or announced the close in a header, would fail here.
TEST_F(CourseServerTest, aConnectionIsKeptForAWholeDownloadAndEachReplyComesInOnePiece)
{
    startServer();
    RawConnection raw(_server.port(), 5000);
    ASSERT_TRUE(raw.connected());
    for (int i = 0; i < 20; ++i) {
        raw.send("GET /online.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // One read takes the whole reply: its head did not go ahead of its body.
        char buf[4096];
        // Reads straight from the socket, since receive() would go on until the connection closes
        // or times out. Twenty such waits would also hide a reply that came in two parts.
        ssize_t n = recv(raw.fd(), buf, sizeof buf, 0);
        ASSERT_GT(n, 0) << "request " << i << " on the same connection";
        std::string reply(buf, size_t(n));
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
        EXPECT_NE(reply.find("\r\n\r\nOK"), std::string::npos) << "request " << i << ": " << reply;
        EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << "request " << i << ": " << reply;
    }
}

// Two kinds of load on one server: first, slow peers that occupy connections without finishing a
// request, then a burst of real submits that must all be accepted.
TEST_F(CourseServerTest, peersTricklingTheirHeadsOrCrowdingInKeepNoClientUnserved)
{
    startServer();
    // More peers than the server has threads, each sending its head a byte every 2 s.
    std::atomic<bool> done{false};
    std::atomic<int> connected{0};
    std::vector<std::thread> trickling;
    for (int i = 0; i < 135; ++i)
        trickling.emplace_back([&] {
            RawConnection raw(_server.port(), 1000);
            ++connected;
            const std::string head = postHead(100, true);
            for (size_t at = 0; at < head.size() && !done; ++at) {
                raw.send(head.substr(at, 1));
                // 40 naps of 50 ms make the 2 s between bytes. The short naps let a thread see the
                // done flag quickly, so the joins below do not take long.
                for (int slice = 0; slice < 40 && !done; ++slice)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    // Connections past the listen queue are retried by the kernel for a while.
    for (int wait = 0; wait < 150 && connected < 130; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Given 15 s, since the request may have to wait until a slow peer is let go.
    WireReply served = _client->command("getAppInfo", Json::object(), 15000);
    EXPECT_EQ(served.status, 200) << "a real request among trickling heads: " << served.error;
    done = true;
    for (auto& t : trickling)
        t.join();

    // Then 200 students submitting at once: every answer is answered and stored.
    std::vector<int> statuses(200, -1);
    std::vector<std::thread> crowd;
    for (size_t i = 0; i < statuses.size(); ++i)
        crowd.emplace_back([&, i] {
            char time[64];
            // Each submit gets its own second, so that none counts as a repeat or clashes with
            // another on the same problem: number 75 is sent as 10:01:15 and the last, 199, as
            // 10:03:19.
            std::snprintf(time, sizeof time, "2024-03-01 1%zu:%02zu:%02zu", i / 3600, i / 60 % 60, i % 60);
            Json answer = {{"studentID", std::to_string(ANN)}, {"subscriptionID", std::to_string(ANN_SUB)},
                {"problemSetID", "QV.PC.L001"}, {"problemID", "P01"}, {"userAnswer", std::to_string(i)},
                {"correctAnswer", "false"}, {"tryNumber", "1"}, {"timeAnswered", time},
                {"startdate", "2024-03-01"}};
            WireReply r = _client->command("submit_student_answer", answer, 15000);
            // A refused submit is stored with a minus sign, as -200, so the count of 200s below
            // takes in just the accepted ones. No answer stays 0.
            statuses[i] = r.json && r.json->value("success", false) ? r.status : -r.status;
        });
    for (auto& t : crowd)
        t.join();
    size_t answered = size_t(std::count(statuses.begin(), statuses.end(), 200));
    EXPECT_EQ(answered, statuses.size()) << "submits answered within 15 s out of 200 at once";
}

// Heads sent whole, bodies a byte every 2 s, by more peers than the server has
// threads: each is let go once the request's time is up, and a real request
// is served meanwhile.
TEST_F(CourseServerTest, peersTricklingTheirBodiesAreLetGoAndKeepNoClientUnserved)
{
    startServer();
    using Clock = std::chrono::steady_clock;
    // Taken from the server's own limit, so the number of peers follows when that changes.
    const int peers = int(HttpFront::MAX_CONNECTIONS) + 2;
    std::atomic<bool> done{false};
    std::atomic<int> connected{0};
    // -1 means not yet let go; a peer that sees its connection close puts its holding time here.
    std::vector<double> heldSeconds(size_t(peers), -1);
    std::vector<std::thread> trickling;
    for (int i = 0; i < peers; ++i)
        trickling.emplace_back([&, i] {
            RawConnection raw(_server.port(), 1000);
            const auto start = Clock::now();
            raw.send(postHead(100, true) + "r");
            ++connected;
            // One body byte went out with the head, and the other 99 would take 198 s at 2 s each.
            // The body thus stays unfinished until the server gives up.
            for (int at = 1; at < 100 && !done; ++at) {
                for (int slice = 0; slice < 40 && !done; ++slice)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                raw.send("e");
                char buf[512];
                ssize_t n;
                // Reads off whatever the server has sent, without waiting. A negative result means
                // there is nothing to read yet, and the peer goes on; zero means the server has
                // closed the connection.
                while ((n = recv(raw.fd(), buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    ;
                if (n == 0) {
                    heldSeconds[size_t(i)] = std::chrono::duration<double>(Clock::now() - start).count();
                    return;
                }
            }
        });
    for (int wait = 0; wait < 150 && connected < peers; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    WireReply served = _client->command("getAppInfo", Json::object(), 15000);
    EXPECT_EQ(served.status, 200) << "a real request among trickling bodies: " << served.error;
    // A peer is let go by the bound (and a send's pause) from when a thread
    // took it; those past the threads waited for one first.
    const auto bound = std::chrono::duration<double>(HttpFront::REQUEST_BOUND).count();
    // Waits up to 15 s more for peers still held, before the flag ends the remaining threads.
    for (int wait = 0; wait < 150 && std::count(heldSeconds.begin(), heldSeconds.end(), -1.0) > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
    for (auto& t : trickling)
        t.join();
    int withinOneBound = 0;
    for (int i = 0; i < peers; ++i) {
        EXPECT_GE(heldSeconds[size_t(i)], 0) << "peer " << i << " still held";
        // A peer that found no free thread first waits for one, up to one bound, and then has its
        // own; 4 s are added for the pauses between sends and for slow threads.
        EXPECT_LT(heldSeconds[size_t(i)], 2 * bound + 4) << "peer " << i;
        withinOneBound += heldSeconds[size_t(i)] >= 0 && heldSeconds[size_t(i)] < bound + 4 ? 1 : 0;
    }
    // Most peers got a thread straight away and must be gone within a single bound, with two
    // allowed to miss it.
    EXPECT_GE(withinOneBound, int(HttpFront::MAX_CONNECTIONS) - 2);
}

// Runs the program to its end without a data folder, and looks for each switch in the text it
// prints.
TEST_F(CourseServerTest, helpPrintsTheOptionsAndSucceeds)
{
    std::string output;
    EXPECT_EQ(ServerProcess::runToEnd({"--help"}, &output), 0);
    for (const char* option : {"--port", "--data", "--api-key", "--host", "--fail", "--drop", "--garbage", "--delay-ms"})
        EXPECT_NE(output.find(option), std::string::npos) << option;
}

// Only the lower limit is checked, since a busy machine can make the reply later but not earlier.
TEST_F(CourseServerTest, delayHoldsEveryReply)
{
    startServer({"--delay-ms", "300"});
    auto start = std::chrono::steady_clock::now();
    succeed("getAppInfo");
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 300);
}

TEST_F(CourseServerTest, aRequestLargerThanAFormLimitIsServed)
{
    startServer();
    // Incompressible text, so that the encoded form is far above 8 KiB.
    std::string sketch;
    // A fixed start value gives the same text in each run. Unsigned arithmetic wraps around by
    // definition, and the letters come from the upper bits because the low bits of such a
    // generator repeat in short cycles.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        sketch += static_cast<char>('a' + (state >> 16) % 26);
    }
    succeed("save_sketch", {{"studentID", std::to_string(ANN)},
                            {"subscriptionID", std::to_string(ANN_SUB)},
                            {"productcode", "PC"},
                            {"lti", "QV.PC.L001.P01"},
                            {"sketchSaveData", sketch},
                            {"flashTimestamp", "1700000000000"}});
    Json j = succeed("getsketchdata", {{"studentID", std::to_string(ANN)},
                                       {"subscriptionID", std::to_string(ANN_SUB)},
                                       {"productcode", "PC"},
                                       {"lti", "QV.PC.L001.P01"}});
    // The whole text is compared, so a sketch cut short or changed on the way in or out would
    // show.
    EXPECT_EQ(j["data"]["sketchData"]["SketchData"][0]["sketchdata"], sketch);
}

TEST_F(CourseServerTest, theLargestRealRequestFitsTheLimit)
{
    startServer();
    // A diagnostic log quotes the last two requests whole: here two sketch
    // uploads of the largest sketch, 4 MiB of base64 text each.
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned state = 99;
    // The generator's state runs on between calls, so the two sketches differ. Random letters out
    // of 64 carry 6 bits each, so gzip can save only about a quarter and the request stays large
    // on the wire.
    auto sketchRequest = [&] {
        std::string sketch(size_t(4) * 1024 * 1024, 'A');
        for (char& c : sketch) {
            state = state * 1103515245u + 12345u;
            c = letters[(state >> 16) % 64];
        }
        return Json{{"lti", "QV.PC.L001.P01"}, {"sketchSaveData", sketch}, {"cmd", "save_sketch"}}.dump();
    };
    Json log;
    for (const char* key : {"logCode", "username", "parentEmail", "studentID", "subscriptionID", "lti", "eventDate",
                            "client"})
        log[key] = "x";
    // Two sketches of 4 MiB make 8388608 bytes, which with the text around them stays below the
    // 10485760 that a request may unpack to.
    log["logDescription"] = "error|x|lastRequest:" + sketchRequest() + "|lastResponse:|prevRequest:" + sketchRequest() +
                            "|prevResponse:";
    WireReply r = call("send_debug_log", log);
    ASSERT_EQ(r.status, 200) << r.error;
    ASSERT_TRUE(r.json);
    EXPECT_TRUE((*r.json)["success"].get<bool>()) << r.json->dump();
}

// Each address would open the server to other machines, so the program must end with exit code 2
// instead of serving. Because runToEnd waits for that end, an accepted address would leave it
// waiting.
TEST_F(CourseServerTest, theServerRefusesANonLoopbackHost)
{
    for (const char* host : {"0.0.0.0", "192.168.1.20", "::"}) {
        EXPECT_EQ(ServerProcess::runToEnd({"--port", "0", "--data", _dir.path().string(), "--host", host}), 2)
            << host;
    }
}

} // namespace qv::courseserver::testing
