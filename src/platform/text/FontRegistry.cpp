/*
 * Keeps one pango font map and context for the whole process and replaces both whenever a new
 * fontconfig file is loaded. The context is built on first use or by the first successful load,
 * whichever comes first. Each build raises a counter, by which holders of older layouts can tell
 * that they are out of date.
 */
#include "platform/text/FontRegistry.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <set>

namespace qv::platform {

namespace {

struct Fonts {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::set<std::string, std::less<>> loaded;
    std::set<std::string, std::less<>> families;
};

// Process-wide, like fontconfig's own state; never freed.
Fonts& fonts()
{
    static Fonts* f = new Fonts;
    return *f;
}

uint64_t contexts = 0;

void rebuild()
{
    ++contexts;
    Fonts& f = fonts();
    if (f.context)
        g_object_unref(f.context);
    if (f.fontMap)
        g_object_unref(f.fontMap);
    FcInit();
    f.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The FreeType map is null when cairo was built without that backend; the platform's default
    // map then serves.
    if (!f.fontMap)
        f.fontMap = pango_cairo_font_map_new();
    // The new map matches against fontconfig's current configuration, which
    // now holds the loaded rules; the old map's caches go with it.
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(f.fontMap));
    f.context = pango_font_map_create_context(f.fontMap);
    // Unhinted metrics and unrounded positions: a layout measures the same
    // whatever scale it is later drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(f.context, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch one point equals one unit, so font sizes need no conversion.
    pango_cairo_context_set_resolution(f.context, 72);
    pango_context_set_round_glyph_positions(f.context, FALSE);
}

} // namespace

bool FontRegistry::loadConfig(const std::string& path)
{
    Fonts& f = fonts();
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    // The canonical path is the key, so a file reached through a symlink or a ".." is still
    // recognised as loaded.
    std::string key = ec ? path : canonical.string();
    if (f.loaded.contains(key))
        return true;
    if (!std::filesystem::is_regular_file(key, ec))
        return false;
    FcInit();
    if (!FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(key.c_str()), FcTrue))
        return false;
    // Recorded only after fontconfig has accepted the file, so a failed load can be tried again.
    f.loaded.insert(key);
    rebuild();
    return true;
}

void FontRegistry::registerFamily(std::string_view family)
{
    fonts().families.emplace(family);
}

bool FontRegistry::isRegistered(std::string_view family)
{
    return fonts().families.contains(family);
}

// Loads a font for the description and asks it for its own family name, so the answer reflects
// fontconfig's substitution. The size does not matter to the caller but a description needs one.
// The result is empty when no font could be loaded.
std::string FontRegistry::resolveFamily(std::string_view family, bool bold, bool italic)
{
    PangoFontDescription* desc = pango_font_description_new();
    std::string name(family);
    pango_font_description_set_family(desc, name.c_str());
    pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    std::string result;
    if (PangoFont* font = pango_context_load_font(context(), desc)) {
        PangoFontDescription* actual = pango_font_describe(font);
        // The name belongs to the description, so it is copied into result before the description
        // is freed.
        if (const char* f = pango_font_description_get_family(actual))
            result = f;
        pango_font_description_free(actual);
        g_object_unref(font);
    }
    pango_font_description_free(desc);
    return result;
}

// The caller gets no reference of its own: the next successful loadConfig releases this context,
// so fetch it again instead of storing it.
PangoContext* FontRegistry::context()
{
    if (!fonts().context)
        rebuild();
    return fonts().context;
}

uint64_t FontRegistry::generation()
{
    return contexts;
}

} // namespace qv::platform
