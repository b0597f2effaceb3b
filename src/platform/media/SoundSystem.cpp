/*
 * Opens one SDL_mixer device per process, counted by its users, and turns sound files and raw PCM
 * into loaded sounds in that device's sample layout. The constructor opens or joins the mixer
 * before it creates the loader, so queued decodes see a settled format; the destructor goes the
 * other way, ending the loader, then the channels and tails, then its share of the mixer. A
 * started channel sits in _playing until channelEnded removes it, and a chunk handed to keepTail
 * waits in _tails until a timer on the run loop frees it.
 */
#include "platform/media/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundData.h"
#include "platform/media/MediaModule.h"
#include "platform/storage/FileIoThread.h"

namespace qv::platform {

namespace {

SoundSystem* g_current = nullptr;

// The mixer is one per process; every sound system shares it.
struct Mixer {
    // Counts the sound systems that got an open mixer. One whose opening failed is not counted, so
    // while this is 0 the next system constructed tries again.
    int users = 0;
    std::optional<SoundSystem::PcmFormat> format;
    std::string driver;
    std::string error;
};
Mixer g_mixer;

// A chunk completed by the clock keeps playing this long before it is freed,
// so the device's buffering does not cut its end.
constexpr int64_t kTailMs = 250;

// On a machine without a sound card alsa-lib writes a dozen lines of its
// configuration errors to stderr before SDL gives up on it; the failure itself
// reaches us through SDL. SDL loads the library by name, so the same instance
// is hushed here while the device is opened.
class QuietAlsa {
public:
    QuietAlsa()
    {
        // Where alsa-lib is not installed both pointers stay null, and the constructor and
        // destructor do nothing more.
        _lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (_lib)
            _setHandler = reinterpret_cast<SetHandler>(dlsym(_lib, "snd_lib_error_set_handler"));
        if (_setHandler)
            _setHandler(&silent);
    }
    ~QuietAlsa()
    {
        // The handler is put back before dlclose, because _setHandler points into the library,
        // which may be unloaded with its last handle.
        if (_setHandler)
            _setHandler(nullptr); // alsa-lib's own again
        if (_lib)
            dlclose(_lib);
    }
    // A copy would close the same library handle twice.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void silent(const char*, int, const char*, int, const char*, ...) {}

    void* _lib = nullptr;
    SetHandler _setHandler = nullptr;
};

bool tryOpen(const SoundSystem::Options& options)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        return false;
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, 1024) < 0) {
        // Undoes the init above. SDL picks its driver when the audio subsystem starts, so the
        // second try in openMixer would not see the dummy hint if the subsystem were still up.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Reads back what the device was really opened with, since its rate and channel count may differ
// from those asked for. On nullopt openMixer closes the device again.
std::optional<SoundSystem::PcmFormat> queryDesc()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return std::nullopt;
    using Sample = SoundSystem::PcmFormat::Sample;
    Sample sample;
    switch (format) {
    case AUDIO_U8: sample = Sample::U8; break;
    case AUDIO_S16SYS: sample = Sample::S16; break;
    case AUDIO_S32SYS: sample = Sample::S32; break;
    case AUDIO_F32SYS: sample = Sample::F32; break;
    default: return std::nullopt; // a layout our own PCM cannot match
    }
    return SoundSystem::PcmFormat{frequency, channels, sample};
}

} // namespace

// At least one channel is allowed, whatever the options say. NaN is tested by itself because
// std::max(0.0, NaN) gives 0, which would make it a bound of 0 ms.
SoundSystem::SoundSystem(RunLoop& loop, Options options)
    : _loop(loop), _maxChannels(std::max(1, options.maxChannels)),
      _maxSoundMs(std::isnan(options.maxSoundMs) ? MAX_SOUND_MS : std::max(0.0, options.maxSoundMs))
{
    openMixer(options);
    _loader = std::make_unique<FileIoThread>();
    if (!g_current)
        g_current = this;
}

SoundSystem::SoundSystem(RunLoop& loop) : SoundSystem(loop, Options{}) {}

SoundSystem::SoundSystem() : SoundSystem(RunLoop::current(), Options{}) {}

