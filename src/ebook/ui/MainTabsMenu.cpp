/*
 * Adds a main tab from the factory unless the menu already holds its key.
 */
#include "ebook/ui/MainTabsMenu.h"

#include "ebook/factories/UIFactory.h"
#include "ebook/ui/MainTabItem.h"

namespace qv::ebook {

void MainTabsMenu::addItem(const TabVO& tab)
{
    if (this->tab(tab.key()))
        return;
    keepItem(UIFactory::getMainTabsItem(tab.key()));
}

} // namespace qv::ebook
