#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "components/component/IController.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

class PrintTaskVO;

// How every view of the reader holds the controller: one action by key, with
// its arguments as a Json list; a key without a handler does nothing.
class IController : public component::IController<Json> {
public:
    using PrintTaskGenerator = std::function<std::shared_ptr<PrintTaskVO>(bool full)>;
    virtual void setPrintTaskGenerator(PrintTaskGenerator generator) = 0;
    void action(std::string_view key, const Json& args = Json::array()) override = 0;
    // For the one argument that is no value: the print task the controller hands on.
    virtual void print(std::shared_ptr<PrintTaskVO> task) = 0;
};

} // namespace qv::ebook
