// The media module's entry: the one symbol the program looks up.
#include "platform/media/MediaCodecs.h"

namespace qv::platform {

namespace {

const MediaHost* g_host = nullptr;

const MediaCodecs g_codecs{SoundDecoder::decode, moduleOpenVideo, moduleDecodeJpeg};

} // namespace

const MediaHost& mediaHost() { return *g_host; }

} // namespace qv::platform

extern "C" __attribute__((visibility("default"))) const qv::platform::MediaCodecs*
qv_media_codecs(const qv::platform::MediaHost* host)
{
    qv::platform::g_host = host;
    return &qv::platform::g_codecs;
}
