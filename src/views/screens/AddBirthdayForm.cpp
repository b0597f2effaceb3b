/*
 * Builds the birthday and gender page and keeps its date valid while the user steps through it.
 * The constructor turns the stored birthday into a date the steppers can show, and layout builds
 * the controls around it. A stepper tap goes through step, which changes _date, redraws it and
 * runs nextCheck; a radio reports to nextCheck directly. The Next button only sends an event from
 * the body, so the listener reads the result through birthDay and selectedGender.
 */
#include "views/screens/AddBirthdayForm.h"

#include <ctime>

#include "components/PageHeader/ParentPageHeader.h"
#include "components/RadioButtons.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Gender.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "views/screens/components/SetupFormBody.h"
#include "views/screens/components/SetupFormKit.h"

namespace qv {

namespace {

int thisYear()
{
    // Local time decides the year, so it turns at local midnight on New Year. tm_year counts from
    // 1900: 124 means 2024.
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

// Indexes into _radios and _radioClips, in the order layout creates the options. They are not the
// Gender values that the public methods take and return.
constexpr int GIRL = 0, BOY = 1, NEUTRAL = 2;

} // namespace

// A given currentYear replaces the clock's year; it bounds the year list and also decides which
// year counts as not chosen. Without a birthday the date starts at 1 January of that year.
AddBirthdayForm::AddBirthdayForm(std::shared_ptr<AssetContainer> holder, std::string studentName,
                                 std::optional<BirthDate> birthday, int gender, bool setUpHeader,
                                 std::optional<int> currentYear)
    : _holder(std::move(holder)), _studentName(std::move(studentName)), _gender(gender), _setUpHeader(setUpHeader),
      _currentYear(currentYear.value_or(thisYear()))
{
    assetForm = _holder;
    _date.year = _currentYear;
    if (birthday) {
        // A year outside the list comes back as the current year, which counts as none chosen.
        const bool listed = birthday->year <= _currentYear && birthday->year > _currentYear - YEAR_COUNT;
        _date.year = listed ? birthday->year : _currentYear;
        _date.month = birthday->month >= 0 && birthday->month < 12 ? birthday->month : 0;
        // Month and year are settled first because the length of February depends on both. A
        // stored day 31 with month 1 and year 2023 becomes 28, and a day below 1 becomes 1.
        _date.day = std::max(1, std::min(birthday->day, daysIn(_date.month, _date.year)));
    }
}

AddBirthdayForm::~AddBirthdayForm() = default;

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool AddBirthdayForm::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int AddBirthdayForm::daysIn(int month, int year)
{
    // A month outside 0 to 11 must not index the table, so it gets the longest length.
    if (month < 0 || month > 11)
        return 31;
    return month == 1 && isLeapYear(year) ? 29 : daysOfMonths[static_cast<size_t>(month)];
}

double AddBirthdayForm::bodyHeight() const { return SetupFormKit::PAPER_HEIGHT; }

void AddBirthdayForm::layout()
{
    // The body doubles as the mark that the page is built, so a second call adds nothing.
    if (!_holder || bodyMC)
        return;
    headerMC = SetupFormKit::backHeader(_setUpHeader ? "Set Up" : "Enrollment Selection", true,
                                        QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BIRTHDAY_BACK);
    auto body = SetupFormKit::paperBody();
    body->setName("AddBirthdayBody");
    bodyMC = body;
    _holder->addChild(headerMC);
    _holder->addChild(bodyMC);

    SetupFormKit::label(*body, UIMessages::replace(UIMessages::SUBSCRIPTIONS_DATE_OF_BIRTH.str(), "{STUDENT}", _studentName),
                        25, 100, 36, 810, 40);
    // The labels start right of the paper's margin line.
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_DATE_OF_BIRTH), 21, 100, 120, 150, 30, "left");
    // The steppers nearly at the button's size: a finger finds them, and
    // their thin "+" and "-" are large enough to read; the columns leave
    // room between them.
    const double columns[3] = {250, 505, 700};
    const double widths[3] = {130, 70, 90};
    const char* names[3] = {"month", "day", "year"};
    for (int i = 0; i < 3; ++i) {
        const double x = columns[i];
        auto minus = SetupFormKit::button(*body, std::string(names[i]) + "Minus", "-", x, 116, 0.9);
        // Created empty; showDate fills the three values once the loop is done.
        _values[static_cast<size_t>(i)] = SetupFormKit::label(*body, "", 21, x + 50, 120, widths[i], 30);
        // Plus sits 55 beyond the value's width: for the month 250 + 55 + 130 = 435, which leaves
        // 70 before the day column at 505.
        auto plus = SetupFormKit::button(*body, std::string(names[i]) + "Plus", "+", x + 55 + widths[i], 116, 0.9);
        SetupFormKit::onTap(_taps, minus, [this, i] { step(i, -1); });
        SetupFormKit::onTap(_taps, plus, [this, i] { step(i, 1); });
        // Minus goes to the even slot and plus to the odd one after it, so the day's pair is 2 and
        // 3. stepButton relies on this order.
        _steps[static_cast<size_t>(2 * i)] = minus;
        _steps[static_cast<size_t>(2 * i + 1)] = plus;
    }