SoundSystem::~SoundSystem()
{
    _loader.reset(); // runs the decodes still queued; their results find no sound
    stopAll();
    _embeddedData.clear();
    // A system without _format never raised the count, so it must not lower it. With two users the
    // first one destroyed takes the count from 2 to 1 and leaves the device open for the other.
    if (_format && --g_mixer.users == 0) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixer.format.reset();
    }
    // Another system that is still alive does not take its place: current() throws until a new one
    // is constructed.
    if (g_current == this)
        g_current = nullptr;
}

SoundSystem& SoundSystem::current()
{
    if (!g_current)
        throw std::logic_error("no sound system exists");
    return *g_current;
}

SoundSystem* SoundSystem::currentOrNull() { return g_current; }

void SoundSystem::openMixer(const Options& options)
{
    // The first user's options shape the device; a later system takes the format and driver as it
    // finds them.
    if (g_mixer.users == 0) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        bool open = false;
        {
            // Its scope ends with this first try, so alsa-lib has its own handler back before the
            // fallback runs.
            QuietAlsa quiet;
            open = tryOpen(options);
        }
        if (!open) {
            // No device: SDL's dummy driver consumes the sound in silence, so
            // decoding and every call still work.
            g_mixer.error = Mix_GetError();
            // The override priority wins over a driver named in the environment. The hint is reset
            // after the try, so a later opening looks for a real device again.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open = tryOpen(options);
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (open)
                std::fprintf(stderr, "sound: no audio device (%s); sounds play silently\n", g_mixer.error.c_str());
        }
        if (open) {
            g_mixer.format = queryDesc();
            if (!g_mixer.format) {
                g_mixer.error = "the audio device has a sample format we do not write";
                Mix_CloseAudio();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        } else {
            g_mixer.error = Mix_GetError();
        }
        // Leaves users at 0 and _format empty: mixerOpen() is then false, decode() fails with
        // _openError and soundFromPcm() gives nullptr.
        if (!g_mixer.format) {
            Mix_Quit();
            _openError = g_mixer.error;
            return;
        }
        // Room for channels still playing their tails.
        Mix_AllocateChannels(_maxChannels * 2);
        const char* driver = SDL_GetCurrentAudioDriver();
        g_mixer.driver = driver ? driver : "";
    }
    ++g_mixer.users;
    _format = g_mixer.format;
    _driver = g_mixer.driver;
    setVolume(_volume);
}

// Can run off the loop thread without a lock because _format, _maxSoundMs and _openError are set
// during construction, before the loader exists, and do not change later.
std::shared_ptr<SoundData> SoundSystem::decode(const std::string& bytes, std::string& error,
                                               const std::string& source) const
{
    if (!_format) {
        error = "no audio mixer: " + _openError;
        return nullptr;
    }
    if (bytes.empty()) {
        error = "the sound file is empty";
        return nullptr;
    }
    auto decoded = MediaModule::decodeSound(bytes, *_format, _maxSoundMs);
    if (decoded.pcm.empty()) {
        error = decoded.error;
        if (decoded.tooLong)
            std::fprintf(stderr, "sound: %s refused: %s\n", source.c_str(), error.c_str());
        return nullptr;
    }
    return SoundData::fromPcm(std::move(decoded.pcm), _format->frameBytes(), _format->frequency);
}

std::shared_ptr<SoundData> SoundSystem::decodeFile(const std::filesystem::path& file, std::string& error) const
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no sound file at " + file.string();
        return nullptr;
    }
    // A file of exactly 64 MiB still passes. The size is checked first so that an oversized file
    // is never read into memory.
    uint64_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_FILE_BYTES) {
        error = ec ? "cannot read " + file.string() : "the sound file is too large: " + file.string();
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that could not be opened has its fail bit set and gave no bytes; it is told apart
    // here from one that is really empty.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    auto data = decode(bytes, error, file.string());
    if (!data)
        error += " (" + file.string() + ")";
    return data;
}

void SoundSystem::submitLoad(std::function<void()> job) { _loader->submit(std::move(job)); }

void SoundSystem::registerEmbedded(const std::string& name, std::filesystem::path file)
{
    _embeddedFiles[name] = std::move(file);
    // Drops the decoding of the former file, so the next embedded() reads the new one. Sounds
    // already handed out share the old data and keep it.
    _embeddedData.erase(name);
}

