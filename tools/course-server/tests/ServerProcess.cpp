/*
 * Runs the course-server binary as a child process and talks to it over HTTP on the loopback
 * address. start() launches the child with its standard output on a pipe and reads that pipe until
 * the listening line gives the port, which a WireClient is then constructed with. stop() or the
 * destructor ends the child and collects its status, while runToEnd() handles runs that finish by
 * themselves. WireClient packs commands into the compressed form field and turns each HTTP result
 * into a WireReply.
 */
#include "ServerProcess.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "utils/Compress.h"

// POSIX leaves it to the program to declare this variable; it is passed on so the child inherits
// the environment.
extern char** environ;

namespace qv::courseserver::testing {

namespace fs = std::filesystem;

namespace {

// ASan start-up and the password hash of a fresh folder take a while.
constexpr int START_TIMEOUT_MS = 30000;

// Starts args[0] as a path, without a PATH search, and hands the caller the read end of the
// child's output. On failure it throws with both pipe ends closed and outFd untouched. On success
// the caller must close outFd and wait for the pid.
pid_t spawn(const std::vector<std::string>& args, int& outFd)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they were added, so the write end is copied onto
    // standard output before the original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    // The array borrows the strings' buffers, so args must stay unchanged until the spawn call
    // returns. It has to end with a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or read() would never report end of file
    // after the child exits.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    outFd = pipeFds[0];
    return pid;
}

// Follows the shell convention for signals: a child ended by SIGTERM (15) gives 143.
int exitStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

TempDir::TempDir()
{
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the path is
    // taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "course-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const fs::path& dataDir, const std::vector<std::string>& extra)
{
    // Port 0 lets the system choose a free port, so the real number has to be read from the
    // child's output.
    std::vector<std::string> args = {COURSE_SERVER_BIN, "--port", "0", "--data", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    _output.clear();
    _pid = spawn(args, _stdout);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    const std::string marker = "listening on http://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        // The short poll returns at least every 100 ms, so the deadline is checked even while the
        // child prints nothing.
        pollfd p{_stdout, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buf[256];
        ssize_t n = read(_stdout, buf, sizeof buf);
        // End of file means the child closed its output, usually by exiting early, so waiting
        // longer is pointless.
        if (n <= 0)
            break;
        _output.append(buf, static_cast<size_t>(n));
        auto at = _output.find(marker);
        // A read may end in the middle of the number. Waiting for the newline keeps "80" from
        // being taken as the port when "80123" is on its way.
        if (at != std::string::npos && _output.find('\n', at) != std::string::npos) {
            _port = std::atoi(_output.c_str() + at + marker.size());
            return _port > 0;
        }
    }
    // Ends and reaps the child but keeps the collected output for the caller to show.
    stop();
    return false;
}

int ServerProcess::stop()
{
    // Makes a repeated call harmless, such as the destructor running after an explicit stop().
    if (_pid <= 0)
        return -1;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    if (_stdout >= 0)
        close(_stdout);
    _stdout = -1;
    return exitStatus(status);
}

int ServerProcess::runToEnd(const std::vector<std::string>& args, std::string* output)
{
    std::vector<std::string> all = {COURSE_SERVER_BIN};
    all.insert(all.end(), args.begin(), args.end());
    int fd = -1;
    pid_t pid = spawn(all, fd);
    std::string text;
    char buf[256];
    ssize_t n;
    // Reads to end of file before waiting: a child with more output than the pipe holds would
    // block on writing and never exit.
    while ((n = read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output)
        *output = text;
    return exitStatus(status);
}

WireClient::WireClient(int port, std::string apiKey) : _port(port), _apiKey(std::move(apiKey)) {}

std::optional<Json> WireClient::decode(const std::string& body)
{
    std::string text = Compress::decodeGZDecompressString(body);
    if (text.empty())
        return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which is turned into
    // nullopt like an empty text.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

namespace {

WireReply toReply(const httplib::Result& result)
{
    WireReply r;
    // Without a response the status stays 0 and just the error is set. An HTTP error status still
    // counts as a response and keeps its body.
    if (!result) {
        r.error = httplib::to_string(result.error());
        return r;
    }
    r.status = result->status;
    r.body = result->body;
    r.json = WireClient::decode(r.body);
    return r;
}

} // namespace

WireReply WireClient::command(const std::string& cmd, Json params, int readTimeoutMs) const
{
    // params is the function's own copy, so the caller's object is unchanged; these two keys
    // replace any of the same name.
    params["cmd"] = cmd;
    params["productcode"] = "PC";
    httplib::Client client("127.0.0.1", _port);
    client.set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
    httplib::Headers headers = {{"ApiKey", "api " + _apiKey}};
    httplib::Params form = {{"req", Compress::compressGZEncodeString(params.dump())}};
    return toReply(client.Post("/App/Base", headers, form));
}

WireReply WireClient::postForm(const std::string& body, bool withKey, const std::string& key) const
{
    httplib::Client client("127.0.0.1", _port);
    httplib::Headers headers;
    // An empty key means the client's own one, and withKey = false sends no header whatever the
    // key is.
    if (withKey)
        headers.emplace("ApiKey", "api " + (key.empty() ? _apiKey : key));
    return toReply(client.Post("/App/Base", headers, body, "application/x-www-form-urlencoded"));
}

} // namespace qv::courseserver::testing
