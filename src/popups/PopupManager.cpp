/*
 * Puts popups, busy animations and soft keyboards over the current screen and takes them down
 * again. One popup at a time sits in _popupWindow: the show methods remove the old one, grey the
 * screen, build and size the new one, store it with putUp and add it to a container. takeDown
 * reverses this, enables the screen if nothing else covers it and sends the removal event last.
 * The loading and download animations, the hint animation and the keyboards have slots of their
 * own. _topApplication weakly remembers the container last worked on, and sizes, bounds and
 * removals are taken from it, so the order in which it is set matters.
 */
#include "popups/PopupManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "constants/Config.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "components/softKeyboard/SoftKeyboardPopups.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/DialogBox.h"
#include "constants/ColorData.h"
#include "utils/SFX.h"
#include "utils/SoftKeyboardSource.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/shell/Screen.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/tween/Tweener.h"
#include "popups/Alert.h"
#include "popups/DownloadAnimation.h"
#include "popups/ILessonPopup.h"
#include "popups/IPopup.h"
#include "popups/IPopupView.h"
#include "popups/OwnedPopup.h"
#include "popups/ParentAlert.h"
#include "popups/PopupLabel.h"
#include "testing/Debug.h"
#include "utils/LayoutUtil.h"

namespace qv {

using platform::Container;
using platform::DisplayItem;
using platform::Point;
using platform::Rect;

namespace {

// Returned by reference so that getInstance can fill the slot and destroyInstance can empty it. It
// starts empty, which lets exists answer without creating a manager.
std::shared_ptr<PopupManager>& instanceSlot()
{
    static std::shared_ptr<PopupManager> instance;
    return instance;
}

bool isLowQuality()
{
    // The hook may be unset, and calling an empty std::function throws; unset counts as normal
    // quality.
    return Config::isLowQualityMode && Config::isLowQualityMode();
}

// An item held by a layout group has to leave through the group, so the group is asked first and
// the direct parent only otherwise. An item with neither is left as it is, which makes a second
// call do nothing.
void takeOff(DisplayItem& item)
{
    if (auto* group = platform::LayoutGroup::owningGroup(item))
        group->removeElement(&item);
    else if (auto* p = item.parent())
        p->removeChild(&item);
}

// A container's size: a screen's is its navigator's; the design stage's when
// nothing can be measured.
LayoutUtil::Size containerSize(const Container* c)
{
    if (auto* screen = dynamic_cast<const platform::Screen*>(c); screen && screen->navigator())
        return {screen->navigator()->navigatorWidth(), screen->navigator()->navigatorHeight()};
    if (auto* nav = dynamic_cast<const platform::ScreenNavigator*>(c))
        return {nav->navigatorWidth(), nav->navigatorHeight()};
    if (auto* stage = dynamic_cast<const platform::Stage*>(c))
        return {stage->stageWidth(), stage->stageHeight()};
    // A container that measures zero in either direction falls through to the design size, so
    // callers do not compute bounds or a blackout from an empty area.
    if (c && c->width() > 0 && c->height() > 0)
        return {c->width(), c->height()};
    return {double(Layout::DEFAULT_WIDTH), double(Layout::DEFAULT_HEIGHT)};
}

// Class names of content are plain identifiers; anything else (a path, a
// blank, markup) is never looked up.
bool isPlainClassName(const std::string& name)
{
    if (name.empty() || name.size() > 200)
        return false;
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

constexpr std::string_view PREVENT_DUPLICATE_LABELS[] = {PopupLabel::SYS_END_LESSON, PopupLabel::PS_NO_INPUT_TXT,
                                                          PopupLabel::SYS_PUZZLE_INTRO};

} // namespace

std::shared_ptr<PopupManager> PopupManager::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_shared<PopupManager>(Passkey{});
    return slot;
}

bool PopupManager::exists()
{
    return instanceSlot() != nullptr;
}

void PopupManager::destroyInstance()
{
    instanceSlot().reset();
}

// Hands the keyboards a set of callbacks that capture this; the manager owns _keyboards.
// currentContainer also records its answer in _topApplication, so asking for the container changes
// the manager's state. No view exists yet, so the two drag bounds come from the design size with a
// ratio of 1, and setView computes them again.
PopupManager::PopupManager(Passkey)
{
    SoftKeyboardPopups::Context context;
    context.currentContainer = [this] {
        _topApplication = activeOrApplication();
        return _topApplication.lock();
    };
    context.minScaleRatio = [this] { return minScaleRatio(); };
    context.lowQuality = [] { return isLowQuality(); };
    context.rootRect = [this](const DisplayItem& item) { return getRootRelativeCoordinatesFor(item); };
    context.closedByKey = [this] { showKeyboardIcon(true); };
    _keyboards = std::make_unique<SoftKeyboardPopups>(std::move(context));
    popupNormalBound = getDragBound(popupNormalDefaultSize);
    popupHintBound = getDragBound(popupHintDefaultSize);
}

// The pending timer's callback captures this, so it has to be cancelled before the manager goes.
// The run loop may already be gone at that point, hence currentOrNull instead of current.
PopupManager::~PopupManager()
{
    _keyboardIconListener.clear();
    if (_keyboardIcon)
        _keyboardIcon->dispose();
    if (_popupKeyboardSmall)
        _popupKeyboardSmall->dispose();
    if (_delayShowPopupTimer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_delayShowPopupTimer);
}

void PopupManager::setView(std::shared_ptr<IPopupView> view)
{
    _view = std::move(view);
    // Set before the bounds, because getDragBound measures the container held here.
    _topApplication = activeScreen();
    popupNormalBound = getDragBound(popupNormalDefaultSize);
    popupHintBound = getDragBound(popupHintDefaultSize);
    _viewGiven = true;
}

void PopupManager::onRemovingView(DisplayItem* view)
{
    if (view && view->stage())
        view->stage()->setFocus(nullptr);
    // getInstance would create a manager just to clean it up, so nothing more is done when there
    // is none.
    if (!exists())
        return;
    auto manager = PopupManager::getInstance();
    manager->removePopup();
    manager->removeSmallKeyboard();
    manager->removeHintAnim();
    manager->_topApplication.reset();
}

std::shared_ptr<Container> PopupManager::activeScreen() const
{
    return _view ? _view->activeScreen() : nullptr;
}

std::shared_ptr<Container> PopupManager::activeOrApplication() const
{
    if (auto screen = activeScreen())
        return screen;
    return _view ? _view->application() : nullptr;
}

double PopupManager::minScaleRatio() const
{
    return _view ? _view->ratios().minScaleRatio : 1;
}

void PopupManager::greyScreen()
{
    if (_view)
        _view->enable(false);
}

// Enables the screen once no popup, loading animation or download animation is left. A caller must
// empty its own slot first, or the screen stays disabled. With a popup and a loading animation
// both up, removing the popup leaves the screen grey, and hiding the animation then enables it.
void PopupManager::restoreScreenIfClear()
{
    if (_popupWindow || _popupLoadingAnimation || _popupDownloaderAnimation)
        return;
    if (_view && !_view->isEnabled())
        _view->enable(true);
}

Point PopupManager::center(const Rect& size) const
{
    return LayoutUtil::getCenterPoint(size);
}

// The background is stretched by the separate horizontal and vertical ratios to cover the screen,
// while the popup itself takes the smaller ratio on both axes and keeps its proportions. The size
// passed in is a reference size used for centering; an item that is not an IPopup is left
// untouched.
void PopupManager::resizeWithBG(DisplayItem& popup, const Rect& size)
{
    auto* placed = dynamic_cast<IPopup*>(&popup);
    if (!placed)
        return;
    const auto r = _view ? _view->ratios() : LayoutUtil::Ratios{};
    placed->scaleBG(r.ratioX, r.ratioY);
    placed->scalePopup(center(size), r.minScaleRatio);
}

// Places a popup relative to the lesson's content and scales it evenly; without a lesson placement
// it is only scaled. The offsets are in design units, so they are multiplied by the ratio before
// being added to the content origin.
void PopupManager::resize(DisplayItem& popup)
{
    const double ratio = minScaleRatio();
    if (auto lesson = _view ? _view->lessonPlacement() : std::nullopt) {
        Rect notepad = lesson->notepadArea.value_or(Rect{227, 32, 529, 481});
        double dx = 68.5, dy = 74.5;
        if (auto* holder = dynamic_cast<Container*>(&popup); holder && holder->numChildren() > 0) {
            auto* first = dynamic_cast<Container*>(holder->childAt(0).get());
            auto hintBox = first ? first->childAs<Container>("hintBox") : nullptr;
            if (hintBox && hintBox->numChildren() > 0) {
                auto box = hintBox->childAt(hintBox->numChildren() - 1);
                // Centers the hint's box across the notepad and moves it up as it grows, but not
                // closer than 15 to the top. In a notepad 529 wide, a box of 392 by 175 gives dx
                // 68.5 and dy 74.5, the same as the defaults. A box 295 high would give 14.5 and
                // is held at 15.
                dx = (notepad.width - box->width()) / 2;
                dy = std::max(15.0, 74.5 - (box->height() - 175) / 2);
            }
        }
        popup.moveTo(std::round(lesson->contentOrigin.x + dx * ratio),
                     std::round(lesson->contentOrigin.y + dy * ratio));
    }
    popup.setScale(ratio);
}

// Adds the popup at alpha 0, so it is not seen at full strength before the tween starts. If the
// remembered container has expired, the active screen or the application takes its place. In low
// quality mode the tween is skipped and the popup appears at once.
void PopupManager::fadeIn(const std::shared_ptr<DisplayItem>& popup)
{
    auto container = _topApplication.lock();
    if (!container)
        container = activeOrApplication();
    popup->setAlpha(0);
    if (container)
        container->addChild(popup);
    else
        Debug::msg("PopupManager: no container for the popup");
    if (isLowQuality()) {
        popup->setAlpha(1);
        return;
    }
    platform::Tweener::shared().to(popup, FADE_IN_TIME, {{"alpha", 1}});
}

void PopupManager::showDialog(const std::string& html, bool parent, const PopupDialog::Parameters& parameters)
{
    show(parent ? PARENT_DIALOG : STUDENT_DIALOG, html);
    // show leaves no popup when the dialog builder is unset or returns null, so the cast also
    // covers an empty slot.
    if (auto* dialog = dynamic_cast<PopupDialog*>(popupWindow().get()))
        dialog->setParameters(parameters);
}

// Replaces the current popup with one of the given kind. The two callbacks are passed on for the
// PARENT kind and are dropped for the others.
void PopupManager::show(const std::string& kind, const std::string& text,
                        std::function<void(const std::string&)> callback1, Callback callback2)
{
    // Lifts the lock a lesson popup may have set, since removePopup would otherwise leave that
    // popup up. The removal comes before _topApplication changes, because takeDown looks for the
    // blackout sheet in the old container, and before greyScreen, because takeDown can enable the
    // screen again.
    _allowPopupRemoval = true;
    removePopup();
    _topApplication = activeScreen();
    greyScreen();
    std::shared_ptr<DisplayItem> popup;
    if (kind == CONGRATS) {
        // The assignment inside the condition lets an unset builder and a builder that returns
        // null end in the same branch below.
        if (_builders.congrats && (popup = _builders.congrats()))
            resize(*popup);
    } else if (kind == HINT) {
        if (_builders.hint && (popup = _builders.hint(_hintContainer))) {
            popupHintBound = getHintDragBound(*popup);
            resize(*popup);
        }
    } else if (kind == PARENT) {
        auto alert = std::make_shared<ParentAlert>(text, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                   std::move(callback1), std::move(callback2));
        resizeWithBG(*alert, text == PopupLabel::PA_ALERT_LARGE ? popupAlertLargeSize : popupAlertDefaultSize);
        popup = alert;
    } else if (kind == WAITMESSAGE) {
        auto alert = std::make_shared<ParentAlert>(std::string(PopupLabel::SYS_MODAL_SMALL_TEXT), std::nullopt,
                                                   std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr,
                                                   nullptr, true);
        resizeWithBG(*alert, popupAlertDefaultSize);
        popup = alert;
    } else if (kind == PARENT_DIALOG || kind == STUDENT_DIALOG) {
        if (_builders.dialog && (popup = _builders.dialog(text, kind == STUDENT_DIALOG)))
            resizeWithBG(*popup, popupNormalDefaultSize);
    } else if (kind == ALERT) {
        auto alert = std::make_shared<Alert>();
        alert->setInfo(std::nullopt, text);
        alert->showQuick();
        resizeWithBG(*alert, popupAlertDefaultSize);
        popup = alert;
    }
    // An unknown kind or a missing builder ends here with the old popup already gone, so the
    // greyed screen has to be enabled again.
    if (!popup) {
        Debug::msg("PopupManager: nothing to show for the kind " + kind);
        restoreScreenIfClear();
        return;
    }
    // The owner is set before the popup joins the display tree, so it can already reach the
    // manager when it is added.
    putUp(popup);
    fadeIn(popup);
}

// Builds an Alert from structured data. As in show, the old popup is removed before the container
// changes and before the screen is greyed. The given container wins over the active screen, and an
// unsupported kind enables the screen again and shows nothing.
void PopupManager::showWithData(const std::string& kind, AlertData data, std::shared_ptr<DisplayItem> content,
                                bool autoSize, std::shared_ptr<Container> container, const std::string& size)
{
    _allowPopupRemoval = true;
    removePopup();
    // A missing, infinite or NaN font size is passed on as -1, so setInfo receives a finite
    // number.
    const double fontSize = data.fontSize && std::isfinite(*data.fontSize) ? *data.fontSize : -1;
    _topApplication = container ? container : activeScreen();
    greyScreen();
    std::shared_ptr<Alert> alert;
    Rect reference = popupAlertDefaultSize;
    if (kind == ALERT || kind == PARENT_ALERT) {
        alert = std::make_shared<Alert>(std::string(), nullptr, kind == PARENT_ALERT, size);
        if (size == Alert::LARGE_SIZE)
            reference = popupAlertLargeSize;
    } else if (kind == HINT_ALERT) {
        // Content that does not report a size counts as "s". The letter goes to the alert and also
        // picks the reference size: "s", "m" and "h" have their own, and any other letter gets the
        // large one.
        std::string letter = "s";
        if (auto* sized = dynamic_cast<const IHintContentSize*>(content.get()))
            letter = sized->getSize();
        alert = std::make_shared<Alert>(HINT_ALERT, nullptr, false, letter);
        alert->setDraggable();
        reference = letter == "s"   ? popupHintDefaultSize
                    : letter == "m" ? popupHintMiddleSize
                    : letter == "h" ? popupHintHugeSize
                                    : popupHintLargeSize;
    } else if (kind == THEOREM_ALERT) {
        alert = std::make_shared<Alert>(THEOREM_ALERT);
        reference = popupHintMiddleSize;
    }
    if (!alert) {
        Debug::msg("PopupManager: showWithData does not build the kind " + kind);
        restoreScreenIfClear();
        return;
    }
    alert->setInfo(data.title, data.message, data.checkbox, data.radioButtons, data.buttons, autoSize, fontSize,
                   data.leading, data.buttonsGap);
    if (content)
        alert->setContent(content);
    alert->showQuick();
    resizeWithBG(*alert, reference);
    putUp(alert);
    fadeIn(alert);
}

// Shows the error text in the dialog if one is up, otherwise in an alert. With neither of them up
// the text is dropped.
void PopupManager::setDialogErrorCode(const std::string& category, int id, const std::vector<std::string>& extras)
{
    const std::string text = UIMessages::getErrorCode(category, id, extras);
    if (auto* dialog = dialogPopup())
        dialog->setErrorCode(text);
    else if (auto* alert = alertPopup())
        alert->setError(text);
}

void PopupManager::updatePopupHtmlText(const std::string& html)
{
    if (auto* alert = alertPopup())
        alert->addHtmlMessage(html);
}

void PopupManager::setPopupInsetText(const std::string& text, const std::string& align)
{
    std::string upper = align;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    std::string used = "center";
    // Matches the name without regard to case and falls back to center. "Right" becomes "RIGHT",
    // matches and is passed on as "right", while "middle" matches nothing and stays "center".
    for (const char* name : {"CENTER", "END", "JUSTIFY", "LEFT", "RIGHT", "START"})
        if (upper == name) {
            used = upper;
            std::transform(used.begin(), used.end(), used.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
        }
    if (auto* alert = alertPopup())
        alert->setInsetMessage(text, used);
}

// A dynamic_cast of a null pointer gives null, so an empty slot and a popup of another type look
// the same to callers. The pointer is borrowed from _popupWindow and must not be kept past the
// popup's removal.
IDialogPopup* PopupManager::dialogPopup() const
{
    return dynamic_cast<IDialogPopup*>(_popupWindow.get());
}

IAlert* PopupManager::alertPopup() const
{
    return dynamic_cast<IAlert*>(_popupWindow.get());
}

// Coordinates are relative to the application when there is a view, and otherwise to the item's
// own topmost ancestor.
Rect PopupManager::getRootRelativeCoordinatesFor(const DisplayItem& item) const
{
    auto root = _view ? _view->application() : nullptr;
    return item.bounds(root ? root.get() : item.root());
}

void PopupManager::showPopupNormal(const std::string& label, std::any navigator, bool removeCurrent, bool blackout)
{
    // Fetched once, so that the popup and its blackout sheet go into the same container; the
    // reordering below depends on their having one parent.
    auto screen = activeScreen();
    if (label == PopupLabel::SYS_END_LESSON)
        return showPopupNormalOnLayer(screen, label);
    showPopupNormalOnLayer(screen, label, std::move(navigator), removeCurrent);
    if (blackout) {
        showBlackout(true, screen);
        // The sheet lies under the popup.
        if (_popupWindow && _blackOutSprite && _popupWindow->parent() == _blackOutSprite->parent())
            _popupWindow->parent()->setChildIndex(_popupWindow.get(), _popupWindow->parent()->numChildren() - 1);
    }
    // Greyed only now: taking an old popup down re-enables the screen.
    if (_popupWindow)
        greyScreen();
}

void PopupManager::showPopupNormalOnLayer(std::shared_ptr<Container> container, const std::string& label,
                                          std::any navigator, bool removeCurrent)
{
    // Retired: the request only sounds the alert; nothing is taken down or built.
    if (label == PopupLabel::SYS_END_LESSON) {
        SFX::play(SFX::alert12Cls);
        return;
    }
    // A repeated request for a label that is already showing returns before any removal, so the
    // popup on screen is kept and no removal event is sent.
    if (auto* lesson = dynamic_cast<ILessonPopup*>(_popupWindow.get())) {
        for (auto key : PREVENT_DUPLICATE_LABELS)
            if (label == key && lesson->frameLabel() == label)
                return;
    }
    if (removeCurrent)
        removePopup();
    // A popup left up by the lock or by removeCurrent false would be lost to
    // the manager and stay on screen for good: it goes first.
    if (_popupWindow)
        takeDown(nullptr, true);
    if (!_builders.lessonPopup) {
        Debug::msg("PopupManager: no lesson popups in this build");
        return;
    }
    auto popup = _builders.lessonPopup(label, navigator);
    if (!popup)
        return;
    // From here removePopup does nothing until the flag is set again, as show and showWithData do
    // before they remove. The puzzle intro leaves the flag as it finds it.
    if (label != PopupLabel::SYS_PUZZLE_INTRO)
        _allowPopupRemoval = false;
    putUp(popup);
    popupNormalBound = getDragBound(popupNormalDefaultSize);
    _topApplication = container;
    resize(*popup);
    popup->setAlpha(1);
    if (container)
        container->addChild(popup);
}

// Adds or removes a faint black sheet the size of the container, using the active screen when none
// is given. The container also becomes _topApplication, even when it is null, so later sizes and
// removals refer to it.
void PopupManager::showBlackout(bool show, std::shared_ptr<Container> container)
{
    if (!container)
        container = activeScreen();
    _topApplication = container;
    if (!container)
        return;
    if (show) {
        auto size = containerSize(container.get());
        _blackOutSprite = std::make_shared<platform::Shape>();
        auto& d = _blackOutSprite->drawing();
        d.beginFill(0x000000, 0.1);
        d.drawRect(0, 0, size.width, size.height);
        d.endFill();
        // The pointer stays set after the removal, and the parent test then makes a second hide do
        // nothing. It also keeps removeChild from being called on a container that does not hold
        // the sheet.
        container->addChild(_blackOutSprite);
    } else if (_blackOutSprite && _blackOutSprite->parent() == container.get()) {
        container->removeChild(_blackOutSprite.get());
    }
}

// The polite way to take a popup down: it obeys the lock set for lesson popups. takeDown ignores
// the lock and is called directly when a popup has to go before another takes the slot.
void PopupManager::removePopup(Container* container, bool withDialogExit)
{
    if (!_popupWindow || !_allowPopupRemoval)
        return;
    takeDown(container, withDialogExit);
}

// Unloads the popup, detaches it, cancels a pending delayed show, enables the screen if nothing
// else covers it and then announces the removal. The container argument says where the blackout
// sheet is looked for; without it the remembered container is used.
void PopupManager::takeDown(Container* container, bool withDialogExit)
{
    if (!_popupWindow)
        return;
    std::shared_ptr<Container> removal = container
                                             ? std::static_pointer_cast<Container>(container->sharedSelf())
                                             : _topApplication.lock();
    // Runs while the alert is still in its slot and not yet unloaded, so its user data can still
    // be read.
    if (auto* alert = dynamic_cast<IAlert*>(_popupWindow.get()); alert && alert->getType() == HINT_ALERT) {
        if (_hintAlertRemoved)
            _hintAlertRemoved(alert->getUserData());
    }
    showBlackout(false, removal);
    _topApplication = removal ? removal : activeScreen();
    // The slot is emptied before unload runs, so a call to removePopup from inside unload finds
    // nothing and returns instead of unloading twice. The local pointer keeps the popup alive
    // until the end of the method.
    auto popup = std::move(_popupWindow);
    _popupWindow = nullptr;
    // The first matching interface wins and the others are not tried, so a type that implements
    // two of them is unloaded once. Only dialogs are told about withDialogExit.
    if (auto* dialog = dynamic_cast<IDialogPopup*>(popup.get()))
        dialog->unload(withDialogExit);
    else if (auto* alert = dynamic_cast<IAlert*>(popup.get()))
        alert->unload();
    else if (auto* lesson = dynamic_cast<ILessonPopup*>(popup.get()))
        lesson->unload();
    else if (auto* plain = dynamic_cast<IPlainPopup*>(popup.get()))
        plain->unload();
    takeOff(*popup);
    // The timer belongs to the popup that is leaving. Left running, it would call the old callback
    // and make whatever popup is up by then visible too early.
    if (_delayShowPopupTimer) {
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_delayShowPopupTimer);
        _delayShowPopupTimer = 0;
        _delayTimerCallback = nullptr;
    }
    restoreScreenIfClear();
    // Sent last, when the slot is empty and the screen state is settled, so a listener may show
    // the next popup from its handler.
    dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED));
}

