/*
 * Binds the switches, radio groups and tabs found in a design clip to one student's preference
 * record. Call setStudentData first to parse the record's text into _prefs, then start to show
 * those values, and finally getStudentData to read the controls back and re-encode them into the
 * same record. In between, a pointer-down on the clip runs rules(), which enables, disables or
 * moves the controls that depend on others. Controls absent from the design are null or left out
 * of their group, so the code checks before using them. The Wi-Fi switch stands apart: its value
 * is a device key read through the model, not part of the student's preferences.
 */
#include "views/screens/parent/StudentSettingsManager.h"

#include <algorithm>
#include <cctype>

#include "components/OnOffToggle.h"
#include "components/RadioButtons.h"
#include "components/TabControls.h"
#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "events/WifiToggleEvent.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

// Parallel to PANEL_NAMES: index i gives a tab's caption and the panel it opens. Wi-Fi must stay
// last, because without mobile data only the first two entries are used.
const char* const TAB_NAMES[3] = {"Lesson Settings", "Wallpapers & Stickers", "Wi-Fi & Data"};
const char* const PANEL_NAMES[3] = {"LessonSetContent", "prizesContent", "wifiContent"};

std::shared_ptr<platform::Container> container(const platform::Container* parent, const std::string& name)
{
    // A null parent gives null, so lookups can be chained without a check at each step.
    return parent ? parent->childAs<platform::Container>(name) : nullptr;
}

} // namespace

