#pragma once

#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Container;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

// One tab over a tab clip ("tabHighlight", "ActiveTabArt", "tabLabel",
// "subTabLabel"), bound to a content panel that it shows while active. The
// tabs of one strip share a list, so pressing one resets them all first. The
// owner listens to TAB_CHANGE (sent from the tab, not bubbling).
class TabControls : public QVBaseClass {
public:
    static constexpr const char* TAB_CHANGE = "TAB_CHANGE";
    using TabList = std::vector<std::weak_ptr<TabControls>>;

    explicit TabControls(std::shared_ptr<platform::Container> tab);
    ~TabControls() override;

    // Not selected, active art hidden, labels dimmed, panel hidden.
    static void resetTab(TabControls& tab);

    const std::shared_ptr<platform::Container>& movie() const { return asset; }
    // On: the tab takes presses and hovers at full opacity; off: dimmed to 0.7.
    void enable(bool on);
    // Acts only when on differs from whether the active art shows.
    void select(bool on, bool silent = false);
    bool isSelected() const { return selected; }
    // The press step: every tab of the list reset, this one shown, TAB_CHANGE
    // unless silent, then selected.
    void OnPress(bool silent = false);
    void OnRollover();
    void OnRollout();
    // Both fields at alpha 0.5; a sub-label of one blank moves the label 10 down.
    void setLabel(const std::string& label, const std::string& subLabel);
    // Binds the content panel and hides it.
    void GetContent(std::shared_ptr<platform::DisplayItem> panel);
    // The strip's list, this tab included, shared by every tab of the strip.
    void GetTabs(std::shared_ptr<TabList> tabs);
    void ResetTabs();
    // Shows this tab as the first active one: no event, selected untouched.
    void Initialize(const TabControls* tab);
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }

    std::shared_ptr<platform::Container> asset;
    bool selected = false;

private:
    void addListeners();
    void removeListeners();
    static void setLabelsAlpha(TabControls& tab, double alpha);

    std::shared_ptr<platform::DisplayItem> _highlight;
    std::shared_ptr<platform::DisplayItem> _activeArt;
    std::shared_ptr<platform::TextBox> _label;
    std::shared_ptr<platform::TextBox> _subLabel;
    std::shared_ptr<platform::DisplayItem> _content;
    std::shared_ptr<TabList> _tabs;
    int _index = -1;
    platform::ListenerScope _listeners; // on the asset
};

} // namespace qv
