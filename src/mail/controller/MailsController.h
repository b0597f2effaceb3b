#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mail/controller/interfaces/IController.h"

namespace qv::mail {

class MailsModel;
class MailsSoundsModel;

// Turns each action key of the module's views into one model call.
class MailsController : public IController {
public:
    MailsController(std::shared_ptr<MailsModel> model, std::shared_ptr<MailsSoundsModel> sounds);

    // Nothing once disposed, nothing for a key without an entry.
    void action(std::string_view key, const std::vector<std::any>& args = {}) override;
    bool isDisposed() const { return _disposed; }

private:
    using Handler = std::function<void(const std::vector<std::any>&)>;

    std::shared_ptr<MailsModel> _model;
    std::shared_ptr<MailsSoundsModel> _sounds;
    std::map<std::string, Handler, std::less<>> _handlers;
    bool _disposed = false;
};

} // namespace qv::mail
