#include "controllers/EbookRoad.h"

#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/GuardedDialog.h"
#include "controllers/PdfPages.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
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
#include "views/base/PDFUtil.h"

namespace qv {

using E = QVEvents;
using M = UIMessages;

namespace {
std::shared_ptr<StudentSubscription> student(IControllerSteps& c)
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

EbookRoad::EbookRoad(RoadContext& roads) : _controller(roads.steps()) {}

EbookRoad::~EbookRoad() { _life.end(); }

std::shared_ptr<Ebook4View> EbookRoad::screen() const
{
    auto* view = _controller.view();
    return view ? view->activeViewAs<Ebook4View>() : nullptr;
}

void EbookRoad::onOpen(platform::Event&) { startEbookView(); }

void EbookRoad::onParentEbook(platform::Event&)
{
    // The parent's way in is a page of the parent area.
    if (_controller.view()->isParentMenuView())
        startEbookView();
}

void EbookRoad::startEbookView()
{
    _controller.roads().alerts().loading(true);
    platform::RunLoop::current().setTimeout(OPEN_DELAY_MS, _life.guard([this] {
        auto* view = _controller.view();
        view->getViewNavigator().pushScreen(std::make_shared<Ebook4View>(*view));
        _pdfListening = true;
    }));
}

Json EbookRoad::parentData(const std::string& stored)
{
    Json data = ebook::DataFactory::readStored(stored);
    // The template stands for no data: the component starts from fresh records.
    return data == ebook::DataFactory::getUserDataTemplate() ? Json::array() : data;
}

void EbookRoad::onCreationComplete(platform::Event&)
{
    if (!screen())
        return;
    auto* model = _controller.model();
    if (auto s = student(_controller)) {
        model->loadEBook(std::to_string(s->id), _life.guard([this](const Json* data) {
            // No row, or one that cannot be read: the book opens with its defaults.
            gotEbookData(data && data->is_array() ? *data : Json::array());
        }));
        return;
    }
    model->getKey(EBOOK_DATA, _life.guard([this](const std::string& value) { gotEbookData(parentData(value)); }));
}

void EbookRoad::gotEbookData(const Json& data)
{
    _controller.roads().alerts().loading(false);
    if (auto s = screen())
        s->init(data, student(_controller) == nullptr);
}

void EbookRoad::onSaveData(platform::Event& e)
{
    auto* extended = dynamic_cast<EventExtended*>(&e);
    auto s = screen();
    std::shared_ptr<Json> data = s ? s->getRawData() : nullptr;
    if (!data && extended)
        data = extended->data;
    if (!data || !data->is_array())
        return;
    auto* model = _controller.model();
    if (auto st = student(_controller)) {
        model->saveEBook(std::to_string(st->id), *data);
        return;
    }
    // Stored as it stands: the key-value store binds its values.
    model->setKey(EBOOK_DATA, data->dump());
}

void EbookRoad::onBack(platform::Event&)
{
    if (!screen())
        return;
    _pdfListening = false;
    _controller.roads().alerts().loading(true);
    std::weak_ptr<Ebook4View> leaving = screen();
    platform::RunLoop::current().setTimeout(BACK_DELAY_MS, _life.guard([this, leaving] {
        _controller.roads().alerts().loading(false);
        auto s = screen();
        if (!s || s != leaving.lock())
            return;
        s->dispose();
        _controller.setReturningFromEBook(student(_controller) == nullptr);
        _controller.view()->removeCurrentView();
    }));
}

void EbookRoad::onPdf(platform::Event&)
{
    if (!_pdfListening)
        return;
    auto p = GuardedDialog(_life).dialog({M::BUTTON_OK, [this] { startPDFPages(); }},
                                         {M::BUTTON_CANCEL, [this] {
                                              _controller.roads().alerts().remove();
                                              _controller.roads().pdf().cancelPDF();
                                          }});
    _controller.roads().alerts().dialog(AlertHtml::escape(M::DIALOG_PRINT_PDF), true, p);
}

void EbookRoad::onAnswerKey(platform::Event&) { _controller.view()->addView<AnswerKeyBookView>(); }

void EbookRoad::onAnswerKeyCreated(platform::Event&)
{
    // The screen tells of its creation while it is still being pushed.
    platform::RunLoop::current().post(_life.guard([this] {
        auto screen = _controller.view()->activeViewAs<AnswerKeyBookView>();
        if (!screen)
            return;
        screen->init(Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
        // Its prints on a device without a print service go through the PDF dialog.
        _pdfListening = true;
    }));
}

void EbookRoad::onAnswerKeyBack(platform::Event&)
{
    auto screen = _controller.view()->activeViewAs<AnswerKeyBookView>();
    if (!screen)
        return;
    _pdfListening = false;
    _controller.view()->removeCurrentView();
    platform::RunLoop::current().setTimeout(ANSWER_KEY_DISPOSE_MS, _life.guard([screen] { screen->dispose(); }));
}

void EbookRoad::startPDFPages() { PdfPages::start(_controller, _pdfListeners, _life.watch()); }

} // namespace qv
