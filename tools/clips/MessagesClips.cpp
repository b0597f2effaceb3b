// Design clips of the mailbox (package/clips/mail.json), drawn at twice the
// design size: the binder page "mail_binder_back" with the sort headers
// "senderSort", "subjectSort", "dateSort", their two-frame arrows, the
// "headerShadow" and the "rings"; the row "mail_message_item" ("back" with
// "marked", "white", "highlight"; "hit"; the three-frame "icon"; "sender",
// "subject", "date" and the bold "bsender", "bsubject", "bdate"); the
// notices "mail_no_messages" and "mail_no_messages_blocked"; the avatars;
// the popups "mail_dialog_regular" ("foldingBack" with "top", "bottom",
// "htop", "hbottom"; "content" with "area", "sender", "subject", "body",
// "avatarBack" holding "back") and "mail_dialog_birthday", "_award",
// "_thank", "_postcard" ("iarea", "farea", "corners", the postcard's "flip"
// with "mc1" and "mc2", a one-line "body"); the five demonstration card
// designs; the certificate "awards_source" (its "mc" with one frame per
// course, labelled by the course code, holding "student_name", "date",
// "description" and "signature"); and the spinner "mail_spinning".
#include <array>
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieAction;
using platform::MovieKey;
using platform::MovieWriter;
using platform::TextAlign;

// Draws the mailbox art into one MovieWriter, mostly as pairs of a raw shape and a clip that wraps
// it, so that the art can be placed as a named child. The lambda at the end runs the builders in
// turn, and each of them defines its symbols, assembles them by string name and exports the
// finished clip under its own name. Text fields are left empty where the message data belongs.
// Large pieces such as the binder and the popups are centred on the origin, while rows, avatars
// and cards start at their top-left corner.
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t INK = 0x1E2E45;
constexpr uint32_t BLUE = 0x375982;
constexpr uint32_t PAPER = 0xFBF7EC;
constexpr uint32_t BINDER = 0x2F5E8E;
constexpr uint32_t RULE = 0x9AABC2;
constexpr uint32_t ORANGE = 0xE08A1E;
constexpr uint32_t HOVER = 0xDCEBFA;

// Relies on a naming rule: the shape must be registered as the clip's name plus "_s". "mail_rings"
// wraps "mail_rings_s".
void oneShape(MovieWriter& w, const std::string& name) { w.clip(name).place(name + "_s"); }

void arrow(MovieWriter& w, const std::string& name)
{
    w.shape(name + "_down").fill(WHITE).add(pathCommand({0, 0, 28, 0, 14, 20}));
    w.shape(name + "_up").fill(WHITE).add(pathCommand({0, 20, 28, 20, 14, 0}));
    auto& clip = w.clip(name, 2);
    clip.place(name + "_down", "", 1).span(1, 1);
    clip.place(name + "_up", "", 2).span(2, 2);
    // The stop holds the arrow on its downward frame until frame 2 is chosen from outside.
    clip.action(MovieAction::stop(1));
}

