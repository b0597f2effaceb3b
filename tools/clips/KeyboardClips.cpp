// Design clips of the on-screen keyboards: the full keyboard, its icon and
// the faux inputs' caret (package/clips/keyboard.json), and the lesson's
// small keypad (package/clips/keypad.json).
#include <string>
#include <vector>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t PAPER = 0xEDE6D3;
constexpr uint32_t KEY_FACE = 0xFBF8F0;
constexpr uint32_t KEY_EDGE = 0x9C9279;
constexpr uint32_t KEY_PRESSED = 0xC9D8EC;

// The pitch includes a 6 point gap: a one-unit key is drawn 62 - 6 = 56 wide, and its neighbour
// starts 62 further on.
constexpr double UNIT = 62; // key pitch of the full keyboard
constexpr double KEY_H = 46;

// A key symbol of the given size: up and pressed looks, a label field and,
// when asked, an icon symbol placed in the middle.
std::string keySymbol(MovieWriter& w, const std::string& prefix, double width, double height, double labelSize,
                      const std::string& iconSymbol = {})
{
    // The name is built from prefix, whole-number size and icon, so keys of one size share a
    // symbol name: a one-unit key is "fullkey_56x46". The label size is not part of the name, so
    // calls with the same prefix, size and icon must agree on it. The cast drops fractions, so
    // sizes that differ only after the point would collide.
    const std::string name = prefix + "_" + std::to_string(static_cast<int>(width)) + "x" +
                             std::to_string(static_cast<int>(height)) + (iconSymbol.empty() ? "" : "_" + iconSymbol);
    roundRect(w.shape(name + "_up").fill(KEY_FACE).lineStyle(1.5, KEY_EDGE), 0, 0, width, height, 6);
    roundRect(w.shape(name + "_down").fill(KEY_PRESSED).lineStyle(1.5, STUDENT_BLUE), 0, 0, width, height, 6);
    label(w, name + "_field", "", width - 4, labelSize + 10, labelSize, DARK_BLUE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    // Both looks stand on the same frame and are told apart by instance name, not by frame. The
    // pressed look lies above the up look, so showing one means hiding the other.
    clip.place(name + "_up", "upState", 1);
    clip.place(name + "_down", "downState", 2);
    // The field is labelSize + 10 high and is centred by that height: on a 46 high key with size
    // 20 it starts at (46 - 30) / 2 = 8.
    clip.place(name + "_field", "field", 3).at(2, (height - labelSize - 10) / 2);
    // The icon goes to the key's middle without an offset for its own size, which works because
    // the icons are drawn around their origin.
    if (!iconSymbol.empty())
        clip.place(iconSymbol, "icon", 4).at(width / 2, height / 2);
    clip.action(MovieAction::stop(1));
    return name;
}

// A delete arrow and a shift arrow, drawn around their centre.
void icons(MovieWriter& w)
{
    // The tip is at x -14 and the body ends at x 14, so the origin falls in the middle of the 28
    // by 18 arrow.
    w.shape("icon_delete").fill(DARK_BLUE).add(pathCommand({-14, 0, -6, -9, 14, -9, 14, 9, -6, 9}));
    auto& del = w.clip("icon_delete_clip");
    del.place("icon_delete", "", 1);
    w.shape("icon_shift").fill(DARK_BLUE).add(pathCommand({0, -12, 12, 0, 5, 0, 5, 11, -5, 11, -5, 0, -12, 0}));
    auto& shift = w.clip("icon_shift_clip");
    shift.place("icon_shift", "", 1);
}

// One key of a row: the id becomes the instance name after "key", and units is the width in key
// pitches, gap included.
struct Key {
    std::string id;
    double units;
};

void fullKeyboard(MovieWriter& w)
{
    const std::vector<std::vector<Key>> rows = {
        {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}, {"0", 1},
         {"Minus", 1}, {"Equals", 1}, {"Del", 2.5}},
        {{"Tab", 1.5}, {"Q", 1}, {"W", 1}, {"E", 1}, {"R", 1}, {"T", 1}, {"Y", 1}, {"U", 1}, {"I", 1}, {"O", 1},
         {"P", 1}, {"LBracket", 1}, {"RBracket", 1}, {"BSlash", 1}},
        {{"Caps", 2}, {"A", 1}, {"S", 1}, {"D", 1}, {"F", 1}, {"G", 1}, {"H", 1}, {"J", 1}, {"K", 1}, {"L", 1},
         {"SColon", 1}, {"Apost", 1}, {"Enter", 1.5}},
        {{"ShiftL", 2.5}, {"Z", 1}, {"X", 1}, {"C", 1}, {"V", 1}, {"B", 1}, {"N", 1}, {"M", 1}, {"Comma", 1},
         {"Period", 1}, {"FSlash", 1}, {"ShiftR", 2}},
        {{"Accent", 1}, {"Space", 9}, {"Close", 2.5}}};
    // A full row ends at 8 + 14.5 * 62 - 6 = 901 of the 909 points, which leaves the same margin
    // of 8 as on the left. A row with more units would run into that margin.
    const double width = 14.5 * UNIT + 10;
    // Five rows give 5 * 52 + 10 = 270; the last one ends at 262, again 8 from the edge.
    const double height = rows.size() * (KEY_H + 6) + 10;
    roundRect(w.shape("fullkeyboard_bg").fill(PAPER).lineStyle(2, STUDENT_BLUE), 0, 0, width, height, 10);

    // The caps key shows its lock with a lamp: the up look unlit, the down look lit.
    roundRect(w.shape("caps_up").fill(KEY_FACE).lineStyle(1.5, KEY_EDGE), 0, 0, 2 * UNIT - 6, KEY_H, 6);
    roundRect(w.shape("caps_down").fill(KEY_PRESSED).lineStyle(2.5, STUDENT_BLUE), 0, 0, 2 * UNIT - 6, KEY_H, 6);
    // The lamp's centre is 12 from the right edge of the 118 wide key.
    w.shape("caps_lamp").fill(0x3FBF5A).circle(2 * UNIT - 18, 10, 4);
    // The face and its lamp are wrapped in one clip so that the single instance "downState" shows
    // or hides both.
    auto& capsDown = w.clip("caps_down_clip");
    capsDown.place("caps_down", "", 1);
    capsDown.place("caps_lamp", "", 2);
    label(w, "caps_field", "", 2 * UNIT - 10, 26, 16, DARK_BLUE, TextAlign::Center, true);
    // Has the same instance names and depths as a keySymbol key, so the caps key can be handled
    // like the others. Its width of 2 * UNIT - 6 must match the units of "Caps" in the rows.
    auto& caps = w.clip("fullkeyboard_caps");
    caps.place("caps_up", "upState", 1);
    caps.place("caps_down_clip", "downState", 2);
    caps.place("caps_field", "field", 3).at(2, (KEY_H - 26) / 2);
    caps.action(MovieAction::stop(1));

    auto& board = w.clip("QVFullKeyboardAsset");
    board.place("fullkeyboard_bg", "numbg", 1);
    // Depth 1 holds the background; the counter runs on across the rows so that no two keys share
    // a depth.
    int depth = 2;
    double y = 8;
    for (const auto& row : rows) {
        double x = 8;
        for (const auto& key : row) {
            // Only the drawn width loses the gap; x still advances by the full pitch. Tab is 1.5 *
            // 62 - 6 = 87 wide, and Q starts 93 after it.
            const double kw = key.units * UNIT - 6;
            const std::string symbol = key.id == "Caps" ? "fullkeyboard_caps"
                                                        : keySymbol(w, "fullkey", kw, KEY_H, key.units > 1 ? 16 : 20);
            board.place(symbol, "key" + key.id, depth++).at(x, y);
            x += key.units * UNIT;
        }
        y += KEY_H + 6;
    }
    board.action(MovieAction::stop(1));
    w.exportClass("QVFullKeyboardAsset", "QVFullKeyboardAsset");
}

