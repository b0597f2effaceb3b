/*
 * Gives the movie data model its behaviour: factories and chained builders that fill plain
 * structs, and the arithmetic that turns keys into a final look. The builders append to vectors
 * without checking ranges, names or order, so the caller has to supply sensible values. Keys are
 * resolved by folding: MovieState::after is applied to the state left by the key before, and
 * matrix() then gives the transform for the result. Names such as symbols, sounds and children
 * stay strings here and are looked up later, symbols through MovieDocument::symbol.
 */
#include "platform/movie/MovieDocument.h"

#include <cmath>

namespace qv::platform {

MovieFilter MovieFilter::blur(double blurX, double blurY, int quality)
{
    MovieFilter f;
    f.type = Type::Blur;
    f.blurX = blurX, f.blurY = blurY, f.quality = quality;
    return f;
}

MovieFilter MovieFilter::glow(uint32_t color, double alpha, double blurX, double blurY, double strength, int quality)
{
    MovieFilter f;
    f.type = Type::Glow;
    f.color = color, f.alpha = alpha, f.blurX = blurX, f.blurY = blurY, f.strength = strength, f.quality = quality;
    return f;
}

MovieFilter MovieFilter::dropShadow(double distance, double angle, uint32_t color, double alpha, double blurX,
                                    double blurY, double strength, int quality)
{
    MovieFilter f;
    f.type = Type::DropShadow;
    f.distance = distance, f.angle = angle, f.color = color, f.alpha = alpha;
    f.blurX = blurX, f.blurY = blurY, f.strength = strength, f.quality = quality;
    return f;
}

MovieFilter MovieFilter::colorMatrix(const std::array<double, 20>& matrix)
{
    MovieFilter f;
    f.type = Type::ColorMatrix;
    f.matrix = matrix;
    return f;
}

// Returns a new state and leaves this one as it was, so keys must be applied in frame order, each
// on the result of the last. A key may hold a matrix and components at once: the matrix is taken
// first and the components then replace parts of it.
MovieState MovieState::after(const MovieKey& key) const
{
    MovieState s = *this;
    if (key.matrix) {
        const Matrix& m = *key.matrix;
        s.explicitMatrix = m;
        // Kept taken apart for a later key that names only some components.
        s.x = m.tx;
        s.y = m.ty;
        // The lengths of the two axis vectors are the scales. With a=0, b=2, c=-3, d=0 this gives
        // scaleX 2, scaleY 3 and, below, rotation 90, from which matrix() rebuilds the same four
        // numbers.
        s.scaleX = std::hypot(m.a, m.b);
        s.scaleY = std::hypot(m.c, m.d);
        // A negative determinant means a mirrored matrix, and the flip is always booked on scaleY.
        // A horizontal flip (a=-1, d=1) thus becomes rotation 180 with scaleY -1, which draws the
        // same.
        if (m.a * m.d - m.b * m.c < 0)
            s.scaleY = -s.scaleY;
        // The angle comes from the first axis alone, so skew is not kept in the components. With
        // scaleX 0 that axis has no direction and the rotation is 0.
        s.rotation = s.scaleX > 0 ? std::atan2(m.b, m.a) * 180.0 / M_PI : 0;
    }
    // Once a key names a component the exact matrix must go, since matrix() would otherwise return
    // it and ignore the new value. Components the key leaves out keep what was split from the
    // matrix, and any skew is lost at this point.
    if (key.hasComponents()) {
        s.explicitMatrix.reset();
        s.x = key.x.value_or(s.x);
        s.y = key.y.value_or(s.y);
        s.scaleX = key.scaleX.value_or(s.scaleX);
        s.scaleY = key.scaleY.value_or(s.scaleY);
        s.rotation = key.rotation.value_or(s.rotation);
    }
    // These tests ask whether the key sets the field, not what it holds, so alpha 0 and visible
    // false are applied too.
    if (key.alpha)
        s.alpha = *key.alpha;
    if (key.visible)
        s.visible = *key.visible;
    if (key.colorTransform)
        s.colorTransform = *key.colorTransform;
    if (key.blendMode)
        s.blendMode = *key.blendMode;
    // The list is replaced as a whole, not merged: an empty list that is set clears the filters,
    // an unset one keeps them.
    if (key.filters)
        s.filters = *key.filters;
    return s;
}

// An explicit matrix is returned untouched, skew included; otherwise scale is applied first, then
// rotation in degrees, then the move to x, y.
Matrix MovieState::matrix() const
{
    if (explicitMatrix)
        return *explicitMatrix;
    double r = rotation * M_PI / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // Whole quarter turns come out exact.
    if (std::fmod(rotation, 90.0) == 0) {
        // The sine and cosine of a quarter turn are off by tiny amounts in floating point, and
        // rounding makes them 0, 1 or -1. Negative angles such as -90 pass the test as well.
        c = std::round(c);
        s = std::round(s);
    }
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

// Sets components of the first key, so if that key also carries a matrix, after() splits the
// matrix and puts this position in place of its own.
MovieInstance& MovieInstance::at(double px, double py)
{
    state.x = px;
    state.y = py;
    return *this;
}

MovieInstance& MovieInstance::span(int first, int last)
{
    firstFrame = first;
    lastFrame = last;
    return *this;
}

// Appends without sorting; callers add keys in ascending frame order, as the field requires.
MovieInstance& MovieInstance::key(MovieKey k)
{
    keys.push_back(std::move(k));
    return *this;
}

MovieAction MovieAction::stop(int frame)
{
    MovieAction a;
    a.kind = Kind::Stop;
    a.frame = frame;
    return a;
}

MovieAction MovieAction::play(int frame)
{
    MovieAction a;
    a.kind = Kind::Play;
    a.frame = frame;
    return a;
}

// The target is held in toFrame and toLabel stays empty; gotoLabel does the reverse, which is how
// the two forms of goto are told apart.
MovieAction MovieAction::gotoFrame(int frame, int to, bool andPlay, std::string scene)
{
    MovieAction a;
    a.kind = andPlay ? Kind::GotoAndPlay : Kind::GotoAndStop;
    a.frame = frame;
    a.toFrame = to;
    a.scene = std::move(scene);
    return a;
}

MovieAction MovieAction::gotoLabel(int frame, std::string label, bool andPlay, std::string scene)
{
    MovieAction a;
    a.kind = andPlay ? Kind::GotoAndPlay : Kind::GotoAndStop;
    a.frame = frame;
    a.toLabel = std::move(label);
    a.scene = std::move(scene);
    return a;
}

MovieAction MovieAction::show(int frame, std::string child, bool visible)
{
    MovieAction a;
    a.kind = visible ? Kind::Show : Kind::Hide;
    a.frame = frame;
    a.child = std::move(child);
    return a;
}

MovieAction MovieAction::playSound(int frame, std::string sound, int loops)
{
    MovieAction a;
    a.kind = Kind::PlaySound;
    a.frame = frame;
    a.sound = std::move(sound);
    a.loops = loops;
    return a;
}

MovieAction MovieAction::dispatch(int frame, std::string event, bool bubbles)
{
    MovieAction a;
    a.kind = Kind::Dispatch;
    a.frame = frame;
    a.event = std::move(event);
    a.bubbles = bubbles;
    return a;
}

// The reference points into the instances vector, so finish chaining on it before the next
// place(), which may move the elements.
MovieInstance& MovieTimeline::place(std::string symbol, std::string name, int depth)
{
    MovieInstance inst;
    inst.symbol = std::move(symbol);
    inst.name = std::move(name);
    inst.depth = depth;
    instances.push_back(std::move(inst));
    return instances.back();
}

void MovieTimeline::label(std::string name, int frame)
{
    labels.push_back({std::move(name), frame});
}

void MovieTimeline::scene(std::string name, int firstFrame, int count)
{
    scenes.push_back({std::move(name), firstFrame, count});
}

void MovieTimeline::action(MovieAction a)
{
    actions.push_back(std::move(a));
}

void MovieTimeline::streamSound(std::string sound, int startFrame, std::optional<int> endFrame)
{
    streamSounds.push_back({std::move(sound), startFrame, endFrame});
}

void MovieTimeline::eventSound(std::string sound, int frame, int loops)
{
    eventSounds.push_back({std::move(sound), frame, loops});
}

MovieShape& MovieShape::fill(uint32_t rgb, double a)
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::Fill;
    c.color = rgb;
    c.alpha = a;
    return add(std::move(c));
}

MovieShape& MovieShape::endFill()
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::EndFill;
    return add(std::move(c));
}

