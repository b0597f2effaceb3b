#pragma once

#include "ebook/ui/TabsMenuAbstract.h"

namespace qv::ebook {

// The letter tabs above the index.
class NumTabsMenu : public TabsMenuAbstract {
public:
    using TabsMenuAbstract::TabsMenuAbstract;

protected:
    void addItem(const TabVO& tab) override;
    std::string className() const override { return "NumTabsMenu"; }
};

} // namespace qv::ebook