StudentSettingsManager::StudentSettingsManager(std::shared_ptr<platform::Clip> assetMC, bool hasMobileData,
                                               std::shared_ptr<ScreenServices> services)
    : _asset(std::move(assetMC)), _services(std::move(services)), _showWiFiTab(hasMobileData)
{
    // Without a clip the object stays empty: no toggles, groups or tabs, and the later calls find
    // nothing to act on.
    if (!_asset)
        return;
    // The controls take their own pointer-down first; this hears it after them.
    _listeners.listen(*_asset, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { rules(); });

    auto wifi = container(_asset.get(), "wifiContent");
    if (wifi) {
        if (auto label = wifi->childAs<platform::TextBox>("wifiRecLabel"))
            label->setText(std::string(UIMessages::WIFI_RECOMMEND_LABEL.view()));
        if (_showWiFiTab) {
            _wifiToggle = makeToggle(wifi.get(), "wifiToggle");
            if (_wifiToggle) {
                // The parent's own press marks the value as touched, so a key read that answers
                // later cannot replace it. The event is sent on from the asset clip, where outside
                // code can listen.
                _listeners.listen(*_wifiToggle, OnOffToggle::CHANGE, [this](platform::Event&) {
                    _wifiTouched = true;
                    _wifiOnly = _wifiToggle->isOn();
                    WifiToggleEvent toggled(std::string(WifiToggleEvent::TOGGLE), _wifiToggle->isOn(), true);
                    _asset->dispatchEvent(toggled);
                });
            }
            // The answer may come after this call, and the callback uses this; it is therefore
            // tied to _life, which the destructor ends.
            if (auto* model = ScreenServices::orNone(_services).model)
                model->getKey(WIFI_KEY, _life.guard([this](const std::string& value) { onWifiKey(value); }));
        } else {
            wifi->setVisible(false);
        }
    }

    auto lesson = container(_asset.get(), "LessonSetContent");
    makeToggle(lesson.get(), "SecChancesAssignToggle");
    makeToggle(lesson.get(), "SecChancesQuizToggle");
    const bool math = QVUtils::isMathProduct(Config::COURSE_ID);
    // Frame 1 of the caption is for math courses, frame 2 for the others.
    if (auto caption = lesson ? lesson->childAs<platform::Clip>("SecChancesQuizLabel") : nullptr)
        caption->gotoAndStop(math ? 1 : 2);
    makeToggle(lesson.get(), "ScratchpadToggle");
    _completionOrder = makeToggle(lesson.get(), "LessonLockToggle");
    auto hints1 = container(lesson.get(), "HintsConfig1");
    auto hints2 = container(lesson.get(), "HintsConfig2");
    // The two hint panels both have an "AssignmentHintToggle", so just one panel is bound and the
    // other is taken off the stage. Math has separate switches for assignment hints, quiz hints
    // and effects; other courses have one hint switch and a pair of effects options.
    if (math) {
        if (hints2)
            lesson->removeChild(hints2.get());
        _assignmentHints = makeToggle(hints1.get(), "AssignmentHintToggle");
        makeToggle(hints1.get(), "QuizHintToggle");
        makeToggle(hints1.get(), "EffectsToggle");
    } else {
        if (hints1)
            lesson->removeChild(hints1.get());
        _assignmentHints = makeToggle(hints2.get(), "AssignmentHintToggle");
        _effects = makeGroup(hints2.get(), {"radio1", "radio2"},
                             {"Animation and sound effects", "No animation and sound effects"});
    }

    auto prizes = container(_asset.get(), "prizesContent");
    _stickers = makeToggle(prizes.get(), "StickersToggle");

    buildTabs();

    // The order must match LESSONS_PER_DAY: position 1 stands for 1 and position 4, "Unlimited",
    // for -1.
    _lessonsPerDay = makeGroup(lesson.get(), {"radio1", "radio2", "radio3", "radio4"}, {"1", "2", "3", "Unlimited"});
    _wallpapers = makeGroup(prizes.get(), {"radioWP1", "radioWP2", "radioWP3"},
                            {"Allow All Wallpapers", "Only Simple Wallpapers (no animation)",
                             "No Wallpapers (1 simple backdrop will appear)"});
    // A first choice, so that the group has a selection before start() applies the stored one.
    selectPosition(_wallpapers, 1);
    _messages = makeGroup(prizes.get(), {"radioMsg1", "radioMsg2", "radioMsg3"},
                          {"Allow All Messages", "Only Academic Messages (tips for how to improve scores, etc.)",
                           "No Messages"});
    selectPosition(_messages, 1);
    // Hidden from the parent but still in use: start() selects the stored message choice here and
    // writeBack() reads it from here, so the group must not be dropped.
    for (auto& option : _messages)
        option->hide();
    if (prizes) {
        // The messages' caption: the topmost text that names them.
        for (int i = prizes->numChildren() - 1; i >= 0; --i) {
            // Children that are not text boxes give null here and are passed over.
            auto text = std::dynamic_pointer_cast<platform::TextBox>(prizes->childAt(i));
            if (!text)
                continue;
            // Compared in lower case, so the capitals in the design's caption do not matter.
            std::string lower = text->text();
            for (auto& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.find("messages:") != std::string::npos) {
                text->setVisible(false);
                break;
            }
        }
    }
    // Positions 1, 2 and 3 correspond to the stored letters "G", "B" and "N"; start() and
    // writeBack() both rely on this order.
    _stickerKinds = makeGroup(prizes.get(), {"radioStick1", "radioStick2", "radioStick3"},
                              {"Stuff girls may love", "Stuff boys may love", "Stuff boys and girls may love"});
    selectPosition(_stickerKinds, 1);
}

StudentSettingsManager::~StudentSettingsManager()
{
    // Ended before the listeners and members go, so that a pending key read does not call into a
    // destroyed object.
    _life.end();
    _listeners.clear();
}

std::shared_ptr<OnOffToggle> StudentSettingsManager::makeToggle(platform::Container* parent, const std::string& child)
{
    // Returns null and logs the name when the clip is not there; callers keep or ignore that null.
    auto clip = parent ? parent->childAs<platform::Clip>(child) : nullptr;
    if (!clip) {
        Debug::msg("StudentSettingsManager: no switch " + child);
        return nullptr;
    }
    auto toggle = std::make_shared<OnOffToggle>(clip);
    // The Wi-Fi switch is kept out of the list because it has its own member; toggle() and
    // lockAll() handle it separately.
    if (child != "wifiToggle")
        _toggles.push_back({child, toggle});
    return toggle;
}

