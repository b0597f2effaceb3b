#pragma once

#include <string>

namespace qv {

// One hint sound the student can choose: its key and its display title.
class HintSoundVO {
public:
    HintSoundVO(std::string title, std::string name) : _title(std::move(title)), _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    const std::string& title() const { return _title; }

private:
    std::string _title;
    std::string _name;
};

} // namespace qv
