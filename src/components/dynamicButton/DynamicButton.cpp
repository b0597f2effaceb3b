/*
 * Stretches a design's parts around a label and turns pointer events into frames, small shifts and
 * a click. The constructor finds the parts and enables the button, say sizes them from the
 * measured text, and the pointer hooks switch body and shadow between their frames. The rest
 * positions of label and outline are stored apart from the live ones, so a press can shift both
 * and a release can put them back.
 */
#include "components/dynamicButton/DynamicButton.h"

#include "components/dynamicButton/LabelledButtonParts.h"

namespace qv {

using namespace labelledbutton;

// A design that lacks a required part throws here. The outline alone may be missing, which is why
// strokeMC is tested before each use.
DynamicButton::DynamicButton(std::shared_ptr<platform::Clip> clip, std::optional<platform::Rect> grid,
                             bool keepHeight)
    : assetMC(std::move(clip)), keepHeight(keepHeight)
{
    platform::Rect sliceGrid = grid.value_or(ScaleGrids::DEFAULT);
    btnMC = requiredClip(*assetMC, "mc_btn");
    btnMC->gotoAndStop(1);
    btnMC->setScale9Grid(sliceGrid);
    shadowMC = requiredClip(*assetMC, "mc_shd");
    shadowMC->setScale9Grid(sliceGrid);
    shadowMC->gotoAndStop(1);
    assetMC->gotoAndStop(1);
    assetMC->setButtonMode(true);
    assetMC->setUseHandCursor(true);
    txtFld = requiredText(*assetMC, "tf_label");
    txtFldX = txtFld->x();
    txtFldY = txtFld->y();
    labelColour = txtFld->defaultTextFormat().color.value_or(labelColour);
    txtDY = 0;
    strokeMC = optionalClip(*assetMC, "mc_stroke");
    if (strokeMC) {
        strokeMC->setVisible(false);
        rememberStrokeHome();
    }
    invisiBtn = requiredItem(*assetMC, "invsq");
    // During construction this reaches the class's own enableHandlers, not a subclass's. The hooks
    // it attaches make their virtual calls when they fire, so overrides of onPress and the others
    // still take effect.
    enable(true);
}

DynamicButton::~DynamicButton() = default;

void DynamicButton::dye(const ColorData& color)
{
    colorData = color;
    auto filter = color.getFilterData();
    btnMC->setFilters({filter});
    // The ink is chosen from the design's colour each time, so a second dye does not build on the
    // first one's choice.
    labelFollowsDye(*btnMC, *txtFld, labelColour, *filter);
}

void DynamicButton::setSmallFont()
{
    fontSize(18);
}

void DynamicButton::fontSize(double size)
{
    platform::TextFormat format;
    format.size = size;
    txtFld->setDefaultTextFormat(format);
}

DynamicButton::LabelSize DynamicButton::measureLabel() const
{
    return {txtFld->textWidth(), txtFld->textHeight()};
}

// A label measured at 100 by 20 gives a field 104 wide starting at x -52, a body and shadow 144
// wide and a hit area 156 wide. Unless keepHeight is set, the field's 25 then gives heights of
// 29.4 for the body, 25.35 for the shadow and 33.6 for the hit area.
void DynamicButton::say(const std::string& text)
{
    txtFld->setText(text);
    LabelSize measured = measureLabel();
    double labelWidth = measured.width + 4;
    txtFld->setWidth(labelWidth);
    txtFld->setX(-labelWidth / 2);
    // Press and release place the label from this x, so it has to follow each new centring.
    txtFldX = txtFld->x();
    double bodyWidth = labelWidth + 40;
    btnMC->setWidth(bodyWidth);
    shadowMC->setWidth(bodyWidth);
    invisiBtn->setWidth(bodyWidth + 12);
    double labelHeight = measured.height + 5;
    txtFld->setHeight(labelHeight);
    if (strokeMC) {
        // The outline follows the body's height as it was before this label.
        strokeMC->setWidth(bodyWidth - 5);
        strokeMC->setHeight(btnMC->height() - 4);
        rememberStrokeHome();
    }
    if (!keepHeight) {
        btnMC->setHeight(labelHeight + 4.4);
        shadowMC->setHeight(labelHeight + 0.35);
        invisiBtn->setHeight(labelHeight + 8.6);
    }
}

void DynamicButton::setButtonWidth(double w)
{
    btnMC->setWidth(w);
    shadowMC->setWidth(w);
    invisiBtn->setWidth(w + 12);
    if (strokeMC) {
        strokeMC->setWidth(w - 5);
        strokeMC->setHeight(btnMC->height() - 4);
        rememberStrokeHome();
    }
}

double DynamicButton::buttonWidth() const
{
    return btnMC->width();
}

void DynamicButton::labelOffsetY(double dy)
{
    // Kept apart from txtFldY, so a later offset replaces the earlier one instead of adding to it.
    txtDY = dy;
    txtFld->setY(txtFldY + dy);
}

void DynamicButton::enable(bool on)
{
    isEnabled = on;
    setEnabledFlag(*invisiBtn, on);
    enableHandlers(on);
    assetMC->setFilters({ColorData(0, 0, 0, on ? 0 : -100).getFilterData()});
}

void DynamicButton::exit()
{
    enableHandlers(false);
}

void DynamicButton::removeStroke()
{
    if (strokeMC)
        strokeMC->setVisible(false);
}

void DynamicButton::restoreStroke()
{
    if (strokeMC)
        strokeMC->setVisible(true);
}

void DynamicButton::enableHandlers(bool on)
{
    if (!on) {
        _handlers.detach();
        return;
    }
    _handlers.attach(*assetMC, {[this] { onPress(); }, [this] { onRelease(); }, [this] { onOver(); },
                                [this] { onOut(); }});
}

void DynamicButton::onOver()
{
    if (!isEnabled)
        return;
    btnMC->gotoAndStop(2);
    shadowMC->gotoAndStop(2);
}

void DynamicButton::onOut()
{
    if (!isEnabled)
        return;
    btnMC->gotoAndStop(1);
    shadowMC->gotoAndStop(1);
    if (strokeMC)
        strokeMC->moveTo(strokeX, strokeY);
}

void DynamicButton::onPress()
{
    if (!isEnabled)
        return;
    btnMC->gotoAndStop(3);
    shadowMC->gotoAndStop(3);
    // Counted from the rest position and not from where the label stands, so repeated presses do
    // not add up.
    txtFld->moveTo(txtFldX - 2, txtFldY + txtDY + 2);
    if (strokeMC)
        strokeMC->moveTo(strokeX - 2, strokeY + 1);
}

void DynamicButton::onRelease()
{
    if (!isEnabled)
        return;
    // The body returns to the up frame even with the pointer still over it; the hover frame comes
    // back with the next over event.
    btnMC->gotoAndStop(1);
    shadowMC->gotoAndStop(1);
    txtFld->moveTo(txtFldX, txtFldY + txtDY);
    if (strokeMC)
        strokeMC->moveTo(strokeX, strokeY);
    // A listener may drop the last owner of this button (a closing popup).
    auto keep = weak_from_this().lock();
    // Sent last, when the parts are back at rest, so whatever a listener changes on the button is
    // not overwritten here.
    dispatch(EVENT_CLICK);
}

void DynamicButton::rememberStrokeHome()
{
    strokeX = strokeMC->x();
    strokeY = strokeMC->y();
}

} // namespace qv