// Hides the current popup, then after the delay runs the callback and shows the popup again.
// Without a popup the call does nothing and the callback is dropped. A second call before the time
// is up replaces both the timer and the callback.
void PopupManager::delayShowPopup(int64_t delayMs, Callback callback)
{
    if (!_popupWindow)
        return;
    _delayTimerCallback = std::move(callback);
    _popupWindow->setVisible(false);
    if (_delayShowPopupTimer)
        platform::RunLoop::current().clearTimer(_delayShowPopupTimer);
    _delayShowPopupTimer = platform::RunLoop::current().setTimeout(delayMs, [this] {
        // The id and the stored callback are cleared before the callback runs, so if it removes
        // the popup, takeDown does not try to cancel a timer that has already fired.
        _delayShowPopupTimer = 0;
        auto callback = std::move(_delayTimerCallback);
        _delayTimerCallback = nullptr;
        if (callback)
            callback();
        // The callback may have removed or replaced the popup, so the slot is read afresh here.
        if (_popupWindow)
            _popupWindow->setVisible(true);
    });
}

void PopupManager::updatePopupText(const std::string& text)
{
    if (auto* lesson = dynamic_cast<ILessonPopup*>(_popupWindow.get()))
        lesson->updateText(text);
    else if (auto* parent = dynamic_cast<ParentAlert*>(_popupWindow.get()))
        parent->updateText(text, true);
}

