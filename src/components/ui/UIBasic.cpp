/*
 * Adds the given content on the first build; with null content the item counts as built but stays
 * empty.
 */
#include "components/ui/UIBasic.h"

namespace qv {

UIBasic::UIBasic(std::shared_ptr<platform::DisplayItem> content) : content(std::move(content)) {}

void UIBasic::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    if (content)
        addChild(content);
}

} // namespace qv
