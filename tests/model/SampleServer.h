#pragma once

// The course server over a fresh copy of the sample course and account
// (parent@example.com with Ann 11 on enrolment 201, Ben 12 on 202, the open
// enrolment 203), in this process on a free loopback port. prepareTables may
// change the course tables before the server's state is written.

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
        _server = std::make_unique<courseserver::CourseServer>(std::move(options));
        _server->bind();
        _thread = std::thread([this] { _server->listen(); });
    }
    ~SampleServer()
    {
        _server->stop();
        _thread.join();
        _server.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    std::string url() const { return _server->url(); }
    // The server's data folder: tables/, content/ and server.db.
    const std::filesystem::path& dir() const { return _dir; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<courseserver::CourseServer> _server;
    std::thread _thread;
};

} // namespace qv::testing