StudentSettingsManager::Group StudentSettingsManager::makeGroup(platform::Container* parent,
                                                               const std::vector<std::string>& children,
                                                               const std::vector<std::string>& labels)
{
    // Builds one option per clip found, with labels[i] belonging to children[i], so labels must be
    // at least as long as children. Clips not found are skipped, and the group may end up shorter
    // than the list of names.
    Group group;
    auto list = std::make_shared<RadioButtons::Group>();
    for (size_t i = 0; i < children.size(); ++i) {
        auto clip = parent ? parent->childAs<platform::Clip>(children[i]) : nullptr;
        if (!clip) {
            Debug::msg("StudentSettingsManager: no option " + children[i]);
            continue;
        }
        auto option = std::make_shared<RadioButtons>(clip);
        option->setLabel(labels[i]);
        list->push_back(option);
        group.push_back(option);
    }
    // A second pass, so that the list is complete when the options receive it.
    for (auto& option : group)
        option->GetRadioBtns(list);
    return group;
}

void StudentSettingsManager::buildTabs()
{
    _tabsContent = _asset->childAs<platform::Clip>("tabsContent");
    auto strip = std::dynamic_pointer_cast<platform::Clip>(_tabsContent);
    if (!strip)
        return;
    // The strip's frame is set before its tab clips are looked up: frame 2 for three tabs, frame 3
    // for two.
    strip->gotoAndStop(_showWiFiTab ? 2 : 3);
    auto mask = strip->childByName("tabsMask");
    if (mask)
        mask->setVisible(false);
    // Holds the tabs that are not active. The strip's mask is applied to this container alone, so
    // the active tab, which sits directly on the strip, is not cut by it.
    _inactiveTabs = std::make_shared<platform::Container>();
    strip->addChild(_inactiveTabs);
    if (mask) {
        mask->setVisible(true);
        _inactiveTabs->setMask(mask);
    }
    const int count = _showWiFiTab ? 3 : 2;
    auto list = std::make_shared<TabControls::TabList>();
    for (int i = 0; i < count; ++i) {
        auto clip = strip->childAs<platform::Container>("tab" + std::to_string(i + 1));
        if (!clip)
            continue;
        auto tab = std::make_shared<TabControls>(clip);
        tab->setLabel(TAB_NAMES[i], " ");
        tab->GetContent(container(_asset.get(), PANEL_NAMES[i]));
        tab->setIndex(i);
        list->push_back(tab);
        _tabs.push_back(tab);
        _tabClips.push_back(clip);
    }
    if (!_showWiFiTab)
        if (auto third = strip->childByName("tab3"))
            strip->removeChild(third.get());
    // Runs after the list is filled, since a tab needs to know all its siblings; the first tab is
    // passed as the one to start with.
    for (auto& tab : _tabs) {
        tab->GetTabs(list);
        tab->Initialize(_tabs.front().get());
        // The index is captured by value because the loop variable is gone when the event fires.
        // Locking is repeated after a switch so that the newly shown panel stays closed to input
        // too.
        _listeners.listen(*tab, TabControls::TAB_CHANGE, [this, index = tab->index()](platform::Event&) {
            layerTabs(index);
            if (_locked)
                lockAll();
        });
    }
    // Sets the starting layers directly, without waiting for a change event.
    layerTabs(0);
}

void StudentSettingsManager::layerTabs(int index)
{
    // Puts the chosen tab's clip on the strip last, above the container with the others. With
    // three tabs and index 1, clips 0 and 2 go into the container and clip 1 goes on the strip.
    auto strip = std::dynamic_pointer_cast<platform::Container>(_tabsContent);
    if (!strip || !_inactiveTabs)
        return;
    _activeTab = index;
    for (size_t i = 0; i < _tabClips.size(); ++i)
        if (static_cast<int>(i) != index)
            _inactiveTabs->addChild(_tabClips[i]);
    if (index >= 0 && index < static_cast<int>(_tabClips.size()))
        strip->addChild(_tabClips[static_cast<size_t>(index)]);
}

void StudentSettingsManager::setStudentData(std::shared_ptr<StudentSubscription> student)
{
    // Replaces the record and the working preferences but leaves the controls as they are; start()
    // must follow, or getStudentData() would write the old control states into the new record.
    _student = std::move(student);
    _prefs = UserPreference::fromURLEncodedJSON(
        _student ? std::optional<std::string>(_student->preferencesRawData) : std::nullopt);
}

