/*
 * Builds the developer panel and connects its controls to the debug log and to the panel host. The
 * constructor creates the whole display tree once; afterwards the methods only show, hide, move or
 * relabel parts of it, apart from the lecture label list, which is rebuilt each time it drops
 * down. Clicks reach the host through the seam, which is peeked at each time because it may be
 * empty. The visible flag of frmPUA is the one record of whether the panel is open, and opening it
 * reads the host's state and the log again.
 */
#include "testing/DebugPopup.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "constants/Config.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "utils/LayoutUtil.h"

namespace qv {

namespace {

constexpr double BUTTON_HEIGHT = 26;
constexpr double FONT_SIZE = 14;
constexpr uint32_t PANEL_COLOUR = 0xF4F4F4;
constexpr uint32_t BUTTON_COLOUR = 0xDCE6F2;
constexpr uint32_t LINE_COLOUR = 0x44546A;
// The version label's place in the panel: stage (34, 514) under the panel at (8, 8).
constexpr double VERSION_X = 26;
constexpr double VERSION_Y = 506;

// The name matters for text inside a control: labelOf and setLabel find it by the child name
// "label".
std::shared_ptr<platform::TextBox> makeText(const std::string& name, const std::string& text, double width,
                                            double height)
{
    auto box = std::make_shared<platform::TextBox>();
    box->setName(name);
    platform::TextFormat format;
    format.size = FONT_SIZE;
    format.color = 0x000000;
    box->setDefaultTextFormat(format);
    box->setSelectable(false);
    box->setSize(width, height);
    box->setText(text);
    return box;
}

// Thousands grouped with ",".
std::string grouped(uint64_t n)
{
    std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits left is a multiple of three, except before
        // the first digit. For 1234567 that is at i = 1 (six left) and i = 4 (three left), giving
        // "1,234,567".
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Rounds up to decimal megabytes, so any non-zero count shows as at least 1: 1048576 bytes give
// 2048575 / 1000000 = 2. Zero stays 0.
uint64_t megabytesUp(uint64_t bytes) { return (bytes + 999999) / 1000000; }

// Resident private and total memory of this process, from /proc.
std::pair<uint64_t, uint64_t> processMemory()
{
    // Both stay 0 if the status file can't be read or lacks these lines.
    uint64_t privateBytes = 0, totalBytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream in(line);
        std::string key;
        uint64_t kb = 0;
        in >> key >> kb;
        // The kernel prints these values in units of 1024 bytes. The key is read up to the blank
        // and so includes its colon.
        if (key == "RssAnon:")
            privateBytes = kb * 1024;
        else if (key == "VmRSS:")
            totalBytes = kb * 1024;
    }
    return {privateBytes, totalBytes};
}

// The position of a name is its index in runTestFunction's switch, and the constructor's loop
// makes one button for each of the five. Reordering or adding names means changing those places as
// well.
const char* const TEST_FUNCTION_NAMES[] = {"Near end", "Memory", "Prefs", "Delete lesson", "Test student"};

} // namespace

Seam<IDebugPanelHost>& DebugPopup::host()
{
    // Created on the first call, so code that runs during static initialisation can already use
    // it.
    static Seam<IDebugPanelHost> seam("testing.debugPanelHost");
    return seam;
}

// A host need not exist yet. Without one the two switching buttons start as "Lock DB" and
// "Offline" and the check boxes start unticked; refreshChecks brings them up to date when the
// panel opens.
DebugPopup::DebugPopup()
{
    setName("debugPopup");
    openBtn = makeButton("openBtn", "Debug", 0, 0, 70, [this] { toggleOpen(); });
    addChild(openBtn);
    // The label stands at the screen's bottom left beside the online mark,
    // clear of the headers' buttons and their own mark, on a plate of its own
    // so it reads over any wallpaper. The panel itself sits at (8, 8).
    versionLabel = makeText("versionLabel", "v" + std::string(Config::VERSION_BUILD), 120, 22);
    // Measured after the text is set, then rounded up with 8 units to spare. A text 61.3 wide
    // gives a label of 70 and a plate of 78, and the label's offset of 4 leaves the same margin on
    // both sides.
    const double labelWidth = std::ceil(versionLabel->textWidth()) + 8;
    versionLabel->setSize(labelWidth, 22);
    versionLabel->moveTo(VERSION_X + 4, VERSION_Y);
    auto plate = std::make_shared<platform::Shape>();
    plate->setName("versionPlate");
    plate->drawing().beginFill(PANEL_COLOUR, 0.9);
    plate->drawing().drawRoundRect(0, 0, labelWidth + 8, 22, 8, 8);
    plate->drawing().endFill();
    plate->moveTo(VERSION_X, VERSION_Y);
    plate->setMouseEnabled(false);
    _versionPlate = plate;
    // The plate is added before the label so that the label lies on top of it.
    addChild(plate);
    addChild(versionLabel);

    // frmPUA is what opening and closing shows and hides; frmContainer inside it holds the frame's
    // contents and is what resizeNow centres.
    frmPUA = std::make_shared<platform::Container>();
    frmPUA->setName("frmPUA");
    frmPUA->setVisible(false);
    addChild(frmPUA);
    frmContainer = std::make_shared<platform::Container>();
    frmContainer->setName("frmContainer");
    auto back = std::make_shared<platform::Shape>();
    back->drawing().lineStyle(2, LINE_COLOUR);
    back->drawing().beginFill(PANEL_COLOUR);
    back->drawing().drawRect(0, 0, FRAME_WIDTH, FRAME_HEIGHT);
    back->drawing().endFill();
    frmContainer->addChild(back);
    frmPUA->addChild(frmContainer);

    messageWindow = makeText("messageWindow", "", FRAME_WIDTH - 20, 250);
    messageWindow->setMultiline(true);
    messageWindow->setWordWrap(true);
    messageWindow->setX(10);
    messageWindow->setY(10);
    frmContainer->addChild(messageWindow);

    // The message window ends at y = 260, so the first row starts at 270. Rows are 32 apart for
    // buttons 26 high, and the fifth, at 398, ends at 424 inside the 470 high frame.
    const double row1 = 270, row2 = row1 + 32, row3 = row2 + 32, row4 = row3 + 32, row5 = row4 + 32;
    // Used only for the starting labels. The click handlers peek again instead of keeping this
    // pointer, so they also work with a host that registers after the panel is built.
    auto* h = host().peek();
    btnClear = makeButton("btnClear", "Clear", 10, row1, 80, [] { Debug::clearBuffer(); });
    btnClearDB = makeButton("btnClearDB", "Clear DB", 100, row1, 90, [this] {
        close();
        if (auto* h = host().peek()) {
            h->clearDB();
            h->showMessage("Cleared the local database, please close and restart the app.");
        }
    });
    btnDeleteDB = makeButton("btnDeleteDB", h && h->isDBLocked() ? UNLOCK_LABEL : LOCK_LABEL, 200, row1, 100,
                             [this] { lockOrUnlock(); });
    btnDownloadAll = makeButton("btnDownloadAll", "Download all", 310, row1, 120, [this] {
        close();
        auto* h = host().peek();
        if (!h)
            return;
        // Without course data there is no list of lessons to fetch, so the tester gets a message
        // instead of a download.
        if (!h->hasCourseData()) {
            h->showMessage("Can not download lessons until I know what lessons are available. Please log in and "
                           "complete the configuration process.");
            return;
        }
        h->downloadAllLessons();
    });
    btnUnanswer = makeButton("btnUnanswer", "Unanswer", 440, row1, 90, [] {
        // The host acts only on the lesson screen after an answer.
        if (auto* h = host().peek())
            h->unanswer();
    });
    btnOffline = makeButton("btnOffline", h && h->isForcedOffline() ? ONLINE_LABEL : OFFLINE_LABEL, 540, row1, 80,
                            [this] {
                                auto* h = host().peek();
                                if (!h)
                                    return;
                                h->setForcedOffline(!h->isForcedOffline());
                                // The state is read back from the host, so the label follows what
                                // the host really took. It names the action on offer: while forced
                                // offline, the button says "Online".
                                setLabel(*btnOffline, h->isForcedOffline() ? ONLINE_LABEL : OFFLINE_LABEL);
                            });
    btnHide = makeButton("btnHide", "Hide", 10, row5, 80, [this] {
        if (auto* h = host().peek())
            h->hideDebugButton();
        close();
        // Has to follow the host call, because it reads the developer switch to decide between the
        // open button and the version label.
        revalidate();
    });
    btnClose = makeButton("btnClose", "Close", 100, row5, 80, [this] { close(); });

    // Makes the read and write functions for a named host flag. With no host the flag reads as
    // false and writing does nothing. The lambdas keep the bare pointer to the name, so pass
    // string literals or other text that outlives the panel.
    auto hostFlag = [](const char* name) {
        return std::pair<std::function<bool()>, std::function<void(bool)>>{
            [name] {
                auto* h = host().peek();
                return h && h->flag(name);
            },
            [name](bool value) {
                if (auto* h = host().peek())
                    h->setFlag(name, value);
            }};
    };
    muteBox = makeCheckBox(
        "muteBox", "Mute", 10, row2,
        [] {
            auto* h = host().peek();
            return h && h->soundsMuted();
        },
        [](bool) {
            // Inverts the model's flag whatever this box shows.
            if (auto* h = host().peek())
                h->setSoundsMuted(!h->soundsMuted());
        });
    auto trace = hostFlag("traceProbConfig");
    // This writer ignores the value it is given and inverts the host's flag as it stands at that
    // moment. The two boxes for failing saves do the same, while the logging and bypass boxes
    // write the value handed to them.
    traceBox = makeCheckBox("traceBox", "Trace problems", 130, row2, trace.first,
                            [read = trace.first, write = trace.second](bool) { write(!read()); });
    auto local = hostFlag("failLocalSaveConfig");
    localSaveBox = makeCheckBox("localSaveBox", "Fail local saves", 300, row2, local.first,
                                [read = local.first, write = local.second](bool) { write(!read()); });
    auto online = hostFlag("failOnlineSaveConfig");
    onlineSaveBox = makeCheckBox("onlineSaveBox", "Fail online saves", 480, row2, online.first,
                                 [read = online.first, write = online.second](bool) { write(!read()); });
    auto logging = hostFlag("useLogging");
    logCheckBox = makeCheckBox("logCheckBox", "Log to server", 10, row3, logging.first, logging.second);
    auto bypass = hostFlag("debugBypassBonusRoundRestrictions");
    bypassBRRestrictions =
        makeCheckBox("bypassBRRestrictions", "Bonus Round bypass", 180, row3, bypass.first, bypass.second);

    cbLectureLabels = makeButton("cbLectureLabels", "Lecture labels", 400, row3, 130, [this] { toggleLectureLabels(); });
    // Stays hidden until refreshChecks finds that the host has lecture labels to offer.
    cbLectureLabels->setVisible(false);
    // Buttons 120 wide at steps of 130 start at 10, 140, 270, 400 and 530, so the last ends at 650
    // within the 720 wide frame.
    double x = 10;
    for (int i = 0; i < 5; ++i) {
        auto entry = makeButton("cbTestFunctions" + std::to_string(i), TEST_FUNCTION_NAMES[i], x, row4, 120,
                                [this, i] { runTestFunction(i); });
        cbTestFunctions.push_back(entry);
        x += 130;
    }
    memoryLabel = makeText("memoryLabel", "", 400, 22);
    memoryLabel->setX(200);
    memoryLabel->setY(row5 + 2);
    memoryLabel->setVisible(false);
    for (const auto& control : {btnClear, btnClearDB, btnDeleteDB, btnDownloadAll, btnUnanswer, btnOffline, btnHide,
                                btnClose, muteBox, traceBox, localSaveBox, onlineSaveBox, logCheckBox,
                                bypassBRRestrictions, cbLectureLabels})
        frmContainer->addChild(control);
    for (const auto& entry : cbTestFunctions)
        frmContainer->addChild(entry);
    frmContainer->addChild(memoryLabel);
    // Added last so that the list lies over the log and the other controls when it drops down.
    lectureLabelList = std::make_shared<platform::Container>();
    lectureLabelList->setName("lectureLabelList");
    lectureLabelList->setVisible(false);
    frmContainer->addChild(lectureLabelList);

    // Needs the open button, the version label, its plate and frmPUA to exist already, so it runs
    // after the tree is built.
    revalidate();
    resizeNow();
}

DebugPopup::~DebugPopup() = default;

void DebugPopup::hear(Debug* log)
{
    // Dropping the former subscription first keeps a second call from drawing each message twice,
    // and makes hear(nullptr) a plain stop.
    _logListener.clear();
    if (!log)
        return;
    // A closed panel gets the log when it opens: laying the whole log out
    // again for every line would make each message dearer as the log grows.
    _logListener.listen(*log, std::string(Debug::EVENT_DEBUG_TEXT_UPDATE), [this](platform::Event&) {
        if (isOpen())
            showLog();
    });
}

void DebugPopup::revalidate()
{
    auto* h = host().peek();
    // A missing host counts as the switch being off: the version label shows and the panel closes.
    const bool on = h && h->showDebugButton();
    openBtn->setVisible(on);
    versionLabel->setVisible(!on);
    _versionPlate->setVisible(!on);
    if (!on)
        close();
}

void DebugPopup::resizeNow()
{
    // The content is scaled only on the first call, however often the screen asks for a resize.
    // Later calls just reset the frame's scale and centre it again.
    if (!_resized) {
        _resized = true;
        LayoutUtil::scaleContent(*frmPUA);
        LayoutUtil::scaleContent(*openBtn);
    }
    // The panel is drawn on the design stage, whose application size is fixed.
    frmContainer->setScaleX(1);
    frmContainer->setScaleY(1);
    LayoutUtil::centerObject(*frmContainer);
}

void DebugPopup::placeOpenButton(double x, double y) { openBtn->moveTo(x, y); }

void DebugPopup::placeVersionLabel(double x, double y)
{
    _versionPlate->moveTo(x, y);
    // Keeps the constructor's offset of 4, the label's left margin on its plate.
    versionLabel->moveTo(x + 4, y);
}

void DebugPopup::toggleOpen()
{
    frmPUA->setVisible(!frmPUA->visible());
    // The flag has just been flipped, so this branch runs on opening only. It catches up with
    // whatever changed while the panel was closed.
    if (frmPUA->visible()) {
        refreshChecks();
        showLog();
    }
    resizeNow();
}

void DebugPopup::close() { frmPUA->setVisible(false); }

bool DebugPopup::isOpen() const { return frmPUA->visible(); }

std::string DebugPopup::memoryStatsText(uint64_t privateBytes, uint64_t totalBytes)
{
    // Each figure is rounded up and then grouped: 1234567890 bytes become 1235 and print as
    // "1,235Mb".
    return "private memory:" + grouped(megabytesUp(privateBytes)) + "Mb   total memory:" +
           grouped(megabytesUp(totalBytes)) + "Mb";
}

std::string DebugPopup::getMemoryStats()
{
    auto [privateBytes, totalBytes] = processMemory();
    return memoryStatsText(privateBytes, totalBytes);
}

void DebugPopup::runTestFunction(int index)
{
    // Runs for every index, even one the switch doesn't know, so the screen is uncovered before a
    // tool acts on it.
    close();
    auto* h = host().peek();
    switch (index) {
    case 0:
        // Acts only while the lesson screen plays the lecture.
        if (h)
            h->jumpToNearLectureEnd();
        break;
    case 1:
        // The flag is static and thus shared by all panels, while the label belongs to this one.
        // The text is a single reading taken now, not a live display, and is seen when the panel
        // is next opened.
        s_showMemoryStats = !s_showMemoryStats;
        memoryLabel->setVisible(s_showMemoryStats);
        if (s_showMemoryStats)
            memoryLabel->setText(getMemoryStats());
        break;
    case 2:
        Debug::msg(h ? h->studentPreferences() : "");
        // The log runs newest first, so this rule appears above the preferences.
        Debug::msg("==================");
        break;
    case 3:
        // Clearing comes first so that the notice below it survives.
        Debug::clearBuffer();
        Debug::msg("Deleting Lesson ONLY if you are in a lesson question");
        // The host deletes only inside a lesson question and tells otherwise.
        if (h)
            h->deleteLessonContent();
        break;
    case 4:
        if (h)
            h->createTestStudent();
        break;
    default:
        break;
    }
}

std::string DebugPopup::labelOf(const platform::Container& control)
{
    // A control without a text child named "label" yields an empty string.
    auto label = control.childAs<platform::TextBox>("label");
    return label ? label->text() : "";
}

std::shared_ptr<platform::Container> DebugPopup::makeButton(const std::string& name, const std::string& label,
                                                            double x, double y, double width,
                                                            std::function<void()> action)
{
    auto button = std::make_shared<platform::Container>();
    button->setName(name);
    button->setButtonMode(true);
    button->setMouseChildren(false);
    auto face = std::make_shared<platform::Shape>();
    face->drawing().lineStyle(1, LINE_COLOUR);
    face->drawing().beginFill(BUTTON_COLOUR);
    face->drawing().drawRoundRect(0, 0, width, BUTTON_HEIGHT, 8);
    face->drawing().endFill();
    button->addChild(face);
    // The text is inset by 4 at each side and 2 above and below: a button 80 wide gets a text box
    // of 72 by 22.
    auto text = makeText("label", label, width - 8, BUTTON_HEIGHT - 4);
    text->setX(4);
    text->setY(2);
    button->addChild(text);
    button->setX(x);
    button->setY(y);
    button->addEventListener(platform::InputEvents::CLICK, [action = std::move(action)](platform::Event&) {
        // An empty action is allowed; the button then does nothing when clicked.
        if (action)
            action();
    });
    return button;
}

std::shared_ptr<platform::Container> DebugPopup::makeCheckBox(const std::string& name, const std::string& label,
                                                              double x, double y, std::function<bool()> read,
                                                              std::function<void(bool)> write)
{
    auto box = std::make_shared<platform::Container>();
    box->setName(name);
    box->setButtonMode(true);
    box->setMouseChildren(false);
    auto mark = makeText("label", "", 170, BUTTON_HEIGHT - 4);
    box->addChild(mark);
    box->setX(x);
    box->setY(y);
    // The mark is drawn from read() each time and the box holds no ticked state of its own, so it
    // can't drift from the host once refreshed.
    auto refresh = [mark, label, read] { mark->setText(std::string(read() ? "[x] " : "[ ] ") + label); };
    refresh();
    // Stored so that refreshChecks can redraw every box when the panel opens.
    _checkRefreshers.push_back(refresh);
    box->addEventListener(platform::InputEvents::CLICK, [read, write, refresh](platform::Event&) {
        write(!read());
        // Reads again after writing, so if the write had no effect the old mark stays.
        refresh();
    });
    return box;
}

void DebugPopup::setLabel(platform::Container& control, const std::string& label)
{
    if (auto text = control.childAs<platform::TextBox>("label"))
        text->setText(label);
}

void DebugPopup::refreshChecks()
{
    for (const auto& refresh : _checkRefreshers)
        refresh();
    auto* h = host().peek();
    // Without a host both buttons keep the labels they last had.
    if (h) {
        setLabel(*btnOffline, h->isForcedOffline() ? ONLINE_LABEL : OFFLINE_LABEL);
        setLabel(*btnDeleteDB, h->isDBLocked() ? UNLOCK_LABEL : LOCK_LABEL);
    }
    // The labels are offered only while the lesson screen plays the lecture.
    clearLectureLabels();
    cbLectureLabels->setVisible(h && !h->lectureLabels().empty());
}

void DebugPopup::toggleLectureLabels()
{
    if (lectureLabelList->visible()) {
        clearLectureLabels();
        return;
    }
    auto* h = host().peek();
    if (!h)
        return;
    const auto labels = h->lectureLabels();
    // At most 8 rows by 4 columns are shown; labels past the 32nd are left out.
    const size_t shown = std::min(labels.size(), LECTURE_LABEL_ROWS * LECTURE_LABEL_COLUMNS);
    if (shown == 0)
        return;
    // Rounds the column count up: 10 labels give (10 + 7) / 8 = 2 columns. The row count is then
    // 8, so the background measures 350 by 246.
    const double columns = static_cast<double>((shown + LECTURE_LABEL_ROWS - 1) / LECTURE_LABEL_ROWS);
    const double rows = static_cast<double>(std::min(shown, LECTURE_LABEL_ROWS));
    auto back = std::make_shared<platform::Shape>();
    back->drawing().lineStyle(1, LINE_COLOUR);
    back->drawing().beginFill(PANEL_COLOUR);
    back->drawing().drawRect(0, 0, columns * LECTURE_LABEL_WIDTH + 10, rows * (BUTTON_HEIGHT + 4) + 6);
    back->drawing().endFill();
    lectureLabelList->addChild(back);
    for (size_t i = 0; i < shown; ++i) {
        // Copied because the action outlives the local list of labels.
        const std::string label = labels[i].label;
        // Fills downwards, then to the right. Entry 9 has column 9 / 8 = 1 and row 9 % 8 = 1,
        // which puts it at x = 175, y = 35.
        const double x = 5 + static_cast<double>(i / LECTURE_LABEL_ROWS) * LECTURE_LABEL_WIDTH;
        const double y = 5 + static_cast<double>(i % LECTURE_LABEL_ROWS) * (BUTTON_HEIGHT + 4);
        auto entry = makeButton("lectureLabel" + std::to_string(i), label + " (" + std::to_string(labels[i].frame) + ")",
                                x, y, LECTURE_LABEL_WIDTH - 6, [this, label] {
                                    close();
                                    clearLectureLabels();
                                    if (auto* h = host().peek())
                                        h->gotoLectureLabel(label);
                                });
        lectureLabelList->addChild(entry);
    }
    // Over the log, clear of the chooser's own button.
    lectureLabelList->moveTo(10, 10);
    lectureLabelList->setVisible(true);
}

void DebugPopup::clearLectureLabels()
{
    // The entries are discarded, not just hidden, so the next drop-down is built from the host's
    // current labels.
    lectureLabelList->removeChildren();
    lectureLabelList->setVisible(false);
}

std::vector<std::shared_ptr<platform::Container>> DebugPopup::lectureLabelEntries() const
{
    std::vector<std::shared_ptr<platform::Container>> out;
    for (const auto& child : lectureLabelList->children())
        if (auto entry = std::dynamic_pointer_cast<platform::Container>(child))
            out.push_back(entry);
    return out;
}

void DebugPopup::showLog()
{
    // A failed copy of the log is no reason to stop.
    try {
        // Replaces the whole text, so a cleared log empties the window too.
        messageWindow->setText(Debug::getBuffer());
    } catch (...) {
    }
}

void DebugPopup::lockOrUnlock()
{
    close();
    auto* h = host().peek();
    if (!h)
        return;
    // Requires the panel to be owned by a shared_ptr, so this must not be called from the
    // constructor. The weak pointer lets the success callbacks do nothing once the panel is gone,
    // without keeping it alive.
    std::weak_ptr<platform::Container> weak = std::static_pointer_cast<platform::Container>(shared_from_this());
    auto label = [weak, this](const char* text) {
        if (weak.lock())
            setLabel(*btnDeleteDB, text);
    };
    // The label changes only in the success callback, and to the opposite action: a finished
    // unlock shows "Lock DB". On failure it stays as it was and the host shows a message.
    if (h->isDBLocked()) {
        h->unlockDB([label] { label(LOCK_LABEL); },
                    [] {
                        if (auto* h = host().peek())
                            h->showMessage("Local database unlock failed, please try again or close and restart the app.");
                    });
        return;
    }
    h->lockDB([label] { label(UNLOCK_LABEL); },
              [] {
                  if (auto* h = host().peek())
                      h->showMessage("Local database lock failed, please try again or close and restart the app.");
              });
}

} // namespace qv
