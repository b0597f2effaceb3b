#include "views/screens/components/lesson/DLCAssetManager.h"

#include <optional>

#include "constants/Config.h"
#include "views/screens/components/lesson/DLCAssetMap.h"
#include "views/screens/components/lesson/DLCAssetMapPC.h"

namespace qv {

namespace {

// The course code is set at start-up, long before the first panel.
std::optional<std::string>& mapName()
{
    static std::optional<std::string> name;
    return name;
}

} // namespace

const DLCAssetMap* DLCAssetManager::findMap(const std::string& fullName)
{
    // Named here, so every course map of the build is linked in.
    for (const DLCAssetMap* map : {&DLCAssetMapPC::instance()})
        if (map->fullName == fullName)
            return map;
    return nullptr;
}

std::string DLCAssetManager::getAssetString(const std::string& key)
{
    auto& name = mapName();
    if (!name)
        name = std::string(DLCAssetMap::PACKAGE) + Config::COURSE_ID;
    const DLCAssetMap* map = findMap(*name);
    if (!map)
        return key;
    auto it = map->MAP.find(key);
    return it == map->MAP.end() ? key : it->second;
}

void DLCAssetManager::forgetMapName() { mapName().reset(); }

} // namespace qv
