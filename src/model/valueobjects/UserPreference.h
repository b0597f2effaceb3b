#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

class LessonInfo;

// One student's preferences: a JSON object of 25 fixed keys, each with its
// default, kept URL-escaped in the enrolment's app_prefs. Values are held as
// they were given and converted only when read through an accessor. A change
// lives in this object until its owner writes getEncodedJSON() back into the
// student's preference text and saves it through the model.
class UserPreference {
public:
    static constexpr std::string_view WALLPAPER_ALLOW_ALL = "all";
    static constexpr std::string_view WALLPAPER_ALLOW_SIMPLE = "simple";
    static constexpr std::string_view WALLPAPER_ALLOW_NONE = "none";
    static constexpr std::array<std::string_view, 3> WALLPAPER_ALLOW = {"all", "simple", "none"};
    static constexpr std::array<std::string_view, 3> MESSAGES_ALLOW = {"all", "academic", "none"};
    static constexpr size_t KEY_COUNT = 25;

    // The defaults, overlaid with the object's known keys whose value is not
    // null; other keys are dropped.
    UserPreference();
    explicit UserPreference(const Json& object);
    UserPreference(const UserPreference& other);
    UserPreference& operator=(const UserPreference& other);
    ~UserPreference();

    // Stored text, escaped or plain. Blank text, text that does not parse
    // within the JSON bounds (logged) and a value that is not an object all
    // give the defaults.
    static UserPreference fromURLEncodedJSON(const std::optional<std::string>& text);

    std::string getJSON() const;
    // getJSON() escaped, the form kept in app_prefs: it begins with "%7B".
    std::string getEncodedJSON() const;

    bool animationHints() const;
    void setAnimationHints(bool value);
    bool animationHintsParent() const;
    void setAnimationHintsParent(bool value);
    bool completionOrder() const;
    void setCompletionOrder(bool value);
    std::string gender() const;
    void setGender(const std::string& value);
    bool hintsAssignment() const;
    void setHintsAssignment(bool value);
    bool hintsQuiz() const;
    void setHintsQuiz(bool value);
    int lessonsPerDay() const;
    void setLessonsPerDay(int value);
    std::string messagesAllowed() const;
    void setMessagesAllowed(const std::string& value);
    double parentchangedate() const;
    void setParentchangedate(double value);
    std::string parentchangeitems() const;
    void setParentchangeitems(const std::string& value);
    bool scratchPadAllow() const;
    void setScratchPadAllow(bool value);
    // The scratchpad's settings record, stored whole.
    Json scratchpad() const;
    void setScratchpad(const Json& value);
    bool secondChanceAssignment() const;
    void setSecondChanceAssignment(bool value);
    bool secondChanceQuiz() const;
    void setSecondChanceQuiz(bool value);
    std::vector<bool> soundHints() const;
    void setSoundHints(const std::vector<bool>& value);
    bool stickersDisabled() const;
    void setStickersDisabled(bool value);
    std::string wallpaper() const;
    void setWallpaper(const std::string& value);
    int wallpaperColor() const;
    void setWallpaperColor(int value);
    std::string wallpaperExt() const;
    void setWallpaperExt(const std::string& value);
    std::string wallpapersAllowed() const;
    void setWallpapersAllowed(const std::string& value);

    // Copies: changing a returned list changes nothing here.
    std::vector<int> stickersOff() const;
    void setStickersOff(const std::vector<int>& ids);
    // Adds the id unless it is there; removes its first occurrence.
    void stickerOff(int id);
    void stickerOn(int id);
    std::vector<int> stickersNew() const;
    void resetStickersNew();
    std::vector<int> wallpapersNew() const;
    // The new wallpapers as texts: names, and ids written as numbers.
    std::vector<std::string> wallpapersNewEntries() const;
    void resetWallpapersNew();

    // The daily limit of new lessons is reached today.
    bool lessonsLimited() const;
    // Counts a lesson started on its start date ("0", empty or absent: today);
    // a start on another day begins today's count afresh at 1.
    void setLessonStarted(const LessonInfo& lesson, const std::optional<std::string>& startDate);

    // Today as the preferences write dates: MM/DD/YY, local time.
    static std::string today();

private:
    bool boolAt(std::string_view key) const;
    int intAt(std::string_view key) const;
    double realAt(std::string_view key) const;
    std::string textAt(std::string_view key) const;
    std::vector<int> intsAt(std::string_view key) const;
    void put(std::string_view key, Json value);
    const Json& valueAt(std::string_view key) const;

    std::unique_ptr<Json> _data;
};

} // namespace qv
