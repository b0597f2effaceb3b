/*
 * Builds one movie document that several tests share, covering shapes, texts, bitmaps, sounds,
 * buttons and clips. Symbols are added to a MovieWriter first, then placed on the timeline of the
 * "Main" clip, and finally the root and the exported classes are named. Parts refer to each other
 * by symbol or instance name. Tests elsewhere assert exact numbers from here, such as frame 20 or
 * the 40 x 20 box, so a changed value has to be changed there too.
 */
#pragma once

#include <string>

#include "platform/movie/MovieWriter.h"

namespace qv::platform::testing {

// A document that uses every symbol kind and every part of a timeline once:
// the round trips and the instantiation tests share it. pngBytes is the
// embedded bitmap ("photo"); "tile" names a file beside the movie.
inline MovieWriter everyKindWriter(const std::string& pngBytes)
{
    MovieWriter w;
    w.setStage(800, 600, 12);

    w.shape("box").fill(0x3366CC).rect(0, 0, 40, 20).endFill();
    auto& art = w.shape("art");
    art.lineStyle(2, 0x112233, 0.5);
    // Colours, alphas and ratios are parallel lists with one entry per gradient stop, so all three
    // must keep the same length.
    MovieShapeCommand grad;
    grad.op = MovieShapeCommand::Op::GradientFill;
    grad.gradient = MovieShapeCommand::Gradient::Radial;
    grad.colors = {0xFF0000, 0x0000FF};
    grad.alphas = {1, 0.5};
    grad.ratios = {0, 255};
    grad.box = MovieGradientBox{100, 50, 0.5, 1, 2};
    grad.spread = MovieShapeCommand::Spread::Reflect;
    grad.focalPointRatio = 0.25;
    art.add(grad);
    // Appends a command that needs nothing but an operation and its numbers. The meaning of a
    // number lies in its position, so the order within each list matters.
    auto plain = [&](MovieShapeCommand::Op op, std::vector<double> args) {
        MovieShapeCommand c;
        c.op = op;
        c.args = std::move(args);
        art.add(c);
    };
    using Op = MovieShapeCommand::Op;
    plain(Op::MoveTo, {0, 0});
    plain(Op::LineTo, {10, 0});
    plain(Op::CurveTo, {15, 5, 10, 10});
    plain(Op::CubicTo, {8, 12, 4, 12, 0, 10});
    // The two RoundRect forms differ in length: five numbers give one corner value, six give two.
    // Both are here so that each form makes the round trip.
    plain(Op::RoundRect, {0, 20, 30, 10, 4});
    plain(Op::RoundRect, {0, 40, 30, 10, 4, 6});
    plain(Op::Circle, {50, 50, 5});
    plain(Op::Ellipse, {60, 60, 10, 4});
    MovieShapeCommand path;
    path.op = Op::Path;
    // The points form a flat list of x, y pairs: (0,0), (5,5), (10,0).
    path.args = {0, 0, 5, 5, 10, 0};
    path.closed = true;
    art.add(path);
    MovieShapeCommand bitmapFill;
    bitmapFill.op = Op::BitmapFill;
    // The bitmap is named before it is added further down. That works because the command holds
    // only the name.
    bitmapFill.bitmap = "photo";
    bitmapFill.matrix = Matrix{2, 0, 0, 2, 5, 5};
    bitmapFill.repeat = false;
    bitmapFill.smooth = true;
    art.add(bitmapFill);
    plain(Op::Rect, {70, 0, 4, 4});
    plain(Op::EndFill, {});
    plain(Op::NoLine, {});

    auto& label = w.text("label", "Hello", 120, 30);
    label.format.font = "Andika";
    label.format.size = 18;
    label.format.color = 0x202020;
    label.format.bold = true;
    label.format.align = TextAlign::Center;
    label.autoSize = MovieText::AutoSize::Left;
    label.multiline = true;
    label.wordWrap = true;
    label.selectable = false;
    auto& input = w.text("answer", "", 80, 24);
    input.input = true;
    input.maxChars = 3;
    input.restrict = "0-9";
    input.password = true;
    auto& page = w.text("pageText", "<p>The quick <b>brown</b> fox</p>", 300, 40);
    page.html = true;
    page.isStatic = true;

    w.bitmapData("photo", pngBytes, 4, 3).smoothing = true;
    w.bitmapFile("tile", "images/tile.png", 2, 2);
    // The explicit length of 12 keeps the four zero bytes. Without it the string would end at the
    // first zero, after "RIFF".
    w.soundData("ding", std::string("RIFF\0\0\0\0WAVE", 12));
    w.soundFile("narration", "sounds/narration.ogg");

    auto& btn = w.button("okButton", "box");
    btn.over = MovieButtonState{"art", {}};
    btn.down = MovieButtonState{"box", {}};
    // The up and down states use the same "box" symbol, and the alpha applies to the down state
    // alone. That lets a test tell the two apart.
    btn.down->state.alpha = 0.5;
    btn.hit = MovieButtonState{"box", {}};
    // This grid belongs to the symbol. The "ok" instance below sets another, so tests can see
    // which of the two applies.
    w.setScale9("okButton", Rect{5, 5, 30, 10});

    // An empty optional means that the key does not mention the field, which is different from
    // setting it to 0.
    auto key = [](int frame, std::optional<double> x, std::optional<double> rotation) {
        MovieKey k;
        k.frame = frame;
        k.x = x;
        k.rotation = rotation;
        return k;
    };
    auto& inner = w.clip("spinner", 4);
    inner.place("box", "blade").key(key(2, {}, 90)).key(key(3, {}, 180));

    auto& main = w.clip("Main", 40);
    main.frameRate = 10;
    main.label("intro", 1);
    main.label("question", 20);
    main.scene("Part 1", 1, 19);
    // Part 1 covers frames 1 to 19, and Part 2 starts at 20 with 21 frames, so it ends at 20 + 21
    // - 1 = 40, the clip's last frame.
    main.scene("Part 2", 20, 21);
    auto& hole = main.place("box", "hole", 5);
    hole.state.scaleX = 2;
    // The key at frame 10 moves x from 10 to 50 and names no y, so y stays at 20. The mask is
    // given by instance name, and "hole" sits at a higher depth than the box it masks.
    main.place("box", "box1", 1).at(10, 20).span(1, 30).key(key(10, 50, {})).mask = "hole";
    MovieInstance& styled = main.place("art", "art1", 2);
    styled.state.matrix = Matrix{1, 0.5, -0.5, 1, 3, 4};
    styled.state.alpha = 0.75;
    styled.state.visible = false;
    styled.state.colorTransform = ColorTransform::solid(0x00FF00);
    styled.state.blendMode = MovieBlend::Multiply;
    // The order of the filters is checked by index. The colour matrix is the identity in four rows
    // of five, except for an offset of 10 at index 4, the end of the red row.
    styled.state.filters = std::vector<MovieFilter>{
        MovieFilter::blur(2, 3, 2), MovieFilter::glow(0x00FF00, 0.5, 8, 8, 3, 2),
        MovieFilter::dropShadow(6, 90, 0x101010, 0.4, 2, 2, 1.5, 3),
        MovieFilter::colorMatrix({1, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0})};
    // The title ends at frame 19 and "input1" begins at 20, where the "question" label stands, so
    // crossing that frame swaps one for the other.
    main.place("label", "title", 3).span(1, 19).at(100, 5);
    main.place("answer", "input1", 4).span(20, 40);
    main.place("pageText", "page", 6);
    main.place("okButton", "ok", 7).span(20, 40).scale9 = Rect{1, 1, 2, 2};
    main.place("spinner", "spin", 8);
    main.place("tile", "tile1", 9);
    main.action(MovieAction::stop(19));
    main.action(MovieAction::gotoLabel(25, "question", true));
    main.action(MovieAction::gotoFrame(30, 2, false, "Part 2"));
    main.action(MovieAction::show(21, "input1", false));
    main.action(MovieAction::show(22, "input1", true));
    main.action(MovieAction::playSound(23, "ding", 2));
    main.action(MovieAction::dispatch(24, "questionReady", true));
    main.action(MovieAction::play(40));
    main.streamSound("narration", 1, 19);
    main.streamSound("narration", 20);
    main.eventSound("ding", 5, 3);
    w.setRoot("Main");
    w.exportClass("qv.Main", "Main");
    w.exportClass("OkButton", "okButton");
    // The class "Box" and the symbol "box" differ only in case, which lets a test show that the
    // two sets of names are kept apart.
    w.exportClass("Box", "box");
    return w;
}

} // namespace qv::platform::testing
