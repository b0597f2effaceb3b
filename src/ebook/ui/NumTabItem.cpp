/*
 * Draws a tab from three interchangeable backgrounds, one shown at a time, with a single symbol
 * clip that moves to whichever is shown. addContent stacks the parts, masks the backgrounds and
 * lays a transparent button on top for taps. setState picks the background, recolours the letter
 * and slides the new background from where the old one stood. Both setState and setLabel end up in
 * placeSymbol, which reads _state to find the symbol's background.
 */
#include "ebook/ui/NumTabItem.h"

#include "platform/display/Container.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "ebook/vo/TabStates.h"

namespace qv::ebook {

NumTabItem::NumTabItem(Json key) : TabItemAbstract(std::move(key)) { _labelOffset = {-11, 12}; }

// Falls back to an empty container, so once addContent has run the part members are not null and
// can be used without checks.
std::shared_ptr<platform::Container> NumTabItem::part(const char* name) const
{
    auto clip = platform::ClassLibrary::instance().createAs<platform::Container>(name);
    return clip ? clip : std::make_shared<platform::Container>();
}

void NumTabItem::addContent()
{
    _holder = std::make_shared<platform::Container>();
    _backDisabled = part(BACK_DISABLED);
    _backUp = part(BACK_UP);
    _backActive = part(BACK_ACTIVE);
    _shadow = part(SHADOW);
    _symbol = part(SYMBOL);
    for (const char* name : {"txt", "txt2"})
        if (auto t = _symbol->childAs<platform::TextBox>(name))
            t->setAutoSize(platform::AutoSize::Left);
    _shadow->setBlendMode(platform::BlendMode::Multiply);
    // Lines up the shadow's bottom edge with that of the up background, which still stands at y 0
    // here.
    _shadow->setY(_backUp->height() - _shadow->height());
    for (const auto& back : {_backDisabled, _backUp, _backActive}) {
        back->setX(_shadow->x() + (_shadow->width() - back->width()) / 2);
        _holder->addChild(back);
    }
    addChild(_holder);
    addChild(_shadow);

    // The right neighbour is laid over this tab's last OVERLAP units and takes their taps.
    auto face = std::make_shared<platform::Shape>();
    face->drawing().beginFill(0xFFFFFF, 0);
    // The button starts _hitOffset.x into the background, so taking off that offset and OVERLAP
    // ends it 11 units short of the background's right edge. The fill is transparent but still
    // gives the button its area.
    face->drawing().drawRect(0, 0, _backUp->width() - _hitOffset.x - OVERLAP, _backUp->height() - _hitOffset.y);
    face->drawing().endFill();
    _button = std::make_shared<platform::StateButton>(face, face, face, face);
    _button->moveTo(_backUp->x() + _hitOffset.x, _backUp->y() + _hitOffset.y);
    addChild(_button);
    _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) { tapHandler(); });

    // A background pushed down is cut off at the bottom.
    auto mask = std::make_shared<platform::Shape>();
    mask->drawing().beginFill(0x000000);
    // The mask's bottom lies at -5 + height + 5, exactly the holder's height. It is measured
    // before the backgrounds go down to RISE; measured after, it would grow with them and cut
    // nothing off.
    mask->drawing().drawRect(-5, -5, _holder->width() + 13, _holder->height() + 5);
    mask->drawing().endFill();
    addChild(mask);
    _holder->setMask(mask);
    for (const auto& back : {_backDisabled, _backUp, _backActive})
        back->setY(RISE);
    placeSymbol();
}

std::shared_ptr<platform::DisplayItem> NumTabItem::background(const std::string& state) const
{
    if (state == TabStates::DISABLED)
        return _backDisabled;
    if (state == TabStates::ACTIVE)
        return _backActive;
    return _backUp;
}

// Adding the symbol to the background of _state takes it out of the one it was in. For a
// background at x 0, 60 wide, and a symbol 20 wide, the x is (60 - 20) / 2 - 11 = 9.
void NumTabItem::placeSymbol()
{
    auto back = std::static_pointer_cast<platform::Container>(background(_state));
    if (!back || !_symbol)
        return;
    back->addChild(_symbol);
    _symbol->moveTo(back->x() + (back->width() - _symbol->width()) / 2 + _labelOffset.x, _labelOffset.y);
}

