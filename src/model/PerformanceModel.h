#pragma once

namespace qv {

// The outcome of the start-up rendering test, for this run only: whether it
// ran, and whether it found the device too slow (low-quality mode, which
// shortens effects everywhere; Config::EFFECT_TIME reads it). Lives apart
// from the model because the login screen needs it before the model exists.
class PerformanceModel {
public:
    static PerformanceModel& getInstance();
    PerformanceModel(const PerformanceModel&) = delete;
    PerformanceModel& operator=(const PerformanceModel&) = delete;

    bool stressTestDone() const { return _stressTestDone; }
    void setStressTestDone(bool done) { _stressTestDone = done; }
    bool isLowQualityMode() const { return _isLowQualityMode; }
    void setIsLowQualityMode(bool low);

private:
    PerformanceModel();
    void connectConfig();

    bool _stressTestDone = false;
    bool _isLowQualityMode = false;
};

} // namespace qv
