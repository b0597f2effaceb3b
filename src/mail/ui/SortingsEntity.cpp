/*
 * Keeps a group of sort headers exclusive. A tap clears the other headers, swaps the tapped one
 * and only then dispatches the change, so a listener that calls sorting() reads the finished
 * state. A key set from outside goes to every header and dispatches nothing here.
 */
#include "mail/ui/SortingsEntity.h"

#include "components/ui/DataEvent.h"
#include "components/ui/UIEvent.h"
#include "mail/ui/SortingEntity.h"

namespace qv::mail {

SortingsEntity::SortingsEntity(std::vector<std::shared_ptr<SortingEntity>> headers) : _headers(std::move(headers))
{
    for (auto& h : _headers) {
        SortingEntity* raw = h.get();
        _headerListeners.listen(*h, UIEvent::TAPPED, [this, raw](platform::Event&) { tapped(raw); });
    }
}

SortingsEntity::~SortingsEntity() { dispose(); }

void SortingsEntity::tapped(SortingEntity* header)
{
    for (auto& h : _headers)
        if (h.get() != header)
            h->reset();
    header->swap();
    platform::Event e(DataEvent::SORING_CHANGED);
    dispatchEvent(e);
}

std::optional<std::string> SortingsEntity::sorting() const
{
    std::optional<std::string> key;
    for (const auto& h : _headers)
        if (h->sorting())
            key = h->sorting();
    return key;
}

void SortingsEntity::setSorting(const std::optional<std::string>& key)
{
    for (auto& h : _headers)
        h->setSorting(key);
}

void SortingsEntity::dispose()
{
    // Each handler holds a raw pointer into _headers, so the listeners go first.
    _headerListeners.clear();
    for (auto& h : _headers)
        h->dispose();
    _headers.clear();
}

} // namespace qv::mail
