/*
 * Plays embedded sounds at once and sound files after they have been read. Embedded names go
 * through the lookup seam, or through the current sound system while the seam is empty. A file
 * waits in the pending list until its loaded or failed event, or a cancel, takes it out. A shared
 * counter numbers the starts that compete for sfxChannel, so a slow file cannot replace the
 * channel of a later start.
 */
#include "utils/SFX.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/events/Event.h"
#include "utils/InstallFolders.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "testing/Debug.h"

namespace qv {

namespace fs = std::filesystem;
using platform::Sound;
using platform::SoundSystem;

namespace {

// A sound file being read, to be played once it is.
struct PendingFile {
    std::shared_ptr<Sound> sound;
    std::string address;
    int loops = 1;
    uint64_t start = 0; // which start this is, in the order of all starts
};

struct State {
    // Counts the starts of sfxChannel sounds: a file that finishes reading
    // after a later start must not take sfxChannel from it.
    uint64_t starts = 0;
    // Holds the lasting strong reference to a file being read, since its listeners keep only weak
    // ones. Once an entry is dropped, a late event finds nothing to act on.
    std::vector<std::shared_ptr<PendingFile>> pending;
};

State& state()
{
    static State s;
    return s;
}

void logLine(const std::string& line) { Debug::msg("SFX: " + line); }

Seam<SFX::SoundLookup> s_lookup("SFX::soundLookup");

// Has no state and asks for the current sound system at each call, so a temporary one serves as
// well as a kept one.
class SystemSounds : public SFX::SoundLookup {
public:
    std::shared_ptr<Sound> find(const std::string& name, std::string& error) override
    {
        SoundSystem* system = SoundSystem::currentOrNull();
        if (!system) {
            error = "no sound system";
            return nullptr;
        }
        return system->embedded(name, &error);
    }
};

std::shared_ptr<Sound> findSound(std::string_view name, std::string& error)
{
    std::string key(name);
    // Uses peek, not get: an empty seam is a normal case here, and get would report it, which
    // throws in a developer build.
    if (auto* lookup = s_lookup.peek())
        return lookup->find(key, error);
    return SystemSounds().find(key, error);
}

std::optional<fs::path> resolve(std::string_view address)
{
    fs::path path{std::string(address)};
    if (path.empty())
        return std::nullopt;
    if (path.is_absolute())
        return path.lexically_normal();
    std::error_code ec;
    // Addresses are read below the install folder (InstallFolders::seam).
    const fs::path install = InstallFolders::install();
    fs::path root = install.empty() ? fs::current_path(ec) : install;
    root = root.lexically_normal();
    // Normalising first folds inner ".." parts. With the root /app, "a/../b.mp3" becomes
    // /app/b.mp3 and passes, while "../b.mp3" becomes /b.mp3, whose relative form begins with ".."
    // and is refused.
    fs::path full = (root / path).lexically_normal();
    // The address may come with a name from outside: it must not climb out.
    fs::path inside = full.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return full;
}

void forget(const std::shared_ptr<PendingFile>& file)
{
    auto& pending = state().pending;
    pending.erase(std::remove(pending.begin(), pending.end(), file), pending.end());
}

void cancel(const std::shared_ptr<PendingFile>& file)
{
    file->sound->close();
    forget(file);
}

void fileLoaded(const std::shared_ptr<PendingFile>& file)
{
    // The listener's own reference keeps the file alive after it leaves the list.
    forget(file);
    SFX::Channel channel = file->sound->play(0, file->loops);
    if (!channel)
        logLine("no free channel for sound file: " + file->address);
    // If this file was start 1 and a class sound then became start 2, the file still plays but
    // sfxChannel stays with start 2. With no later start, a failed play stores an empty channel
    // here.
    if (file->start == state().starts)
        SFX::sfxChannel = std::move(channel);
}

} // namespace

// Does not count as a start, so neither sfxChannel nor a waiting file's claim to it changes.
SFX::Channel SFX::play(std::string_view asset)
{
    std::string error;
    auto sound = findSound(asset, error);
    if (!sound) {
        logLine("no sound " + std::string(asset) + ": " + error);
        return nullptr;
    }
    Channel channel = sound->play(0, 1);
    if (!channel)
        logLine("no free channel for sound " + std::string(asset));
    return channel;
}

void SFX::playAlert12() { play(alert12Cls); }

SFX::Channel SFX::playSoundByClassName(std::string_view name, double start)
{
    Debug::msg("SFX: playing sound class: " + std::string(name));
    std::string error;
    auto sound = findSound(name, error);
    if (!sound) {
        logLine("no sound class " + std::string(name) + ": " + error);
        return nullptr;
    }
    Channel channel = sound->play(start, 1);
    if (!channel)
        logLine("no free channel for sound class " + std::string(name));
    // Counted even when no channel was free: an older file still loading loses its claim, and
    // sfxChannel becomes empty. An unknown name returned earlier and changes neither.
    ++state().starts;
    sfxChannel = channel;
    return channel;
}

void SFX::playSoundLoopByFile(std::string_view address, int loops)
{
    auto path = resolve(address);
    if (!path) {
        logLine("sound file outside the installed files: " + std::string(address));
        return;
    }
    SoundSystem* system = SoundSystem::currentOrNull();
    if (!system) {
        logLine("no sound system for sound file: " + std::string(address));
        return;
    }
    auto file = std::make_shared<PendingFile>();
    file->sound = std::make_shared<Sound>(*system);
    file->address = std::string(address);
    file->loops = loops;
    // Numbered when asked for, not when loaded, so files finishing out of order still leave
    // sfxChannel to the latest request.
    file->start = ++state().starts;
    // The file owns the sound and the sound holds the listeners; a strong reference in them would
    // form a cycle that keeps both alive.
    std::weak_ptr<PendingFile> weak = file;
    file->sound->addEventListener(platform::MediaEvents::SOUND_LOADED, [weak](platform::Event&) {
        if (auto f = weak.lock())
            fileLoaded(f);
    });
    file->sound->addEventListener(platform::MediaEvents::SOUND_FAILED, [weak](platform::Event& event) {
        auto f = weak.lock();
        if (!f)
            return;
        forget(f);
        const std::string* reason = nullptr;
        // The reason is logged only if the event carries a string; otherwise the line ends with
        // the address.
        if (auto* value = dynamic_cast<platform::ValueEvent*>(&event))
            reason = value->valueAs<std::string>();
        logLine("cannot play sound file " + f->address + (reason ? ": " + *reason : std::string()));
    });
    // Listed before load, so that an event sent from inside load would find the entry to remove
    // instead of leaving a finished one behind.
    state().pending.push_back(file);
    file->sound->load(*path);
}

void SFX::stopSound()
{
    if (sfxChannel)
        sfxChannel->stop();
    if (puzzleAlertChannel)
        puzzleAlertChannel->stop();
    // The latest start may still be reading its file: it would start unheeded later.
    auto& pending = state().pending;
    // With starts at 3 and only start 2 pending, nothing matches and that older file goes on
    // loading. Nothing matches either when the latest start was a class sound.
    auto latest = std::find_if(pending.begin(), pending.end(),
                               [](const auto& f) { return f->start == state().starts; });
    if (latest != pending.end())
        cancel(*latest);
}

void SFX::stopAllSounds()
{
    // A copy, because cancel erases from the live list during the loop.
    auto pending = state().pending;
    for (auto& file : pending)
        cancel(file);
    if (SoundSystem* system = SoundSystem::currentOrNull())
        system->stopAll();
}

Seam<SFX::SoundLookup>& SFX::soundLookup() { return s_lookup; }

std::shared_ptr<SFX::SoundLookup> SFX::systemSounds() { return std::make_shared<SystemSounds>(); }


} // namespace qv
