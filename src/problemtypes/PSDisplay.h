#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

// The layouts of the answer notecard's feedback panel, for the three
// situations (right; wrong with a try left; wrong and complete), and the
// writer of markup templates for expected entries. No state.
class PSDisplay {
public:
    using Parts = std::vector<std::string>;

    PSDisplay() = delete;

    static void displayGeneral(const std::shared_ptr<platform::Clip>& panel, const std::string& answer,
        const std::string& correctText, bool correct, bool complete, const std::string& separator = "; ");
    static void displayCustomText(const std::shared_ptr<platform::Clip>& panel, const std::string& answer,
        const std::string& correctText, bool correct, bool complete, const std::string& separator = "; ");
    static void displayCoordinatePairs(const std::shared_ptr<platform::Clip>& panel, const std::string& answer,
        const Parts& expected, bool correct, bool complete);
    static void displayItemPart(const std::shared_ptr<platform::Clip>& panel, const std::string& frame,
        const std::string& answer, const std::string& correctText, bool correct, bool complete);
    static void displayItemPartUneven(const std::shared_ptr<platform::Clip>& panel, const std::string& frame,
        const std::string& answer, const std::string& correctText);
    static void displayContainerItemPart(const std::shared_ptr<platform::Clip>& panel, const std::string& frame,
        const std::string& containerFrame, const std::string& answer, const std::string& correctText);
    static void displayRepeating(const std::shared_ptr<platform::Clip>& panel, const std::string& frame,
        const std::string& answer, const std::string& correctText, bool correct, bool complete);
    // Note the order: complete before correct.
    static void dynamicDisplay(const std::shared_ptr<platform::Clip>& panel, bool complete, bool correct,
        const std::string& answerTemplate, const Parts& answerValues, const Parts& correctValues,
        std::string correctTemplate = "", double size = 24);
    static std::string genDisplayFormatFlexi(const Parts& expected, bool coordinateMode = false);
    static std::string getAnswerString(bool correct, bool complete, const std::string& answer,
        const std::string& correctText);
    static std::string pickHeaderText(bool complete, bool correct);
    static std::string getCoordString(const Parts& values, size_t index);
    static void toggleVisibilityCorrDisplay(bool visible, const std::shared_ptr<platform::Clip>& panel,
        const std::string& correctText);
    static void adjustFBSpacing(const std::shared_ptr<platform::TextBox>& answerField,
        const std::shared_ptr<platform::TextBox>& scoreField);
    static void cleanupFeedbackGraphics(const std::shared_ptr<platform::Clip>& panel);
    // Goes to the frame and builds its children now, so that they can be filled
    // at once (a goto alone brings them with the next tick).
    static void showFrame(const std::shared_ptr<platform::Clip>& clip, const std::string& frame);
    static void showFrame(const std::shared_ptr<platform::Clip>& clip, int frame);

    static constexpr const char* FONT = "VantrelPi";
};

} // namespace qv
