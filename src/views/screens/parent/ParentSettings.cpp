/*
 * Runs the panel on which a parent looks at or changes settings. setStudentData() works out the
 * right to change them and must come first; init() then builds the header and the editor, locks
 * the editor if the right is missing, and may start the tour. Server replies, stored values and
 * timers come back later through _life.guard, while _left and _tourTimer keep a closing panel from
 * opening an alert or a tour.
 */
#include "views/screens/parent/ParentSettings.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/SoftKeyboardSource.h"
#include "views/base/AssetContainer.h"
#include "constants/ColorData.h"
#include "platform/core/RunLoop.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "tutorials/TutorialsManager.h"
#include "views/screens/parent/StudentSettingsManager.h"

namespace qv {

namespace {

// The enrolment lets the parent change the student's settings.
bool writable(const StudentSubscriptionData& accounts, const StudentSubscription& student)
{
    // A student without a subscription counts as one whose settings the parent may not change.
    auto sub = accounts.getSubscriptionByStudentID(student.id);
    return sub && sub->parentHasWriteAccess();
}

// Gives the text at data.permissions.msg, or an empty string if success is not true or a level is
// missing or of the wrong type. So {"success":true,"data":{"permissions":{"msg":"Ask first"}}}
// gives "Ask first", and the same reply with success false gives "".
std::string permissionText(const Json& reply)
{
    auto success = reply.find("success");
    if (success == reply.end() || !success->is_boolean() || !success->get<bool>())
        return {};
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_object())
        return {};
    auto permissions = data->find("permissions");
    if (permissions == data->end() || !permissions->is_object())
        return {};
    auto msg = permissions->find("msg");
    return msg != permissions->end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

// The flag means enabled, not grey: true passes 0 as the fourth value, false passes -100. Callers
// that want the grey look therefore pass false.
void grey(platform::DisplayItem* part, bool flag)
{
    if (part)
        part->setFilters({ColorData(0, 0, 0, flag ? 0 : -100).getFilterData()});
}

} // namespace

ParentSettings::ParentSettings(std::shared_ptr<AssetContainer> holder, bool hasMobileData,
                               std::shared_ptr<ScreenServices> services)
    : _hasMobileData(hasMobileData)
{
    useServices(std::move(services));
    assetForm = std::move(holder);
}

ParentSettings::~ParentSettings()
{
    // The guarded callbacks hold a plain this, so they are ended before the members they use go
    // away.
    _life.end();
    cancelTourStart();
    _listeners.clear();
}

bool ParentSettings::allStudents() const { return _student && _student->id == 0; }

void ParentSettings::setStudentData(std::shared_ptr<StudentSubscription> student,
                                    std::vector<std::shared_ptr<StudentSubscription>> deviceStudents)
{
    _student = std::move(student);
    _deviceStudents = std::move(deviceStudents);
    QVModel* model = services().model;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    // Fails closed: without a known right to change them, the settings are only shown.
    _parentHasWriteAccess = false;
    // accounts can be non-null only if model is, so this order of tests keeps isOnline() from
    // being called on a null model.
    if (!_student || !accounts || !model->isOnline())
        return;
    if (allStudents()) {
        // One student without the right, or one null entry, takes it away for the whole group:
        // true, false, true gives false. Starting from !empty() also makes an empty list
        // read-only, where starting from true would grant the right.
        _parentHasWriteAccess = !_deviceStudents.empty();
        for (const auto& s : _deviceStudents)
            _parentHasWriteAccess = _parentHasWriteAccess && s && writable(*accounts, *s);
        return;
    }
    _parentHasWriteAccess = writable(*accounts, *_student);
    if (_parentHasWriteAccess)
        return;
    // A single student without the right gets this far, and the server is asked for the reason. If
    // either record is missing there is no request, and the message stays empty.
    auto sub = accounts->getSubscriptionByStudentID(_student->id);
    auto parent = accounts->getParentData();
    if (!sub || !parent)
        return;
    Communications::getSubscriptionAccess(parent->id, sub->id, _life.guard([this](const Json& reply) {
        const std::string text = permissionText(reply);
        if (!text.empty())
            _parentWriteAccessMessage = text;
        // The reply can come before or after init(). Before it there is no editor, so the text is
        // just stored for init() to show; after it the alert is opened from here, unless the
        // parent has already gone back.
        if (_editor && !_left)
            showPermissionMessage();
    }));
}

void ParentSettings::init()
{
    if (bodyMC || !assetForm || !_student)
        return;
    auto [body, header] = addPage<ParentPageHeader>(*assetForm, BODY_CLASS, "ParentSettings");
    if (!body)
        return;
    // Without the right or the tour, _query stays null, and the header is given that null in place
    // of a button.
    if (_parentHasWriteAccess && TutorialsManager::isAvailable(TOUR)) {
        _query = platform::ClassLibrary::instance().createAs<platform::Clip>("tutorials_query_mark_button");
        if (_query) {
            _query->setScaleX(0.7);
            _query->setScaleY(0.7);
            _listeners.listen(*_query, platform::InputEvents::CLICK, [this](platform::Event&) {
                // The first callback holds the services and not the panel, so it can still remove
                // the popup when the panel is gone. The second needs the panel and is guarded.
                AlertUtil(services().popups())
                    .showTutorial([services = sharedServices()] { ScreenServices::orNone(services).removePopup(); },
                                  _life.guard([this] {
                                      services().removePopup();
                                      if (auto* loop = platform::RunLoop::currentOrNull())
                                          _tourTimer = loop->setTimeout(TOUR_BUTTON_DELAY_MS, _life.guard([this] {
                                              // -1 marks that no timer is pending; otherwise
                                              // cancelTourStart() would later try to clear one
                                              // that has already fired.
                                              _tourTimer = -1;
                                              startTour();
                                          }));
                                  }));
            });
        }
    }
    header->show("Change Settings for " + _student->userName(), std::string(UIMessages::BUTTON_BACK), "", _query);
    removeSlideEvent = std::string(QVEvents::EVENT_VIEW_PARENT_SETTINGS_CONFIRM);
    _listeners.listen(*header->getLeftButton(), platform::InputEvents::CLICK, [this](platform::Event&) { onBack(); });

    _editor = std::make_shared<StudentSettingsManager>(body->childAs<platform::Clip>("ssManager"), _hasMobileData,
                                                       sharedServices());
    _editor->setStudentData(_student);
    _editor->start();
    SoftKeyboardSource::source = "PARENT_SETTINGS_PASSWORD";
    HeaderAndBodyScreen::layout();
    if (!_parentHasWriteAccess)
        lockEditor();
    // For one student with no text yet, the reply callback in setStudentData() opens the alert
    // when the answer comes. The all-students record makes no such request, so its alert opens
    // here at once.
    if (!_parentHasWriteAccess && (!_parentWriteAccessMessage.empty() || allStudents()))
        showPermissionMessage();
    auto* model = services().model;
    // This condition can hold together with the one above; _messageShown keeps that to a single
    // alert.
    if (!_parentHasWriteAccess && model && !model->isOnline())
        showPermissionMessage();
    // With the right to change them, the tour starts by itself on the first visit.
    if (_parentHasWriteAccess && model)
        model->getKey(TOUR_VIEWED_KEY, _life.guard([this](const std::string& value) {
            auto* loop = platform::RunLoop::currentOrNull();
            // Any stored value but "NONE" means no automatic tour. startTour() stores "YES", so a
            // later visit ends here.
            if (value != "NONE" || _left || !loop)
                return;
            _tourTimer = loop->setTimeout(TOUR_DELAY_MS, _life.guard([this] {
                _tourTimer = -1;
                startTour();
            }));
        }));
}

void ParentSettings::startTour()
{
    if (_left || !assetForm || !_editor)
        return;
    if (_query)
        _query->setVisible(false);
    // The callback captures this copy, so the editor lives as long as the tour holds on to the
    // callback.
    auto editor = _editor;
    if (auto* tours = StudentHomeMainMenu::tours().get())
        tours->showTutorial(TOUR, assetForm, _life.guard([editor](int code) { editor->tutorialAction(code); }), 0,
                            _life.guard([this] {
                                if (_query)
                                    _query->setVisible(true);
                            }));
    if (auto* model = services().model)
        model->setKey(TOUR_VIEWED_KEY, "YES");
}

void ParentSettings::cancelTourStart()
{
    // Ids from 0 up count as pending timers. Setting -1 afterwards lets onBack() and the
    // destructor both call this.
    if (_tourTimer >= 0)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_tourTimer);
    _tourTimer = -1;
}

