/*
 * Shows loading progress in one of two ways, fixed at construction. App states arrive through
 * update and go on to loading, which brings the display up, passes progress to setProgress and
 * ends the display at launch. Hosted, _animation remembers that the popup manager was asked to
 * show its animation, so that each show is matched by one hide.
 */
#include "ebook/view/LoadScreen.h"

#include <cmath>
#include <string>

#include "ebook/constants/ActionsKeys.h"
#include "ebook/constants/AppStates.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"

namespace qv::ebook {

LoadScreen::LoadScreen(bool standalone, PopupsSource popups) : _standalone(standalone), _popups(std::move(popups))
{
    setMouseEnabled(false);
    setMouseChildren(false);
}

void LoadScreen::init()
{
    if (_built)
        return;
    ViewAbstract::init();
    if (!_standalone)
        return;
    setAlpha(0);
    _label = platform::ClassLibrary::instance().createAs<platform::Container>(LABEL_CLIP);
    // An empty container stands in for a missing clip, so the percent text still has a parent to
    // sit in.
    if (!_label) {
        Debug::msg(std::string("LoadScreen: no clip ") + LABEL_CLIP + "; the percent shows without its label");
        _label = std::make_shared<platform::Container>();
    }
    _percent = _label->childAs<platform::TextBox>("txt");
    if (!_percent) {
        _percent = std::make_shared<platform::TextBox>();
        _percent->setName("txt");
        _label->addChild(_percent);
    }
    platform::ShadowOptions shadow;
    shadow.distance = 2;
    shadow.angle = 60;
    shadow.blurX = 2;
    shadow.blurY = 2;
    shadow.quality = 2;
    _label->setFilters({std::make_shared<platform::DropShadowFilter>(shadow)});
    addChild(_label);
    _label->setScale(0.5);
    // The horizontal centre of the 960-point design stage.
    _label->moveTo(480, 242);
    setProgress(0);
}

void LoadScreen::setProgress(double fraction)
{
    // Truncation holds 100% back until the fraction reaches 1: 0.999 gives 99. NaN is caught here
    // because the cast to an integer below has no defined result for it.
    const double whole = std::isnan(fraction) ? 0 : std::trunc(fraction * 100);
    if (_standalone) {
        if (_percent)
            _percent->setText(std::to_string(static_cast<long long>(whole)) + "%");
    } else if (_animation) {
        // The manager is fetched anew for each call, and the call is skipped when there is none.
        if (auto manager = _popups ? _popups() : nullptr)
            manager->updateDownloadAnimationPercent(whole);
    }
}

void LoadScreen::update(std::string_view key)
{
    if (_disposed || key != ActionsKeys::APP_STATE_CHANGED || !_models || !_models->getAppModel())
        return;
    loading(_models->getAppModel()->getState());
}

void LoadScreen::loading(std::string_view state)
{
    auto& tweens = platform::Tweener::shared();
    if (state == AppStates::INITIALIZING || state == AppStates::LOADING_CONTENT) {
        if (_standalone) {
            setVisible(true);
            // A fade-out still running would go on lowering the alpha and hide the screen at its
            // end.
            tweens.killTweensOf(this);
            platform::TweenOptions o;
            o.ease = platform::Ease::linear;
            tweens.to(sharedSelf(), 0.05, {{"alpha", 1}}, o);
        } else if (!_animation) {
            // Once: a second loading state keeps the animation that is up.
            _animation = true;
            showAnimation(true);
        }
    } else if (state == AppStates::LOADING_CONTENT_PROGRESS) {
        // Missing state data becomes NAN, which setProgress shows as 0.
        setProgress(_models->getAppModel()->getStateData().value_or(NAN));
    } else if (state == AppStates::LAUNCHED) {
        if (_standalone) {
            tweens.killTweensOf(this);
            platform::TweenOptions o;
            o.ease = platform::Ease::linear;
            // The callback holds a weak pointer only, so it does nothing once the screen is gone.
            o.onComplete = [weak = std::weak_ptr<platform::DisplayItem>(sharedSelf())] {
                if (auto self = weak.lock())
                    self->setVisible(false);
            };
            tweens.to(sharedSelf(), 0.2, {{"alpha", 0}}, o);
        } else if (_animation) {
            _animation = false;
            showAnimation(false);
        }
    }
}

void LoadScreen::showAnimation(bool show) const
{
    if (auto manager = _popups ? _popups() : nullptr)
        manager->showCustomDownloadAnimation(show);
}

void LoadScreen::dispose()
{
    if (_disposed)
        return;
    if (_animation)
        showAnimation(false);
    _animation = false;
    // A fade left running would go on changing a disposed view.
    platform::Tweener::shared().killTweensOf(this);
    ViewAbstract::dispose();
}

} // namespace qv::ebook
