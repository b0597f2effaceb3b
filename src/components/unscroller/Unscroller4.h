#pragma once

#include <map>
#include <memory>
#include <vector>

#include "components/unscroller/Unscroller.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class OnOffToggle;

// A picker of three, five or nine names, or pages of eight, with an on/off
// switch ("toggle0", "toggle1", ...) beside each tag for the entry's selected
// flag. A tap on a tag inverts its entry's flag and sends EVENT_CLICK (the
// screen answers with a silent updateItem); a switch moved by the user, or
// by updateItem without silent, sends CHANGE. The last entry switched on, if
// it is on the page shown, cannot be switched off: its switch and tag are
// disabled.
class Unscroller4 : public Unscroller {
public:
    static constexpr const char* CHANGE = "change";

    explicit Unscroller4(std::shared_ptr<platform::Clip> picker);
    ~Unscroller4() override;

    // Slides the entry's switch when it is on the page shown; nothing otherwise.
    void updateItem(const std::shared_ptr<ItemData>& entry, bool on, bool silent = false);
    bool hasPagination() const;

    const std::vector<std::shared_ptr<OnOffToggle>>& switches() const { return toggles; }

protected:
    void removeAll() override;
    void renderPage() override;
    void eventItemClick(IUnscrollerItem& item) override;
    void checkSingleToggle();
    void toggleHandler(OnOffToggle& toggle);

    std::vector<std::shared_ptr<OnOffToggle>> toggles;
    std::map<const OnOffToggle*, std::shared_ptr<ItemData>> tdata;
    std::map<const ItemData*, std::shared_ptr<OnOffToggle>> ddata;
    std::map<int, std::shared_ptr<ItemData>> ids;

private:
    int pagePositionOf(const ItemData* entry) const;
    void releaseSwitches();
    platform::ListenerScope _toggleListeners; // on the switches
};

} // namespace qv