void NumTabItem::updateLabel() { setLabel(_label); }

// Before initialisation the text is only stored, for updateLabel to apply. A changed text resizes
// its box, so the symbol is centred again.
void NumTabItem::setLabel(const std::string& text)
{
    _label = text;
    if (!_inited || _disposed)
        return;
    auto txt = _symbol->childAs<platform::TextBox>("txt");
    if (!txt || txt->text() == text)
        return;
    txt->setText(text);
    if (auto txt2 = _symbol->childAs<platform::TextBox>("txt2")) {
        const auto look = getStateItem(_state);
        txt2->setText(look && look->shadow ? text : "");
    }
    placeSymbol();
}

void NumTabItem::setState(const std::string& state)
{
    if (!_inited || _disposed || state == _state)
        return;
    // Looked up before _state changes, as the old state names the background being replaced.
    auto previous = background(_state);
    auto current = background(state);
    _state = state;
    // Named by its state so that a letter without entries can be told from a live one on the stage.
    setName(state == TabStates::DISABLED ? "disabledTab" : "");
    for (const auto& back : {_backDisabled, _backUp, _backActive})
        back->setVisible(back == current);
    const auto look = getStateItem(state);
    const bool shadow = look && look->shadow;
    auto txt = _symbol->childAs<platform::TextBox>("txt");
    auto txt2 = _symbol->childAs<platform::TextBox>("txt2");
    // A symbol with a second text box shows its shadow as a copy of the letter there; only one
    // without it needs the filter. With no blur, a distance of 2.8 at 45 degrees gives a hard copy
    // about 2 units right and 2 down.
    if (shadow && !txt2) {
        platform::ShadowOptions options;
        options.color = 0x000000;
        options.alpha = 0.55;
        options.distance = 2.8;
        options.angle = 45;
        options.blurX = 0;
        options.blurY = 0;
        _symbol->setFilters({std::make_shared<platform::DropShadowFilter>(options)});
    } else {
        _symbol->setFilters({});
    }
    if (txt) {
        // Also the default, so that a label put in later keeps the look.
        auto format = txt->defaultTextFormat();
        format.color = look ? look->color : 0xFFFFFF;
        txt->setDefaultTextFormat(format);
        platform::TextFormat colour;
        colour.color = format.color;
        txt->setTextFormat(colour);
    }
    if (txt2)
        txt2->setText(shadow && txt ? txt->text() : "");
    // Only an up tab takes taps; a selected or disabled one has no button to hit.
    _button->setVisible(state == TabStates::UP);
    placeSymbol();

    // The selected background rises; the one it replaces drops back.
    auto& tweener = platform::Tweener::shared();
    // Running slides are stopped first, so that a quick second change does not leave an old tween
    // fighting the new one over y.
    tweener.killTweensOf(previous.get());
    tweener.killTweensOf(current.get());
    // From up to active, the active background starts at the up one's 20 and slides to 0, so the
    // swap shows no jump.
    current->setY(previous->y());
    const platform::TweenOptions ease{.ease = platform::Ease::cubicOut};
    // Two states can share the up background, and then one tween is enough. The replaced
    // background is already hidden, and its final y does not matter, since it takes the other's y
    // when shown again.
    if (previous != current)
        tweener.to(previous, SLIDE_SECONDS, {{"y", previous == _backActive ? RISE : 0.0}}, ease);
    tweener.to(current, SLIDE_SECONDS, {{"y", current == _backActive ? 0.0 : RISE}}, ease);
}

std::shared_ptr<platform::DisplayItem> NumTabItem::hit() const { return _button; }

std::shared_ptr<platform::TextBox> NumTabItem::labelField() const { return _symbol ? _symbol->childAs<platform::TextBox>("txt") : nullptr; }

void NumTabItem::dispose()
{
    if (_disposed)
        return;
    _listeners.clear();
    auto& tweener = platform::Tweener::shared();
    // The backgrounds are null if the tab is disposed before addContent has run.
    for (const auto& back : {_backDisabled, _backUp, _backActive})
        if (back)
            tweener.killTweensOf(back.get());
    TabItemAbstract::dispose();
}

} // namespace qv::ebook
