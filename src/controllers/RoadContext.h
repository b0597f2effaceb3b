#pragma once

#include <functional>
#include <memory>

#include "platform/core/LifeToken.h"

namespace qv {

class ILessonBook;
class ILessonClosing;
class IParentGradebook;
class PopupManager;
class QVController;
class QVModel;
class QVView;

// What a road the controller builds reaches besides its own code: the
// controller's model, view manager and popups, and the roads it talks to.
// The controller owns one, builds its roads with it and sets the links as
// the roads are built; a test puts a double in a link's place. A link the
// controller has not built is empty and its caller logs "not built yet".
class RoadContext {
public:
    struct Links {
        ILessonClosing* lessonClosing = nullptr;
        ILessonBook* lessonBook = nullptr;
        IParentGradebook* parentGradebook = nullptr;
    };

    explicit RoadContext(QVController& controller) : _controller(controller) {}
    ~RoadContext() { _life.end(); }
    RoadContext(const RoadContext&) = delete;
    RoadContext& operator=(const RoadContext&) = delete;

    QVController& controller() const { return _controller; }
    QVModel* model() const;
    QVView* view() const;
    // The view manager's popups; none while there is no view manager.
    std::shared_ptr<PopupManager> popups() const;
    // An alert button's step: the popup shown goes, while the controller lives.
    std::function<void()> closePopup() const;

    Links& links() { return _links; }
    const Links& links() const { return _links; }

private:
    QVController& _controller;
    Links _links;
    LifeToken _life;
};

} // namespace qv
