#pragma once

#include <functional>
#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::mail {

// The host's callbacks; each is called by the facade only, once per
// announcement of the model.
struct MailHandlers {
    std::function<void()> launch;
    std::function<void(int32_t)> read;
    std::function<void(int32_t)> archive;
    std::function<void(int32_t)> archived;
    std::function<void(int32_t)> restore;
    std::function<void(int32_t)> restored;
    std::function<void()> sorting;
    std::function<void()> sorted;
};

// The messages module's settings record, made from one plain settings
// object; each getter gives the object's value or its default. The record
// keeps its own copy of the object; the handlers are taken over as they are.
class MailConfig {
public:
    static constexpr double DEFAULT_AUTO_DISPOSE = 60;

    explicit MailConfig(const Json& settings = Json::object(), MailHandlers handlers = {});

    bool isTest() const;
    bool muted() const;
    std::string inboxSorting() const;
    std::string archiveSorting() const;
    bool blocked() const;
    bool autoLaunch() const;
    double autoDispose() const;
    bool standalone() const;
    int offsetX() const;
    int offsetY() const;
    int paddingX() const;
    int paddingY() const;
    platform::Rect size() const;
    platform::Rect stageSize() const { return _stageSize; }
    void setStageSize(const platform::Rect& r) { _stageSize = {0, 0, r.width, r.height}; }
    double scale() const { return _scale; }
    void setScale(double s) { _scale = s; }
    // true (the default): the module's back clip; false: an invisible
    // rectangle; a text: the class name of a design clip.
    const Json& background() const;
    // The messages input, or null.
    const Json& mailData() const;
    // Whether the host vouches that the input comes from headquarters: only
    // then are messages marked as sent by headquarters (a flag in a message
    // never does it).
    bool headquarters() const;
    const MailHandlers& handlers() const { return _handlers; }

    MailConfig clone() const { return MailConfig(_settings, _handlers); }
    const Json& settings() const { return _settings; }

private:
    const Json* value(const char* key) const;
    bool flag(const char* key, bool fallback) const;
    int whole(const char* group, const char* key, int fallback) const;

    Json _settings;
    MailHandlers _handlers;
    platform::Rect _stageSize;
    double _scale = 1;
};

} // namespace qv::mail
