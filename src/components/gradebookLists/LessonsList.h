#pragma once

#include "components/gradebookLists/ContentAbstractList.h"

namespace qv {

// The overview's content list: one LessonListItem per lesson row.
class LessonsList : public ContentAbstractList {
public:
    using ContentAbstractList::ContentAbstractList;

protected:
    std::shared_ptr<IGradebookListItem> generateItem() override;
};

} // namespace qv
