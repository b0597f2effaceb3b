#include "controllers/QVController.h"

#include <exception>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "views/QVView.h"

namespace qv {

namespace {

std::string str(std::string_view v) { return std::string(v); }

void logUncaughtError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::msg(std::string("UNCAUGHT ERROR: ") + e.what());
    } catch (...) {
        Debug::msg("UNCAUGHT ERROR of unknown type");
    }
}

} // namespace

QVController::QVController(QVModel* model, QVView* view, platform::ApplicationShell* shell)
    : _model(model), _view(view), _shell(shell)
{
    if (_shell)
        _shell->setRunInBackground(true);
    // The chosen server (settings file or --server) stays over the built-in one.
    ServerSettings::updateServerIP();
}

QVController::~QVController()
{
    *_alive = false;
    if (_model)
        _model->removeListenersOf(this);
    if (_view)
        _view->removeListenersOf(this);
}

int64_t QVController::getElapsedTime()
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->now() - s_startDate : 0;
}

void QVController::start()
{
    if (_started)
        return;
    _started = true;
    if (auto* loop = platform::RunLoop::currentOrNull())
        s_startDate = loop->now();
    // Before the model starts, so that none of its events is missed.
    initEvents();
    _model->init();
    _view->init();
    _model->initCommunications();
    auto alive = _alive;
    Config::readLocalConfigFile(platform::Storage::instance(), [this, alive] {
        if (*alive)
            creationCompleteApp();
    });
}

void QVController::initEvents()
{
    initModelEvents();
    _view->addEventListener(str(QVEvents::EVENT_VIEW_BACK), [this](platform::Event& e) { eventViewBackButton(e); },
                            false, 0, this);
    // FIXME: the 22 groups of screen events are wired here, in their order,
    // with the controller's handlers.
}

void QVController::initModelEvents()
{
    _model->addEventListener(str(QVEvents::EVENT_MODEL_INITIALIZED),
                             [this](platform::Event& e) { eventModelInitialized(e); }, false, 0, this);
    // FIXME: deactivation, communication errors, the database lock notices and
    // the failed table check get their handlers with the failure handling.
}

void QVController::eventViewBackButton(platform::Event&) { removeCurrentView(); }

void QVController::removeCurrentView()
{
    if (_view)
        _view->removeCurrentView();
}

void QVController::eventModelInitialized(platform::Event&)
{
    _databasesReady = true;
    Debug::msg(" - Database Initialized");
    // FIXME: the download controller is built here with the Wi-Fi-only
    // setting, and the exit handler hooked on the shell's exiting notice.
}

void QVController::creationCompleteApp()
{
    if (_startFinished)
        return;
    _startFinished = true;
    Debug::msg(std::string("ADDING UNCAUGHT EVENT LISTENER; exists:") + (_uncaughtHandlerInstalled ? "true" : "false"));
    if (!_uncaughtHandlerInstalled && _shell) {
        // FIXME: the controller's own handler (error alert) replaces the log line.
        _shell->setUncaughtErrorHandler(logUncaughtError);
        _uncaughtHandlerInstalled = true;
    }
    // FIXME: the set-up wizard's controller is built here and listened to.
}

} // namespace qv
