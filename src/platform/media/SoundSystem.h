#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"

struct Mix_Chunk;

namespace qv::platform {

class FileIoThread;
class Sound;
class SoundChannel;
class SoundData;

// The application's sound: the mixer device, the registry of embedded sounds,
// the channels that play, the global volume and stop-all.
//
// Timing never comes from the mixer. A channel's position and completion
// follow the run loop's clock, so sounds behave the same with a real device,
// on SDL's silent "dummy" driver (used when no device can be opened) and on
// the manual clock of tests; the mixer only makes them audible.
//
// The sound system constructed first becomes current() until it is destroyed.
// Its run loop must outlive it, and it must outlive its sounds; destroying
// it stops every channel (without completion events) and drops the loads
// still running. Channels may be kept after it: they stay stopped.
class SoundSystem {
public:
    // The longest sound decoded: the course's longest, a narration, runs a
    // few minutes; a quarter of an hour of the mixer's 44.1 kHz 16-bit stereo
    // is 151 MiB. A few kilobytes of compressed silence would otherwise
    // decode to gigabytes (and a chunk counts only 4 GiB).
    static constexpr double MAX_SOUND_MS = 15 * 60 * 1000.0;

    struct Options {
        int frequency = 44100;
        int channels = 2;
        // Channels playing at once; play() gives none beyond this.
        int maxChannels = 32;
        // Longer sounds are refused (MAX_SOUND_MS).
        double maxSoundMs = MAX_SOUND_MS;
    };

    // The sample layout the mixer was opened with, which decoded PCM must have.
    struct PcmFormat {
        enum class Sample { U8, S16, S32, F32 };
        int frequency = 44100;
        int channels = 2;
        Sample sample = Sample::S16;
        // Inline: the media module, which cannot call the program, uses it too.
        int frameBytes() const { return (sample == Sample::U8 ? 1 : sample == Sample::S16 ? 2 : 4) * channels; }
    };

    // Sound files larger than this are refused before decoding.
    static constexpr uint64_t MAX_FILE_BYTES = uint64_t(64) * 1024 * 1024;

    explicit SoundSystem(RunLoop& loop, Options options);
    explicit SoundSystem(RunLoop& loop);
    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Throws std::logic_error when none exists.
    static SoundSystem& current();
    static SoundSystem* currentOrNull();

    RunLoop& loop() const { return _loop; }
    // Whether the mixer is open, and on which SDL driver ("dummy" is silent).
    bool mixerOpen() const { return _format.has_value(); }
    const std::string& driver() const { return _driver; }
    const std::optional<PcmFormat>& pcmFormat() const { return _format; }

    // Embedded sounds: the caller registers each name with its file (the
    // package's sounds/ folder); embedded() decodes a file once, on first use.
    void registerEmbedded(const std::string& name, std::filesystem::path file);
    bool hasEmbedded(const std::string& name) const;
    // A loaded sound, or nullptr with the reason for an unknown name or a
    // file that does not decode.
    std::shared_ptr<Sound> embedded(const std::string& name, std::string* error = nullptr);

    // A loaded sound over PCM in pcmFormat(); nullptr when the mixer is closed.
    std::shared_ptr<Sound> soundFromPcm(std::vector<uint8_t> pcm);

    // 0..1, clamped; NaN is ignored. Scales every channel.
    double volume() const { return _volume; }
    void setVolume(double v);
    // Stops every playing channel; none sends its completion.
    void stopAll();
    size_t playingCount() const { return _playing.size(); }

private:
    friend class Sound;
    friend class SoundChannel;

    struct Tail {
        Mix_Chunk* chunk;
        std::shared_ptr<const SoundData> data;
        RunLoop::TimerId timer;
    };

    void openMixer(const Options& options);
    // Any thread: decodes the bytes of a sound file to the mixer's format;
    // one longer than the options' bound is refused and logged.
    // source names it in the log.
    std::shared_ptr<SoundData> decode(const std::string& bytes, std::string& error,
                                      const std::string& source = "a sound in memory") const;
    // Reads and decodes a file on the calling thread.
    std::shared_ptr<SoundData> decodeFile(const std::filesystem::path& file, std::string& error) const;
    // Runs a decode job off the loop thread.
    void submitLoad(std::function<void()> job);

    std::shared_ptr<SoundChannel> startChannel(std::shared_ptr<const SoundData> data, double startMs, int loops);
    void channelEnded(SoundChannel* channel);
    // A channel completed by the clock while the device may still be playing
    // its last milliseconds: free its chunk a little later.
    void keepTail(Mix_Chunk* chunk, std::shared_ptr<const SoundData> data);
    void releaseTail(Mix_Chunk* chunk);

    RunLoop& _loop;
    int _maxChannels = 32;
    double _maxSoundMs = MAX_SOUND_MS;
    std::optional<PcmFormat> _format;
    std::string _driver;
    std::string _openError;
    double _volume = 1;
    std::map<std::string, std::filesystem::path> _embeddedFiles;
    std::map<std::string, std::shared_ptr<SoundData>> _embeddedData;
    std::set<std::shared_ptr<SoundChannel>> _playing;
    std::vector<Tail> _tails;
    std::unique_ptr<FileIoThread> _loader;
};

} // namespace qv::platform
