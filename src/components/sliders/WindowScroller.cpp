#include "components/sliders/WindowScroller.h"

#include "components/sliders/SliderUI.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"

namespace qv {

using platform::InputEvents;

WindowScroller::WindowScroller(std::shared_ptr<platform::DisplayItem> w, std::shared_ptr<SliderUI> s,
                               std::shared_ptr<platform::DisplayItem> c)
{
    if (w)
        assignWindow(std::move(w));
    if (s)
        assignSlider(std::move(s));
    if (c)
        assignContent(std::move(c));
}

WindowScroller::~WindowScroller() = default;

void WindowScroller::assignWindow(std::shared_ptr<platform::DisplayItem> w)
{
    window = std::move(w);
    setup();
}

void WindowScroller::assignSlider(std::shared_ptr<SliderUI> s)
{
    if (s != sliderUI)
        _sliderListener.clear();
    sliderUI = std::move(s);
    setup();
}

void WindowScroller::assignContent(std::shared_ptr<platform::DisplayItem> c)
{
    content = std::move(c);
    setup();
}

void WindowScroller::setup()
{
    update();
    if (!sliderUI)
        return;
    sliderUI->setival(0);
    // Listeners are registered once; assigning again changes nothing.
    if (window && window->stage() && _wheelListener.empty())
        _wheelListener.listen(*window->stage(), InputEvents::WHEEL, [this](platform::Event& e) { wheel(e); });
    if (_sliderListener.empty())
        _sliderListener.listen(*sliderUI->asset, SliderUI::CHANGE_EVENT, [this](platform::Event&) { moveContent(); });
}

void WindowScroller::update()
{
    if (!window || !sliderUI || !content)
        return;
    rect = {window->x(), window->y(), window->width(), window->height()};
    content->setX(window->x());
    content->setY(window->y());
    origin = window->y();
    range = content->height() - window->height();
    sliderUI->setviz(window->height() / content->height());
}

void WindowScroller::moveContent()
{
    if (!content || !sliderUI)
        return;
    content->setY(origin - range * sliderUI->ival);
    dispatch(EVENT_CONTENT_MOVE);
}

void WindowScroller::wheel(const platform::Event& event)
{
    const auto* pointer = dynamic_cast<const platform::PointerEvent*>(&event);
    if (!pointer || !window || !content || !sliderUI)
        return;
    auto shown = [](const platform::DisplayItem* item) { return !item || item->visible(); };
    if (!window->visible() || !shown(window->parent()) || !content->visible() || !shown(content->parent()))
        return;
    // The stage point is compared with the window's rectangle in its parent's terms.
    if (!rect.contains(pointer->stagePoint()))
        return;
    sliderUI->upval(WHEEL_STEP * pointer->delta());
}

platform::Rect WindowScroller::getContentRectangle() const
{
    if (!content || !window)
        return {};
    return {content->x(), origin - content->y(), window->width() * 1.5, window->height()};
}

} // namespace qv