std::shared_ptr<OnOffToggle> StudentSettingsManager::toggle(const std::string& name) const
{
    // Looks a switch up by its design name. Null means the name is unknown or its clip was not
    // bound, as with "QuizHintToggle" outside math.
    if (name == "wifiToggle")
        return _wifiToggle;
    for (const auto& t : _toggles)
        if (t.name == name)
            return t.toggle;
    return nullptr;
}

std::shared_ptr<RadioButtons> StudentSettingsManager::option(const std::string& group, int position) const
{
    const Group* g = group == "effects"       ? &_effects
                     : group == "lessons"     ? &_lessonsPerDay
                     : group == "wallpapers"  ? &_wallpapers
                     : group == "messages"    ? &_messages
                     : group == "stickers"    ? &_stickerKinds
                                              : nullptr;
    // Positions count from 1, so position 1 is element 0; an unknown group or a position outside
    // it gives null.
    if (!g || position < 1 || position > static_cast<int>(g->size()))
        return nullptr;
    return (*g)[static_cast<size_t>(position - 1)];
}

void StudentSettingsManager::selectPosition(Group& group, int position)
{
    // A position outside the group is ignored and the present selection stays.
    if (position >= 1 && position <= static_cast<int>(group.size()))
        group[static_cast<size_t>(position - 1)]->select();
}

int StudentSettingsManager::selectedPosition(const Group& group, int previous)
{
    // Returns the position counted from 1, or the previous one when nothing is selected, so an
    // empty group keeps its last known value.
    int found = previous;
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->isSelected())
            found = static_cast<int>(i) + 1;
    return found;
}

void StudentSettingsManager::start()
{
    // Skips switches that were not bound, so the same calls serve both kinds of course.
    auto set = [this](const char* name, bool on) {
        if (auto t = toggle(name))
            t->setState(on);
    };
    // A stored text that matches no entry selects nothing and leaves the present choice. The
    // table's order must be that of the options.
    const std::string wp = _prefs.wallpapersAllowed();
    for (size_t i = 0; i < UserPreference::WALLPAPER_ALLOW.size(); ++i)
        if (wp == UserPreference::WALLPAPER_ALLOW[i])
            selectPosition(_wallpapers, static_cast<int>(i) + 1);
    const std::string msg = _prefs.messagesAllowed();
    for (size_t i = 0; i < UserPreference::MESSAGES_ALLOW.size(); ++i)
        if (msg == UserPreference::MESSAGES_ALLOW[i])
            selectPosition(_messages, static_cast<int>(i) + 1);
    if (_prefs.stickersDisabled()) {
        set("StickersToggle", false);
    } else {
        set("StickersToggle", true);
        const std::string g = _prefs.gender();
        // "N" selects position 3 and "G" position 1; any other value falls to position 2.
        selectPosition(_stickerKinds, g == "N" ? 3 : g == "G" ? 1 : 2);
    }
    set("AssignmentHintToggle", _prefs.hintsAssignment());
    if (QVUtils::isMathProduct(Config::COURSE_ID)) {
        set("QuizHintToggle", _prefs.hintsQuiz());
        set("EffectsToggle", _prefs.animationHintsParent());
    } else {
        selectPosition(_effects, _prefs.animationHintsParent() ? 1 : 2);
    }
    set("SecChancesAssignToggle", _prefs.secondChanceAssignment());
    set("SecChancesQuizToggle", _prefs.secondChanceQuiz());
    set("ScratchpadToggle", _prefs.scratchPadAllow());
    set("LessonLockToggle", _prefs.completionOrder());
    // A stored -1 matches index 3 and selects position 4, "Unlimited". rules() may still move this
    // choice afterwards.
    for (int i = 0; i < 4; ++i)
        if (_prefs.lessonsPerDay() == LESSONS_PER_DAY[i])
            selectPosition(_lessonsPerDay, i + 1);
    // Applied only when the value is known; until the key has been read, the switch keeps its own
    // state.
    if (_wifiToggle && _wifiOnly)
        _wifiToggle->setState(*_wifiOnly);
    // Must come last, since the rules read the switches set above.
    rules();
}

