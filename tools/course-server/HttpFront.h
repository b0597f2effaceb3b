#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qv::courseserver {

// cpp-httplib's server with the connection handling the course server needs:
// a thread per connection up to a bound, the head of each request due whole
// within a bound and the whole request within another (a peer trickling its
// head or its body holds no thread for long), a
// reply's head sent with the start of its body in one send with Nagle off,
// connections kept alive for as many requests as a download takes, and an
// idle kept-alive connection let go as soon as another peer waits for a thread.
class HttpFront : public httplib::Server {
public:
    // Connections served at one time, each on its own thread.
    static constexpr size_t MAX_CONNECTIONS = 128;
    // From the first byte of a request to the end of its head.
    static constexpr auto HEAD_BOUND = std::chrono::seconds(5);
    // From the first byte of a request to the end of its body.
    static constexpr auto REQUEST_BOUND = std::chrono::seconds(10);
    // Requests on one connection before it is closed.
    static constexpr size_t MAX_REQUESTS_PER_CONNECTION = 100000;

    HttpFront();

    // Binds and makes the listen queue deep enough for a burst of peers.
    int bindToAnyPort(const std::string& host);
    bool bindToPort(const std::string& host, int port);

    // The socket timeouts, kept here too: the base's are not visible.
    void setTimeouts(std::chrono::seconds read, std::chrono::seconds keepAlive);

private:
    class Threads;

    bool process_and_close_socket(socket_t sock) override;
    void deepenListenQueue();
    bool stopping() const;

    std::chrono::seconds _readTimeout{5};
    std::chrono::seconds _keepAliveTimeout{5};
    // Set while a new connection waits for a thread.
    std::atomic<bool> _starved{false};
};

} // namespace qv::courseserver
