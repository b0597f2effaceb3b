#pragma once

#include <memory>

#include "platform/display/Container.h"

namespace qv {

struct EmbeddedAsset;

// A movie of the embedded asset catalogue. It has its design size from the
// start (an invisible area of that size), and draws its content, stretched to
// that size, once it first reaches a stage.
class EmbeddedMovie : public platform::Container {
public:
    explicit EmbeddedMovie(const EmbeddedAsset& asset);
    ~EmbeddedMovie() override;

    bool isLoaded() const { return _loaded; }

protected:
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

private:
    const EmbeddedAsset& _asset;
    bool _loaded = false;
};

} // namespace qv
