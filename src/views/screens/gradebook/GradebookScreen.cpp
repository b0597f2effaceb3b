/*
 * Runs the gradebook page of a parent or student: a header above one design body in which the
 * lesson list, the lesson details and the awards take turns. Clicks and list events leave as named
 * events sent from _holder, while initOverview, initLessonDetails and initAwards switch the view.
 * setStudentData comes first, since the title and the write access depend on it, then init, which
 * makes the body, then setLessonData, which needs that body. _backEvent holds what the back button
 * sends, and _selectedIndex the lesson that the details show.
 */
#include "views/screens/gradebook/GradebookScreen.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "components/PageHeader/ParentGradebookHeader.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "constants/ColorData.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/AlertInfo.h"
#include "popups/PopupManager.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenServices.h"
#include "components/gradebookLists/GradebookAwardsList.h"
#include "components/gradebookLists/GradebookDetails.h"
#include "components/gradebookLists/GradebookExt.h"
#include "components/gradebookLists/LessonListItem.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

GradebookScreen::GradebookScreen(std::shared_ptr<AssetContainer> holder, bool isParent,
                                 std::shared_ptr<ScreenServices> services)
    : _holder(std::move(holder)), _isParent(isParent)
{
    useServices(std::move(services));
    assetForm = _holder;
}

GradebookScreen::~GradebookScreen()
{
    // Ended first, so that the delayed permission request and the alert callbacks find the screen
    // gone before its parts are disposed.
    _life.end();
    _listeners.clear();
    if (_gradebook)
        _gradebook->dispose();
    if (_awards)
        _awards->dispose();
}

std::shared_ptr<platform::Container> GradebookScreen::child(const char* name) const
{
    // Also null before init has made the body, so callers have to test the result.
    return bodyMC ? bodyMC->childAs<platform::Container>(name) : nullptr;
}

void GradebookScreen::setStudentData(std::shared_ptr<StudentSubscription> student)
{
    _student = std::move(student);
    auto* model = services().model;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    // The flag is updated only when a subscription is found for the student; otherwise it keeps
    // its value.
    if (_student && accounts)
        if (auto sub = accounts->getSubscriptionByStudentID(_student->id))
            _parentHasWriteAccess = sub->parentHasWriteAccess();
}

std::string GradebookScreen::title() const
{
    return (_student ? _student->userName() : std::string()) + "'s " + Config::PRODUCT_NAME + " Gradebook";
}

void GradebookScreen::init()
{
    // A second init with the body still in the holder only goes back to the overview. Building
    // again would add another header and body and attach the listeners twice.
    if (bodyMC && bodyMC->parent() == _holder.get()) {
        initOverview();
        return;
    }
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(BODY_CLASS, &error);
    // Checked before the header is made, so a missing design leaves nothing half built in the
    // holder.
    if (!body)
        throw std::logic_error(std::string("gradebook: no design clip ") + BODY_CLASS + ": " + error);
    if (_isParent)
        _header = std::make_shared<ParentGradebookHeader>(services().online);
    else
        _header = std::make_shared<StudentPageHeader>(services().online);
    headerMC = _header;
    bodyMC = body;
    _holder->addChild(_header);
    _holder->addChild(body);
    if (auto awards = child("awardsAsset"))
        awards->setVisible(false);
    useEffect();
    auto* model = services().model;
    // Only a parent may print, and without a model printing counts as supported. When it is not
    // allowed, the right button gets an empty label and no listener.
    const bool printAllowed = _isParent && (!model || model->isPrintingSupported());
    _header->show(title(), str(UIMessages::BUTTON_BACK), printAllowed ? str(UIMessages::BUTTON_PRINT) : std::string());
    initOverview();
    // The qualified name runs the base class's layout itself, even where an override exists.
    HeaderAndBodyScreen::layout();
    if (auto left = _header->getLeftButton())
        _listeners.listen(*left, platform::InputEvents::CLICK, [this](platform::Event&) { back(); });
    if (printAllowed)
        if (auto right = _header->getRightButton())
            _listeners.listen(*right, platform::InputEvents::CLICK, [this](platform::Event&) { print(); });
    _listeners.listen(*body, GradebookDetails::EDIT_PROBLEM,
                      [this](platform::Event&) { send(str(QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT)); });
    _listeners.listen(*body, GradebookDetails::RESET_BONUS_ROUND, [this](platform::Event&) {
        send(str(QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_RESET_BONUS_ROUND));
    });
}

