#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class DynamicButton2;
class RadioButtons;

// The second page of adding a new student: the date of birth (month, day and
// year, each stepped with - and + beside its value) and the gender (three
// radio options). February has 29 days in a leap year only, so a stored
// 29 February comes back as it was typed. Next is enabled once a gender is
// chosen and the year is not the current one.
class AddBirthdayForm : public HeaderAndBodyScreen {
public:
    struct BirthDate {
        int year = 0;
        int month = 0; // 0 for January
        int day = 1;
        bool operator==(const BirthDate&) const = default;
    };
    static constexpr std::array<const char*, 12> monthLabels = {"January", "February", "March",     "April",
                                                                "May",     "June",     "July",      "August",
                                                                "September", "October", "November", "December"};
    static constexpr std::array<int, 12> daysOfMonths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static constexpr int YEAR_COUNT = 20;

    AddBirthdayForm(std::shared_ptr<AssetContainer> holder, std::string studentName,
                    std::optional<BirthDate> birthday = std::nullopt, int gender = -1, bool setUpHeader = false,
                    std::optional<int> currentYear = std::nullopt);
    ~AddBirthdayForm() override;

    void layout() override;
    double bodyHeight() const override;
    BirthDate birthDay() const { return _date; }
    // 1 boy, 2 girl, otherwise 0.
    int selectedGender() const;
    bool nextEnabled() const { return _nextEnabled; }
    static int daysIn(int month, int year);
    static bool isLeapYear(int year);

    // Steps: which 0 month, 1 day, 2 year; by +1 or -1.
    void step(int which, int by);
    void chooseGender(int gender);
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    std::shared_ptr<DynamicButton2> stepButton(int which, int by) const;
    std::shared_ptr<platform::DisplayItem> genderOption(int gender) const;

private:
    void showDate();
    void nextCheck();

    std::shared_ptr<AssetContainer> _holder;
    std::string _studentName;
    int _gender = -1;
    bool _setUpHeader = false;
    int _currentYear = 0;
    BirthDate _date;
    bool _nextEnabled = false;
    std::array<std::shared_ptr<platform::TextBox>, 3> _values;
    std::array<std::shared_ptr<DynamicButton2>, 6> _steps;
    // Girl, Boy, Prefer not to answer.
    std::array<std::shared_ptr<RadioButtons>, 3> _radios;
    std::array<std::shared_ptr<platform::DisplayItem>, 3> _radioClips;
    std::shared_ptr<DynamicButton2> _next;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
