#pragma once

#include "ebook/ui/TabsMenuAbstract.h"

namespace qv::ebook {

// The reader's big tabs: contents, index and tests.
class MainTabsMenu : public TabsMenuAbstract {
public:
    using TabsMenuAbstract::TabsMenuAbstract;

protected:
    void addItem(const TabVO& tab) override;
    std::string className() const override { return "MainTabsMenu"; }
};

} // namespace qv::ebook
