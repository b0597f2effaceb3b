#pragma once

#include <cstdint>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;

namespace qv::platform {

// The fonts text boxes draw with. Family names the content asks for (the
// embedded families of the design) are mapped onto installed free fonts by a
// fontconfig file of the package; load it once at start-up. Without it text
// still draws, in fontconfig's defaults. UI thread only.
class FontRegistry {
public:
    // Adds the rules of a fontconfig file to the current configuration and
    // starts a fresh font map so they take effect for text laid out from then
    // on. Loading the same file again does nothing. False when the file is
    // missing or fontconfig refuses it.
    static bool loadConfig(const std::string& path);

    // Makes an embedded family known by name. The name maps onto a font
    // through the loaded configuration; registering only records it.
    static void registerFamily(std::string_view family);
    static bool isRegistered(std::string_view family);

    // The family of the installed font that text in this family is drawn with.
    static std::string resolveFamily(std::string_view family, bool bold = false, bool italic = false);

    // The pango context all text is laid out in (owned here).
    static PangoContext* context();
    // Changes whenever a fresh context is started: text laid out before
    // must be laid out again.
    static uint64_t generation();
};

} // namespace qv::platform
