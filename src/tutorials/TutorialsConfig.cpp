/*
 * Turns the configuration text into tours looked up by id, passing over entries it cannot use.
 */
#include "tutorials/TutorialsConfig.h"

#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"

namespace qv {

TutorialsConfig::TutorialsConfig(const std::string& text, bool desktop, bool mobileData)
{
    Json root = platform::parseJson(text);
    if (root.is_discarded() || !root.is_object())
        return;
    // Set for any JSON object, even one without a list of tours, so parsed() does not promise that
    // size() is above zero.
    _parsed = true;
    auto list = root.find("tutorials");
    if (list == root.end() || !list->is_array())
        return;
    for (const auto& tour : *list) {
        auto id = tour.is_object() ? tour.find("id") : tour.end();
        if (!tour.is_object() || id == tour.end() || !id->is_string() || id->get<std::string>().empty())
            continue;
        _tours[id->get<std::string>()] = std::make_unique<TutorialConfig>(tour, desktop, mobileData);
    }
}

// The map keeps ownership; the pointer is good while this configuration lives.
TutorialConfig* TutorialsConfig::getTutorial(const std::string& id)
{
    auto it = _tours.find(id);
    return it == _tours.end() ? nullptr : it->second.get();
}

} // namespace qv
