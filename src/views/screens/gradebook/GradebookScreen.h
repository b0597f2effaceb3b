#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Stage;
}

namespace qv {

class AssetContainer;
class GradebookAwardsList;
class GradebookDetails;
class GradebookExt;
class LessonGrade;
class PageHeaderUI;
class ProblemData;
class StudentSubscription;

// One student's gradebook, to the student (read-only) or the parent: the
// overview, the details of one lesson and the awards list on one body clip.
// Every tap leaves as a named bubbling event from the holder.
class GradebookScreen : public HeaderAndBodyScreen {
public:
    static constexpr const char* BODY_CLASS = "GradebookAsset";
    static constexpr int PERMISSION_DELAY_MS = 1000;
    // A server's permission message is shown as plain text, at most this long.
    static constexpr size_t PERMISSION_MESSAGE_LIMIT = 400;
    using Lessons = std::vector<std::shared_ptr<LessonGrade>>;

    // services: the showing screen's (ScreenServices.h).
    GradebookScreen(std::shared_ptr<AssetContainer> holder, bool isParent,
                    std::shared_ptr<ScreenServices> services = nullptr);
    ~GradebookScreen() override;

    void setStudentData(std::shared_ptr<StudentSubscription> student);
    void setBackButtonEventName(const std::string& name) { _backEvent = name; }
    const std::string& backButtonEventName() const { return _backEvent; }
    void init() override;
    void setLessonData(const Lessons& lessons);
    const Lessons& getLessonData() const { return _lessons; }
    const std::shared_ptr<StudentSubscription>& getStudentData() const { return _student; }
    const std::shared_ptr<LessonGrade>& getSelectedData() const { return _selectedData; }
    int selectedIndex() const { return _selectedIndex; }
    platform::Stage* getStageForPrint() const;
    void block(bool flag);
    void initOverview();
    void requestAwards();
    void initAwards(const Json& rows);
    void initLessonDetails();
    bool isDetailsActive() const;
    std::shared_ptr<ProblemData> getSelectedProblem() const;
    std::shared_ptr<LessonGrade> getCurrentLessonGrade() const;
    void resetBonusRoundSuccess();
    bool wasDisposed() const { return _disposed; }
    bool isParent() const { return _isParent; }
    bool parentHasWriteAccess() const { return _parentHasWriteAccess; }
    bool readOnly() const { return !_isParent || !_parentHasWriteAccess; }
    std::string title() const;

    GradebookExt* overview() const { return _gradebook.get(); }
    GradebookDetails* details() const { return _details.get(); }
    GradebookAwardsList* awards() const { return _awards.get(); }
    PageHeaderUI* header() const { return _header.get(); }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    // The text the permission alert shows for a server's message: plain and bounded.
    static std::string permissionText(const std::string& message);

protected:
    void eventBodyRemoved(platform::Event& event) override;

private:
    void send(const std::string& name);
    void back();
    void print();
    void requestPermission();
    std::shared_ptr<platform::Container> child(const char* name) const;

    std::shared_ptr<AssetContainer> _holder;
    bool _isParent = false;
    std::string _backEvent;
    std::shared_ptr<PageHeaderUI> _header;
    std::shared_ptr<StudentSubscription> _student;
    Lessons _lessons;
    std::shared_ptr<LessonGrade> _selectedData;
    int _selectedIndex = -1;
    bool _disposed = false;
    bool _parentHasWriteAccess = true;
    std::shared_ptr<GradebookExt> _gradebook;
    std::shared_ptr<GradebookDetails> _details;
    std::shared_ptr<GradebookAwardsList> _awards;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
