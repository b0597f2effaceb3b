/*
 * Turns a movie document into the format's JSON and offers short calls that fill such a document.
 * The builder calls put a body into the symbol map and return a reference to it for further
 * editing; names and references are not checked at that point. toJson walks the document through
 * the helpers above it, toText prints the result, and toBytes and check both start from that text.
 * Most helpers leave out values equal to a fixed default, so these constants must agree with what
 * a reader fills in for a missing field.
 */
#include "platform/movie/MovieWriter.h"

#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/movie/MovieFormatNames.h"
#include "platform/movie/MovieParser.h"

namespace qv::platform {

namespace {

namespace mf = movieformat;

// Appends to an ordered object without the linear search for an existing
// key; the keys come from a std::map, so they are unique.
void appendUnique(Json& object, const std::string& key, Json value)
{
    using Base = std::vector<std::pair<const std::string, Json>>;
    // The cast reaches the vector under the ordered map, whose own emplace compares the new key
    // with each one present. For 10,000 symbols that would be about 50 million comparisons. Base
    // must match the map's real base type, and a repeated key would end up in the text twice.
    static_cast<Base&>(object.get_ref<Json::object_t&>()).emplace_back(key, std::move(value));
}

Json matrixJson(const Matrix& m)
{
    return Json::array({m.a, m.b, m.c, m.d, m.tx, m.ty});
}

Json rectJson(const Rect& r)
{
    return Json::array({r.x, r.y, r.width, r.height});
}

// Writes the type first, then just the settings that differ from that type's defaults. The
// defaults are per type: a blurX of 4 is left out for Blur but written for Glow, where 6 is the
// value left out.
Json filterJson(const MovieFilter& f)
{
    Json j = Json::object();
    j["type"] = mf::nameOf(mf::kFilterTypes, f.type);
    // Takes the default blur of the calling case; the default quality of 1 is the same for the
    // types that use it.
    auto blurs = [&](double dx, double dy) {
        if (f.blurX != dx)
            j["blurX"] = f.blurX;
        if (f.blurY != dy)
            j["blurY"] = f.blurY;
        if (f.quality != 1)
            j["quality"] = f.quality;
    };
    switch (f.type) {
    case MovieFilter::Type::Blur:
        blurs(4, 4);
        break;
    case MovieFilter::Type::Glow:
        blurs(6, 6);
        if (f.color != 0xFF0000)
            j["color"] = mf::colorText(f.color);
        if (f.alpha != 1)
            j["alpha"] = f.alpha;
        // Glow leaves out a strength of 2, DropShadow further down a strength of 1, so the two
        // cases cannot share this test.
        if (f.strength != 2)
            j["strength"] = f.strength;
        break;
    case MovieFilter::Type::DropShadow:
        blurs(4, 4);
        if (f.distance != 4)
            j["distance"] = f.distance;
        if (f.angle != 45)
            j["angle"] = f.angle;
        if (f.color != 0)
            j["color"] = mf::colorText(f.color);
        if (f.alpha != 1)
            j["alpha"] = f.alpha;
        if (f.strength != 1)
            j["strength"] = f.strength;
        break;
    case MovieFilter::Type::ColorMatrix:
        // The matrix has no default to compare with, so its values are written in full, in order.
        j["matrix"] = Json::array();
        for (double v : f.matrix)
            j["matrix"].push_back(v);
        break;
    }
    return j;
}

// Shared by instances, their keys and button states; it adds members to an object the caller has
// begun. A value is written when it is set, whatever it is: an alpha of 0 or 1 appears, an unset
// alpha does not. The frame is not written here, since just instanceJson's keys need it.
void writeState(Json& j, const MovieKey& k)
{
    if (k.matrix)
        j["matrix"] = matrixJson(*k.matrix);
    auto component = [&](const char* name, const std::optional<double>& v) {
        if (v)
            j[name] = *v;
    };
    component("x", k.x);
    component("y", k.y);
    component("scaleX", k.scaleX);
    component("scaleY", k.scaleY);
    component("rotation", k.rotation);
    component("alpha", k.alpha);
    if (k.visible)
        j["visible"] = *k.visible;
    // Fields are compared with a default-made transform and written when they differ. A set
    // transform that changes nothing still gives an empty object, which keeps it apart from one
    // that is not set.
    if (k.colorTransform) {
        Json ct = Json::object();
        ColorTransform t = *k.colorTransform;
        ColorTransform identity;
        for (size_t i = 0; i < mf::kColorTransformFields.size(); ++i)
            if (*mf::colorTransformField(t, i) != *mf::colorTransformField(identity, i))
                ct[mf::kColorTransformFields[i]] = *mf::colorTransformField(t, i);
        j["colorTransform"] = std::move(ct);
    }
    if (k.blendMode)
        j["blendMode"] = mf::nameOf(mf::kBlendModes, *k.blendMode);
    // A set but empty list is written as [], which differs from leaving the filters unset.
    if (k.filters) {
        Json list = Json::array();
        for (const auto& f : *k.filters)
            list.push_back(filterJson(f));
        j["filters"] = std::move(list);
    }
}

// The starting state goes straight into the instance's object, while later changes go under
// "keys", each with its own frame. An instance at depth 0 from frame 1 with nothing else set is
// written as its symbol alone.
Json instanceJson(const MovieInstance& inst)
{
    Json j = Json::object();
    j["symbol"] = inst.symbol;
    if (!inst.name.empty())
        j["name"] = inst.name;
    if (inst.depth != 0)
        j["depth"] = inst.depth;
    if (inst.firstFrame != 1)
        j["firstFrame"] = inst.firstFrame;
    if (inst.lastFrame)
        j["lastFrame"] = *inst.lastFrame;
    writeState(j, inst.state);
    if (!inst.keys.empty()) {
        Json keys = Json::array();
        for (const auto& k : inst.keys) {
            Json kj = Json::object();
            kj["frame"] = k.frame;
            writeState(kj, k);
            keys.push_back(std::move(kj));
        }
        j["keys"] = std::move(keys);
    }
    if (!inst.mask.empty())
        j["mask"] = inst.mask;
    if (inst.scale9)
        j["scale9"] = rectJson(*inst.scale9);
    return j;
}

// Writes the frame and the kind, then the fields that this kind uses. Values left in fields of
// other kinds are dropped, such as a sound name on a Stop action.
Json actionJson(const MovieAction& a)
{
    using K = MovieAction::Kind;
    Json j = Json::object();
    j["frame"] = a.frame;
    j["do"] = mf::nameOf(mf::kActions, a.kind);
    switch (a.kind) {
    case K::Stop:
    case K::Play:
        break;
    case K::GotoAndPlay:
    case K::GotoAndStop:
        // A frame number wins over a label when both are set. The JSON type tells them apart: 12
        // is a frame, "12" is a label.
        if (a.toFrame)
            j["to"] = *a.toFrame;
        else
            j["to"] = a.toLabel;
        if (!a.scene.empty())
            j["scene"] = a.scene;
        break;
    case K::Show:
    case K::Hide:
        j["child"] = a.child;
        break;
    case K::PlaySound:
        j["sound"] = a.sound;
        if (a.loops != 1)
            j["loops"] = a.loops;
        break;
    case K::Dispatch:
        j["event"] = a.event;
        if (a.bubbles)
            j["bubbles"] = true;
        break;
    }
    return j;
}

// Adds the timeline's members to the symbol's object. Empty lists are left out, and the others
// keep the document's order, since nothing is sorted here.
void writeTimeline(Json& j, const MovieTimeline& tl)
{
    if (tl.frames != 1)
        j["frames"] = tl.frames;
    if (tl.frameRate)
        j["frameRate"] = *tl.frameRate;
    if (!tl.labels.empty()) {
        Json list = Json::array();
        // A braced list of pairs that each start with a string becomes a JSON object, so this
        // gives {"name": ..., "frame": ...} and not nested arrays.
        for (const auto& l : tl.labels)
            list.push_back(Json{{"name", l.name}, {"frame", l.frame}});
        j["labels"] = std::move(list);
    }
    if (!tl.scenes.empty()) {
        Json list = Json::array();
        for (const auto& s : tl.scenes)
            list.push_back(Json{{"name", s.name}, {"firstFrame", s.firstFrame}, {"frames", s.frames}});
        j["scenes"] = std::move(list);
    }
    if (!tl.instances.empty()) {
        Json list = Json::array();
        for (const auto& inst : tl.instances)
            list.push_back(instanceJson(inst));
        j["instances"] = std::move(list);
    }
    if (!tl.actions.empty()) {
        Json list = Json::array();
        for (const auto& a : tl.actions)
            list.push_back(actionJson(a));
        j["actions"] = std::move(list);
    }
    if (!tl.streamSounds.empty()) {
        Json list = Json::array();
        for (const auto& s : tl.streamSounds) {
            Json sj{{"sound", s.sound}, {"startFrame", s.startFrame}};
            // Without an end frame the member is absent; no number stands for an open end.
            if (s.endFrame)
                sj["endFrame"] = *s.endFrame;
            list.push_back(std::move(sj));
        }
        j["streamSounds"] = std::move(list);
    }
    if (!tl.eventSounds.empty()) {
        Json list = Json::array();
        for (const auto& s : tl.eventSounds) {
            Json sj{{"sound", s.sound}, {"frame", s.frame}};
            if (s.loops != 1)
                sj["loops"] = s.loops;
            list.push_back(std::move(sj));
        }
        j["eventSounds"] = std::move(list);
    }
}

// The symbol and its state share one flat object, as in instanceJson.
Json buttonStateJson(const MovieButtonState& s)
{
    Json j = Json::object();
    j["symbol"] = s.symbol;
    writeState(j, s.state);
    return j;
}

// Each command becomes one object with "op" first. The cases here need colours, lists or optional
// parts; operations made of plain numbers fall to the table in the default case.
Json commandJson(const MovieShapeCommand& c)
{
    using Op = MovieShapeCommand::Op;
    Json j = Json::object();
    j["op"] = mf::opName(c.op);
    switch (c.op) {
    case Op::Fill:
        j["color"] = mf::colorText(c.color);
        if (c.alpha != 1)
            j["alpha"] = c.alpha;
        break;
    case Op::LineStyle:
        // The thickness is the first argument; a command without arguments is written with 0
        // instead of reading past the end of the list.
        j["thickness"] = c.args.empty() ? 0.0 : c.args[0];
        if (c.color != 0)
            j["color"] = mf::colorText(c.color);
        if (c.alpha != 1)
            j["alpha"] = c.alpha;
        break;
    case Op::GradientFill: {
        j["gradient"] = mf::nameOf(mf::kGradients, c.gradient);
        // Colours become text one by one, while alphas and ratios go out as number lists. The
        // lengths of the three lists are not compared here.
        Json colors = Json::array();
        for (uint32_t rgb : c.colors)
            colors.push_back(mf::colorText(rgb));
        j["colors"] = std::move(colors);
        j["alphas"] = c.alphas;
        j["ratios"] = c.ratios;
        if (c.matrix)
            j["matrix"] = matrixJson(*c.matrix);
        // Width and height are written whenever there is a box, its rotation and offset just when
        // not 0. The box and the matrix are tested separately, so a command with both set writes
        // both.
        if (c.box) {
            Json b{{"width", c.box->width}, {"height", c.box->height}};
            if (c.box->rotation != 0)
                b["rotation"] = c.box->rotation;
            if (c.box->x != 0)
                b["x"] = c.box->x;
            if (c.box->y != 0)
                b["y"] = c.box->y;
            j["box"] = std::move(b);
        }
        if (c.spread != MovieShapeCommand::Spread::Pad)
            j["spread"] = mf::nameOf(mf::kSpreads, c.spread);
        if (c.focalPointRatio != 0)
            j["focalPointRatio"] = c.focalPointRatio;
        break;
    }
    case Op::BitmapFill:
        j["bitmap"] = c.bitmap;
        if (c.matrix)
            j["matrix"] = matrixJson(*c.matrix);
        // The two flags have opposite defaults: repeat appears when false, smooth when true.
        if (!c.repeat)
            j["repeat"] = false;
        if (c.smooth)
            j["smooth"] = true;
        break;
    case Op::Path:
        j["points"] = c.args;
        if (c.closed)
            j["closed"] = true;
        break;
    default:
        // Finds the table entry of this operation and pairs its argument names with the values by
        // position. The shorter list ends the loop: four names with three values give three
        // members. An operation without an entry is written as its "op" alone.
        for (const auto& plain : mf::plainOps())
            if (plain.op == c.op)
                for (size_t i = 0; i < plain.args.size() && i < c.args.size(); ++i)
                    j[plain.args[i]] = c.args[i];
        break;
    }
    return j;
}

// Writes what is set and nothing more, so bold set to false is kept apart from bold left open.
Json formatJson(const TextFormat& f)
{
    Json j = Json::object();
    if (f.font)
        j["font"] = *f.font;
    if (f.size)
        j["size"] = *f.size;
    if (f.color)
        j["color"] = mf::colorText(*f.color);
    if (f.bold)
        j["bold"] = *f.bold;
    if (f.italic)
        j["italic"] = *f.italic;
    if (f.underline)
        j["underline"] = *f.underline;
    if (f.letterSpacing)
        j["letterSpacing"] = *f.letterSpacing;
    if (f.align)
        j["align"] = mf::nameOf(mf::kAligns, *f.align);
    if (f.indent)
        j["indent"] = *f.indent;
    if (f.leftMargin)
        j["leftMargin"] = *f.leftMargin;
    if (f.rightMargin)
        j["rightMargin"] = *f.rightMargin;
    if (f.leading)
        j["leading"] = *f.leading;
    return j;
}

void writeText(Json& j, const MovieText& t)
{
    if (t.width != 100)
        j["width"] = t.width;
    if (t.height != 100)
        j["height"] = t.height;
    // The key itself carries the html flag: the same content goes under "html" or "text", never
    // under both.
    if (!t.text.empty())
        j[t.html ? "html" : "text"] = t.text;
    // Comparing with a fresh format avoids writing an empty "format" object.
    if (t.format != TextFormat{})
        j["format"] = formatJson(t.format);
    if (t.autoSize != MovieText::AutoSize::None)
        j["autoSize"] = mf::nameOf(mf::kAutoSizes, t.autoSize);
    if (t.multiline)
        j["multiline"] = true;
    if (t.wordWrap)
        j["wordWrap"] = true;
    if (t.isStatic)
        j["static"] = true;
    if (t.input)
        j["type"] = "input";
    if (!t.selectable)
        j["selectable"] = false;
    if (t.maxChars)
        j["maxChars"] = t.maxChars;
    // Tested for being set, not for being empty, so an empty restriction is still written.
    if (t.restrict)
        j["restrict"] = *t.restrict;
    if (t.password)
        j["password"] = true;
}

// Writes one of the two forms, never both. Raw bytes need base64 because JSON strings must be
// valid UTF-8; it costs a third more room, so 3,000 bytes become 4,000 characters.
void writeAsset(Json& j, const MovieAsset& a)
{
    if (a.embedded())
        j["data"] = codec::base64Encode(a.data);
    else
        j["file"] = a.file;
}

Json symbolJson(const MovieSymbol& s)
{
    Json j = Json::object();
    j["kind"] = mf::nameOf(mf::kSymbolKinds, s.kind());
    // Tries the body types in turn, and the one held writes its members beside "kind". A new body
    // type needs a branch here, or its symbols are written without their content.
    if (auto* tl = std::get_if<MovieTimeline>(&s.body)) {
        writeTimeline(j, *tl);
    } else if (auto* b = std::get_if<MovieButton>(&s.body)) {
        // The up state is always written; the other three appear when set.
        j["up"] = buttonStateJson(b->up);
        if (b->over)
            j["over"] = buttonStateJson(*b->over);
        if (b->down)
            j["down"] = buttonStateJson(*b->down);
        if (b->hit)
            j["hit"] = buttonStateJson(*b->hit);
    } else if (auto* shape = std::get_if<MovieShape>(&s.body)) {
        Json list = Json::array();
        for (const auto& c : shape->commands)
            list.push_back(commandJson(c));
        j["commands"] = std::move(list);
    } else if (auto* text = std::get_if<MovieText>(&s.body)) {
        writeText(j, *text);
    } else if (auto* bitmap = std::get_if<MovieBitmap>(&s.body)) {
        writeAsset(j, bitmap->source);
        j["width"] = bitmap->width;
        j["height"] = bitmap->height;
        if (bitmap->smoothing)
            j["smoothing"] = true;
    } else if (auto* sound = std::get_if<MovieSound>(&s.body)) {
        writeAsset(j, sound->source);
    }
    if (s.scale9)
        j["scale9"] = rectJson(*s.scale9);
    return j;
}

} // namespace

// Creates the symbol or gives an existing one a new body. The rest of the symbol stays, so a grid
// from setScale9 survives and may be set before or after this call. Putting a body of another type
// under the same name ends the life of the old one: after clip("a") and then shape("a"), the
// timeline reference must not be used.
MovieTimeline& MovieWriter::clip(const std::string& name, int frames)
{
    MovieTimeline tl;
    tl.frames = frames;
    auto& s = _doc.symbols[name];
    s.body = std::move(tl);
    return std::get<MovieTimeline>(s.body);
}

MovieButton& MovieWriter::button(const std::string& name, const std::string& upSymbol)
{
    MovieButton b;
    b.up.symbol = upSymbol;
    auto& s = _doc.symbols[name];
    s.body = std::move(b);
    return std::get<MovieButton>(s.body);
}

MovieShape& MovieWriter::shape(const std::string& name)
{
    auto& s = _doc.symbols[name];
    s.body = MovieShape{};
    return std::get<MovieShape>(s.body);
}

MovieText& MovieWriter::text(const std::string& name, std::string content, double width, double height)
{
    MovieText t;
    t.text = std::move(content);
    t.width = width;
    t.height = height;
    auto& s = _doc.symbols[name];
    s.body = std::move(t);
    return std::get<MovieText>(s.body);
}

// The size is the caller's word: the file is not opened here to compare it.
MovieBitmap& MovieWriter::bitmapFile(const std::string& name, std::string file, int width, int height)
{
    MovieBitmap b;
    b.source.file = std::move(file);
    b.width = width;
    b.height = height;
    auto& s = _doc.symbols[name];
    s.body = std::move(b);
    return std::get<MovieBitmap>(s.body);
}

MovieBitmap& MovieWriter::bitmapData(const std::string& name, std::string bytes, int width, int height)
{
    MovieBitmap b;
    b.source.data = std::move(bytes);
    b.width = width;
    b.height = height;
    auto& s = _doc.symbols[name];
    s.body = std::move(b);
    return std::get<MovieBitmap>(s.body);
}

MovieSound& MovieWriter::soundFile(const std::string& name, std::string file)
{
    auto& s = _doc.symbols[name];
    // The asset's members are given by position, file name first and bytes second; soundData fills
    // the second instead.
    s.body = MovieSound{MovieAsset{std::move(file), {}}};
    return std::get<MovieSound>(s.body);
}

MovieSound& MovieWriter::soundData(const std::string& name, std::string bytes)
{
    auto& s = _doc.symbols[name];
    s.body = MovieSound{MovieAsset{{}, std::move(bytes)}};
    return std::get<MovieSound>(s.body);
}

void MovieWriter::setStage(double width, double height, double frameRate)
{
    _doc.stageWidth = width;
    _doc.stageHeight = height;
    _doc.frameRate = frameRate;
}

// Format, version and symbols are written for every document, even an empty one; the rest depends
// on its value. Members appear in the order they are added.
Json MovieWriter::toJson(const MovieDocument& doc)
{
    Json j = Json::object();
    j["format"] = MovieDocument::FORMAT;
    j["version"] = doc.version;
    if (doc.frameRate != 24)
        j["frameRate"] = doc.frameRate;
    // Width and height go together: a stage of 960 by 600 writes both, though just the height
    // differs from the default.
    if (doc.stageWidth != 960 || doc.stageHeight != 550)
        j["stage"] = Json{{"width", doc.stageWidth}, {"height", doc.stageHeight}};
    if (!doc.root.empty())
        j["root"] = doc.root;
    if (!doc.exports.empty()) {
        Json exports = Json::object();
        for (const auto& [className, symbol] : doc.exports)
            appendUnique(exports, className, symbol);
        j["exports"] = std::move(exports);
    }
    Json symbols = Json::object();
    for (const auto& [name, symbol] : doc.symbols)
        appendUnique(symbols, name, symbolJson(symbol));
    j["symbols"] = std::move(symbols);
    return j;
}

std::string MovieWriter::toText(bool pretty) const
{
    // An indent of 1 puts members on their own lines, and -1 gives a single line. dump throws when
    // a string is not valid UTF-8, and writes NaN or infinity as null.
    return toJson(_doc).dump(pretty ? 1 : -1);
}

std::string MovieWriter::toBytes(bool gzip) const
{
    // Plain bytes are indented for reading; text to be compressed is kept on one line.
    std::string text = toText(!gzip);
    return gzip ? codec::gzipCompress(text) : text;
}

std::string MovieWriter::check(const std::string& fileName) const
{
    // Goes through the real text, so it tests the writer as well as the document. Just the first
    // fault comes back, so a document with two needs a second call after the first is mended.
    return MovieParser::parse(toText(), fileName).error;
}

} // namespace qv::platform
