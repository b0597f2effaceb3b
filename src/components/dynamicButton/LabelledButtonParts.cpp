#include "components/dynamicButton/LabelledButtonParts.h"

#include <stdexcept>
#include <string>

namespace qv::labelledbutton {

namespace {

[[noreturn]] void missing(std::string_view name, const char* kind)
{
    throw std::logic_error("labelled button design: no " + std::string(kind) + " child \"" + std::string(name) +
                           "\"");
}

} // namespace

std::shared_ptr<platform::Clip> requiredClip(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childAs<platform::Clip>(name);
    if (!child)
        missing(name, "clip");
    return child;
}

std::shared_ptr<platform::DisplayItem> requiredItem(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childByName(name);
    if (!child)
        missing(name, "display");
    return child;
}

std::shared_ptr<platform::TextBox> requiredText(const platform::Clip& clip, std::string_view name)
{
    auto child = clip.childAs<platform::TextBox>(name);
    if (!child)
        missing(name, "text");
    return child;
}

std::shared_ptr<platform::Clip> optionalClip(const platform::Clip& clip, std::string_view name)
{
    return clip.childAs<platform::Clip>(name);
}

void setEnabledFlag(platform::DisplayItem& item, bool on)
{
    if (auto* clip = dynamic_cast<platform::Clip*>(&item))
        clip->setEnabled(on);
    else
        item.setMouseEnabled(on);
}

void showFrame(platform::DisplayItem* item, int frame)
{
    if (auto* clip = dynamic_cast<platform::Clip*>(item))
        clip->gotoAndStop(frame);
}

} // namespace qv::labelledbutton
