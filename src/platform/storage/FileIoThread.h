#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv::platform {

// The one thread on which file work runs, one job at a time in the order
// submitted. Destruction runs the jobs already queued (a queued write is not
// lost) and joins.
class FileIoThread {
public:
    FileIoThread();
    ~FileIoThread();
    FileIoThread(const FileIoThread&) = delete;
    FileIoThread& operator=(const FileIoThread&) = delete;

    void submit(std::function<void()> job);

private:
    void run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread; // last: starts after the queue exists
};

} // namespace qv::platform
