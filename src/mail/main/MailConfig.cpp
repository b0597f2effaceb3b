/*
 * Answers each setting from a private copy of the host's object, checking its type at the time of
 * the call, so a missing, null or wrongly typed value gives the default instead of an error. The
 * getters share the lookup in value, which flag and whole build on. The stage size is the
 * exception: it is read once at construction and kept in a field, because the facade changes it
 * later.
 */
#include "mail/main/MailConfig.h"

#include <cmath>

#include "mail/constants/SortingTypes.h"
#include "utils/QVUtils.h"

namespace qv::mail {

// Anything but an object is replaced by an empty one, so the lookups can rely on having an object
// and every getter gives its default.
MailConfig::MailConfig(const Json& settings, MailHandlers handlers)
    : _settings(settings.is_object() ? QVUtils::cloneObject(settings) : Json::object()), _handlers(std::move(handlers))
{
    _stageSize = {0, 0, 1920, 1100};
    if (const Json* s = value("stageSize"); s && s->is_object()) {
        auto w = s->find("width"), h = s->find("height");
        // Both numbers are needed: a width alone leaves the whole default of 1920 by 1100.
        if (w != s->end() && h != s->end() && w->is_number() && h->is_number())
            _stageSize = {0, 0, w->get<double>(), h->get<double>()};
    }
}

// The pointer leads into the record's own settings and is valid only as long as they are.
const Json* MailConfig::value(const char* key) const
{
    auto it = _settings.find(key);
    return it == _settings.end() || it->is_null() ? nullptr : &*it;
}

// There is no conversion: the number 1 or the text "true" gives the fallback.
bool MailConfig::flag(const char* key, bool fallback) const
{
    const Json* v = value(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

int MailConfig::whole(const char* group, const char* key, int fallback) const
{
    const Json* g = value(group);
    if (!g || !g->is_object())
        return fallback;
    auto it = g->find(key);
    if (it == g->end() || !it->is_number())
        return fallback;
    // Cuts towards zero, so 7.9 becomes 7 and -7.9 becomes -7.
    return static_cast<int>(std::trunc(it->get<double>()));
}

bool MailConfig::isTest() const { return flag("test", false); }
bool MailConfig::muted() const { return flag("muted", false); }
bool MailConfig::blocked() const { return flag("blocked", false); }
bool MailConfig::autoLaunch() const { return flag("autoLaunch", true); }
bool MailConfig::standalone() const { return flag("standalone", false); }
bool MailConfig::headquarters() const { return flag("headquarters", false); }

std::string MailConfig::inboxSorting() const
{
    const Json* v = value("inboxSorting");
    return v && v->is_string() ? v->get<std::string>() : std::string(SortingTypes::BY_DATE_DESCEND);
}

std::string MailConfig::archiveSorting() const
{
    const Json* v = value("archiveSorting");
    return v && v->is_string() ? v->get<std::string>() : std::string(SortingTypes::BY_DATE_DESCEND);
}

double MailConfig::autoDispose() const
{
    const Json* v = value("autoDispose");
    // NaN would fail the facade's test for zero or more and so switch disposal off; it gives the
    // default instead. Negative numbers pass through and do switch it off.
    if (!v || !v->is_number() || std::isnan(v->get<double>()))
        return DEFAULT_AUTO_DISPOSE;
    return v->get<double>();
}

int MailConfig::offsetX() const { return whole("offset", "x", 0); }
int MailConfig::offsetY() const { return whole("offset", "y", 0); }
int MailConfig::paddingX() const { return whole("padding", "x", 10); }
int MailConfig::paddingY() const { return whole("padding", "y", 5); }

// Each member falls back on its own, unlike the stage size: a width of 800 alone gives 800 by 550.
platform::Rect MailConfig::size() const
{
    platform::Rect r{0, 0, 960, 550};
    const Json* s = value("size");
    if (!s || !s->is_object())
        return r;
    auto num = [&](const char* k, double& out) {
        auto it = s->find(k);
        if (it != s->end() && it->is_number())
            out = it->get<double>();
    };
    num("x", r.x);
    num("y", r.y);
    num("width", r.width);
    num("height", r.height);
    return r;
}

const Json& MailConfig::background() const
{
    // Static because a reference is returned; a local value would be gone by the time the caller
    // reads it.
    static const Json yes = true;
    const Json* v = value("background");
    return v && (v->is_boolean() || v->is_string()) ? *v : yes;
}

// The value is passed on whatever its type, by reference into this record, so it must not be used
// after the record is gone.
const Json& MailConfig::mailData() const
{
    static const Json none;
    const Json* v = value("mailData");
    return v ? *v : none;
}

} // namespace qv::mail
