/*
 * Turns styled text into positioned lines with pango, answers geometry questions about them and
 * draws them with cairo. update builds one PangoLayout per paragraph and stacks the lines from top
 * to bottom in box coordinates; queries and draw then read those stored lines. Public indices
 * count characters over the whole text, while pango counts UTF-8 bytes within a paragraph, so each
 * query converts through the paragraph's byte table. update must have run before caretAtPoint,
 * caretRect or a non-empty rangeRects, since it provides the lines they start from.
 */
#include "platform/text/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/text/FontRegistry.h"
#include "platform/text/StyledText.h"
#include "platform/text/Utf8.h"

namespace qv::platform {

namespace {

constexpr double MIN_SIZE = 0.5;
constexpr double MAX_SIZE = 1000;
constexpr double MAX_SPACING = 1000;

double toPx(int pangoUnits)
{
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

int toPango(double px)
{
    // The clamp keeps the result within int: 1e6 times 1024 is about 1.02e9, below the limit of
    // 2.1e9.
    return static_cast<int>(std::lround(std::clamp(px, -1e6, 1e6) * PANGO_SCALE));
}

double clampedSize(const TextFormat& f)
{
    double s = f.size.value_or(12);
    // NaN and infinity would pass through or distort the clamp, so they fall back to 12.
    return std::isfinite(s) ? std::clamp(s, MIN_SIZE, MAX_SIZE) : 12;
}

double finiteOr(std::optional<double> v, double fallback = 0)
{
    return v && std::isfinite(*v) ? *v : fallback;
}

PangoFontDescription* describe(const TextFormat& f)
{
    // The caller owns the result and must free it.
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, f.font.value_or("_sans").c_str());
    // An absolute size is in device units, so pango does not scale it by the font resolution.
    pango_font_description_set_absolute_size(d, clampedSize(f) * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

uint32_t transformColor(uint32_t rgb, const ColorTransform& t)
{
    auto channel = [](double v, double mul, double off) {
        // Rounded first and limited after: 200 with multiplier 1.5 and offset 0 gives 300, kept as
        // 255.
        return static_cast<uint32_t>(std::clamp(std::lround(v * mul + off), 0L, 255L));
    };
    uint32_t r = channel((rgb >> 16) & 0xff, t.redMultiplier, t.redOffset);
    uint32_t g = channel((rgb >> 8) & 0xff, t.greenMultiplier, t.greenOffset);
    uint32_t b = channel(rgb & 0xff, t.blueMultiplier, t.blueOffset);
    return (r << 16) | (g << 8) | b;
}

void insert(PangoAttrList* list, PangoAttribute* a, unsigned begin, unsigned end)
{
    // Attribute ranges are byte offsets with an exclusive end. The list takes ownership of the
    // attribute, so callers must not destroy it.
    a->start_index = begin;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

// The design's boxes hold lines of ordinary pitch: that of DejaVu Sans, the
// package's plain face (1.164 em). A face that keeps room above and below
// for stacked accents (Andika's lines are 1.65 em) has its lines brought to
// that pitch, the extra taken evenly above and below, so its text fits the
// boxes drawn for it.
constexpr double MAX_LINE_EM = 1.164;

// Finds how far a face's lines must shrink to keep to MAX_LINE_EM. The answer depends on the face
// and not on the size, so it is measured once per face and cached.
double lineFactor(const TextFormat& f)
{
    using Key = std::tuple<uint64_t, std::string, bool, bool>;
    static std::map<Key, double> factors;
    // The generation is part of the key because a change in the registry may make the same family
    // name resolve to another face.
    Key key{FontRegistry::generation(), f.font.value_or("_sans"), f.bold.value_or(false), f.italic.value_or(false)};
    auto found = factors.find(key);
    if (found != factors.end())
        return found->second;
    // Entries of past generations are no longer found but still take up room; emptying the map
    // bounds it, at the cost of measuring again.
    if (factors.size() > 256)
        factors.clear();
    constexpr double PROBE = 100;
    TextFormat probe = f;
    probe.size = PROBE;
    PangoFontDescription* desc = describe(probe);
    PangoFontMetrics* m = pango_context_get_metrics(FontRegistry::context(), desc, nullptr);
    pango_font_description_free(desc);
    // Ascent plus descent over the probe size gives the pitch in em. A pitch of 1.65 leads to
    // 1.164 / 1.65, about 0.71; a pitch at or below the maximum leads to 1, so lines are never
    // stretched.
    double em = toPx(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / PROBE;
    pango_font_metrics_unref(m);
    double factor = em > MAX_LINE_EM ? MAX_LINE_EM / em : 1.0;
    factors.emplace(key, factor);
    return factor;
}

void insertLineHeight(PangoAttrList* list, const TextFormat& f, unsigned begin, unsigned end)
{
    double factor = lineFactor(f);
    // A factor of 1 adds no attribute and leaves the face's own line height alone.
    if (factor < 1.0)
        insert(list, pango_attr_line_height_new(factor), begin, end);
}

} // namespace

// One paragraph's PangoLayout with the tables that tie it to the whole text. begin and end are
// global characters, spans are byte ranges in utf8, and the layout is released with the struct.
struct TextLayout::Paragraph {
    PangoLayout* layout = nullptr;
    int begin = 0; // first character (global index)
    int end = 0;   // one past the last, before the break
    std::vector<int> byteOf; // byte offset of each character, plus the end
    std::string utf8;
    struct Span {
        unsigned begin, end; // bytes
        TextFormat format;
    };
    std::vector<Span> spans;
    TextFormat format; // the paragraph's own
    int firstLine = 0;

    ~Paragraph()
    {
        if (layout)
            g_object_unref(layout);
    }

    int charOfByte(int byte) const
    {
        // Finds the last character starting at or before the byte. For "aéb" byteOf is 0, 1, 3, 4,
        // so with begin 10 byte 3 gives 12, and byte 2, inside the é, gives 11.
        auto it = std::upper_bound(byteOf.begin(), byteOf.end(), byte);
        return begin + static_cast<int>(it - byteOf.begin()) - 1;
    }

    PangoAttrList* attributes(const TextFormat& paragraphFormat, const ColorTransform* transform, double alpha) const
    {
        // Serves both measuring (no transform, alpha 1) and recoloured drawing, so the two differ
        // in colour only. The caller must unref the list.
        PangoAttrList* list = pango_attr_list_new();
        // An empty line takes its height from the paragraph's face.
        insertLineHeight(list, paragraphFormat, 0, PANGO_ATTR_INDEX_TO_TEXT_END);
        for (auto& s : spans) {
            const TextFormat& f = s.format;
            PangoFontDescription* desc = describe(f);
            insert(list, pango_attr_font_desc_new(desc), s.begin, s.end); // copies desc
            pango_font_description_free(desc);
            insertLineHeight(list, f, s.begin, s.end);
            if (f.underline.value_or(false))
                insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s.begin, s.end);
            double spacing = std::clamp(finiteOr(f.letterSpacing), -MAX_SPACING, MAX_SPACING);
            if (spacing != 0)
                insert(list, pango_attr_letter_spacing_new(toPango(spacing)), s.begin, s.end);
            uint32_t c = f.color.value_or(0);
            if (transform)
                c = transformColor(c, *transform);
            // Pango's channels have 16 bits; times 257 maps 255 exactly to 65535.
            insert(list, pango_attr_foreground_new(((c >> 16) & 0xff) * 257, ((c >> 8) & 0xff) * 257, (c & 0xff) * 257),
                   s.begin, s.end);
            if (alpha < 1)
                insert(list, pango_attr_foreground_alpha_new(static_cast<guint16>(std::lround(std::max(alpha, 0.0) * 65535))),
                       s.begin, s.end);
        }
        return list;
    }
};

// Plain numbers in box coordinates, with the paragraph named by its index in _paragraphs. begin
// and end leave out the "\n".
struct TextLayout::Line {
    int paragraph = 0;
    int indexInParagraph = 0;
    int begin = 0; // characters, global
    int end = 0;
    double originX = 0; // box x of the line's pango origin
    double left = 0;    // box x of the logical left edge
    double top = 0;
    double baseline = 0;
    double width = 0;
    double height = 0;
    double leading = 0;
    // What the line draws across (its inked and logical extent), from the pango origin.
    double inkLeft = 0;
    double inkRight = 0;

    PangoLayoutLine* pangoLine(const std::vector<std::unique_ptr<Paragraph>>& ps) const
    {
        // The line belongs to the paragraph's layout, so it is looked up when needed and not
        // stored or released here.
        return pango_layout_get_line_readonly(ps[paragraph]->layout, indexInParagraph);
    }
};

// Defined here, where Paragraph and Line are complete types.
TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

int TextLayout::numLines() const
{
    return static_cast<int>(_lines.size());
}

void TextLayout::update(const StyledText& text, const std::u32string* shown, const TextFormat& emptyFormat,
                        const Settings& settings)
{
    // Indices into the mask must match those of the text one for one, so a mask of another length
    // is ignored.
    const bool masked = shown && shown->size() == text.chars().size();
    PangoContext* context = FontRegistry::context();
    Source source{text.chars(),  text.runs(), masked ? *shown : std::u32string{}, masked, emptyFormat, settings,
                  FontRegistry::generation()};
    // Source gathers the inputs of the layout, fonts included, so an equal one means the stored
    // lines still hold and the costly work is skipped.
    if (_source && *_source == source)
        return;
    _source = std::move(source);
    _paragraphs.clear();
    _lines.clear();
    _textWidth = _textHeight = _contentWidth = 0;
    _length = text.length();
    const std::u32string& chars = masked ? *shown : text.chars();

    // What the second pass needs to place an unwrapped line. The line is kept as an index because
    // _lines may move its elements while growing.
    struct Pending {
        size_t line;
        double indent, leftMargin, rightMargin;
        TextAlign align;
    };
    std::vector<Pending> unwrapped;
    double top = GUTTER;

    // There is at least one paragraph, and each adds at least one line, so _lines is not empty
    // afterwards; back() below and front() in the caret queries rely on that.
    for (auto [pb, pe] : text.paragraphs()) {
        auto p = std::make_unique<Paragraph>();
        p->begin = pb;
        p->end = pe;
        p->byteOf.reserve(pe - pb + 1);
        for (int i = pb; i < pe; ++i) {
            p->byteOf.push_back(static_cast<int>(p->utf8.size()));
            // Tabs and other controls draw as spaces; pango shows boxes for them.
            char32_t c = chars[i];
            Utf8::append(p->utf8, c < 0x20 ? U' ' : c);
        }
        // The extra entry gives the end of the paragraph a byte offset too, which a caret behind
        // the last character needs.
        p->byteOf.push_back(static_cast<int>(p->utf8.size()));

        const TextFormat* pf = text.paragraphFormat(pb);
        TextFormat para = (pf ? *pf : emptyFormat);
        for (auto& r : text.runs()) {
            // Runs may cross paragraphs, so each is cut to this one; the "\n" lies at pe and gets
            // no span.
            int b = std::max(r.begin, pb), e = std::min(r.end, pe);
            if (b < e)
                p->spans.push_back({static_cast<unsigned>(p->byteOf[b - pb]), static_cast<unsigned>(p->byteOf[e - pb]), r.format});
        }

        p->layout = pango_layout_new(context);
        pango_layout_set_text(p->layout, p->utf8.c_str(), static_cast<int>(p->utf8.size()));
        PangoFontDescription* base = describe(para);
        pango_layout_set_font_description(p->layout, base);
        pango_font_description_free(base);
        p->format = para;
        PangoAttrList* attrs = p->attributes(para, nullptr, 1);
        pango_layout_set_attributes(p->layout, attrs);
        pango_attr_list_unref(attrs);

        double indent = finiteOr(para.indent), lm = finiteOr(para.leftMargin), rm = finiteOr(para.rightMargin);
        TextAlign align = para.align.value_or(TextAlign::Left);
        double leading = finiteOr(para.leading);
        // With a width set, pango places the lines itself; without wrapping, indent and alignment
        // are worked out in the second pass.
        if (settings.wordWrap) {
            // A box of 100 with margins of 10 and 10 leaves 76 after the gutters. The floor of 1
            // matters because pango takes a negative width as no width at all.
            double width = std::max(1.0, settings.boxWidth - 2 * GUTTER - lm - rm);
            pango_layout_set_width(p->layout, toPango(width));
            pango_layout_set_wrap(p->layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_indent(p->layout, toPango(indent));
            pango_layout_set_alignment(p->layout, align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                                  : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
            pango_layout_set_justify(p->layout, align == TextAlign::Justify);
        }

        p->firstLine = static_cast<int>(_lines.size());
        PangoLayoutIter* it = pango_layout_get_iter(p->layout);
        int k = 0;
        do {
            PangoRectangle logical, own, ink;
            // These extents are in the layout's coordinates and include pango's alignment and
            // indent; those read from the line below are relative to the line's own origin.
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            int baseline = pango_layout_iter_get_baseline(it);
            PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(it);
            pango_layout_line_get_extents(pl, &ink, &own);
            Line line;
            line.paragraph = static_cast<int>(_paragraphs.size());
            line.indexInParagraph = k++;
            line.begin = p->charOfByte(pl->start_index);
            line.end = p->charOfByte(pl->start_index + pl->length);
            line.width = toPx(logical.width);
            line.height = toPx(logical.height);
            line.top = top;
            // Baseline and logical.y are both measured from the layout's top, so their difference
            // is the ascent, which then hangs from this line's own top.
            line.baseline = top + toPx(baseline - logical.y);
            line.leading = leading;
            // An underline spans the logical box: the two together bound what is drawn.
            line.inkLeft = toPx(std::min(ink.x, own.x));
            line.inkRight = toPx(std::max(ink.x + ink.width, own.x + own.width));
            if (settings.wordWrap) {
                // logical.x already holds indent and alignment, so neither is added again.
                line.left = GUTTER + lm + toPx(logical.x);
                // Taking off own.x makes the logical left edge land on line.left when the line is
                // drawn from originX.
                line.originX = line.left - toPx(own.x);
                _contentWidth = std::max(_contentWidth, lm + toPx(logical.x) + line.width + rm);
            } else {
                line.originX = -toPx(own.x); // placed below, once the widest line is known
                // The line is not stored yet, so the present size is the index it will get.
                unwrapped.push_back({_lines.size(), indent, lm, rm, align});
                _contentWidth = std::max(_contentWidth, lm + indent + line.width + rm);
            }
            _textWidth = std::max(_textWidth, line.width);
            // Tops are summed here across paragraphs, which is how leading separates lines without
            // pango knowing of it.
            top += line.height + leading;
            _lines.push_back(line);
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        _paragraphs.push_back(std::move(p));
    }

    for (auto& u : unwrapped) {
        Line& line = _lines[u.line];
        // When the box fits the text, the widest line sets the space, since boxWidth is still the
        // size from before.
        double avail = (settings.fitToText ? _contentWidth : settings.boxWidth - 2 * GUTTER) - u.leftMargin - u.rightMargin;
        double start = GUTTER + u.leftMargin + u.indent;
        double left = start;
        // In a box 100 wide without margins avail is 96; with indent 10 and a line of 40, Center
        // gives 12 + 23 = 35 and Right gives 58, the indent playing no part there. Left and
        // Justify stay at start.
        if (u.align == TextAlign::Center)
            left = start + (avail - u.indent - line.width) / 2;
        else if (u.align == TextAlign::Right)
            left = GUTTER + u.leftMargin + avail - line.width;
        line.left = left;
        // originX held only the line's own offset until now, so the position is added to it.
        line.originX += left;
    }

    const Line& last = _lines.back();
    _textHeight = std::max(0.0, last.top + last.height - GUTTER);
}

LineMetrics TextLayout::lineMetrics(int index) const
{
    if (index < 0 || index >= numLines())
        return {};
    const Line& l = _lines[index];
    double ascent = l.baseline - l.top;
    return {l.left, l.top, l.width, l.height, ascent, l.height - ascent, l.leading};
}

int TextLayout::lineOffset(int index) const
{
    // -1 marks a missing line, since 0 is the valid offset of the first one.
    return index < 0 || index >= numLines() ? -1 : _lines[index].begin;
}

int TextLayout::lineLength(int index) const
{
    return index < 0 || index >= numLines() ? 0 : _lines[index].end - _lines[index].begin;
}

int TextLayout::lineIndexOfChar(int index) const
{
    if (index < 0 || index >= _length)
        return -1;
    // The last line that starts at or before the character; a paragraph
    // break belongs to the line it ends.
    auto it = std::upper_bound(_lines.begin(), _lines.end(), index,
                               [](int i, const Line& l) { return i < l.begin; });
    // With lines starting at 0, 3 and 6, index 4 finds the third line as the first one starting
    // later, and one step back gives the second.
    return std::max(0, static_cast<int>(it - _lines.begin()) - 1);
}

std::optional<Rect> TextLayout::charBounds(int index) const
{
    int k = lineIndexOfChar(index);
    if (k < 0)
        return std::nullopt;
    const Line& l = _lines[k];
    const Paragraph& p = *_paragraphs[l.paragraph];
    if (index >= p.end)
        return std::nullopt; // the paragraph break
    PangoLayoutLine* pl = l.pangoLine(_paragraphs);
    int byte = p.byteOf[index - p.begin];
    int a = 0, b = 0;
    pango_layout_line_index_to_x(pl, byte, FALSE, &a);
    pango_layout_line_index_to_x(pl, byte, TRUE, &b);
    // In right-to-left text the trailing edge lies left of the leading one, so the two are put in
    // order.
    double x0 = toPx(std::min(a, b)), x1 = toPx(std::max(a, b));
    return Rect{l.originX + x0, l.top, x1 - x0, l.height};
}

int TextLayout::charAtPoint(Point pt) const
{
    for (const Line& l : _lines) {
        // A point in the leading between two lines belongs to neither and ends in -1.
        if (pt.y < l.top || pt.y >= l.top + l.height)
            continue;
        const Paragraph& p = *_paragraphs[l.paragraph];
        // Pango answers with the nearest character even when the point lies beside the line, so a
        // result counts only if the point is inside that character's box.
        auto under = [&](int index) {
            auto r = charBounds(index);
            return r && pt.x >= r->x && pt.x < r->right();
        };
        int byte = 0, trailing = 0;
        pango_layout_line_x_to_index(l.pangoLine(_paragraphs), toPango(pt.x - l.originX), &byte, &trailing);
        int index = p.charOfByte(byte);
        if (under(index))
            return index;
        // Pango leaves the blank that ends a wrapped line out of the line's
        // extent, but it has a box of its own.
        for (int i = l.begin; i < std::min(l.end, p.end); ++i)
            if (under(i))
                return i;
    }
    return -1;
}

int TextLayout::caretAtPoint(Point pt) const
{
    const Line* line = &_lines.front();
    for (const Line& l : _lines) {
        line = &l;
        // Stops at the first line whose bottom is below the point. A point above the text gets the
        // first line and one below it the last, so there is always an answer.
        if (pt.y < l.top + l.height)
            break;
    }
    const Paragraph& p = *_paragraphs[line->paragraph];
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(line->pangoLine(_paragraphs), toPango(pt.x - line->originX), &byte, &trailing);
    // trailing is 0 over the leading half of a character and otherwise the number of characters to
    // step over, so a click on the far half of character 4 gives caret 5.
    int index = p.charOfByte(byte) + trailing;
    return std::clamp(index, line->begin, std::max(line->begin, std::min(line->end, p.end)));
}

const TextLayout::Line* TextLayout::lineForCaret(int index) const
{
    index = std::clamp(index, 0, _length);
    const Line* found = &_lines.front();
    for (const Line& l : _lines) {
        // Unlike lineIndexOfChar this takes an index equal to the length. After "ab\n" index 3
        // finds the empty last line, and a caret at a wrap goes to the later line.
        if (l.begin > index)
            break;
        found = &l;
    }
    return found;
}

Rect TextLayout::caretRect(int index) const
{
    index = std::clamp(index, 0, _length);
    const Line* l = lineForCaret(index);
    const Paragraph& p = *_paragraphs[l->paragraph];
    // Keeps the lookup within byteOf, whose last entry belongs to p.end.
    int local = std::clamp(index, p.begin, p.end) - p.begin;
    int x = 0;
    pango_layout_line_index_to_x(l->pangoLine(_paragraphs), p.byteOf[local], FALSE, &x);
    return {l->originX + toPx(x), l->top, 1, l->height};
}

std::vector<Rect> TextLayout::rangeRects(int begin, int end) const
{
    std::vector<Rect> out;
    begin = std::clamp(begin, 0, _length);
    // A reversed range becomes empty and gives no rectangles.
    end = std::clamp(end, begin, _length);
    if (begin == end)
        return out;
    for (const Line& l : _lines) {
        const Paragraph& p = *_paragraphs[l.paragraph];
        int b = std::max(begin, l.begin), e = std::min(end, l.end);
        bool takesBreak = end > p.end && l.end == p.end && begin <= p.end; // selection runs past this line's break
        if (b >= e && !takesBreak)
            continue;
        int* ranges = nullptr;
        int n = 0;
        if (b < e) {
            // A line of mixed direction can split one range into several visual pieces, hence the
            // list; pango allocates it and it must be freed with g_free.
            pango_layout_line_get_x_ranges(l.pangoLine(_paragraphs), p.byteOf[b - p.begin], p.byteOf[e - p.begin], &ranges, &n);
            for (int r = 0; r < n; ++r) {
                double x0 = l.originX + toPx(ranges[2 * r]), x1 = l.originX + toPx(ranges[2 * r + 1]);
                out.push_back({x0, l.top, std::max(0.0, x1 - x0), l.height});
            }
            g_free(ranges);
        }
        // Only a line without selected glyphs shows its break as a strip. For [1, 4) in "ab\n\ncd"
        // the first line gets the box of "b" and the empty second line a strip 4 wide.
        if (takesBreak && n == 0)
            out.push_back({l.left + l.width, l.top, 4, l.height});
    }
    return out;
}

std::string TextLayout::fontFamilyAt(int index) const
{
    int k = lineIndexOfChar(index);
    if (k < 0)
        return {};
    const Line& l = _lines[k];
    const Paragraph& p = *_paragraphs[l.paragraph];
    if (index >= p.end)
        return {};
    int byte = p.byteOf[index - p.begin];
    // The runs carry the fonts pango really chose, fallbacks included, so the family can differ
    // from the one in the format.
    for (GSList* run = l.pangoLine(_paragraphs)->runs; run; run = run->next) {
        auto* item = static_cast<PangoGlyphItem*>(run->data);
        if (byte < item->item->offset || byte >= item->item->offset + item->item->length || !item->item->analysis.font)
            continue;
        PangoFontDescription* d = pango_font_describe(item->item->analysis.font);
        // The name belongs to the description, so it is copied before that is freed.
        std::string family = pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
        pango_font_description_free(d);
        return family;
    }
    return {};
}

void TextLayout::draw(cairo_t* cr, const ColorTransform& transform, double alpha) const
{
    // The offset is on a scale of 255: multiplier 0.5 with offset 51 gives 0.7, which then scales
    // alpha.
    double a = alpha * std::clamp(transform.alphaMultiplier + transform.alphaOffset / 255.0, 0.0, 1.0);
    if (a <= 0)
        return;
    bool recolour = !transform.isIdentity() || a < 1;
    // Lines wholly above or below the clip draw nothing: a long text in a
    // scroll pane shows a few of its lines, and a strip one pixel high
    // meets one. A line's glyphs may reach past its box (accents, tails), so
    // only a line a whole line height and more away is left out. Across, the
    // line's drawn extent is known: a line ending short of a strip at the
    // right edge is left out when two device pixels of smoothing and two
    // points more still do not reach it.
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    double smoothX = 2, smoothY = 2;
    cairo_device_to_user_distance(cr, &smoothX, &smoothY);
    // The combined length of both smoothing distances also covers a rotated drawing. At scale 2
    // two pixels are 1 unit each way, so the margin is 2 + 1.41.
    const double across = 2 + std::hypot(smoothX, smoothY);
    for (const auto& p : _paragraphs) {
        PangoLayout* layout = p->layout;
        if (recolour) {
            // A copy with the colours changed keeps the measured layout as it is;
            // colours do not move glyphs, so the lines stay where they were.
            layout = pango_layout_copy(p->layout);
            PangoAttrList* attrs = p->attributes(p->format, &transform, a);
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
        }
        // Keeps the index into _lines within range whatever number of lines the layout reports.
        int lines = std::min(pango_layout_get_line_count(layout), numLines() - p->firstLine);
        for (int k = 0; k < lines; ++k) {
            const Line& l = _lines[p->firstLine + k];
            const double reach = std::max(l.height, 1.0) + 2;
            if (l.top + l.height + reach <= clipTop || l.top - reach >= clipBottom)
                continue;
            if (l.originX + l.inkRight + across <= clipLeft || l.originX + l.inkLeft - across >= clipRight)
                continue;
            // Pango draws a single line from the left end of its baseline, not from its top.
            cairo_move_to(cr, l.originX, l.baseline);
            pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, k));
        }
        // Only the copy is released; the paragraph keeps its own layout for later queries and
        // draws.
        if (recolour)
            g_object_unref(layout);
    }
}

} // namespace qv::platform
