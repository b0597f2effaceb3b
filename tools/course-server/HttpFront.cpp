#include "HttpFront.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace qv::courseserver {

namespace {

using Clock = std::chrono::steady_clock;

// How often a connection waiting idle looks whether it should give way.
constexpr auto IDLE_SLICE = std::chrono::milliseconds(100);

int millisUntil(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 60 * 60 * 1000));
}

bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        int r = ::poll(&p, 1, timeoutMs);
        if (r >= 0)
            return r > 0;
        if (errno != EINTR)
            return false;
    }
}

void addressOf(const sockaddr_storage& addr, socklen_t length, std::string& ip, int& port)
{
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), length, host.data(), host.size(), service.data(),
                      service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

// One connection's socket as httplib reads and writes it. Reads are buffered
// (the head is read a byte at a time) and, while a request is being read, end
// at its deadlines: one for its head, one for the whole request. A write that follows a read is a reply's head: it is held and
// goes out with the next write, the start of the body, in one send; whatever
// is still held goes before the next read or when the request is done.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(int fd, std::chrono::seconds readTimeout) : _fd(fd), _readTimeout(readTimeout) {}

    // Waits for the next request's first byte, for at most keepAlive, giving
    // up early when giveUp() says so.
    template <class GiveUp>
    bool waitForRequest(std::chrono::seconds keepAlive, GiveUp giveUp)
    {
        auto deadline = Clock::now() + keepAlive;
        for (;;) {
            if (_readAt < _readEnd)
                return true;
            int slice = std::min(millisUntil(deadline), int(IDLE_SLICE.count()));
            if (waitFor(_fd, POLLIN, slice))
                return true;
            if (giveUp() || Clock::now() >= deadline)
                return false;
        }
    }

    void startRequest(Clock::duration headBound, Clock::duration requestBound)
    {
        const auto now = Clock::now();
        _headDeadline = now + headBound;
        _requestDeadline = now + requestBound;
    }
    void headDone() { _headDeadline.reset(); }
    // Only the request's reads are bound: a long reply may take its time.
    void requestDone()
    {
        _headDeadline.reset();
        _requestDeadline.reset();
    }
    void closeAfterReply() { _closeAfterReply = true; }
    bool closing() const { return _closeAfterReply || _expired; }

    bool flush()
    {
        if (_held.empty())
            return true;
        std::string held;
        held.swap(_held);
        return sendAll(held.data(), held.size(), nullptr, 0);
    }

    bool is_readable() const override { return _readAt < _readEnd || waitFor(_fd, POLLIN, readWaitMs()); }

    bool is_writable() const override
    {
        return waitFor(_fd, POLLOUT, int(std::chrono::milliseconds(_readTimeout).count()));
    }

    ssize_t read(char* ptr, size_t size) override
    {
        if (!flush())
            return -1;
        _holdNext = true;
        if (_readAt == _readEnd) {
            if (!waitReadable())
                return -1;
            ssize_t n = ::recv(_fd, _buffer.data(), _buffer.size(), 0);
            if (n <= 0)
                return n;
            _readAt = 0;
            _readEnd = size_t(n);
        }
        size_t n = std::min(size, _readEnd - _readAt);
        std::memcpy(ptr, _buffer.data() + _readAt, n);
        _readAt += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (_holdNext) {
            _holdNext = false;
            _held.append(ptr, size);
            return ssize_t(size);
        }
        std::string held;
        held.swap(_held);
        return sendAll(held.data(), held.size(), ptr, size) ? ssize_t(size) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t length = sizeof(addr);
        if (::getpeername(_fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
            addressOf(addr, length, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t length = sizeof(addr);
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
            addressOf(addr, length, ip, port);
    }

    socket_t socket() const override { return _fd; }

private:
    int readWaitMs() const
    {
        auto deadline = Clock::now() + _readTimeout;
        if (_headDeadline)
            deadline = std::min(deadline, *_headDeadline);
        if (_requestDeadline)
            deadline = std::min(deadline, *_requestDeadline);
        return millisUntil(deadline);
    }

    bool waitReadable()
    {
        if (waitFor(_fd, POLLIN, readWaitMs()))
            return true;
        const auto now = Clock::now();
        if ((_headDeadline && now >= *_headDeadline) || (_requestDeadline && now >= *_requestDeadline))
            _expired = true;
        return false;
    }

    // Both pieces in as few sends as the socket takes.
    bool sendAll(const char* first, size_t firstSize, const char* second, size_t secondSize)
    {
        iovec parts[2] = {{const_cast<char*>(first), firstSize}, {const_cast<char*>(second), secondSize}};
        size_t at = firstSize == 0 ? 1 : 0;
        while (at < 2) {
            if (parts[at].iov_len == 0) {
                ++at;
                continue;
            }
            msghdr message{};
            message.msg_iov = parts + at;
            message.msg_iovlen = 2 - at;
            ssize_t sent = ::sendmsg(_fd, &message, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            for (size_t left = size_t(sent); at < 2 && left > 0;) {
                size_t used = std::min(left, parts[at].iov_len);
                parts[at].iov_base = static_cast<char*>(parts[at].iov_base) + used;
                parts[at].iov_len -= used;
                left -= used;
                if (parts[at].iov_len == 0)
                    ++at;
            }
        }
        return true;
    }

    int _fd;
    std::chrono::seconds _readTimeout;
    std::array<char, 4096> _buffer{};
    size_t _readAt = 0;
    size_t _readEnd = 0;
    std::optional<Clock::time_point> _headDeadline;
    std::optional<Clock::time_point> _requestDeadline;
    bool _expired = false;
    bool _closeAfterReply = false;
    bool _holdNext = false;
    std::string _held;
};

// The stream of the connection this thread serves, for the logger's hook.
thread_local ConnectionStream* servedStream = nullptr;

} // namespace

// One thread per connection, so that a held request keeps no other request
// waiting; past MAX_CONNECTIONS new connections wait in the listen queue
// until one ends, and say that they wait.
class HttpFront::Threads : public httplib::TaskQueue {
public:
    explicit Threads(HttpFront& front) : _front(front) {}

    void enqueue(std::function<void()> fn) override
    {
        std::unique_lock lock(_mutex);
        if (_running >= MAX_CONNECTIONS) {
            _front._starved = true;
            _changed.wait(lock, [this] { return _running < MAX_CONNECTIONS; });
            _front._starved = false;
        }
        ++_running;
        std::thread([this, fn = std::move(fn)] {
            fn();
            std::lock_guard done(_mutex);
            --_running;
            _changed.notify_all();
        }).detach();
    }

    void shutdown() override
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _running == 0; });
    }

