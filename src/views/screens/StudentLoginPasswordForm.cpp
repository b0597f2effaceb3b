#include "views/screens/StudentLoginPasswordForm.h"

#include "views/AssetContainer.h"

namespace qv {

StudentLoginPasswordForm::StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder)
    : _holder(std::move(holder))
{
}

StudentLoginPasswordForm::~StudentLoginPasswordForm() = default;

void StudentLoginPasswordForm::exit() { _exited = true; }

} // namespace qv
