/*
 * Holds the program's one sound sink in a function-local static, built on first use, so setShared
 * and shared work on the same pointer.
 */
#include "platform/movie/MovieSoundSink.h"

namespace qv::platform {

namespace {

class SilentSink final : public MovieSoundSink {
public:
    Channel play(const std::shared_ptr<const MovieSoundAsset>&, double, int) override { return 0; }
    void stop(Channel) override {}
    bool isPlaying(Channel) const override { return false; }
};

std::shared_ptr<MovieSoundSink>& slot()
{
    static std::shared_ptr<MovieSoundSink> sink;
    return sink;
}

} // namespace

void MovieSoundSink::setShared(std::shared_ptr<MovieSoundSink> sink)
{
    slot() = std::move(sink);
}

std::shared_ptr<MovieSoundSink> MovieSoundSink::shared()
{
    // After setShared(nullptr) the next call fills the slot with silence, so callers never get
    // null.
    if (!slot())
        slot() = std::make_shared<SilentSink>();
    return slot();
}

} // namespace qv::platform
