#include "platform/movie/MovieParser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/codec/Codec.h"
#include "platform/movie/MovieFormatNames.h"

namespace qv::platform {

namespace {

namespace mf = movieformat;

// Files are read with nlohmann's sorted-map kind: the ordered kind finds keys
// by a linear search, which one object with very many keys would turn into a
// hang.
using PJson = nlohmann::json;

constexpr double kMaxCoord = MovieLimits::MAX_COORDINATE;

struct Fault {
    std::string path;
    std::string message;
    bool refused = false; // a name that would leave the movie's folder
};

[[noreturn]] void fail(std::string path, std::string message)
{
    throw Fault{std::move(path), std::move(message)};
}

using mf::member;

std::string index(const std::string& path, size_t i)
{
    return path + "[" + std::to_string(i) + "]";
}

std::string numberText(double v)
{
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return std::to_string(static_cast<int64_t>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const char* typeName(const PJson& v)
{
    switch (v.type()) {
    case PJson::value_t::object: return "an object";
    case PJson::value_t::array: return "an array";
    case PJson::value_t::string: return "a string";
    case PJson::value_t::boolean: return "true or false";
    case PJson::value_t::null: return "null";
    default: return "a number";
    }
}

struct Node {
    const PJson& v;
    std::string path;

    Node at(size_t i) const { return {v[i], index(path, i)}; }
};

using Keys = std::initializer_list<std::string_view>;

void expectObject(const Node& n, Keys allowed, const std::vector<std::string_view>& moreAllowed = {})
{
    if (!n.v.is_object())
        fail(n.path, std::string("must be an object, not ") + typeName(n.v));
    for (const auto& [key, value] : n.v.items()) {
        bool known = std::find(allowed.begin(), allowed.end(), key) != allowed.end() ||
                     std::find(moreAllowed.begin(), moreAllowed.end(), key) != moreAllowed.end();
        if (!known)
            fail(member(n.path, key), "is not a field of this object");
    }
}

void expectArray(const Node& n, size_t maxSize = SIZE_MAX)
{
    if (!n.v.is_array())
        fail(n.path, std::string("must be an array, not ") + typeName(n.v));
    if (n.v.size() > maxSize)
        fail(n.path, "has more than " + std::to_string(maxSize) + " entries");
}

std::optional<Node> opt(const Node& obj, std::string_view key)
{
    auto it = obj.v.find(key);
    if (it == obj.v.end())
        return std::nullopt;
    return Node{*it, member(obj.path, key)};
}

Node req(const Node& obj, std::string_view key)
{
    auto n = opt(obj, key);
    if (!n)
        fail(member(obj.path, key), "is missing");
    return *n;
}

int64_t toInt(const Node& n, int64_t lo, int64_t hi)
{
    if (!n.v.is_number())
        fail(n.path, std::string("must be a whole number, not ") + typeName(n.v));
    if (!n.v.is_number_integer())
        fail(n.path, "must be a whole number");
    bool inRange;
    int64_t value = 0;
    if (n.v.is_number_unsigned()) {
        auto u = n.v.get<uint64_t>();
        inRange = u <= static_cast<uint64_t>(hi) && (lo <= 0 || u >= static_cast<uint64_t>(lo));
        value = inRange ? static_cast<int64_t>(u) : 0;
    } else {
        value = n.v.get<int64_t>();
        inRange = value >= lo && value <= hi;
    }
    if (!inRange)
        fail(n.path, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return value;
}

double toNumber(const Node& n, double lo, double hi)
{
    if (!n.v.is_number())
        fail(n.path, std::string("must be a number, not ") + typeName(n.v));
    double v = n.v.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        fail(n.path, "must be a number from " + numberText(lo) + " to " + numberText(hi));
    return v;
}

bool toBool(const Node& n)
{
    if (!n.v.is_boolean())
        fail(n.path, std::string("must be true or false, not ") + typeName(n.v));
    return n.v.get<bool>();
}

const std::string& toString(const Node& n, size_t maxBytes)
{
    if (!n.v.is_string())
        fail(n.path, std::string("must be a string, not ") + typeName(n.v));
    const auto& s = n.v.get_ref<const std::string&>();
    if (s.size() > maxBytes)
        fail(n.path, "is longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

bool hasControlChars(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

void checkName(std::string_view s, const std::string& path)
{
    if (s.empty())
        fail(path, "must not be empty");
    if (s.size() > MovieLimits::MAX_NAME_BYTES)
        fail(path, "is longer than " + std::to_string(MovieLimits::MAX_NAME_BYTES) + " bytes");
    if (hasControlChars(s))
        fail(path, "must not hold control characters");
}

std::string toName(const Node& n)
{
    const std::string& s = toString(n, MovieLimits::MAX_NAME_BYTES);
    checkName(s, n.path);
    return s;
}

// An instance name may be empty (an unnamed child).
std::string toInstanceName(const Node& n)
{
    const std::string& s = toString(n, MovieLimits::MAX_NAME_BYTES);
    if (hasControlChars(s))
        fail(n.path, "must not hold control characters");
    return s;
}

uint32_t toColor(const Node& n)
{
    const std::string& s = toString(n, 16);
    bool ok = s.size() == 7 && s[0] == '#' &&
              std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok)
        fail(n.path, "must be a colour \"#rrggbb\"");
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

template <typename E, size_t N>
E toEnum(const Node& n, const mf::Names<E, N>& names)
{
    const std::string& s = toString(n, 64);
    auto v = mf::valueOf(names, s);
    if (!v)
        fail(n.path, "must be one of " + mf::listOf(names));
    return *v;
}

std::vector<double> toNumbers(const Node& n, size_t count, double lo, double hi)
{
    expectArray(n);
    if (n.v.size() != count)
        fail(n.path, "must hold " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(toNumber(n.at(i), lo, hi));
    return out;
}

Rect toRect(const Node& n)
{
    auto v = toNumbers(n, 4, -kMaxCoord, kMaxCoord);
    if (v[2] < 0 || v[3] < 0)
        fail(n.path, "must not have a negative width or height");
    return {v[0], v[1], v[2], v[3]};
}

Matrix toMatrix(const Node& n)
{
    auto v = toNumbers(n, 6, -kMaxCoord, kMaxCoord);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Shortcuts for optional fields with a default.
int intField(const Node& obj, std::string_view key, int def, int64_t lo, int64_t hi)
{
    auto n = opt(obj, key);
    return n ? static_cast<int>(toInt(*n, lo, hi)) : def;
}

double numberField(const Node& obj, std::string_view key, double def, double lo, double hi)
{
    auto n = opt(obj, key);
    return n ? toNumber(*n, lo, hi) : def;
}

bool boolField(const Node& obj, std::string_view key, bool def)
{
    auto n = opt(obj, key);
    return n ? toBool(*n) : def;
}

uint32_t colorField(const Node& obj, std::string_view key, uint32_t def)
{
    auto n = opt(obj, key);
    return n ? toColor(*n) : def;
}

size_t codePoints(std::string_view s)
{
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// ---------------------------------------------------------------- parts

const std::vector<std::string_view> kStateFields = {"matrix", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                                                   "visible", "colorTransform", "blendMode", "filters"};

ColorTransform parseColorTransform(const Node& n)
{
    expectObject(n, {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier", "redOffset",
                     "greenOffset", "blueOffset", "alphaOffset"});
    ColorTransform t;
    for (size_t i = 0; i < mf::kColorTransformFields.size(); ++i) {
        bool multiplier = i < 4;
        double* field = mf::colorTransformField(t, i);
        *field = numberField(n, mf::kColorTransformFields[i], *field, multiplier ? -16 : -512, multiplier ? 16 : 512);
    }
    return t;
}

MovieFilter parseFilter(const Node& n)
{
    if (!n.v.is_object())
        fail(n.path, std::string("must be an object, not ") + typeName(n.v));
    auto type = toEnum(req(n, "type"), mf::kFilterTypes);
    MovieFilter f;
    f.type = type;
    auto blurs = [&](double dx, double dy) {
        f.blurX = numberField(n, "blurX", dx, 0, 255);
        f.blurY = numberField(n, "blurY", dy, 0, 255);
        f.quality = intField(n, "quality", 1, 1, 15);
    };
    switch (type) {
    case MovieFilter::Type::Blur:
        expectObject(n, {"type", "blurX", "blurY", "quality"});
        blurs(4, 4);
        break;
    case MovieFilter::Type::Glow:
        expectObject(n, {"type", "color", "alpha", "blurX", "blurY", "strength", "quality"});
        f = MovieFilter::glow();
        blurs(6, 6);
        f.color = colorField(n, "color", 0xFF0000);
        f.alpha = numberField(n, "alpha", 1, 0, 1);
        f.strength = numberField(n, "strength", 2, 0, 255);
        break;
    case MovieFilter::Type::DropShadow:
        expectObject(n, {"type", "distance", "angle", "color", "alpha", "blurX", "blurY", "strength", "quality"});
        f = MovieFilter::dropShadow();
        blurs(4, 4);
        f.distance = numberField(n, "distance", 4, -10000, 10000);
        f.angle = numberField(n, "angle", 45, -3600, 3600);
        f.color = colorField(n, "color", 0);
        f.alpha = numberField(n, "alpha", 1, 0, 1);
        f.strength = numberField(n, "strength", 1, 0, 255);
        break;
    case MovieFilter::Type::ColorMatrix: {
        expectObject(n, {"type", "matrix"});
        auto v = toNumbers(req(n, "matrix"), 20, -65536, 65536);
        f = MovieFilter::colorMatrix({});
        std::copy(v.begin(), v.end(), f.matrix.begin());
        break;
    }
    }
    return f;
}

// The state fields of an object whose fields were already checked.
void parseStateFields(const Node& n, MovieKey& key)
{
    if (auto m = opt(n, "matrix")) {
        key.matrix = toMatrix(*m);
        for (const char* c : {"x", "y", "scaleX", "scaleY", "rotation"})
            if (opt(n, c))
                fail(member(n.path, c), "cannot be given with a matrix");
    }
    auto component = [&](const char* name, std::optional<double>& field) {
        if (auto c = opt(n, name))
            field = toNumber(*c, -kMaxCoord, kMaxCoord);
    };
    component("x", key.x);
    component("y", key.y);
    component("scaleX", key.scaleX);
    component("scaleY", key.scaleY);
    component("rotation", key.rotation);
    if (auto a = opt(n, "alpha"))
        key.alpha = toNumber(*a, 0, 1);
    if (auto v = opt(n, "visible"))
        key.visible = toBool(*v);
    if (auto c = opt(n, "colorTransform"))
        key.colorTransform = parseColorTransform(*c);
    if (auto b = opt(n, "blendMode"))
        key.blendMode = toEnum(*b, mf::kBlendModes);
    if (auto f = opt(n, "filters")) {
        expectArray(*f, 16);
        std::vector<MovieFilter> filters;
        for (size_t i = 0; i < f->v.size(); ++i)
            filters.push_back(parseFilter(f->at(i)));
        key.filters = std::move(filters);
    }
}

MovieInstance parseInstance(const Node& n, int frames)
{
    expectObject(n, {"symbol", "name", "depth", "firstFrame", "lastFrame", "keys", "mask", "scale9"}, kStateFields);
    MovieInstance inst;
    inst.symbol = toName(req(n, "symbol"));
    if (auto name = opt(n, "name"))
        inst.name = toInstanceName(*name);
    inst.depth = intField(n, "depth", 0, -1000000, 1000000);
    inst.firstFrame = intField(n, "firstFrame", 1, 1, frames);
    if (auto last = opt(n, "lastFrame"))
        inst.lastFrame = static_cast<int>(toInt(*last, inst.firstFrame, frames));
    int lastFrame = inst.lastFrame.value_or(frames);
    parseStateFields(n, inst.state);
    if (auto keys = opt(n, "keys")) {
        expectArray(*keys);
        int previous = inst.firstFrame;
        for (size_t i = 0; i < keys->v.size(); ++i) {
            Node k = keys->at(i);
            expectObject(k, {"frame"}, kStateFields);
            MovieKey key;
            Node frame = req(k, "frame");
            if (previous >= lastFrame)
                fail(frame.path, "lies after the instance's last frame " + std::to_string(lastFrame));
            key.frame = static_cast<int>(toInt(frame, previous + 1, lastFrame));
            previous = key.frame;
            parseStateFields(k, key);
            inst.keys.push_back(std::move(key));
        }
    }
    if (auto mask = opt(n, "mask"))
        inst.mask = toName(*mask);
    if (auto grid = opt(n, "scale9"))
        inst.scale9 = toRect(*grid);
    return inst;
}

bool isEventName(std::string_view s)
{
    if (s.empty() || s.size() > MovieLimits::MAX_EVENT_NAME)
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '-';
    });
}

// The display tree's own events, which content must not fake.
bool isReservedEvent(std::string_view s)
{
    for (const char* name : {"added", "removed", "addedToStage", "removedFromStage", "enterFrame",
                             "frameConstructed", "exitFrame"})
        if (s == name)
            return true;
    return false;
}

MovieAction parseAction(const Node& n, int frames)
{
    if (!n.v.is_object())
        fail(n.path, std::string("must be an object, not ") + typeName(n.v));
    Node what = req(n, "do");
    const std::string& word = toString(what, 64);
    auto kind = mf::valueOf(mf::kActions, word);
    if (!kind)
        fail(what.path, "is not an action of the list (" + mf::listOf(mf::kActions) + ")");
    MovieAction a;
    a.kind = *kind;
    using K = MovieAction::Kind;
    switch (a.kind) {
    case K::Stop:
    case K::Play:
        expectObject(n, {"frame", "do"});
        break;
    case K::GotoAndPlay:
    case K::GotoAndStop: {
        expectObject(n, {"frame", "do", "to", "scene"});
        Node to = req(n, "to");
        if (to.v.is_string())
            a.toLabel = toName(to);
        else if (to.v.is_number())
            a.toFrame = static_cast<int>(toInt(to, 1, frames));
        else
            fail(to.path, std::string("must be a frame number or a label, not ") + typeName(to.v));
        if (auto scene = opt(n, "scene"))
            a.scene = toName(*scene);
        break;
    }
    case K::Show:
    case K::Hide:
        expectObject(n, {"frame", "do", "child"});
        a.child = toName(req(n, "child"));
        break;
    case K::PlaySound:
        expectObject(n, {"frame", "do", "sound", "loops"});
        a.sound = toName(req(n, "sound"));
        a.loops = intField(n, "loops", 1, 1, 1000);
        break;
    case K::Dispatch: {
        expectObject(n, {"frame", "do", "event", "bubbles"});
        Node event = req(n, "event");
        a.event = toString(event, 256);
        if (!isEventName(a.event))
            fail(event.path, "must be 1 to 64 characters of A-Z a-z 0-9 _ . : -");
        if (isReservedEvent(a.event))
            fail(event.path, "names an event of the display tree");
        a.bubbles = boolField(n, "bubbles", false);
        break;
    }
    }
    a.frame = static_cast<int>(toInt(req(n, "frame"), 1, frames));
    return a;
}

template <typename F>
void forEach(const Node& obj, std::string_view key, F&& fn)
{
    auto list = opt(obj, key);
    if (!list)
        return;
    expectArray(*list);
    for (size_t i = 0; i < list->v.size(); ++i)
        fn(list->at(i));
}

// Checks of one timeline that need no other symbol.
void checkTimeline(const MovieTimeline& tl, const std::string& path)
{
    std::set<std::string> labelNames;
    std::set<int> labelFrames;
    for (size_t i = 0; i < tl.labels.size(); ++i) {
        const auto& l = tl.labels[i];
        if (!labelNames.insert(l.name).second)
            fail(index(member(path, "labels"), i) + ".name", "repeats the label \"" + l.name + "\"");
        if (!labelFrames.insert(l.frame).second)
            fail(index(member(path, "labels"), i) + ".frame", "already has a label");
    }

    if (!tl.scenes.empty()) {
        std::set<std::string> names;
        int next = 1;
        for (size_t i = 0; i < tl.scenes.size(); ++i) {
            const auto& s = tl.scenes[i];
            std::string at = index(member(path, "scenes"), i);
            if (!names.insert(s.name).second)
                fail(at + ".name", "repeats the scene \"" + s.name + "\"");
            if (s.firstFrame != next)
                fail(at + ".firstFrame", "must be " + std::to_string(next) + ": scenes follow each other from frame 1");
            next = s.firstFrame + s.frames;
            if (next - 1 > tl.frames)
                fail(at + ".frames", "runs past the clip's last frame " + std::to_string(tl.frames));
        }
        if (next - 1 != tl.frames)
            fail(member(path, "scenes"), "must cover every frame up to " + std::to_string(tl.frames));
    }

    // Instances on the busiest frame.
    std::vector<std::pair<int, int>> edges;
    for (const auto& inst : tl.instances) {
        edges.emplace_back(inst.firstFrame, 1);
        edges.emplace_back(inst.lastFrame.value_or(tl.frames) + 1, -1);
    }
    std::sort(edges.begin(), edges.end());
    int live = 0;
    for (const auto& [frame, delta] : edges) {
        live += delta;
        if (live > MovieLimits::MAX_INSTANCES_PER_FRAME)
            fail(member(path, "instances"), "puts more than " + std::to_string(MovieLimits::MAX_INSTANCES_PER_FRAME) +
                                                " instances on frame " + std::to_string(frame));
    }

    // Indexes, so that checks stay linear in the size of the file.
    std::map<std::string, int> nameCount;
    std::map<std::string, std::vector<std::pair<int, int>>> spansByName; // merged, ascending
    for (const auto& inst : tl.instances) {
        ++nameCount[inst.name];
        spansByName[inst.name].emplace_back(inst.firstFrame, inst.lastFrame.value_or(tl.frames));
    }
    for (auto& [name, spans] : spansByName) {
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& s : spans) {
            if (!merged.empty() && s.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        spans = std::move(merged);
    }
    auto onFrame = [&](const std::string& name, int frame) {
        auto it = spansByName.find(name);
        if (it == spansByName.end())
            return false;
        auto& spans = it->second;
        auto after = std::upper_bound(spans.begin(), spans.end(), std::make_pair(frame, INT32_MAX));
        return after != spans.begin() && std::prev(after)->second >= frame;
    };
    std::map<std::string, int> labelFrame;
    for (const auto& l : tl.labels)
        labelFrame[l.name] = l.frame;
    std::map<std::string, const MovieScene*> sceneByName;
    for (const auto& sc : tl.scenes)
        sceneByName[sc.name] = &sc;

    for (size_t i = 0; i < tl.instances.size(); ++i) {
        const auto& inst = tl.instances[i];
        if (inst.mask.empty())
            continue;
        auto found = nameCount.find(inst.mask);
        int count = found == nameCount.end() ? 0 : found->second;
        std::string at = index(member(path, "instances"), i) + ".mask";
        if (count != 1)
            fail(at, count == 0 ? "names no instance of this clip" : "names more than one instance");
        if (inst.mask == inst.name)
            fail(at, "cannot mask the instance itself");
    }

    for (size_t i = 0; i < tl.actions.size(); ++i) {
        const auto& a = tl.actions[i];
        std::string at = index(member(path, "actions"), i);
        using K = MovieAction::Kind;
        if ((a.kind == K::Show || a.kind == K::Hide) && !onFrame(a.child, a.frame))
            fail(at + ".child", "no child \"" + a.child + "\" is on frame " + std::to_string(a.frame));
        if (a.kind != K::GotoAndPlay && a.kind != K::GotoAndStop)
            continue;
        const MovieScene* scene = nullptr;
        if (!a.scene.empty()) {
            auto it = sceneByName.find(a.scene);
            if (it == sceneByName.end())
                fail(at + ".scene", "names no scene of this clip");
            scene = it->second;
        }
        if (!a.toLabel.empty()) {
            auto it = labelFrame.find(a.toLabel);
            bool found = it != labelFrame.end() &&
                         (!scene || (it->second >= scene->firstFrame && it->second < scene->firstFrame + scene->frames));
            if (!found)
                fail(at + ".to", "names no label of this clip" + std::string(scene ? "'s scene" : ""));
        } else if (scene && a.toFrame && *a.toFrame > scene->frames) {
            fail(at + ".to", "lies past the scene's " + std::to_string(scene->frames) + " frames");
        }
    }
}

MovieTimeline parseTimeline(const Node& n)
{
    MovieTimeline tl;
    tl.frames = intField(n, "frames", 1, 1, MovieLimits::MAX_FRAMES);
    if (auto rate = opt(n, "frameRate")) {
        double r = toNumber(*rate, 0, 120);
        if (r <= 0)
            fail(rate->path, "must be above 0");
        tl.frameRate = r;
    }
    forEach(n, "labels", [&](const Node& l) {
        expectObject(l, {"name", "frame"});
        tl.labels.push_back({toName(req(l, "name")), static_cast<int>(toInt(req(l, "frame"), 1, tl.frames))});
    });
    forEach(n, "scenes", [&](const Node& s) {
        expectObject(s, {"name", "firstFrame", "frames"});
        tl.scenes.push_back({toName(req(s, "name")), static_cast<int>(toInt(req(s, "firstFrame"), 1, tl.frames)),
                             static_cast<int>(toInt(req(s, "frames"), 1, tl.frames))});
    });
    if (auto list = opt(n, "instances"))
        expectArray(*list, MovieLimits::MAX_INSTANCES_PER_TIMELINE);
    forEach(n, "instances", [&](const Node& i) { tl.instances.push_back(parseInstance(i, tl.frames)); });
    if (auto list = opt(n, "actions"))
        expectArray(*list, MovieLimits::MAX_ACTIONS_PER_TIMELINE);
    forEach(n, "actions", [&](const Node& a) { tl.actions.push_back(parseAction(a, tl.frames)); });
    forEach(n, "streamSounds", [&](const Node& s) {
        expectObject(s, {"sound", "startFrame", "endFrame"});
        MovieStreamSound ss;
        ss.sound = toName(req(s, "sound"));
        ss.startFrame = intField(s, "startFrame", 1, 1, tl.frames);
        if (auto end = opt(s, "endFrame"))
            ss.endFrame = static_cast<int>(toInt(*end, ss.startFrame, tl.frames));
        tl.streamSounds.push_back(std::move(ss));
    });
    forEach(n, "eventSounds", [&](const Node& s) {
        expectObject(s, {"sound", "frame", "loops"});
        tl.eventSounds.push_back({toName(req(s, "sound")), static_cast<int>(toInt(req(s, "frame"), 1, tl.frames)),
                                  intField(s, "loops", 1, 1, 1000)});
    });
    checkTimeline(tl, n.path);
    return tl;
}

MovieButtonState parseButtonState(const Node& n)
{
    expectObject(n, {"symbol"}, kStateFields);
    MovieButtonState s;
    s.symbol = toName(req(n, "symbol"));
    parseStateFields(n, s.state);
    return s;
}

MovieButton parseButton(const Node& n)
{
    MovieButton b;
    b.up = parseButtonState(req(n, "up"));
    if (auto s = opt(n, "over"))
        b.over = parseButtonState(*s);
    if (auto s = opt(n, "down"))
        b.down = parseButtonState(*s);
    if (auto s = opt(n, "hit"))
        b.hit = parseButtonState(*s);
    return b;
}

MovieShapeCommand parseCommand(const Node& n)
{
    using Op = MovieShapeCommand::Op;
    if (!n.v.is_object())
        fail(n.path, std::string("must be an object, not ") + typeName(n.v));
    Node opNode = req(n, "op");
    const std::string& word = toString(opNode, 64);
    MovieShapeCommand c;

    for (const auto& plain : mf::plainOps()) {
        if (word != plain.name)
            continue;
        c.op = plain.op;
        for (const auto& [key, value] : n.v.items())
            if (key != "op" && std::find_if(plain.args.begin(), plain.args.end(),
                                            [&](const char* a) { return key == a; }) == plain.args.end())
                fail(member(n.path, key), "is not a field of this object");
        size_t required = plain.args.size() - static_cast<size_t>(plain.optionalTail);
        for (size_t i = 0; i < plain.args.size(); ++i) {
            auto v = opt(n, plain.args[i]);
            if (!v) {
                if (i < required)
                    fail(member(n.path, plain.args[i]), "is missing");
                // An optional number is only left out at the end.
                for (size_t j = i + 1; j < plain.args.size(); ++j)
                    if (opt(n, plain.args[j]))
                        fail(member(n.path, plain.args[i]), "is missing");
                break;
            }
            c.args.push_back(toNumber(*v, -kMaxCoord, kMaxCoord));
        }
        return c;
    }

    if (word == "fill") {
        expectObject(n, {"op", "color", "alpha"});
        c.op = Op::Fill;
        c.color = toColor(req(n, "color"));
        c.alpha = numberField(n, "alpha", 1, 0, 1);
    } else if (word == "lineStyle") {
        expectObject(n, {"op", "thickness", "color", "alpha"});
        c.op = Op::LineStyle;
        c.args = {toNumber(req(n, "thickness"), 0, 255)};
        c.color = colorField(n, "color", 0);
        c.alpha = numberField(n, "alpha", 1, 0, 1);
    } else if (word == "gradientFill") {
        expectObject(n, {"op", "gradient", "colors", "alphas", "ratios", "matrix", "box", "spread", "focalPointRatio"});
        c.op = Op::GradientFill;
        c.gradient = toEnum(req(n, "gradient"), mf::kGradients);
        Node colors = req(n, "colors");
        expectArray(colors, 16);
        if (colors.v.empty())
            fail(colors.path, "must hold 1 to 16 colours");
        for (size_t i = 0; i < colors.v.size(); ++i)
            c.colors.push_back(toColor(colors.at(i)));
        auto sameLength = [&](const char* key, std::vector<double>& out, double hi) {
            Node list = req(n, key);
            expectArray(list);
            if (list.v.size() != c.colors.size())
                fail(list.path, "must hold as many entries as colors");
            for (size_t i = 0; i < list.v.size(); ++i)
                out.push_back(toNumber(list.at(i), 0, hi));
        };
        sameLength("alphas", c.alphas, 1);
        sameLength("ratios", c.ratios, 255);
        if (auto m = opt(n, "matrix"))
            c.matrix = toMatrix(*m);
        if (auto b = opt(n, "box")) {
            if (c.matrix)
                fail(b->path, "cannot be given with a matrix");
            expectObject(*b, {"width", "height", "rotation", "x", "y"});
            MovieGradientBox box;
            box.width = toNumber(req(*b, "width"), 0, kMaxCoord);
            box.height = toNumber(req(*b, "height"), 0, kMaxCoord);
            box.rotation = numberField(*b, "rotation", 0, -100, 100);
            box.x = numberField(*b, "x", 0, -kMaxCoord, kMaxCoord);
            box.y = numberField(*b, "y", 0, -kMaxCoord, kMaxCoord);
            c.box = box;
        }
        if (auto s = opt(n, "spread"))
            c.spread = toEnum(*s, mf::kSpreads);
        c.focalPointRatio = numberField(n, "focalPointRatio", 0, -1, 1);
    } else if (word == "bitmapFill") {
        expectObject(n, {"op", "bitmap", "matrix", "repeat", "smooth"});
        c.op = Op::BitmapFill;
        c.bitmap = toName(req(n, "bitmap"));
        if (auto m = opt(n, "matrix"))
            c.matrix = toMatrix(*m);
        c.repeat = boolField(n, "repeat", true);
        c.smooth = boolField(n, "smooth", false);
    } else if (word == "path") {
        expectObject(n, {"op", "points", "closed"});
        c.op = Op::Path;
        Node points = req(n, "points");
        expectArray(points);
        if (points.v.size() < 4 || points.v.size() % 2 != 0)
            fail(points.path, "must hold x, y pairs of at least two points");
        for (size_t i = 0; i < points.v.size(); ++i)
            c.args.push_back(toNumber(points.at(i), -kMaxCoord, kMaxCoord));
        c.closed = boolField(n, "closed", false);
    } else {
        fail(opNode.path, "is not a drawing command");
    }
    return c;
}

MovieShape parseShape(const Node& n)
{
    MovieShape shape;
    if (auto list = opt(n, "commands")) {
        expectArray(*list, MovieLimits::MAX_SHAPE_COMMANDS);
        for (size_t i = 0; i < list->v.size(); ++i)
            shape.commands.push_back(parseCommand(list->at(i)));
    }
    return shape;
}

TextFormat parseFormat(const Node& n)
{
    expectObject(n, {"font", "size", "color", "bold", "italic", "underline", "letterSpacing", "align", "indent",
                     "leftMargin", "rightMargin", "leading"});
    TextFormat f;
    if (auto v = opt(n, "font"))
        f.font = toName(*v);
    if (auto v = opt(n, "size"))
        f.size = toNumber(*v, 1, 1000);
    if (auto v = opt(n, "color"))
        f.color = toColor(*v);
    if (auto v = opt(n, "bold"))
        f.bold = toBool(*v);
    if (auto v = opt(n, "italic"))
        f.italic = toBool(*v);
    if (auto v = opt(n, "underline"))
        f.underline = toBool(*v);
    if (auto v = opt(n, "letterSpacing"))
        f.letterSpacing = toNumber(*v, -1000, 1000);
    if (auto v = opt(n, "align"))
        f.align = toEnum(*v, mf::kAligns);
    if (auto v = opt(n, "indent"))
        f.indent = toNumber(*v, -10000, 10000);
    if (auto v = opt(n, "leftMargin"))
        f.leftMargin = toNumber(*v, 0, 10000);
    if (auto v = opt(n, "rightMargin"))
        f.rightMargin = toNumber(*v, 0, 10000);
    if (auto v = opt(n, "leading"))
        f.leading = toNumber(*v, -10000, 10000);
    return f;
}

MovieText parseText(const Node& n)
{
    MovieText t;
    t.width = numberField(n, "width", 100, 0, 100000);
    t.height = numberField(n, "height", 100, 0, 100000);
    auto plain = opt(n, "text");
    auto html = opt(n, "html");
    if (plain && html)
        fail(html->path, "cannot be given with text");
    if (plain || html) {
        const Node& src = plain ? *plain : *html;
        t.text = toString(src, size_t(MovieLimits::MAX_TEXT_CHARS) * 4);
        if (codePoints(t.text) > static_cast<size_t>(MovieLimits::MAX_TEXT_CHARS))
            fail(src.path, "is longer than " + std::to_string(MovieLimits::MAX_TEXT_CHARS) + " characters");
        t.html = !plain;
    }
    if (auto f = opt(n, "format"))
        t.format = parseFormat(*f);
    if (auto a = opt(n, "autoSize"))
        t.autoSize = toEnum(*a, mf::kAutoSizes);
    t.multiline = boolField(n, "multiline", false);
    t.wordWrap = boolField(n, "wordWrap", false);
    t.isStatic = boolField(n, "static", false);
    if (auto type = opt(n, "type")) {
        const std::string& s = toString(*type, 16);
        if (s != "dynamic" && s != "input")
            fail(type->path, "must be one of dynamic, input");
        t.input = s == "input";
        if (t.input && t.isStatic)
            fail(type->path, "a static text cannot be an input");
    }
    t.selectable = boolField(n, "selectable", true);
    t.maxChars = intField(n, "maxChars", 0, 0, 1000000);
    if (auto r = opt(n, "restrict"))
        t.restrict = toString(*r, 4096);
    t.password = boolField(n, "password", false);
    return t;
}

MovieAsset parseAsset(const Node& n)
{
    auto file = opt(n, "file");
    auto data = opt(n, "data");
    if (file && data)
        fail(data->path, "cannot be given with file");
    if (!file && !data)
        fail(member(n.path, "file"), "is missing (or data)");
    MovieAsset a;
    if (file) {
        a.file = toString(*file, MovieLimits::MAX_FILE_NAME_BYTES);
        if (!MovieParser::isSafeFileName(a.file))
            throw Fault{file->path, "must be a relative name that stays in the movie's folder", true};
        return a;
    }
    const std::string& text = toString(*data, MovieLimits::MAX_ASSET_BYTES / 3 * 4 + 8);
    auto bytes = codec::base64Decode(text);
    if (!bytes)
        fail(data->path, "is not valid base64");
    if (bytes->empty())
        fail(data->path, "must not be empty");
    a.data = std::move(*bytes);
    return a;
}

MovieBitmap parseBitmap(const Node& n)
{
    MovieBitmap b;
    b.source = parseAsset(n);
    Node w = req(n, "width"), h = req(n, "height");
    b.width = static_cast<int>(toInt(w, 1, MovieLimits::MAX_BITMAP_SIDE));
    b.height = static_cast<int>(toInt(h, 1, MovieLimits::MAX_BITMAP_SIDE));
    if (int64_t(b.width) * b.height > MovieLimits::MAX_BITMAP_PIXELS)
        fail(h.path, "makes a bitmap of more than " + std::to_string(MovieLimits::MAX_BITMAP_PIXELS) + " pixels");
    b.smoothing = boolField(n, "smoothing", false);
    return b;
}

MovieSymbol parseSymbol(const Node& n)
{
    if (!n.v.is_object())
        fail(n.path, std::string("must be an object, not ") + typeName(n.v));
    auto kind = toEnum(req(n, "kind"), mf::kSymbolKinds);
    MovieSymbol s;
    switch (kind) {
    case MovieSymbolKind::Clip:
        expectObject(n, {"kind", "frames", "frameRate", "labels", "scenes", "instances", "actions", "streamSounds",
                         "eventSounds", "scale9"});
        s.body = parseTimeline(n);
        break;
    case MovieSymbolKind::Button:
        expectObject(n, {"kind", "up", "over", "down", "hit", "scale9"});
        s.body = parseButton(n);
        break;
    case MovieSymbolKind::Shape:
        expectObject(n, {"kind", "commands", "scale9"});
        s.body = parseShape(n);
        break;
    case MovieSymbolKind::Text:
        expectObject(n, {"kind", "width", "height", "text", "html", "format", "autoSize", "multiline", "wordWrap",
                         "static", "type", "selectable", "maxChars", "restrict", "password"});
        s.body = parseText(n);
        break;
    case MovieSymbolKind::Bitmap:
        expectObject(n, {"kind", "file", "data", "width", "height", "smoothing"});
        s.body = parseBitmap(n);
        break;
    case MovieSymbolKind::Sound:
        expectObject(n, {"kind", "file", "data"});
        s.body = MovieSound{parseAsset(n)};
        break;
    }
    if (auto grid = opt(n, "scale9"))
        s.scale9 = toRect(*grid);
    return s;
}

// ---------------------------------------------------------------- references

// Checks what one symbol says of others, finds cycles and measures how much
// building each symbol costs on its busiest frame.
class Linker {
public:
    explicit Linker(const MovieDocument& doc) : _doc(doc) {}

    void run()
    {
        int64_t pixels = 0;
        for (const auto& [name, symbol] : _doc.symbols) {
            weight(name, symbolPath(name), 1);
            if (auto* b = std::get_if<MovieBitmap>(&symbol.body)) {
                pixels += int64_t(b->width) * b->height;
                if (pixels > MovieLimits::MAX_DOCUMENT_PIXELS)
                    fail(symbolPath(name), "brings the file's bitmaps above " +
                                               std::to_string(MovieLimits::MAX_DOCUMENT_PIXELS) + " pixels");
            }
        }
        for (const auto& [className, symbol] : _doc.exports)
            expectSymbol(symbol, member(member("$", "exports"), className), true);
        if (!_doc.root.empty())
            expectSymbol(_doc.root, "$.root", true);
    }

private:
    static std::string symbolPath(const std::string& name) { return member("$.symbols", name); }

    const MovieSymbol& expectSymbol(const std::string& name, const std::string& path, bool displayable,
                                    std::optional<MovieSymbolKind> kind = std::nullopt) const
    {
        const MovieSymbol* s = _doc.symbol(name);
        if (!s)
            fail(path, "names no symbol of this file: \"" + name + "\"");
        if (kind && s->kind() != *kind)
            fail(path, "must name a " + std::string(movieSymbolKindName(*kind)) + " symbol, not a " +
                           movieSymbolKindName(s->kind()));
        if (displayable && !s->isDisplayable())
            fail(path, "names a sound, which cannot be shown");
        return *s;
    }

    void expectSound(const std::string& name, const std::string& path) const
    {
        expectSymbol(name, path, false, MovieSymbolKind::Sound);
    }

    // What building a symbol costs on its busiest frame, and how many levels
    // of symbols it holds, itself included.
    struct Cost {
        int64_t bytes = 0;
        int levels = 1;
    };

    [[noreturn]] static void tooDeep(const std::string& refPath)
    {
        fail(refPath, "nests symbols more than " + std::to_string(MovieLimits::MAX_SYMBOL_NESTING) + " deep");
    }

    // Checks the symbol's references on the way. depth counts the symbols
    // above it, itself included. A symbol measured before is checked by its
    // levels against the depth it is reached at, whatever the order of names.
    Cost weight(const std::string& name, const std::string& refPath, int depth)
    {
        if (auto it = _weights.find(name); it != _weights.end()) {
            if (depth + it->second.levels - 1 > MovieLimits::MAX_SYMBOL_NESTING)
                tooDeep(refPath);
            return it->second;
        }
        if (_active.count(name))
            fail(refPath, "nests \"" + name + "\" inside itself (a cycle of symbols)");
        if (depth > MovieLimits::MAX_SYMBOL_NESTING)
            tooDeep(refPath);
        _active.insert(name);
        const MovieSymbol& s = *_doc.symbol(name);
        const std::string path = symbolPath(name);
        Cost cost{MovieLimits::BUILD_ITEM_BYTES, 1};
        auto below = [&](const Cost& child) {
            cost.bytes += child.bytes;
            cost.levels = std::max(cost.levels, child.levels + 1);
        };
        if (auto* tl = std::get_if<MovieTimeline>(&s.body)) {
            below(timelineWeight(*tl, path, depth));
        } else if (auto* b = std::get_if<MovieButton>(&s.body)) {
            auto state = [&](const MovieButtonState& st, const char* which) {
                std::string at = member(path, which) + ".symbol";
                expectSymbol(st.symbol, at, true);
                below(weight(st.symbol, at, depth + 1));
            };
            state(b->up, "up");
            if (b->over)
                state(*b->over, "over");
            if (b->down)
                state(*b->down, "down");
            if (b->hit)
                state(*b->hit, "hit");
        } else if (auto* shape = std::get_if<MovieShape>(&s.body)) {
            for (size_t i = 0; i < shape->commands.size(); ++i) {
                const auto& c = shape->commands[i];
                cost.bytes += (1 + static_cast<int64_t>(c.args.size() / 2)) * MovieLimits::BUILD_STEP_BYTES;
                if (c.op == MovieShapeCommand::Op::BitmapFill)
                    expectSymbol(c.bitmap, index(member(path, "commands"), i) + ".bitmap", false,
                                 MovieSymbolKind::Bitmap);
            }
        } else if (auto* text = std::get_if<MovieText>(&s.body)) {
            cost.bytes += static_cast<int64_t>(codePoints(text->text)) * MovieLimits::BUILD_STEP_BYTES;
        }
        if (cost.bytes > MovieLimits::MAX_BUILD_BYTES)
            fail(path, "would take more than " + std::to_string(MovieLimits::MAX_BUILD_BYTES >> 20) +
                           " MiB of items and drawing steps on one frame");
        _active.erase(name);
        _weights[name] = cost;
        return cost;
    }

    // The instances' costs on the busiest frame; levels are the deepest
    // instance's (a clip without instances holds none below it).
    Cost timelineWeight(const MovieTimeline& tl, const std::string& path, int depth)
    {
        std::vector<std::pair<int, int64_t>> edges;
        int levels = 0;
        for (size_t i = 0; i < tl.instances.size(); ++i) {
            const auto& inst = tl.instances[i];
            std::string at = index(member(path, "instances"), i) + ".symbol";
            expectSymbol(inst.symbol, at, true);
            Cost c = weight(inst.symbol, at, depth + 1);
            levels = std::max(levels, c.levels);
            edges.emplace_back(inst.firstFrame, c.bytes);
            edges.emplace_back(inst.lastFrame.value_or(tl.frames) + 1, -c.bytes);
        }
        for (size_t i = 0; i < tl.actions.size(); ++i)
            if (tl.actions[i].kind == MovieAction::Kind::PlaySound)
                expectSound(tl.actions[i].sound, index(member(path, "actions"), i) + ".sound");
        for (size_t i = 0; i < tl.streamSounds.size(); ++i)
            expectSound(tl.streamSounds[i].sound, index(member(path, "streamSounds"), i) + ".sound");
        for (size_t i = 0; i < tl.eventSounds.size(); ++i)
            expectSound(tl.eventSounds[i].sound, index(member(path, "eventSounds"), i) + ".sound");
        // Removals sort before additions on the same frame.
        std::sort(edges.begin(), edges.end());
        int64_t live = 0, peak = 0;
        for (const auto& [frame, delta] : edges) {
            live += delta;
            peak = std::max(peak, live);
        }
        return {peak, levels};
    }

    const MovieDocument& _doc;
    std::map<std::string, Cost> _weights;
    std::set<std::string> _active;
};

MovieDocument parseDocument(const PJson& json)
{
    Node root{json, "$"};
    expectObject(root, {"format", "version", "frameRate", "stage", "root", "exports", "symbols"});
    Node format = req(root, "format");
    if (toString(format, 64) != MovieDocument::FORMAT)
        fail(format.path, std::string("must be \"") + MovieDocument::FORMAT + "\"");
    Node version = req(root, "version");
    if (toInt(version, 0, INT32_MAX) != MovieDocument::VERSION)
        fail(version.path, "is not a version this program reads (" + std::to_string(MovieDocument::VERSION) + ")");

    MovieDocument doc;
    if (auto rate = opt(root, "frameRate")) {
        doc.frameRate = toNumber(*rate, 0, 120);
        if (doc.frameRate <= 0)
            fail(rate->path, "must be above 0");
    }
    if (auto stage = opt(root, "stage")) {
        expectObject(*stage, {"width", "height"});
        doc.stageWidth = toNumber(req(*stage, "width"), 1, 100000);
        doc.stageHeight = toNumber(req(*stage, "height"), 1, 100000);
    }
    if (auto r = opt(root, "root"))
        doc.root = toName(*r);
    if (auto exports = opt(root, "exports")) {
        if (!exports->v.is_object())
            fail(exports->path, std::string("must be an object, not ") + typeName(exports->v));
        for (const auto& [className, value] : exports->v.items()) {
            Node n{value, member(exports->path, className)};
            checkName(className, n.path);
            doc.exports[className] = toName(n);
        }
    }
    Node symbols = req(root, "symbols");
    if (!symbols.v.is_object())
        fail(symbols.path, std::string("must be an object, not ") + typeName(symbols.v));
    for (const auto& [name, value] : symbols.v.items()) {
        Node n{value, member(symbols.path, name)};
        checkName(name, n.path);
        doc.symbols.emplace(name, parseSymbol(n));
    }
    Linker(doc).run();
    return doc;
}

} // namespace

bool MovieParser::isSafeFileName(std::string_view name)
{
    if (name.empty() || name.size() > MovieLimits::MAX_FILE_NAME_BYTES || name.front() == '/')
        return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':')
            return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

MovieParseResult MovieParser::parse(std::string_view bytes, std::string_view fileName)
{
    MovieParseResult result;
    auto error = [&](const std::string& path, const std::string& message) {
        result.error = std::string(fileName) + ": " + path + ": " + message;
        return result;
    };
    if (bytes.size() > MovieLimits::MAX_DOCUMENT_BYTES)
        return error("$", "the file is larger than " + std::to_string(MovieLimits::MAX_DOCUMENT_BYTES) + " bytes");

    std::string inflated;
    std::string_view text = bytes;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F && static_cast<unsigned char>(bytes[1]) == 0x8B) {
        codec::GzipReadOptions options;
        options.maxOutput = MovieLimits::MAX_DOCUMENT_BYTES;
        auto out = codec::gzipDecompress(bytes, options);
        if (!out)
            return error("$", "the gzip data is damaged, cut short or unpacks to more than " +
                                  std::to_string(MovieLimits::MAX_DOCUMENT_BYTES) + " bytes");
        inflated = std::move(*out);
        text = inflated;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (auto at = codec::jsonNestingBeyond(text, MovieLimits::MAX_JSON_DEPTH))
        return error("$", "arrays and objects nest more than " + std::to_string(MovieLimits::MAX_JSON_DEPTH) +
                              " deep (at byte " + std::to_string(*at) + ")");

    PJson json;
    try {
        json = PJson::parse(text.begin(), text.end());
    } catch (const PJson::exception& e) {
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        return error("$", "not valid JSON: " + what);
    }
    try {
        result.document = std::make_shared<const MovieDocument>(parseDocument(json));
    } catch (const Fault& f) {
        result.refused = f.refused;
        return error(f.path, f.message);
    }
    return result;
}

} // namespace qv::platform
