/*
 * Builds a download popup around a picture that fades in where the base class has its character.
 * The base init() makes the popup first, and without one no picture is added.
 */
#include "popups/CustomDownloadAnimation.h"

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"

namespace qv {

CustomDownloadAnimation::CustomDownloadAnimation(std::shared_ptr<platform::DisplayItem> title)
    : DownloadAnimation(0, true), _title(std::move(title))
{
    // The object is already of this class here, so a setCharacterByIndex() call from the base
    // init() reaches the empty override.
    init();
}

void CustomDownloadAnimation::init()
{
    DownloadAnimation::init();
    if (!_popup)
        return;
    if (_characterMC && _characterMC->parent() == _popup.get())
        _popup->removeChild(_characterMC.get());
    if (!_title) {
        std::string error;
        _title = platform::ClassLibrary::instance().create(DEFAULT_TITLE, &error);
        if (!_title) {
            Debug::msg("CustomDownloadAnimation: " + error);
            return;
        }
    }
    _title->moveTo((_popup->width() - _title->width()) / 2 + 25, (_popup->height() - _title->height()) / 2 - 30);
    // Set before the fade, so the picture stays hidden through the delay.
    _title->setAlpha(0);
    _popup->addChild(_title);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.delay = FADE_DELAY;
    platform::Tweener::shared().to(_title, FADE_TIME, {{"alpha", 1}}, options);
}

} // namespace qv
