#pragma once

#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IScreenEntry.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class Ebook4View;
class IControllerSteps;
class RoadContext;

// The controller's side of the textbook: opening it from the student home or
// the parent's answer-key page, the saved reader data of the student (table
// ebook) or of the parent (key "ebook-data"), Back, and the PDF of a print on
// a device without a print service.
class EbookRoad : public IControllerRoad, public IScreenEntry {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.ebook";
    static constexpr int OPEN_DELAY_MS = 500;
    static constexpr int BACK_DELAY_MS = 500;
    static constexpr int ANSWER_KEY_DISPOSE_MS = 1000;
    static constexpr const char* EBOOK_DATA = "ebook-data";
    static const EventTable<EbookRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit EbookRoad(RoadContext& roads);
    ~EbookRoad() override;

    void onOpen(platform::Event& e);
    // The home's textbook tile.
    void openScreen(platform::Event& e) override { onOpen(e); }
    void onParentEbook(platform::Event& e);
    void onCreationComplete(platform::Event& e);
    void onSaveData(platform::Event& e);
    void onBack(platform::Event& e);
    void onPdf(platform::Event& e);
    // The parent's answer key: pushed, sized once created, popped on Back.
    void onAnswerKey(platform::Event& e);
    void onAnswerKeyCreated(platform::Event& e);
    void onAnswerKeyBack(platform::Event& e);

    // The parent's stored text read back: "", "none" in any case or text that
    // is no list give an empty list.
    static Json parentData(const std::string& stored);

private:
    std::shared_ptr<Ebook4View> screen() const;
    void startEbookView();
    void gotEbookData(const Json& data);
    void startPDFPages();

    IControllerSteps& _controller;
    bool _pdfListening = false;
    LifeToken _life;
    platform::ListenerScope _pdfListeners; // on the PDF maker while it makes pages
};

} // namespace qv