// The keyboard icon that brings a closed keyboard back: a small keyboard picture.
void keyboardIcon(MovieWriter& w)
{
    auto& up = w.shape("kbicon_up").fill(KEY_FACE).lineStyle(3, STUDENT_BLUE);
    roundRect(up, 0, 0, 120, 80, 12);
    // The small keys and the space bar form one shape, which both looks place over their own
    // background.
    auto& keys = w.shape("kbicon_keys").fill(STUDENT_BLUE);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            roundRect(keys, 14 + col * 16, 14 + row * 16, 12, 12, 2);
    roundRect(keys, 30, 62, 60, 8, 2);
    auto& down = w.shape("kbicon_down").fill(KEY_PRESSED).lineStyle(3, DARK_BLUE);
    roundRect(down, 0, 0, 120, 80, 12);
    auto& upClip = w.clip("kbicon_up_clip");
    upClip.place("kbicon_up", "", 1);
    upClip.place("kbicon_keys", "", 2);
    auto& downClip = w.clip("kbicon_down_clip");
    downClip.place("kbicon_down", "", 1);
    downClip.place("kbicon_keys", "", 2);
    auto& icon = w.clip("KeyboardButtonAsset");
    icon.place("kbicon_up_clip", "upState", 1);
    icon.place("kbicon_down_clip", "downState", 2);
    icon.action(MovieAction::stop(1));
    w.exportClass("KeyboardButtonAsset", "KeyboardButtonAsset");
}

// The faux inputs' caret: a 2 by 30 line that blinks (shown 10 of 20 frames).
void caret(MovieWriter& w)
{
    w.shape("caret_line").fill(0x000000).rect(0, 0, 2, 30);
    // Unlike the key clips, this one gets no stop action: the playhead has to keep running for the
    // line to come and go.
    auto& clip = w.clip("fauxCursor", 20);
    clip.place("caret_line", "line", 1).span(1, 10);
    w.exportClass("fauxCursor", "fauxCursor");
}

