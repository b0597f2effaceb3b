#pragma once

#include "testing/IDebugPanelHost.h"

namespace qv {

class QVModel;
class QVView;

// The developer panel's reach into the model and the screens, as the
// controller gives it.
class DebugPanelHost : public IDebugPanelHost {
public:
    DebugPanelHost(QVModel* model, QVView* view) : _model(model), _view(view) {}

    bool showDebugButton() override;
    void hideDebugButton() override;
    void clearDB() override;
    bool isDBLocked() override;
    void lockDB(std::function<void()> done, std::function<void()> failed) override;
    void unlockDB(std::function<void()> done, std::function<void()> failed) override;
    bool hasCourseData() override;
    void downloadAllLessons() override;
    bool isForcedOffline() override;
    void setForcedOffline(bool value) override;
    bool soundsMuted() override;
    void setSoundsMuted(bool value) override;
    bool flag(const std::string& name) override;
    void setFlag(const std::string& name, bool value) override;
    std::string studentPreferences() override;
    bool inLessonQuestion() override;
    void showMessage(const std::string& text) override;

private:
    QVModel* _model;
    QVView* _view;
};

} // namespace qv
