/*
 * Gives screens their event sending, back-key handling and greying. A name passed to dispatch or
 * eventReDispatch leaves as a fresh bubbling event; dispatchOnStage delays that until a part is on
 * the stage, with the wait kept in _stageWaits.
 */
#include "views/base/QVScreenView.h"

#include "constants/ColorData.h"
#include "utils/FirstCall.h"

namespace qv {

QVScreenView::QVScreenView(std::string typeName, bool routeBackKey) : Screen(std::move(typeName))
{
    if (routeBackKey)
        addEventListener(platform::ScreenEvents::BACK_KEY, [this](platform::Event& e) { backKeyPressedHandler(e); });
}

QVScreenView::~QVScreenView() = default;

const ScreenServices& QVScreenView::services() const { return ScreenServices::orNone(_services); }

void QVScreenView::dispatch(const std::string& name)
{
    platform::Event event(name, true, false);
    dispatchEvent(event);
}

void QVScreenView::eventReDispatch(platform::Event& event)
{
    platform::Event copy(event.type(), true, false);
    dispatchEvent(copy);
}

void QVScreenView::backKeyPressedHandler(platform::Event& event)
{
    // Two steps: the first cancels the default action, the second keeps listeners added later from
    // hearing the key.
    event.preventDefault();
    event.stopImmediatePropagation();
}

void QVScreenView::dispatchOnStage(const std::shared_ptr<platform::DisplayItem>& part, const std::string& name)
{
    if (part->stage()) {
        dispatch(name);
        return;
    }
    // ADDED_TO_STAGE reaches each item of the subtree added; only the part's own counts.
    const platform::DisplayItem* target = part.get();
    // A part can leave the stage and return, so only the first arrival may send. The raw target
    // pointer is just compared, not dereferenced.
    auto send = firstCallOnly([this, name] { dispatch(name); });
    _stageWaits.listen(*part, platform::DisplayEvents::ADDED_TO_STAGE, [target, send](platform::Event& e) {
        if (e.target() == target)
            send();
    });
}

void QVScreenView::greyParts(std::initializer_list<platform::DisplayItem*> parts, bool flag)
{
    // Saturation 0 leaves colours as they are, -100 removes them.
    ColorData colour(0, 0, 0, flag ? 0 : -100);
    auto filter = colour.getFilterData();
    for (auto* part : parts)
        if (part)
            part->setFilters({filter});
}

} // namespace qv
