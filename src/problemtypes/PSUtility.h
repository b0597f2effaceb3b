#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class FauxTextInputs;
class PSProbConfig;
class Problem;

// What the problem types and the code around them share: the current
// problem, the boxes found on its panel, and the normalisations of typed
// answers that the matching rules and the feedback card rely on.
class PSUtility {
public:
    using Parts = std::vector<std::string>;

    PSUtility() = delete;

    // ---- The current problem.
    static void extractProblemDataForLabel(const PSProbConfig* record);
    static std::shared_ptr<Problem> getProblemData();
    // The state of no lesson: whether it was made, and its end with the
    // application (and tests).
    static bool exists();
    static void destroyInstance();
    // Replaces the current problem (tests and the navigator's own parse).
    static void setProblemData(std::shared_ptr<Problem> problem);
    // Box limits and jump lengths of the current problem for a panel of boxCount boxes.
    static void populateCursorArray(const std::shared_ptr<platform::Clip>& panel, int boxCount,
        bool trickInputs = false, bool unused = false);

    // ---- Panel inspection.
    static int getTextCount(const std::shared_ptr<platform::Clip>& panel);
    static bool isUsingFauxInput();
    static std::vector<std::shared_ptr<platform::TextBox>> getTextCountFields();
    static std::vector<std::shared_ptr<platform::Clip>> getFauxInputAssets();
    static void resetFauxInputAssets();
    static int nextEmptyTextID(const std::shared_ptr<platform::Clip>& panel, int boxCount);
    static Parts getOptionNameArray(const std::shared_ptr<platform::Clip>& panel);
    // The text of box n (from 1): the inner field of a faux box, or the native box.
    static std::string boxText(const std::shared_ptr<platform::Clip>& panel, int number);
    static std::shared_ptr<platform::TextBox> boxTextField(const std::shared_ptr<platform::Clip>& panel, int number);

    // ---- Reading and normalising answers.
    static Parts getRawUserAnswer(const std::shared_ptr<platform::Clip>& panel, int boxCount);
    // One box's text as stored: trimmed, "0" before a leading "." of a longer text.
    static std::string normaliseBoxText(std::string_view text);
    static Parts getRawUserAnswerFlexi(const Parts& boxTexts, const Parts& expected);
    static Parts getRawUserAnswerMulti(const std::vector<bool>& flags, const Parts& options);
    static Parts genReverseStringArray(const Parts& parts);
    static Parts numConvertEvalCheck(const Parts& parts);
    static Parts prepareAnsDispFB(const Parts& parts);
    static std::string brackets(std::string_view text, std::string_view pair = "()");

    // ---- Validity checks and normalisations of the matching rules.
    static bool correctSymbolPlacement(std::string_view part);
    static bool hasSymbolMisuse(const Parts& parts);
    static bool isCommaUsageCorrect(std::string_view part);
    static bool hasCommaMisuse(const Parts& parts);
    static Parts removeComma(const Parts& parts);
    static Parts convertLowerCase(const Parts& parts);
    static std::string lowerCase(std::string_view text);
    static std::string upperCase(std::string_view text);
    static bool isInteger(std::string_view text);
    // Characters between the first "." and the next "." or the end; 0 without ".".
    static int decimalPlaces(std::string_view text);
    // A decimal numeral (optional sign, digits with an optional point, optional
    // exponent) after trimming. An empty text is not a number here: an empty
    // box must never equal the answer 0.
    static bool readsAsNumber(std::string_view text);
    // The shortest decimal form of a number ("7.0" and "+7" give "7", "5e-1"
    // gives "0.5"); none when the text does not read as a number.
    static std::optional<std::string> numberText(std::string_view text);
    static bool equalAsNumbers(std::string_view a, std::string_view b);
    static Parts split(std::string_view text, std::string_view separator);
    static std::string join(const Parts& parts, std::string_view separator);
    static std::string trim(std::string_view text);

    // ---- Feedback card.
    static void autosizeFeedback(const std::shared_ptr<platform::TextBox>& field);

    // ---- Custom content and clean-up.
    static bool isProblemCustomContent(std::string_view typeName);
    static bool& isCustomContentActive() { return state().customContentActive; }
    static std::shared_ptr<FauxTextInputs>& fauxTextInputs() { return state().fauxTextInputs; }
    static void dispose();

    // What the calls above keep about the shown problem. The lesson session
    // owns it and binds it while it lives (the newest session's serves);
    // outside a lesson (tools, tests of one problem type) a state of no
    // lesson serves.
    struct State {
        std::shared_ptr<Problem> problem;
        std::vector<std::shared_ptr<platform::TextBox>> nativeBoxes;
        std::vector<std::shared_ptr<platform::Clip>> fauxBoxes;
        bool usingFauxInput = false;
        bool customContentActive = false;
        std::shared_ptr<FauxTextInputs> fauxTextInputs;
    };
    static State& state();
    static void bind(State* state);
    static void unbind(const State* state);
};

} // namespace qv
