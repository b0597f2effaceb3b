/*
 * Keeps the table behind the asset catalogue and answers look-ups from it. Both entries and get
 * use the same array of pointers to the header's constants, so they agree on content and order.
 * Sounds take a further step: usePackageSound joins the package folder and a relative file name
 * and registers the result with the current sound system.
 */
#include "constants/EmbedAssets.h"

#include <array>
#include <filesystem>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundSystem.h"
#include "utils/InstallFolders.h"

namespace qv {

namespace {

// The size is written out and must match the list. With too few pointers the rest would be null,
// and get would dereference them; with too many the code does not compile. A new asset therefore
// needs its constant in the header, its pointer here and a size one higher.
constexpr std::array<const EmbeddedAsset*, 67> kEntries = {
    &EmbedAssets::practiceFrameCls,
    &EmbedAssets::bgImageCls,
    &EmbedAssets::basePopupCls,
    &EmbedAssets::bgGradebookCls,
    &EmbedAssets::gbHeaderCls,
    &EmbedAssets::loadingIconCls,
    &EmbedAssets::loadingIcon2Cls,
    &EmbedAssets::systemWallpaper,
    &EmbedAssets::ffBarBtnCls,
    &EmbedAssets::ffBtnCls,
    &EmbedAssets::pauseBtnUpCls,
    &EmbedAssets::pauseBtnDownCls,
    &EmbedAssets::playBtnUpCls,
    &EmbedAssets::playBtnDownCls,
    &EmbedAssets::rewindBtnUpCls,
    &EmbedAssets::rewindBtnDownCls,
    &EmbedAssets::gradebookBtnUpCls,
    &EmbedAssets::gradebookBtnDownCls,
    &EmbedAssets::textbookBtnUpCls,
    &EmbedAssets::textbookBtnDownCls,
    &EmbedAssets::normalViewBtnUpCls,
    &EmbedAssets::normalViewBtnDownCls,
    &EmbedAssets::prevBtnUpCls,
    &EmbedAssets::prevBtnDownCls,
    &EmbedAssets::nextBtnUpCls,
    &EmbedAssets::nextBtnDownCls,
    &EmbedAssets::printBtnUpCls,
    &EmbedAssets::printBtnDownCls,
    &EmbedAssets::parentHomeBtnUpCls,
    &EmbedAssets::parentHomeBtnDownCls,
    &EmbedAssets::mutePetUpCls,
    &EmbedAssets::mutePetDownCls,
    &EmbedAssets::mutePetSelectedUpCls,
    &EmbedAssets::mutePetSelectedDownCls,
    &EmbedAssets::pageBtn1Cls,
    &EmbedAssets::pageBtn2Cls,
    &EmbedAssets::pageBtn3Cls,
    &EmbedAssets::pageBtn4Cls,
    &EmbedAssets::pageBtn5Cls,
    &EmbedAssets::pageBtn6Cls,
    &EmbedAssets::correctIconCls,
    &EmbedAssets::wrongIconCls,
    &EmbedAssets::tryAgainIconCls,
    &EmbedAssets::completeIconCls,
    &EmbedAssets::incompleteIconCls,
    &EmbedAssets::newLessonIconCls,
    &EmbedAssets::goBtnImageCls,
    &EmbedAssets::correct1Cls,
    &EmbedAssets::correct2Cls,
    &EmbedAssets::correct3Cls,
    &EmbedAssets::correct4Cls,
    &EmbedAssets::correct5Cls,
    &EmbedAssets::correct6Cls,
    &EmbedAssets::correct7Cls,
    &EmbedAssets::correct8Cls,
    &EmbedAssets::correct9Cls,
    &EmbedAssets::correct10Cls,
    &EmbedAssets::correct11Cls,
    &EmbedAssets::wrong11Cls,
    &EmbedAssets::wrong12Cls,
    &EmbedAssets::wrong21Cls,
    &EmbedAssets::wrong22Cls,
    &EmbedAssets::wrong23Cls,
    &EmbedAssets::wrong24Cls,
    &EmbedAssets::wrong25Cls,
    &EmbedAssets::wrong26Cls,
    &EmbedAssets::wrong31Cls,
};

} // namespace

std::span<const EmbeddedAsset* const> EmbedAssets::entries()
{
    // The span views a static array, so it stays valid for the whole run and callers need not copy
    // it.
    return kEntries;
}

// Compares names one by one, case included, and returns the first match; the pointer refers to a
// constant and must not be deleted.
const EmbeddedAsset* EmbedAssets::get(std::string_view name)
{
    for (const auto* entry : kEntries)
        if (entry->name == name)
            return entry;
    return nullptr;
}

std::string EmbedAssets::packageFolder()
{
    return InstallFolders::package().string();
}

void EmbedAssets::usePackageSound(const std::string& name, const std::string& file)
{
    // The first registration of a name wins: a later call with another file changes nothing. A
    // call made while there is no sound system is not remembered, so it has to be repeated once
    // one exists.
    if (auto* system = platform::SoundSystem::currentOrNull(); system && !system->hasEmbedded(name))
        system->registerEmbedded(name, std::filesystem::path(packageFolder()) / file);
}

platform::EventDispatcher& EmbedAssets::staticEventDispatcher()
{
    // Created on the first call and then shared by all callers, who get a reference and do not own
    // it.
    static platform::EventDispatcher dispatcher;
    return dispatcher;
}

} // namespace qv
