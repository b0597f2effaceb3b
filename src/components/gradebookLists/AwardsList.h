#pragma once

#include "components/gradebookLists/ContentAbstractList.h"

namespace qv {

// The awards pane's content list: one AwardListItem per award.
class AwardsList : public ContentAbstractList {
public:
    AwardsList(ContentListConfig config, std::shared_ptr<GradebookItemsEntity> store);
    std::shared_ptr<GradebookItemEntity> getAwardByID(int id) const;

protected:
    std::shared_ptr<IGradebookListItem> generateItem() override;

private:
    std::shared_ptr<GradebookItemsEntity> _awards;
};

} // namespace qv
