/*
 * Builds the mailbox page in two stages and keeps it in step with the model. Init makes the
 * background, notices and sort headers; the panes and lists follow in build, once the model
 * reports INITIALIZED. After that, update turns model keys into visible panes, sort arrows and row
 * changes, while taps on rows and headers leave as actions. Both lists work as a pair: readiness
 * and the refresh after a sort wait until the two are done. Enable and disable calls that come
 * before the panes exist are remembered for build.
 */
#include "mail/view/Messages.h"

#include "components/ui/DataEvent.h"
#include "components/ui/Scroller.h"
#include "components/ui/ScrollerConfig.h"
#include "components/ui/UIEvent.h"
#include "mail/constants/ActionsKeys.h"
#include "mail/constants/AppStates.h"
#include "mail/constants/SortingTypes.h"
#include "mail/constants/UIKeys.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/model/MailsModel.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailsList.h"
#include "mail/ui/NoMails.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/interfaces/IMessagesData.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

namespace qv::mail {

Messages::Messages(MessagesConfig config, const UIFactory& widgets, const DataFactory& records)
    : _config(std::move(config)), _widgets(widgets), _records(records)
{
}

Messages::~Messages() = default;

void Messages::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _page = _widgets.getMessagesBack();
    // This shape is never put on the page. It keeps the page's unscaled size, measured before
    // notices and panes are added, so that resize can start from the same numbers every time.
    _fitArea = std::make_shared<platform::Shape>();
    const auto pageBounds = _page->bounds(_page.get());
    _fitArea->drawing().beginFill(0, 0);
    _fitArea->drawing().drawRect(0, 0, pageBounds.width, pageBounds.height);
    resize(_config.stageSize);
    addChild(_page);
    _blockIcon = _widgets.getBlockIcon();
    _emptyIcon = _widgets.getEmptyIcon();
    _page->addChild(_blockIcon);
    _page->addChild(_emptyIcon);
    struct Header {
        const char* hit;
        const char* arrow;
        std::string_view descend, ascend, first;
    };
    const Header headers[] = {
        {"senderSort", "senderSortArrow", SortingTypes::BY_SENDER_DESCEND, SortingTypes::BY_SENDER_ASCEND,
         SortingTypes::BY_SENDER_ASCEND},
        {"subjectSort", "subjectSortArrow", SortingTypes::BY_SUBJECT_DESCEND, SortingTypes::BY_SUBJECT_ASCEND,
         SortingTypes::BY_SUBJECT_ASCEND},
        {"dateSort", "dateSortArrow", SortingTypes::BY_DATE_DESCEND, SortingTypes::BY_DATE_ASCEND,
         SortingTypes::BY_DATE_DESCEND},
    };
    std::vector<std::shared_ptr<SortingEntity>> made;
    for (const auto& h : headers) {
        auto hit = _page->childByName(h.hit);
        auto arrow = _page->childAs<platform::Clip>(h.arrow);
        // A page that lacks the hit area or the arrow loses just that header; the others still
        // work.
        if (!hit || !arrow)
            continue;
        made.push_back(_records.getSortingEntity(hit, arrow, std::string(h.descend), std::string(h.ascend),
                                                _config.inboxSorting, std::string(h.first)));
    }
    _sorting = _records.getSortingsEntity(std::move(made));
    _listeners.listen(*_sorting, DataEvent::SORING_CHANGED,
        [this](platform::Event&) {
            // Until the lists exist a tap still turns the header but sends no action.
            if (!_inboxList)
                return;
            action(ActionsKeys::CHANGE_SORTING, {_sorting->sorting().value_or(std::string(SortingTypes::NONE))});
        });
    raiseCovers();
}

// Adding a child again brings it to the front. Build repeats this after it adds the panes, which
// would otherwise cover the shadow and the rings.
void Messages::raiseCovers()
{
    for (const char* name : {"headerShadow", "rings"})
        if (auto cover = _page->childByName(name))
            _page->addChild(cover);
}

void Messages::resize(const platform::Rect& area)
{
    // Kept even when the page isn't built yet, because init applies the stored area.
    _config.stageSize = area;
    if (!_page || !_fitArea)
        return;
    const double w = _fitArea->width(), h = _fitArea->height();
    if (w <= 0 || h <= 0)
        return;
    // Fits the width first and falls back to the height if the result is too tall. A page of 1000
    // by 800 in an area of 960 by 550 without padding gets 0.96, but 800 * 0.96 = 768 exceeds 550,
    // so the scale becomes 550 / 800 = 0.6875.
    double scale = (area.width - 2 * _config.paddingX) / w;
    if (h * scale > area.height - 2 * _config.paddingY)
        scale = (area.height - 2 * _config.paddingY) / h;
    _page->setScale(scale);
    // Half the scaled height is added because the page is placed by its centre; in the example
    // above y is 275 + 10 = 285 below the top of the area.
    _page->moveTo(area.x + area.width / 2 + _config.offsetX, area.y + h * scale / 2 + 10);
}

