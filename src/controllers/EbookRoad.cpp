#include "controllers/EbookRoad.h"

#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/ControllerRoads.h"
#include "controllers/PdfPages.h"
#include "controllers/QVController.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/main/Ebook4View.h"
#include "events/EventExtended.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/AlertHtml.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/AnswerKeyBookView.h"
#include "views/QVView.h"
#include "views/screens/gradebook/PDFUtil.h"

namespace qv {

using E = QVEvents;
using M = UIMessages;

namespace {
std::shared_ptr<StudentSubscription> student(QVController& c)
{
    auto* model = c.model();
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    return accounts ? accounts->loggedInStudent() : nullptr;
}
} // namespace

const EventTable<EbookRoad> EbookRoad::EVENTS = {
    {E::EVENT_VIEW_PARENT_EBOOK, &EbookRoad::onParentEbook},
    {E::EVENT_VIEW_EBOOK_CREATION_COMPLETE, &EbookRoad::onCreationComplete},
    {E::EVENT_VIEW_EBOOK_SAVE_DATA, &EbookRoad::onSaveData},
    {E::EVENT_VIEW_EBOOK_BACK, &EbookRoad::onBack},
    {E::EVENT_PRINT_CREATING_EBOOK_PDF, &EbookRoad::onPdf},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_BOOK, &EbookRoad::onAnswerKey},
    {E::EVENT_VIEW_ANSWER_KEY_BOOK_CREATION_COMPLETE, &EbookRoad::onAnswerKeyCreated},
    {E::EVENT_VIEW_ANSWER_KEY_BOOK_BACK, &EbookRoad::onAnswerKeyBack},
    // Heard by the screen itself.
    {E::EVENT_VIEW_EBOOK_LAUNCHED},
};

const EventTable<EbookRoad> EbookRoad::HANDED_OVER = {
    {E::EVENT_VIEW_MMENU_EBOOK, &EbookRoad::onOpen},
};

void EbookRoad::install() { ControllerRoads::road(ControllerRoads::Road::Ebook).fill(std::make_shared<EbookRoad>()); }

void EbookRoad::handleEvent(QVController& controller, std::string_view event, platform::Event& e)
{
    if (!runRow(*this, EVENTS, event, controller, e))
        runRow(*this, HANDED_OVER, event, controller, e);
}

std::shared_ptr<Ebook4View> EbookRoad::screen(QVController& c)
{
    auto* view = c.view();
    return view ? std::dynamic_pointer_cast<Ebook4View>(view->viewNavigator()->activeScreenShared()) : nullptr;
}

void EbookRoad::onOpen(QVController& c, platform::Event&) { startEbookView(c); }

void EbookRoad::onParentEbook(QVController& c, platform::Event&)
{
    // The parent's way in is a page of the parent area.
    if (c.view()->isParentMenuView())
        startEbookView(c);
}

void EbookRoad::startEbookView(QVController& c)
{
    c.view()->addPopupLoadingAnimation();
    platform::RunLoop::current().setTimeout(OPEN_DELAY_MS, _life.guard([this, &c] {
        c.view()->addView<Ebook4View>();
        _pdfListening = true;
    }));
}

Json EbookRoad::parentData(const std::string& stored)
{
    Json data = ebook::DataFactory::readStored(stored);
    // The template stands for no data: the component starts from fresh records.
    return data == ebook::DataFactory::getUserDataTemplate() ? Json::array() : data;
}

void EbookRoad::onCreationComplete(QVController& c, platform::Event&)
{
    if (!screen(c))
        return;
    auto* model = c.model();
    if (auto s = student(c)) {
        model->loadEBook(std::to_string(s->id), _life.guard([this, &c](const Json* data) {
            // No row, or one that cannot be read: the book opens with its defaults.
            gotEbookData(c, data && data->is_array() ? *data : Json::array());
        }));
        return;
    }
    model->getKey(EBOOK_DATA, _life.guard([this, &c](const std::string& value) { gotEbookData(c, parentData(value)); }));
}

void EbookRoad::gotEbookData(QVController& c, const Json& data)
{
    c.view()->removePopupLoadingAnimation();
    if (auto s = screen(c))
        s->init(data, student(c) == nullptr);
}

void EbookRoad::onSaveData(QVController& c, platform::Event& e)
{
    auto* extended = dynamic_cast<EventExtended*>(&e);
    auto s = screen(c);
    std::shared_ptr<Json> data = s ? s->getRawData() : nullptr;
    if (!data && extended)
        data = extended->data;
    if (!data || !data->is_array())
        return;
    auto* model = c.model();
    if (auto st = student(c)) {
        model->saveEBook(std::to_string(st->id), *data);
        return;
    }
    // Stored as it stands: the key-value store binds its values.
    model->setKey(EBOOK_DATA, data->dump());
}

void EbookRoad::onBack(QVController& c, platform::Event&)
{
    if (!screen(c))
        return;
    _pdfListening = false;
    c.view()->addPopupLoadingAnimation();
    std::weak_ptr<Ebook4View> leaving = screen(c);
    platform::RunLoop::current().setTimeout(BACK_DELAY_MS, _life.guard([&c, leaving] {
        c.view()->removePopupLoadingAnimation();
        auto s = screen(c);
        if (!s || s != leaving.lock())
            return;
        s->dispose();
        c.setReturningFromEBook(student(c) == nullptr);
        c.view()->removeCurrentView();
    }));
}

void EbookRoad::onPdf(QVController& c, platform::Event&)
{
    if (!_pdfListening)
        return;
    PopupDialog::Parameters p;
    p.label1 = std::string(M::BUTTON_OK);
    p.callback1 = _life.guard([this, &c](platform::Event&) { startPDFPages(c); });
    p.label2 = std::string(M::BUTTON_CANCEL);
    p.callback2 = _life.guard([&c](platform::Event&) {
        c.view()->getPopupManager()->removePopup();
        PDFUtil::getInstance().cancelPDF();
    });
    c.view()->addDialogMessage(AlertHtml::escape(M::DIALOG_PRINT_PDF), true, p);
}

void EbookRoad::onAnswerKey(QVController& c, platform::Event&) { c.view()->addView<AnswerKeyBookView>(); }

void EbookRoad::onAnswerKeyCreated(QVController& c, platform::Event&)
{
    // The screen tells of its creation while it is still being pushed.
    platform::RunLoop::current().post(_life.guard([this, &c] {
        auto screen = c.view()->activeViewAs<AnswerKeyBookView>();
        if (!screen)
            return;
        screen->init(Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
        // Its prints on a device without a print service go through the PDF dialog.
        _pdfListening = true;
    }));
}

void EbookRoad::onAnswerKeyBack(QVController& c, platform::Event&)
{
    auto screen = c.view()->activeViewAs<AnswerKeyBookView>();
    if (!screen)
        return;
    _pdfListening = false;
    c.view()->removeCurrentView();
    platform::RunLoop::current().setTimeout(ANSWER_KEY_DISPOSE_MS, _life.guard([screen] { screen->dispose(); }));
}

void EbookRoad::startPDFPages(QVController& c) { PdfPages::start(c, this, _life.watch()); }

} // namespace qv
