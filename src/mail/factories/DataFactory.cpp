/*
 * Builds the module's records from loosely formed JSON settings and from ready-made parts. The
 * settings readers start from a default-constructed config and replace a field only where the JSON
 * gives a usable value, so partial settings are normal input. Only the list config has parts that
 * it refuses to do without. The remaining methods forward their arguments to the record's
 * constructor. The factory has no fields, so its const methods depend on their arguments alone,
 * and some records are handed the factory itself.
 */
#include "mail/factories/DataFactory.h"

#include <stdexcept>

#include "components/ui/ScrollerConfig.h"
#include "components/ui/SettingsValues.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "platform/display/Clip.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesEntity.h"

namespace qv::mail {

namespace {

// Looks up one key without throwing: a non-object or a missing key gives a shared null value.
// Lookups can therefore be chained, as a null result is again a valid argument.
const Json& member(const Json& settings, const char* key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const Json none;
    if (!settings.is_object())
        return none;
    auto it = settings.find(key);
    return it == settings.end() ? none : *it;
}

// {x, y, width, height}, each one on its own.
platform::Rect rect(const Json& settings, const char* key, platform::Rect fallback)
{
    // Partial rectangles are filled up: {"x": 10} over a fallback of 0, 0, 300, 200 gives 10, 0,
    // 300, 200.
    const Json& r = member(settings, key);
    if (!r.is_object())
        return fallback;
    return {settings::number(r, "x", fallback.x), settings::number(r, "y", fallback.y),
            settings::number(r, "width", fallback.width), settings::number(r, "height", fallback.height)};
}

} // namespace

DataFactory& DataFactory::getInstance()
{
    // Built on the first call and shared from then on; the deleted copy operations keep it the
    // only one.
    static DataFactory instance;
    return instance;
}

MailConfig DataFactory::getMailConfig(const Json& settings, MailHandlers handlers) const
{
    return MailConfig(settings, std::move(handlers));
}

MailsListConfig DataFactory::getMailsListConfig(const Json& settings, std::shared_ptr<IMessagesData> movies,
                                                std::function<std::shared_ptr<MailItem>()> getItem) const
{
    // Both parts are checked before anything is moved, so a throw leaves no half-made config.
    if (!movies)
        throw std::invalid_argument("ItemsListConfig error! Movies data required");
    if (!getItem)
        throw std::invalid_argument("ItemsListConfig error! Item generator required");
    MailsListConfig config;
    config.messages = std::move(movies);
    config.itemGenerator = std::move(getItem);
    // A plain pointer without ownership; it stays valid because the factory is a static that lives
    // until the program ends.
    config.records = this;
    config.area = rect(settings, "area", config.area);
    config.align = settings::text(settings, "align", config.align);
    config.gap = settings::integer(settings, "gap", config.gap);
    config.isArchive = settings::flag(settings, "archive", config.isArchive);
    // Refers into settings, or to the shared null when the key is missing, and then both numbers
    // below keep their defaults.
    const Json& async = member(settings, "async");
    // A slice of no messages, or no slices a second, would never finish.
    const int perTick = settings::integer(async, "perTick", static_cast<int>(config.perTick));
    const int fps = settings::integer(async, "fps", static_cast<int>(config.fps));
    // Tested while still signed: cast to unsigned first, -1 would become a huge count and pass.
    // Here 0 and -1 both leave the default.
    if (perTick > 0)
        config.perTick = static_cast<unsigned>(perTick);
    if (fps > 0)
        config.fps = static_cast<unsigned>(fps);
    return config;
}

MessagesConfig DataFactory::getMessagesConfig(const Json& settings) const
{
    MessagesConfig config;
    const Json& stage = member(settings, "stageSize");
    // The stage size is taken whole or not at all: a width without a height leaves the default,
    // unlike area below, whose members fall back one by one.
    if (settings::hasNumber(stage, "width") && settings::hasNumber(stage, "height"))
        config.stageSize = {0, 0, settings::number(stage, "width", 0), settings::number(stage, "height", 0)};
    config.paddingX = settings::integer(settings, "paddingX", config.paddingX);
    config.paddingY = settings::integer(settings, "paddingY", config.paddingY);
    config.offsetX = settings::integer(settings, "offsetX", config.offsetX);
    config.offsetY = settings::integer(settings, "offsetY", config.offsetY);
    config.blocked = settings::flag(settings, "blocked", config.blocked);
    config.inboxSorting = settings::text(settings, "inboxSorting", config.inboxSorting);
    config.archiveSorting = settings::text(settings, "archiveSorting", config.archiveSorting);
    config.area = rect(settings, "area", config.area);
    config.gap = settings::integer(settings, "gap", config.gap);
    return config;
}

std::shared_ptr<IMessagesEntity> DataFactory::getMessagesEntity(const Json& data, const std::string& inboxSorting,
                                                                const std::string& archiveSorting,
                                                                bool headquarters) const
{
    // The entity is given this factory as well as the raw data, along with the starting sort key
    // of each list.
    return std::make_shared<MessagesEntity>(*this, data, inboxSorting, archiveSorting, headquarters);
}

std::shared_ptr<MessageEntity> DataFactory::getMessageEntity(const Json& raw, bool headquarters) const
{
    return std::make_shared<MessageEntity>(raw, headquarters);
}

std::shared_ptr<SortingEntity> DataFactory::getSortingEntity(std::shared_ptr<platform::DisplayItem> hit,
                                                             std::shared_ptr<platform::Clip> arrow,
                                                             std::string descend, std::string ascend,
                                                             const std::string& current, std::string first) const
{
    return std::make_shared<SortingEntity>(std::move(hit), std::move(arrow), std::move(descend), std::move(ascend),
                                           current, std::move(first));
}

std::shared_ptr<SortingsEntity> DataFactory::getSortingsEntity(std::vector<std::shared_ptr<SortingEntity>> headers) const
{
    return std::make_shared<SortingsEntity>(std::move(headers));
}

ScrollerConfig DataFactory::getScrollerConfig(const Json& settings) const { return ScrollerConfig(settings); }

} // namespace qv::mail
