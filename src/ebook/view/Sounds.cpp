/*
 * Registers the tap sound when built, then answers SOUND_PLAYED by playing whatever data the
 * sounds model holds at that moment. Update keys that arrive before the build or after dispose are
 * dropped, APP_DISPOSED among them.
 */
#include "ebook/view/Sounds.h"

#include "ebook/constants/ActionsKeys.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/model/ModelsKeeper.h"

namespace qv::ebook {

void Sounds::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _sounds.addPackageTap(SoundsKeys::NAV_TAP, NAV_TAP_SOUND);
}

void Sounds::update(std::string_view key)
{
    if (!_built || _disposed)
        return;
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    if (key != ActionsKeys::SOUND_PLAYED || !_models || !_models->getSoundsModel())
        return;
    _sounds.play(_models->getSoundsModel()->getData());
}

} // namespace qv::ebook
