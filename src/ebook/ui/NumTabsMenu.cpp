/*
 * Adds a letter tab from the factory unless the menu already holds its key.
 */
#include "ebook/ui/NumTabsMenu.h"

#include "ebook/factories/UIFactory.h"
#include "ebook/ui/NumTabItem.h"

namespace qv::ebook {

void NumTabsMenu::addItem(const TabVO& tab)
{
    if (this->tab(tab.key()))
        return;
    keepItem(UIFactory::getNumTabsItem(tab.key()));
}

} // namespace qv::ebook
