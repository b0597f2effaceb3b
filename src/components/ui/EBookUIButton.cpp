/*
 * Adapts DynamicButton2 to several button skins, mostly by setting scale-9 grids on its parts in
 * the constructors. The two arrow buttons share their layout and differ in the sign of arrow; they
 * also centre the word again after each say. The static button replaces the base say altogether
 * and measures its width by mc alone.
 */
#include "components/ui/EBookUIButton.h"

#include "components/dynamicButton/ScaleGrids.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

namespace {

// The y that puts the word in the middle of the body.
double middleFor(const platform::TextBox& word, const platform::Clip& body, const platform::DisplayItem* space)
{
    const auto b = body.bounds(space);
    // A body at y 10 with height 40 and a word 20 high gives 10 + (40 - 20) / 2 = 20.
    return b.y + (b.height - word.height()) / 2;
}

} // namespace

EBookUIButton::EBookUIButton(std::shared_ptr<platform::Clip> clip) : DynamicButton2(std::move(clip))
{
    outline().setScale9Grid(ScaleGrids::DEFAULT);
    mc->setScale9Grid(ScaleGrids::DEFAULT);
    sh->setScale9Grid(ScaleGrids::DEFAULT);
}

EBookUIButtonLeftArrow::EBookUIButtonLeftArrow(std::shared_ptr<platform::Clip> clip) : DynamicButton2(std::move(clip))
{
    arrow = -1;
    // This part may be absent from a clip, so it is tested; mc and sh are required.
    if (sk)
        sk->setScale9Grid(GRID);
    mc->setScale9Grid(GRID);
    sh->setScale9Grid(GRID);
}

EBookUIButtonRightArrow::EBookUIButtonRightArrow(std::shared_ptr<platform::Clip> clip)
    : DynamicButton2(std::move(clip))
{
    arrow = 1;
    if (sk)
        sk->setScale9Grid(GRID);
    mc->setScale9Grid(GRID);
    sh->setScale9Grid(GRID);
}

void EBookUIButtonLeftArrow::say(const std::string& text)
{
    DynamicButton2::say(text);
    // The base call comes first, so the height is measured after it has handled the new text. Body
    // bounds are taken in the clip's coordinates.
    tf->setY(middleFor(*tf, *mc, clip().get()));
    tfy = tf->y();
}

void EBookUIButtonRightArrow::say(const std::string& text)
{
    DynamicButton2::say(text);
    tf->setY(middleFor(*tf, *mc, clip().get()));
    // Keeps the stored position equal to the one just set.
    tfy = tf->y();
}

EBookUIButtonStatic::EBookUIButtonStatic(std::shared_ptr<platform::Clip> clip) : DynamicButton2(std::move(clip)) {}

void EBookUIButtonStatic::say(const std::string& text)
{
    // Line breaks are allowed only when the text contains one, and the mode is set before the
    // text.
    tf->setMultiline(text.find('\n') != std::string::npos);
    tf->setText(text);
}

void EBookUIButtonStatic::enable(bool on)
{
    DynamicButton2::enable(on);
    B->setUseHandCursor(on);
    B->setButtonMode(on);
}

double EBookUIButtonStatic::width() const
{
    return mc->width();
}

} // namespace qv
