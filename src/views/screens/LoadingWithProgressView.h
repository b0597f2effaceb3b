#pragma once

#include <memory>
#include <string>

#include "views/base/QVScreenView.h"

namespace qv::platform {
class ClassLibrary;
class Container;
class LayoutGroup;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

// The half-transparent black layer with a spinning loading icon and one line
// of text that the lesson screen lays over itself while a lesson's movie
// loads from the content host. It is an element of the lesson screen's
// loading container, never pushed on the navigator; the back key is left to
// the navigator.
class LoadingWithProgressView : public QVScreenView {
public:
    static constexpr double LAYER_WIDTH = 960;
    static constexpr double LAYER_HEIGHT = 550;
    static constexpr double LAYER_ALPHA = 0.5;
    static constexpr const char* ICON_CLASS = "loading_icon_spinner";

    explicit LoadingWithProgressView(const platform::ClassLibrary* classes = nullptr);
    ~LoadingWithProgressView() override;

    void updateLoadingMessage(const std::string& text);

    platform::Shape& backgroundLayer() const { return *_background; }
    platform::LayoutGroup& outerGroup() const { return *_outer; }
    platform::LayoutGroup& animationArea() const { return *_animationArea; }
    platform::Container& loadingIcon() const { return *_loadingIcon; }
    platform::TextBox& loadingMessage() const { return *_loadingMessage; }

private:
    void centre();

    std::shared_ptr<platform::Shape> _background;
    std::shared_ptr<platform::LayoutGroup> _outer;
    std::shared_ptr<platform::LayoutGroup> _animationArea;
    std::shared_ptr<platform::Container> _loadingIcon;
    std::shared_ptr<platform::TextBox> _loadingMessage;
};

} // namespace qv
