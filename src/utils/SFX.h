#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "utils/Seam.h"

namespace qv::platform {
class Sound;
class SoundChannel;
} // namespace qv::platform

namespace qv {

// Short sound effects and sound files, played on the current sound system and
// stopped again. A sound that cannot play (an unknown name, a file that is
// missing, outside the installed files or does not decode, no free channel)
// plays nothing and writes one line to the debug log; nothing is thrown.
// User-interface thread only.
class SFX {
public:
    SFX() = delete;
    using Channel = std::shared_ptr<platform::SoundChannel>;

    // The embedded sounds of the application, by class name.
    static constexpr std::string_view blurp03Cls = "blurp03";
    static constexpr std::string_view alert12Cls = "alert12";
    static constexpr std::string_view puzzleAlertCls = "puzzleAlert";
    static constexpr std::string_view hintAnnouncerCls = "hintAnnouncer";

    // The last sound started by playSoundByClassName or playSoundLoopByFile.
    static inline Channel sfxChannel;
    // Kept by the controller while the puzzle alert plays.
    static inline Channel puzzleAlertChannel;

    // Plays an embedded sound once from its start; the channel is not kept.
    static Channel play(std::string_view asset);
    static void playAlert12();
    // Plays an embedded sound once from start milliseconds and keeps its channel.
    static Channel playSoundByClassName(std::string_view name, double start = 0);
    // Loads the file and plays it loops times in a row once it is read; its
    // channel becomes sfxChannel then, unless another sound was started since.
    // A relative address is resolved in the install folder and must stay inside it.
    static void playSoundLoopByFile(std::string_view address, int loops = 10000);
    // Stops sfxChannel and puzzleAlertChannel (both keep their channels), and
    // a file that is still loading for sfxChannel.
    static void stopSound();
    // Stops every sound playing, and every file still loading here.
    static void stopAllSounds();

    // Finds an embedded sound by class name, giving nullptr and a reason
    // when there is none. Filled at start-up; while the seam is empty the
    // current sound system's embedded sounds are used.
    class SoundLookup {
    public:
        virtual ~SoundLookup() = default;
        virtual std::shared_ptr<platform::Sound> find(const std::string& name, std::string& error) = 0;
    };
    static Seam<SoundLookup>& soundLookup();
    // The lookup in the current sound system's embedded sounds.
    static std::shared_ptr<SoundLookup> systemSounds();
};

} // namespace qv
