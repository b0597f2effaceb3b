/*
 * Stores the key before dispatching, so a listener handling the event can already read it back
 * through getData.
 */
#include "ebook/model/EBookSoundsModel.h"

#include "ebook/constants/ActionsKeys.h"
#include "ebook/events/ModelEvent.h"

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
