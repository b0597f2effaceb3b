/*
 * Holds the working state of the current lecture question and offers the helpers that questions
 * and the player share. Extracting a label stores the record; scanning a clip then fills in the
 * input mode and the input lists, from which the expected lengths and the faux inputs are built.
 * getTextCount must therefore come before populateCursorArray and initFauxInputs, and the lengths
 * before initFauxInputs, which passes them on. At the end playSoundResponse stores the verdict
 * that the audio file name depends on.
 */
#include "lectures/LectureUtility.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "components/FauxTextInputs.h"
#include "constants/Config.h"
#include "lectures/LC.h"
#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"
#include "model/QVModel.h"
#include "model/data/LecProbConfig.h"
#include "model/submodels/LessonConfigData.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Utf8.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/SFX.h"
#include "utils/SessionBound.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

using State = LectureUtility::State;
using Bound = SessionBound<State>;

State& state() { return Bound::current(); }

} // namespace

bool LectureUtility::exists() { return Bound::exists(); }

void LectureUtility::destroyInstance() { Bound::destroyNoSession(); }

void LectureUtility::bind(State* s) { Bound::bind(s); }

void LectureUtility::unbind(const State* s) { Bound::unbind(s); }

// Returns a copy of the model's entry, so the caller doesn't depend on how long the model keeps
// it. A missing model, configuration or label gives nullopt.
std::optional<LecProbConfig> LectureUtility::modelLookup(const std::string& key)
{
    auto* model = QVModel::getInstance();
    auto config = model ? model->getLessonConfigData() : nullptr;
    const LecProbConfig* found = config ? config->getLectureDataForLabel(key) : nullptr;
    if (!found)
        return std::nullopt;
    return *found;
}

Seam<LectureUtility::IConfigLookup>& LectureUtility::configLookup()
{
    static Seam<IConfigLookup> seam("LectureUtility::configLookup");
    return seam;
}

// Drops leading zeros so that differently padded labels meet at one key: LP007 becomes LP7. Labels
// with anything but digits after LP stay unchanged, as do those with ten or more digits, which
// might not fit an int.
std::string LectureUtility::configKey(std::string_view label)
{
    std::string key(label);
    if (key.rfind("LP", 0) == 0 && key.size() > 2) {
        std::string digits = key.substr(2);
        bool numeric = std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit((unsigned char)c); });
        if (numeric && digits.size() < 10)
            return "LP" + std::to_string(std::stoi(digits));
    }
    return key;
}

// A lookup placed in the seam takes precedence over the model. When this returns false the stored
// record is untouched, so getProblemData still gives the earlier one; callers must check the
// result first.
bool LectureUtility::extractProblemDataForLabel(const std::string& label)
{
    auto& s = state();
    auto* lookup = configLookup().peek();
    auto config = lookup ? lookup->find(configKey(label)) : modelLookup(configKey(label));
    if (!config)
        return false;
    std::string error;
    auto record = LectureProblem::fromConfig(*config, &error);
    if (!record) {
        // An unreadable answer counts as no question: the lecture plays on.
        Debug::msg("lecture question " + label + ": " + error, true);
        return false;
    }
    s.record = std::move(record);
    return true;
}

std::shared_ptr<LectureProblem> LectureUtility::getProblemData() { return state().record; }

void LectureUtility::setProblemData(std::shared_ptr<LectureProblem> record) { state().record = std::move(record); }

// Counts input1, input2 and so on up to the first gap or MAX_INPUTS: with input1, input2 and
// input4 the result is 2. It also stops the clip, attaches it to the record and clears the
// previous question's inputs, so it is more than a query.
int LectureUtility::getTextCount(const std::shared_ptr<Clip>& clip)
{
    clearFauxInputs();
    auto& s = state();
    s.nativeFields.clear();
    s.clip = clip;
    if (!clip)
        return 0;
    clip->stop();
    if (s.record)
        s.record->movieClip = clip;
    for (int n = 1; n <= MAX_INPUTS; ++n) {
        auto child = clip->childByName("input" + std::to_string(n));
        if (!child)
            return n - 1;
        const auto& node = *child;
        // The exact type is compared, so an object of a class derived from Clip is not taken for a
        // faux input. A child that matches neither branch still counts towards the total but
        // enters no list.
        if (typeid(node) == typeid(Clip)) {
            s.fauxMode = true;
            s.fauxClips.push_back(std::static_pointer_cast<Clip>(child));
        } else if (auto field = std::dynamic_pointer_cast<TextBox>(child); field && field->editable()) {
            s.fauxMode = false;
            field->setRestrict(std::string(NATIVE_REFUSED));
            s.nativeFields.push_back(field);
        }
    }
    return MAX_INPUTS;
}

