#pragma once

#include <functional>
#include <memory>

#include "platform/core/LifeToken.h"

namespace qv {

class ILessonBook;
class ILessonClosing;
class IParentGradebook;
class NetworkUtil;
class PDFUtil;
class PopupManager;
class PrintUtil;
class IControllerSteps;
class QVModel;
class QVView;
class WPController;

// What a road the controller builds reaches besides its own code: the
// controller's model, view manager and popups, and the roads it talks to.
// The controller owns one, builds its roads with it and sets the links as
// the roads are built; a test puts a double in a link's place. A link the
// controller has not built is empty and its caller logs "not built yet".
// The services are the application's single helpers the roads drive; the
// application hands them as it makes the controller, and they outlive it.
class RoadContext {
public:
    struct Links {
        ILessonClosing* lessonClosing = nullptr;
        ILessonBook* lessonBook = nullptr;
        IParentGradebook* parentGradebook = nullptr;
    };
    struct Services {
        PrintUtil& print;
        PDFUtil& pdf;
        WPController& wallpapers;
        NetworkUtil& network;
    };

    RoadContext(IControllerSteps& steps, const Services& services) : _steps(steps), _services(services) {}
    ~RoadContext() { _life.end(); }
    RoadContext(const RoadContext&) = delete;
    RoadContext& operator=(const RoadContext&) = delete;

    // What the roads may ask of the controller itself.
    IControllerSteps& steps() const { return _steps; }
    QVModel* model() const;
    QVView* view() const;
    // The view manager's popups; none while there is no view manager.
    std::shared_ptr<PopupManager> popups() const;
    // An alert button's step: the popup shown goes, while the controller lives.
    std::function<void()> closePopup() const;

    Links& links() { return _links; }
    const Links& links() const { return _links; }

    PrintUtil& print() const { return _services.print; }
    PDFUtil& pdf() const { return _services.pdf; }
    WPController& wallpapers() const { return _services.wallpapers; }
    NetworkUtil& network() const { return _services.network; }

private:
    IControllerSteps& _steps;
    Services _services;
    Links _links;
    LifeToken _life;
};

} // namespace qv