void ParentSettings::lockEditor()
{
    if (!_editor)
        return;
    _editor->lock();
    if (bodyMC)
        grey(bodyMC.get(), false);
}

void ParentSettings::showPermissionMessage()
{
    // Locking comes before the test, so a repeated call still locks the editor although it opens
    // no second alert.
    lockEditor();
    if (_messageShown)
        return;
    _messageShown = true;
    // The server's explanation wins. Without one, a model that is offline gives the offline text,
    // and anything else, a missing model included, gives READ_ONLY_TEXT.
    std::string text = _parentWriteAccessMessage;
    if (text.empty())
        text = services().model && !services().model->isOnline()
                   ? std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE)
                   : std::string(READ_ONLY_TEXT);
    const AlertUtil alerts(services().popups());
    alerts.parentPermissions(text,
                             [services = sharedServices()] { ScreenServices::orNone(services).removePopup(); });
}

void ParentSettings::onBack()
{
    if (_left)
        return;
    // Set before the slide starts, so a second tap on Back does not start another one.
    _left = true;
    cancelTourStart();
    removeSlide();
}

std::shared_ptr<StudentSubscription> ParentSettings::getStudentData()
{
    // Once init() has made the editor, its record is the one to store. Before that, or if the body
    // could not be built, the record from setStudentData() is returned.
    return _editor ? _editor->getStudentData() : _student;
}

void ParentSettings::enable(bool flag)
{
    // Changes the look of the whole holder and leaves the lock alone, so a locked editor stays
    // locked after enable(true).
    if (assetForm)
        grey(assetForm.get(), flag);
}

} // namespace qv
