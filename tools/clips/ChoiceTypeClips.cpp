// Design clips of the choice problem types (package/clips/choicetypes.json).
//
// "ChoicePanel3": the option clips "option1" to "option3" (frame 1 not
// chosen, frame 2 chosen, each with its text "label") and the submit button
// "button1". "ChoicePanelSeparate": group A "option1", "option2" and group B
// "option1b", "option2b", then "button1". "ChoicePanelTab": the tab group
// "tabGroup" (one stopped frame per tab, the tab buttons "buttonA" to
// "buttonC" on every frame) and "button1". "ChoicePanelMultiple": the answer
// clips "inputGroup1a" (True) and "inputGroup1b" (False), a tab group of
// three tabs and "button1".
#include <string>
#include <utility>

#include "ClipFiles.h"
#include "PanelKit.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieButtonState;
using platform::MovieWriter;
using platform::TextAlign;
using namespace panelkit;

constexpr double OPTION_W = 150, OPTION_H = 44;

void optionClip(MovieWriter& w, const std::string& name, const std::string& text)
{
    label(w, name + "_label", text, OPTION_W - 10, 30, 18, EDGE, TextAlign::Center, true);
    twoStateClip(w, name, {"mc_option_off", "mc_option_on", name + "_label", "label", 5, 8});
}

void optionArt(MovieWriter& w)
{
    roundedBox(w, "mc_option_off", {2, EDGE}, BOX, {OPTION_W, OPTION_H, 10});
    roundedBox(w, "mc_option_on", {3, EDGE}, CHOSEN, {OPTION_W, OPTION_H, 10});
    for (const char* letter : {"A", "B", "C", "D"})
        optionClip(w, std::string("mc_option_") + letter, letter);
    optionClip(w, "mc_option_true", "True");
    optionClip(w, "mc_option_false", "False");
}

void tabButton(MovieWriter& w, const std::string& letter)
{
    const std::string name = "mc_tab_" + letter;
    label(w, name + "_letter", letter, 56, 30, 18, EDGE, TextAlign::Center, true);
    for (const auto& [state, fill] : {std::pair<std::string, uint32_t>{"up", BOX}, {"down", CHOSEN}}) {
        roundedBox(w, name + "_" + state + "_art", {2, EDGE}, fill, {60, 36, 6});
        // The letter lives inside the state, so a tap on it reaches the button.
        auto& look = w.clip(name + "_" + state);
        look.place(name + "_" + state + "_art", "", 1);
        look.place(name + "_letter", "", 2).at(2, 4);
    }
    auto& button = w.button(name, name + "_up");
    button.down = MovieButtonState{name + "_down", {}};
    button.hit = MovieButtonState{name + "_up", {}};
}

void tabGroup(MovieWriter& w)
{
    roundedBox(w, "mc_tab_page", {2, EDGE}, BOX, {300, 90, 8, 40});
    auto& clip = w.clip("mc_tabs", 3);
    clip.place("mc_tab_page", "", 1).span(1, 3);
    const std::string letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        tabButton(w, letters[i]);
        clip.place("mc_tab_" + letters[i], "button" + letters[i], 2 + i).span(1, 3).at(i * 66.0, 0);
        label(w, "mc_tab_text_" + letters[i], "Statement " + letters[i], 280, 30, 20, INK, TextAlign::Left);
        clip.place("mc_tab_text_" + letters[i], "", 20).span(i + 1, i + 1).at(10, 66);
        clip.action(MovieAction::stop(i + 1));
    }
}

void build(MovieWriter& w)
{
    goButton(w, "mc");
    optionArt(w);
    tabGroup(w);

    auto& three = w.clip("ChoicePanel3");
    const char* letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        three.place(std::string("mc_option_") + letters[i], "option" + std::to_string(i + 1), i + 1)
            .at(10 + i * (OPTION_W + 12), 10);
    three.place("mc_go", "button1", 10).at(10 + 3 * (OPTION_W + 12), 12);
    w.exportClass("ChoicePanel3", "ChoicePanel3");

    auto& separate = w.clip("ChoicePanelSeparate");
    separate.place("mc_option_A", "option1", 1).at(10, 10);
    separate.place("mc_option_B", "option2", 2).at(10 + OPTION_W + 12, 10);
    separate.place("mc_option_C", "option1b", 3).at(10, 66);
    separate.place("mc_option_D", "option2b", 4).at(10 + OPTION_W + 12, 66);
    separate.place("mc_go", "button1", 10).at(10 + 2 * (OPTION_W + 12), 38);
    w.exportClass("ChoicePanelSeparate", "ChoicePanelSeparate");

    auto& tabs = w.clip("ChoicePanelTab");
    tabs.place("mc_tabs", "tabGroup", 1).at(10, 10);
    tabs.place("mc_go", "button1", 10).at(330, 100);
    w.exportClass("ChoicePanelTab", "ChoicePanelTab");

    auto& multiple = w.clip("ChoicePanelMultiple");
    multiple.place("mc_tabs", "tabGroup", 1).at(10, 10);
    multiple.place("mc_option_true", "inputGroup1a", 2).at(330, 10);
    multiple.place("mc_option_false", "inputGroup1b", 3).at(330, 66);
    multiple.place("mc_go", "button1", 10).at(500, 38);
    w.exportClass("ChoicePanelMultiple", "ChoicePanelMultiple");
}

const RegisterClipFile choiceTypes("choicetypes.json", build);

} // namespace
} // namespace qv::clips
