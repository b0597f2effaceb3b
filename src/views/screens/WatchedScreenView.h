#pragma once

#include <memory>
#include <string>

#include "views/base/QVScreenView.h"

namespace qv {

class OnlineMark;

// A full screen with the online indicator that announces its creation on the
// next turn of the run loop, once the navigator has made it the active screen.
class WatchedScreenView : public QVScreenView {
public:
    // logName names the screen in the log when the indicator cannot be added.
    WatchedScreenView(std::string typeName, std::string creationEvent, std::string logName);
    ~WatchedScreenView() override;

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    std::string _creationEvent;
    std::string _logName;
    std::shared_ptr<OnlineMark> _indicator;
};

} // namespace qv