bool SoundSystem::hasEmbedded(const std::string& name) const { return _embeddedFiles.count(name) != 0; }

// Each call makes a new Sound over the same decoded data. A failure is not cached, so the next
// call tries the file again; error is written only on failure.
std::shared_ptr<Sound> SoundSystem::embedded(const std::string& name, std::string* error)
{
    auto cached = _embeddedData.find(name);
    std::shared_ptr<SoundData> data = cached != _embeddedData.end() ? cached->second : nullptr;
    if (!data) {
        auto file = _embeddedFiles.find(name);
        std::string reason;
        if (file == _embeddedFiles.end())
            reason = "no embedded sound named \"" + name + "\"";
        else
            data = decodeFile(file->second, reason);
        if (!data) {
            if (error)
                *error = reason;
            return nullptr;
        }
        _embeddedData[name] = data;
    }
    auto sound = std::make_shared<Sound>(*this);
    sound->_state = Sound::State::Loaded;
    // Must come before the move below, which leaves data null.
    sound->_bytes = data->byteLength(); // decoded bytes: the file was read long ago
    sound->_data = std::move(data);
    return sound;
}

// The bytes are taken as they are, with no conversion, so they must already have the layout of
// pcmFormat().
std::shared_ptr<Sound> SoundSystem::soundFromPcm(std::vector<uint8_t> pcm)
{
    if (!_format)
        return nullptr;
    auto sound = std::make_shared<Sound>(*this);
    sound->_bytes = pcm.size();
    sound->_data = SoundData::fromPcm(std::move(pcm), _format->frameBytes(), _format->frequency);
    sound->_state = Sound::State::Loaded;
    return sound;
}

void SoundSystem::setVolume(double v)
{
    if (std::isnan(v))
        return;
    _volume = std::clamp(v, 0.0, 1.0);
    if (_format)
        Mix_MasterVolume(static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

void SoundSystem::stopAll()
{
    auto playing = _playing; // stop() removes each from the set
    for (auto& channel : playing)
        channel->stop();
    // Comes after the channels, so a tail added while one stops is freed too. The loop ends
    // because releaseTail erases the entry it is given.
    while (!_tails.empty())
        releaseTail(_tails.back().chunk);
}

std::shared_ptr<SoundChannel> SoundSystem::startChannel(std::shared_ptr<const SoundData> data, double startMs,
                                                        int loops)
{
    // With the default of 32, a 33rd channel is refused until one leaves _playing. Tails do not
    // count here; they use the spare mixer channels allocated in openMixer.
    if (static_cast<int>(_playing.size()) >= _maxChannels)
        return nullptr;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(*this, std::move(data), startMs, loops));
    // Inserted before begin(), so channelEnded can find the channel from its first moment.
    _playing.insert(channel);
    channel->begin(mixerOpen());
    return channel;
}

void SoundSystem::channelEnded(SoundChannel* channel)
{
    // The set is ordered by shared_ptr and the caller has a plain pointer, hence the scan. A
    // channel no longer in the set is ignored.
    auto it = std::find_if(_playing.begin(), _playing.end(), [&](auto& c) { return c.get() == channel; });
    if (it != _playing.end())
        _playing.erase(it);
}

void SoundSystem::keepTail(Mix_Chunk* chunk, std::shared_ptr<const SoundData> data)
{
    // The device buffer asked for is 1024 frames, about 23 ms at 44.1 kHz, so 250 ms covers some
    // ten of them. The callback captures this, which is why the destructor has to release the
    // tails.
    auto timer = _loop.setTimeout(kTailMs, [this, chunk] { releaseTail(chunk); });
    _tails.push_back(Tail{chunk, std::move(data), timer});
}

void SoundSystem::releaseTail(Mix_Chunk* chunk)
{
    auto it = std::find_if(_tails.begin(), _tails.end(), [&](const Tail& t) { return t.chunk == chunk; });
    if (it == _tails.end())
        return;
    // When stopAll calls, the timer is still pending and would later run on a destroyed system.
    // The PCM reference goes last, with the erase, after the chunk is freed.
    _loop.clearTimer(it->timer);
    Mix_FreeChunk(it->chunk); // halts the mixer channel if it still plays
    _tails.erase(it);
}

} // namespace qv::platform
