#include "views/screens/StudentLoginSelectorScreen.h"

#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "views/AssetContainer.h"

namespace qv {

StudentLoginSelectorScreen::StudentLoginSelectorScreen(std::shared_ptr<AssetContainer> holder)
    : _holder(std::move(holder))
{
}

StudentLoginSelectorScreen::~StudentLoginSelectorScreen() = default;

void StudentLoginSelectorScreen::setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts,
                                         bool newEnrolment)
{
    _renderData = std::move(students);
    _accounts = std::move(accounts);
    _newEnrolment = newEnrolment;
}

void StudentLoginSelectorScreen::layout() { _laidOut = true; }

} // namespace qv