void StudentSettingsManager::rules()
{
    // Index 3 is taken to be "Unlimited", which holds only if all four options were found.
    if (_lessonsPerDay.size() == 4) {
        auto& unlimited = _lessonsPerDay[3];
        // A daily limit goes with a fixed lesson order. With the order switch on, 1 to 3 can be
        // chosen and a selected "Unlimited" moves to "1"; with it off, "Unlimited" is forced, so a
        // stored limit of 2 is then shown and saved as unlimited.
        if (_completionOrder && _completionOrder->isOn()) {
            for (int i = 0; i < 3; ++i)
                _lessonsPerDay[static_cast<size_t>(i)]->enable(true);
            unlimited->enable(false);
            if (unlimited->isSelected())
                _lessonsPerDay[0]->select();
        } else {
            for (int i = 0; i < 3; ++i)
                _lessonsPerDay[static_cast<size_t>(i)]->enable(false);
            if (!unlimited->isVisible())
                unlimited->reveal();
            unlimited->enable(true);
            unlimited->select();
        }
    }
    // The kinds of sticker can be chosen only while stickers are on; an unbound switch counts as
    // off.
    const bool stickersOn = _stickers && _stickers->isOn();
    for (auto& option : _stickerKinds)
        option->enable(stickersOn);
    if (QVUtils::isMathProduct(Config::COURSE_ID)) {
        auto quiz = toggle("QuizHintToggle");
        auto effects = toggle("EffectsToggle");
        const bool anyHints = (_assignmentHints && _assignmentHints->isOn()) || (quiz && quiz->isOn());
        // Acts only when the state changes, using isEnable() to tell. When the last hint switch
        // goes off, the effects choice is kept in _prefs before the switch is turned off and
        // disabled; when a hint comes back, that choice is restored. Saving on later passes would
        // replace a remembered "on" with the forced "off".
        if (effects && !anyHints && effects->isEnable()) {
            _prefs.setAnimationHintsParent(effects->isOn());
            effects->setState(false);
            effects->enable(false);
        } else if (effects && anyHints && !effects->isEnable()) {
            effects->setState(_prefs.animationHintsParent());
            effects->enable(true);
        }
    } else {
        const bool hintsOn = _assignmentHints && _assignmentHints->isOn();
        for (auto& option : _effects)
            option->enable(hintsOn);
        // Option 0 is "Animation and sound effects", so its selection is the stored flag.
        if (!_effects.empty())
            _prefs.setAnimationHintsParent(_effects[0]->isSelected());
    }
    // Must stay at the end: the enable calls above could otherwise open controls that lock()
    // closed.
    if (_locked)
        lockAll();
}

void StudentSettingsManager::lock()
{
    // The flag makes rules() and the tab listener lock again after their own changes.
    _locked = true;
    lockAll();
}

void StudentSettingsManager::lockAll()
{
    for (auto& t : _toggles)
        if (t.toggle)
            t.toggle->lock();
    if (_wifiToggle)
        _wifiToggle->lock();
    for (Group* g : {&_effects, &_lessonsPerDay, &_wallpapers, &_messages, &_stickerKinds})
        for (auto& option : *g)
            option->lock();
}

void StudentSettingsManager::onWifiKey(const std::string& value)
{
    // A failed read tells nothing: the switch keeps what it shows and the
    // stored value is never written over with a guess.
    if (value.empty()) {
        Debug::msg("StudentSettingsManager: the Wi-Fi-only setting could not be read");
        return;
    }
    // The parent has already chosen, so the late answer is dropped.
    if (_wifiTouched)
        return;
    // Only "YES" means on; other non-empty text means off.
    _wifiOnly = value == "YES";
    if (_wifiToggle)
        _wifiToggle->setState(*_wifiOnly);
}