void binder(MovieWriter& w)
{
    // Coordinates are taken from the centre, so the page spans -930 to 930 across and -500 to 500
    // down.
    const double W = 1860, H = 1000;
    roundRect(w.shape("mail_page_s").fill(BINDER), -W / 2, -H / 2, W, H, 36);
    // Leaves 40 at the left, 30 at the right and 30 at the bottom of the page. The paper starts at
    // y = -400, 10 below the header band, which ends at -410.
    roundRect(w.shape("mail_paper_s").fill(PAPER), -W / 2 + 40, -H / 2 + 100, W - 70, H - 130, 18);
    w.shape("mail_header_band_s").fill(BLUE).rect(-W / 2 + 40, -H / 2 + 24, W - 70, 66);
    w.shape("mail_header_shadow_s").fill(0x000000, 0.18).rect(-W / 2 + 40, -H / 2 + 100, W - 70, 12);
    oneShape(w, "mail_header_shadow");
    auto& rings = w.shape("mail_rings_s");
    // Nine rings 95 apart, from y = -340 to y = 420, in the strip of binder left of the paper.
    for (int i = 0; i < 9; ++i)
        rings.fill(0xC9CED6).circle(-W / 2 + 22, -H / 2 + 160 + i * 95, 16);
    oneShape(w, "mail_rings");
    // The hit name doubles as the prefix of the column's symbols and as the child's name, so it
    // must be unique per column. x is measured from the page centre.
    struct Column {
        const char* label;
        const char* hit;
        const char* arrowName;
        double x, width;
    };
    const Column columns[] = {{"From", "senderSort", "senderSortArrow", -830, 480},
                              {"Subject", "subjectSort", "subjectSortArrow", -330, 720},
                              {"Date", "dateSort", "dateSortArrow", 420, 400}};
    auto& page = w.clip("mail_binder_back");
    page.place("mail_page_s", "page", 1);
    page.place("mail_paper_s", "paper", 2);
    page.place("mail_header_band_s", "band", 3);
    // Each column uses three depths, so the loop takes 4 to 12 and leaves 13 and 14 for the shadow
    // and the rings.
    int depth = 4;
    for (const auto& c : columns) {
        const std::string id = c.hit;
        // Ends where the arrow begins: for "From" the label runs from -820 to -400 and the arrow
        // is placed at -400.
        label(w, id + "_label", c.label, c.width - 60, 50, 34, WHITE, TextAlign::Left, true);
        w.shape(id + "_hit_s").fill(WHITE, 1).rect(0, 0, c.width, 66);
        oneShape(w, id + "_hit");
        arrow(w, id + "_arrow");
        page.place(id + "_label", "", depth++).at(c.x + 10, -H / 2 + 30);
        page.place(id + "_hit", c.hit, depth++).at(c.x, -H / 2 + 24);
        page.place(id + "_arrow", c.arrowName, depth++).at(c.x + c.width - 50, -H / 2 + 46);
    }
    page.place("mail_header_shadow", "headerShadow", depth++);
    page.place("mail_rings", "rings", depth++);
    page.action(MovieAction::stop(1));
    w.exportClass("mail_binder_back", "mail_binder_back");
}