// Stores the popup as the current one without adding it to a container or removing an earlier one,
// so callers clear the slot first. An OwnedPopup receives the manager through weak_from_this,
// which works because getInstance creates the manager with make_shared.
void PopupManager::putUp(std::shared_ptr<DisplayItem> popup)
{
    // The popup reaches this manager to take itself down or to ask for its bounds.
    if (auto* owned = dynamic_cast<OwnedPopup*>(popup.get()))
        owned->setOwner(std::static_pointer_cast<PopupManager>(weak_from_this().lock()));
    _popupWindow = std::move(popup);
}

// Returns the area a popup of the given design size may be dragged in, starting at 2, 2 and shrunk
// by the popup's scaled size. In a container of 960 by 600 with a ratio of 0.5, a popup of 400 by
// 300 gives a width of 760 and a height of 450.
Rect PopupManager::getDragBound(const Rect& size)
{
    auto container = _topApplication.lock();
    if (!container)
        container = activeScreen();
    const auto s = containerSize(container.get());
    const double r = minScaleRatio();
    return {2, 2, std::round(s.width - size.width * r), std::round(s.height - size.height * r)};
}

Rect PopupManager::getHintDragBound(const DisplayItem& popup)
{
    const double r = minScaleRatio();
    auto container = _topApplication.lock();
    if (!container)
        container = activeScreen();
    const auto s = containerSize(container.get());
    auto* holder = dynamic_cast<const Container*>(&popup);
    auto* first = holder && holder->numChildren() > 0 ? dynamic_cast<Container*>(holder->childAt(0).get()) : nullptr;
    auto hintBox = first ? first->childAs<Container>("hintBox") : nullptr;
    // Without a hint box to measure, the default hint size stands in. Otherwise the last child of
    // the box is measured, the same one that resize uses for placing.
    if (!hintBox || hintBox->numChildren() == 0)
        return getDragBound(popupHintDefaultSize);
    auto box = hintBox->childAt(hintBox->numChildren() - 1);
    return {1 + std::round(box->x() * r), 1 + box->y(), std::round(s.width - box->width() * r),
            std::round(s.height - box->height() * r)};
}