// The event is dispatched from _holder and not from the screen object, so that is where listeners
// have to be. Without a holder nothing is sent.
void GradebookScreen::send(const std::string& name)
{
    if (!_holder)
        return;
    platform::Event e(name, true, true);
    _holder->dispatchEvent(e);
}

void GradebookScreen::back()
{
    // The default value removes the slide directly. initAwards and initLessonDetails put their own
    // cancel event in _backEvent, which is sent instead.
    if (_backEvent == DEFAULT_REMOVE_SLIDE_EVENT) {
        removeSlideEvent = _backEvent;
        removeSlide();
        return;
    }
    send(_backEvent);
}

void GradebookScreen::print()
{
    // The visible lessonViewer decides what is printed. With the awards open it is hidden, so the
    // overview's print event is sent.
    auto book = child("lessonViewer");
    send(str(book && book->visible() ? QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_PRINT
                                     : QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_OVERVIEW_PRINT));
}

void GradebookScreen::setLessonData(const Lessons& lessons)
{
    // Kept because initLessonDetails later looks up the selected lesson in this copy by index.
    _lessons = lessons;
    // The list is built on the first call that finds a body and reused by later ones, which only
    // fill it again. After eventBodyRemoved has dropped it, the next call builds a new one.
    if (!_gradebook && bodyMC) {
        auto viewer = child("GBviewer");
        if (!viewer)
            throw std::logic_error("gradebook: the body has no GBviewer");
        _gradebook = std::make_shared<GradebookExt>(viewer, [this] { requestAwards(); });
        _listeners.listen(*viewer, LessonListItem::VIEW_LESSON, [this](platform::Event&) {
            // The selection is stored before the event goes out, as a handler may call
            // initLessonDetails during the dispatch, and that reads _selectedIndex.
            _selectedData = _gradebook->selectedData();
            _selectedIndex = _gradebook->selectedIndex();
            send(str(QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS));
        });
        _listeners.listen(*viewer, LessonListItem::DELETE_LESSON, [this](platform::Event&) {
            _selectedData = _gradebook->selectedData();
            _selectedIndex = _gradebook->selectedIndex();
            send(str(QVEvents::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE));
        });
        _disposed = false;
    }
    if (!_gradebook)
        return;
    const bool ro = readOnly();
    // The destructor does not cancel this timer, so the callback tests the token before it touches
    // the screen. Each call of setLessonData for a parent without write access starts a request.
    if (_isParent && !_parentHasWriteAccess)
        platform::RunLoop::current().setTimeout(PERMISSION_DELAY_MS, [this, alive = _life.watch()] {
            if (!alive.expired())
                requestPermission();
        });
    _gradebook->populate(lessons, ro);
}

std::string GradebookScreen::permissionText(const std::string& message)
{
    // The limit counts bytes, not characters, and a message of exactly that size is returned
    // whole.
    if (message.size() <= PERMISSION_MESSAGE_LIMIT)
        return message;
    // Cut on a character boundary.
    size_t cut = PERMISSION_MESSAGE_LIMIT;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. If the limit falls
    // on the second byte of a two-byte letter, cut steps back by one and the whole letter is left
    // out instead of being split. The dots come on top of the limit.
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
        --cut;
    return message.substr(0, cut) + "...";
}

