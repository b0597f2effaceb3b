/*
 * Keeps the sort state of one header and shows it with the arrow. A tap only sends an event; the
 * state changes when the owner calls swap or setSorting.
 */
#include "mail/ui/SortingEntity.h"

#include "components/ui/UIEvent.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv::mail {

SortingEntity::SortingEntity(std::shared_ptr<platform::DisplayItem> hit, std::shared_ptr<platform::Clip> arrow,
                             std::string descend, std::string ascend, const std::string& start, std::string first)
    : _hit(std::move(hit)), _arrow(std::move(arrow)), _descend(std::move(descend)), _ascend(std::move(ascend)),
      _first(std::move(first))
{
    if (_hit) {
        // The hit area is transparent and serves only to catch clicks.
        _hit->setAlpha(0);
        _hit->setButtonMode(true);
        _hitListener.listen(*_hit, platform::InputEvents::CLICK,
            [this](platform::Event&) {
                UIEvent e(UIEvent::TAPPED, false, false, this);
                dispatchEvent(e);
            });
    }
    setSorting(start);
}

SortingEntity::~SortingEntity() { dispose(); }

void SortingEntity::setSorting(const std::optional<std::string>& key)
{
    // An unknown key becomes none, which hides the arrow, so its frame 2 is not seen then.
    _current = key && (*key == _descend || *key == _ascend) ? key : std::nullopt;
    if (!_arrow)
        return;
    _arrow->gotoAndStop(_current == _descend ? 1 : 2);
    _arrow->setVisible(_current.has_value());
}

// From none it goes to the first key, then alternates between the two.
void SortingEntity::swap()
{
    if (!_current)
        setSorting(_first);
    else
        setSorting(*_current == _descend ? _ascend : _descend);
}

// Also run by the destructor, so it has to bear a second call.
void SortingEntity::dispose()
{
    _hitListener.clear();
    _hit.reset();
    _arrow.reset();
}

} // namespace qv::mail
