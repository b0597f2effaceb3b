/*
 * Turns a popup key into an alert: the key picks the clip, the button rows, a default message and
 * the backdrop. The constructor takes the loading icon out of the clip, then build makes one
 * callback per row and hands the content to the Alert base. Taps that end the alert go through
 * removeThen, which takes the popup down before the caller's callback runs. The loading icon and
 * the alert's assets take turns: the loading key shows the icon and hides the assets, and reset
 * turns that round.
 */
#include "popups/ParentAlert.h"

#include <exception>
#include <utility>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "testing/Debug.h"

namespace qv {

namespace {

Seam<ParentAlert::Remover> s_remover("ParentAlert::remover");

// A clip passed by the caller wins over the design clip, except for the large key, which ignores
// it. The result may be null, so assets() is checked before use.
std::shared_ptr<platform::Clip> parentClip(const std::string& key, std::shared_ptr<platform::Clip> given)
{
    // The large key has no clip of its own: the alert makes its large one.
    if (key == PopupLabel::PA_ALERT_LARGE)
        return nullptr;
    if (given)
        return given;
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>("parent_alert_holder", &error);
    if (!clip)
        Debug::msg("ParentAlert: design clip parent_alert_holder is missing: " + error);
    return clip;
}

// YesClose and Close remove the alert and then run the first callback, NoClose removes it and runs
// the second, and Logout only removes it. Yes and Edit run the first callback and leave the alert
// up. Change rebuilds the alert in place.
enum class Handler { YesClose, NoClose, Yes, Edit, Change, Logout, Close };

// The views point at string literals, which live for the whole run, so rows can be returned by
// value. The name matters for Edit, which passes the tapped button's name to the callback.
struct Row {
    std::string_view label;
    Handler handler;
    std::string_view name;
};

std::vector<Row> rowsFor(const std::string& key)
{
    using L = PopupLabel;
    if (key == L::DYNAMIC_PRINT_CANCEL)
        return {{"Print", Handler::YesClose, {}}, {"Cancel", Handler::NoClose, {}}};
    if (key == L::DYNAMIC_YES_NO)
        return {{"Yes", Handler::YesClose, {}}, {"No", Handler::NoClose, {}}};
    if (key == L::DYNAMIC_OK)
        return {{"OK", Handler::YesClose, {}}};
    if (key == L::DYNAMIC_OK_NOT_NOW)
        return {{"OK", Handler::YesClose, {}}, {"Not right now", Handler::NoClose, {}}};
    // The order is turned round here: the first button runs the second callback, and Logout, in
    // second place, runs the first.
    if (key == L::DYNAMIC_LOGOUT_LESSON)
        return {{"Choose a lesson", Handler::NoClose, {}}, {"Logout", Handler::YesClose, {}}};
    if (key == L::PA_ASK_DELETE || key == L::PA_ASK_DELETELESSON)
        return {{"Yes", Handler::Yes, {}}, {"No", Handler::NoClose, {}}};
    if (key == L::SYS_MODAL_SMALL_TEXT)
        return {{"OK", Handler::Close, {}}};
    if (key == L::PA_BLANK_LOADING)
        return {};
    if (key == L::SYS_USER_IDLE)
        return {{"OK", Handler::Logout, {}}};
    if (key == L::PA_ASK_EDITLESSON)
        return {{"Delete", Handler::Edit, "deleteBtn"}, {"Change", Handler::Change, "changeBtn"},
                {"Close", Handler::Close, {}}};
    // Both answers share one handler, so the callback can tell them apart only by the names
    // rightBtn and wrongBtn.
    if (key == L::PA_ASK_RIGHTWRONG)
        return {{"Right", Handler::Edit, "rightBtn"}, {"Wrong", Handler::Edit, "wrongBtn"},
                {"Close", Handler::Close, {}}};
    // A key without a row of its own still gets a button that takes the alert down.
    return {{"Close", Handler::Close, {}}};
}

} // namespace

Seam<ParentAlert::Remover>& ParentAlert::remover()
{
    return s_remover;
}

std::pair<uint32_t, double> ParentAlert::overlayFor(const std::string& key)
{
    using L = PopupLabel;
    for (auto white : {L::PA_BLANK_LOADING, L::SYS_USER_IDLE, L::SYS_MODAL_TEXT, L::PA_ALERT_LARGE,
                       L::PA_ASK_DELETELESSON, L::PA_ASK_EDITLESSON})
        if (key == white)
            return {0xFFFFFF, 0.4};
    return {0x000000, 0.1};
}

// The base is initialised before the members, so key is still whole in both base arguments and is
// moved into _state only afterwards. The body must therefore read _state, not key.
ParentAlert::ParentAlert(std::string key, std::optional<std::string> title, std::optional<std::string> message,
                         std::optional<AlertCheckboxInfo> checkbox,
                         std::optional<std::vector<RadioButtonConfig>> radioButtons, EditCallback callback1,
                         Callback callback2, std::shared_ptr<platform::Clip> clip, bool noButtons)
    : Alert({}, parentClip(key, std::move(clip)), true,
            key == PopupLabel::PA_ALERT_LARGE ? std::string(Alert::LARGE_SIZE) : std::string()),
      _state(std::move(key)), _callback1(std::move(callback1)), _callback2(std::move(callback2))
{
    if (assets()) {
        // The icon becomes a child of the alert itself, so it can stay visible while build hides
        // the assets. The local pointer keeps it alive between removeChild and addChild.
        if (auto loading = assets()->childByName("loading")) {
            // The icon's corner sits on the alert's origin, so that placing
            // the alert by the icon's size centres the icon.
            assets()->removeChild(loading.get());
            loading->moveTo(0, 0);
            addChild(loading);
            // Measured at (0, 0), the bounds give the offset of the drawing from its own origin.
            // Bounds starting at (-20, -15) move the icon to (20, 15), and its corner lands on (0,
            // 0).
            platform::Rect b = loading->bounds(this);
            loading->moveTo(-b.x, -b.y);
            loading->setVisible(false);
            _loading = loading;
        }
    }
    // Comes after the icon has been taken out, because the loading key makes build show _loading.
    build(_state, title, message, checkbox, radioButtons, noButtons);
    auto [rgb, alpha] = overlayFor(_state);
    redrawOverlay(rgb, alpha);
}

ParentAlert::~ParentAlert() = default;

void ParentAlert::removeThen(const std::function<void()>& next)
{
    // Removal may drop the last outside reference to this alert; keep holds it until next has
    // returned. With no remover set, next still runs.
    auto keep = weak_from_this().lock();
    if (auto* r = s_remover.peek())
        r->removePopup();
    if (next)
        next();
}

void ParentAlert::build(const std::string& key, const std::optional<std::string>& title,
                        const std::optional<std::string>& message, const std::optional<AlertCheckboxInfo>& checkbox,
                        const std::optional<std::vector<RadioButtonConfig>>& radioButtons, bool noButtons)
{
    std::vector<AlertButtonInfo> buttons;
    for (const auto& row : rowsFor(key)) {
        AlertButtonInfo b;
        b.label = std::string(row.label);
        b.name = std::string(row.name);
        switch (row.handler) {
        case Handler::YesClose:
            b.callback = [this](const std::string&) {
                // The callback is copied into the closure, so what runs after the removal does not
                // read the alert's members.
                auto cb = _callback1;
                removeThen([cb] { if (cb) cb({}); });
            };
            break;
        case Handler::NoClose:
            b.callback = [this](const std::string&) {
                auto cb = _callback2;
                removeThen([cb] { if (cb) cb(); });
            };
            break;
        case Handler::Yes:
            b.callback = [this](const std::string&) {
                if (_callback1)
                    _callback1({});
            };
            break;
        case Handler::Edit:
            b.callback = [this](const std::string& name) {
                if (_callback1)
                    _callback1(name);
            };
            break;
        case Handler::Change:
            b.callback = [this](const std::string&) {
                // Runs inside the tap of a button that the rebuild removes.
                auto keep = weak_from_this().lock();
                // Only the content changes: _state and the backdrop stay those of the key the
                // alert was constructed with.
                build(std::string(PopupLabel::PA_ASK_RIGHTWRONG), std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, false);
            };
            break;
        case Handler::Logout:
            b.callback = [this](const std::string&) { removeThen(nullptr); };
            break;
        case Handler::Close:
            b.callback = [this](const std::string&) {
                auto cb = _callback1;
                removeThen([cb] {
                    // An exception from the close callback is logged and stops here, while the
                    // other handlers let theirs pass on to the tap.
                    try {
                        if (cb)
                            cb({});
                    } catch (const std::exception& e) {
                        Debug::msg(std::string("ParentAlert: close callback failed: ") + e.what());
                    } catch (...) {
                        Debug::msg("ParentAlert: close callback failed");
                    }
                });
            };
            break;
        }
        buttons.push_back(std::move(b));
    }
    // The loading key shows the bare icon and returns before setInfo, so title, message and
    // checkbox are ignored for it.
    if (key == PopupLabel::PA_BLANK_LOADING) {
        if (_loading)
            _loading->setVisible(true);
        if (assets())
            assets()->setVisible(false);
        showQuick();
        return;
    }
    // The default texts stand in only when no message was given at all; an empty string counts as
    // given and stays empty.
    std::optional<std::string> text = message;
    if (!text && key == PopupLabel::SYS_USER_IDLE)
        text = IDLE_MESSAGE;
    if (!text && key == PopupLabel::PA_ASK_RIGHTWRONG)
        text = CHANGE_MESSAGE;
    // Drops the rows made above, so the key still chooses the default text but the user gets
    // nothing to tap.
    if (noButtons)
        buttons.clear();
    setInfo(title, text, checkbox, radioButtons, buttons);
    showQuick();
}

// Undoes the loading branch of build, so that ordinary content can be seen again.
void ParentAlert::reset()
{
    Alert::reset();
    if (_loading)
        _loading->setVisible(false);
    if (assets())
        assets()->setVisible(true);
}

platform::Rect ParentAlert::getIconRect() const
{
    if (!_loading)
        return {};
    return _loading->bounds(this);
}

double ParentAlert::alertWidth() const
{
    // While the icon shows, it stands for the whole alert in size; a hidden icon leaves the size
    // to the base.
    return _loading && _loading->visible() ? _loading->width() : Alert::alertWidth();
}

double ParentAlert::alertHeight() const
{
    return _loading && _loading->visible() ? _loading->height() : Alert::alertHeight();
}

void ParentAlert::scaleBG(double ratioX, double ratioY)
{
    if (_loading) {
        _loading->setScaleX(ratioX);
        _loading->setScaleY(ratioY);
    }
    overlay()->setScaleX(ratioX);
    overlay()->setScaleY(ratioY);
    Alert::scaleBG(ratioX, ratioY);
}

void ParentAlert::scalePopup(platform::Point point, double ratio)
{
    // Sets the same icon scale that scaleBG sets, but evenly on both axes, so the later of the two
    // calls decides how the icon looks.
    if (_loading)
        _loading->setScale(ratio);
    Alert::scalePopup(point, ratio);
}

} // namespace qv
