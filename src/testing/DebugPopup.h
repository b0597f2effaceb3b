#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"
#include "testing/IDebugPanelHost.h"
#include "utils/Seam.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class Debug;

// The developer panel that a screen carries: an open button while the
// developer switch is on, the version label while it is off. The button drops
// down the live debug log and the testers' tools.
class DebugPopup : public platform::Container {
public:
    static constexpr const char* LOCK_LABEL = "Lock DB";
    static constexpr const char* UNLOCK_LABEL = "Unlock DB";
    static constexpr const char* OFFLINE_LABEL = "Offline";
    static constexpr const char* ONLINE_LABEL = "Online";
    static constexpr double FRAME_WIDTH = 720;
    static constexpr double FRAME_HEIGHT = 470;
    static constexpr size_t LECTURE_LABEL_ROWS = 8;
    static constexpr size_t LECTURE_LABEL_COLUMNS = 4;
    static constexpr double LECTURE_LABEL_WIDTH = 170;

    static Seam<IDebugPanelHost>& host();
    static bool showMemoryStats() { return s_showMemoryStats; }

    DebugPopup();
    ~DebugPopup() override;

    // The open panel follows this debug log from now on (none: it stops);
    // its builder hands it the log once the screen has its services.
    void hear(Debug* log);
    // The open button exactly while the developer switch is on, else the label.
    void revalidate();
    void resizeNow();
    // Where the screen wants the open button and the version label, in the
    // panel's own units (a screen whose corners are taken moves them).
    void placeOpenButton(double x, double y);
    void placeVersionLabel(double x, double y);
    void toggleOpen();
    void close();
    bool isOpen() const;
    static std::string getMemoryStats();
    // "private memory:" and "total memory:" from these byte counts.
    static std::string memoryStatsText(uint64_t privateBytes, uint64_t totalBytes);
    void runTestFunction(int index);

    // The controls, by their field names.
    std::shared_ptr<platform::Container> openBtn;
    std::shared_ptr<platform::TextBox> versionLabel;
    std::shared_ptr<platform::Container> frmPUA;
    std::shared_ptr<platform::Container> frmContainer;
    std::shared_ptr<platform::TextBox> messageWindow;
    std::shared_ptr<platform::Container> btnClear, btnClearDB, btnDeleteDB, btnDownloadAll, btnUnanswer, btnOffline,
        btnHide, btnClose;
    std::shared_ptr<platform::Container> muteBox, traceBox, localSaveBox, onlineSaveBox, logCheckBox,
        bypassBRRestrictions;
    // The chooser of the lecture movie's labels: its button, and the list of
    // entries it drops down (one button each, "label (frame)").
    std::shared_ptr<platform::Container> cbLectureLabels;
    std::shared_ptr<platform::Container> lectureLabelList;
    std::vector<std::shared_ptr<platform::Container>> lectureLabelEntries() const;
    std::vector<std::shared_ptr<platform::Container>> cbTestFunctions;
    std::shared_ptr<platform::TextBox> memoryLabel;

    // The label shown on a button or check box.
    static std::string labelOf(const platform::Container& control);

private:
    std::shared_ptr<platform::Container> makeButton(const std::string& name, const std::string& label, double x,
                                                    double y, double width, std::function<void()> action);
    std::shared_ptr<platform::Container> makeCheckBox(const std::string& name, const std::string& label, double x,
                                                      double y, std::function<bool()> read,
                                                      std::function<void(bool)> write);
    static void setLabel(platform::Container& control, const std::string& label);
    void refreshChecks();
    void toggleLectureLabels();
    void clearLectureLabels();
    void showLog();
    void lockOrUnlock();

    std::shared_ptr<platform::DisplayItem> _versionPlate;
    std::vector<std::function<void()>> _checkRefreshers;
    platform::ListenerScope _logListener;
    bool _resized = false;
    static inline bool s_showMemoryStats = false;
};

} // namespace qv
