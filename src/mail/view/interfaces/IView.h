#pragma once

#include <string_view>

namespace qv::mail {

class IController;
class MailsModel;
class MailsSoundsModel;

// Every view of the messages module: it reacts to the models' update keys and
// calls the controller; it never changes a model. The models and the
// controller belong to the module's facade; a view only holds them.
class IView {
public:
    virtual ~IView() = default;
    virtual void validate() = 0;
    virtual void update(std::string_view key) = 0;
    virtual double show(double delay = 0) = 0;
    virtual bool isLeaf() const = 0;
    virtual void setModel(MailsModel* model) = 0;
    virtual void setSoundsModel(MailsSoundsModel* model) = 0;
    virtual void setController(IController* controller) = 0;
};

} // namespace qv::mail
