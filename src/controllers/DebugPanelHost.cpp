#include "controllers/DebugPanelHost.h"

#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "views/QVView.h"

namespace qv {

bool DebugPanelHost::showDebugButton() { return _model && _model->showDebugButton(); }

void DebugPanelHost::hideDebugButton()
{
    if (_model)
        _model->setShowDebugButton(false);
}

void DebugPanelHost::clearDB()
{
    if (auto db = QVModel::getDB())
        db->clearDB();
}

bool DebugPanelHost::isDBLocked()
{
    auto db = QVModel::getDB();
    return db && db->isLocked();
}

void DebugPanelHost::lockDB(std::function<void()> done, std::function<void()> failed)
{
    if (auto db = QVModel::getDB())
        db->lockDB(std::move(done), std::move(failed));
    else if (failed)
        failed();
}

void DebugPanelHost::unlockDB(std::function<void()> done, std::function<void()> failed)
{
    if (auto db = QVModel::getDB())
        db->unlockDB(std::move(done), std::move(failed));
    else if (failed)
        failed();
}

bool DebugPanelHost::hasCourseData()
{
    auto config = _model ? _model->getCourseConfigData() : nullptr;
    return config && config->hasData();
}

void DebugPanelHost::downloadAllLessons()
{
    // The full-course download belongs to the downloading code.
    RoadContext::unanswered("downloads", "CourseDownloader");
}

bool DebugPanelHost::isForcedOffline() { return _model && _model->isForcedOffline(); }

void DebugPanelHost::setForcedOffline(bool value)
{
    if (_model)
        _model->setIsForcedOffline(value);
}

bool DebugPanelHost::soundsMuted() { return _model && _model->soundsMuted(); }

void DebugPanelHost::setSoundsMuted(bool value)
{
    if (_model)
        _model->setSoundsMuted(value);
}

bool DebugPanelHost::flag(const std::string& name)
{
    if (!_model)
        return false;
    if (name == "traceProbConfig")
        return _model->traceProbConfig;
    if (name == "failLocalSaveConfig")
        return _model->failLocalSaveConfig;
    if (name == "failOnlineSaveConfig")
        return _model->failOnlineSaveConfig;
    if (name == "useLogging")
        return _model->useLogging();
    if (name == "debugBypassBonusRoundRestrictions")
        return _model->debugBypassBonusRoundRestrictions;
    return false;
}

void DebugPanelHost::setFlag(const std::string& name, bool value)
{
    if (!_model)
        return;
    if (name == "traceProbConfig")
        _model->traceProbConfig = value;
    else if (name == "failLocalSaveConfig")
        _model->failLocalSaveConfig = value;
    else if (name == "failOnlineSaveConfig")
        _model->failOnlineSaveConfig = value;
    else if (name == "useLogging")
        _model->setUseLogging(value);
    else if (name == "debugBypassBonusRoundRestrictions")
        _model->debugBypassBonusRoundRestrictions = value;
}

std::string DebugPanelHost::studentPreferences()
{
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    return student ? student->preferencesRawData : "";
}

bool DebugPanelHost::inLessonQuestion() { return _view && _view->isLessonView(); }

void DebugPanelHost::showMessage(const std::string& text)
{
    if (_view)
        _view->addPopupMessage(text);
}

} // namespace qv