// Shows or hides the blank loading alert, which has its own slot and does not replace the current
// popup. Hiding clears the slot before it asks for the screen to be restored, and it can be
// repeated when nothing is up.
void PopupManager::showLoadingAnimation(bool show)
{
    if (!show) {
        _isShowingLoading = false;
        if (_popupLoadingAnimation) {
            _popupLoadingAnimation->unload();
            takeOff(*_popupLoadingAnimation);
        }
        _popupLoadingAnimation.reset();
        _containerLoadingAnimation.reset();
        restoreScreenIfClear();
        return;
    }
    // The flag is shared with the download animations.
    if (_isShowingLoading)
        return;
    _isShowingLoading = true;
    // An animation can still be here with the flag down: hideDownloadAnimation clears the shared
    // flag even while the loading alert is up. The old alert is then taken down first. That call
    // lowers the flag again, so it is raised a second time, and greyScreen follows because the
    // call may have enabled the screen.
    if (_popupLoadingAnimation) {
        showLoadingAnimation(false);
        _isShowingLoading = true;
    }
    greyScreen();
    auto alert = std::make_shared<ParentAlert>(std::string(PopupLabel::PA_BLANK_LOADING));
    const auto r = _view ? _view->ratios() : LayoutUtil::Ratios{};
    alert->scaleBG(r.ratioX, r.ratioY);
    alert->scalePopup(LayoutUtil::getCenterPoint(alert->getIconRect()), r.minScaleRatio);
    _popupLoadingAnimation = alert;
    _topApplication = activeOrApplication();
    auto container = _topApplication.lock();
    _containerLoadingAnimation = container;
    if (!container) {
        Debug::msg(NO_CONTAINER_MESSAGE, true);
        return;
    }
    container->addChild(alert);
}