private:
    HttpFront& _front;
    std::mutex _mutex;
    std::condition_variable _changed;
    size_t _running = 0;
};

HttpFront::HttpFront()
{
    new_task_queue = [this] { return new Threads(*this); };
    set_tcp_nodelay(true);
    // A download fetches its files one after another on one connection: the
    // library's default of five requests per connection would make it
    // reconnect every five files.
    set_keep_alive_max_count(100000);
    // Called once a reply is written: a reply that closes its connection
    // (the rest of its body is not read) ends the connection.
    set_logger([](const httplib::Request&, const httplib::Response& res) {
        if (servedStream && res.get_header_value("Connection") == "close")
            servedStream->closeAfterReply();
    });
}

void HttpFront::setTimeouts(std::chrono::seconds read, std::chrono::seconds keepAlive)
{
    _readTimeout = read;
    _keepAliveTimeout = keepAlive;
    set_read_timeout(read.count(), 0);
    set_write_timeout(read.count(), 0);
    set_keep_alive_timeout(keepAlive.count());
}

int HttpFront::bindToAnyPort(const std::string& host)
{
    int port = bind_to_any_port(host);
    if (port > 0)
        deepenListenQueue();
    return port;
}

bool HttpFront::bindToPort(const std::string& host, int port)
{
    if (!bind_to_port(host, port))
        return false;
    deepenListenQueue();
    return true;
}

void HttpFront::deepenListenQueue()
{
    // httplib listens with a queue of 5: a burst of peers beyond the threads
    // would be refused.
    ::listen(svr_sock_, SOMAXCONN);
}

bool HttpFront::stopping() const
{
    return svr_sock_ == INVALID_SOCKET;
}

bool HttpFront::process_and_close_socket(socket_t sock)
{
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    ConnectionStream stream(sock, _readTimeout);
    servedStream = &stream;
    bool ok = true;
    for (size_t served = 0; served < MAX_REQUESTS_PER_CONNECTION; ++served) {
        // An idle connection gives way to a peer waiting for a thread.
        bool waiting = stream.waitForRequest(_keepAliveTimeout, [this, served] {
            return stopping() || (served > 0 && _starved.load());
        });
        if (!waiting)
            break;
        stream.startRequest(HEAD_BOUND, REQUEST_BOUND);
        bool lastOne = stopping() || served + 1 == MAX_REQUESTS_PER_CONNECTION;
        bool closed = false;
        ok = process_request(stream, lastOne, closed, [&stream](httplib::Request&) { stream.headDone(); });
        stream.requestDone();
        ok = stream.flush() && ok;
        if (!ok || closed || lastOne || stream.closing())
            break;
    }
    servedStream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace qv::courseserver
