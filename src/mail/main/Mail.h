#pragma once

#include <memory>
#include <optional>
#include <string>

#include "components/ui/UIAbstract.h"
#include "mail/main/MailConfig.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv::platform {
class Shape;
}

namespace qv::mail {

class Content;
class IController;
class LoadScreen;
class MailDialog;
struct MailFactories;
class MailsModel;
class MailsSoundsModel;
class Messages;
class Sounds;

// The mailbox module's facade, the only object a host touches: it builds the
// module from one settings object, turns the host's calls into actions, fits
// the module to the stage and reports progress through the host's handlers.
class Mail : public UIAbstract {
public:
    explicit Mail(const Json& settings = Json::object(), MailHandlers handlers = {});
    explicit Mail(MailConfig config);
    ~Mail() override;

    // The factories the module builds with, filled by the messages module;
    // while it is empty the facade builds nothing.
    static Seam<MailFactories>& factories();

    // Once, after delay seconds: the first launch.
    void launch(double delay = 0);
    void setMailData(const Json& data);
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void dispose() override;
    void resize(double width, double height, double scale);
    void resizeNow();
    void inboxAction();
    void storageAction();
    bool isStartPage() const;
    std::string getState() const;
    void enable();
    void disable();
    void shade();
    void unshade();
    void mute(bool flag);
    // The size setting's, whatever is drawn.
    double nominalWidth() const { return _config.size().width; }
    double nominalHeight() const { return _config.size().height; }
    // Demonstration input, made on the device.
    static Json generateMails(int count, std::optional<std::string> status = std::nullopt);

    const std::shared_ptr<MailsModel>& model() const { return _model; }
    const std::shared_ptr<Messages>& messages() const { return _messages; }
    const std::shared_ptr<MailDialog>& dialog() const { return _dialog; }
    const std::shared_ptr<platform::Shape>& overlay() const { return _overlay; }
    // Standalone only; null when hosted.
    const std::shared_ptr<LoadScreen>& loadScreen() const { return _loadScreen; }
    const MailConfig& config() const { return _config; }

protected:
    void init() override;
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;
    void showHandler() override;
    void hideHandler() override;

private:
    void action(std::string_view key, const std::vector<std::any>& args = {});
    void heard(const std::string& key);
    void fit();
    void cancel(platform::RunLoop::TimerId& timer);

    MailConfig _config;
    std::shared_ptr<MailsModel> _model;
    std::shared_ptr<MailsSoundsModel> _sounds;
    std::shared_ptr<IController> _controller;
    std::shared_ptr<platform::DisplayItem> _background;
    std::shared_ptr<Content> _content;
    std::shared_ptr<Messages> _messages;
    std::shared_ptr<MailDialog> _dialog;
    std::shared_ptr<Sounds> _soundsView;
    std::shared_ptr<LoadScreen> _loadScreen;
    std::shared_ptr<platform::Shape> _overlay;
    platform::RunLoop::TimerId _launchTimer = 0;
    platform::RunLoop::TimerId _disposeTimer = 0;
    bool _launched = false;
    bool _fitOnStage = false;
    platform::ListenerScope _modelListener; // the facade's own, ahead of the views
};

} // namespace qv::mail
