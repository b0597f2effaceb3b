/*
 * Plays the entrance of a note and its arrows as a chain of delayed tweens. show adds a step to
 * the delay for each arrow, so they follow one another, and each part becomes visible only when
 * its own fade starts.
 */
#include "ebook/ui/TutorialSticker.h"

#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

namespace {
// The fades and turns overlap, since each step is shorter than the tween before it. SWING is the
// starting rotation.
constexpr double NOTE_FADE = 0.1, NOTE_STEP = 0.05, ARROW_FADE = 0.03, ARROW_TURN = 0.1, ARROW_STEP = 0.02,
                 SWING = 5;

std::weak_ptr<platform::TweenTarget> target(const std::shared_ptr<platform::DisplayItem>& item)
{
    return std::static_pointer_cast<platform::TweenTarget>(item);
}
} // namespace

TutorialSticker::TutorialSticker(std::shared_ptr<platform::Container> note,
                                 std::vector<std::shared_ptr<platform::Container>> arrows)
    : _note(note ? std::move(note) : std::make_shared<platform::Container>()), _arrows(std::move(arrows))
{
    _label = _note->childAs<platform::TextBox>("label");
    addChild(_note);
    for (const auto& arrow : _arrows)
        if (arrow)
            addChild(arrow);
    // Null arrows are dropped here, so show and the destructor can use each entry unchecked.
    std::erase(_arrows, nullptr);
}

// The callbacks hold bare pointers to the sticker and its arrows, so tweens on the note, the
// arrows and their inner parts are all stopped.
TutorialSticker::~TutorialSticker()
{
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(_note.get());
    for (const auto& arrow : _arrows) {
        tweens.killTweensOf(arrow.get());
        if (auto inner = arrow->childByName("arrow"))
            tweens.killTweensOf(inner.get());
    }
}

void TutorialSticker::setLabel(const std::string& text)
{
    if (_label)
        _label->setText(text);
}

std::string TutorialSticker::label() const { return _label ? _label->text() : std::string(); }

double TutorialSticker::show(double delay)
{
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(_note.get());
    setVisible(false);
    // The sticker becomes visible when its note starts to fade in.
    tweens.fromTo(target(_note), NOTE_FADE, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear, .delay = delay, .onStart = [this] { setVisible(true); }});
    // From delay 1 with two arrows, the note starts at 1, the arrows at 1.05 and 1.07, and the
    // result is 1.09 + 0.1 = 1.19, just after the last turn ends at 1.17.
    delay += NOTE_STEP;
    for (const auto& arrow : _arrows) {
        tweens.killTweensOf(arrow.get());
        arrow->setVisible(false);
        // The inner part is what fades and turns; an arrow without one is animated as a whole.
        auto inner = arrow->childByName("arrow");
        if (!inner)
            inner = arrow;
        tweens.killTweensOf(inner.get());
        // An arrow left of its note swings in from above its line, one right of it from below.
        const double swing = arrow->x() < _note->x() ? -SWING : SWING;
        platform::DisplayItem* shown = arrow.get();
        tweens.fromTo(target(inner), ARROW_FADE, {{"alpha", 0}}, {{"alpha", 1}},
                      {.ease = platform::Ease::linear, .delay = delay, .onStart = [shown] { shown->setVisible(true); }});
        tweens.fromTo(target(inner), ARROW_TURN, {{"rotation", swing}}, {{"rotation", 0}},
                      {.ease = platform::Ease::cubicOut, .delay = delay});
        delay += ARROW_STEP;
    }
    return delay + 0.1;
}

} // namespace qv::ebook
