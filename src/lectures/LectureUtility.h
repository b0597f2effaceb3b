#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data/LecProbConfig.h"
#include "utils/Seam.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class FauxTextInputs;
class LectureProblem;

// The one current lecture question, shared by the question types: its
// record, its inputs (faux inputs over plain box clips, or native fields),
// their lengths, the choice buttons, the verdict's sound and the name of
// the response audio. One question is current: the lesson session owns its
// state and binds it while it lives (the newest session's serves), so a
// lesson opened after another starts with none of its questions; outside a
// lesson (tools, tests of one question type) a state of no lesson serves.
class LectureUtility {
public:
    static constexpr int MAX_INPUTS = 29;
    static constexpr const char* NATIVE_REFUSED = "^!#$%&*\\^|{}[]()~:;<>/?_=@`' \"\\\\";
    static constexpr const char* CURSOR_ERROR =
        "ERROR: Cursor array length is not equal to the number of text field given.";

    // Where configurations come from: the lectures module fills it with the
    // model's lesson configuration, which also answers while it is empty.
    class IConfigLookup {
    public:
        virtual ~IConfigLookup() = default;
        virtual std::optional<LecProbConfig> find(const std::string& key) = 0;
    };
    static Seam<IConfigLookup>& configLookup();
    // The model's lesson configuration.
    static std::optional<LecProbConfig> modelLookup(const std::string& key);

    // "LP" + the number without leading zeros.
    static std::string configKey(std::string_view label);
    // Whether a readable configuration exists; it becomes the current record.
    static bool extractProblemDataForLabel(const std::string& label);
    static std::shared_ptr<LectureProblem> getProblemData();
    // The state of no lesson: whether it was made, and its end with the
    // application (and tests).
    static bool exists();
    static void destroyInstance();
    // What the calls above keep about the current question.
    struct State {
        std::shared_ptr<LectureProblem> record;
        std::shared_ptr<platform::Clip> clip;
        std::shared_ptr<FauxTextInputs> faux;
        std::function<void()> cleanUp;
        std::vector<std::shared_ptr<platform::Clip>> fauxClips;
        std::vector<std::shared_ptr<platform::TextBox>> nativeFields;
        bool fauxMode = false;
        bool lastResult = false;
        int responses = 0;
        // How the lesson asks for the response audio of a verdict; none
        // outside a lesson. The session sets it; a reset keeps it.
        std::function<void()> askResponseAudio;
    };
    static void bind(State* state);
    static void unbind(const State* state);
    static void setProblemData(std::shared_ptr<LectureProblem> record);

    static int getTextCount(const std::shared_ptr<platform::Clip>& clip);
    static const std::vector<std::shared_ptr<platform::TextBox>>& getTextCountFields();
    static bool isUsingFauxInput();
    static const std::vector<std::shared_ptr<platform::Clip>>& getFauxInputAssets();
    static FauxTextInputs* fauxTextInputs();
    static void initFauxInputs(std::function<void()> cleanUp = {});
    static void clearFauxInputs();
    static void populateCursorArray(LectureProblem& record, platform::Clip& clip, int inputCount);
    static void assertCursorLength(platform::Clip& clip, int inputCount, int cursorCount);
    // A word-wrapped white text on red, for content faults a question can run with.
    static std::shared_ptr<platform::DisplayItem> makeErrorNotice(const std::string& text);
    static int nextEmptyTextID(platform::Clip& clip, int inputCount, const std::vector<int>& cursorArray);
    // The text of input n (from 1) of the current question.
    static std::string inputText(platform::Clip& clip, int n);

    static int getMCOptionsCount(const platform::Clip& clip);
    static std::vector<std::shared_ptr<platform::DisplayItem>> getMCOptionsList(const platform::Clip& clip);
    static std::shared_ptr<platform::Clip> getCorrectAnsMC(const platform::Clip& clip);
    static std::shared_ptr<platform::DisplayItem> getCorrectAnsMCWithName(const platform::Clip& clip,
                                                                       const std::string& name);

    // A choice option switched on or off for taps (buttons and clips keep
    // their own enabled flag too).
    static void setOptionEnabled(platform::DisplayItem& option, bool on);
    // The number after "button" in an option's name, 0 when there is none.
    static int optionNumber(const std::string& name);

    static bool isProperComma(std::string_view text);
    // Records the verdict, plays the right or wrong cue and asks the lesson
    // for the question's response audio.
    static void playSoundResponse(bool correct);
    static bool isQuestionCorrect();
    // How many verdicts were handed on since the last reset.
    static int responseCount();
    // "QV." + course + ".L" + lesson (3 digits) or ".Q" + test (2), then
    // ".CO." or ".WR.", the question number in 2 digits, ".mp3".
    static std::string getAudioFileName(int lessonNumber, bool isQuiz);
    static void dispose() { clearFauxInputs(); }
    // Forgets everything (tests, the end of a lesson screen).
    static void reset();
};

} // namespace qv
