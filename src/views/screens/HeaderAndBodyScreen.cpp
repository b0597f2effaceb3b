/*
 * Gives a panel its entrance, fit and exit around a header clip and a body clip. A subclass sets
 * headerMC and bodyMC, directly or through layPage, may call useEffect, then calls layout, which
 * scales and centres the body and starts makeEffect. Leaving runs as a chain: removeSlide,
 * slideEnded, afterClick, removeFromAssetForm and finally eventBodyRemoved. Tween and timer each
 * hold a shared pointer to the panel, so the chain does not depend on the caller keeping it.
 */
#include "views/screens/HeaderAndBodyScreen.h"

#include "components/PageHeader/PageHeaderUI.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/textLayerMagic/ButtonTitleMagic.h"
#include "constants/Config.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "popups/AlertUtil.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/base/ISoftKeyboardContainer.h"

namespace qv {

using platform::Tweener;
using platform::TweenOptions;

HeaderAndBodyScreen::HeaderAndBodyScreen() = default;

HeaderAndBodyScreen::~HeaderAndBodyScreen() = default;

ISoftKeyboardContainer* HeaderAndBodyScreen::getSoftKeyboardContainer() const
{
    // A null body gives null as well, since dynamic_cast passes null through.
    return dynamic_cast<ISoftKeyboardContainer*>(bodyMC.get());
}

bool HeaderAndBodyScreen::isUsingEffect() const
{
    return bodyMC && Tweener::shared().isTweening(bodyMC.get());
}

double HeaderAndBodyScreen::effectTime() const
{
    // A panel time of 0 counts as not set and falls back to the configured time, so it cannot be
    // used to switch the effect off.
    if (regularEffectTime && *regularEffectTime != 0)
        return *regularEffectTime;
    return Config::EFFECT_TIME();
}

void HeaderAndBodyScreen::useEffect()
{
    if (headerMC)
        headerMC->setAlpha(0);
    if (bodyMC)
        bodyMC->setAlpha(0);
    // Stays set for the panel's life: a later layout plays the entrance again.
    _usingEffect = true;
}

std::shared_ptr<platform::Clip> HeaderAndBodyScreen::newBody(const char* bodyClass, const std::string& panel)
{
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(bodyClass, &error);
    if (!body)
        Debug::msg(panel + ": no design " + bodyClass + ": " + error);
    return body;
}

void HeaderAndBodyScreen::layPage(platform::Container& holder, std::shared_ptr<platform::Container> header,
                                  std::shared_ptr<platform::Container> body)
{
    headerMC = std::move(header);
    bodyMC = std::move(body);
    holder.addChild(headerMC);
    holder.addChild(bodyMC);
    // The caller still has to run layout, or both clips stay transparent.
    useEffect();
}

HeaderAndBodyScreen::Page<StudentPageHeader> HeaderAndBodyScreen::addStudentPage(platform::Container& holder,
                                                                                const char* bodyClass,
                                                                                const std::string& panel,
                                                                                const std::string& title)
{
    auto page = addPage<StudentPageHeader>(holder, bodyClass, panel);
    if (page.header)
        page.header->show(title, std::string(UIMessages::BUTTON_BACK));
    return page;
}

double HeaderAndBodyScreen::bodyHeight() const
{
    return bodyMC ? bodyMC->height() : 0;
}

void HeaderAndBodyScreen::layout()
{
    if (!bodyMC)
        return;
    // Dropped first, so that laying out again does not add a second resize listener.
    _bodyListeners.clear();
    _bodyListeners.listen(*bodyMC, platform::ShellEvents::RESIZE, [this](platform::Event& e) { eventAddedToStage(e); });

    const double headerHeight = headerMC ? HEADER_HEIGHT : 0;
    const double heightLeft = Layout::DEFAULT_HEIGHT - headerHeight;
    // Measured at scale 1, so a panel laid out again fits as it did the first time.
    bodyMC->setScaleX(1);
    bodyMC->setScaleY(1);
    const double height = bodyHeight();
    double offset = 0;
    if (height > heightLeft) {
        // With 500 left and a body 625 high: 500 / 625 * 0.96 = 0.768, which makes the body 480
        // high, and the spare 20 are halved into an offset of 10. A subclass whose bodyHeight is a
        // fixed number reads 625 again and keeps offset 0.
        const double scale = heightLeft / height * SHRINK_FIT;
        bodyMC->setScaleX(scale);
        bodyMC->setScaleY(scale);
        const double scaled = bodyHeight();
        if (scaled < heightLeft)
            offset = (heightLeft - scaled) / 2;
    }
    const double holderX = assetForm ? assetForm->x() : 0;
    const double holderY = assetForm ? assetForm->y() : 0;
    const double holderWidth = assetForm ? assetForm->width() : Layout::DEFAULT_WIDTH;
    // A body 800 wide on a holder 960 wide starts 80 to the right of the holder's x.
    bodyMC->setX(holderX + (holderWidth - bodyMC->width()) / 2);
    bodyMC->setY(holderY + headerHeight + offset);
    makeEffect();
}

void HeaderAndBodyScreen::makeEffect()
{
    if (!_usingEffect) {
        if (headerMC)
            headerMC->setAlpha(1);
        if (bodyMC)
            bodyMC->setAlpha(1);
        return;
    }
    const double seconds = effectTime();
    auto& tweener = Tweener::shared();
    if (headerMC) {
        // The y at this moment is taken as the resting place: a header 65 high resting at 0 starts
        // at -65 and drops. It is made opaque at once, so only the body fades.
        const double home = headerMC->y();
        headerMC->setY(home - headerMC->height());
        headerMC->setAlpha(1);
        tweener.to(headerMC, seconds, {{"y", home}}, TweenOptions{platform::Ease::quadOut});
    }
    if (bodyMC)
        tweener.fromTo(bodyMC, seconds, {{"alpha", 0}}, {{"alpha", 1}}, TweenOptions{platform::Ease::quadOut});
}

void HeaderAndBodyScreen::removeSlide()
{
    const double seconds = effectTime();
    auto& tweener = Tweener::shared();
    if (headerMC)
        tweener.to(headerMC, seconds, {{"x", headerMC->x() + SLIDE_DISTANCE}}, TweenOptions{platform::Ease::quadOut});
    // The leave event and the removal hang on the body's tween, so without a body only the header
    // slides.
    if (!bodyMC)
        return;
    // The tween keeps the panel alive until its slide has ended.
    auto keep = weak_from_this().lock();
    TweenOptions options{platform::Ease::quadOut};
    options.onComplete = [this, keep] { slideEnded(); };
    tweener.to(bodyMC, seconds, {{"x", bodyMC->x() + SLIDE_DISTANCE}}, options);
}

void HeaderAndBodyScreen::slideEnded()
{
    // Sent while the clips are still on the holder, so it bubbles to the
    // navigator. A panel without a header sends it from its body.
    std::shared_ptr<platform::Container> sender = headerMC ? headerMC : bodyMC;
    if (sender) {
        platform::Event leave(removeSlideEvent, true, true);
        sender->dispatchEvent(leave);
    }
    // Virtual, so a subclass can replace the delayed removal that follows the event.
    afterClick();
}

void HeaderAndBodyScreen::afterClick()
{
    // The timer keeps the panel alive: a panel that started to leave always ends removed.
    auto keep = weak_from_this().lock();
    platform::RunLoop::current().setTimeout(REMOVE_DELAY_MS, [this, keep] { removeFromAssetForm(); });
}

void HeaderAndBodyScreen::removeFromAssetForm()
{
    // headerMC and bodyMC stay set after removal; the parent test is what tells a removed clip
    // from one still on the holder.
    if (headerMC && assetForm && headerMC->parent() == assetForm.get())
        assetForm->removeChild(headerMC.get());
    if (!bodyMC || !assetForm || bodyMC->parent() != assetForm.get())
        return;
    auto* body = bodyMC.get();
    // Listening has to start before removeChild, which is what takes the body off the stage.
    // Events with another target, such as a child of the body, are passed over, and the listener
    // is dropped after the first match.
    _bodyRemoval.listen(*body, platform::DisplayEvents::REMOVED_FROM_STAGE, [this, body](platform::Event& e) {
        if (e.target() != body)
            return;
        _bodyRemoval.clear();
        eventBodyRemoved(e);
    });
    assetForm->removeChild(body);
}

void HeaderAndBodyScreen::updateButtonTitle(platform::Container& container, const std::string& childName,
                                            const std::string& text, int colour, int lineLimit)
{
    auto clip = container.childAs<platform::Clip>(childName);
    if (!clip)
        return;
    ButtonTitleMagic title(std::move(clip), lineLimit);
    title.say(text, 0x000000);
}

std::shared_ptr<PageHeaderUI> HeaderAndBodyScreen::pageHeader() const
{
    // The cast also covers an unset header, giving null.
    return std::dynamic_pointer_cast<PageHeaderUI>(headerMC);
}

std::shared_ptr<ParentPageHeader> HeaderAndBodyScreen::parentPageHeader() const
{
    return std::dynamic_pointer_cast<ParentPageHeader>(headerMC);
}

void HeaderAndBodyScreen::askForgotParentPassword(const std::shared_ptr<AssetContainer>& holder) const
{
    // The holder is held weakly: if it has gone by the time the parent answers, the alert is still
    // closed but no event is sent.
    std::weak_ptr<AssetContainer> weak = holder;
    const AlertUtil alerts(services().popups());
    alerts.forgotParentPassword([services = sharedServices()] { ScreenServices::orNone(services).removePopup(); },
                                [weak, services = sharedServices()] {
                                    ScreenServices::orNone(services).removePopup();
                                    if (auto h = weak.lock())
                                        h->dispatch(std::string(QVEvents::EVENT_VIEW_PARENT_FORGOT_PASSWORD));
                                });
}

} // namespace qv
