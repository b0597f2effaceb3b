#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ebook/vo/UserDataEntity.h"
#include "platform/codec/Json.h"
#include "platform/events/EventDispatcher.h"

namespace qv::ebook {

// The reader's state machine: its state and overlay with a one-step history for
// Menu and Back, the first-run tutorials, and the points at which the saved reader
// data is to be saved. Every change goes out as an "updated" event whose value is
// the update key.
class EBookModel : public platform::EventDispatcher {
public:
    static constexpr const char* UPDATED = "updated";
    static constexpr const char* APP_STATE_CHANGED = "app-state-changed";
    static constexpr const char* OVERLAY_STATE_CHANGED = "overlay-state-changed";
    static constexpr const char* SAVE_USER_DATA = "save-user-data";
    static constexpr const char* APP_DISPOSED = "app-disposed";

    // What the model calls on its neighbours; every member may be empty.
    struct Links {
        bool parentMode = false;
        bool standalone = false;
        std::function<void()> startService;
        // The whole saved data as JSON text, for the data service's throttled save.
        std::function<void(const std::string&)> save;
        std::function<void(bool tests)> contentsNext, contentsPrev;
        std::function<void()> indexNext, indexPrev;
        std::function<void()> back;
        std::function<void(bool iconOnly)> keyOpen;
        std::function<void()> keyClose;
    };

    explicit EBookModel(Links links);

    void init();
    void appReady();
    void contentSelect() { setState(std::string(READER_STATE)); }
    void testsContentSelect() { setState("tests"); }
    void indexSelect() { setState(std::string(READER_STATE)); }
    void menuSelect(int index);
    void navTap(const std::string& key, const Json& values = Json::array());
    void searchComplete();
    void show();
    void hide();
    void setZoom(double zoom, bool tests);
    void setScroll(double fraction, bool tests);
    void openCloseKeyboard(bool open);
    void closeOverlay();
    void setOverlay(const std::string& overlay, std::optional<std::string> data = std::nullopt);
    void dispose();

    const std::string& getState() const { return _state; }
    const std::string& getHistory() const { return _history; }
    bool isTestsView() const { return _state == "tests" || _state == "tests-content"; }
    std::string defaultState() const;
    const std::string& getOverlay() const { return _overlay; }
    const std::optional<std::string>& getOverlayData() const { return _overlayData; }
    std::optional<double> getStateData() const;
    double getZoom(bool tests) const;
    double getScroll(bool tests) const;
    Json getHighlights(bool tests) const;
    std::string userDataJSON() const { return _userData ? _userData->toJSON() : "[]"; }
    bool isLaunched() const { return _launched; }
    bool hasUserData() const { return _userData.has_value(); }

    // For the data service and the reader model.
    void setState(std::string state, double progress = 0);
    void setUserData(UserDataEntity entity);
    // Highlights go to the strip they were made on, named by the caller, never to
    // whichever strip happens to be shown when the save is performed.
    void internalSaveUserData(const std::string& text, bool highlights = false, std::optional<bool> tests = {});

private:
    static constexpr std::string_view READER_STATE = "reader";
    void update(const char* key);
    void requestSave();

    Links _links;
    std::string _state = "none";
    std::string _history;
    std::string _overlay = "none";
    std::optional<std::string> _overlayData;
    double _progress = 0;
    std::optional<UserDataEntity> _userData;
    std::map<std::string, std::function<void(const Json&)>> _nav;
    bool _launched = false;
    bool _inited = false;
    bool _disposed = false;
};

} // namespace qv::ebook
