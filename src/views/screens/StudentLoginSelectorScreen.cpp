#include "views/screens/StudentLoginSelectorScreen.h"

#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "constants/Config.h"
#include "platform/text/TextBox.h"
#include "views/AssetContainer.h"

namespace qv {

StudentLoginSelectorScreen::StudentLoginSelectorScreen(std::shared_ptr<AssetContainer> holder)
    : _holder(std::move(holder))
{
}

StudentLoginSelectorScreen::~StudentLoginSelectorScreen() = default;

void StudentLoginSelectorScreen::setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts,
                                         bool newEnrolment)
{
    _renderData = std::move(students);
    _accounts = std::move(accounts);
    _newEnrolment = newEnrolment;
}

std::vector<std::string> StudentLoginSelectorScreen::entryNames() const
{
    std::vector<std::string> names{PARENT_ENTRY};
    for (const auto& student : _renderData)
        if (student)
            names.push_back(student->userName());
    return names;
}

void StudentLoginSelectorScreen::layout()
{
    _laidOut = true;
    if (!_holder)
        return;
    if (auto old = _holder->childByName(LIST_NAME))
        _holder->removeChild(old.get());
    auto list = std::make_shared<platform::Container>();
    list->setName(LIST_NAME);
    auto line = [&](const std::string& name, const std::string& text, double y) {
        auto label = std::make_shared<platform::TextBox>();
        label->setName(name);
        label->setWordWrap(false);
        label->setSelectable(false);
        label->setSize(400, 30);
        label->setText(text);
        label->setY(y);
        list->addChild(label);
    };
    line("welcome", "Welcome to " + Config::PRODUCT_NAME, 0);
    const auto names = entryNames();
    for (size_t i = 0; i < names.size(); ++i)
        line("entry" + std::to_string(i), names[i], 40.0 + 34.0 * static_cast<double>(i));
    _holder->addChild(list);
}

} // namespace qv
