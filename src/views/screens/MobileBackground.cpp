/*
 * Stacks a backdrop, a content group and a navigator, and keeps the backdrop filled with a
 * repeated bitmap at the size of the stage. The constructor cannot draw, since the stage is known
 * only once the navigator joins it, so it leaves a listener for that moment. That listener stores
 * the stage, subscribes to its resizes and draws for the first time.
 */
#include "views/screens/MobileBackground.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/shell/ScreenNavigator.h"
#include "views/screens/LogoPattern.h"

namespace qv {

MobileBackground::MobileBackground(std::shared_ptr<platform::ScreenNavigator> navigator,
                                   std::shared_ptr<platform::PixelBuffer> pattern)
    : Skin({"normal", "disabled"}, "normal"),
      _bgContainer(std::make_shared<platform::Container>()),
      _contentGroup(std::make_shared<platform::LayoutGroup>()),
      _navigator(navigator ? std::move(navigator) : std::make_shared<platform::ScreenNavigator>()),
      _bgBitmap(pattern ? std::move(pattern) : LogoPattern::newPicture()),
      _background(std::make_shared<platform::Shape>())
{
    setName(SKIN_NAME);
    _bgContainer->setName("bgContainer");
    _contentGroup->setName("contentGroup");
    addChild(_bgContainer);
    addChild(_contentGroup);
    addChild(_navigator);
    _bgContainer->addChild(_background);
    _navigatorListeners.listen(*_navigator, platform::DisplayEvents::ADDED_TO_STAGE,
                               [this](platform::Event&) { navigatorAdded(); });
}

MobileBackground::~MobileBackground() = default;

// Null until the navigator has joined a stage and again once that stage is destroyed, because only
// a weak reference is kept. The cast holds because navigatorAdded stores nothing but a Stage.
platform::Stage* MobileBackground::sys() const
{
    return static_cast<platform::Stage*>(_sys.lock().get());
}

void MobileBackground::navigatorAdded()
{
    platform::Stage* stage = _navigator->stage();
    if (!stage)
        return;
    _sys = stage->weak_from_this();
    // One arrival is enough: were this listener kept, adding the navigator again would subscribe
    // to resizes a second time.
    _navigatorListeners.clear();
    _stageListeners.listen(*stage, platform::ShellEvents::RESIZE, [this](platform::Event&) { redraw(); });
    redraw();
}

void MobileBackground::redraw()
{
    auto& d = _background->drawing();
    d.clear();
    platform::Stage* stage = sys();
    if (!stage || !_bgBitmap)
        return;
    d.beginBitmapFill(_bgBitmap, {}, true, true);
    d.drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    d.endFill();
}

} // namespace qv
