#pragma once

#include <string>

namespace qv {

struct DLCAssetMap;

// Resolves an input-panel key to the class that shows it: the class the
// course's clip map sends it to, else the key itself. It never fails; the
// caller hands the result to the class lookup and copes with a name no
// class bears.
class DLCAssetManager {
public:
    DLCAssetManager() = delete;

    static std::string getAssetString(const std::string& key);
    // The clip map of this name, or null when the build has none.
    static const DLCAssetMap* findMap(const std::string& fullName);
    // The map's name is taken from the course code on first use; this makes
    // the next use take it again (tests switch courses).
    static void forgetMapName();
};

} // namespace qv
