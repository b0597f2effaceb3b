#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"

namespace qv {

// The holder clip that a screen lays its panels on. Events that belong to no
// one button (a name chosen in a list) leave from here and bubble up.
class AssetContainer : public platform::Clip {
public:
    AssetContainer() = default;
    explicit AssetContainer(std::shared_ptr<const platform::Timeline> timeline) : Clip(std::move(timeline)) {}

    // A new plain bubbling, non-cancelable event of that name from the holder.
    void dispatch(const std::string& name);
};

} // namespace qv
