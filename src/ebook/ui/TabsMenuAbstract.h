#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "ebook/ui/interfaces/ITabsMenu.h"
#include "ebook/vo/TabVO.h"
#include "ebook/vo/TabsConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::ebook {

class TabItemAbstract;

// A row of tabs with one selected key. A tap selects the tab and sends
// CHANGED once; select from code sends nothing. A disabled tab keeps its look
// when its key is selected, and then no tab looks active. Keys compare
// strictly. The row is laid out once every tab is built, and then the menu
// sends CREATION_COMPLETE. A kind of menu makes its tabs in addItem.
class TabsMenuAbstract : public UIAbstract, public ITabsMenu {
public:
    // Throws std::invalid_argument without settings.
    explicit TabsMenuAbstract(std::optional<TabsConfig> config, std::vector<TabVO> tabs = {});

    const Json& getSelection() const override { return _selection; }
    void reset() override;
    void select(const Json& key) override;
    void disable(const Json& key) override;
    const TabsConfig& config() const { return _config; }
    // The tab of a key; null when there is none.
    std::shared_ptr<TabItemAbstract> tab(const Json& key) const;
    // In the order they were added.
    const std::vector<std::shared_ptr<TabItemAbstract>>& tabs() const { return _items; }
    virtual std::string toString() const;

    void validate() override;
    void dispose() override;
    bool isCreated() const override { return UIAbstract::isCreated(); }
    bool isDisposed() const override { return UIAbstract::isDisposed(); }
    void scale(double factor) override { UIAbstract::scale(factor); }
    void move(double x, double y) override { UIAbstract::move(x, y); }
    double show(double delay = 0) override { return UIAbstract::show(delay); }
    double hide(double delay = 0) override { return UIAbstract::hide(delay); }

protected:
    virtual void tapped(TabItemAbstract& item);
    virtual void reselect();
    virtual void render();
    virtual void addItem(const TabVO& tab);
    void init() override;
    // Stores, listens to and shows a tab the subclass made; a key that already has a tab is skipped.
    void keepItem(const std::shared_ptr<TabItemAbstract>& item);
    virtual std::string className() const { return "TabsMenuAbstract"; }

    Json _selection;
    std::vector<TabVO> _pending;
    std::vector<TabVO> _undrawn;
    TabsConfig _config;
    std::vector<std::shared_ptr<TabItemAbstract>> _items;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
