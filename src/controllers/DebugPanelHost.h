#pragma once

#include <memory>

#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "testing/IDebugPanelHost.h"
#include "utils/LaterTimers.h"

namespace qv {

class CourseDownloader;
class LessonView;
class QVModel;
class QVView;

// The developer panel's reach into the model and the screens, as the
// controller gives it. It lives as long as the controller, so what the
// panel starts (the whole-course download, the take-back, the delayed alert
// of a deletion) goes on when the panel's screen closes.
class DebugPanelHost : public IDebugPanelHost {
public:
    static constexpr int TEST_ENROLMENT_ID = 117;
    static constexpr int TEST_GENDER = 1;
    static constexpr int DELETED_ALERT_MS = 2000;
    // The test student's password is a developer's own, never built in.
    static constexpr const char* TEST_PASSWORD_VARIABLE = "QV_TEST_STUDENT_PASSWORD";
    static constexpr const char* TEST_FIRST_NAME = "Test";
    static constexpr const char* TEST_LAST_NAME = "Student";
    static constexpr const char* TEST_NICKNAME = "Tester";

    DebugPanelHost(QVModel* model, QVView* view);
    ~DebugPanelHost() override;

    // What the panel's seam holds (the controllers module fills it): it
    // answers through the host that answers now, and as if there were no
    // model while none does.
    static std::shared_ptr<IDebugPanelHost> live();
    // This host answers the panel from now on: the controller made last.
    void answerPanel();
    // It stops answering, when it is the one that answers.
    void leavePanel();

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
    void unanswer() override;
    std::vector<LectureLabel> lectureLabels() override;
    void gotoLectureLabel(const std::string& label) override;
    void jumpToNearLectureEnd() override;
    void deleteLessonContent() override;
    void createTestStudent() override;
    void showMessage(const std::string& text) override;

    // "Downloading lesson 12 [45%]": the item's type and number, the percent rounded up.
    static std::string progressText(const std::string& type, long long number, double percent);

private:
    std::shared_ptr<LessonView> lessonScreen() const;
    void onDownloadProgress();
    void onDownloadsComplete();
    void afterScoreDeleted();
    void afterGradeSaved();

    QVModel* _model;
    QVView* _view;
    std::unique_ptr<CourseDownloader> _courseDownloader;
    platform::ListenerScope _downloadListeners;
    bool _waitMsgStarted = false;
    bool _unanswering = false;
    LaterTimers _laters;
    LifeToken _life;
};

} // namespace qv
