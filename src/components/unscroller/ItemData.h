#pragma once

#include <string>

namespace qv {

// One entry of a name-tag picker. Pickers share the caller's entries: the
// switch picker writes their selected flags.
class ItemData {
public:
    explicit ItemData(int id = -1, std::string label = {}) : _id(id), _label(std::move(label)) {}

    int id() const { return _id; }
    void setId(int id) { _id = id; }
    const std::string& label() const { return _label; }
    void setLabel(std::string label) { _label = std::move(label); }
    bool selected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    // A key of the caller's own; the pickers never read it.
    const std::string& stringID() const { return _stringID; }
    void setStringID(std::string key) { _stringID = std::move(key); }

    std::string toString() const;

private:
    int _id = -1;
    std::string _stringID;
    std::string _label;
    bool _selected = false;
};

} // namespace qv
