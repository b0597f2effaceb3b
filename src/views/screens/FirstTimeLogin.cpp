#include "views/screens/FirstTimeLogin.h"

#include "views/AssetContainer.h"

namespace qv {

FirstTimeLogin::FirstTimeLogin(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder)) {}

FirstTimeLogin::~FirstTimeLogin() = default;

void FirstTimeLogin::exit()
{
    if (_exited)
        return;
    _exited = true;
    if (_holder)
        _holder->removeChildren();
}

} // namespace qv
