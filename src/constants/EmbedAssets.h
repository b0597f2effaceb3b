/*
 * Declares one compile-time record for each packaged picture, movie and sound, together with the
 * static functions that find them. A caller passes a name to get, or walks entries, and receives
 * pointers to these constants, which last as long as the program. Both functions read a separate
 * pointer table in the implementation, so a record declared here but not listed there cannot be
 * found by name. Look-ups need no set-up call; usePackageSound is the one function whose effect
 * depends on a sound system being present.
 */
#pragma once

#include <string>

#include <span>
#include <string_view>

#include "constants/EmbeddedAsset.h"

namespace qv::platform {
// A declaration is enough here because the class only returns a reference; code that calls the
// dispatcher's methods must include its full header.
class EventDispatcher;
}

namespace qv {

// The catalogue of the pictures, movies and sounds that come with the
// application itself (as opposed to downloaded content): static entries by
// name, each making fresh instances from its package file. Logic reads the
// system wallpaper and the spoken feedback ("correct" n "Cls", "wrong1" n
// "Cls", ...); the other entries are offered to the screens' layouts.
// Entries never change.
class EmbedAssets final {
public:
    // All members are static, so an instance would have no use and the compiler refuses to make
    // one.
    EmbedAssets() = delete;
    using Kind = EmbeddedAsset::Kind;

    // Backgrounds and frames.
    static constexpr EmbeddedAsset practiceFrameCls{.name = "practiceFrameCls",
        .kind = Kind::Picture, .file = "images/embedded/practiceFrame.png", .bindable = true};
    // Movie kind although the file is a PNG, and with a design size: 960 by 600, a ratio of 1.6.
    // The picture entries leave both size members out, so those keep the defaults of
    // EmbeddedAsset.
    static constexpr EmbeddedAsset bgImageCls{.name = "bgImageCls",
        .kind = Kind::Movie, .file = "images/embedded/bgImage.png",
        .bindable = true, .designWidth = 960, .designHeight = 600};
    // The initialisers name their members, and the language requires them in the order in which
    // EmbeddedAsset declares them; a swapped pair does not compile.
    static constexpr EmbeddedAsset basePopupCls{.name = "basePopupCls",
        .kind = Kind::Picture, .file = "images/embedded/basePopup.png", .bindable = true};
    // The second of the two Movie entries. Its design size has fractions, 856.7 by 542.95, so code
    // that copies it into whole numbers would lose part of it.
    static constexpr EmbeddedAsset bgGradebookCls{.name = "bgGradebookCls",
        .kind = Kind::Movie, .file = "images/embedded/bgGradebook.png",
        .bindable = true, .designWidth = 856.7, .designHeight = 542.95};
    // The one picture whose bindable flag is false; otherwise only the sounds have it false.
    static constexpr EmbeddedAsset gbHeaderCls{.name = "gbHeaderCls",
        .kind = Kind::Picture, .file = "images/embedded/gbHeader.png", .bindable = false};

    // Loading icons.
    static constexpr EmbeddedAsset loadingIconCls{.name = "loadingIconCls",
        .kind = Kind::Picture, .file = "images/embedded/loadingIcon.png", .bindable = true};
    // An entry of its own, not a second frame of loadingIconCls: each name leads to one file.
    static constexpr EmbeddedAsset loadingIcon2Cls{.name = "loadingIcon2Cls",
        .kind = Kind::Picture, .file = "images/embedded/loadingIcon2.png", .bindable = true};

    // Wallpaper.
    static constexpr EmbeddedAsset systemWallpaper{.name = "systemWallpaper",
        .kind = Kind::Picture, .file = "images/embedded/systemWallpaper.png", .bindable = true};

