#pragma once

#include <map>
#include <memory>
#include <string>

#include "tutorials/TutorialConfig.h"

namespace qv {

// Every tour of the configuration text {"tutorials": [...]}, read once with
// the desktop and mobile-data flags of that moment. An entry without an id
// is skipped; a later entry with the same id replaces an earlier one. Text
// that does not parse gives no tours.
class TutorialsConfig {
public:
    TutorialsConfig(const std::string& text, bool desktop, bool mobileData);

    // The tour with this id, or null.
    TutorialConfig* getTutorial(const std::string& id);
    bool parsed() const { return _parsed; }
    size_t size() const { return _tours.size(); }

private:
    std::map<std::string, std::unique_ptr<TutorialConfig>> _tours;
    bool _parsed = false;
};

} // namespace qv