const std::vector<std::shared_ptr<TextBox>>& LectureUtility::getTextCountFields() { return state().nativeFields; }

bool LectureUtility::isUsingFauxInput() { return state().fauxMode; }

const std::vector<std::shared_ptr<Clip>>& LectureUtility::getFauxInputAssets() { return state().fauxClips; }

FauxTextInputs* LectureUtility::fauxTextInputs() { return state().faux.get(); }

void LectureUtility::initFauxInputs(std::function<void()> cleanUp)
{
    auto& s = state();
    if (s.faux) {
        s.faux->exit();
        s.faux.reset();
    }
    // Stored before the stage check, so the next clearFauxInputs runs it even if no faux inputs
    // could be built.
    s.cleanUp = std::move(cleanUp);
    if (!s.clip || !s.clip->stage())
        return;
    auto stage = std::static_pointer_cast<platform::Stage>(s.clip->stage()->sharedSelf());
    s.faux = std::make_shared<FauxTextInputs>(stage);
    if (Config::COURSE_NUMBER < 5)
        s.faux->restrictToNumericalInput();
    // This is a copy of the lengths, since the other branch is a temporary; the reference keeps it
    // alive to the end of the function.
    const auto& cursor = s.record ? s.record->cursorArray : std::vector<int>{};
    for (size_t i = 0; i < s.fauxClips.size(); ++i) {
        // An input with no length, or a length of 0, is added without a limit argument.
        if (i < cursor.size() && cursor[i] > 0)
            s.faux->addInput(s.fauxClips[i], "", false, cursor[i]);
        else
            s.faux->addInput(s.fauxClips[i]);
    }
    s.faux->init();
    s.faux->manualSelect(0);
}

// Typed faux texts are lost here: the mode stays faux, and inputText then returns empty strings.
// Answers must be read before this call.
void LectureUtility::clearFauxInputs()
{
    auto& s = state();
    s.fauxClips.clear();
    if (auto cleanUp = std::move(s.cleanUp)) {
        // Both the callback and the faux inputs are taken out of the state before they run, so a
        // nested call to this method finds nothing left and doesn't run them twice.
        s.cleanUp = nullptr;
        cleanUp();
    }
    if (auto faux = std::move(s.faux)) {
        s.faux.reset();
        faux->exit();
    }
}

// Sets the length at which each input counts as full. Custom lengths are kept, faux inputs take
// the longest alternative of their answer, native fields their own character limit, and other
// cursor types the lengths built from the answer.
void LectureUtility::populateCursorArray(LectureProblem& record, Clip& clip, int inputCount)
{
    switch (record.cursorType) {
    case LC::CURSOR_CUSTOM:
        return;
    case LC::CURSOR_TEXTBOX:
        if (state().fauxMode) {
            std::vector<int> lengths;
            int longest = 0;
            for (const auto& e : record.correctArray()) {
                int best = 0;
                for (const auto& alt : LectureAnswerCheck::alternatives(LectureAnswerCheck::entryText(e)))
                    best = std::max(best, int(platform::Utf8::decode(alt).size()));
                lengths.push_back(best);
                longest = std::max(longest, best);
            }
            // Commutative answers may be typed in a different order, so each input needs room for
            // the longest. Answers 7 and 125 give {1, 3}, which becomes {3, 3}.
            if (record.commutative != 0)
                for (int& l : lengths)
                    l = longest;
            record.cursorArray = lengths;
        } else {
            record.cursorArray.clear();
            for (int n = 1; n <= inputCount; ++n) {
                auto field = std::dynamic_pointer_cast<TextBox>(clip.childByName("input" + std::to_string(n)));
                record.cursorArray.push_back(field ? field->maxChars() : 0);
            }
        }
        return;
    default:
        record.cursorArray = record.builtLengths();
    }
}

// A mismatch is shown as a notice on the clip itself and doesn't stop the question.
void LectureUtility::assertCursorLength(Clip& clip, int inputCount, int cursorCount)
{
    if (inputCount == cursorCount)
        return;
    clip.addChild(makeErrorNotice(CURSOR_ERROR));
}

std::shared_ptr<platform::DisplayItem> LectureUtility::makeErrorNotice(const std::string& text)
{
    auto notice = std::make_shared<platform::Container>();
    auto back = std::make_shared<platform::Shape>();
    back->drawing().beginFill(0xFF0000, 1);
    back->drawing().drawRect(0, 0, 400, 44);
    back->drawing().endFill();
    notice->addChild(back);
    auto field = std::make_shared<TextBox>();
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSize(400, 44);
    platform::TextFormat format;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    field->setText(text);
    notice->addChild(field);
    return notice;
}