    SetupFormKit::label(*body, std::string(UIMessages::TEXT_GENDER) + ":", 21, 100, 200, 130, 30, "left");
    auto group = std::make_shared<RadioButtons::Group>();
    const std::string labels[3] = {std::string(UIMessages::TEXT_GIRL), std::string(UIMessages::TEXT_BOY),
                                   std::string(UIMessages::TEXT_NOT_TO_ANSWER)};
    const double rx[3] = {230, 470, 230}, ry[3] = {204, 204, 244};
    for (int i = 0; i < 3; ++i) {
        auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>("settings_radio_button_asset");
        if (!clip)
            continue;
        clip->setName("radio" + std::to_string(i));
        clip->setX(rx[i]);
        clip->setY(ry[i]);
        body->addChild(clip);
        // The callback may come before _next exists, as the button is made further down; nextCheck
        // tests for that.
        auto radio = std::make_shared<RadioButtons>(clip, [this](RadioButtons&) { nextCheck(); });
        radio->setLabel(labels[i]);
        // Pushed before the group is handed over, so the list a radio receives already includes
        // itself.
        group->push_back(radio);
        radio->GetRadioBtns(group);
        _radios[static_cast<size_t>(i)] = radio;
        _radioClips[static_cast<size_t>(i)] = clip;
    }
    SetupFormKit::label(*body, std::string(UIMessages::TEXT_GENDER_EXPLANATION), 16, 100, 300, 520, 80, "left");
    _next = SetupFormKit::nextButton(*body, 700, 390);
    _next->enable(false);
    // Weak, so the tap handler does not keep the body alive.
    std::weak_ptr<platform::Container> weakBody = body;
    SetupFormKit::onTap(_taps, _next, [weakBody] {
        SetupFormKit::send(weakBody.lock(), QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BIRTHDAY_NEXT);
    });

    showDate();
    // A gender matching none of the three, such as the default -1, leaves all options unselected,
    // and Next then waits for a choice.
    if (_gender == Gender::GIRLS_INT)
        _radios[GIRL]->select();
    else if (_gender == Gender::BOYS_INT)
        _radios[BOY]->select();
    else if (_gender == Gender::NEUTRAL_INT)
        _radios[NEUTRAL]->select();
    // Checked here explicitly, so that a prefilled gender and year enable Next without a tap.
    nextCheck();
    useEffect();
    HeaderAndBodyScreen::layout();
}

void AddBirthdayForm::step(int which, int by)
{
    if (which == 0) {
        // Adding 12 keeps the remainder from going negative: January back is (0 - 1 + 12) % 12 =
        // 11, December.
        _date.month = (_date.month + by + 12) % 12;
    } else if (which == 1) {
        const int days = daysIn(_date.month, _date.year);
        // The day is made zero-based for the wrap and shifted back after it. With 31 days, 1 back
        // gives (0 - 1 + 31) % 31 + 1 = 31, and 31 forward gives 1.
        _date.day = (_date.day - 1 + by + days) % days + 1;
    } else {
        // With 2024 as the current year the list runs from 2005 to 2024. Up from 2024 lands on
        // 2005, down from 2005 on 2024.
        const int oldest = _currentYear - YEAR_COUNT + 1;
        _date.year += by;
        if (_date.year > _currentYear)
            _date.year = oldest;
        if (_date.year < oldest)
            _date.year = _currentYear;
    }
    // A day the new month or year does not have moves back to its last day.
    _date.day = std::min(_date.day, daysIn(_date.month, _date.year));
    showDate();
    nextCheck();
}

void AddBirthdayForm::chooseGender(int gender)
{
    // A value that is neither girl nor boy falls to the neutral option, -1 included, unlike the
    // prefill in layout.
    const int index = gender == Gender::GIRLS_INT ? GIRL : gender == Gender::BOYS_INT ? BOY : NEUTRAL;
    if (auto& radio = _radios[static_cast<size_t>(index)])
        radio->OnPress();
}

void AddBirthdayForm::showDate()
{
    if (_values[0])
        _values[0]->setText(monthLabels[static_cast<size_t>(_date.month)]);
    if (_values[1])
        _values[1]->setText(std::to_string(_date.day));
    if (_values[2])
        _values[2]->setText(std::to_string(_date.year));
}

// Zero chosen options also give neutral, so this alone does not tell whether the user has
// answered; nextEnabled requires a choice.
int AddBirthdayForm::selectedGender() const
{
    if (_radios[BOY] && _radios[BOY]->isSelected())
        return Gender::BOYS_INT;
    if (_radios[GIRL] && _radios[GIRL]->isSelected())
        return Gender::GIRLS_INT;
    return Gender::NEUTRAL_INT;
}

void AddBirthdayForm::nextCheck()
{
    bool chosen = false;
    for (auto& radio : _radios)
        chosen = chosen || (radio && radio->isSelected());
    // The date starts at the current year, so that year stands for an untouched stepper.
    _nextEnabled = chosen && _date.year != _currentYear;
    if (_next)
        _next->enable(_nextEnabled);
}

std::shared_ptr<DynamicButton2> AddBirthdayForm::stepButton(int which, int by) const
{
    if (which < 0 || which > 2)
        return nullptr;
    // The sign of by picks the button: which 1 with +1 gives slot 3, the day's plus. Before layout
    // the slots are null.
    return _steps[static_cast<size_t>(2 * which + (by > 0 ? 1 : 0))];
}

std::shared_ptr<platform::DisplayItem> AddBirthdayForm::genderOption(int gender) const
{
    const int index = gender == Gender::GIRLS_INT ? GIRL : gender == Gender::BOYS_INT ? BOY : NEUTRAL;
    return _radioClips[static_cast<size_t>(index)];
}

} // namespace qv
