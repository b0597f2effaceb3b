/*
 * Drives one name tag: pointer events move the clip between its frames, and a release is passed on
 * as a click. The body carries either a tint or a solid colour, each call undoing the other. The
 * label is fitted afresh on every say, starting from geometry shared by all tags. A clip without a
 * body or label is accepted, and the calls that need them then do nothing.
 */
#include "components/unscroller/UnscrollerItem.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::InputEvents;

std::optional<UnscrollerItem::LabelBox>& UnscrollerItem::sharedLabelBox()
{
    static std::optional<LabelBox> box;
    return box;
}

UnscrollerItem::UnscrollerItem(std::shared_ptr<platform::Clip> tag) : asset(std::move(tag))
{
    asset->setMouseChildren(false);
    enable(true);
    frameMC = asset->childByName("frame");
    txtFld = asset->childAs<platform::TextBox>("tf_name");
    asset->gotoAndStop(1);
    installHandlers();
    // The first tag with a label fixes the box for the rest of the run; a format without a size
    // counts as 12 points.
    if (txtFld && !sharedLabelBox())
        sharedLabelBox() = LabelBox{txtFld->x(), txtFld->y(), txtFld->boxWidth(), txtFld->boxHeight(),
                                    txtFld->defaultTextFormat().size.value_or(12)};
}

UnscrollerItem::~UnscrollerItem()
{
    exit();
}

void UnscrollerItem::enable(bool on)
{
    asset->setUseHandCursor(on);
    asset->setButtonMode(on);
    asset->setEnabled(on);
    asset->setMouseEnabled(on);
}

void UnscrollerItem::dye(const ColorData& tint)
{
    colorData = tint;
    if (!frameMC)
        return;
    // The solid paint is removed before the filter goes on, or the tint would work on the painted
    // colour.
    frameMC->setColorTransform({});
    frameMC->setFilters({tint.getFilterData()});
}

void UnscrollerItem::flip(bool on)
{
    if (frameMC)
        frameMC->setScaleY(on ? -1 : 1);
}

void UnscrollerItem::paintFrame(uint32_t rgb)
{
    colorData.reset();
    if (!frameMC)
        return;
    frameMC->setFilters({});
    frameMC->setColorTransform(platform::ColorTransform::solid(rgb));
}

void UnscrollerItem::resetLabel()
{
    const LabelBox& box = *sharedLabelBox();
    txtFld->setAutoSize(platform::AutoSize::None);
    txtFld->moveTo(box.x, box.y);
    txtFld->setSize(box.width, box.height);
    platform::TextFormat format;
    format.size = box.size;
    txtFld->setDefaultTextFormat(format);
    txtFld->setText("");
}

void UnscrollerItem::say(const std::string& text)
{
    if (!txtFld || !sharedLabelBox())
        return;
    // A clip reused on another page may still carry a shrunken font and a moved, autosized box, so
    // fitting starts from the shared geometry again.
    resetLabel();
    const LabelBox& box = *sharedLabelBox();
    const std::string shown = text.empty() ? "student" : text;
    txtFld->setText(shown);
    if (txtFld->multiline())
        return;
    double size = box.size;
    // With a box 200 wide, the text shrinks while it measures 176 or more. It is set again after
    // each new format so that the next pass measures the smaller size.
    for (int i = 0; i < MAX_REDUCTIONS && txtFld->textWidth() >= box.width - LABEL_MARGIN; ++i) {
        // Never below the smallest size a text may take.
        if (size - 1 < QVUtils::MIN_FONT_SIZE)
            break;
        size -= 1;
        platform::TextFormat format;
        format.size = size;
        txtFld->setDefaultTextFormat(format);
        txtFld->setText(shown);
    }
    txtFld->setAutoSize(platform::AutoSize::Center);
    // Centres the fitted box in the shared one: at x 10 and width 200, a label 120 wide moves to
    // 50.
    txtFld->moveTo(box.x + (box.width - txtFld->boxWidth()) / 2, box.y + (box.height - txtFld->boxHeight()) / 2);
}

void UnscrollerItem::exit()
{
    _listeners.clear();
}

void UnscrollerItem::installHandlers()
{
    auto onFrame = [this](int frame) { return [this, frame](platform::Event&) { asset->gotoAndStop(frame); }; };
    _listeners.listen(*asset, InputEvents::POINTER_OVER, onFrame(2));
    _listeners.listen(*asset, InputEvents::POINTER_OUT, onFrame(1));
    _listeners.listen(*asset, InputEvents::POINTER_DOWN, onFrame(3));
    // The release reaches the pressed clip wherever the pointer is, so it also
    // stands for a release outside.
    _listeners.listen(*asset, InputEvents::POINTER_UP,
        [this](platform::Event&) {
            asset->gotoAndStop(1);
            // A click listener may rebuild the page and drop this tag, so the tag holds itself
            // until dispatch returns.
            auto keep = weak_from_this().lock();
            dispatch(EVENT_CLICK);
        });
}

} // namespace qv