std::shared_ptr<Scroller> Messages::makePane()
{
    Json settings = {{"masked", true},        {"direction", "vertical"}, {"width", PANE_WIDTH},
                     {"height", PANE_HEIGHT}, {"vScrollOffset", {{"x", 21}, {"y", 11}}},
                     {"zoomable", false},     {"gap", 0},               {"dragFPS", 24},
                     {"autoStart", false},    {"innerVScroll", false},  {"weakHitCheck", true}};
    return _widgets.getScroller(_records.getScrollerConfig(settings));
}

void Messages::wire(const std::shared_ptr<Scroller>& pane, const std::shared_ptr<MailsList>& list, bool storage)
{
    // The handlers hold raw pointers, which is why dispose clears the listeners before it touches
    // lists or panes.
    Scroller* p = pane.get();
    MailsList* l = list.get();
    _listeners.listen(*pane, UIEvent::SCROLLED,
        [p, l](platform::Event&) {
            l->updateContent();
            // Rows go dead only while a drag has really scrolled the pane; a press that hasn't
            // moved it can still become a tap.
            l->setEnabled(!p->isDragging() || !p->isScrolled());
        });
    // The last scroll event may have left the list disabled, so the release turns it on again.
    _listeners.listen(*pane, UIEvent::RELEASED, [l](platform::Event&) { l->setEnabled(true); });
    _listeners.listen(*pane, UIEvent::SCROLL_CLICK, [this](platform::Event&) { action(ActionsKeys::NAVIGATION_TAP); });
    _listeners.listen(*list, UIEvent::LIST_CLICK,
        [this, p, storage](platform::Event& e) {
            // A touch that scrolled the pane opens nothing.
            if (p->isScrolled())
                return;
            auto* selection = static_cast<UIEvent&>(e).dataAs<ListSelectVO>();
            // The storage flag tells the controller which of the two lists the selection belongs
            // to.
            if (selection)
                action(ActionsKeys::LIST_ITEM_SELECT, {std::string(UIKeys::LIST_ITEM), *selection, storage});
        });
    _listeners.listen(*list, UIEvent::CREATION_COMPLETE, [this](platform::Event&) { listsReady(); });
}

void Messages::build()
{
    if (_pageBuilt)
        return;
    // Set before any early return, so a second INITIALIZED state never builds again.
    _pageBuilt = true;
    // A blocked page has no lists to wait for and reports ready at once.
    if (_config.blocked) {
        action(ActionsKeys::APP_READY);
        return;
    }
    _inboxPane = makePane();
    _storagePane = makePane();
    // Each pane is centred on the page origin with a small shift: one of 1740 by 710 lands at
    // -895,-347. Both start disabled, and updateState later enables the one that matches the
    // state.
    for (auto* pane : {&_inboxPane, &_storagePane}) {
        (*pane)->validate();
        (*pane)->moveTo(-(*pane)->width() / 2 - 25, -(*pane)->height() / 2 + 8);
        (*pane)->setShift(70);
        (*pane)->enable(false);
        _page->addChild(*pane);
    }
    raiseCovers();
    auto store = _model->mailsEntity();
    // Without a store the panes exist but the lists don't, so other methods test the two
    // separately.
    if (!store)
        return;
    Json settings = {{"area", {{"x", 0}, {"y", 0}, {"width", PANE_WIDTH}, {"height", PANE_HEIGHT}}}, {"gap", ROW_GAP}};
    auto makeRow = [&widgets = _widgets] { return widgets.getMailItem(); };
    _inboxList = _widgets.getMailsList(_records.getMailsListConfig(settings, store, makeRow));
    // The same settings serve again; the inbox configuration was already made without this flag.
    settings["archive"] = true;
    _storageList = _widgets.getMailsList(_records.getMailsListConfig(settings, store, makeRow));
    wire(_inboxPane, _inboxList, false);
    wire(_storagePane, _storageList, true);
    // Both lists are created and wired before either is validated. A list may report completion
    // during validate, and listsReady needs both pointers by then.
    _storageList->validate();
    _inboxList->validate();
    updateState();
    if (_pendingEnable)
        enable();
    else if (_pendingDisable)
        disable();
    _pendingEnable = _pendingDisable = false;
}

void Messages::listsReady()
{
    // Each list's completion calls this, and the one that finishes last gets through. _ready keeps
    // APP_READY from being sent twice.
    if (_ready || !_inboxList || !_storageList || !_inboxList->created() || !_storageList->created())
        return;
    _ready = true;
    _inboxPane->setContent(_inboxList);
    _storagePane->setContent(_storageList);
    action(ActionsKeys::APP_READY);
}

