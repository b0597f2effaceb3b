/*
 * Runs a two-box repeating decimal and keeps a bar over its repeating digits. The live bar is made
 * once over box 1 and marked again from both boxes whenever typed text or a stored answer changes
 * them. The card gets bars of its own, one for the user's answer and one for the correct answer.
 */
#include "problemtypes/text/TXT_2INPUT_REPEATING.h"

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

// Places the bar at the field's x and 4 units above its top; the caller still has to add it to a
// container and mark it.
std::shared_ptr<TextFieldDecimalBar> barOver(const std::shared_ptr<TextBox>& field)
{
    auto bar = std::make_shared<TextFieldDecimalBar>(field);
    bar->setX(field->x());
    bar->setY(field->y() - 4);
    return bar;
}

} // namespace

void TXT_2INPUT_REPEATING::initConstructor()
{
    TXT_PARENT::initConstructor();
    attachBar();
}

// Runs at construction and on every enableInput, so it must bear repeating: the boxes are looked
// up afresh, but an existing bar is kept and only moved if its parent is another container.
void TXT_2INPUT_REPEATING::attachBar()
{
    box1TF = boxField(1);
    box2TF = boxField(2);
    for (const auto& box : {box1TF, box2TF}) {
        if (box)
            box->setRestrict(std::string("0-9."));
    }
    if (!box1TF)
        return;
    auto holder = userInput ? userInput->childAs<platform::Container>("textBox1") : nullptr;
    if (!decimalBar) {
        // The text is read before the bar is built and written back afterwards, so the box keeps
        // it whatever building the bar does to the field.
        std::string kept = box1TF->text();
        decimalBar = barOver(box1TF);
        box1TF->setText(kept);
    }
    if (holder && decimalBar->parent() != holder.get())
        holder->addChild(decimalBar);
}

void TXT_2INPUT_REPEATING::markFromBoxes()
{
    if (decimalBar)
        decimalBar->mark(box1TF ? box1TF->text() : std::string(), box2TF ? box2TF->text() : std::string());
}

void TXT_2INPUT_REPEATING::enableInput(bool on)
{
    TXT_PARENT::enableInput(on);
    attachBar();
}

void TXT_2INPUT_REPEATING::setBlankText()
{
    TXT_PARENT::setBlankText();
    if (decimalBar)
        decimalBar->clear();
}

void TXT_2INPUT_REPEATING::handleFauxTextChangeEvent()
{
    TXT_PARENT::handleFauxTextChangeEvent();
    markFromBoxes();
}

bool TXT_2INPUT_REPEATING::isMissingInput()
{
    // The repeating digits may be left out for a decimal that ends.
    return PSUtility::boxText(userInput, 1).empty();
}

int TXT_2INPUT_REPEATING::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), true, false) ? 1 : 0;
}

void TXT_2INPUT_REPEATING::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    TXT_PARENT::setUserAnswer(answer, working);
    // Must follow the base call, because the marks are taken from the text now in the boxes.
    markFromBoxes();
}

void TXT_2INPUT_REPEATING::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    if (!card)
        return;
    // The first frame is for a finished wrong answer, the one case where a correct answer bar is
    // also drawn below.
    std::string frame = !correct && complete ? std::string(PS::TXT_2INPUT_REPEATING) : "TXT2INRC";
    PSDisplay::displayRepeating(card, frame, answer, serializeCorrectAnswer(), correct, complete);
    cleanupFeedbackGraphics(card);
    auto container = card->childAs<Clip>("container");
    if (!container)
        return;
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    // An answer "0.16@6" puts 0.16 in u1 and marks 6 as repeating; without "@" there is no second
    // part and no bar.
    if (answer.find('@') != std::string::npos) {
        if (auto u1 = container->childAs<TextBox>("u1")) {
            userAnswerBar = barOver(u1);
            u1->setText(parts[0]);
            container->addChild(userAnswerBar);
            userAnswerBar->mark(parts[0], parts.size() > 1 ? parts[1] : std::string());
            if (correct || !complete)
                u1->appendText(" .");
        }
    }
    if (entries().size() > 1 && !correct && complete) {
        if (auto c1 = container->childAs<TextBox>("c1")) {
            correctAnswerBar = barOver(c1);
            c1->setText(entries()[0]);
            container->addChild(correctAnswerBar);
            correctAnswerBar->mark(entries()[0], entries()[1]);
        }
    }
}

} // namespace qv
