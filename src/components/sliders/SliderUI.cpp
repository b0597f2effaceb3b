/*
 * Runs a slider whose value lies in the grip object. Track clicks, the step buttons and the
 * setters all hand the grip a new value or position; its change event then copies the value back
 * into val and is sent on from the slider's clip. ival is the same value counted from the other
 * end, 1 - val. The constructor first evens out the clip's scale, since the grip's travel depends
 * on the final track length.
 */
#include "components/sliders/SliderUI.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"

namespace qv {

using platform::InputEvents;

SliderUI::SliderUI(std::shared_ptr<platform::Container> clip, std::string direction)
    : dir(std::move(direction)), asset(std::move(clip))
{
    if (!asset)
        throw std::invalid_argument("SliderUI: no slider clip");
    trak = asset->childByName("trak");
    auto gripClip = asset->childByName("grip");
    btnPlus = asset->childByName("btnplus");
    btnMinus = asset->childByName("btnminus");
    // All four parts are required here because later code uses them without null checks.
    if (!trak || !gripClip || !btnPlus || !btnMinus)
        throw std::invalid_argument("SliderUI: the slider clip needs \"trak\", \"grip\", \"btnplus\" and \"btnminus\"");
    grip = std::make_unique<SliderUI_Grip>(gripClip);
    // A direction set on the grip itself wins; the slider's is a fallback.
    if (grip->dir.empty())
        grip->dir = dir;
    // The grip's drawn length becomes the least length setviz may give it.
    Gmin = horizontal() ? gripClip->width() : gripClip->height();
    brite = grip->brite;
    colr = grip->colr;
    dark = grip->dark;
    compensateStretch();
    _listeners.listen(*trak, InputEvents::CLICK, [this](platform::Event& e) { trackClick(e); });
    // Must follow compensateStretch, which changes the track length measured here.
    grip->settraklength(*trak);
    _listeners.listen(*gripClip, CHANGE_EVENT,
        [this](platform::Event&) {
            val = grip->val;
            ival = 1 - val;
            asset->dispatch(CHANGE_EVENT);
        });
    setupButton(*btnPlus);
    setupButton(*btnMinus);
}

SliderUI::~SliderUI() = default;

// The clip is scaled evenly again and the lost length goes to the track, so
// the buttons and the grip keep their drawn size.
void SliderUI::compensateStretch()
{
    if (horizontal()) {
        const double s = asset->scaleY();
        const double laidOut = asset->width();
        asset->setScaleX(s);
        // Dividing by the scale turns the lost length into the clip's own units. A clip laid out
        // 300 wide at scales 1.5 and 1 shrinks to 200, so d is 100: each button moves out by 50
        // and the track grows by 100.
        const double d = (laidOut - asset->width()) / s;
        btnMinus->setX(btnMinus->x() - d / 2);
        btnPlus->setX(btnPlus->x() + d / 2);
        trak->setWidth(trak->width() + d);
        Tscale = trak->scaleX();
    } else {
        const double s = asset->scaleX();
        const double laidOut = asset->height();
        asset->setScaleY(s);
        const double d = (laidOut - asset->height()) / s;
        // The signs are swapped against the horizontal case, as plus sits at the low-y end and
        // minus at the high-y end.
        btnMinus->setY(btnMinus->y() + d / 2);
        btnPlus->setY(btnPlus->y() - d / 2);
        trak->setHeight(trak->height() + d);
        Tscale = trak->scaleY();
    }
}

void SliderUI::setupButton(platform::DisplayItem& button)
{
    button.setButtonMode(true);
    button.setUseHandCursor(true);
    // The filter is held by shared pointer, the button by reference; btnPlus and btnMinus keep the
    // buttons alive.
    auto look = [&button](const std::shared_ptr<const platform::ColorMatrixFilter>& filter) {
        return [&button, filter](platform::Event&) { button.setFilters({filter}); };
    };
    _listeners.listen(button, InputEvents::POINTER_DOWN, look(dark));
    _listeners.listen(button, InputEvents::POINTER_UP, look(colr));
    _listeners.listen(button, InputEvents::POINTER_OVER, look(brite));
    _listeners.listen(button, InputEvents::POINTER_OUT, look(colr));
    _listeners.listen(button, InputEvents::CLICK,
        [this, &button](platform::Event&) { grip->setval(val + (button.name() == "btnplus" ? BUTTON_STEP : -BUTTON_STEP)); });
}

void SliderUI::trackClick(const platform::Event& event)
{
    const auto* pointer = dynamic_cast<const platform::PointerEvent*>(&event);
    if (!pointer)
        return;
    const platform::Point local = trak->globalToLocal(pointer->stagePoint());
    // Local coordinates leave out the track's own scale, so it is multiplied back in: 40 on a
    // track scaled 2.5 times is 100 along the drawn track.
    grip->hop((horizontal() ? local.x : local.y) * Tscale);
}

double SliderUI::getval()
{
    // Reads the grip and refreshes the cached val, from which upval and the buttons step.
    val = grip->getval();
    return val;
}

double SliderUI::getival() { return 1 - getval(); }

void SliderUI::setval(double v) { grip->setval(v); }

void SliderUI::setival(double v) { grip->setval(1 - v); }

void SliderUI::upval(double d) { grip->setval(val + d); }

void SliderUI::setviz(double fraction)
{
    viz = std::clamp(fraction, 0.0, 1.0);
    // With a track length of 200 and a Gmin of 20, a fraction of 0.25 gives 50, while 0.05 would
    // give 10 and is raised to 20.
    const double length = std::max(Gmin, grip->traklength * viz);
    if (horizontal())
        grip->asset->setWidth(length);
    else
        grip->asset->setHeight(length);
    // The grip's length has changed, so it is placed again for the same value.
    grip->setval(val, true);
}

void SliderUI::move(double x, double y) { asset->moveTo(x, y); }

} // namespace qv