void Messages::updateState()
{
    if (!_model || !_page)
        return;
    const std::string& state = _model->getState();
    if (state == AppStates::BLOCKED)
        _blockIcon->show();
    else
        _blockIcon->hide();
    if (state == AppStates::INBOX_EMPTY || state == AppStates::ARCHIVED_EMPTY)
        _emptyIcon->show();
    else
        _emptyIcon->hide();
    if (_inboxPane) {
        // A pane shows and scrolls only in its own state. In INBOX_EMPTY both panes are hidden and
        // the empty notice takes their place.
        _inboxPane->setVisible(state == AppStates::INBOX);
        _inboxPane->enable(state == AppStates::INBOX);
    }
    if (_storagePane) {
        _storagePane->setVisible(state == AppStates::ARCHIVED);
        _storagePane->enable(state == AppStates::ARCHIVED);
    }
    // Each list has its own sorting, so a switch between inbox and archive also switches the
    // header arrows.
    auto store = _model->mailsEntity();
    if (store && (state == AppStates::INBOX || state == AppStates::INBOX_EMPTY))
        _sorting->setSorting(store->getInboxSorting());
    else if (store && (state == AppStates::ARCHIVED || state == AppStates::ARCHIVED_EMPTY))
        _sorting->setSorting(store->getArchiveSorting());
}

void Messages::reSorted()
{
    // Called after each list's sort; the first call finds the other list unfinished and leaves the
    // refresh to the second.
    if (!_inboxList || !_storageList || !_inboxList->isResorted() || !_storageList->isResorted())
        return;
    // The lists are refreshed before the panes, so the panes update against rows already in their
    // new order.
    _inboxList->updateContent();
    _storageList->updateContent();
    _inboxPane->updateContent();
    _storagePane->updateContent();
}

void Messages::update(std::string_view key)
{
    if (!_built || _disposed || !_model)
        return;
    using K = ActionsKeys;
    const std::string& state = _model->getState();
    if (key == K::APP_DISPOSED) {
        dispose();
    } else if (key == K::APP_STATE_CHANGED) {
        if (state == AppStates::INITIALIZING || state == AppStates::PENDING_DATA) {
            show();
        } else if (state == AppStates::BLOCKED) {
            show();
            updateState();
        } else if (state == AppStates::INITIALIZED) {
            show();
            build();
        } else {
            updateState();
        }
    } else if (key == K::OVERLAY_STATE_CHANGED) {
        // While a message is open nothing beneath it takes a tap.
        const bool open = _model->getOverlay() != AppStates::NONE;
        // Closing the message must not wake the hidden pane, so only a visible one is enabled
        // again.
        for (auto* pane : {&_inboxPane, &_storagePane})
            if (*pane)
                (*pane)->enable(!open && (*pane)->visible());
        for (auto* list : {&_inboxList, &_storageList})
            if (*list)
                (*list)->setEnabled(!open);
        if (_sorting)
            for (auto& header : _sorting->headers())
                if (header->hit())
                    header->hit()->setMouseEnabled(!open);
    } else if (key == K::MAIL_READ) {
        // Any state other than INBOX looks in the storage list. Only the row of the read message
        // is updated, with no new sort.
        auto& list = state == AppStates::INBOX ? _inboxList : _storageList;
        if (list && _model->getStateData())
            if (auto m = list->getMailByID(*_model->getStateData()))
                m->updateStatus();
    } else if (key == K::ARCHIVE_CHANGED || key == K::INBOX_CHANGED || key == K::MAILS_SORTED) {
        // Both lists sort again whichever one changed, because reSorted waits for the two of them.
        if (_inboxList && _storageList) {
            _inboxList->reSort([this] { reSorted(); });
            _storageList->reSort([this] { reSorted(); });
        }
    }
}

void Messages::enable()
{
    // Before the panes exist the wish is only noted. Each call clears the opposite flag, so the
    // last one wins when build applies it.
    if (!_inboxPane) {
        _pendingEnable = true;
        _pendingDisable = false;
        return;
    }
    _pendingEnable = _pendingDisable = false;
    for (auto* pane : {&_inboxPane, &_storagePane})
        (*pane)->enable((*pane)->visible());
    for (auto* list : {&_inboxList, &_storageList})
        if (*list)
            (*list)->setEnabled(true);
}

void Messages::disable()
{
    if (!_inboxPane) {
        _pendingDisable = true;
        _pendingEnable = false;
        return;
    }
    _pendingEnable = _pendingDisable = false;
    for (auto* pane : {&_inboxPane, &_storagePane})
        (*pane)->enable(false);
    // The lists are checked one by one, since panes can exist without them.
    for (auto* list : {&_inboxList, &_storageList})
        if (*list)
            (*list)->setEnabled(false);
}

void Messages::dispose()
{
    if (_disposed)
        return;
    _listeners.clear();
    for (auto* list : {&_inboxList, &_storageList})
        if (*list)
            (*list)->dispose();
    for (auto* pane : {&_inboxPane, &_storagePane})
        if (*pane)
            (*pane)->dispose();
    // Null if the view is disposed before init.
    if (_sorting)
        _sorting->dispose();
    ViewAbstract::dispose();
}

} // namespace qv::mail
