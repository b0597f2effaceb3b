/*
 * Turns strokes into JSON text and back, checking the text strictly on the way in. Writing goes
 * from styleJson and pathJson through strokeJson and listJson to encode. read decodes the text,
 * sorts each stroke's records into style and path, and hands them to readStyle and readPath, which
 * return an error text or "". The first bad stroke ends the reading, with the strokes before it
 * kept.
 */
#include "views/screens/components/scratchpad/SketchText.h"

#include <algorithm>
#include <cmath>

#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "utils/Compress.h"
#include "utils/JsonNumber.h"

namespace qv {
namespace {

// Whole numbers are written without a fraction, so a text reads back and
// writes again to the same bytes whichever form it used.
Json number(double v)
{
    // 3.0 is written as 3 while 2.5 stays a double. The bound lies below 2^53, where doubles still
    // hold every whole number exactly, so the cast loses nothing; NaN and infinity fail the test
    // and never reach the cast.
    if (std::floor(v) == v && std::fabs(v) < 9e15)
        return static_cast<std::int64_t>(v);
    return v;
}

Json styleJson(const SketchStyle& s)
{
    Json o = Json::object();
    o["thickness"] = number(s.thickness);
    o["pixelHinting"] = s.pixelHinting;
    o["scaleMode"] = s.scaleMode;
    o["caps"] = s.caps;
    o["joints"] = s.joints;
    o["miterLimit"] = number(s.miterLimit);
    o["fill"] = Json{{"color", s.color}, {"alpha", number(s.alpha)}};
    return o;
}

// The reader's limit holds for the writer too, so whatever is saved reads back.
Json pathJson(const SketchPath& p)
{
    // A point is one command and two coordinates, so the shorter list decides: 6 commands with 10
    // numbers give 5 points. The reader refuses a path whose two lists do not match.
    size_t points = std::min({p.commands.size(), p.data.size() / 2, SketchText::MAX_STROKE_POINTS});
    Json data = Json::array();
    for (size_t i = 0; i < 2 * points; ++i)
        data.push_back(number(p.data[i]));
    std::vector<int> commands(p.commands.begin(), p.commands.begin() + static_cast<std::ptrdiff_t>(points));
    return Json{{"commands", std::move(commands)}, {"data", std::move(data)}, {"winding", p.winding}};
}

// The type is tested first because get<double> throws on a value that is not a number.
bool finite(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

const Json* field(const Json& o, const char* key)
{
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// A missing key gives the fallback without an error; a wrong type or more than 32 bytes sets error
// as well. error is left untouched on success, so several calls can share one string and the
// caller checks it once.
std::string shortText(const Json* v, const char* fallback, std::string& error, const char* key)
{
    if (!v)
        return fallback;
    if (!v->is_string() || v->get_ref<const std::string&>().size() > 32) {
        error = std::string("bad ") + key;
        return fallback;
    }
    return v->get<std::string>();
}

// A style record; "" when every value is sound.
std::string readStyle(const Json& o, SketchStyle& s)
{
    // read passes on just those records that have a thickness, so the pointer is not null here.
    const Json* t = field(o, "thickness");
    if (!finite(*t) || t->get<double>() <= 0 || t->get<double>() > SketchText::MAX_THICKNESS)
        return "bad thickness";
    s.thickness = t->get<double>();
    std::string error;
    if (const Json* v = field(o, "pixelHinting")) {
        if (!v->is_boolean())
            return "bad pixelHinting";
        s.pixelHinting = v->get<bool>();
    }
    s.scaleMode = shortText(field(o, "scaleMode"), "normal", error, "scaleMode");
    s.caps = shortText(field(o, "caps"), "round", error, "caps");
    s.joints = shortText(field(o, "joints"), "round", error, "joints");
    if (!error.empty())
        return error;
    if (const Json* v = field(o, "miterLimit")) {
        if (!finite(*v) || v->get<double>() < 0 || v->get<double>() > 255)
            return "bad miterLimit";
        s.miterLimit = v->get<double>();
    }
    const Json* fill = field(o, "fill");
    if (!fill || !fill->is_object())
        return "no fill";
    const Json* color = field(*fill, "color");
    // An unsigned number too large for int64 turns negative in the conversion and is refused by
    // the same test.
    if (!color || !color->is_number_integer() || color->get<std::int64_t>() < 0 ||
        color->get<std::int64_t>() > 0xFFFFFF)
        return "bad fill.color";
    s.color = static_cast<uint32_t>(color->get<std::int64_t>());
    if (const Json* a = field(*fill, "alpha")) {
        if (!finite(*a) || a->get<double>() < 0 || a->get<double>() > 1)
            return "bad fill.alpha";
        s.alpha = a->get<double>();
    }
    return "";
}

// A path record, added to the stroke's path. The points beyond the stroke's
// limit are clipped (clipped is set): the stroke keeps its start, and the
// strokes after it are read as ever.
std::string readPath(const Json& o, SketchPath& p, bool& clipped)
{
    const Json* cmds = field(o, "commands");
    const Json* data = field(o, "data");
    if (!cmds || !cmds->is_array() || cmds->empty())
        return "no commands";
    if (!data || !data->is_array() || data->size() != 2 * cmds->size())
        return "data does not match the commands";
    // A stroke may consist of two path records that add up. If the first brought 3000 points and
    // the second has 3000 more, room is 2000, so 2000 are kept and clipped is set.
    const size_t room = SketchText::MAX_STROKE_POINTS - std::min(p.commands.size(), SketchText::MAX_STROKE_POINTS);
    const size_t keep = std::min(cmds->size(), room);
    if (keep < cmds->size())
        clipped = true;
    p.commands.reserve(p.commands.size() + keep);
    // The loops run over the whole record, not just the kept part, so a bad value beyond the limit
    // still refuses the stroke.
    for (size_t i = 0; i < cmds->size(); ++i) {
        const Json& c = (*cmds)[i];
        // 1 (move) or 2 (line); 4294967297 is no 1.
        const auto command = c.is_number_integer() ? JsonNumber::inRange(c, 1, 2) : std::nullopt;
        if (!command)
            return "bad command";
        const int code = *command;
        if (i == 0 && code != 1)
            return "a path must start with a move";
        if (i < keep)
            p.commands.push_back(code);
    }
    p.data.reserve(p.data.size() + 2 * keep);
    for (size_t i = 0; i < data->size(); ++i) {
        const Json& v = (*data)[i];
        if (!finite(v) || std::fabs(v.get<double>()) > SketchText::MAX_COORDINATE)
            return "bad coordinate";
        if (i < 2 * keep)
            p.data.push_back(v.get<double>());
    }
    std::string error;
    p.winding = shortText(field(o, "winding"), "evenOdd", error, "winding");
    return error;
}

} // namespace

std::string SketchText::strokeJson(const StrokeRecords& stroke)
{
    Json list = Json::array();
    // A stroke without its own style is written as a path alone; the reader then draws it with the
    // last style before it, so the order of strokes matters.
    if (stroke.style)
        list.push_back(styleJson(*stroke.style));
    list.push_back(pathJson(stroke.path));
    return list.dump();
}

std::string SketchText::listJson(const std::vector<const StrokeRecords*>& strokes)
{
    std::string out = "[";
    for (size_t i = 0; i < strokes.size(); ++i) {
        if (i)
            out += ',';
        out += strokeJson(*strokes[i]);
    }
    return out + "]";
}

std::string SketchText::listJson(const std::vector<StrokeRecords>& strokes)
{
    // These pointers refer into strokes and are used during this call alone.
    std::vector<const StrokeRecords*> list;
    for (const auto& s : strokes)
        list.push_back(&s);
    return listJson(list);
}

std::string SketchText::encode(std::string_view json) { return Compress::base64EncodeString(json); }

SketchText::Reading SketchText::read(std::string_view text, size_t sizeLimit, size_t strokeLimit)
{
    Reading r;
    if (text.empty() || text == "none")
        return r;
    if (text.size() > sizeLimit) {
        r.error = "the sketch text is larger than " + std::to_string(sizeLimit) + " bytes";
        return r;
    }
    const Json list = platform::parseJson(Compress::base64DecodeString(text));
    if (list.is_discarded() || !list.is_array()) {
        r.error = "the sketch is not a list of strokes";
        return r;
    }
    // Stays null until a stroke brings a style, so the first entries of drawStyles can be null.
    std::shared_ptr<const SketchStyle> current;
    for (size_t n = 0; n < list.size(); ++n) {
        // With a limit of 2 and three strokes, the third is neither checked nor kept, and
        // overLimit is set without an error.
        if (strokeLimit > 0 && n >= strokeLimit) {
            r.overLimit = true;
            break;
        }
        const Json& element = list[n];
        if (!element.is_array() || element.empty() || element.size() > 2) {
            r.error = "stroke " + std::to_string(n) + " is not one or two records";
            return r;
        }
        StrokeRecords stroke;
        bool hasPath = false;
        std::string error;
        for (size_t i = 0; i < element.size() && error.empty(); ++i) {
            const Json& record = element[i];
            if (!record.is_object()) {
                error = "a record is not an object";
                break;
            }
            const Json* t = field(record, "thickness");
            // The thickness tells the two kinds of record apart: one without it, or with 0, is
            // read as a path, and anything else as a style. A style is accepted just as the first
            // of two records.
            if (t && !(t->is_number() && t->get<double>() == 0)) {
                if (i != 0 || element.size() != 2) {
                    error = "a style record must come before the path";
                    break;
                }
                auto style = std::make_shared<SketchStyle>();
                error = readStyle(record, *style);
                stroke.style = style;
            } else {
                error = readPath(record, stroke.path, r.clipped);
                hasPath = error.empty();
            }
        }
        if (error.empty() && !hasPath)
            error = "no path";
        if (!error.empty()) {
            r.error = "stroke " + std::to_string(n) + ": " + error;
            return r;
        }
        if (stroke.style)
            current = stroke.style;
        // Both lists grow together, so drawStyles[i] belongs to strokes[i]. Strokes with style A,
        // none and B are drawn with A, A and B.
        r.drawStyles.push_back(current);
        r.strokes.push_back(std::move(stroke));
    }
    return r;
}

} // namespace qv