// Both pages lie in one clip over the same area, with their backgrounds and keys on top of each
// other, so the user of the clip has to show one page at a time. Instance names must therefore
// differ between pages: "keyDelNum" and "keyCloseNum" here, "keyDel" and "keyClose" there.
void smallKeypad(MovieWriter& w)
{
    constexpr double WIDTH = 232;
    constexpr double HEIGHT = 526; // 481 of keys and 45 of shadow
    constexpr double SHADOW = 45;
    w.shape("keypad_shadow").fill(0x000000, 0.18).rect(10, HEIGHT - SHADOW, WIDTH - 20, SHADOW);
    // The border's stroke lies inside the 232 points, so the keypad measures
    // its design width and the lesson lays it out at scale 1.
    roundRect(w.shape("keypad_back").fill(PAPER).lineStyle(2, STUDENT_BLUE), 1, 1, WIDTH - 2, HEIGHT - SHADOW - 2, 12);
    auto& back = w.clip("keypad_back_clip");
    back.place("keypad_shadow", "", 1);
    back.place("keypad_back", "", 2);
    w.shape("keypad_numbg").fill(0xDCE6F2).rect(8, 8, WIDTH - 16, HEIGHT - SHADOW - 16);
    w.shape("keypad_alphabg").fill(0xE8E0F0).rect(8, 8, WIDTH - 16, HEIGHT - SHADOW - 16);

    auto& pad = w.clip("QVSmallKeyPadAsset");
    pad.place("keypad_back_clip", "back", 1);
    pad.place("keypad_numbg", "numbg", 2);
    pad.place("keypad_alphabg", "alphabg", 3);
    int depth = 4;

    // Number page: three columns of 66 by 62 keys.
    const std::vector<std::vector<std::string>> numberRows = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "Period", "Comma"}, {"Plus", "Minus", "DelNum"}};
    const std::string numberKey = keySymbol(w, "padkey", 66, 62, 26);
    const std::string numberDel = keySymbol(w, "padkey", 66, 62, 26, "icon_delete_clip");
    double y = 16;
    for (const auto& row : numberRows) {
        double x = 14;
        for (const auto& id : row) {
            // Columns start at 14, 84 and 154, so the last key ends at 220.
            pad.place(id == "DelNum" ? numberDel : numberKey, "key" + id, depth++).at(x, y);
            x += 70;
        }
        y += 66;
    }
    // 206 spans the three number columns with their two gaps of 4: 3 * 66 + 2 * 4.
    const std::string wideKey = keySymbol(w, "padkey", 206, 50, 20);
    // After the five number rows y is 16 + 5 * 66 = 346, so this key follows the table if rows are
    // added or removed.
    pad.place(wideKey, "keyAlpha", depth++).at(14, y);
    pad.place(wideKey, "keyCloseNum", depth++).at(14, y + 56);

    // Alphabet page: five columns of 38 by 54 keys, then the four keys below.
    const std::string letterKey = keySymbol(w, "padkey", 38, 54, 20);
    for (int i = 0; i < 26; ++i) {
        const std::string id(1, static_cast<char>('A' + i));
        // Column is i % 5 and row is i / 5: M has i = 12, so column 2 and row 2, at 96, 132.
        pad.place(letterKey, "key" + id, depth++).at(14 + (i % 5) * 41, 16 + (i / 5) * 58);
    }
    const std::string smallDel = keySymbol(w, "padkey", 38, 54, 20, "icon_delete_clip");
    // 79 is two letter keys and the gap of 3 between them.
    const std::string smallShift = keySymbol(w, "padkey", 79, 54, 20, "icon_shift_clip");
    // Z is alone in the sixth letter row, so delete takes the second column there and shift the
    // third and fourth.
    pad.place(smallDel, "keyDel", depth++).at(14 + 41, 16 + 5 * 58);
    pad.place(smallShift, "keyShift", depth++).at(14 + 82, 16 + 5 * 58);
    const std::string halfKey = keySymbol(w, "padkey", 100, 50, 18);
    pad.place(halfKey, "keyNumber", depth++).at(14, 16 + 6 * 58);
    // The two halves cover 14 to 114 and 120 to 220, the same span as the number page's wide keys.
    pad.place(halfKey, "keyClose", depth++).at(120, 16 + 6 * 58);
    pad.action(MovieAction::stop(1));
    w.exportClass("QVSmallKeyPadAsset", "QVSmallKeyPadAsset");
}

// A namespace-scope object, so the file name and its drawing function are handed over during
// static initialisation, before main runs.
const RegisterClipFile keyboard{"keyboard.json", [](MovieWriter& w) {
                                    icons(w);
                                    fullKeyboard(w);
                                    keyboardIcon(w);
                                    caret(w);
                                }};
const RegisterClipFile keypad{"keypad.json", [](MovieWriter& w) {
                                  // The icons come first because the keypad's delete and shift
                                  // keys place their clips by name.
                                  icons(w);
                                  smallKeypad(w);
                              }};

} // namespace
} // namespace qv::clips
