/*
 * Keeps at most one call out in each queue and holds the two shared queues, which are created on
 * first use and can be dropped as a pair.
 */
#include "downloading/SerialCalls.h"

#include "utils/FirstCall.h"

namespace qv {

void SerialCalls::run(Call call)
{
    _waiting.push_back(std::move(call));
    if (!_busy)
        next();
}

void SerialCalls::next()
{
    if (_waiting.empty()) {
        _busy = false;
        return;
    }
    _busy = true;
    // Taken off the queue before it runs, because a call may run done() at once; that re-enters
    // next(), which must find the following call in front.
    Call call = std::move(_waiting.front());
    _waiting.pop_front();
    call(_life.guard(firstCallOnly([this] { next(); })));
}

namespace {

struct Queues {
    SerialCalls lessonCounts;
    SerialCalls lessonFilesInfo;
};

std::unique_ptr<Queues>& instanceSlot()
{
    static std::unique_ptr<Queues> instance;
    return instance;
}

Queues& queues()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<Queues>();
    return *slot;
}

} // namespace

SerialCalls& SerialCalls::lessonCounts() { return queues().lessonCounts; }

SerialCalls& SerialCalls::lessonFilesInfo() { return queues().lessonFilesInfo; }

bool SerialCalls::exists() { return instanceSlot() != nullptr; }

void SerialCalls::destroyInstance() { instanceSlot().reset(); }

} // namespace qv
