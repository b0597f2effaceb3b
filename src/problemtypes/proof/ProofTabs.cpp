/*
 * Turns taps on a row of lettered tabs into one selection. A tap goes through tapped() to redraw()
 * and then out as TAB_SELECTED; the owner may answer with setSelection(), which redraws but sends
 * nothing, so the two can't loop.
 */
#include "problemtypes/proof/ProofTabs.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv {

ProofTabs::ProofTabs(std::shared_ptr<platform::Clip> row) : _row(std::move(row))
{
    if (!_row)
        return;
    _row->gotoAndStop(2);
    // The first missing letter ends the row, so index 0 is tab A and the indexes have no gaps.
    for (char letter = 'A'; letter <= 'H'; ++letter) {
        auto tab = _row->childByName(std::string("tabBTN_") + letter);
        if (!tab)
            break;
        _tabs.push_back(tab);
        tab->setUseHandCursor(true);
        size_t index = _tabs.size() - 1;
        _listeners.listen(*tab, platform::InputEvents::CLICK, [this, index](platform::Event&) { tapped(index); });
    }
    redraw();
}

ProofTabs::~ProofTabs()
{
    dispose();
}

std::shared_ptr<platform::DisplayItem> ProofTabs::tab(size_t index) const
{
    return index < _tabs.size() ? _tabs[index] : nullptr;
}

// Frame 4 highlights index 2, tab C; frame 1 gives -1, which hides the row.
void ProofTabs::setSelection(int frame)
{
    _selected = frame - 2;
    redraw();
}

void ProofTabs::redraw()
{
    if (!_row)
        return;
    _row->setVisible(_selected >= 0);
    if (_selected >= 0)
        _row->gotoAndStop(_selected + 2);
    for (size_t i = 0; i < _tabs.size(); ++i) {
        bool highlighted = static_cast<int>(i) == _selected;
        _tabs[i]->setMouseEnabled(!highlighted);
        _tabs[i]->setButtonMode(!highlighted);
    }
}

void ProofTabs::tapped(size_t index)
{
    if (static_cast<int>(index) == _selected)
        return;
    // Updated before the dispatch so that listeners read the new tab.
    _selected = static_cast<int>(index);
    redraw();
    dispatch(TAB_SELECTED);
}

void ProofTabs::dispose()
{
    _listeners.clear();
    for (const auto& tab : _tabs)
        tab->setMouseEnabled(false);
}

} // namespace qv
