/*
 * Stores the key of a requested sound, then dispatches an event, unless the model is muted or
 * disposed.
 */
#include "ebook/EBookSoundsModel.h"

#include "ebook/ActionsKeys.h"
#include "ebook/ModelEvent.h"

namespace qv::ebook {

void EBookSoundsModel::playSound(const std::string& key)
{
    if (_muted || _disposed)
        return;
    _data = key;
    ModelEvent e{std::string(ActionsKeys::SOUND_PLAYED)};
    dispatchEvent(e);
}

} // namespace qv::ebook
