/*
 * Turns selecting, unselecting and disabling a tab into one state string, passed through the
 * virtual setState() and read back by isSelected() and isDisabled(). A concrete tab must therefore
 * store the state in _state when it overrides setState(). init() builds the content, applies the
 * labels and then announces the tab; since addContent() and setLabel() throw here, a subclass has
 * to supply both.
 */
#include "ebook/ui/TabItemAbstract.h"

#include <stdexcept>

#include "components/ui/UIEvent.h"
#include "ebook/vo/TabStates.h"

namespace qv::ebook {

TabItemAbstract::TabItemAbstract(Json key) : _key(std::move(key)) {}

bool TabItemAbstract::isSelected() const { return _state == TabStates::ACTIVE; }
bool TabItemAbstract::isDisabled() const { return _state == TabStates::DISABLED; }
void TabItemAbstract::select() { setState(TabStates::ACTIVE); }
void TabItemAbstract::unselect() { setState(TabStates::UP); }
void TabItemAbstract::disable() { setState(TabStates::DISABLED); }

void TabItemAbstract::needed(const char* operation) const
{
    throw std::logic_error(className() + " " + operation + " error! Implementation needed");
}

void TabItemAbstract::updateLabel() { needed("updateLabel"); }
void TabItemAbstract::addContent() { needed("addContent"); }
void TabItemAbstract::setLabel(const std::string&) { needed("setLabel"); }
// Does nothing instead of throwing, because init() calls it even for tabs that have no second
// label.
void TabItemAbstract::setSubLabel(const std::string&) {}
void TabItemAbstract::setState(const std::string&) { needed("setState"); }

const std::map<std::string, TabItemAbstract::LabelLook>& TabItemAbstract::getStates() const
{
    // White letters with a hard drop shadow; a disabled one greyed without it.
    static const std::map<std::string, LabelLook> looks = {
        {TabStates::UP, {0xFFFFFF, true}},
        {TabStates::ACTIVE, {0xFFFFFF, true}},
        {TabStates::DISABLED, {0x808285, false}},
    };
    return looks;
}

std::optional<TabItemAbstract::LabelLook> TabItemAbstract::getStateItem(const std::string& state) const
{
    // Goes through the virtual getStates(), so a subclass can change the looks there alone.
    // HIGHLIGHT isn't in the base map and gives no look.
    const auto& looks = getStates();
    auto it = looks.find(state);
    return it == looks.end() ? std::nullopt : std::optional<LabelLook>(it->second);
}

void TabItemAbstract::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    addContent();
    // Labels set before the tab was built are applied now.
    const std::string label = _label, sublabel = _sublabel;
    // Copies are passed because the parameter is a reference: an override assigning _label would
    // otherwise be handed that very member.
    setLabel(label);
    setSubLabel(sublabel);
    UIEvent event(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(event);
}

void TabItemAbstract::tapOver()
{
    if (!isDisabled() && !isSelected())
        setState(TabStates::HIGHLIGHT);
}

void TabItemAbstract::tapOut()
{
    // Without this test, a pointer leaving the active tab would set it to UP and so unselect it.
    if (!isDisabled() && !isSelected())
        setState(TabStates::UP);
}

void TabItemAbstract::tapHandler()
{
    UIEvent event(UIEvent::TAPPED, false, false, this);
    dispatchEvent(event);
}

std::string TabItemAbstract::toString() const { return "[" + className() + " key=" + _key.dump() + "]"; }

} // namespace qv::ebook
