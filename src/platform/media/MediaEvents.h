#pragma once

namespace qv::platform {

// Names of the events the media classes send on themselves. None bubbles.
// Events marked "message" are ValueEvents carrying a std::string; the
// playhead report carries the time in seconds as a double.
struct MediaEvents {
    // Sound: the file is decoded and can play / could not be read or decoded (message).
    static constexpr const char* SOUND_LOADED = "soundLoaded";
    static constexpr const char* SOUND_FAILED = "soundFailed";
    // SoundChannel: the last loop has ended (never sent after stop()).
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    // GifPlayer: every frame is decoded / the bytes are not a usable GIF (message);
    // a new frame is on show.
    static constexpr const char* GIF_DECODED = "gifDecoded";
    static constexpr const char* GIF_FAILED = "gifDecodeFailed";
    static constexpr const char* GIF_FRAME = "gifFrameRendered";

    // VideoPlayer: the file is open and its total time known / the file cannot
    // be played (message) / the playhead time while playing (seconds) / the
    // playhead reached the end.
    static constexpr const char* VIDEO_READY = "videoReady";
    static constexpr const char* VIDEO_FAILED = "videoFailed";
    static constexpr const char* VIDEO_PLAYHEAD = "videoPlayhead";
    static constexpr const char* VIDEO_COMPLETE = "videoComplete";
};

} // namespace qv::platform
