#pragma once

#include <cstdint>

namespace qv::platform {

// Source of monotonic milliseconds for the run loop. The program uses the real
// clock; tests use a ManualClock and move time forward themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t now() const = 0;
    virtual bool isManual() const { return false; }
};

class RealClock final : public Clock {
public:
    RealClock();
    int64_t now() const override;

private:
    int64_t _origin = 0;
};

class ManualClock final : public Clock {
public:
    int64_t now() const override { return _now; }
    bool isManual() const override { return true; }
    void set(int64_t ms) { _now = ms; }

private:
    int64_t _now = 0;
};

// Milliseconds since an arbitrary start, never going back.
int64_t monotonicMs();

} // namespace qv::platform
