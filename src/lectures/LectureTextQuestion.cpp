/*
 * Runs a typed lecture question from finding its inputs to its single verdict. start() prepares
 * lengths, focus and listeners; after that each change is compared with the expected length for
 * its input, and a full input moves the question on or has it judged. Faux inputs and native text
 * fields take separate handlers that meet in fullInput. Both rely on the record shared with
 * LectureUtility and on its choice of input mode, so the record must be extracted before the
 * question is constructed.
 */
#include "lectures/LectureTextQuestion.h"

#include <cctype>

#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "lectures/LC.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {
// The number in a name such as input3, or 0 when there is none. At most three digits are read:
// input999 gives 999, input1000 gives 0, which also keeps stoi within range.
int numberAfterInput(const std::string& name)
{
    if (name.rfind("input", 0) != 0 || name.size() == 5)
        return 0;
    for (size_t i = 5; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
    return name.size() < 9 ? std::stoi(name.substr(5)) : 0;
}

// Works byte by byte and leaves the text as it is for other modes. The unsigned char cast is
// needed because toupper and tolower are undefined for negative values.
std::string convertCase(const std::string& text, int mode)
{
    std::string out = text;
    if (mode == LC::UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (mode == LC::LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Counts decoded characters, not bytes: é takes two bytes in UTF-8 but fills one place of an
// expected length.
int length(const std::string& text) { return int(platform::Utf8::decode(text).size()); }
} // namespace

LectureTextQuestion::LectureTextQuestion(std::shared_ptr<Clip> clip)
    : mainMovie(std::move(clip)), problemInfo(LectureUtility::getProblemData())
{
}

LectureTextQuestion::~LectureTextQuestion() = default;

// The order matters. Discovery sets the input mode that the later steps ask for, own lengths must
// be in the record before the family prepares its inputs, and the faux inputs must exist before
// addUserEvents can listen to them.
void LectureTextQuestion::start()
{
    discoverInputs();
    applyOwnCursorArray();
    prepareInputs();
    focusFirst();
    addUserEvents(true);
    wireJudging();
    settings();
}

void LectureTextQuestion::processAnswer()
{
    if (_judged)
        return;
    // Set before the inputs stop, so that a change event raised while stopping or judging is
    // ignored by the handlers.
    _judged = true;
    stopInputs();
    verdictOnce();
}

void LectureTextQuestion::discoverInputs() { textCount = LectureUtility::getTextCount(mainMovie); }

void LectureTextQuestion::applyOwnCursorArray()
{
    if (auto own = ownCursorArray(); own && problemInfo) {
        problemInfo->cursorArray = *own;
        // The custom type makes populateCursorArray leave these lengths alone.
        problemInfo->cursorType = LC::CURSOR_CUSTOM;
    }
}

void LectureTextQuestion::focusFirst()
{
    auto* stage = mainMovie->stage();
    if (!stage)
        return;
    if (LectureUtility::isUsingFauxInput())
        stage->setFocus(nullptr);
    else if (auto first = mainMovie->childByName("input1"))
        stage->setFocus(first.get());
}


void LectureTextQuestion::addUserEvents(bool on)
{
    // Dropping the old listeners first keeps a repeated call from handling one change twice.
    _inputs.clear();
    if (LectureUtility::isUsingFauxInput()) {
        if (!on)
            return;
        if (auto* faux = LectureUtility::fauxTextInputs())
            _inputs.listen(*faux, FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) {
                // Fetched again at each key press, because initFauxInputs may have replaced the
                // object.
                if (auto* faux = LectureUtility::fauxTextInputs())
                    if (auto* props = faux->getActiveInputProperties())
                        handleFauxTextChangeEvent(*props, false);
            });
        return;
    }
    for (const auto& field : LectureUtility::getTextCountFields()) {
        if (on) {
            TextBox* raw = field.get();
            _inputs.listen(*field, platform::TextBoxEvents::CHANGE,
                           [this, raw](platform::Event&) { handleTextChangeEvent(*raw); });
        } else {
            field->setType(platform::TextBoxType::Dynamic);
            field->setSelectable(false);
        }
    }
}

void LectureTextQuestion::setUpperCase(bool capitalsOnlyLetters, bool letters)
{
    if (problemInfo)
        problemInfo->caseConvert = LC::UPPERCASE;
    if (!LectureUtility::isUsingFauxInput() || !letters)
        return;
    if (auto* faux = LectureUtility::fauxTextInputs())
        faux->enableASI(capitalsOnlyLetters);
}

std::vector<std::string> LectureTextQuestion::typedTexts() const
{
    std::vector<std::string> out;
    for (int n = 1; n <= textCount; ++n)
        out.push_back(LectureUtility::inputText(*mainMovie, n));
    return out;
}

void LectureTextQuestion::handleFauxTextChangeEvent(FauxTextInputProperties&, bool fromKeypad)
{
    auto* faux = LectureUtility::fauxTextInputs();
    if (_judged || !faux || !problemInfo)
        return;
    if (auto keypad = fromKeypad && _keypad ? _keypad() : nullptr) {
        if (keypad->isDeleteKey())
            faux->processKeyChar("", 46);
        else if (keypad->isTabKey())
            faux->processKeyChar("", 9);
        else
            faux->processKeyChar(convertCase(keypad->getLastKeyCode(), problemInfo->caseConvert));
        // Typing the key can raise the key press event, which may run this method again, judge the
        // question and clear the faux inputs. The earlier pointer may then be stale, so it is
        // fetched anew.
        faux = LectureUtility::fauxTextInputs();
        if (_judged || !faux)
            return;
    }
    int index = faux->getActiveIndex();
    if (index < 0)
        return;
    int n = index + 1;
    const auto& cursor = problemInfo->cursorArray;
    if (size_t(index) >= cursor.size() || length(faux->getTextByIndex(index)) != cursor[size_t(index)])
        return;
    fullInput(n, true);
}

void LectureTextQuestion::handleTextChangeEvent(TextBox& field)
{
    if (_judged || !problemInfo)
        return;
    std::string converted = convertCase(field.text(), problemInfo->caseConvert);
    // Written back only when it differs, so a change event raised by setText finds nothing more to
    // convert.
    if (converted != field.text())
        field.setText(converted);
    int n = numberAfterInput(field.name());
    const auto& cursor = problemInfo->cursorArray;
    if (n < 1 || size_t(n - 1) >= cursor.size() || length(field.text()) != cursor[size_t(n - 1)])
        return;
    fullInput(n, false);
}

// Needs a record, which both handlers check beforehand. The search begins at input 1, not after
// the current input: with 1 and 3 filled, it goes back to 2.
void LectureTextQuestion::fullInput(int, bool faux)
{
    int next = LectureUtility::nextEmptyTextID(*mainMovie, textCount, problemInfo->cursorArray);
    if (next < 0) {
        // A native input that fills the last empty one judges in both families.
        if (judgesWhenFull() || !faux)
            processAnswer();
        return;
    }
    std::string name = "input" + std::to_string(next);
    if (faux) {
        if (auto* inputs = LectureUtility::fauxTextInputs())
            inputs->manualSelect(next - 1);
    } else if (auto* stage = mainMovie->stage()) {
        if (auto field = mainMovie->childByName(name))
            stage->setFocus(field.get());
    }
    // Set before the event is sent, so that listeners read the new input's name.
    problemInfo->currentInput = name;
    problemInfo->sendNextInputEvent();
}

// Has no guard of its own; processAnswer supplies the one that keeps a question from being judged
// twice.
void LectureTextQuestion::verdictOnce()
{
    bool verdict = checkAnswer();
    LectureUtility::playSoundResponse(verdict);
}

} // namespace qv
