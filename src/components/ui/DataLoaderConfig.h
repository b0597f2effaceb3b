#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

// The settings of one DataLoader, read from a deep copy of a plain record;
// each getter answers its default for a value that is missing or of the
// wrong kind. The callbacks, which a plain record cannot carry, are kept
// beside the copy and shared by every clone.
class DataLoaderConfig {
public:
    using DebugFn = std::function<void(const std::string& line, const std::vector<std::string>& args)>;
    struct Callbacks {
        std::function<void()> success;
        // Bytes loaded over bytes total.
        std::function<void(double fraction)> progress;
        // The failure's numeric id (see DataLoader).
        std::function<void(int errorId)> error;
        // A diagnostic line and its further arguments.
        DebugFn debug;
    };

    explicit DataLoaderConfig(const Json& settings, Callbacks callbacks = {});
    DataLoaderConfig(const DataLoaderConfig& other);
    DataLoaderConfig& operator=(const DataLoaderConfig& other);
    ~DataLoaderConfig();

    // Any value; null when missing.
    Json id() const;
    std::string url() const;    // ""
    std::string method() const; // "GET" when missing or empty
    // The request variables; a fresh empty record when missing.
    Json vars() const;
    void setVars(const Json& vars);
    bool pending() const;     // false
    bool autoDispose() const; // false

    const std::function<void()>& success() const { return _callbacks.success; }
    const std::function<void(double)>& progress() const { return _callbacks.progress; }
    const std::function<void(int)>& error() const { return _callbacks.error; }
    const DebugFn& debug() const { return _callbacks.debug; }

    DataLoaderConfig clone() const { return DataLoaderConfig(*this); }
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
    Callbacks _callbacks;
};

} // namespace qv
