#include "downloading/SerialCalls.h"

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
    Call call = std::move(_waiting.front());
    _waiting.pop_front();
    auto once = std::make_shared<bool>(false);
    call([this, once] {
        if (*once)
            return;
        *once = true;
        next();
    });
}

SerialCalls& SerialCalls::lessonCounts()
{
    static SerialCalls calls;
    return calls;
}

SerialCalls& SerialCalls::lessonFilesInfo()
{
    static SerialCalls calls;
    return calls;
}

} // namespace qv