void row(MovieWriter& w)
{
    // Five rows and their gaps fill the list's pane exactly.
    const double W = 1640, H = 127;
    w.shape("mail_row_white_s").fill(WHITE).rect(0, 0, W, H);
    w.shape("mail_row_highlight_s").fill(HOVER).rect(0, 0, W, H);
    w.shape("mail_row_marked_s").fill(ORANGE).rect(0, 0, 12, H);
    w.shape("mail_row_line_s").fill(RULE).rect(0, H - 2, W, 2);
    // Filled at alpha 0, so it stays invisible although it covers the whole row; it goes on the
    // top depth of the item.
    w.shape("mail_row_hit_s").fill(WHITE, 0).rect(0, 0, W, H);
    for (const char* part : {"mail_row_white", "mail_row_highlight", "mail_row_marked", "mail_row_line",
                             "mail_row_hit"})
        oneShape(w, part);
    // The three layers all start visible and the highlight covers the white completely, so a plain
    // row needs "highlight" and "marked" hidden by the code that fills it.
    auto& back = w.clip("mail_row_back");
    back.place("mail_row_white", "white", 1);
    back.place("mail_row_highlight", "highlight", 2);
    back.place("mail_row_marked", "marked", 3);
    // The icon: a closed envelope, an open one, a filed one.
    w.shape("mail_icon_unread").fill(ORANGE).rect(0, 10, 56, 40).endFill().lineStyle(3, WHITE).add(
        pathCommand({0, 10, 28, 34, 56, 10}, false));
    // All three icons end at y = 50 (here 18 + 32), so the envelope doesn't jump when the frame
    // changes.
    w.shape("mail_icon_read").fill(RULE).rect(0, 18, 56, 32).endFill().fill(0xE6EBF2).add(
        pathCommand({0, 18, 28, 0, 56, 18}));
    w.shape("mail_icon_stored").fill(BLUE).rect(0, 14, 56, 36).endFill().fill(0x8FB0D6).rect(8, 4, 40, 14);
    auto& icon = w.clip("mail_row_icon", 3);
    icon.place("mail_icon_unread", "", 1).span(1, 1);
    icon.place("mail_icon_read", "", 2).span(2, 2);
    icon.place("mail_icon_stored", "", 3).span(3, 3);
    icon.action(MovieAction::stop(1));
    label(w, "mail_row_text", "", 460, 50, 32, INK);
    label(w, "mail_row_subject", "", 700, 50, 32, INK);
    label(w, "mail_row_date", "", 260, 50, 32, INK, TextAlign::Right);
    // Bold copies of the three fields, with the same sizes as the plain ones so that either set
    // fits the columns.
    label(w, "mail_row_btext", "", 460, 50, 32, INK, TextAlign::Left, true);
    label(w, "mail_row_bsubject", "", 700, 50, 32, INK, TextAlign::Left, true);
    label(w, "mail_row_bdate", "", 260, 50, 32, INK, TextAlign::Right, true);
    auto& item = w.clip("mail_message_item");
    item.place("mail_row_back", "back", 1);
    item.place("mail_row_line", "line", 2);
    // Centres the icon, 50 high, in the row: (127 - 50) / 2 = 38.5.
    item.place("mail_row_icon", "icon", 3).at(40, (H - 50) / 2);
    const double ty = (H - 54) / 2;
    item.place("mail_row_text", "sender", 4).at(130, ty);
    item.place("mail_row_subject", "subject", 5).at(620, ty);
    item.place("mail_row_date", "date", 6).at(1340, ty);
    // The bold fields share the positions of the plain ones. Only one of each pair should hold
    // text at a time, or the two would be drawn over each other.
    item.place("mail_row_btext", "bsender", 7).at(130, ty);
    item.place("mail_row_bsubject", "bsubject", 8).at(620, ty);
    item.place("mail_row_bdate", "bdate", 9).at(1340, ty);
    item.place("mail_row_hit", "hit", 10);
    item.action(MovieAction::stop(1));
    w.exportClass("mail_message_item", "mail_message_item");
}