void PopupManager::putUpDownloadAnimation(std::shared_ptr<DisplayItem> animation, std::shared_ptr<Container> container)
{
    // A second request takes the first animation down rather than leaving it behind.
    if (_popupDownloaderAnimation)
        takeOff(*_popupDownloaderAnimation);
    _isShowingLoading = true;
    greyScreen();
    _popupDownloaderAnimation = std::move(animation);
    // An explicit container wins; otherwise the active screen or the application is used. Only
    // weak references are kept, so the manager does not keep a departed screen alive.
    _topApplication = container ? container : activeOrApplication();
    auto target = _topApplication.lock();
    _containerDownloaderAnimation = target;
    if (!target || !_popupDownloaderAnimation) {
        Debug::msg(NO_CONTAINER_MESSAGE, true);
        return;
    }
    _popupDownloaderAnimation->setAlpha(1);
    _popupDownloaderAnimation->moveTo(0, 0);
    target->addChild(_popupDownloaderAnimation);
}

// Clears the flag shared with the loading alert and empties the slot before restoring the screen,
// which stays grey if a popup or the loading alert is still up.
void PopupManager::hideDownloadAnimation()
{
    _isShowingLoading = false;
    if (_popupDownloaderAnimation)
        takeOff(*_popupDownloaderAnimation);
    _popupDownloaderAnimation.reset();
    _containerDownloaderAnimation.reset();
    restoreScreenIfClear();
}

