#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::platform::testing {

// A real HTTP peer on a free loopback port, serving on its own thread.
class TestHttpServer {
public:
    httplib::Server server;

    TestHttpServer() { server.set_keep_alive_timeout(1); }
    ~TestHttpServer() { stop(); }

    void start()
    {
        _port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    void stop()
    {
        server.stop();
        if (_thread.joinable())
            _thread.join();
    }
    int port() const { return _port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    int _port = 0;
    std::thread _thread;
};

// Holds server handlers until the test lets them go. Waits are bounded so a
// failing test cannot hang the server's threads.
class Gate {
public:
    void enter()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_entered;
        _cv.notify_all();
        _cv.wait_for(lock, std::chrono::seconds(10), [&] { return _open; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _cv.notify_all();
    }
    int entered() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _entered;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
    int _entered = 0;
};

// A loopback port with nothing listening on it.
inline int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace qv::platform::testing
