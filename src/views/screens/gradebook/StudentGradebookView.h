#pragma once

#include <memory>
#include <string>

#include "views/screens/WatchedScreenView.h"
#include "views/screens/gradebook/IGradebook.h"

namespace qv::platform {
class Container;
}

namespace qv {

class AssetContainer;

// The student's own gradebook page, pushed over the home. It reports where
// it is in its life by named events and hosts one gradebook screen.
class StudentGradebookView : public WatchedScreenView, public IGradebook {
public:
    static constexpr const char* TYPE_NAME = "StudentGradebookView";

    StudentGradebookView();
    ~StudentGradebookView() override;

    void init() override;
    void gotoGradebookOverview(std::shared_ptr<StudentSubscription> student) override;
    std::shared_ptr<GradebookScreen> getGradebookScreen() const override { return _screen; }
    std::shared_ptr<GradebookScreen> getScreenGradebookLessonDetails() const override { return _screen; }
    void cancelGradebookLessonDetails() override;
    void cancelAwardsList() override;
    bool isParentGradebook() const override { return _parent; }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }

protected:
    // The parent's page: a parent screen with edits and Print.
    StudentGradebookView(const char* typeName, bool parent);
    virtual std::string overviewBackEvent() const;

private:
    bool _parent = false;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<GradebookScreen> _screen;
};

} // namespace qv
