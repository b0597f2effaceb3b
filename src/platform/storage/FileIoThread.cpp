/*
 * Runs queued closures one at a time on a single thread: submit appends under the mutex and wakes
 * run, which takes the oldest job and runs it with the mutex released, so a job may itself submit.
 */
#include "platform/storage/FileIoThread.h"

#include <cstdio>
#include <exception>

namespace qv::platform {

FileIoThread::FileIoThread()
    : _thread([this] { run(); })
{
}

FileIoThread::~FileIoThread()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void FileIoThread::submit(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void FileIoThread::run()
{
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // The queue is tested, not the flag: a stop with three jobs queued still runs all
            // three before the thread returns.
            if (_jobs.empty())
                return; // stopping, and nothing left to do
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Jobs report their own errors; this only keeps the thread alive.
        try {
            job();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "file job failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "file job failed\n");
        }
    }
}

} // namespace qv::platform
