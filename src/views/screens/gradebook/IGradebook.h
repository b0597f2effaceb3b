#pragma once

#include <memory>

namespace qv {

class GradebookScreen;
class StudentSubscription;

// What the controller asks of a page that hosts the gradebook screen.
class IGradebook {
public:
    virtual ~IGradebook() = default;
    virtual void gotoGradebookOverview(std::shared_ptr<StudentSubscription> student) = 0;
    virtual std::shared_ptr<GradebookScreen> getGradebookScreen() const = 0;
    virtual std::shared_ptr<GradebookScreen> getScreenGradebookLessonDetails() const = 0;
    virtual void cancelGradebookLessonDetails() = 0;
    virtual void cancelAwardsList() = 0;
    virtual bool isParentGradebook() const = 0;
    virtual void init() = 0;
};

} // namespace qv
