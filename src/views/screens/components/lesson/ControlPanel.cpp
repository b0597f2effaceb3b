/*
 * Builds a panel of toggle buttons over a library clip and turns their toggles into events of the
 * panel. create() makes the object and build() finds the clip's children, wraps them in buttons,
 * attaches the listeners and opens the panel. A child the design lacks leaves its button null,
 * which the setters and setOpen() pass over. dispose() takes it all apart once, whether called
 * directly or by the destructor.
 */
#include "views/screens/components/lesson/ControlPanel.h"

#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "components/ui/button/ToggleLessButton.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv {

namespace {

std::shared_ptr<platform::Container> childClip(platform::Clip& clip, const char* name)
{
    // Gives null both for a missing child and for one that is not a container; either way the lack
    // is only logged.
    auto child = std::dynamic_pointer_cast<platform::Container>(clip.childByName(name));
    if (!child)
        Debug::msg(std::string("ControlPanel: the design has no ") + name);
    return child;
}

} // namespace

std::shared_ptr<ControlPanel> ControlPanel::create()
{
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<ControlPanel> panel(new ControlPanel());
    panel->build();
    return panel;
}

ControlPanel::~ControlPanel() { dispose(); }

void ControlPanel::build()
{
    setName("controlPanel");
    _clip = platform::ClassLibrary::instance().createAs<platform::Clip>(CLIP_CLASS);
    if (!_clip) {
        Debug::msg(std::string("ControlPanel: no clip ") + CLIP_CLASS);
        // With an empty clip the lookups below find nothing, and the panel still works without
        // buttons.
        _clip = std::make_shared<platform::Clip>();
    }
    addChild(_clip);
    _backgroundOpen = _clip->childByName("BackgroundOpen");
    _backgroundClosed = _clip->childByName("BackgroundClosed");

    if (auto clip = childClip(*_clip, "ControlsButton")) {
        _controlsButton = std::make_shared<ToggleButton>(clip);
        _controlsButton->setButtonMode(false);
        // Locked in the down state, and left out of the loops and listeners below, so it stays
        // visible and sends nothing.
        _controlsButton->setLocked(true);
        _controlsButton->setState(ToggleButtonStateType::DOWN);
    }
    if (auto clip = childClip(*_clip, "ProblemsButton"))
        _problemsButton = std::make_shared<ToggleButton>(clip);
    if (auto clip = childClip(*_clip, "ScratchpadButton"))
        _scratchpadButton = std::make_shared<ToggleButton>(clip);
    if (auto clip = childClip(*_clip, "WallpapersButton"))
        _wallpapersButton = std::make_shared<ToggleLessButton>(clip);
    for (ToggleButton* b : {_problemsButton.get(), _scratchpadButton.get(), _wallpapersButton.get()})
        if (b) {
            b->setState(ToggleButtonStateType::UP);
            b->setButtonMode(true);
        }
    // The handlers use the buttons without a null check: they are attached only when the button
    // exists, and dispose() clears them before it releases the buttons.
    if (_problemsButton)
        _listeners.listen(*_problemsButton, ToggleButton::TOGGLE, [this](platform::Event&) {
            send(_problemsButton->isSelected() ? OPEN_NAVIGATION : CLOSE_NAVIGATION);
        });
    if (_scratchpadButton)
        _listeners.listen(*_scratchpadButton, ToggleButton::TOGGLE, [this](platform::Event&) {
            send(_scratchpadButton->isSelected() ? OPEN_SCRATCHPAD : CLOSE_SCRATCHPAD);
        });
    // There is no closing event here, so every toggle of this button asks to open the wallpapers.
    if (_wallpapersButton)
        _listeners.listen(*_wallpapersButton, ToggleButton::TOGGLE,
                          [this](platform::Event&) { send(OPEN_WALLPAPERS); });
    setOpen(true);
}

void ControlPanel::send(const char* name)
{
    // Dispatched from the panel itself, so listeners belong on the panel, not on its buttons.
    platform::Event e(name, false);
    dispatchEvent(e);
}

void ControlPanel::setUp(ToggleButton* button, bool up)
{
    if (!button)
        return;
    // Enabling always means up, so calling this with true on a button that is down also raises it.
    // The setters for down write the same state, and the last call wins.
    button->setState(up ? ToggleButtonStateType::UP : ToggleButtonStateType::DISABLED);
}

void ControlPanel::setProblemsButtonEnabled(bool flag) { setUp(_problemsButton.get(), flag); }
void ControlPanel::setScratchPadButtonEnabled(bool flag) { setUp(_scratchpadButton.get(), flag); }
void ControlPanel::setWallpapersButtonEnabled(bool flag) { setUp(_wallpapersButton.get(), flag); }

void ControlPanel::setScratchPadButtonDown(bool flag)
{
    if (_scratchpadButton)
        _scratchpadButton->setState(flag ? ToggleButtonStateType::DOWN : ToggleButtonStateType::UP);
}

void ControlPanel::setNavigationButtonDown(bool flag)
{
    // Navigation is the problems button, the one that sends OPEN_NAVIGATION and CLOSE_NAVIGATION.
    if (_problemsButton)
        _problemsButton->setState(flag ? ToggleButtonStateType::DOWN : ToggleButtonStateType::UP);
}

void ControlPanel::togglePanel() { setOpen(!_panelOpen); }

// Shows one background and hides the other, and shows the three usable buttons only while open.
void ControlPanel::setOpen(bool open)
{
    if (_backgroundOpen)
        _backgroundOpen->setVisible(open);
    if (_backgroundClosed)
        _backgroundClosed->setVisible(!open);
    for (ToggleButton* b : {_problemsButton.get(), _scratchpadButton.get(), _wallpapersButton.get()})
        if (b)
            b->setVisible(open);
    _panelOpen = open;
}

void ControlPanel::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _listeners.clear();
    // Walks over the addresses of the members, so that reset() empties the members themselves and
    // not copies. Setters called later then find null and do nothing.
    for (auto* b : {&_controlsButton, &_problemsButton, &_scratchpadButton, &_wallpapersButton}) {
        if (!*b)
            continue;
        (*b)->setButtonMode(false);
        (*b)->dispose();
        b->reset();
    }
    if (_clip) {
        // Detached while the pointer is still held, as removeChild() needs it.
        removeChild(_clip.get());
        _clip.reset();
    }
    _backgroundOpen.reset();
    _backgroundClosed.reset();
}

} // namespace qv
