/*
 * Takes a design clip apart and rebuilds it as a tutorial: the holes go to a dimmed back layer,
 * the notes and their arrows to stickers, and a button from the factory closes it. They are added
 * in that order, so the button lies on top. show() brings them in one after another, and a tap on
 * the button sends TAPPED and then hides the tutorial. The factory is held by reference and must
 * still exist when init() runs.
 */
#include "ebook/ui/StaticTutorial.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/HoledBack.h"
#include "ebook/ui/TutorialSticker.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/tween/Tweener.h"
#include "utils/Later.h"

namespace qv::ebook {

namespace {
constexpr double BACK_FADE = 0.1, STEP = 0.05;

// The design's children named prefix0, prefix1, .. up to the first missing number.
std::vector<std::shared_ptr<platform::Container>> numbered(const platform::Container& design, const std::string& prefix)
{
    std::vector<std::shared_ptr<platform::Container>> found;
    for (int i = 0;; ++i) {
        auto child = design.childAs<platform::Container>(prefix + std::to_string(i));
        if (!child)
            return found;
        found.push_back(child);
    }
}
} // namespace

StaticTutorial::StaticTutorial(std::string key, double width, double height, std::vector<std::string> texts,
                               std::string design, platform::Point offset, ButtonsFactory& buttons)
    : TutorialOverlay(std::move(key), width, height, std::move(texts)), _design(std::move(design)), _offset(offset),
      _buttons(buttons)
{
}

void StaticTutorial::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    auto design = platform::ClassLibrary::instance().createAs<platform::Container>(_design);
    if (!design)
        design = std::make_shared<platform::Container>();

    std::vector<std::shared_ptr<platform::DisplayItem>> holes;
    for (const auto& hole : numbered(*design, "hole")) {
        // Measured while the hole is still a child of the design, whose coordinates are asked for;
        // the offset is then added by hand. A hole at x 100 with an offset of 20 is recorded at
        // 120.
        auto area = hole->bounds(design.get());
        design->removeChild(hole.get());
        hole->moveTo(hole->x() + _offset.x, hole->y() + _offset.y);
        _holeAreas.push_back({area.x + _offset.x, area.y + _offset.y, area.width, area.height});
        holes.push_back(hole);
    }
    // Stage-sized pictures, one per tutorial: drawn when the tutorial shows.
    _back = std::make_shared<HoledBack>(static_cast<int>(_width), static_cast<int>(_height), DIMMING, holes, visible());
    addChild(_back);

    const auto notes = numbered(*design, "sticker");
    for (size_t n = 0; n < notes.size(); ++n) {
        const auto& note = notes[n];
        design->removeChild(note.get());
        note->moveTo(note->x() + _offset.x, note->y() + _offset.y);
        // The number n ties a note to its arrows and its text: "sticker1" takes "arrow_1_0",
        // "arrow_1_1" and so on, and _texts[1].
        auto arrows = numbered(*design, "arrow_" + std::to_string(n) + "_");
        for (const auto& arrow : arrows) {
            design->removeChild(arrow.get());
            arrow->moveTo(arrow->x() + _offset.x, arrow->y() + _offset.y);
        }
        auto sticker = UIFactory::getTutorialSticker(note, std::move(arrows));
        // The offset counts a second time here: a note drawn at x 50 with an offset of 10 is moved
        // to 60 inside a sticker that itself stands at 10, so it shows at 70.
        sticker->moveTo(_offset.x, _offset.y);
        addChild(sticker);
        // With fewer texts than notes, the remaining stickers get no label from here.
        if (n < _texts.size())
            sticker->setLabel(_texts[n]);
        _stickers.push_back(sticker);
    }

    auto record = _buttons.getDynamic(ButtonsKeys::GOT_IT);
    _button = record.asset;
    _driver = record.button;
    _button->setName(ButtonsKeys::GOT_IT);
    _button->setMouseChildren(false);
    // Measured before the button joins: the dimmed layer, or a note that reaches beyond it.
    const auto area = bounds(this);
    const double width = std::max(_back->backWidth(), area.x + area.width);
    const double height = std::max(_back->backHeight(), area.y + area.height);
    // One and a half button heights above the bottom: with a height of 600 and a button 40 high, y
    // is 540 before the offset.
    _button->moveTo(width / 2 + _offset.x, height - 1.5 * _button->height() + _offset.y);
    addChild(_button);
    _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(); });
}

void StaticTutorial::tapped()
{
    UIEvent event(UIEvent::TAPPED);
    dispatchEvent(event);
    hide(0);
}

double StaticTutorial::show(double delay)
{
    // Builds the tutorial if needed; the stickers and the button used below come from init().
    validate();
    // Marks this call, so that a delayed reveal left from an earlier show() finds a newer number
    // and leaves the button alone.
    const int generation = ++_generation;
    fadeBackIn(delay, BACK_FADE);
    delay += STEP;
    // With a delay of 0 and two stickers, they show at 0.05 and 0.10, the button at 0.15, and 0.25
    // is returned.
    for (const auto& sticker : _stickers) {
        sticker->show(delay);
        delay += STEP;
    }
    _button->setVisible(false);
    later(_life, ms(delay), [this, generation] {
        if (generation == _generation)
            _button->setVisible(true);
    });
    return delay + 0.1;
}

} // namespace qv::ebook