    // Playback bar buttons.
    static constexpr EmbeddedAsset ffBarBtnCls{.name = "ffBarBtnCls",
        .kind = Kind::Picture, .file = "images/embedded/ffBarBtn.png", .bindable = true};
    // Differs from ffBarBtnCls by "Bar" alone. Mixing up the two names still finds an entry, so
    // the mistake shows as a wrong picture and not as nullptr.
    static constexpr EmbeddedAsset ffBtnCls{.name = "ffBtnCls",
        .kind = Kind::Picture, .file = "images/embedded/ffBtn.png", .bindable = true};
    // An Up entry and its Down entry are tied together by their names only. Code that wants both
    // must ask for both, and a name without the state, such as "pauseBtnCls", gives nullptr.
    static constexpr EmbeddedAsset pauseBtnUpCls{.name = "pauseBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/pauseBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset pauseBtnDownCls{.name = "pauseBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/pauseBtnDown.png", .bindable = true};
    // Play and pause are separate pairs, four entries in all; nothing here switches from one pair
    // to the other.
    static constexpr EmbeddedAsset playBtnUpCls{.name = "playBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/playBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset playBtnDownCls{.name = "playBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/playBtnDown.png", .bindable = true};
    static constexpr EmbeddedAsset rewindBtnUpCls{.name = "rewindBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/rewindBtnUp.png", .bindable = true};
    // Rewind has an Up and a Down picture, while ffBtnCls is a single picture, so code that adds
    // "Up" or "Down" to a base name works for rewind but not for ffBtn.
    static constexpr EmbeddedAsset rewindBtnDownCls{.name = "rewindBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/rewindBtnDown.png", .bindable = true};

    // Navigation buttons.
    static constexpr EmbeddedAsset gradebookBtnUpCls{.name = "gradebookBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/gradebookBtnUp.png", .bindable = true};
    // The name and the file are two independent strings: the file lacks the "Cls" ending. Renaming
    // the picture means changing .file only, while changing .name breaks look-ups by the old name.
    static constexpr EmbeddedAsset gradebookBtnDownCls{.name = "gradebookBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/gradebookBtnDown.png", .bindable = true};
    static constexpr EmbeddedAsset textbookBtnUpCls{.name = "textbookBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/textbookBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset textbookBtnDownCls{.name = "textbookBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/textbookBtnDown.png", .bindable = true};
    // The state stands between the base name and "Cls": "normalViewBtn" + "Up" + "Cls".
    static constexpr EmbeddedAsset normalViewBtnUpCls{.name = "normalViewBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/normalViewBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset normalViewBtnDownCls{.name = "normalViewBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/normalViewBtnDown.png", .bindable = true};
    static constexpr EmbeddedAsset prevBtnUpCls{.name = "prevBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/prevBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset prevBtnDownCls{.name = "prevBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/prevBtnDown.png", .bindable = true};
    // Previous and next have their own picture files, so a change to the look of one has to be
    // made in the other as well.
    static constexpr EmbeddedAsset nextBtnUpCls{.name = "nextBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/nextBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset nextBtnDownCls{.name = "nextBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/nextBtnDown.png", .bindable = true};
    static constexpr EmbeddedAsset printBtnUpCls{.name = "printBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/printBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset printBtnDownCls{.name = "printBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/printBtnDown.png", .bindable = true};
    // The paths are relative to the package folder and use "/" on every platform; they carry no
    // leading "/", which would make them absolute when joined to a folder.
    static constexpr EmbeddedAsset parentHomeBtnUpCls{.name = "parentHomeBtnUpCls",
        .kind = Kind::Picture, .file = "images/embedded/parentHomeBtnUp.png", .bindable = true};
    static constexpr EmbeddedAsset parentHomeBtnDownCls{.name = "parentHomeBtnDownCls",
        .kind = Kind::Picture, .file = "images/embedded/parentHomeBtnDown.png", .bindable = true};

    // Pet mute button.
    static constexpr EmbeddedAsset mutePetUpCls{.name = "mutePetUpCls",
        .kind = Kind::Picture, .file = "images/embedded/mutePetUp.png", .bindable = true};
    static constexpr EmbeddedAsset mutePetDownCls{.name = "mutePetDownCls",
        .kind = Kind::Picture, .file = "images/embedded/mutePetDown.png", .bindable = true};
    // The four mute pictures combine two choices, with or without "Selected" and Up or Down.
    // "Selected" comes first in the name: "mutePet" + "Selected" + "Up" + "Cls".
    static constexpr EmbeddedAsset mutePetSelectedUpCls{.name = "mutePetSelectedUpCls",
        .kind = Kind::Picture, .file = "images/embedded/mutePetSelectedUp.png", .bindable = true};
    static constexpr EmbeddedAsset mutePetSelectedDownCls{.name = "mutePetSelectedDownCls",
        .kind = Kind::Picture, .file = "images/embedded/mutePetSelectedDown.png", .bindable = true};

    // Page buttons.
    static constexpr EmbeddedAsset pageBtn1Cls{.name = "pageBtn1Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn1.png", .bindable = true};
    // The number is part of the name, so a page button can be found by building it: 2 gives
    // "pageBtn2Cls". Counting starts at 1, and "pageBtn0Cls" gives nullptr.
    static constexpr EmbeddedAsset pageBtn2Cls{.name = "pageBtn2Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn2.png", .bindable = true};
    static constexpr EmbeddedAsset pageBtn3Cls{.name = "pageBtn3Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn3.png", .bindable = true};
    static constexpr EmbeddedAsset pageBtn4Cls{.name = "pageBtn4Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn4.png", .bindable = true};
    static constexpr EmbeddedAsset pageBtn5Cls{.name = "pageBtn5Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn5.png", .bindable = true};
    // The highest page button; a look-up for 7 gives nullptr. A seventh needs a constant here and
    // a pointer in the table, whose size then goes from 67 to 68.
    static constexpr EmbeddedAsset pageBtn6Cls{.name = "pageBtn6Cls",
        .kind = Kind::Picture, .file = "images/embedded/pageBtn6.png", .bindable = true};

    // Status icons.
    static constexpr EmbeddedAsset correctIconCls{.name = "correctIconCls",
        .kind = Kind::Picture, .file = "images/embedded/correctIcon.png", .bindable = true};
    // A picture, although its name starts like the spoken "wrong" entries. Code that picks sounds
    // must check the kind or build the full name, not go by the prefix; the same holds for
    // correctIconCls.
    static constexpr EmbeddedAsset wrongIconCls{.name = "wrongIconCls",
        .kind = Kind::Picture, .file = "images/embedded/wrongIcon.png", .bindable = true};
    static constexpr EmbeddedAsset tryAgainIconCls{.name = "tryAgainIconCls",
        .kind = Kind::Picture, .file = "images/embedded/tryAgainIcon.png", .bindable = true};
    static constexpr EmbeddedAsset completeIconCls{.name = "completeIconCls",
        .kind = Kind::Picture, .file = "images/embedded/completeIcon.png", .bindable = true};
    // The name contains "complete" as well, but get compares whole names, so "completeIconCls"
    // never finds this entry.
    static constexpr EmbeddedAsset incompleteIconCls{.name = "incompleteIconCls",
        .kind = Kind::Picture, .file = "images/embedded/incompleteIcon.png", .bindable = true};
    static constexpr EmbeddedAsset newLessonIconCls{.name = "newLessonIconCls",
        .kind = Kind::Picture, .file = "images/embedded/newLessonIcon.png", .bindable = true};
    // "Image" belongs to both the name and the file here, unlike the other buttons, so "goBtnCls"
    // gives nullptr.
    static constexpr EmbeddedAsset goBtnImageCls{.name = "goBtnImageCls",
        .kind = Kind::Picture, .file = "images/embedded/goBtnImage.png", .bindable = true};

    // Spoken feedback, correct answer.
    static constexpr EmbeddedAsset correct1Cls{.name = "correct1Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct1.ogg", .bindable = false};
    // Sounds have bindable set to false throughout, and no design size.
    static constexpr EmbeddedAsset correct2Cls{.name = "correct2Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct2.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct3Cls{.name = "correct3Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct3.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct4Cls{.name = "correct4Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct4.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct5Cls{.name = "correct5Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct5.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct6Cls{.name = "correct6Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct6.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct7Cls{.name = "correct7Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct7.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct8Cls{.name = "correct8Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct8.ogg", .bindable = false};
    static constexpr EmbeddedAsset correct9Cls{.name = "correct9Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct9.ogg", .bindable = false};
    // The number is not padded: ten gives "correct10Cls", and "correct01Cls" does not exist.
    // Sorted as text this name would come before "correct2Cls", whereas entries keeps the numeric
    // order.
    static constexpr EmbeddedAsset correct10Cls{.name = "correct10Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct10.ogg", .bindable = false};
    // The last of the correct sounds. A number chosen for this group must lie from 1 to 11; 12
    // builds a name for which get returns nullptr.
    static constexpr EmbeddedAsset correct11Cls{.name = "correct11Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/correct11.ogg", .bindable = false};

    // Spoken feedback, wrong answer with a second chance.
    static constexpr EmbeddedAsset wrong11Cls{.name = "wrong11Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong11.ogg", .bindable = false};
    // Read the digits separately: group 1, sound 2, not twelve. This group has two sounds, so
    // "wrong13Cls" gives nullptr.
    static constexpr EmbeddedAsset wrong12Cls{.name = "wrong12Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong12.ogg", .bindable = false};

    // Spoken feedback, wrong answer without a second chance.
    static constexpr EmbeddedAsset wrong21Cls{.name = "wrong21Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong21.ogg", .bindable = false};
    // Group 2, sound 2. The group digit is part of the fixed text, "wrong2", and the sound's own
    // number follows it.
    static constexpr EmbeddedAsset wrong22Cls{.name = "wrong22Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong22.ogg", .bindable = false};
    static constexpr EmbeddedAsset wrong23Cls{.name = "wrong23Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong23.ogg", .bindable = false};
    static constexpr EmbeddedAsset wrong24Cls{.name = "wrong24Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong24.ogg", .bindable = false};
    static constexpr EmbeddedAsset wrong25Cls{.name = "wrong25Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong25.ogg", .bindable = false};
    // Group 2 ends at 6. The groups differ in size, with two, six and one sounds, so a number
    // picked for one group may not exist in another: 3 is valid here but not in groups 1 and 3.
    static constexpr EmbeddedAsset wrong26Cls{.name = "wrong26Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong26.ogg", .bindable = false};

    // Spoken feedback, wrong answer, solution shown.
    static constexpr EmbeddedAsset wrong31Cls{.name = "wrong31Cls",
        .kind = Kind::Sound, .file = "sounds/feedback/wrong31.ogg", .bindable = false};

    // Every entry, in the order above.
    static std::span<const EmbeddedAsset* const> entries();
    // The entry of that name, or nullptr.
    static const EmbeddedAsset* get(std::string_view name);
    // Where entry files are read from: the install folders' package folder
    // (InstallFolders::seam), "package" in the working folder while it is empty.
    static std::string packageFolder();
    // Makes a sound file of the package (relative to its folder) known to the
    // sound system under name, unless one is already; nothing without a
    // sound system.
    static void usePackageSound(const std::string& name, const std::string& file);
    // The dispatcher through which data binding may watch the entries; they never change.
    static platform::EventDispatcher& staticEventDispatcher();
};

} // namespace qv
