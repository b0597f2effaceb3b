#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class DynamicButton2;
class LabeledCheckBox;

// The last page of the first-run wizard: a few pages of text, the permission
// to download, the choice whether downloads may use mobile data, then the
// request to start the first downloads. It sends events and decides no
// setting itself.
class AppSetupForm : public HeaderAndBodyScreen {
public:
    AppSetupForm(std::shared_ptr<AssetContainer> holder, bool hasData, bool isWifi);
    ~AppSetupForm() override;

    void layout() override;
    void tryAgainWithWifi(bool isWifiNow);
    // The download-size text for the course code.
    static std::string downloadSizeText(const std::string& courseCode);

    int step() const { return _step; }
    std::string text() const;
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<LabeledCheckBox>& acceptBox() const { return _accept; }
    const std::shared_ptr<platform::Clip>& acceptClip() const { return _acceptClip; }
    const std::shared_ptr<DynamicButton2>& downloadButton() const { return _download; }
    const std::shared_ptr<DynamicButton2>& doNotDownloadButton() const { return _doNotDownload; }

private:
    void nextHandler();
    void setText(const std::string& text, double size = 28);
    void send(std::string_view name);
    void showChoices(bool show);
    void removeCheckbox();
    void chooseDownload();
    void chooseDoNotDownload();

    std::shared_ptr<AssetContainer> _holder;
    bool _hasDataConnection = false;
    bool _isWifiConnection = false;
    int _step = 0;
    std::shared_ptr<platform::TextBox> _content;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<LabeledCheckBox> _accept;
    std::shared_ptr<platform::Clip> _acceptClip;
    std::shared_ptr<DynamicButton2> _download;
    std::shared_ptr<DynamicButton2> _doNotDownload;
    std::vector<std::shared_ptr<DynamicButton2>> _retired;
    platform::ListenerScope _acceptListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
