#pragma once

#include <memory>
#include <string>

#include "ServerOptions.h"

namespace qv::courseserver {

// The HTTP side of the course server on a loopback address: the command
// endpoint POST /App/Base (the form field `req`, the "ApiKey" header, replies
// in the same encoding), the content tree under /content/ with ETags, and the
// reachability probes /online.txt and /content/online.txt. Commands run one at
// a time; the fault switches of the options apply to them.
class CourseServer {
public:
    // Opens DIR's state and reads its course tables; throws std::runtime_error.
    explicit CourseServer(ServerOptions options);
    ~CourseServer();
    CourseServer(const CourseServer&) = delete;
    CourseServer& operator=(const CourseServer&) = delete;

    // Binds the listening socket; the port (the one picked for port 0).
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool listen();
    // From any thread; ends listen() and releases every held request.
    void stop();

    // "http://127.0.0.1:PORT" once bound.
    std::string url() const;

    // A gate for tests, from any thread: every request of command that comes
    // while it is held waits, unanswered, until release(command) or stop().
    void hold(const std::string& command);
    void release(const std::string& command);
    // How many requests of command wait at its gate now.
    int waiting(const std::string& command) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace qv::courseserver
