#pragma once

#include <memory>
#include <vector>

#include "platform/codec/Json.h"

namespace qv {

class StickerConfig;
class UserPreference;

// The rule that decides which stickers a student sees, which are unlocked
// and which are new. The sticker book shows its records; the lesson's answer
// card draws its stickers by the same rule.
class StickerSort {
public:
    StickerSort() = delete;
    using StickerPtr = std::shared_ptr<StickerConfig>;

    // The display records by category; result() is new, then unlocked, then locked.
    struct STCategories {
        std::vector<Json> news, unlocked, missed, locked, sad;
        std::vector<Json> result() const;
    };
    struct Sorted {
        std::vector<StickerPtr> gender; // the stickers in use
        std::vector<StickerPtr> sad;
        std::vector<Json> grouped; // the book's records in book order
        STCategories categories;
    };

    static Sorted sortStickers(const std::vector<StickerPtr>& stickers, const UserPreference& prefs,
                               double unlockFraction, bool unlockedOnly = false, bool skipSwitchedOff = false,
                               bool splitMissing = false);
};

} // namespace qv