void PopupManager::showDownloadAnimation(bool show, int character, std::shared_ptr<Container> container)
{
    if (!show)
        return hideDownloadAnimation();
    putUpDownloadAnimation(std::make_shared<DownloadAnimation>(character), std::move(container));
}

void PopupManager::showCustomDownloadAnimation(bool show, std::shared_ptr<DisplayItem> title,
                                               std::shared_ptr<Container> container)
{
    if (!show)
        return hideDownloadAnimation();
    // Checked before anything changes, so without a builder an animation that is already up stays
    // as it is.
    if (!_builders.customDownloadAnimation) {
        Debug::msg("PopupManager: no custom download animation in this build");
        return;
    }
    putUpDownloadAnimation(_builders.customDownloadAnimation(title), std::move(container));
}

void PopupManager::updateDownloadAnimationPercent(double percent)
{
    // Zero, negative and NaN values fail the comparison and leave the shown percentage alone. An
    // animation that is not a DownloadAnimation has no percentage to update and is skipped.
    if (auto* animation = dynamic_cast<DownloadAnimation*>(_popupDownloaderAnimation.get()); animation && percent > 0)
        animation->udpatePercent(percent);
}

int PopupManager::getDownloadAnimationPercent() const
{
    auto* animation = dynamic_cast<DownloadAnimation*>(_popupDownloaderAnimation.get());
    return animation ? animation->percent() : 0;
}

// Raises the debug panel above its siblings in the container that holds the loading alert. Once
// the alert is hidden that reference is reset, and the call does nothing.
void PopupManager::enableDebug()
{
    auto container = _containerLoadingAnimation.lock();
    if (!container)
        return;
    if (auto panel = container->childByName("debugPopup"))
        container->setChildIndex(panel.get(), container->numChildren() - 1);
}

