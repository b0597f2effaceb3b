#pragma once

#include <memory>
#include <string>

namespace qv::mail {

class IController;
class MailsModel;
class MailsSoundsModel;

// Every view of the messages module: it reacts to the models' update keys and
// calls the controller; it never changes a model.
class IView {
public:
    virtual ~IView() = default;
    virtual void validate() = 0;
    virtual void update(const std::string& key) = 0;
    virtual double show(double delay = 0) = 0;
    virtual bool isLeaf() const = 0;
    virtual void setModel(std::shared_ptr<MailsModel> model) = 0;
    virtual void setSoundsModel(std::shared_ptr<MailsSoundsModel> model) = 0;
    virtual void setController(std::shared_ptr<IController> controller) = 0;
};

} // namespace qv::mail
