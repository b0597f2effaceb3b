#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Json.h"

namespace qv::courseserver::testing {

// A temporary folder removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The real course-server binary as a child process on a free loopback port.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts with --port 0 --data DIR and the extra arguments; waits for the
    // "listening on" line. false (and output() says why) when it did not come.
    bool start(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {});
    // SIGTERM and wait; the exit status (-1 when it was not running, 128+n
    // when a signal ended it).
    int stop();
    // Runs the binary with these arguments to its end; the exit status.
    static int runToEnd(const std::vector<std::string>& args, std::string* output = nullptr);

    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    const std::string& output() const { return _output; }

private:
    pid_t _pid = -1;
    int _stdout = -1;
    int _port = 0;
    std::string _output;
};

// A client of the command protocol written for the tests: cpp-httplib and the
// system's wire codec, nothing of the application's gateway.
struct WireReply {
    int status = 0;         // 0 when the transport failed
    std::string body;
    std::optional<Json> json; // the decoded reply, when it decodes
    std::string error;      // the transport failure
};

class WireClient {
public:
    explicit WireClient(int port, std::string apiKey);

    // Adds cmd and productcode "PC" to the parameters.
    WireReply command(const std::string& cmd, Json params = Json::object(), int readTimeoutMs = 10000) const;
    // Posts a form body as it is, with or without the key header.
    WireReply postForm(const std::string& body, bool withKey = true, const std::string& key = "") const;

    static std::optional<Json> decode(const std::string& body);

private:
    int _port;
    std::string _apiKey;
};

} // namespace qv::courseserver::testing
