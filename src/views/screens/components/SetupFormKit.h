#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class Stage;
class Container;
class TextBox;
} // namespace qv::platform

namespace qv {

class DynamicButton2;
class ParentPageHeader;
class SetupFormBody;

// The parts that the set-up forms draw in code: a parent page header, the
// ruled paper, labels, input boxes (frame 1 idle, frame 2 active, a text
// field "textBox") and labelled buttons in the parent colour. Taps reach the
// callback only while the button is enabled.
class SetupFormKit {
public:
    SetupFormKit() = delete;

    static constexpr const char* INPUT_BOX_CLASS = "SetupInputBox";
    static constexpr const char* PAPER_CLASS = "RuledPaperOnFrameAsset";
    static constexpr const char* NAME_TAG_CLASS = "SetupNameTag";
    static constexpr const char* BUTTON_CLASS = "ebook4_UIbutton";
    static constexpr const char* NEXT_CLASS = "ebook4_UIbutton_rightarrow";
    static constexpr double PAPER_WIDTH = 941;
    static constexpr double PAPER_HEIGHT = 483.3;

    // The text without the white space at either end.
    static std::string trimmed(const std::string& s);
    static std::shared_ptr<ParentPageHeader> header(const std::string& title, const std::string& left = "",
                                                    const std::string& right = "");
    // A header whose Back button, when there is one, sends the event from the header.
    static std::shared_ptr<ParentPageHeader> backHeader(const std::string& title, bool back, std::string_view event);
    // The named event, bubbling, from the item; nothing without one.
    static void send(const std::shared_ptr<platform::Container>& from, std::string_view name);
    struct PaperPage {
        std::shared_ptr<ParentPageHeader> header;
        std::shared_ptr<SetupFormBody> body;
    };
    // A header titled title whose Back runs back (its tap held by into), over
    // a paper body named bodyName, both laid on holder.
    static PaperPage paperPage(platform::ListenerScope& into, platform::Container& holder, const std::string& title,
                               const std::string& bodyName, std::function<void()> back);
    // A body holding the ruled paper at its origin.
    static std::shared_ptr<SetupFormBody> paperBody(double width = PAPER_WIDTH, double height = PAPER_HEIGHT);
    static std::shared_ptr<platform::TextBox> label(platform::Container& parent, const std::string& text, double size,
                                                    double x, double y, double width, double height,
                                                    const std::string& align = "center", bool html = false);
    static std::shared_ptr<platform::Clip> inputBox(platform::Container& parent, const std::string& name, double x,
                                                    double y);
    static std::shared_ptr<DynamicButton2> nextButton(platform::Container& parent, double x, double y,
                                                      const std::string& text = "Next");
    static std::shared_ptr<DynamicButton2> button(platform::Container& parent, const std::string& name,
                                                  const std::string& text, double x, double y, double scale = 1);
    // The stage the item lies on, or none.
    static std::shared_ptr<platform::Stage> stageOf(const platform::DisplayItem& item);
    // The tap handler on the button's clip, held by the form's scope.
    static void onTap(platform::ListenerScope& into, const std::shared_ptr<DynamicButton2>& button,
                      std::function<void()> fn);
    // The same for the header's left or right button clip.
    static void onHeaderTap(platform::ListenerScope& into, const std::shared_ptr<platform::Clip>& buttonClip,
                            std::function<void()> fn);
};

} // namespace qv
