#pragma once

// The course server over a fresh copy of the sample course and account
// (parent@example.com with Ann 11 on enrolment 201, Ben 12 on 202, the open
// enrolment 203), in this process on a free loopback port. prepareTables may
// change the course tables before the server's state is written. stop() and
// start() take the server down and bring it back on the same port over the
// same data folder, as a server that went away and came back.

#include <stdlib.h>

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

    // Serving again on the port first bound; a no-op while serving.
    void start()
    {
        if (_server)
            return;
        _server = std::make_unique<courseserver::CourseServer>(_options);
        _options.port = _server->bind();
        _url = _server->url();
        _thread = std::thread([this] { _server->listen(); });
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
    // The server's data folder: tables/, content/ and server.db.
    const std::filesystem::path& dir() const { return _dir; }

private:
    courseserver::ServerOptions _options;
    std::filesystem::path _dir;
    std::unique_ptr<courseserver::CourseServer> _server;
    std::thread _thread;
    std::string _url;
};

} // namespace qv::testing