// Only the thickness goes into args; colour and alpha have fields of their own, as with fill.
MovieShape& MovieShape::lineStyle(double thickness, uint32_t rgb, double a)
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::LineStyle;
    c.args = {thickness};
    c.color = rgb;
    c.alpha = a;
    return add(std::move(c));
}

MovieShape& MovieShape::rect(double x, double y, double w, double h)
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::Rect;
    c.args = {x, y, w, h};
    return add(std::move(c));
}

MovieShape& MovieShape::circle(double x, double y, double radius)
{
    MovieShapeCommand c;
    c.op = MovieShapeCommand::Op::Circle;
    c.args = {x, y, radius};
    return add(std::move(c));
}

// The other shape builders end here, so the drawing order is the call order. It also takes
// commands that have no builder, such as paths and gradients.
MovieShape& MovieShape::add(MovieShapeCommand command)
{
    commands.push_back(std::move(command));
    return *this;
}

// Null for an unknown name. The pointer refers to the map's own entry: it stays valid while other
// symbols are added, but not once this one is erased or the document is destroyed.
const MovieSymbol* MovieDocument::symbol(const std::string& name) const
{
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

const char* movieSymbolKindName(MovieSymbolKind kind)
{
    switch (kind) {
    case MovieSymbolKind::Clip: return "clip";
    case MovieSymbolKind::Button: return "button";
    case MovieSymbolKind::Shape: return "shape";
    case MovieSymbolKind::Text: return "text";
    case MovieSymbolKind::Bitmap: return "bitmap";
    case MovieSymbolKind::Sound: return "sound";
    }
    // Reached only by a value outside the enum, so callers get printable text and never null.
    return "?";
}

} // namespace qv::platform
