#pragma once

#include <memory>
#include <string>
#include <vector>

#include "utils/SFX.h"

namespace qv::lessonkit {

// Stands in for the sound library: notes the name of every sound asked for
// and plays none.
class VoiceRecorder : public SFX::SoundLookup {
public:
    VoiceRecorder(std::vector<std::string>& voices, std::string reason) : _voices(voices), _reason(std::move(reason)) {}
    std::shared_ptr<platform::Sound> find(const std::string& name, std::string& error) override
    {
        _voices.push_back(name);
        error = _reason;
        return nullptr;
    }

private:
    std::vector<std::string>& _voices;
    std::string _reason;
};

} // namespace qv::lessonkit
