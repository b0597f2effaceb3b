#pragma once

#include <memory>

#include "components/ui/UIAbstract.h"

namespace qv {

// A toolkit item around one ready display object, added as its only child
// when the item is built.
class UIBasic : public UIAbstract {
public:
    explicit UIBasic(std::shared_ptr<platform::DisplayItem> content = nullptr);

protected:
    void init() override;

    std::shared_ptr<platform::DisplayItem> content;
};

} // namespace qv
