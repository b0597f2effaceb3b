#pragma once

#include "platform/core/LifeToken.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/valueobjects/UserPreference.h"
#include "platform/events/ListenerScope.h"
#include "tutorials/ITutorialTarget.h"
#include "views/QVBaseClass.h"
#include "views/base/ScreenServices.h"

namespace qv::platform {
class Clip;
class Container;
class Event;
} // namespace qv::platform

namespace qv {

class OnOffToggle;
class RadioButtons;
class StudentSubscription;
class TabControls;

// The editor of one student's parent-set preferences over the settings
// body's "ssManager" clip: two tabs ("Lesson Settings", "Wallpapers &
// Stickers") and a third ("Wi-Fi & Data") on a device with mobile data. The
// controls are kept consistent after every press; getStudentData writes them
// back into the record's preference text. Storing is the caller's.
class StudentSettingsManager : public QVBaseClass, public ITutorialTarget {
public:
    static constexpr const char* WIFI_KEY = "WIFI_ONLY_DOWNLOADS";
    static constexpr int LESSONS_PER_DAY[4] = {1, 2, 3, -1};

    // services: the parent area's (ScreenServices.h).
    StudentSettingsManager(std::shared_ptr<platform::Clip> assetMC, bool hasMobileData = false,
                           std::shared_ptr<ScreenServices> services = nullptr);
    ~StudentSettingsManager() override;

    void setStudentData(std::shared_ptr<StudentSubscription> student);
    // Shows the working preferences in the controls, then applies the rules.
    void start();
    // The controls written back: the same record with a new preference text
    // (and, with the Wi-Fi tab, the device's Wi-Fi-only key once it was read).
    std::shared_ptr<StudentSubscription> getStudentData();
    // The preferences the controls show (after the rules).
    UserPreference shownPreferences();
    // For good: no switch or option takes input any more; the tabs still switch.
    void lock();
    bool locked() const { return _locked; }
    void tutorialAction(int code) override;

    bool hasWifiTab() const { return _showWiFiTab; }
    int activeTab() const { return _activeTab; }
    // Tests and screenshots reach the controls by their design names.
    std::shared_ptr<OnOffToggle> toggle(const std::string& name) const;
    std::shared_ptr<RadioButtons> option(const std::string& group, int position) const;
    const std::vector<std::shared_ptr<TabControls>>& tabs() const { return _tabs; }
    const std::shared_ptr<platform::Clip>& clip() const { return _asset; }

private:
    struct Named {
        std::string name;
        std::shared_ptr<OnOffToggle> toggle;
    };
    using Group = std::vector<std::shared_ptr<RadioButtons>>;

    void buildTabs();
    std::shared_ptr<OnOffToggle> makeToggle(platform::Container* parent, const std::string& child);
    Group makeGroup(platform::Container* parent, const std::vector<std::string>& children,
                    const std::vector<std::string>& labels);
    void rules();
    void layerTabs(int index);
    void lockAll();
    void onWifiKey(const std::string& value);
    static int selectedPosition(const Group& group, int previous);
    static void selectPosition(Group& group, int position);
    void writeBack(UserPreference& prefs);

    std::shared_ptr<platform::Clip> _asset;
    std::shared_ptr<ScreenServices> _services;
    std::shared_ptr<StudentSubscription> _student;
    UserPreference _prefs;
    bool _showWiFiTab = false;
    // Unknown until the stored key was read; a failed read leaves it unknown.
    std::optional<bool> _wifiOnly;
    bool _wifiTouched = false;
    bool _locked = false;
    int _activeTab = 0;

    std::vector<Named> _toggles;
    std::shared_ptr<OnOffToggle> _wifiToggle;
    std::shared_ptr<OnOffToggle> _assignmentHints;
    std::shared_ptr<OnOffToggle> _stickers;
    std::shared_ptr<OnOffToggle> _completionOrder;
    Group _effects;
    Group _lessonsPerDay;
    Group _wallpapers;
    Group _messages;
    Group _stickerKinds;
    int _lessonsPosition = 1;
    int _wallpaperPosition = 1;
    int _messagePosition = 1;
    int _stickerPosition = 1;

    std::shared_ptr<platform::Container> _tabsContent;
    std::shared_ptr<platform::Container> _inactiveTabs;
    std::vector<std::shared_ptr<TabControls>> _tabs;
    std::vector<std::shared_ptr<platform::Container>> _tabClips;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