void StudentSettingsManager::writeBack(UserPreference& prefs)
{
    // Groups without a selection keep the last position, which starts at 1. Positions count from 1
    // and the tables from 0, hence the clamp and the subtraction: position 3 reads entry 2.
    _wallpaperPosition = selectedPosition(_wallpapers, _wallpaperPosition);
    _messagePosition = selectedPosition(_messages, _messagePosition);
    _stickerPosition = selectedPosition(_stickerKinds, _stickerPosition);
    prefs.setWallpapersAllowed(std::string(UserPreference::WALLPAPER_ALLOW[static_cast<size_t>(
        std::clamp(_wallpaperPosition, 1, 3) - 1)]));
    prefs.setMessagesAllowed(std::string(UserPreference::MESSAGES_ALLOW[static_cast<size_t>(
        std::clamp(_messagePosition, 1, 3) - 1)]));
    // "N" is also what is stored while stickers are off; the chosen kind replaces it only when
    // they are on, for example position 2 gives "B".
    prefs.setGender("N");
    const bool stickersOn = _stickers && _stickers->isOn();
    prefs.setStickersDisabled(!stickersOn);
    if (stickersOn)
        prefs.setGender(_stickerPosition == 3 ? "N" : _stickerPosition == 2 ? "B" : "G");
    // Reads a switch, or keeps the value already in prefs when that switch was not bound.
    auto on = [this](const char* name, bool fallback) {
        auto t = toggle(name);
        return t ? t->isOn() : fallback;
    };
    // Must be written before the branch below, which outside math copies this value to the quiz
    // hints.
    prefs.setHintsAssignment(on("AssignmentHintToggle", prefs.hintsAssignment()));
    if (QVUtils::isMathProduct(Config::COURSE_ID)) {
        prefs.setAnimationHintsParent(on("EffectsToggle", prefs.animationHintsParent()));
        prefs.setHintsQuiz(on("QuizHintToggle", prefs.hintsQuiz()));
    } else {
        if (!_effects.empty())
            prefs.setAnimationHintsParent(_effects[0]->isSelected());
        // One switch for the hints: tests follow the assignments.
        prefs.setHintsQuiz(prefs.hintsAssignment());
    }
    prefs.setSecondChanceAssignment(on("SecChancesAssignToggle", prefs.secondChanceAssignment()));
    prefs.setSecondChanceQuiz(on("SecChancesQuizToggle", prefs.secondChanceQuiz()));
    prefs.setScratchPadAllow(on("ScratchpadToggle", prefs.scratchPadAllow()));
    prefs.setCompletionOrder(on("LessonLockToggle", prefs.completionOrder()));
    // Position 4 stores -1, position 2 stores 2.
    _lessonsPosition = selectedPosition(_lessonsPerDay, _lessonsPosition);
    prefs.setLessonsPerDay(LESSONS_PER_DAY[std::clamp(_lessonsPosition, 1, 4) - 1]);
}

UserPreference StudentSettingsManager::shownPreferences()
{
    // Works on a copy, so asking for the shown state does not overwrite the effects choice that
    // rules() remembers in _prefs. The remembered positions are still updated.
    UserPreference prefs = _prefs;
    writeBack(prefs);
    return prefs;
}

std::shared_ptr<StudentSubscription> StudentSettingsManager::getStudentData()
{
    writeBack(_prefs);
    // Written only once the stored value was known or the parent moved the switch.
    if (_showWiFiTab && _wifiToggle && _wifiOnly && !_locked)
        if (auto* model = ScreenServices::orNone(_services).model)
            model->setKey(WIFI_KEY, _wifiToggle->isOn() ? "YES" : "NO");
    // Changes the shared record in place; without a student nothing is encoded and null is
    // returned.
    if (_student)
        _student->preferencesRawData = _prefs.getEncodedJSON();
    return _student;
}

void StudentSettingsManager::tutorialAction(int code)
{
    // Codes count tabs from 1, so code 2 selects the second tab; codes outside the tabs are
    // ignored.
    if (code < 1 || code > static_cast<int>(_tabs.size()))
        return;
    auto& tab = _tabs[static_cast<size_t>(code - 1)];
    tab->select(true);
}

} // namespace qv
