#pragma once

#include <memory>
#include <string>

#include "views/base/QVScreenView.h"

namespace qv::platform {
class Container;
}

namespace qv {

class AssetContainer;
class LessonSelectorScreen;
class OnlineMark;

// The screen page of the lesson book. It tells the controller where it is
// in its life by named events and hosts the selector panel; it stays alive
// under the lesson screen so that coming back finds the same spread.
class LessonSelectView : public QVScreenView {
public:
    static constexpr const char* TYPE_NAME = "LessonSelectView";

    LessonSelectView();
    ~LessonSelectView() override;

    void initializeView();
    void gotoLessonSelector(const std::string& userName);
    const std::shared_ptr<LessonSelectorScreen>& getScreenLessonSelector() const { return _screen; }
    void enable(bool flag) override;

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const std::shared_ptr<platform::Container>& contentGroup() const { return _content; }

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onDeactivate() override;
    void onRemoving() override;

private:
    void leaving();

    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<platform::Container> _vertical;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<LessonSelectorScreen> _screen;
    std::shared_ptr<OnlineMark> _indicator;
};

} // namespace qv
