#pragma once

#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// The row of lettered tabs (A to H) of one open blank of a proof: one tab is
// highlighted, the others take taps. The row clip shows frame highlighted
// index + 2 and is hidden while the blank is closed.
class ProofTabs : public platform::EventDispatcher {
public:
    static constexpr const char* TAB_SELECTED = "proof-tab-selected";

    explicit ProofTabs(std::shared_ptr<platform::Clip> row);
    ~ProofTabs() override;

    // The highlighted tab from 0; -1 while the row is closed.
    int selection() const { return _selected; }
    // Shows the row for a blank's frame: tab frame − 2 highlighted, hidden for frame 1.
    void setSelection(int frame);
    size_t tabCount() const { return _tabs.size(); }
    const std::shared_ptr<platform::Clip>& row() const { return _row; }
    std::shared_ptr<platform::DisplayItem> tab(size_t index) const;
    void dispose();

private:
    void redraw();
    void tapped(size_t index);

    std::shared_ptr<platform::Clip> _row;
    std::vector<std::shared_ptr<platform::DisplayItem>> _tabs;
    int _selected = 0;
    platform::ListenerScope _listeners;
};

} // namespace qv