void notice(MovieWriter& w, const std::string& name, const std::string& text)
{
    // The box is centred on the origin, 1040 by 240, so the notice can be positioned by its
    // middle.
    roundRect(w.shape(name + "_s").fill(WHITE).lineStyle(4, RULE), -520, -120, 1040, 240, 30);
    label(w, name + "_t", text, 1000, 80, 56, BLUE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_s", "", 1);
    clip.place(name + "_t", "label", 2).at(-500, -46);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

void avatar(MovieWriter& w, const std::string& name, uint32_t color, const std::string& letters)
{
    // Centre and radius are both 80, which puts the disc in a 160 by 160 box starting at the
    // origin; the label is equally wide so its letters are centred.
    w.shape(name + "_s").fill(color).circle(80, 80, 80);
    label(w, name + "_t", letters, 160, 70, 56, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_s", "", 1);
    clip.place(name + "_t", "", 2).at(0, 42);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

void regularPopup(MovieWriter& w)
{
    const double W = 1200, H = 940;
    roundRect(w.shape("mail_reg_paper_s").fill(PAPER).lineStyle(4, BLUE), 0, 0, W, H, 24);
    oneShape(w, "mail_reg_paper");
    // The letter's halves unfold over 40 frames; the holders stay still.
    w.shape("mail_fold_half_s").fill(PAPER, 0.01).rect(0, 0, W, H / 2);
    oneShape(w, "mail_fold_half");
    // Deliberately left without any placement: this empty clip is used twice below, as "htop" and
    // "hbottom".
    w.clip("mail_fold_holder");
    auto& fold = w.clip("mail_folding", 40);
    auto& top = fold.place("mail_fold_half", "top", 1).at(-W / 2 + 15, -H / 2);
    // Both halves start at a tenth of their height, 47 of 470, and reach full height on frame 40.
    // They grow downwards, since their origin is the top edge: the top one ends at y = 0 and the
    // bottom one starts at 15.
    top.state.scaleY = 0.1;
    top.key(MovieKey{.frame = 40, .scaleY = 1.0});
    auto& bottom = fold.place("mail_fold_half", "bottom", 2).at(-W / 2 + 15, 15);
    bottom.state.scaleY = 0.1;
    bottom.key(MovieKey{.frame = 40, .scaleY = 1.0});
    fold.place("mail_fold_holder", "htop", 3);
    fold.place("mail_fold_holder", "hbottom", 4);
    // The unfolding waits on frame 1 until it is played from outside.
    fold.action(MovieAction::stop(1));
    // A transparent rectangle of 1100 by 440 that marks the space for the letter's content. The
    // body field below has the same origin and height but is 40 narrower.
    w.shape("mail_reg_area_s").fill(WHITE, 0).rect(0, 0, W - 100, 440);
    oneShape(w, "mail_reg_area");
    w.shape("mail_avatar_back_s").fill(0xE6EBF2).rect(0, 0, 200, 200);
    oneShape(w, "mail_avatar_back");
    auto& box = w.clip("mail_avatar_box");
    box.place("mail_avatar_back", "back", 1);
    label(w, "mail_reg_sender", "", 860, 60, 44, INK, TextAlign::Left, true);
    label(w, "mail_reg_subject", "", 860, 60, 40, BLUE);
    auto& body = w.text("mail_reg_body", "", W - 140, 440);
    body.format.font = "Vantrel";
    body.format.size = 34;
    body.format.color = INK;
    body.multiline = true;
    body.wordWrap = true;
    body.selectable = false;
    auto& content = w.clip("mail_reg_content");
    content.place("mail_reg_paper", "back", 1);
    content.place("mail_avatar_box", "avatarBack", 2).at(50, 40);
    // Starts 40 to the right of the 200 wide avatar and ends at 290 + 860 = 1150, level with the
    // right edge of the area.
    content.place("mail_reg_sender", "sender", 3).at(290, 60);
    content.place("mail_reg_subject", "subject", 4).at(290, 140);
    content.place("mail_reg_area", "area", 5).at(50, 270);
    content.place("mail_reg_body", "body", 6).at(50, 270);
    auto& popup = w.clip("mail_dialog_regular");
    popup.place("mail_folding", "foldingBack", 1);
    // Moves the content's top-left corner to (-600, -470), which centres the popup on its origin
    // while the children keep simple positive coordinates.
    popup.place("mail_reg_content", "content", 2).at(-W / 2, -H / 2);
    popup.action(MovieAction::stop(1));
    w.exportClass("mail_dialog_regular", "mail_dialog_regular");
}

// Shared by four popups: flip adds the two-sided turning clip and body adds a single line of text
// above the picture. Every symbol is prefixed with name, so the popups don't share art.
void cardPopup(MovieWriter& w, const std::string& name, uint32_t color, bool flip, bool body)
{
    const double W = 1080, H = 860;
    roundRect(w.shape(name + "_frame_s").fill(color).lineStyle(4, WHITE), -W / 2, -H / 2, W, H, 28);
    // 960 by 580 is also the size of the cards made by card, so a card fits this area without
    // scaling.
    w.shape(name + "_iarea_s").fill(WHITE, 0.9).rect(0, 0, 960, 580);
    oneShape(w, name + "_iarea");
    w.shape(name + "_farea_s").fill(WHITE, 0).rect(0, 0, 960, 110);
    oneShape(w, name + "_farea");
    // Four triangles with sides of 60, drawn in the coordinates of the picture area. They are
    // placed at the same point as the area but above it, so they cover its corners.
    auto& corner = w.shape(name + "_corners_art_s").fill(WHITE);
    corner.add(pathCommand({0, 0, 60, 0, 0, 60}));
    corner.add(pathCommand({960, 0, 900, 0, 960, 60}));
    corner.add(pathCommand({0, 580, 60, 580, 0, 520}));
    corner.add(pathCommand({960, 580, 900, 580, 960, 520}));
    oneShape(w, name + "_corners_art");
    auto& corners = w.clip(name + "_corners");
    corners.place(name + "_corners_art", "", 1);
    auto& popup = w.clip(name);
    popup.place(name + "_frame_s", "frame", 1);
    popup.place(name + "_iarea", "iarea", 2).at(-480, -H / 2 + 120);
    // The lower strip runs from y = 290 to 400: 20 below the picture area, which ends at 270, and
    // 30 above the frame's edge.
    popup.place(name + "_farea", "farea", 3).at(-480, H / 2 - 140);
    popup.place(name + "_corners", "corners", 4).at(-480, -H / 2 + 120);
    if (body) {
        label(w, name + "_body", "", 960, 60, 44, WHITE, TextAlign::Center, true);
        popup.place(name + "_body", "body", 5).at(-480, -H / 2 + 30);
    }
    if (flip) {
        w.shape(name + "_flip_part_s").fill(WHITE, 0.01).rect(0, 0, 10, 10);
        oneShape(w, name + "_flip_part");
        auto& turn = w.clip(name + "_flip", 13);
        auto& front = turn.place(name + "_flip_part", "mc1", 1);
        // The turn is faked by width: the front narrows to 0.02 by frame 7 and vanishes on frame
        // 8, where the back appears, to reach full width on frame 13. The two alpha keys must stay
        // on the same frame, or both sides or neither would show.
        front.key(MovieKey{.frame = 7, .scaleX = 0.02});
        front.key(MovieKey{.frame = 8, .alpha = 0.0});
        auto& back = turn.place(name + "_flip_part", "mc2", 2);
        // The back has to start hidden and narrow, because it lies above the front from frame 1.
        back.state.alpha = 0;
        back.state.scaleX = 0.02;
        back.key(MovieKey{.frame = 8, .alpha = 1.0});
        back.key(MovieKey{.frame = 13, .scaleX = 1.0});
        // Without this stop the card would start turning as soon as the popup is shown.
        turn.action(MovieAction::stop(1));
        popup.place(name + "_flip", "flip", 6).at(-480, -H / 2 + 120);
    }
    popup.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

void card(MovieWriter& w, const std::string& name, uint32_t color, const std::string& text)
{
    w.shape(name + "_s").fill(color).rect(0, 0, 960, 580).endFill().fill(WHITE, 0.35).circle(800, 120, 90);
    label(w, name + "_t", text, 900, 110, 80, WHITE, TextAlign::Center, true);
    auto& clip = w.clip(name);
    clip.place(name + "_s", "", 1);
    // The text is 900 wide and set 30 in, which centres it on the 960 wide card.
    clip.place(name + "_t", "", 2).at(30, 230);
    clip.action(MovieAction::stop(1));
    w.exportClass(name, name);
}

void certificate(MovieWriter& w)
{
    // The order fixes the frame numbers, M3 on 1 and GE on 10, and the size sets the length of the
    // clip. The count of 10 is written out, so dropping a code without lowering it leaves a null
    // pointer that the string built from it below can't take.
    const std::array<const char*, 10> codes = {"M3", "M4", "M5", "M6", "M7", "PA", "PC", "A1", "A2", "GE"};
    const double W = 1000, H = 640;
    auto& mc = w.clip("awards_mc", static_cast<int>(codes.size()));
    int frame = 1;
    for (const char* code : codes) {
        const std::string art = std::string("awards_frame_") + code;
        // Each course gets a slightly lighter brown: frame 1 gives 0x4D360A and frame 10 gives
        // 0x685A1C. With ten frames no colour channel overflows into the next one; a much longer
        // list could.
        const uint32_t tint = 0x4A3208 + static_cast<uint32_t>(frame) * 0x030402;
        roundRect(w.shape(art).fill(0xFFFDF3).lineStyle(14, tint), 0, 0, W, H, 20);
        label(w, art + "_t", std::string("Certificate of Achievement - ") + code, W - 80, 60, 40, tint,
              TextAlign::Center, true);
        mc.place(art, "", 1).span(frame, frame);
        mc.place(art + "_t", "", 2).span(frame, frame).at(40, 40);
        // The label is the course code itself, so a certificate can be picked by code without
        // knowing its frame number.
        mc.label(code, frame);
        ++frame;
    }
    label(w, "awards_name", "", W - 120, 70, 52, INK, TextAlign::Center, true);
    label(w, "awards_date", "", 500, 50, 30, INK, TextAlign::Center);
    label(w, "awards_signature", "", 400, 50, 30, INK, TextAlign::Center);
    auto& description = w.text("awards_description", "", W - 160, 150);
    description.format.font = "Vantrel";
    description.format.size = 34;
    description.format.color = INK;
    description.format.align = TextAlign::Center;
    description.multiline = true;
    description.wordWrap = true;
    description.selectable = false;
    // These four fields are placed once, outside the loop and above the art, so the same children
    // serve all courses and needn't be filled again for each frame.
    mc.place("awards_name", "student_name", 3).at(60, 190);
    mc.place("awards_description", "description", 4).at(80, 300);
    mc.place("awards_date", "date", 5).at(60, 520);
    mc.place("awards_signature", "signature", 6).at(560, 520);
    mc.action(MovieAction::stop(1));
    // The wrapper keeps the exported clip at a single frame and exposes the course frames through
    // its child "mc".
    auto& source = w.clip("awards_source");
    source.place("awards_mc", "mc", 1);
    source.action(MovieAction::stop(1));
    w.exportClass("awards_source", "awards_source");
}

// Registered during static initialisation; the lambda lists everything that goes into the mail
// clip file.
const RegisterClipFile mail{"mail.json", [](MovieWriter& w) {
                                binder(w);
                                row(w);
                                notice(w, "mail_no_messages", "You have no messages.");
                                notice(w, "mail_no_messages_blocked", "Messages are turned off.");
                                // 1920 by 1100 is the 960 by 550 stage at double size.
                                w.shape("mail_main_back_s").fill(0xDCE6F0).rect(0, 0, 1920, 1100);
                                oneShape(w, "mail_main_back");
                                w.exportClass("mail_main_back", "mail_main_back");
                                avatar(w, "mail_admin_avatar", BLUE, "HQ");
                                avatar(w, "mail_default_avatar", ORANGE, ":)");
                                regularPopup(w);
                                // The last two arguments are flip and body: only the birthday
                                // popup has the text line and only the postcard has the turning
                                // clip.
                                cardPopup(w, "mail_dialog_birthday", 0xC2417A, false, true);
                                cardPopup(w, "mail_dialog_award", 0x8A6D1E, false, false);
                                cardPopup(w, "mail_dialog_thank", 0x3C9A2E, false, false);
                                cardPopup(w, "mail_dialog_postcard", 0x2F7FA8, true, false);
                                card(w, "birthday_dummy_card", 0xE0609A, "Happy Birthday!");
                                card(w, "postcard_dummy_card_front", 0x3E8FC0, "Greetings!");
                                card(w, "postcard_dummy_card_back", 0x6BAF5A, "Wish you were here");
                                card(w, "award_dummy_card", 0xB8962E, "Well done!");
                                card(w, "thank_dummy_card", 0x4CAF50, "Thank You!");
                                certificate(w);
                                // An outline without a fill, drawn around the origin so that a
                                // rotation from outside would keep it in place.
                                w.shape("mail_spinning_s").lineStyle(10, BLUE).circle(0, 0, 40);
                                oneShape(w, "mail_spinning");
                                w.exportClass("mail_spinning", "mail_spinning");
                            }};

} // namespace
} // namespace qv::clips
