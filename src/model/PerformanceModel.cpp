#include "model/PerformanceModel.h"

#include "constants/Config.h"

namespace qv {

PerformanceModel& PerformanceModel::getInstance()
{
    static PerformanceModel instance;
    return instance;
}

PerformanceModel::PerformanceModel() { connectConfig(); }

void PerformanceModel::setIsLowQualityMode(bool low)
{
    _isLowQualityMode = low;
    // Whoever sets the mode makes sure the effect time follows it.
    connectConfig();
}

void PerformanceModel::connectConfig()
{
    // The one instance lives to the end of the run.
    Config::isLowQualityMode = [this] { return isLowQualityMode(); };
}

} // namespace qv