// Asks the server for the message about the parent's access to this student. It gives up silently
// when the student, the parent or the subscription is not known.
void GradebookScreen::requestPermission()
{
    auto* model = services().model;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    if (!accounts || !_student)
        return;
    auto parent = accounts->getParentData();
    auto sub = accounts->getSubscriptionByStudentID(_student->id);
    if (!parent || !sub)
        return;
    // The reply may come after the screen has gone (the parent went back):
    // the alert still shows, so what it needs is taken now, not read off
    // the screen then.
    LifeToken::Watch alive = _life.watch();
    auto services = sharedServices();
    // The raw this may be used only after alive has been tested; everything else in the callback
    // works from captured copies.
    Communications::getSubscriptionAccess(parent->id, sub->id, [this, alive, services](const Json& reply) {
        if (!Communications::replySucceeded(reply))
            return;
        // Points into the reply, so it is good only during this callback. Each level is tested for
        // presence and type, and a reply of another shape shows no alert.
        const Json* msg = nullptr;
        if (auto d = reply.find("data"); d != reply.end() && d->is_object())
            if (auto p = d->find("permissions"); p != d->end() && p->is_object())
                if (auto m = p->find("msg"); m != p->end() && m->is_string())
                    msg = &*m;
        if (!msg || msg->get<std::string>().empty())
            return;
        // The lists stay blocked until the alert's Close button runs its callback.
        if (!alive.expired())
            block(true);
        AlertData data;
        data.title = "Parent Permissions";
        data.message = permissionText(msg->get<std::string>());
        AlertButtonInfo close;
        close.label = "Close";
        close.callback = [this, alive, services](const std::string&) {
            // The popup is removed even if the screen has gone; only the steps after the test need
            // the screen.
            ScreenServices::orNone(services).removePopup();
            if (alive.expired())
                return;
            block(false);
            if (bodyMC)
                bodyMC->setFilters({ColorData(0, 0, 0, -100).getFilterData()});
        };
        data.buttons = {close};
        if (auto popups = ScreenServices::orNone(services).popups())
            popups->showWithData(PopupManager::ALERT, std::move(data), nullptr, true);
    });
}

platform::Stage* GradebookScreen::getStageForPrint() const { return _holder ? _holder->stage() : nullptr; }

void GradebookScreen::block(bool flag)
{
    if (_gradebook)
        _gradebook->block(flag);
    if (_details)
        _details->block(flag);
}

void GradebookScreen::initOverview()
{
    if (_gradebook)
        _gradebook->show();
    // A panel that has not been built yet has no object to hide it, so its design clip in the body
    // is hidden instead.
    if (_details)
        _details->hide();
    else if (auto book = child("lessonViewer"))
        book->setVisible(false);
    if (_awards)
        _awards->hide();
    else if (auto awards = child("awardsAsset"))
        awards->setVisible(false);
}

void GradebookScreen::requestAwards() { send(str(QVEvents::EVENT_VIEW_GRADEBOOK_AWARDS_GET_LIST)); }

void GradebookScreen::initAwards(const Json& rows)
{
    _backEvent = str(QVEvents::EVENT_VIEW_GRADEBOOK_AWARDS_CANCEL);
    if (_gradebook)
        _gradebook->hide();
    if (_details)
        _details->hide();
    else if (auto book = child("lessonViewer"))
        book->setVisible(false);
    // The rows are used when the list is first built; later calls show that list again.
    if (!_awards) {
        auto panel = child("awardsAsset");
        if (!panel)
            return;
        _awards = std::make_shared<GradebookAwardsList>(panel);
        _awards->populate(rows);
    }
    _awards->show();
}

void GradebookScreen::initLessonDetails()
{
    _backEvent = str(QVEvents::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_CANCEL);
    if (!_details) {
        auto book = child("lessonViewer");
        if (!book)
            return;
        _details = std::make_shared<GradebookDetails>(book);
    }
    // An index outside the stored lessons, such as -1, skips the filling, and the panel is shown
    // with what it already holds.
    if (_selectedIndex >= 0 && static_cast<size_t>(_selectedIndex) < _lessons.size())
        _details->populate(_lessons[static_cast<size_t>(_selectedIndex)], readOnly());
    _details->show();
    if (_gradebook)
        _gradebook->hide();
    if (_awards)
        _awards->hide();
}

bool GradebookScreen::isDetailsActive() const { return _details && _details->isActive(); }

std::shared_ptr<ProblemData> GradebookScreen::getSelectedProblem() const
{
    // Null until initLessonDetails has built the details panel.
    return _details ? _details->selectedData() : nullptr;
}

std::shared_ptr<LessonGrade> GradebookScreen::getCurrentLessonGrade() const
{
    return _details ? _details->currentLessonGrade() : nullptr;
}

void GradebookScreen::resetBonusRoundSuccess()
{
    if (_details)
        _details->resetBonusRoundSuccess();
}

void GradebookScreen::eventBodyRemoved(platform::Event&)
{
    // The viewer's too: they reach the gradebook dropped here.
    _listeners.clear();
    if (_gradebook)
        _gradebook->dispose();
    _gradebook.reset();
    _details.reset();
    if (_awards)
        _awards->dispose();
    _awards.reset();
    // Stays set until setLessonData builds a new list.
    _disposed = true;
}

} // namespace qv
