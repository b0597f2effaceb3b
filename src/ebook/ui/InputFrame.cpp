/*
 * Puts together a field of a back, a magnify button, a label, a number and a cross, and turns
 * clicks on it into TAPPED and CANCELLED events. The owner supplies the texts through setLabel()
 * and setNum(), which store the value, write it to its box and have arrange() fit the boxes again.
 * Values given before init() are kept and applied at its end.
 */
#include "ebook/ui/InputFrame.h"

#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

namespace {
std::shared_ptr<platform::Container> clip(const char* name)
{
    auto c = platform::ClassLibrary::instance().createAs<platform::Container>(name);
    // An empty container stands in for a missing clip, so the layout can use the pointer
    // unchecked; only the text boxes inside may be null.
    return c ? c : std::make_shared<platform::Container>();
}
} // namespace

void InputFrame::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _back = clip("ebook4_input_back");
    _magnify = ButtonsFactory::getButton(ButtonsKeys::MAGNIFY);
    _magnify->setName("magnify");
    _cross = ButtonsFactory::getButton(ButtonsKeys::INPUT_CROSS);
    _labelClip = clip("ebook4_input_frame_label");
    _numClip = clip("ebook4_input_frame_num");
    _labelText = _labelClip->childAs<platform::TextBox>("txt");
    _numText = _numClip->childAs<platform::TextBox>("txt");
    // The box follows its text, so arrange() can read the number's real width from the clip.
    if (_numText)
        _numText->setAutoSize(platform::AutoSize::Left);
    for (auto item : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{_back, _magnify, _cross, _labelClip,
                                                                                   _numClip})
        addChild(item);
    // The back starts at half the button's width, so the button straddles its left edge. The cross
    // ends half its own width inside the right edge: with the back at 20, 400 wide, and a cross of
    // 30, it stands at 375 and ends at 405 of 420.
    _back->setX(_magnify->width() / 2);
    _cross->moveTo(_back->x() + _back->width() - 1.5 * _cross->width(), (_back->height() - _cross->height()) / 2);
    _magnify->setY((_back->height() - _magnify->height()) / 2);
    const auto offset = _config.labelOffset();
    _labelClip->moveTo(_magnify->x() + _magnify->width() + offset.x,
                       (_back->height() - _labelClip->height()) / 2 + offset.y);
    // The label and the number let clicks through to the back, which answers them when the whole
    // field is interactive.
    _labelClip->setMouseEnabled(false);
    _labelClip->setMouseChildren(false);
    _numClip->setMouseEnabled(false);
    _numClip->setMouseChildren(false);
    _listeners.listen(*_magnify, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(); });
    if (_config.fullInteractive())
        _listeners.listen(*_back, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(); });
    else
        _back->setMouseEnabled(false);
    _listeners.listen(*_cross, platform::InputEvents::CLICK, [this](platform::Event&) {
        // A standalone field clears itself and sends no event. Otherwise the texts stay as they
        // are and the listener decides what to do.
        if (_config.standalone()) {
            setLabel("");
            setNum("");
            return;
        }
        UIEvent event(UIEvent::CANCELLED);
        dispatchEvent(event);
    });
    setLabel(_label);
    setNum(_num);
}

// Sends the stored text, not the one displayed, so a field showing its default text reports an
// empty string.
void InputFrame::tapped()
{
    UIEvent event(UIEvent::TAPPED, false, false, _label);
    dispatchEvent(event);
}

void InputFrame::setLabel(const std::string& text)
{
    _label = text;
    if (_labelText)
        _labelText->setText(text.empty() ? _config.defaultText() : text);
    arrange();
}

void InputFrame::setNum(const std::string& text)
{
    _num = text;
    if (_numText)
        _numText->setText(text);
    // The cross shows only while there is a number. Its place stays reserved when hidden, since
    // arrange() measures from it either way.
    if (_cross)
        _cross->setVisible(!text.empty());
    arrange();
}

// Reads the box, so for an empty label this gives the default text.
std::string InputFrame::label() const { return _labelText ? _labelText->text() : ""; }
std::string InputFrame::num() const { return _numText ? _numText->text() : ""; }
bool InputFrame::crossVisible() const { return _cross && _cross->visible(); }

// Sets the number against the cross and gives the label what is left: a cross at 375, a number 40
// wide and an offset of 5 put the number at 330, and a label at 60 gets 270. The label never gets
// less than 10. Setters called before init() end at the check.
void InputFrame::arrange()
{
    if (!_inited || !_numClip || !_cross)
        return;
    _numClip->moveTo(_cross->x() - _numClip->width() - _config.crossOffset(), (_back->height() - _numClip->height()) / 2);
    if (_labelText)
        _labelText->setWidth(std::max(10.0, _numClip->x() - _labelClip->x()));
}

} // namespace qv::ebook
