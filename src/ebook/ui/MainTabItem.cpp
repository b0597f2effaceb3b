/*
 * Dresses a design clip as a tab whose look follows its state. addContent builds the clip and lays
 * a hit button over it, whose click and pointer events go to the inherited tap handlers. Label
 * texts are stored first and then written through putText, which does nothing before
 * initialisation, so updateLabel can put the stored texts in later. setState switches the look
 * parts, the text colours and the button together.
 */
#include "ebook/ui/MainTabItem.h"

#include "ebook/ui/HitButton.h"
#include "ebook/vo/TabStates.h"
#include "platform/display/Container.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

MainTabItem::MainTabItem(Json key) : TabItemAbstract(std::move(key)) {}

const std::map<std::string, TabItemAbstract::LabelLook>& MainTabItem::getStates() const
{
    // Main tab labels never carry a shadow.
    static const std::map<std::string, LabelLook> looks = {
        {TabStates::UP, {0x979695, false}},
        {TabStates::ACTIVE, {0x000000, false}},
        {TabStates::DISABLED, {0xC2C1C0, false}},
        {TabStates::HIGHLIGHT, {0x000000, false}},
    };
    return looks;
}

void MainTabItem::addContent()
{
    _clip = platform::ClassLibrary::instance().createAs<platform::Container>(CLIP);
    // With an empty container in place of the clip, the child lookups below find nothing and are
    // passed over, so the tab simply has no button.
    if (!_clip)
        _clip = std::make_shared<platform::Container>();
    addChild(_clip);
    for (const char* name : {"tabLabel", "subTabLabel"})
        if (auto t = _clip->childAs<platform::TextBox>(name))
            t->setAutoSize(platform::AutoSize::Center);
    // Only the hit area takes taps, through a button of its size on top, so
    // overlapping tabs never share a tap.
    _clip->setMouseEnabled(false);
    _clip->setMouseChildren(false);
    if (auto area = _clip->childByName("hit")) {
        _button = hitButton(*area, *_clip);
        addChild(_button);
        _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) { tapHandler(); });
        _listeners.listen(*_button, platform::InputEvents::POINTER_OVER, [this](platform::Event&) { tapOver(); });
        _listeners.listen(*_button, platform::InputEvents::POINTER_OUT, [this](platform::Event&) { tapOut(); });
    }
}

void MainTabItem::updateLabel()
{
    putText("tabLabel", _label);
    putText("subTabLabel", _sublabel);
}

// Skips a tab not yet initialised or already disposed, a clip without that box, and a text the box
// already shows.
void MainTabItem::putText(const char* field, const std::string& text)
{
    if (!_inited || _disposed || !_clip)
        return;
    auto t = _clip->childAs<platform::TextBox>(field);
    if (t && t->text() != text)
        t->setText(text);
}

void MainTabItem::setLabel(const std::string& text)
{
    _label = text;
    putText("tabLabel", text);
}

void MainTabItem::setSubLabel(const std::string& text)
{
    _sublabel = text;
    putText("subTabLabel", text);
}

// A call before initialisation returns without touching _state, so that state has to be set again
// afterwards.
void MainTabItem::setState(const std::string& state)
{
    if (!_inited || _disposed || state == _state)
        return;
    _state = state;
    // Named by its state so that a disabled tab can be told from a live one on the stage.
    setName(state == TabStates::DISABLED ? "disabledTab" : "");
    if (_button)
        _button->setEnabled(state != TabStates::DISABLED);
    const std::string look = state == TabStates::ACTIVE ? "active" : state == TabStates::HIGHLIGHT ? "highlight" : "normal";
    for (const char* name : {"normal", "active", "highlight"})
        if (auto part = _clip->childByName(name))
            part->setVisible(look == name);
    const auto labelLook = getStateItem(state);
    for (const char* name : {"tabLabel", "subTabLabel"})
        if (auto t = _clip->childAs<platform::TextBox>(name)) {
            // Also the default, so that a label put in later keeps the look.
            auto format = t->defaultTextFormat();
            format.color = labelLook ? labelLook->color : 0x000000;
            t->setDefaultTextFormat(format);
            platform::TextFormat colour;
            colour.color = format.color;
            t->setTextFormat(colour);
        }
    // The button stays up while the tab is highlighted, since hiding it under the pointer would
    // remove the target that the click and POINTER_OUT come from. An active or disabled tab hides
    // it and so takes no taps.
    if (_button)
        _button->setVisible(state == TabStates::UP || state == TabStates::HIGHLIGHT);
}

std::shared_ptr<platform::DisplayItem> MainTabItem::hit() const { return _button; }

std::shared_ptr<platform::TextBox> MainTabItem::labelField() const { return _clip ? _clip->childAs<platform::TextBox>("tabLabel") : nullptr; }

void MainTabItem::dispose()
{
    if (_disposed)
        return;
    // The handlers capture this, so they are cut before the base class takes the tab down.
    _listeners.clear();
    TabItemAbstract::dispose();
}

} // namespace qv::ebook