Seam<IHintContentBuilder>& PopupManager::hintContent()
{
    static Seam<IHintContentBuilder> seam("PopupManager::hintContent");
    return seam;
}

// Creates the hint clip named prefix, then "hint", then label: "ch2_" and "5" give "ch2_hint5". If
// a builder is installed in the seam it receives the clip and its result is returned; otherwise
// the bare clip is. The index and scale matter only to the builder.
std::shared_ptr<DisplayItem> PopupManager::grabHintContent(const std::string& prefix, int index,
                                                           const std::string& label, double scale)
{
    const std::string name = prefix + "hint" + label;
    auto clip = createContentClass(name);
    if (!clip)
        return nullptr;
    if (auto* builder = hintContent().peek())
        return builder->build(name, index, std::move(clip), scale);
    return clip;
}

std::shared_ptr<DisplayItem> PopupManager::createContentClass(const std::string& className)
{
    auto& classes = platform::ClassLibrary::instance();
    // The name is checked first, so the library is asked only about plain identifiers. A rejected
    // name and an undefined class both log a message and give null.
    if (!isPlainClassName(className) || !classes.isDefined(className)) {
        Debug::msg("PopupManager: no content class named " + className);
        return nullptr;
    }
    return classes.create(className);
}

// Follows the same pattern as takeDown: empty the slot, unload, detach, then announce with an
// event of its own. It does not touch the screen's enabled state, since this animation is not
// among the things restoreScreenIfClear looks at.
void PopupManager::removeHintAnim()
{
    if (!_popupHintAnim)
        return;
    auto animation = std::move(_popupHintAnim);
    _popupHintAnim = nullptr;
    if (auto* plain = dynamic_cast<IPlainPopup*>(animation.get()))
        plain->unload();
    takeOff(*animation);
    dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_NOTIFY_REMOVED));
}

bool PopupManager::isFullKeyboardActive() const
{
    return _keyboards->isFullKeyboardActive();
}

bool PopupManager::isKeyboardRestoreRequired() const
{
    return _keyboards->isKeyboardRestoreRequired();
}

const std::shared_ptr<QVFullKeyboard>& PopupManager::popupKeyboardFull() const
{
    return _keyboards->popupKeyboardFull();
}

// The container is recorded before the keyboards are called, because their currentContainer
// callback and the manager's measurements work with _topApplication. After hiding, the active
// screen becomes the remembered container again, even if another one was passed in.
void PopupManager::showFullKeyboard(bool show, const DisplayItem* below, std::shared_ptr<Container> container)
{
    _topApplication = container ? container : activeOrApplication();
    _keyboards->showFullKeyboard(show, below, container ? container : _topApplication.lock());
    if (!show)
        _topApplication = activeScreen();
}

void PopupManager::enableKeyboardAppearance(bool enabled)
{
    auto filter = ColorData(0, 0, 0, enabled ? 0 : -100).getFilterData();
    if (auto& keyboard = popupKeyboardFull())
        keyboard->asset()->setFilters({filter});
    // The full keyboard gets just the filter here, while the icon also stops taking input, both on
    // its button and on the holder and its children.
    if (_keyboardIcon) {
        if (auto& button = _keyboardIcon->button())
            button->setEnabled(enabled);
        _keyboardIcon->setMouseEnabled(enabled);
        _keyboardIcon->setMouseChildren(enabled);
        _keyboardIcon->setFilters({filter});
    }
}

// Takes any existing icon down and, when show is true, builds a new one, so repeated calls do not
// stack icons. The listener is cleared before the icon it listens to is disposed.
void PopupManager::showKeyboardIcon(bool show)
{
    _topApplication = activeOrApplication();
    auto container = _topApplication.lock();
    _keyboardIconListener.clear();
    if (_keyboardIconContainer) {
        // A holder that is elsewhere stays remembered, as the old one did;
        // it still goes when the next icon is shown, so two never stand.
        if (auto* p = _keyboardIconContainer->parent(); p && (p == container.get() || show))
            p->removeChild(_keyboardIconContainer.get());
        // The holder is forgotten only once it has no parent, so one left in another container can
        // still be found by a later call.
        if (!_keyboardIconContainer->parent())
            _keyboardIconContainer.reset();
    }
    if (_keyboardIcon) {
        _keyboardIcon->dispose();
        _keyboardIcon.reset();
    }
    if (!show)
        return;
    auto clip = platform::ClassLibrary::instance().createAs<Container>("KeyboardButtonAsset");
    if (!clip || !container) {
        Debug::msg("PopupManager: the keyboard icon cannot be shown");
        return;
    }
    _keyboardIconContainer = std::make_shared<Container>();
    _keyboardIcon = std::make_shared<ToggleButtonContainer>(clip);
    _keyboardIconListener.listen(
        *_keyboardIcon, platform::InputEvents::CLICK,
        [this](platform::Event&) { dispatch(std::string(QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON)); });
    _keyboardIconContainer->addChild(_keyboardIcon);
    container->addChild(_keyboardIconContainer);
    const double scale = minScaleRatio() * KeyboardIconScale;
    _keyboardIconContainer->setScaleX(scale);
    _keyboardIconContainer->setScaleY(scale);
    // Measures from the right and bottom edges of the design area, using the icon's own size times
    // its scale constant, so a larger icon moves further in and keeps the margin.
    _keyboardIconContainer->moveTo(
        Layout::DEFAULT_WIDTH - _keyboardIcon->width() * KeyboardIconScale - KEYBOARD_ICON_MARGIN,
        Layout::DEFAULT_HEIGHT - _keyboardIcon->height() * KeyboardIconScale - KEYBOARD_ICON_MARGIN);
}

