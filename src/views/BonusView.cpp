#include "views/BonusView.h"

#include <algorithm>

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "popups/PopupManager.h"
#include "views/base/IScreenHost.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"

namespace qv {

BonusView::BonusView()
    : QVScreenView("BonusView"),
      _background(BonusRoundClips::make("BonusBackground", "background")),
      _holder(std::make_shared<platform::Container>()),
      _back(BonusRoundClips::make("BonusBackButton", "backButton"))
{
    _holder->setName("holder");
    addChild(_background);
    addChild(_holder);
    addChild(_back);
    _back->setX(14);
    _back->setY(12);
    _back->addEventListener(platform::InputEvents::CLICK,
                            [this](platform::Event&) { dispatch(std::string(QVEvents::EVENT_VIEW_BONUS_BACK)); });
    _bonusRound = std::make_unique<BonusRoundForm>();
    _holder->addChild(_bonusRound->clip());
}

BonusView::~BonusView() = default;

void BonusView::onActivate()
{
    if (_announced)
        return;
    _announced = true;
    services().watch(std::static_pointer_cast<platform::Container>(sharedSelf()));
    dispatch(std::string(QVEvents::EVENT_VIEW_BONUS_CREATION_COMPLETE));
}

void BonusView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

void BonusView::initializeView(IScreenHost& view)
{
    if (!_bonusRound)
        return;
    const double scale = view.ratios().minScaleRatio;
    auto& form = *_bonusRound->clip();
    form.setScaleX(scale);
    form.setScaleY(scale);
    const double w = stage() ? stage()->stageWidth() : DESIGN_W;
    const double h = stage() ? stage()->stageHeight() : DESIGN_H;
    form.setX(FORM_X * scale + std::max(0.0, w - DESIGN_W * scale) / 2);
    form.setY(FORM_Y * scale + std::max(0.0, h - DESIGN_H * scale) / 2);
    _bonusRound->start();
}

void BonusView::hideBackButton()
{
    if (_back)
        _back->setVisible(false);
}

void BonusView::exit()
{
    if (!_bonusRound)
        return;
    _bonusRound->exit();
    _holder->removeChildren();
    _bonusRound.reset();
}

} // namespace qv
