/*
 * Runs one tab of a strip: a press resets the live tabs in the shared list, then shows this tab's
 * art, full-strength labels and panel, and sends TAB_CHANGE. Code can press through select, or
 * show the first tab through Initialize, which sends nothing. The list holds weak pointers, and a
 * tab that was given no list resets nothing on a press. Art, labels and panel are optional and
 * checked before use.
 */
#include "components/TabControls.h"

#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

namespace qv {

using platform::InputEvents;

namespace {
// An unchosen tab's label is dimmed, but at half strength no ink reads on
// the light tabs (black at 0.5 on white is under 4:1).
constexpr double DIMMED_LABEL_ALPHA = 0.75;
constexpr double DISABLED_ALPHA = 0.7;
constexpr double BLANK_SUBLABEL_DROP = 10;
} // namespace

TabControls::TabControls(std::shared_ptr<platform::Container> tab) : asset(std::move(tab))
{
    if (!asset)
        return;
    _highlight = asset->childByName("tabHighlight");
    _activeArt = asset->childByName("ActiveTabArt");
    _label = asset->childAs<platform::TextBox>("tabLabel");
    _subLabel = asset->childAs<platform::TextBox>("subTabLabel");
    if (_activeArt)
        _activeArt->setVisible(false);
    if (_highlight)
        _highlight->setVisible(false);
    asset->setMouseChildren(false);
    asset->setButtonMode(true);
    selected = false;
    enable(true);
}

TabControls::~TabControls()
{
    removeListeners();
}

void TabControls::addListeners()
{
    // enable(true) may be called repeatedly; a second set of listeners would send TAB_CHANGE twice
    // for one press.
    if (!_listeners.empty() || !asset)
        return;
    _listeners.listen(*asset, InputEvents::POINTER_DOWN, [this](platform::Event&) { OnPress(); });
    _listeners.listen(*asset, InputEvents::POINTER_OVER, [this](platform::Event&) { OnRollover(); });
    _listeners.listen(*asset, InputEvents::POINTER_OUT, [this](platform::Event&) { OnRollout(); });
}

void TabControls::removeListeners()
{
    _listeners.clear();
}

void TabControls::resetTab(TabControls& tab)
{
    tab.selected = false;
    if (tab._activeArt)
        tab._activeArt->setVisible(false);
    setLabelsAlpha(tab, DIMMED_LABEL_ALPHA);
    if (tab._content)
        tab._content->setVisible(false);
}

void TabControls::setLabelsAlpha(TabControls& tab, double alpha)
{
    if (tab._label)
        tab._label->setAlpha(alpha);
    if (tab._subLabel)
        tab._subLabel->setAlpha(alpha);
}

void TabControls::enable(bool on)
{
    if (on)
        addListeners();
    else
        removeListeners();
    if (!asset)
        return;
    asset->setMouseEnabled(on);
    asset->setAlpha(on ? 1 : DISABLED_ALPHA);
}

void TabControls::select(bool on, bool silent)
{
    // The art decides, not the flag: after Initialize has shown the art, selected is still false,
    // yet select(true) does nothing. In a tab without active art, shown is false, so select(false)
    // does nothing and select(true) presses each time.
    const bool shown = _activeArt && _activeArt->visible();
    if (on == shown)
        return;
    selected = on;
    if (on) {
        OnPress(silent);
        return;
    }
    auto keep = weak_from_this().lock();
    resetTab(*this);
    if (!silent)
        dispatch(TAB_CHANGE);
}

void TabControls::OnPress(bool silent)
{
    // Keeps the tab alive while listeners run, since the flag is written after them. The pointer
    // is null if no shared_ptr owns the tab.
    auto keep = weak_from_this().lock();
    // Clears this tab too when it is listed, so the steps that show it must come after.
    ResetTabs();
    if (_activeArt)
        _activeArt->setVisible(true);
    setLabelsAlpha(*this, 1);
    if (_content)
        _content->setVisible(true);
    if (!silent)
        dispatch(TAB_CHANGE);
    // After the event: its listeners still read the old flag.
    selected = true;
}

void TabControls::OnRollover()
{
    if (_highlight)
        _highlight->setVisible(true);
}

void TabControls::OnRollout()
{
    if (_highlight)
        _highlight->setVisible(false);
}

void TabControls::setLabel(const std::string& label, const std::string& subLabel)
{
    if (_label) {
        _label->setText(label);
        _label->setAlpha(DIMMED_LABEL_ALPHA);
    }
    if (_subLabel) {
        _subLabel->setText(subLabel);
        _subLabel->setAlpha(DIMMED_LABEL_ALPHA);
    }
    // Only a single space counts; an empty sub-label leaves the label where it is. The drop adds
    // to the current y, so 20 becomes 30.
    if (subLabel == " " && _label)
        _label->setY(_label->y() + BLANK_SUBLABEL_DROP);
}

void TabControls::GetContent(std::shared_ptr<platform::DisplayItem> panel)
{
    _content = std::move(panel);
    // A panel bound to a tab that is already active is hidden as well, until a press or Initialize
    // shows it.
    if (_content)
        _content->setVisible(false);
}

void TabControls::GetTabs(std::shared_ptr<TabList> tabs)
{
    _tabs = std::move(tabs);
}

void TabControls::ResetTabs()
{
    if (!_tabs)
        return;
    for (auto& weak : *_tabs)
        if (auto tab = weak.lock())
            resetTab(*tab);
}

void TabControls::Initialize(const TabControls* tab)
{
    // Lets the owner pass the same chosen tab to every tab of the strip; only the matching one
    // reacts.
    if (tab != this)
        return;
    if (_activeArt)
        _activeArt->setVisible(true);
    setLabelsAlpha(*this, 1);
    if (_content)
        _content->setVisible(true);
}

} // namespace qv
