/*
 * Builds a movie in two steps: the constructor adds an invisible rectangle that fixes the bounds,
 * and the first arrival on a stage fetches the picture and lays it over. The asset is held by
 * reference, so it must outlive the movie.
 */
#include "constants/EmbeddedMovie.h"

#include "constants/EmbeddedAsset.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"

namespace qv {

EmbeddedMovie::EmbeddedMovie(const EmbeddedAsset& asset) : _asset(asset)
{
    // Takes the design size before anything is drawn; alpha 0 still counts in the bounds.
    auto area = std::make_shared<platform::Shape>();
    area->drawing().beginFill(0, 0);
    area->drawing().drawRect(0, 0, asset.designWidth, asset.designHeight);
    area->drawing().endFill();
    addChild(area);
}

EmbeddedMovie::~EmbeddedMovie() = default;

void EmbeddedMovie::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    if (!newStage || _loaded)
        return;
    // Set before the read, so a failed one is not retried on a later stage.
    _loaded = true;
    auto pixels = _asset.picture();
    if (!pixels)
        return;
    auto content = std::make_shared<platform::Bitmap>(pixels, true);
    // A picture 200 pixels wide with a design width of 100 gets scale 0.5.
    content->setScaleX(_asset.designWidth / pixels->width());
    content->setScaleY(_asset.designHeight / pixels->height());
    addChild(content);
}

} // namespace qv