void PopupManager::showSmallKeypadNumeric(std::shared_ptr<platform::TextBox> field, bool left,
                                          std::optional<std::vector<int>> inputLengths)
{
    showSmallKeypad(std::move(field), left, std::move(inputLengths));
}

// Works like the numeric version and then switches the keypad to letters. The switch also applies
// to a keypad that was already up.
void PopupManager::showSmallKeypadAlpha(std::shared_ptr<platform::TextBox> field, bool left,
                                        std::optional<std::vector<int>> inputLengths)
{
    showSmallKeypad(std::move(field), left, std::move(inputLengths));
    if (_popupKeyboardSmall)
        _popupKeyboardSmall->switchAlpha();
}

void PopupManager::showSmallKeypad(std::shared_ptr<platform::TextBox> field, bool left,
                                   std::optional<std::vector<int>> inputLengths)
{
    _topApplication = activeScreen();
    // The field, the side and the input lengths take effect when the keypad is made. To change
    // them, call removeSmallKeyboard first; while a keypad is up, this block is skipped.
    if (!_popupKeyboardSmall) {
        _popupKeyboardSmall = QVSmallKeyPad::getInstance(true);
        _popupKeyboardSmall->setInputLengths(std::move(inputLengths));
        layoutSoftKeyboard(left);
        const auto& source = SoftKeyboardSource::source;
        if (source == SoftKeyboardSource::LECTURE_PROBLEM || source == SoftKeyboardSource::LESSON_SCREEN) {
            // The hook decides how typing reaches the problem: with fauxInput no text field is
            // registered, otherwise the given field and the extra ones are. Null entries are
            // skipped, and without a hook only the given field is registered. For other sources
            // nothing is registered here.
            const KeypadFields fields = _keypadFields ? _keypadFields(field) : KeypadFields{};
            if (fields.fauxInput) {
                _popupKeyboardSmall->setUseFauxInput(true);
            } else {
                if (field)
                    _popupKeyboardSmall->registerTextField(field);
                for (const auto& more : fields.moreFields)
                    if (more)
                        _popupKeyboardSmall->registerTextField(more);
            }
        }
        _popupKeyboardSmall->start();
    }
    _smallKeyboardActive = true;
}

// Fits the keypad into the strip beside the notepad and adds it to the remembered container.
// Without a lesson placement or a container it returns early, and the keypad is not added here.
void PopupManager::layoutSoftKeyboard(bool left)
{
    auto lesson = _view ? _view->lessonPlacement() : std::nullopt;
    auto container = _topApplication.lock();
    if (!lesson || !container || !_popupKeyboardSmall)
        return;
    const Rect notepad = lesson->notepadArea.value_or(DEFAULT_NOTEPAD);
    const double appWidth = Layout::DEFAULT_WIDTH;
    Rect rect;
    // Both sides get the same width, the space to the right of the notepad less an inset at each
    // end. For a notepad at x 227 and 529 wide, the right strip starts at 756 plus KEYPAD_INSET
    // and ends KEYPAD_INSET before the application's edge.
    rect.width = appWidth - (notepad.width + notepad.x + 2 * KEYPAD_INSET);
    rect.height = notepad.height;
    rect.y = notepad.y;
    rect.x = left ? KEYPAD_INSET : notepad.x + notepad.width + KEYPAD_INSET;
    keypadRect = rect;
    const auto& clip = _popupKeyboardSmall->asset();
    const double width = _popupKeyboardSmall->width();
    const double height = _popupKeyboardSmall->height();
    // Scales to the strip's width and keeps the proportions: a keypad 250 wide in a strip of 200
    // gets 0.8. A width of zero would divide by zero, so it gives 1.
    const double scale = width > 0 ? rect.width / width : 1;
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setX(rect.x + KEYPAD_OFFSET_X);
    // Aligns the keypad by its bottom edge, letting it reach SHADOW_HEIGHT below the notepad's
    // lower edge.
    clip->setY(rect.y + rect.height - height * scale + QVSmallKeyPad::SHADOW_HEIGHT);
    // The keys take the touches, not the pad around them.
    clip->setMouseEnabled(false);
    container->addChild(clip);
}

void PopupManager::removeSmallKeyboard()
{
    if (!_topApplication.lock())
        _topApplication = activeScreen();
    if (_popupKeyboardSmall) {
        // Emptying the slot first lets the next showSmallKeypad set up its keypad afresh, while
        // the local pointer keeps this one alive until its clip is detached.
        auto keypad = std::move(_popupKeyboardSmall);
        _popupKeyboardSmall = nullptr;
        keypad->dispose();
        const auto& clip = keypad->asset();
        // Read before the clip is taken off, since a detached clip no longer has a stage. If the
        // clip was not on one, the stage of the active screen or application is used, so the focus
        // is cleared in that case too.
        platform::Stage* stage = clip ? clip->stage() : nullptr;
        if (clip)
            takeOff(*clip);
        if (!stage)
            if (auto screen = activeOrApplication())
                stage = screen->stage();
        if (stage)
            stage->setFocus(nullptr);
    }
    _smallKeyboardActive = false;
}

} // namespace qv
