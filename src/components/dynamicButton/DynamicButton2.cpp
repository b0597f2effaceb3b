/*
 * Drives a labelled design clip whose body frames are counted from f0, while shadow and outline
 * keep to frames 1 to 3. The constructor collects the parts and attaches the handlers; say and
 * longLayout size the label and the body, then adjustSize fits the other parts to that body.
 * Outside listeners are registered on the clip itself, so the pointer handlers here only change
 * the look.
 */
#include "components/dynamicButton/DynamicButton2.h"

#include <stdexcept>

#include "components/dynamicButton/LabelledButtonParts.h"

namespace qv {

using namespace labelledbutton;

DynamicButton2::DynamicButton2(std::shared_ptr<platform::Clip> clip) : B(std::move(clip))
{
    mc = requiredClip(*B, "mc_btn");
    mc->gotoAndStop(f0 + 1);
    sh = requiredClip(*B, "mc_shd");
    sh->gotoAndStop(1);
    sk = optionalClip(*B, "mc_stroke");
    if (sk) {
        _stroked = true;
        sk->setVisible(true);
        sk->gotoAndStop(1);
    }
    B->gotoAndStop(1);
    B->setButtonMode(true);
    B->setUseHandCursor(true);
    tf = requiredText(*B, "tf_label");
    tfx = tf->x();
    tfy = tf->y();
    labelColour = tf->defaultTextFormat().color.value_or(labelColour);
    inv = requiredItem(*B, "invsq");
    enableHandlers(true);
}

DynamicButton2::~DynamicButton2() = default;

DynamicButton2::LabelSize DynamicButton2::measureLabel() const
{
    return {tf->textWidth(), tf->textHeight()};
}

platform::Clip& DynamicButton2::outline() const
{
    if (!sk)
        throw std::logic_error("labelled button design: no clip child \"mc_stroke\"");
    return *sk;
}

void DynamicButton2::say(const std::string& text)
{
    bool multiline = text.find('\n') != std::string::npos;
    tf->setMultiline(multiline);
    tf->setText(text);
    LabelSize measured = measureLabel();
    double labelWidth = measured.width + 4;
    double labelHeight = measured.height + 4;
    tf->setSize(labelWidth, labelHeight);
    tf->moveTo(-4 - labelWidth / 2, -5.7 - labelHeight / 2);
    tfx = tf->x();
    tfy = tf->y();
    mc->setWidth(labelWidth + (multiline ? 30 : 40));
    mc->setHeight(labelHeight + (arrow != 0 ? 35.9 : 5.5));
    adjustSize();
}

void DynamicButton2::longLayout()
{
    platform::TextFormat format;
    format.size = 24;
    tf->setDefaultTextFormat(format);
    // The text is set to itself so that it takes on the new default format before it is measured.
    tf->setText(tf->text());
    // Measured again: the field sized for the smaller label would cut the larger one.
    LabelSize measured = measureLabel();
    double labelWidth = measured.width + 4;
    double labelHeight = measured.height + 4;
    tf->setSize(labelWidth, labelHeight);
    mc->setHeight(labelHeight + (arrow != 0 ? 24 : 5.5));
    mc->setWidth(labelWidth + 60);
    tf->moveTo(-12 - labelWidth / 2, -labelHeight / 2);
    tfx = tf->x();
    tfy = tf->y();
    adjustSize();
}

void DynamicButton2::adjustSize()
{
    double bodyWidth = mc->width();
    double bodyHeight = mc->height();
    if (_stroked && sk) {
        sk->setWidth(bodyWidth - 5);
        sk->setHeight(bodyHeight - 4);
    }
    sh->setWidth(bodyWidth);
    sh->setHeight(bodyHeight + (arrow != 0 ? 4 : -2.5));
    inv->setWidth(bodyWidth + 12);
    inv->setHeight(bodyHeight + (arrow != 0 ? 17 : -4));
    // Sizing also shows the clip, so giving a hidden button a label makes it visible.
    B->setVisible(true);
}

void DynamicButton2::dye(const ColorData& color)
{
    colorData = color;
    auto filter = color.getFilterData();
    mc->setFilters({filter});
    labelFollowsDye(*mc, *tf, labelColour, *filter);
}

void DynamicButton2::stroke(bool on)
{
    // Throws before the flag changes when the design has no outline; switching off does not need
    // one.
    if (on)
        outline().setVisible(true);
    _stroked = on;
}

void DynamicButton2::removeStroke()
{
    outline().setVisible(false);
}

void DynamicButton2::vivid(bool on)
{
    viv = on;
    // The body's up, hover and pressed frames are f0 plus 1, 2 and 3, so on gives 4, 5, 6 and off
    // gives 1, 2, 3.
    f0 = on ? 3 : 0;
    mc->gotoAndStop(f0 + 1);
}

void DynamicButton2::enable(bool on)
{
    isEnabled = on;
    mc->setEnabled(on);
    B->setMouseEnabled(on);
    B->setMouseChildren(on);
    enableHandlers(on);
    B->setFilters({ColorData(0, 0, 0, on ? 0 : -100).getFilterData()});
}

IDynamicButton::ListenerId DynamicButton2::addEventListener(const std::string& type, Listener listener,
                                                            bool useCapture, int priority, const void* owner)
{
    // The listener belongs to the clip, so taking the pointer handlers off leaves it in place.
    return B->addEventListener(type, std::move(listener), useCapture, priority, owner);
}

void DynamicButton2::removeEventListener(ListenerId id)
{
    B->removeEventListener(id);
}

void DynamicButton2::enableHandlers(bool on)
{
    if (!on) {
        _handlers.detach();
        return;
    }
    _handlers.attach(*B, {[this] { onpress(); }, [this] { onrelease(); }, [this] { onhover(); },
                          [this] { onunhover(); }});
}

// The body gets a frame of its own because f0 applies to it alone: pressed while vivid, it shows 6
// and the other parts show 3.
void DynamicButton2::partsToFrame(int bodyFrame, int partFrame)
{
    mc->gotoAndStop(bodyFrame);
    sh->gotoAndStop(partFrame);
    if (_stroked && sk)
        sk->gotoAndStop(partFrame);
}

void DynamicButton2::onhover()
{
    partsToFrame(f0 + 2, 2);
}

void DynamicButton2::onunhover()
{
    partsToFrame(f0 + 1, 1);
}

void DynamicButton2::onpress()
{
    partsToFrame(f0 + 3, 3);
    // Shifts from the position the last layout stored, which onrelease restores.
    tf->moveTo(tfx - 2, tfy + 2);
}

void DynamicButton2::onrelease()
{
    partsToFrame(f0 + 1, 1);
    tf->moveTo(tfx, tfy);
}

} // namespace qv
