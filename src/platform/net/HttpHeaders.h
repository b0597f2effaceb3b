#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::platform {

// Response headers in the order they arrived. Names compare without regard to
// case, as HTTP wants; a repeated header keeps every value.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    void add(std::string name, std::string value);
    void clear() { _entries.clear(); }

    // The first value of the header, or nullopt when it is absent.
    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    std::vector<std::string> getAll(std::string_view name) const;

    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    static bool namesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Entry> _entries;
};

} // namespace qv::platform
