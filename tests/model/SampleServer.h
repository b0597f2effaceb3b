#pragma once

// The course server over a fresh copy of the sample course and account
// (parent@example.com with Ann 11 on enrolment 201, Ben 12 on 202, the open
// enrolment 203), in this process on a free loopback port. prepareTables may
// change the course tables before the server's state is written. stop() and
// start() take the server down and bring it back on the same port over the
// same data folder, as a server that went away and came back.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <vector>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "CourseServer.h"
#include "SampleCourse.h"
#include "ServerOptions.h"
#include "ServerStore.h"

namespace qv::testing {

// Every line written to std::cerr, kept as well as passed on: the course
// server logs each command it served there ("course-server: CMD -> ok").
class ErrorLines : public std::streambuf {
public:
    static ErrorLines& install()
    {
        // Never freed: std::cerr may write through it until the process ends.
        static ErrorLines* lines = new ErrorLines();
        return *lines;
    }
    size_t count() const
    {
        std::lock_guard lock(_mutex);
        return _lines.size();
    }
    std::vector<std::string> since(size_t first) const
    {
        std::lock_guard lock(_mutex);
        return {_lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, _lines.size())), _lines.end()};
    }

protected:
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        char ch = static_cast<char>(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::lock_guard lock(_mutex);
        for (std::streamsize i = 0; i < n; ++i) {
            if (s[i] == '\n') {
                _lines.push_back(std::move(_line));
                _line.clear();
            } else {
                _line += s[i];
            }
        }
        return _next->sputn(s, n);
    }
    int sync() override { return _next->pubsync(); }

private:
    ErrorLines() : _next(std::cerr.rdbuf()) { std::cerr.rdbuf(this); }

    std::streambuf* _next;
    mutable std::mutex _mutex;
    std::string _line;
    std::vector<std::string> _lines;
};

class SampleServer {
public:
    using PrepareTables = std::function<void(const std::filesystem::path& dataDir)>;

    explicit SampleServer(const std::string& stem, courseserver::ServerOptions options = {},
        const PrepareTables& prepareTables = {})
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        courseserver::SampleCourse::writeTables(_dir);
        if (prepareTables)
            prepareTables(_dir);
        {
            courseserver::ServerStore store(_dir);
            courseserver::SampleCourse::writeAccount(store);
        }
        _firstLogLine = ErrorLines::install().count();
        options.port = 0;
        options.dataDir = _dir;
        _options = std::move(options);
        start();
    }
    ~SampleServer()
    {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Serving again on the port first bound; a no-op while serving. Returns
    // once the server answers: a stop() before its loop runs would be lost,
    // and the listening thread would never end.
    void start()
    {
        if (_server)
            return;
        _server = std::make_unique<courseserver::CourseServer>(_options);
        _options.port = _server->bind();
        _url = _server->url();
        _thread = std::thread([this] { _server->listen(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answers(_options.port)) {
            if (std::chrono::steady_clock::now() > until) {
                stop();
                throw std::runtime_error("the course server did not start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Closes the port; the data folder stays.
    void stop()
    {
        if (!_server)
            return;
        _server->stop();
        _thread.join();
        _server.reset();
    }

    const std::string& url() const { return _url; }
    // The server's options; a change holds from the next start().
    courseserver::ServerOptions& options() { return _options; }
    // How many times the command was answered with the outcome given ("ok",
    // "refused", "dropped"), by the lines logged since this server was made
    // (by any server of this process).
    int served(const std::string& command, const std::string& outcome = "ok") const
    {
        const std::string line = "course-server: " + command + " -> " + outcome;
        int n = 0;
        for (const auto& l : ErrorLines::install().since(_firstLogLine))
            n += l.rfind(line, 0) == 0;
        return n;
    }
    // The command's gate (CourseServer::hold) while the server runs: its
    // requests wait unanswered until release.
    void hold(const std::string& command) { _server->hold(command); }
    void release(const std::string& command) { _server->release(command); }
    int waiting(const std::string& command) const { return _server ? _server->waiting(command) : 0; }
    // The server's data folder: tables/, content/ and server.db.
    const std::filesystem::path& dir() const { return _dir; }

private:
    // Any reply to a plain request: the port is bound before the server loop
    // runs, so only a reply shows the loop is running. The path is no route,
    // so no delay or fault switch applies to it.
    static bool answers(int port)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        timeval limit{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            const char request[] = "GET /started HTTP/1.0\r\n\r\n";
            char reply[16];
            ok = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request - 1) &&
                 ::recv(fd, reply, sizeof reply, 0) > 0;
        }
        ::close(fd);
        return ok;
    }

    courseserver::ServerOptions _options;
    std::filesystem::path _dir;
    std::unique_ptr<courseserver::CourseServer> _server;
    std::thread _thread;
    std::string _url;
    size_t _firstLogLine = 0;
};

} // namespace qv::testing
