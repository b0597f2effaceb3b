/*
 * Fills a feedback panel after an answer, choosing texts and layout by two flags, correct and
 * complete; a wrong answer that is not complete gets the second-chance text. Apart from
 * dynamicDisplay, the layouts send the panel to a frame first, then look up its fields by name and
 * fill, hide or move them. Answers for several boxes arrive as one text split at "@".
 * dynamicDisplay adds its own rows to the container from a template, such as genDisplayFormatFlexi
 * builds, and cleanupFeedbackGraphics takes added children away again.
 */
#include "problemtypes/PSDisplay.h"

#include <algorithm>

#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/FeedbackParseCustFB.h"
#include "problemtypes/PSUtility.h"

namespace qv {

namespace {

// The catalogue breaks some second-chance texts for a wider field than the
// card's; there the break left a short line between wrapped ones. The words
// wrap by themselves instead.
std::string secondChanceText()
{
    std::string text(UIMessages::getSecondChanceText());
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

using platform::Clip;
using platform::TextBox;

namespace {

// Gives null for a null holder. The helpers below accept null, so a lookup can be passed straight
// to them without a test.
std::shared_ptr<TextBox> field(const std::shared_ptr<platform::Container>& holder, const std::string& name)
{
    return holder ? holder->childAs<TextBox>(name) : nullptr;
}

void setText(const std::shared_ptr<TextBox>& f, const std::string& text)
{
    if (f)
        f->setText(text);
}

void setVisible(const std::shared_ptr<platform::DisplayItem>& item, bool on)
{
    if (item)
        item->setVisible(on);
}

void lines(const std::shared_ptr<TextBox>& f, bool multi, bool wrap)
{
    if (!f)
        return;
    f->setMultiline(multi);
    f->setWordWrap(wrap);
}

// Makes boxes readable: 3@4 with the separator ", " becomes "3, 4".
std::string joined(const std::string& text, const std::string& separator)
{
    return PSUtility::join(PSUtility::split(text, "@"), separator);
}

// The common body of displayGeneral and displayCustomText. setLines tells whether the code sets
// the fields' line and wrap modes or leaves them as they are.
void general(const std::shared_ptr<Clip>& panel, const std::string& frame, const std::string& answer,
    const std::string& correctText, bool correct, bool complete, const std::string& separator, bool setLines)
{
    if (!panel)
        return;
    // The frame change comes before the lookups, so that the fields found belong to the new frame.
    PSDisplay::showFrame(panel, frame);
    auto content2 = field(panel, "content2");
    auto correctAnswer = field(panel, "correctAnswer");
    auto totalScore = field(panel, "totalScore");
    // Both fields go back to fixed places first. adjustFBSpacing moves them relative to where they
    // stand, so without this reset they would drift with each correct answer on the same panel.
    if (content2)
        content2->setY(0);
    if (totalScore)
        totalScore->setY(62);
    setText(correctAnswer, "");
    std::string a = joined(answer, separator);
    std::string c = joined(correctText, separator);
    setText(content2, PSDisplay::getAnswerString(correct, complete, a, c));
    setVisible(totalScore, complete);
    setVisible(correctAnswer, !correct);
    if (!correct && !complete) {
        if (setLines)
            lines(correctAnswer, true, true);
        // At this point content2 holds the second-chance text from getAnswerString. It has to be
        // copied across before content2 is overwritten with the student's answer.
        setText(correctAnswer, content2 ? content2->text() : std::string());
        if (setLines)
            lines(content2, false, false);
        setText(content2, std::string(UIMessages::TEXT_YOUR_ANSWER_WAS) + a + ".");
        PSUtility::autosizeFeedback(content2);
    } else if (!correct) {
        if (setLines) {
            lines(content2, false, false);
            lines(correctAnswer, false, false);
        }
        // Replaces the two-line text set above: the student's answer and the correct one now sit
        // in separate fields, each sized after its text is in place.
        setText(content2, std::string(UIMessages::TEXT_YOUR_ANSWER) + a);
        setText(correctAnswer, std::string(UIMessages::TEXT_CORRECT_ANSWER) + c);
        PSUtility::autosizeFeedback(content2);
        PSUtility::autosizeFeedback(correctAnswer);
    } else {
        if (content2)
            content2->appendText(".");
        if (setLines)
            lines(content2, true, true);
        PSDisplay::adjustFBSpacing(content2, totalScore);
    }
    // Where the design sets the correct answer lower than the score's place,
    // the score goes below it rather than over it.
    if (totalScore && correctAnswer && totalScore->visible() && correctAnswer->visible() &&
        totalScore->y() < correctAnswer->y() + correctAnswer->height())
        totalScore->setY(correctAnswer->y() + correctAnswer->height());
}

} // namespace

// Callers look up the frame's fields straight afterwards, so the frame is constructed here and not
// left for later. Nothing is constructed when gotoAndStop reports failure.
void PSDisplay::showFrame(const std::shared_ptr<Clip>& clip, const std::string& frame)
{
    if (clip && clip->gotoAndStop(frame))
        clip->constructFrame();
}

void PSDisplay::showFrame(const std::shared_ptr<Clip>& clip, int frame)
{
    if (clip && clip->gotoAndStop(frame))
        clip->constructFrame();
}

// correct is tested first, so a correct answer gets the same text whether or not complete is set.
// The second-chance text leaves out both the answer and the solution; the solution appears only
// once complete is set.
std::string PSDisplay::getAnswerString(bool correct, bool complete, const std::string& answer,
    const std::string& correctText)
{
    if (correct)
        return std::string(UIMessages::TEXT_YEP_CORRECT) + answer;
    if (!complete)
        return secondChanceText();
    return std::string(UIMessages::TEXT_YOUR_ANSWER) + answer + "\n" + std::string(UIMessages::TEXT_CORRECT_ANSWER)
        + correctText;
}

std::string PSDisplay::pickHeaderText(bool complete, bool correct)
{
    if (correct)
        return std::string(UIMessages::TEXT_YEP_CORRECT);
    return std::string(complete ? UIMessages::TEXT_YOUR_ANSWER : UIMessages::TEXT_YOUR_ANSWER_WAS);
}

// Missing values are left blank: index 2 of the values 1, 2, 3 gives "(3,)".
std::string PSDisplay::getCoordString(const Parts& values, size_t index)
{
    auto at = [&](size_t i) { return i < values.size() ? values[i] : std::string(); };
    return "(" + at(index) + "," + at(index + 1) + ")";
}

// Draws a short answer and the score closer together; text 30 or more high is left alone. With the
// places that general sets, content2 goes from 0 to 15 and totalScore from 62 to 47. The shift
// adds up over calls, so callers must reset the places first.
void PSDisplay::adjustFBSpacing(const std::shared_ptr<TextBox>& answerField, const std::shared_ptr<TextBox>& scoreField)
{
    if (!answerField || !scoreField || answerField->textHeight() >= 30)
        return;
    answerField->setY(answerField->y() + 15);
    scoreField->setY(scoreField->y() - 15);
}

void PSDisplay::displayGeneral(const std::shared_ptr<Clip>& panel, const std::string& answer,
    const std::string& correctText, bool correct, bool complete, const std::string& separator)
{
    general(panel, "GENERAL", answer, correctText, correct, complete, separator, true);
}

void PSDisplay::displayCustomText(const std::shared_ptr<Clip>& panel, const std::string& answer,
    const std::string& correctText, bool correct, bool complete, const std::string& separator)
{
    general(panel, "GENERAL2", answer, correctText, correct, complete, separator, false);
}

void PSDisplay::displayCoordinatePairs(const std::shared_ptr<Clip>& panel, const std::string& answer,
    const Parts& expected, bool correct, bool complete)
{
    if (!panel)
        return;
    PSDisplay::showFrame(panel, "GENERAL2");
    Parts parts = PSUtility::split(answer, "@");
    std::string answerLine, correctLine;
    // Even positions are x and odd ones y, so 1@2@3@4 becomes "x=1, y=2 and x=3, y=4". The
    // student's parts set the length of both lines; an expected value that is missing is shown as
    // blank.
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string e = i < expected.size() ? expected[i] : std::string();
        if (i % 2 == 0) {
            answerLine += "x=" + parts[i] + ", ";
            correctLine += "x=" + e + ", ";
        } else if (i + 1 < parts.size()) {
            answerLine += "y=" + parts[i] + " and ";
            correctLine += "y=" + e + " and ";
        } else {
            answerLine += "y=" + parts[i];
            correctLine += "y=" + e;
        }
    }
    auto content2 = field(panel, "content2");
    auto correctAnswer = field(panel, "correctAnswer");
    setVisible(field(panel, "totalScore"), complete);
    // Cleared because the two outcomes other than the second chance write everything into
    // content2, and a text from an earlier attempt would otherwise remain.
    setText(correctAnswer, "");
    if (correct) {
        setText(content2, getAnswerString(true, complete, answerLine + ".\n", correctLine));
        lines(content2, true, true);
    } else if (!complete) {
        lines(content2, false, false);
        setText(content2, std::string(UIMessages::TEXT_YOUR_ANSWER_WAS) + answerLine + ".");
        PSUtility::autosizeFeedback(content2);
        lines(correctAnswer, true, true);
        setText(correctAnswer, secondChanceText());
    } else {
        lines(content2, true, false);
        setText(content2, getAnswerString(false, true, answerLine, correctLine));
        PSUtility::autosizeFeedback(content2);
    }
}

// The number of "@" parts in correctText decides how many numbered fields are switched: 3@4
// reaches c1, c2, corrSym1 and corrSym2.
void PSDisplay::toggleVisibilityCorrDisplay(bool visible, const std::shared_ptr<Clip>& panel,
    const std::string& correctText)
{
    if (!panel)
        return;
    setVisible(panel->childByName("correctAnswer"), visible);
    size_t n = PSUtility::split(correctText, "@").size();
    for (size_t i = 1; i <= n; ++i) {
        setVisible(panel->childByName("c" + std::to_string(i)), visible);
        setVisible(panel->childByName("corrSym" + std::to_string(i)), visible);
    }
}

// Spreads the parts over numbered fields, counting from 1: the answer goes to u1, u2 and so on,
// the solution to c1, c2 and so on.
void PSDisplay::displayItemPart(const std::shared_ptr<Clip>& panel, const std::string& frame,
    const std::string& answer, const std::string& correctText, bool correct, bool complete)
{
    if (!panel)
        return;
    Parts answerParts = PSUtility::split(answer, "@");
    Parts correctParts = PSUtility::split(correctText, "@");
    auto fill = [&](const char* prefix, const Parts& parts) {
        for (size_t i = 0; i < parts.size(); ++i)
            setText(field(panel, prefix + std::to_string(i + 1)), parts[i]);
    };
    if (!correct && !complete) {
        PSDisplay::showFrame(panel, frame);
        setText(field(panel, "content2"), std::string(UIMessages::TEXT_YOUR_ANSWER_WAS));
        setText(field(panel, "correctAnswer"), secondChanceText());
        fill("u", answerParts);
        // The fields for the solution are hidden, so that the second attempt does not start with
        // the answer in view.
        for (size_t i = 1; i <= correctParts.size(); ++i)
            setVisible(panel->childByName("c" + std::to_string(i)), false);
    } else if (!correct) {
        PSDisplay::showFrame(panel, frame);
        fill("u", answerParts);
        fill("c", correctParts);
    } else if (complete) {
        PSDisplay::showFrame(panel, frame);
        setText(field(panel, "content2"), std::string(UIMessages::TEXT_YEP_CORRECT));
        fill("u", answerParts);
        toggleVisibilityCorrDisplay(false, panel, correctText);
    }
    setVisible(panel->childByName("totalScore"), complete);
}

// Each side is filled by its own count, so the answer and the solution may have different numbers
// of parts. Score and visibility are left as they are.
void PSDisplay::displayItemPartUneven(const std::shared_ptr<Clip>& panel, const std::string& frame,
    const std::string& answer, const std::string& correctText)
{
    if (!panel)
        return;
    PSDisplay::showFrame(panel, frame);
    Parts a = PSUtility::split(answer, "@"), c = PSUtility::split(correctText, "@");
    for (size_t i = 0; i < a.size(); ++i)
        setText(field(panel, "u" + std::to_string(i + 1)), a[i]);
    for (size_t i = 0; i < c.size(); ++i)
        setText(field(panel, "c" + std::to_string(i + 1)), c[i]);
}

void PSDisplay::displayContainerItemPart(const std::shared_ptr<Clip>& panel, const std::string& frame,
    const std::string& containerFrame, const std::string& answer, const std::string& correctText)
{
    if (!panel)
        return;
    PSDisplay::showFrame(panel, frame);
    auto container = panel->childAs<Clip>("container");
    if (!container)
        return;
    // The container is taken from the panel's new frame and only then sent to its own frame; its
    // fields are looked up after both steps.
    PSDisplay::showFrame(container, containerFrame);
    Parts a = PSUtility::split(answer, "@"), c = PSUtility::split(correctText, "@");
    // The solution's parts set the count: a missing answer part clears its field, and surplus
    // answer parts are not shown.
    for (size_t i = 0; i < c.size(); ++i) {
        setText(field(container, "u" + std::to_string(i + 1)), i < a.size() ? a[i] : std::string());
        setText(field(container, "c" + std::to_string(i + 1)), c[i]);
    }
}

void PSDisplay::displayRepeating(const std::shared_ptr<Clip>& panel, const std::string& frame,
    const std::string& answer, const std::string& correctText, bool correct, bool complete)
{
    if (!panel)
        return;
    PSDisplay::showFrame(panel, frame);
    auto totalScore = field(panel, "totalScore");
    auto container = panel->childAs<Clip>("container");
    // The score and the container return to their starting heights, because the correct case below
    // shifts both by 15.
    if (totalScore) {
        totalScore->setY(60.5);
        totalScore->setVisible(complete);
    }
    if (container)
        container->setY(0);
    Parts a = PSUtility::split(answer, "@"), c = PSUtility::split(correctText, "@");
    // Just the first part of each side is used. front() needs a non-empty list, so split has to
    // return at least one part even for an empty answer.
    setText(field(container, "u1"), a.front());
    if (!complete) {
        setVisible(panel->childByName("content"), true);
        setVisible(panel->childByName("content2"), false);
        setText(field(panel, "content"), pickHeaderText(complete, correct));
        setText(field(panel, "correctAnswer"), getAnswerString(correct, complete, answer, correctText));
        if (container)
            container->setX(306);
        setText(field(container, "c1"), "");
    } else if (!correct) {
        setText(field(container, "c1"), c.front());
    } else {
        setVisible(panel->childByName("content"), false);
        setVisible(panel->childByName("content2"), true);
        // The container moves down to 15 and the score up from 60.5 to 45.5, closing the gap left
        // by the emptied c1 and correctAnswer.
        if (container) {
            container->setX(330);
            container->setY(container->y() + 15);
        }
        setText(field(container, "c1"), "");
        setText(field(panel, "correctAnswer"), "");
        if (totalScore)
            totalScore->setY(totalScore->y() - 15);
    }
}

// Builds the feedback as rows of FeedbackParseCustFB: one for the student's answer and, when
// complete and wrong, a second for the solution. The rows are added to the container and stay
// there until removed, so a later call on the same panel would add to them.
void PSDisplay::dynamicDisplay(const std::shared_ptr<Clip>& panel, bool complete, bool correct,
    const std::string& answerTemplate, const Parts& answerValues, const Parts& correctValues,
    std::string correctTemplate, double size)
{
    if (!panel)
        return;
    // Without a template of its own, the solution is laid out like the answer.
    if (correctTemplate.empty())
        correctTemplate = answerTemplate;
    std::string header = pickHeaderText(complete, correct);
    platform::TextFormat format;
    format.font = FONT;
    format.size = size;
    format.color = 0x000000;
    format.bold = false;
    format.align = platform::TextAlign::Center;
    auto totalScore = field(panel, "totalScore");
    if (totalScore)
        totalScore->setY(60);
    std::string answerText = answerTemplate;
    // The full stop is left off when a solution row follows.
    if (correct || !complete)
        answerText += ".";
    auto container = panel->childAs<Clip>("container");
    if (!container)
        return;
    // This layout draws its own rows: the texts an earlier layout left on
    // the same card must not show under them.
    for (const char* name : {"content", "content2", "correctAnswer"})
        setText(field(panel, name), "");
    // Measured before the row is added, since a new child may change the container's width. A row
    // 200 wide in a container 300 wide is placed at x = 50.
    double width = container->width();
    auto first = std::make_shared<FeedbackParseCustFB>(header + answerText, answerValues, width, format);
    first->setX((width - first->width()) / 2);
    first->setY(first->y() + 4);
    container->addChild(first);
    auto c1 = field(container, "c1");
    setText(c1, "");
    setVisible(c1, !correct);
    if (!complete && c1) {
        // c1 carries the second-chance text below the row. When complete it stays empty, as the
        // solution gets a row instead.
        c1->setText(getAnswerString(correct, complete, PSUtility::join(answerValues, "@"),
            PSUtility::join(correctValues, "@")));
        c1->setMultiline(true);
        c1->setWordWrap(true);
        // Starts from the field's present format, so that nothing but the alignment changes.
        platform::TextFormat centred = c1->textFormat();
        centred.align = platform::TextAlign::Center;
        c1->setTextFormat(centred);
    }
    if (complete && !correct) {
        double again = container->width();
        auto second = std::make_shared<FeedbackParseCustFB>(
            std::string(UIMessages::TEXT_CORRECT_ANSWER) + correctTemplate, correctValues, again, format);
        second->setX((again - second->width()) / 2);
        // A row holding a fraction is taller than a line: the next starts below it.
        second->setY(first->y() + std::max(32.0, first->height()));
        container->addChild(second);
    }
    // A single low row is moved down by 12 and the score up from 60 to 48. With size 20, a row
    // under 40 high counts as low.
    if (complete && correct && first->height() < 2 * size) {
        first->setY(first->y() + 12);
        if (totalScore)
            totalScore->setY(totalScore->y() - 12);
    }
    // The score below the last row, never over it.
    if (totalScore && complete) {
        // The first row was added above, so the container has at least one child. The bounds are
        // taken in the panel's coordinates because totalScore's y is measured there.
        const auto last = container->childAt(container->numChildren() - 1);
        const double bottom = last ? last->bounds(panel.get()).bottom() : 0;
        if (totalScore->y() < bottom)
            totalScore->setY(bottom);
    }
    setVisible(totalScore, complete);
}

// Writes a template whose #Q[n] markers number the values from 1 on, running through all entries.
// The entries 3/4 and 5 give "#F[#Q[1]/#Q[2]]; #Q[3]". The values passed along with the template
// must follow the same count and order.
std::string PSDisplay::genDisplayFormatFlexi(const Parts& expected, bool coordinateMode)
{
    std::string out;
    int n = 1;
    int group = 0;
    auto q = [](int i) { return "#Q[" + std::to_string(i) + "]"; };
    for (const std::string& entry : expected) {
        std::string written;
        // Each "!" marks a value to go inside #R[...]: "!5" gives "#R[#Q[1]]", and "2!3" gives
        // "#Q[1]#R[#Q[2]]". A "/" is tested first, so it decides the form when an entry holds both
        // signs.
        size_t bangs = std::count(entry.begin(), entry.end(), '!');
        if (entry.find('/') != std::string::npos) {
            size_t pieces = PSUtility::split(entry, "/").size();
            if (pieces == 2) {
                written = "#F[" + q(n) + "/" + q(n + 1) + "]";
                n += 2;
            } else if (pieces == 3) {
                written = q(n) + "#F[" + q(n + 1) + "/" + q(n + 2) + "]";
                n += 3;
            }
        } else if (bangs == 1 && entry[0] == '!') {
            written = "#R[" + q(n) + "]";
            n += 1;
        } else if (bangs == 1) {
            written = q(n) + "#R[" + q(n + 1) + "]";
            n += 2;
        } else if (bangs == 0) {
            written = q(n);
            n += 1;
        }
        // Entries with more than three "/" pieces or, lacking a "/", more than one "!" produce
        // nothing. They use up no number and do not count as a group.
        if (written.empty())
            continue;
        ++group;
        // In coordinate mode the first group stands before the bracket and the next two inside it:
        // three plain entries give "#Q[1]; (#Q[2] , #Q[3])".
        if (coordinateMode && group == 2)
            out += written + " , ";
        else if (coordinateMode && group == 3)
            out += written + ")";
        else
            out += written + "; ";
        if (coordinateMode && group == 1)
            out += "(";
    }
    // Removes the "; " after the last entry. The size test covers an empty result, where the
    // subtraction would wrap around.
    if (!coordinateMode && out.size() >= 2)
        out.erase(out.size() - 2);
    return out;
}

void PSDisplay::cleanupFeedbackGraphics(const std::shared_ptr<Clip>& panel)
{
    if (!panel)
        return;
    auto container = panel->childAs<platform::Container>("container");
    if (!container)
        return;
    // Keeps the container's first two children and removes the others from the end, so the indexes
    // of those still to be removed do not shift.
    while (container->numChildren() > 2)
        container->removeChildAt(container->numChildren() - 1);
}

} // namespace qv
