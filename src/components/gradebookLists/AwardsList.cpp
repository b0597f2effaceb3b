/*
 * Supplies the award-specific parts of the list: the row views and a lookup by id. Layout, clicks
 * and updates stay in ContentAbstractList, which calls generateItem() when it needs a view.
 */
#include "components/gradebookLists/AwardsList.h"

#include <stdexcept>

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "components/gradebookLists/AwardListItem.h"
#include "components/gradebookLists/GradebookItemsEntity.h"

namespace qv {

// The base is initialised first and gets a copy of store; only then may the pointer be moved into
// _awards.
AwardsList::AwardsList(ContentListConfig config, std::shared_ptr<GradebookItemsEntity> store)
    : ContentAbstractList(std::move(config), store), _awards(std::move(store))
{
}

std::shared_ptr<GradebookItemEntity> AwardsList::getAwardByID(int id) const
{
    return _awards ? _awards->getItem(id) : nullptr;
}

// Also called once by validate() for the pattern row, so a missing design throws there, before any
// row is laid out.
std::shared_ptr<IGradebookListItem> AwardsList::generateItem()
{
    std::string error;
    auto design = platform::ClassLibrary::instance().createAs<platform::Clip>(AwardListItem::DESIGN_CLASS, &error);
    if (!design)
        throw std::logic_error(std::string("gradebook: no design clip ") + AwardListItem::DESIGN_CLASS + ": " + error);
    return std::make_shared<AwardListItem>(design);
}

} // namespace qv
