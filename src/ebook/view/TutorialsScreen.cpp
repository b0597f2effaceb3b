#include "ebook/view/TutorialsScreen.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "ebook/ActionsKeys.h"
#include "ebook/EBookModel.h"
#include "ebook/ModelsKeeper.h"
#include "ebook/UIKeys.h"
#include "ebook/ui/HoledBack.h"
#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

namespace {
constexpr uint32_t NOTE = 0xFFF3A8, INK = 0x1F2F45;
constexpr double NOTE_WIDTH = 520;
} // namespace

std::vector<std::string> TutorialsScreen::getLabels(const std::string& key)
{
    if (key == UIKeys::CONTENT_TUTORIAL)
        return {"This is the Table of Contents screen.\nEach time you open the E-book, you'll\nstart here. Just find the "
                "lesson\n number you want and click on it.",
                "Click these buttons to browse the various pages of the Table of Contents."};
    if (key == UIKeys::INDEXES_TUTORIAL)
        return {"Click on the entry\u2019s page number to jump to that page of the E-book.",
                "Find the term you\u2019re looking for by clicking on the letter the word starts with.",
                "Click these buttons to browse the various pages of the Index."};
    if (key == UIKeys::HIGHLIGHT_TUTORIAL)
        return {"To highlight something, first click and hold on part of that text for about one second.",
                "When you see a circle appear, that means it\u2019s time to highlight, so just move your mouse to "
                "highlight the text.",
                "If you press and hold on one of your existing highlights, you can delete it or change its color."};
    return {};
}

std::string TutorialsScreen::keyOf(const std::string& data)
{
    if (data == "content")
        return std::string(UIKeys::CONTENT_TUTORIAL);
    if (data == "indices")
        return std::string(UIKeys::INDEXES_TUTORIAL);
    if (data == "reader")
        return std::string(UIKeys::HIGHLIGHT_TUTORIAL);
    return "";
}

TutorialsScreen::TutorialsScreen(double offsetX, double offsetY) : _offsetX(offsetX), _offsetY(offsetY) {}

void TutorialsScreen::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _back = std::make_shared<HoledBack>(1920, 1100, 0x7E000000);
    addChild(_back);
    _notes = std::make_shared<platform::Container>();
    addChild(_notes);
    auto record = ButtonsFactory::getInstance().getDynamic(ButtonsKeys::GOT_IT);
    _button = record.asset;
    _button->setName(ButtonsKeys::GOT_IT);
    _button->setMouseChildren(false);
    addChild(_button);
    _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) { buttonTapped(); });
    resize(_layout.x, _layout.y, _layout.width, _layout.height, _layout.scale);
}

void TutorialsScreen::resize(double x, double y, double width, double height, double scale)
{
    _layout = {x, y, width, height, scale};
    if (!_built || scale <= 0)
        return;
    setScale(scale);
    moveTo(x + _offsetX * scale, y + _offsetY * scale);
    _back->resize(this->x(), this->y(), width, height, scale);
}

std::vector<std::string> TutorialsScreen::shownTexts() const
{
    std::vector<std::string> texts;
    if (!_notes)
        return texts;
    for (int i = 0; i < _notes->numChildren(); ++i)
        if (auto note = std::dynamic_pointer_cast<platform::Container>(_notes->childAt(i)))
            if (auto t = note->childAs<platform::TextBox>("label"))
                texts.push_back(t->text());
    return texts;
}

void TutorialsScreen::open(const std::string& key)
{
    if (key.empty())
        return;
    validate();
    _open = key;
    _page = 0;
    showPage();
    setVisible(true);
}

void TutorialsScreen::showPage()
{
    _notes->removeChildren();
    const auto labels = getLabels(_open);
    const bool pages = _open == UIKeys::HIGHLIGHT_TUTORIAL;
    std::vector<std::string> shown;
    if (pages)
        shown.push_back(labels[static_cast<size_t>(_page)]);
    else
        shown = labels;
    double y = 200;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto note = std::make_shared<platform::Container>();
        auto text = std::make_shared<platform::TextBox>();
        text->setName("label");
        platform::TextFormat format;
        format.size = pages ? 44 : 30;
        format.color = INK;
        text->setDefaultTextFormat(format);
        text->setMultiline(true);
        text->setWordWrap(true);
        text->setWidth(pages ? 1100 : NOTE_WIDTH - 40);
        text->setAutoSize(platform::AutoSize::Left);
        text->setText(shown[i]);
        text->moveTo(20, 20);
        auto paper = std::make_shared<platform::Shape>();
        paper->drawing().beginFill(NOTE);
        paper->drawing().lineStyle(2, 0xC9A93B);
        paper->drawing().drawRoundRect(0, 0, text->width() + 40, text->height() + 40, 12);
        paper->drawing().endFill();
        note->addChild(paper);
        note->addChild(text);
        note->moveTo(pages ? 360 : 200 + static_cast<double>(i) * (NOTE_WIDTH + 30), pages ? 300 : y);
        _notes->addChild(note);
    }
    if (auto* t = dynamic_cast<platform::TextBox*>(_button->childByName("tf_label").get()))
        t->setText(!pages ? "GOT IT" : _page + 1 < static_cast<int>(labels.size()) ? "NEXT" : "DONE");
    _button->moveTo(960, 820);
}

void TutorialsScreen::buttonTapped()
{
    if (_open == UIKeys::HIGHLIGHT_TUTORIAL && _page + 1 < static_cast<int>(getLabels(_open).size())) {
        ++_page;
        showPage();
        return;
    }
    action(ActionsKeys::CLOSE_OVERLAY);
}

void TutorialsScreen::close()
{
    _open.clear();
    setVisible(false);
}

void TutorialsScreen::update(std::string_view key)
{
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    if (key != ActionsKeys::OVERLAY_STATE_CHANGED || !_models || _disposed)
        return;
    auto* app = _models->getAppModel();
    const auto& overlay = app->getOverlay();
    if ((overlay == "tutorial" || overlay == "tutorial-manual") && app->getOverlayData())
        open(keyOf(*app->getOverlayData()));
    else
        close();
}

void TutorialsScreen::dispose()
{
    if (_disposed)
        return;
    _listeners.clear();
    ViewAbstract::dispose();
}

} // namespace qv::ebook