// n counts from 1, as the input names do, while the faux inputs count from 0. A missing input
// reads as an empty string.
std::string LectureUtility::inputText(Clip& clip, int n)
{
    auto& s = state();
    if (s.fauxMode)
        return s.faux ? s.faux->getTextByIndex(n - 1) : std::string();
    auto field = std::dynamic_pointer_cast<TextBox>(clip.childByName("input" + std::to_string(n)));
    return field ? field->text() : std::string();
}

// The two modes differ in what empty means. A faux input is empty while shorter than its expected
// length, so 12 with length 3 is still empty, and one without a length never is. A native field is
// empty only without text, so a single character fills it. Returns -1 when none is left.
int LectureUtility::nextEmptyTextID(Clip& clip, int inputCount, const std::vector<int>& cursorArray)
{
    for (int n = 1; n <= inputCount; ++n) {
        std::string text = inputText(clip, n);
        bool empty;
        if (state().fauxMode)
            empty = size_t(n - 1) < cursorArray.size() &&
                    int(platform::Utf8::decode(text).size()) < cursorArray[size_t(n - 1)];
        else
            empty = text.empty();
        if (empty)
            return n;
    }
    return -1;
}

int LectureUtility::getMCOptionsCount(const Clip& clip) { return int(getMCOptionsList(clip).size()); }

// Selects by name prefix alone and keeps the clip's child order, which need not follow the option
// numbers.
std::vector<std::shared_ptr<platform::DisplayItem>> LectureUtility::getMCOptionsList(const Clip& clip)
{
    std::vector<std::shared_ptr<platform::DisplayItem>> out;
    for (const auto& child : clip.children())
        if (child->name().rfind("button", 0) == 0)
            out.push_back(child);
    return out;
}

std::shared_ptr<Clip> LectureUtility::getCorrectAnsMC(const Clip& clip)
{
    if (auto answer = clip.childAs<Clip>("answer1"))
        return answer;
    return clip.childAs<Clip>("sbutton");
}

std::shared_ptr<platform::DisplayItem> LectureUtility::getCorrectAnsMCWithName(const Clip& clip,
                                                                            const std::string& name)
{
    return clip.childByName(name);
}

void LectureUtility::setOptionEnabled(platform::DisplayItem& option, bool on)
{
    if (auto* clip = dynamic_cast<Clip*>(&option))
        clip->setEnabled(on);
    else if (auto* button = dynamic_cast<platform::StateButton*>(&option))
        button->setEnabled(on);
    // Applies to any display item, including one that is neither a clip nor a button and has no
    // enabled state to switch here.
    option.setMouseEnabled(on);
}

// button12 gives 12. Names with more than six digits are refused, so stoi can't overflow, and 0
// stands for a name that is no numbered option.
int LectureUtility::optionNumber(const std::string& name)
{
    if (name.rfind("button", 0) != 0 || name.size() == 6 || name.size() > 12)
        return 0;
    for (size_t i = 6; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
    return std::stoi(name.substr(6));
}

bool LectureUtility::isProperComma(std::string_view text) { return LectureAnswerCheck::isProperComma(text); }

void LectureUtility::playSoundResponse(bool correct)
{
    // Stored before the callback runs, so that a file name requested from it already carries this
    // verdict.
    state().lastResult = correct;
    ++state().responses;
    SFX::play(correct ? "Nice" : "Ohno");
    // Called through a copy, so the callback may reset the state or replace the stored one while
    // it runs.
    if (auto ask = state().askResponseAudio)
        ask();
}

bool LectureUtility::isQuestionCorrect() { return state().lastResult; }

int LectureUtility::responseCount() { return state().responses; }

// Lesson 7, question 4, answered correctly, gives QV. and the course ID followed by
// .L007.CO.04.mp3; a quiz has .Q07 in place of .L007, and a wrong answer .WR.
std::string LectureUtility::getAudioFileName(int lessonNumber, bool isQuiz)
{
    int q = 0;
    if (auto& record = state().record) {
        // The ID is the tail of a label and may be empty or not numeric, in which case stoi throws
        // and the number becomes 0.
        try {
            q = std::stoi(record->problemID);
        } catch (...) {
            q = 0;
        }
    }
    std::string prefix = "QV." + Config::COURSE_ID + (isQuiz ? ".Q" + QVString::zeroPad(lessonNumber, 2)
                                                              : ".L" + QVString::zeroPad(lessonNumber, 3));
    return prefix + (state().lastResult ? ".CO." : ".WR.") + QVString::zeroPad(q, 2) + ".mp3";
}

// The faux inputs are closed while the old state still holds them and their clean-up callback. The
// audio callback is carried over to the new state, so it need not be set again for later
// questions.
void LectureUtility::reset()
{
    clearFauxInputs();
    auto ask = std::move(state().askResponseAudio);
    state() = State{};
    state().askResponseAudio = std::move(ask);
}

} // namespace qv
