#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/InfoBubbleConfig.h"

namespace qv::platform {
class Container;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// A stretchable speech bubble with a one-line label; it extends up and to the
// left of its anchor. Show and hide fade its opacity only.
class InfoBubble : public UIAbstract {
public:
    explicit InfoBubble(const InfoBubbleConfig& config);
    ~InfoBubble() override;
    int id() const { return _id; }
    std::string toString() const { return "[InfoBubble id=" + std::to_string(_id) + "]"; }

    void setLabel(const std::string& value);
    const std::string& label() const { return _label; }
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    // Offset positions: x and y add the offset once, move adds it twice.
    void setBubbleX(double x);
    void setBubbleY(double y);
    void move(double x, double y) override;
    void reset();
    void dispose() override;
    bool isShown() const { return _shown; }
    double backWidth() const;
    const std::shared_ptr<platform::Container>& back() const { return _back; }
    const std::shared_ptr<platform::Container>& labelClip() const { return _labelClip; }

protected:
    void init() override;

private:
    void redraw();
    void restartIdle();
    void fade(double to, double time, double delay);

    static int _counter;
    int _id;
    InfoBubbleConfig _config;
    bool _shown = false;
    std::string _label;
    std::shared_ptr<platform::Container> _back;
    std::shared_ptr<platform::Container> _labelClip;
    std::shared_ptr<platform::TextBox> _txt;
    platform::RunLoop::TimerId _idleTimer = 0;
};

} // namespace qv::ebook
