/*
 * Waits for a known stage size, then builds the splash once and removes it when initialisation is
 * complete. Each downloadProgress call tries for the size until there is one, and showSplash works
 * from the two stored dimensions. Artwork that cannot be created is logged and leaves the backdrop
 * alone on the screen.
 */
#include "views/screens/Preloader.h"

#include "platform/display/Drawing.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"
#include "views/screens/LogoPattern.h"

namespace qv {

Preloader::Preloader(Host host, const platform::ClassLibrary* classes, std::shared_ptr<platform::PixelBuffer> pattern)
    : _host(std::move(host)), _classes(classes ? classes : &platform::ClassLibrary::instance()),
      _pattern(std::move(pattern))
{
}

Preloader::~Preloader() = default;

void Preloader::setCarriedStageSize(double width, double height)
{
    _stageWidth = width;
    _stageHeight = height;
}

void Preloader::downloadProgress()
{
    // A carried size wins over a read one, and the declared size serves only when the stage gives
    // nothing. Just 0 x 0 counts as unknown, so one nonzero side is enough to go on.
    if (_stageWidth == 0 && _stageHeight == 0) {
        std::optional<Size> read = _host.readStage ? _host.readStage() : std::nullopt;
        const Size size = read ? *read : _host.declaredSize;
        _stageWidth = size.width;
        _stageHeight = size.height;
    }
    // Still unknown: a later notification tries again.
    if (_stageWidth == 0 && _stageHeight == 0)
        return;
    showSplash();
}

void Preloader::showSplash()
{
    if (_showingSplash)
        return;
    _showingSplash = true;

    platform::Point scale = _host.rootScale ? _host.rootScale() : platform::Point{1, 1};
    if (scale.x <= 0)
        scale.x = 1;
    if (scale.y <= 0)
        scale.y = 1;
    // The stage is measured in device pixels, but the artwork is placed in the root's scaled
    // units: 1920 x 1100 pixels at scale 2 give an area of 960 x 550. A scale of zero or less has
    // become 1 by now, so nothing is divided by zero.
    const double areaWidth = _stageWidth / scale.x;
    const double areaHeight = _stageHeight / scale.y;
    const auto fit = QVUtils::fitSquare(DEFAULT_WIDTH, DEFAULT_HEIGHT, areaWidth, areaHeight);

    std::string error;
    _splashScreen = _classes->create(ARTWORK_CLASS, &error);
    if (_splashScreen) {
        _splashScreen->setScaleX(fit.scale);
        _splashScreen->setScaleY(fit.scale);
        _splashScreen->moveTo((areaWidth - fit.width) / 2, (areaHeight - fit.height) / 2);
    } else {
        Debug::msg("Preloader: " + error);
    }

    if (!_pattern)
        _pattern = LogoPattern::newPicture(*_classes);
    _backdrop = std::make_shared<platform::Shape>();
    if (_pattern) {
        auto& d = _backdrop->drawing();
        d.beginBitmapFill(_pattern, {}, true, true);
        d.drawRect(0, 0, _stageWidth, _stageHeight);
        d.endFill();
    }
    addChild(_backdrop);
    if (_splashScreen)
        addChild(_splashScreen);
}

void Preloader::initComplete()
{
    // Keep the splash alive through the notification: a listener may drop it.
    auto self = weak_from_this().lock();
    dispatch(COMPLETE);
    if (_splashScreen) {
        removeChild(_splashScreen.get());
        _splashScreen = nullptr;
    }
    // _showingSplash stays true, so a late downloadProgress does not build the splash again.
    removeChildren();
    _backdrop = nullptr;
}

} // namespace qv
