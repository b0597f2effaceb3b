#pragma once

// Peers and fixtures of the gateway tests: the course server in this process
// on a free loopback port, a small capture server that records what a server
// sees and answers what the test wants, and a stand-in for the model facade.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SampleServer.h"
#include "SqlRows.h"
#include "constants/Config.h"
#include "model/Communications.h"
#include "model/ICommunicationsModel.h"
#include "model/ServerSettings.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "utils/Compress.h"

namespace qv::gatewaytest {

inline std::filesystem::path makeTempDir(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded decoding of one name or value.
inline std::string formDecode(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

inline std::vector<std::pair<std::string, std::string>> formFields(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start < body.size()) {
        size_t amp = body.find('&', start);
        std::string_view pair = body.substr(start, amp == std::string_view::npos ? amp : amp - start);
        size_t eq = pair.find('=');
        fields.emplace_back(formDecode(pair.substr(0, eq)),
            eq == std::string_view::npos ? std::string() : formDecode(pair.substr(eq + 1)));
        if (amp == std::string_view::npos)
            break;
        start = amp + 1;
    }
    return fields;
}

// A reply body as the gateway expects it.
inline std::string encodeReply(const Json& reply) { return Compress::compressGZEncodeString(reply.dump()); }

// An HTTP peer that records every request and answers as told: POST
// /App/Base through the replier (by default a successful reply naming the
// request's command), any other path with the status set for it (200 when
// none was set).
class CaptureServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string apiKey;
        std::string body;
        std::vector<std::pair<std::string, std::string>> form;
        std::optional<Json> json; // the decoded req field
        std::string cmd() const { return json ? json->value("cmd", std::string()) : std::string(); }
    };
    using Replier = std::function<void(const Request&, httplib::Response&)>;

    CaptureServer()
    {
        _http.Post("/App/Base", [this](const httplib::Request& req, httplib::Response& res) {
            Request r = record(req);
            Replier replier;
            {
                std::lock_guard lock(_mutex);
                replier = _replier;
            }
            if (replier)
                replier(r, res);
            else
                res.set_content(encodeReply({{"command", r.cmd()}, {"success", true}, {"data", Json::object()}}),
                    "text/plain");
        });
        _http.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::lock_guard lock(_mutex);
            auto it = _statuses.find(req.path);
            res.status = it == _statuses.end() ? 200 : it->second;
        });
        // One request per connection, so that stopping never waits for an idle one.
        _http.set_keep_alive_max_count(1);
        _port = _http.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _http.listen_after_bind(); });
        // stop() only ends a server that is listening already.
        while (!_http.is_running())
            std::this_thread::yield();
    }

    ~CaptureServer()
    {
        release();
        _http.stop();
        _thread.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void setReplier(Replier replier)
    {
        std::lock_guard lock(_mutex);
        _replier = std::move(replier);
    }
    // Answers every command with this body.
    void replyWith(std::string body)
    {
        setReplier([body = std::move(body)](const Request&, httplib::Response& res) {
            res.set_content(body, "text/plain");
        });
    }
    void setStatus(const std::string& path, int status)
    {
        std::lock_guard lock(_mutex);
        _statuses[path] = status;
    }
    // Holds every command until release().
    void holdReplies()
    {
        setReplier([this](const Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _released.wait(lock, [this] { return _release; });
            res.status = 503;
        });
    }
    void release()
    {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

    std::vector<Request> requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::vector<Request> commands() const
    {
        std::vector<Request> out;
        for (auto& r : requests())
            if (r.method == "POST")
                out.push_back(r);
        return out;
    }
    int count(const std::string& method, const std::string& path) const
    {
        int n = 0;
        for (auto& r : requests())
            n += r.method == method && r.path == path;
        return n;
    }

private:
    Request record(const httplib::Request& req)
    {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.contentType = req.get_header_value("Content-Type");
        r.apiKey = req.get_header_value("ApiKey");
        r.body = req.body;
        if (req.method == "POST") {
            r.form = formFields(req.body);
            for (auto& [name, value] : r.form) {
                if (name != "req")
                    continue;
                Json j = Json::parse(Compress::decodeGZDecompressString(value), nullptr, false);
                if (!j.is_discarded())
                    r.json = j;
            }
        }
        std::lock_guard lock(_mutex);
        _requests.push_back(r);
        return r;
    }

    httplib::Server _http;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    Replier _replier;
    std::map<std::string, int> _statuses;
    std::vector<Request> _requests;
};

// The course server with the sample course and account, in this process.
class CourseServerPeer {
public:
    explicit CourseServerPeer(courseserver::ServerOptions options = {})
        : _sample("qv-gateway-server", std::move(options))
    {
    }

    std::string url() const { return _sample.url(); }

    // The log records the server received, oldest first.
    std::vector<std::string> logDescriptions() const
    {
        std::vector<std::string> out;
        for (const auto& row : testing::sqlRows(_sample.dir() / "server.db", "SELECT logDescription FROM log ORDER BY id"))
            out.push_back(row.values.at(0).value_or(""));
        return out;
    }

private:
    testing::SampleServer _sample;
};

// The sample server of this test process, made at first use: it fails
// VerifyEtags and check_lesson_priority with a body that does not decode.
inline CourseServerPeer& courseServer()
{
    static CourseServerPeer peer([] {
        courseserver::ServerOptions o;
        o.garbage = {"VerifyEtags", "check_lesson_priority"};
        return o;
    }());
    return peer;
}

// The model facade as the gateway sees it.
class FakeModel : public ICommunicationsModel {
public:
    struct Error {
        std::string command;
        std::string detail;
        std::string shortDetail;
    };

    bool online = true;
    std::vector<Error> errors;
    std::vector<std::pair<std::string, std::string>> logs;

    bool isConnected() override { return online; }
    void dispatchCommError(const std::string& command, const std::string& detail,
        const std::string& shortDetail) override
    {
        errors.push_back({command, detail, shortDetail});
    }
    void sendLog(const std::string& category, const std::string& message) override
    {
        logs.emplace_back(category, message);
    }
};

// A fresh gateway on a run loop of the manual clock, talking to root.
class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _courseId = Config::COURSE_ID;
        _courseNumber = Config::COURSE_NUMBER;
        Config::COURSE_ID = "PC";
        Config::COURSE_NUMBER = 9;
        Communications::reset();
        Communications::links().lend(&model);
    }
    void TearDown() override
    {
        Communications::reset();
        ServerSettings::reset();
        loop.pump();
        Config::COURSE_ID = _courseId;
        Config::COURSE_NUMBER = _courseNumber;
    }

    void useServer(const std::string& root)
    {
        ServerSettings::Overrides o;
        o.serverUrl = root;
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    }
    bool waitFor(const std::function<bool()>& pred, int64_t timeoutMs = 20000)
    {
        return loop.runUntil(pred, timeoutMs);
    }
    // Collects the replies a callback receives.
    Communications::Callback collect(std::vector<Json>& into)
    {
        return [&into](const Json& reply) { into.push_back(reply); };
    }

    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    FakeModel model;

private:
    std::string _courseId;
    int _courseNumber = 0;
};

} // namespace qv::gatewaytest
