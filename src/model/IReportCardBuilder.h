#pragma once

#include <functional>
#include <memory>

namespace qv::platform {
class Stage;
}

namespace qv {

class ReportCard;

// What the model asks of a report-card build (course data): launch it, see
// whether it is done, stop it. A synchronous build is done when launch
// returns; an asynchronous one fills its card over frames of the stage and
// then calls back. After dispose the callback never comes.
class IReportCardBuilder {
public:
    using Callback = std::function<void(const std::shared_ptr<ReportCard>& card)>;

    virtual ~IReportCardBuilder() = default;
    // The card at once; its lists are set when the build is done.
    virtual std::shared_ptr<ReportCard> launch(platform::Stage* stage, bool online, Callback callback) = 0;
    virtual bool isDone() const = 0;
    virtual void dispose() = 0;
};

} // namespace qv
