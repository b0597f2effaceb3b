#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ParentAreaContext.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class IControllerSteps;
class RoadContext;
class StudentSubscription;

// The parent area's panels for this device's students: the gradebook's
// choice of student, the answer key, the settings (stored only once the
// server took them), the students kept on this device and the reset of the
// application, which deletes nothing while answers are still queued.
class ParentStudentsRoad : public IControllerRoad {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.parentStudents";
    static constexpr int64_t RESET_LOGOUT_DELAY_MS = 2000;
    static constexpr int WIPE_RETRIES = 5;

    // The upload of queued work and then the reset, asked for from outside
    // the area too (the dialog of missing course-configuration tables).
    static constexpr std::string_view SYNC_AND_RESET_EVENT = "eventYesSyncAndReset";

    static const EventTable<ParentStudentsRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit ParentStudentsRoad(RoadContext& roads);
    ~ParentStudentsRoad() override;

    // The upload and the reset (SYNC_AND_RESET_EVENT), handed over by the controller.
    void syncAndReset(platform::Event&);

private:
    // Settings.
    void linkSettings(platform::Event&);
    void settingsSelectStudent(platform::Event&);
    void settingsSelectStudentSubmit(platform::Event&);
    void settings(platform::Event&);
    void settingsConfirm(platform::Event&);
    void wifiToggled(platform::Event& e);
    // Gradebook choice and answer key.
    void linkGradebook(platform::Event&);
    void selectStudent(platform::Event&);
    void selectStudentSubmit(platform::Event&);
    void answerKey(platform::Event&);
    void answerKeyAdded(platform::Event&);
    // Students on this device and the reset.
    void linkDevice(platform::Event&);
    void deviceStudents(platform::Event&);
    void deviceStudentsSubmit(platform::Event&);
    void resetApp(platform::Event& e);

    void showParentSettings(std::shared_ptr<StudentSubscription> student);
    void showGradebook(std::shared_ptr<StudentSubscription> student);
    void saveNext(std::shared_ptr<std::vector<std::shared_ptr<StudentSubscription>>> queue,
                  bool failed);
    void settingsSaved(bool saved);
    void confirmDeviceStudents();
    void resetConfirmed();
    void resetFilesDeleted();

    IControllerSteps& _controller;
    RoadContext& _roads;
    ParentAreaContext _area;
    platform::ListenerScope _resetListeners;
    LifeToken _life;
};

} // namespace qv
