/*
 * Builds the reader's models, service, controller and views when init() runs, then passes model
 * updates on to the host and the views. Host callbacks go in through the state model's links;
 * updates come back through heard(), which serves the host first and the views second. Showing,
 * hiding, launching and self-disposal run on run-loop timers, so their effects come after the call
 * has returned. Layout starts in fit(), which picks a scale from the stage size in the settings
 * and hands it to scale(). After dispose() the timed calls and heard() do nothing.
 */
#include "ebook/main/EBook.h"

#include <cmath>

#include "ebook/constants/ServiceKeys.h"
#include "ebook/model/ContentModel.h"
#include "ebook/controller/EBookController.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/EBookService.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/view/IReaderViews.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/events/ModelEvent.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/utils/LoaderFactory.h"
#include "platform/codec/JsonText.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/QVUtils.h"

namespace qv::ebook {

EBook::EBook(EBookConfig config, platform::Storage* storage) : _config(std::move(config)), _storage(storage)
{
    // Hidden until the timer set by show() fires, even when its delay is 0.
    setVisible(false);
}

EBook::~EBook()
{
    // The life token ends before anything else, as the timer callbacks are guarded by it and use
    // this object.
    _life.end();
    for (auto* timer : {&_launchTimer, &_disposeTimer, &_visibilityTimer})
        cancel(*timer);
    _listeners.clear();
}

void EBook::cancel(std::optional<platform::RunLoop::TimerId>& timer)
{
    // The destructor comes through here too, possibly when no run loop is left; the id is then
    // just forgotten.
    if (timer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(*timer);
    timer.reset();
}

void EBook::init()
{
    // A second call would build a second set of models and views over the first.
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    // From here on models() hands out the registry and dispose() does its full work.
    _built = true;
    auto factory = readerViews().peek();
    // Without a registered factory there are no views; the models and controller are still built,
    // so later uses of _views test it first.
    _views = factory ? factory->create() : nullptr;
    IReaderViews* views = _views.get();

    EBookModel::Links links;
    links.parentMode = _config.parentMode();
    links.standalone = _config.standalone();
    // The service is looked up when the link is called, not captured: the state model takes its
    // links before the service exists.
    links.startService = [this] {
        if (auto* service = _models.getAppService())
            service->init();
    };
    links.save = [this](const std::string& text) {
        if (auto* service = _models.getAppService())
            service->saveData(text);
    };
    links.contentsNext = [this](bool tests) { _models.getContentModel()->nextPage(tests); };
    links.contentsPrev = [this](bool tests) { _models.getContentModel()->prevPage(tests); };
    links.indexNext = [this] { _models.getIndicesModel()->nextPage(); };
    links.indexPrev = [this] { _models.getIndicesModel()->prevPage(); };
    links.back = [this] {
        if (_config.backHandler())
            _config.backHandler()();
    };
    links.keyOpen = [this](bool iconOnly) {
        if (_config.keyOpenHandler())
            _config.keyOpenHandler()(iconOnly);
    };
    links.keyClose = [this] {
        if (_config.keyCloseHandler())
            _config.keyCloseHandler()();
    };
    auto app = std::make_shared<EBookModel>(std::move(links));
    _loaders = loaderRegistry().get();
    // The service and the reader model get the address of the registry, which is filled only by
    // _models.init() below; neither can find its fellow models there before that.
    auto service = std::make_shared<EBookService>(&_models, _config, _storage, _loaders);
    auto content = std::make_shared<ContentModel>();
    auto reader = std::make_shared<ReaderModel>(&_models);
    // The indices model asks the views whether there is a further page. With no views both answers
    // are false.
    auto indices = std::make_shared<IndicesModel>(
        true, [views] { return views && views->indicesHasPrevPage(); },
        [views] { return views && views->indicesHasNextPage(); });
    auto sounds = std::make_shared<EBookSoundsModel>(_config.muted());
    _models.init(app, service, content, reader, indices, sounds);

    // The root hears the state and reader models before any view.
    _listeners.listen(*app, ModelEvent::UPDATED, [this](platform::Event& e) { heard(ModelEvent::keyOf(e), true); });
    _listeners.listen(*reader, ModelEvent::UPDATED, [this](platform::Event& e) { heard(ModelEvent::keyOf(e), true); });
    // Updates of these three go to the views alone; the false flag keeps heard() from sending host
    // events or saves for them.
    for (platform::EventDispatcher* model :
         {static_cast<platform::EventDispatcher*>(content.get()), static_cast<platform::EventDispatcher*>(indices.get()),
          static_cast<platform::EventDispatcher*>(sounds.get())})
        _listeners.listen(*model, ModelEvent::UPDATED, [this](platform::Event& e) { heard(ModelEvent::keyOf(e), false); });

    _controller = std::make_shared<EBookController>(&_models, _config.standalone(), _config.popupsSource());

    // A text names a design class, and true stands for the standard backdrop. If the class yields
    // nothing, _back stays null and the plain rectangle below takes its place.
    const Json background = _config.background();
    if (background.is_string())
        _back = platform::ClassLibrary::instance().createAs<platform::DisplayItem>(background.get<std::string>());
    else if (background.is_boolean() && background.get<bool>())
        _back = platform::ClassLibrary::instance().createAs<platform::DisplayItem>("ebook4_main_back");
    if (!_back) {
        auto plain = std::make_shared<platform::Shape>();
        QVUtils::drawShape(plain.get(), EBookConfig::WIDTH, EBookConfig::HEIGHT, 0xFFFFFF, 0);
        // Hidden only when the setting is false. A rectangle standing in for a class that was not
        // found stays visible.
        plain->setVisible(!(background.is_boolean() && !background.get<bool>()));
        _back = plain;
    }
    addChild(_back);
    _content = std::make_shared<platform::Container>();
    _content->setName("content");
    addChild(_content);
    if (views)
        views->build(*_content, _config, _models, *_controller);
    // The views must be built by now: scale() places the reader they supply and returns early
    // without one.
    fit();
    if (_config.autoLaunch())
        launch();
}

// Passes one model update on. stateOrReader is true for the state and reader models, whose keys
// may also concern the host.
void EBook::heard(const std::string& key, bool stateOrReader)
{
    if (_disposed)
        return;
    if (stateOrReader) {
        if (key == "printPDF") {
            platform::Event pdf(EVENT_PRINT_CREATING_EBOOK_PDF, true);
            dispatchEvent(pdf);
        }
        // This tests the state, not the key, so the event goes out again on every state or reader
        // update while the state is "launched". Listeners must bear repeats.
        if (_models.getAppModel() && _models.getAppModel()->getState() == "launched") {
            platform::Event launched(EVENT_VIEW_EBOOK_LAUNCHED, false);
            dispatchEvent(launched);
        }
        // Called without a test because saveUserDataHandler() supplies a handler that does nothing
        // when the host gave none.
        if (key == "save-user-data")
            _config.saveUserDataHandler()(userDataObject());
    }
    if (_views)
        _views->update(key);
}

// Launches once; later calls are ignored, also while the first is still waiting. The delay is in
// seconds: 0.5 becomes a timer of 500 ms.
void EBook::launch(double delay)
{
    if (_launched || _disposed)
        return;
    _launched = true;
    _launchTimer = platform::RunLoop::current().setTimeout(std::llround(delay * 1000), _life.guard([this] {
        _launchTimer.reset();
        if (_controller)
            _controller->action("first-launch");
    }));
}

double EBook::show(double delay)
{
    if (_disposed)
        return delay;
    // Showing again calls off a self-disposal that an earlier hide() had set.
    cancel(_disposeTimer);
    // show() and hide() share this timer, so the later call wins and a pending hide cannot undo
    // this show.
    cancel(_visibilityTimer);
    _visibilityTimer = platform::RunLoop::current().setTimeout(std::llround(delay * 1000), _life.guard([this] {
        _visibilityTimer.reset();
        setVisible(true);
        _showed = true;
        if (_controller)
            _controller->action("show");
    }));
    return delay;
}

double EBook::hide(double delay)
{
    if (_disposed)
        return delay;
    cancel(_visibilityTimer);
    _visibilityTimer = platform::RunLoop::current().setTimeout(std::llround(delay * 1000), _life.guard([this] {
        _visibilityTimer.reset();
        setVisible(false);
        _showed = false;
        if (_controller)
            _controller->action("hide");
    }));
    // The waiting time starts when the reader is hidden, not when hide() is called: autoDispose 60
    // with a delay of 0.5 gives 60500 ms. A negative setting turns self-disposal off.
    if (_config.autoDispose() >= 0) {
        cancel(_disposeTimer);
        _disposeTimer = platform::RunLoop::current().setTimeout(
            std::llround((_config.autoDispose() + delay) * 1000), _life.guard([this] {
                _disposeTimer.reset();
                dispose();
            }));
    }
    return delay;
}

void EBook::dispose()
{
    if (_disposed)
        return;
    // Holds a strong reference to the end of the call, so that an owner letting go during the
    // teardown cannot destroy the object while it is still running.
    auto keep = weak_from_this().lock();
    // The listeners go first, so that updates caused by the controller's dispose action no longer
    // reach heard().
    _listeners.clear();
    UIAbstract::dispose();
    for (auto* timer : {&_launchTimer, &_disposeTimer, &_visibilityTimer})
        cancel(*timer);
    // A reader that never reached init() has no models, controller or views to take down.
    if (!_built)
        return;
    // The page loader is taken before the models go with the controller's dispose.
    auto* service = _models.getAppService();
    auto pages = service ? service->moviesLoader() : nullptr;
    if (_controller)
        _controller->action("dispose");
    if (_views)
        _views->dispose();
    // The registry is emptied for the next reader, unless a newer reader already holds it.
    if (_loaders && pages && _loaders->getMoviesLoader(ServiceKeys::COURSE_CONTENT).get() == pages)
        _loaders->dispose();
}

// The flag travels as a one-item argument list. Before init() there is no controller and the call
// has no effect.
void EBook::mute(bool flag)
{
    if (_controller)
        _controller->action("mute", Json::array({flag}));
}

void EBook::toParents()
{
    // The setting changes even before init(), which reads it when it fills the state model's
    // links.
    _config.toParents();
    if (_views)
        _views->toParents();
}

void EBook::toStudents()
{
    _config.toStudents();
    if (_views)
        _views->toStudents();
}

// Scales the reader to fit inside the stage and the backdrop to cover it. For a stage of 1024 x
// 768 the reader's scale is min(1024 / 1920, 768 / 1100), about 0.533. With fitScreen off, the
// default scale is used and the backdrop is left as it is.
void EBook::fit()
{
    const platform::Rect stage = _config.stageSize();
    if (!_config.fitScreen()) {
        scale(_config.defaultScale());
        return;
    }
    const double s = std::min(stage.width / EBookConfig::WIDTH, stage.height / EBookConfig::HEIGHT);
    if (_back) {
        const double ratio = EBookConfig::HEIGHT / EBookConfig::WIDTH;
        // The 10 extra units make the backdrop overlap the stage edges. At 1024 x 768 the width
        // gives 1034 x 592, which is too low, so the height leads instead: 778 high and about 1358
        // wide, centred at x -167 and y -5.
        double w = stage.width + 10, h = w * ratio;
        if (h < stage.height) {
            h = stage.height + 10;
            w = h / ratio;
        }
        _back->setScaleX(w / EBookConfig::WIDTH);
        _back->setScaleY(h / EBookConfig::HEIGHT);
        _back->moveTo((stage.width - w) / 2, (stage.height - h) / 2);
    }
    scale(s);
}

void EBook::scale(double s)
{
    // Stored before the early return below, so readerScale() and move() know the scale even
    // without a reader view.
    _readerScale = s;
    // The component itself stays at scale 1; only the reader inside is scaled, so positions here
    // are in stage units.
    setScaleX(1);
    setScaleY(1);
    platform::DisplayItem* reader = _views ? _views->reader() : nullptr;
    if (!reader)
        return;
    const platform::Rect stage = _config.stageSize();
    reader->setScaleX(s);
    reader->setScaleY(s);
    const platform::Point offset = _config.offset();
    // Centred across the stage, then shifted by the offset. At 1024 wide the scaled reader fills
    // the width, which leaves x at the default offset of 10.
    const double x = (stage.width - EBookConfig::WIDTH * s) / 2 + offset.x;
    // Any align value other than "top" centres the reader vertically, and the top padding then
    // plays no part.
    const double y = _config.align() == "top" ? _config.padding().top() + offset.y
                                               : (stage.height - _views->readerHeight()) / 2 + offset.y;
    reader->moveTo(x, y);
    _views->resizeOverlays(x, y, stage.width, stage.height, s);
}

void EBook::move(double x, double y)
{
    moveTo(x, y);
    if (_views) {
        const platform::Rect stage = _config.stageSize();
        _views->resizeOverlays(x, y, stage.width, stage.height, _readerScale);
    }
}

void EBook::resize(double width, double height)
{
    // The size must be stored first, because fit() and scale() read the stage back from the
    // settings.
    _config.setStageSize(width, height);
    fit();
}

void EBook::softKeyInput(const std::string& key)
{
    if (_views)
        _views->softKeyInput(key);
}

void EBook::softKeyEnter()
{
    if (_views)
        _views->softKeyEnter();
}

// The flag is passed on as it is: Ebook4View sends true when it puts the keyboard up and false
// when the keyboard's close key is pressed.
void EBook::softKeyClose(bool open)
{
    if (auto* app = _models.getAppModel())
        app->openCloseKeyboard(open);
}

Json EBook::userDataObject() const
{
    const EBookModel* app = _models.getAppModel();
    if (!app || !app->hasUserData())
        return Json::object();
    // Parsed afresh from the stored text on each call, so the caller may change the result without
    // touching the model.
    return platform::parseJson(app->userDataJSON());
}

void EBook::flushSaves()
{
    // An open tutorial counts as seen, as when the component is hidden.
    if (auto* app = _models.getAppModel()) {
        // The overlay is closed before the service is forced to save, so that a save this causes
        // is still written out below.
        const std::string& overlay = app->getOverlay();
        if (overlay == "tutorial" || overlay == "tutorial-manual")
            app->closeOverlay();
    }
    if (auto* service = _models.getAppService())
        service->forceUnsavedData();
}

void EBook::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    UIAbstract::onStageChanged(oldStage, newStage);
    // Counts only a real departure, from a stage to none, and only the first one; a move straight
    // from one stage to another does not flush.
    if (oldStage && !newStage && !_removedOnce && _built) {
        _removedOnce = true;
        flushSaves();
    }
}

} // namespace qv::ebook
