#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ebook/controller/IController.h"
#include "platform/core/LifeToken.h"

namespace qv {
class PopupManager;
}

namespace qv::ebook {

class ModelsKeeper;

// The reader's one controller: each action key maps to calls on the models;
// navigation taps play the tap sound, and embedded in the application the
// print choice and the tutorial offer go through the application's alerts.
class EBookController : public IController {
public:
    using PopupsSource = std::function<std::shared_ptr<PopupManager>()>;

    // popups: the application's popup manager the alerts' buttons close.
    EBookController(ModelsKeeper* models, bool standalone, PopupsSource popups = {});
    ~EBookController() override;

    void setPrintTaskGenerator(PrintTaskGenerator generator) override { _printTaskGenerator = std::move(generator); }
    void action(std::string_view key, const Json& args = Json::array()) override;
    void print(std::shared_ptr<PrintTaskVO> task) override;
    bool isDisposed() const { return _disposed; }

private:
    void playSound();
    void navTap(const Json& args);
    void bookSearch(const Json& args);
    void printChoice();
    void tutorialOffer();
    std::shared_ptr<PopupManager> popups() const;
    void removePopup() const;

    ModelsKeeper* _models;
    bool _standalone;
    PopupsSource _popups;
    PrintTaskGenerator _printTaskGenerator;
    std::map<std::string, std::function<void(const Json&)>, std::less<>> _hash;
    bool _disposed = false;
    LifeToken _life;
};

} // namespace qv::ebook
