/*
 * Stores the student list, puts a Parent entry in front of it when laid out, and shows the result
 * as a picker in the holder. A tap travels from the picker to eventUnscrollerClick, which records
 * the position and then dispatches one event from the holder, so a listener can read the choice
 * back at once. That position counts the inserted Parent entry. The data has to be set before
 * layout, because the picker's items are built there from the stored list.
 */
#include "views/screens/StudentLoginSelectorScreen.h"

#include "components/PageHeader/StudentPageHeader.h"
#include "components/RuledPaperOnFrame.h"
#include "components/VersionUpdateNotification.h"
#include "components/unscroller/ItemData.h"
#include "components/unscroller/Unscroller2.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"

namespace qv {

namespace {
constexpr const char* PICKER_CLASS = "Unscroller2Asset";
} // namespace

StudentLoginSelectorScreen::StudentLoginSelectorScreen(std::shared_ptr<AssetContainer> holder)
    : _holder(std::move(holder))
{
    assetForm = _holder;
}

StudentLoginSelectorScreen::~StudentLoginSelectorScreen()
{
    // The click handler captures this, so it is removed before the picker is disposed and cannot
    // be called on a panel that is going away.
    if (unscroller) {
        _pickerListeners.clear();
        unscroller->dispose();
    }
}

void StudentLoginSelectorScreen::setData(Students students, std::shared_ptr<StudentSubscriptionData> accounts,
                                         bool newEnrolment)
{
    _renderData = std::move(students);
    _accounts = std::move(accounts);
    _newEnrolment = newEnrolment;
}

std::shared_ptr<StudentSubscription> StudentLoginSelectorScreen::getSelectedData() const
{
    // The size is cast to int so that -1, the value before a tap, is compared as a signed number.
    // With one student laid out the list holds two entries: 0 and 1 pass, 2 gives null.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(_renderData.size()))
        return nullptr;
    return _renderData[static_cast<size_t>(selectedIndex)];
}

std::vector<std::string> StudentLoginSelectorScreen::entryNames() const
{
    std::vector<std::string> names;
    // Layout inserts the Parent entry into _renderData itself, so the name is added here only
    // until then. Two students give three names both before and after layout.
    if (!_laidOut)
        names.push_back(PARENT_ENTRY);
    for (const auto& entry : _renderData)
        if (entry)
            names.push_back(entry->userName());
    return names;
}

std::shared_ptr<PageHeaderUI> StudentLoginSelectorScreen::headerType() { return std::make_shared<StudentPageHeader>(services().online); }

std::shared_ptr<platform::Clip> StudentLoginSelectorScreen::getBody()
{
    std::string error;
    auto body = platform::ClassLibrary::instance().createAs<platform::Clip>(BODY_CLASS, &error);
    if (!body)
        Debug::msg(std::string("StudentLoginSelectorScreen: no design ") + BODY_CLASS + ": " + error);
    return body;
}

void StudentLoginSelectorScreen::showHeader()
{
    if (auto header = pageHeader())
        header->show("Welcome to " + Config::PRODUCT_NAME);
}

std::shared_ptr<StudentSubscription> StudentLoginSelectorScreen::getParentData()
{
    auto parent = std::make_shared<StudentSubscription>();
    parent->nickname = PARENT_ENTRY;
    // The Parent entry is a real object with id -1, so choosing it yields this record from
    // getSelectedData and not null.
    parent->id = -1;
    return parent;
}

std::shared_ptr<Unscroller> StudentLoginSelectorScreen::getScrollerClass(std::shared_ptr<platform::Clip> picker)
{
    return std::make_shared<Unscroller2>(std::move(picker));
}

std::string StudentLoginSelectorScreen::getListItemEvent() const
{
    return std::string(QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN);
}

std::shared_ptr<platform::Clip> StudentLoginSelectorScreen::placePicker(platform::Clip& body)
{
    // The placeholder is found first, while it alone bears the name that the new picker is about
    // to take.
    auto place = body.childByName(PICKER_NAME);
    std::string error;
    auto picker = platform::ClassLibrary::instance().createAs<platform::Clip>(PICKER_CLASS, &error);
    if (!picker) {
        Debug::msg(std::string("StudentLoginSelectorScreen: no design ") + PICKER_CLASS + ": " + error);
        return nullptr;
    }
    picker->setName(PICKER_NAME);
    // The position is copied before the placeholder goes, and it goes before the picker is added,
    // so the body never holds both under one name. Without a placeholder the picker keeps its
    // design's own position.
    if (place) {
        picker->moveTo(place->x(), place->y());
        body.removeChild(place.get());
    }
    body.addChild(picker);
    return picker;
}

void StudentLoginSelectorScreen::layout()
{
    // Set before the early returns, since the Parent entry is inserted even when there is no
    // holder or body, and entryNames relies on the two agreeing.
    _laidOut = true;
    _renderData.insert(_renderData.begin(), getParentData());
    if (!_holder)
        return;
    auto header = headerType();
    auto body = getBody();
    if (!body)
        return;
    headerMC = header;
    bodyMC = body;
    _holder->addChild(body);
    _holder->addChild(header);
    useEffect();
    showHeader();

    backgroundMC = body->childAs<platform::Clip>("mcFrame");
    if (backgroundMC) {
        backgroundColor = std::make_shared<RuledPaperOnFrame>(backgroundMC);
        backgroundColor->dye(Colors::PARENT_PAPER_BACKGROUND);
    }

    std::vector<std::shared_ptr<ItemData>> items;
    // Each item's id is its index in _renderData, which lets the click handler use it directly as
    // selectedIndex. Students Ann and Ben give 0 for Parent, 1 for Ann and 2 for Ben.
    for (size_t i = 0; i < _renderData.size(); ++i)
        items.push_back(std::make_shared<ItemData>(static_cast<int>(i), _renderData[i]->userName()));
    unscrollerAsset = placePicker(*body);
    if (unscrollerAsset) {
        unscroller = getScrollerClass(unscrollerAsset);
        unscroller->setItemData(std::move(items));
        unscroller->setFirstItemColor(Colors::COLORDATA_PARENT_BUTTON);
        _pickerListeners.listen(*unscroller, Unscroller::EVENT_CLICK,
                                [this](platform::Event& e) { eventUnscrollerClick(e); });
        unscroller->init();
    }

    if (auto tag = header->childAs<platform::Clip>("updateAvailable"))
        updateNotifier = std::make_shared<VersionUpdateNotification>(tag);
    HeaderAndBodyScreen::layout();
}

void StudentLoginSelectorScreen::eventUnscrollerClick(platform::Event&)
{
    if (_locked)
        return;
    if (updateNotifier)
        updateNotifier->clear();
    _updateTag.clear();
    if (auto chosen = unscroller ? unscroller->getSelectedData() : nullptr)
        selectedIndex = chosen->id();
    // The local copy keeps the holder alive during the dispatch even if a listener drops this
    // panel. Nothing of the panel is touched afterwards.
    auto keep = _holder;
    if (keep)
        keep->dispatch(getListItemEvent());
}

void StudentLoginSelectorScreen::lock(bool flag)
{
    // Kept even when there is no picker yet, because the click handler checks it as well.
    _locked = flag;
    if (unscroller)
        unscroller->enable(!flag);
}

void StudentLoginSelectorScreen::setUpdateTag(const std::string& frame)
{
    // The text is stored as given, even before a notifier exists. Anything but the two known
    // frames clears the notice.
    _updateTag = frame;
    if (!updateNotifier)
        return;
    if (frame == "available")
        updateNotifier->showTagAvailable();
    else if (frame == "required")
        updateNotifier->showTagRequired();
    else
        updateNotifier->clear();
}

} // namespace qv
