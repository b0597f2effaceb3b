#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A Roman numeral, typed in capitals and compared as text.
class TXT_1INPUT_ROMAN : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void init() override;
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) override;
};

} // namespace qv
