#pragma once

#include <cstdint>
#include <memory>

#include "views/QVBaseClass.h"

namespace qv::platform {
class ApplicationShell;
class Event;
} // namespace qv::platform

namespace qv {

class QVModel;
class QVView;

// The one application controller: it listens to the model and, through the
// view manager, to every screen, and turns their events into model calls and
// screen changes. Screens and the model never call it. Built once by the
// application object after the login screen's stress test, then started.
class QVController : public QVBaseClass {
public:
    // shell: the application shell, whose background running is switched on;
    // may be null in tests.
    QVController(QVModel* model, QVView* view, platform::ApplicationShell* shell = nullptr);
    ~QVController() override;

    // Wires every listener, initialises the model and the view manager, starts
    // the server communications and reads the local configuration file. Once.
    void start();
    // Whole milliseconds since start ran.
    static int64_t getElapsedTime();

    void updateModel(QVModel* model) { _model = model; }
    void updateView(QVView* view) { _view = view; }
    void removeCurrentView();

    bool started() const { return _started; }
    // The start has finished: the configuration file is read or missed.
    bool startFinished() const { return _startFinished; }
    bool databasesReady() const { return _databasesReady; }

protected:
    void initEvents();
    void initModelEvents();
    void eventViewBackButton(platform::Event& event);
    void eventModelInitialized(platform::Event& event);
    // Runs once the local configuration file has been read or found missing.
    void creationCompleteApp();

private:
    static inline int64_t s_startDate = 0;

    QVModel* _model = nullptr;
    QVView* _view = nullptr;
    platform::ApplicationShell* _shell = nullptr;
    bool _started = false;
    bool _startFinished = false;
    bool _databasesReady = false;
    bool _uncaughtHandlerInstalled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
