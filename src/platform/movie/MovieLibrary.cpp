/*
 * Turns a checked movie document into makers, functions that each give a fresh display item per
 * call. The build step first decodes all bitmaps and collects all sounds into one Shared object,
 * then Builder walks the displayable symbols and stores one maker per symbol, which the create
 * calls look up and run. Makers, frame actions and stream listeners hold Shared by shared_ptr, so
 * items work on after the library is gone. Sounds started by items pass through Shared's one
 * SoundGroup, which is how stopSounds reaches them. Assets must be complete before the first maker
 * is built, because makers fetch them by name.
 */
#include "platform/movie/MovieLibrary.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Drawing.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/movie/MovieFormatNames.h"
#include "platform/movie/MovieImageDecoder.h"
#include "platform/movie/StaticText.h"
#include "platform/movie/StreamSoundFollower.h"

namespace qv::platform {

namespace {

namespace mf = movieformat;
using Channel = MovieSoundSink::Channel;

// Thrown while the assets are loaded and caught at the end of the same try block in build, so it
// never reaches the caller. It lets the nested fileBytes lambda give up the whole load; path names
// the place in the document and message says what is wrong there.
struct Fault {
    std::string path;
    std::string message;
};

// The channels one movie started, so that unloading it can stop them. Sounds
// go to the sink plugged in when they start (unless the library was given
// one), so a library loaded before the program plugs in its sink still
// sounds; a sink that was unplugged and has gone is simply left out.
class SoundGroup {
public:
    // A null sink is allowed and means that the shared sink is looked up anew at each play.
    explicit SoundGroup(std::shared_ptr<MovieSoundSink> fixed) : _fixed(std::move(fixed)) {}

    Channel play(const std::shared_ptr<const MovieSoundAsset>& sound, double offset, int loops)
    {
        // Entries that have finished, or whose sink is gone, are dropped at each start. Nothing
        // else reports the end of a sound here, so without this the list would grow with every
        // sound played.
        std::erase_if(_channels, [](const Entry& e) {
            auto sink = e.sink.lock();
            return !sink || !sink->isPlaying(e.channel);
        });
        std::shared_ptr<MovieSoundSink> sink = _fixed ? _fixed : MovieSoundSink::shared();
        Channel c = sink->play(sound, offset, loops);
        // Channel 0 means that nothing was started, so it is handed back to the caller but not
        // recorded.
        if (c)
            _channels.push_back({sink, c});
        return c;
    }
    // Does nothing for 0 or for a channel that is no longer listed, for example one that stopAll
    // or the clean-up in play has dropped. Callers may therefore pass a stale channel and need not
    // check it first.
    void stop(Channel c)
    {
        if (!c)
            return;
        auto it = std::find_if(_channels.begin(), _channels.end(), [&](const Entry& e) { return e.channel == c; });
        if (it == _channels.end())
            return;
        if (auto sink = it->sink.lock())
            sink->stop(c);
        _channels.erase(it);
    }
    void stopAll()
    {
        // The list is emptied before any sink is called, so a sink that calls back into this group
        // meets an empty list and not one that is being iterated. The clear is needed because a
        // moved-from vector has no promised content.
        auto channels = std::move(_channels);
        _channels.clear();
        for (const auto& e : channels)
            if (auto sink = e.sink.lock())
                sink->stop(e.channel);
    }

private:
    struct Entry {
        // Weak, so that a recorded sound does not keep an unplugged sink alive; only a fixed sink
        // is owned by the group.
        std::weak_ptr<MovieSoundSink> sink;
        Channel channel;
    };
    std::shared_ptr<MovieSoundSink> _fixed;
    std::vector<Entry> _channels;
};

BlendMode blendOf(MovieBlend b)
{
    switch (b) {
    case MovieBlend::Normal: return BlendMode::Normal;
    case MovieBlend::Multiply: return BlendMode::Multiply;
    case MovieBlend::Screen: return BlendMode::Screen;
    case MovieBlend::Add: return BlendMode::Add;
    case MovieBlend::Layer: return BlendMode::Layer;
    }
    // Reached only by a value outside the enumerators, which is then drawn as Normal.
    return BlendMode::Normal;
}

// Filters are made as const objects because the pointers end up in an InstanceState, which is
// copied into makers: items from one maker are handed the same filter objects.
std::shared_ptr<const Filter> filterOf(const MovieFilter& f)
{
    switch (f.type) {
    case MovieFilter::Type::Blur:
        return std::make_shared<BlurFilter>(f.blurX, f.blurY, f.quality);
    case MovieFilter::Type::Glow:
        return std::make_shared<GlowFilter>(f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality);
    case MovieFilter::Type::DropShadow: {
        ShadowOptions o;
        o.distance = f.distance;
        o.angle = f.angle;
        o.color = f.color;
        o.alpha = f.alpha;
        o.blurX = f.blurX;
        o.blurY = f.blurY;
        o.strength = f.strength;
        o.quality = f.quality;
        return std::make_shared<DropShadowFilter>(o);
    }
    case MovieFilter::Type::ColorMatrix:
        return std::make_shared<ColorMatrixFilter>(f.matrix);
    }
    return nullptr;
}

// Converts a fully resolved document state to the display layer's form. The caller has to merge
// partial states with MovieState::after beforehand, as nothing is filled in here.
InstanceState instanceStateOf(const MovieState& s)
{
    InstanceState out;
    out.matrix = s.matrix();
    out.colorTransform = s.colorTransform;
    out.alpha = s.alpha;
    out.visible = s.visible;
    out.blendMode = blendOf(s.blendMode);
    for (const auto& f : s.filters)
        out.filters.push_back(filterOf(f));
    return out;
}

// Used for the parts of a button, which have no timeline. Instances in a clip hand their states to
// the Timeline instead.
void applyState(DisplayItem& item, const InstanceState& s)
{
    item.setMatrix(s.matrix);
    item.setColorTransform(s.colorTransform);
    item.setAlpha(s.alpha);
    item.setVisible(s.visible);
    item.setBlendMode(s.blendMode);
    item.setFilters(s.filters);
}

// Draws the recorded commands in order. The arguments are indexed without a size check, so each
// command must already hold as many as its op reads, such as one for LineStyle, four for Rect and
// six for CubicTo.
void replay(Drawing& d, const std::vector<MovieShapeCommand>& commands,
            const std::map<std::string, std::shared_ptr<PixelBuffer>>& bitmaps)
{
    using Op = MovieShapeCommand::Op;
    for (const auto& c : commands) {
        const auto& a = c.args;
        switch (c.op) {
        case Op::Fill: d.beginFill(c.color, c.alpha); break;
        case Op::GradientFill: {
            Matrix m = c.matrix.value_or(Matrix{});
            // A box takes precedence: when it is present, a matrix given in the same command is
            // ignored.
            if (c.box)
                m = Drawing::gradientBox(c.box->width, c.box->height, c.box->rotation, c.box->x, c.box->y);
            auto type = c.gradient == MovieShapeCommand::Gradient::Radial ? GradientType::Radial : GradientType::Linear;
            auto spread = c.spread == MovieShapeCommand::Spread::Reflect  ? SpreadMode::Reflect
                          : c.spread == MovieShapeCommand::Spread::Repeat ? SpreadMode::Repeat
                                                                          : SpreadMode::Pad;
            d.beginGradientFill(type, c.colors, c.alphas, c.ratios, m, spread, c.focalPointRatio);
            break;
        }
        case Op::BitmapFill: {
            // A name that is not among the bitmaps starts no fill, and the commands after it are
            // still replayed.
            auto it = bitmaps.find(c.bitmap);
            if (it != bitmaps.end())
                d.beginBitmapFill(it->second, c.matrix.value_or(Matrix{}), c.repeat, c.smooth);
            break;
        }
        case Op::EndFill: d.endFill(); break;
        case Op::LineStyle: d.lineStyle(a[0], c.color, c.alpha); break;
        case Op::NoLine: d.noLine(); break;
        case Op::MoveTo: d.moveTo(a[0], a[1]); break;
        case Op::LineTo: d.lineTo(a[0], a[1]); break;
        case Op::CurveTo: d.curveTo(a[0], a[1], a[2], a[3]); break;
        case Op::CubicTo: d.cubicTo(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case Op::Rect: d.drawRect(a[0], a[1], a[2], a[3]); break;
        // Five arguments are required and the sixth is optional; -1 is passed in its place when it
        // is absent.
        case Op::RoundRect: d.drawRoundRect(a[0], a[1], a[2], a[3], a[4], a.size() > 5 ? a[5] : -1); break;
        case Op::Circle: d.drawCircle(a[0], a[1], a[2]); break;
        case Op::Ellipse: d.drawEllipse(a[0], a[1], a[2], a[3]); break;
        case Op::Path:
            d.moveTo(a[0], a[1]);
            // The arguments are x, y pairs, the first being the start point. The test on i + 1
            // keeps the pair inside the vector: with 7 values, lines go to (a[2], a[3]) and (a[4],
            // a[5]), and the lone a[6] is left out.
            for (size_t i = 2; i + 1 < a.size(); i += 2)
                d.lineTo(a[i], a[i + 1]);
            if (c.closed)
                d.lineTo(a[0], a[1]);
            break;
        }
    }
}

// Builds one text box from its description. The size and text are set first and autosizing last,
// and for AutoSize::None the setter is not called at all, so the box keeps its initial mode.
std::shared_ptr<TextBox> makeText(const MovieText& t)
{
    std::shared_ptr<TextBox> box = t.isStatic ? std::make_shared<StaticText>() : std::make_shared<TextBox>();
    box->setDefaultTextFormat(t.format);
    box->setMultiline(t.multiline);
    box->setWordWrap(t.wordWrap);
    box->setSize(t.width, t.height);
    if (t.input)
        box->setType(TextBoxType::Input);
    // The document's selectable flag is applied to ordinary boxes only; a StaticText keeps what it
    // sets up itself.
    if (!t.isStatic)
        box->setSelectable(t.selectable);
    box->setMaxChars(t.maxChars);
    if (t.restrict)
        box->setRestrict(*t.restrict);
    box->setDisplayAsPassword(t.password);
    if (t.html)
        box->setHtmlText(t.text);
    else
        box->setText(t.text);
    switch (t.autoSize) {
    case MovieText::AutoSize::None: break;
    case MovieText::AutoSize::Left: box->setAutoSize(AutoSize::Left); break;
    case MovieText::AutoSize::Center: box->setAutoSize(AutoSize::Center); break;
    case MovieText::AutoSize::Right: box->setAutoSize(AutoSize::Right); break;
    }
    return box;
}

} // namespace

// Owned jointly by the library, its makers, the frame actions and the stream bindings. It must not
// hold a maker, a timeline or a clip in return: that would close a ring of shared_ptrs and none of
// them would be freed.
struct MovieLibrary::Shared {
    std::shared_ptr<const MovieDocument> document;
    std::string origin;
    std::map<std::string, std::shared_ptr<PixelBuffer>> bitmaps;
    std::map<std::string, std::shared_ptr<const MovieSoundAsset>> sounds;
    // The only member that still changes once the library is built; the document and the two maps
    // are just read from then on.
    SoundGroup group;

    explicit Shared(std::shared_ptr<MovieSoundSink> sink) : group(std::move(sink)) {}
};

namespace {

using SharedPtr = std::shared_ptr<MovieLibrary::Shared>;

// A clip's stream sounds, brought in line with its playhead at each exit-frame.
class StreamBinding {
public:
    struct Stream {
        StreamSoundFollower follower;
        std::shared_ptr<const MovieSoundAsset> sound;
        // The channel now playing this stream, or 0 when there is none.
        Channel channel = 0;
    };

    StreamBinding(SharedPtr shared, std::vector<Stream> streams) : _shared(std::move(shared)), _streams(std::move(streams)) {}
    // Stops sounds that are still running when the clip goes without having been taken off the
    // stage first.
    ~StreamBinding() { silence(); }

    // Asks each follower what the playhead's position calls for and carries it out. None leaves a
    // running sound untouched, which is the usual case while the clip plays on.
    void follow(const Clip& clip)
    {
        for (auto& s : _streams) {
            auto c = s.follower.update(clip.isPlaying(), clip.currentFrameMovieWide());
            using K = StreamSoundFollower::Command::Kind;
            if (c.kind == K::None)
                continue;
            // Any other command first ends the old channel, also when it is a Start. After a jump
            // inside a stream, the sound thus restarts at the new offset and does not overlap with
            // itself.
            _shared->group.stop(s.channel);
            s.channel = 0;
            if (c.kind == K::Start)
                s.channel = _shared->group.play(s.sound, c.offsetSeconds, 1);
        }
    }

    // Can be called repeatedly, as it is on removal from the stage and again on destruction: the
    // channel is 0 the second time and stop ignores it. The follower is told as well, so that its
    // record agrees with the silence.
    void silence()
    {
        for (auto& s : _streams) {
            _shared->group.stop(s.channel);
            s.channel = 0;
            s.follower.silenced();
        }
    }

private:
    SharedPtr _shared;
    std::vector<Stream> _streams;
};

// What a maker keeps about a stream. It carries no playback state: each clip gets its own
// followers and channels from it, so two clips of one symbol can stand at different frames.
struct StreamDesc {
    int start;
    int end;
    std::shared_ptr<const MovieSoundAsset> sound;
};

void bindStreams(Clip& clip, const std::vector<StreamDesc>& descs, double frameRate, const SharedPtr& shared)
{
    std::vector<StreamBinding::Stream> streams;
    for (const auto& s : descs)
        streams.push_back({StreamSoundFollower(s.start, s.end, frameRate), s.sound, 0});
    auto binding = std::make_shared<StreamBinding>(shared, std::move(streams));
    // The listeners own the binding: it goes (and silences) with the clip.
    clip.addEventListener(DisplayEvents::EXIT_FRAME, [binding](Event& e) {
        // The clip is taken from the event and not captured, because a listener owning its own
        // clip would keep that clip alive forever.
        if (auto* c = dynamic_cast<Clip*>(e.currentTarget()))
            binding->follow(*c);
    });
    clip.addEventListener(DisplayEvents::REMOVED_FROM_STAGE, [binding](Event& e) {
        // Only the clip's own removal counts; an event that arrives here from a child must not
        // silence the parent.
        if (e.target() == e.currentTarget())
            binding->silence();
    });
}

// What one frame does when the playhead arrives: its event sounds, then its actions.
struct FrameWork {
    std::vector<std::pair<std::shared_ptr<const MovieSoundAsset>, int>> sounds;
    std::vector<MovieAction> actions;
};

// Event sounds start before any action runs, so a goto in the actions cannot suppress them. Their
// channels are not kept, so leaving the frame does not end them; they run out or are stopped
// through the group.
void runFrame(Clip& clip, const FrameWork& work, const SharedPtr& shared)
{
    for (const auto& [sound, loops] : work.sounds)
        shared->group.play(sound, 0, loops);
    using K = MovieAction::Kind;
    // All actions run in document order. A goto does not end the loop, so a Stop listed after a
    // GotoAndPlay still takes effect.
    for (const auto& a : work.actions) {
        switch (a.kind) {
        case K::Stop: clip.stop(); break;
        case K::Play: clip.play(); break;
        case K::GotoAndPlay:
        case K::GotoAndStop: {
            bool play = a.kind == K::GotoAndPlay;
            // A label takes precedence over a frame number. When the label is empty, toFrame must
            // hold a value, since it is read without a check.
            if (!a.toLabel.empty())
                play ? clip.gotoAndPlay(a.toLabel, a.scene) : clip.gotoAndStop(a.toLabel, a.scene);
            else
                play ? clip.gotoAndPlay(*a.toFrame, a.scene) : clip.gotoAndStop(*a.toFrame, a.scene);
            break;
        }
        case K::Show:
        case K::Hide:
            // A child that is not found under this name at the moment is passed over.
            if (auto child = clip.childByName(a.child))
                child->setVisible(a.kind == K::Show);
            break;
        case K::PlaySound:
            if (auto it = shared->sounds.find(a.sound); it != shared->sounds.end())
                shared->group.play(it->second, 0, a.loops);
            break;
        case K::Dispatch: {
            Event e(a.event, a.bubbles);
            clip.dispatchEvent(e);
            break;
        }
        }
    }
}

// Lives only while the library is built. It refers to the library's maker map, so a maker must
// capture values or Shared and never this object.
class Builder {
public:
    using Maker = std::function<std::shared_ptr<DisplayItem>()>;
    using MakerPtr = std::shared_ptr<const Maker>;

    Builder(SharedPtr shared, std::map<std::string, MakerPtr>& makers) : _shared(std::move(shared)), _makers(makers) {}

    // Symbols reference each other without cycles (the parser saw to it), so
    // each maker is built after the makers it uses.
    MakerPtr makerFor(const std::string& name)
    {
        // A symbol used in several places is built once. The maker is stored only after build
        // returns, so a symbol that reached itself would recurse without end; the lookup does not
        // protect against that.
        if (auto it = _makers.find(name); it != _makers.end())
            return it->second;
        const MovieSymbol& symbol = *_shared->document->symbol(name);
        MakerPtr maker = build(name, symbol);
        _makers[name] = maker;
        return maker;
    }

private:
    MakerPtr build(const std::string& name, const MovieSymbol& symbol)
    {
        std::optional<Rect> grid = symbol.scale9;
        // Captures the grid by value because it is copied into makers that run long after the
        // symbol reference is gone. Clips, buttons and shapes use it; texts and bitmaps are made
        // without it.
        auto withGrid = [grid](std::shared_ptr<DisplayItem> item) {
            if (grid)
                item->setScale9Grid(*grid);
            return item;
        };
        if (auto* tl = std::get_if<MovieTimeline>(&symbol.body)) {
            // Built once here, outside the maker, so that all clips of this symbol share the one
            // Timeline.
            std::shared_ptr<const Timeline> timeline = buildTimeline(*tl);
            std::vector<StreamDesc> streams;
            // A stream without an end frame runs to the clip's last frame: with 40 frames and a
            // start at 10, it covers 10 to 40.
            for (const auto& s : tl->streamSounds)
                streams.push_back({s.startFrame, s.endFrame.value_or(tl->frames), _shared->sounds.at(s.sound)});
            double rate = _shared->document->frameRateOf(*tl);
            auto shared = _shared;
            return std::make_shared<Maker>([timeline, streams, rate, shared, withGrid] {
                auto clip = std::make_shared<Clip>(timeline);
                if (!streams.empty())
                    bindStreams(*clip, streams, rate, shared);
                return withGrid(clip);
            });
        }
        if (auto* b = std::get_if<MovieButton>(&symbol.body)) {
            // Captures this, which is sound only because it is called right here during the build.
            // The maker it returns captures the child's maker and the finished state instead.
            auto part = [this](const MovieButtonState& s) {
                MakerPtr m = makerFor(s.symbol);
                InstanceState state = instanceStateOf(MovieState{}.after(s.state));
                return std::make_shared<Maker>([m, state] {
                    auto item = (*m)();
                    applyState(*item, state);
                    return item;
                });
            };
            MakerPtr up = part(b->up);
            // A missing over or down state shows the up state.
            MakerPtr over = b->over ? part(*b->over) : up;
            MakerPtr down = b->down ? part(*b->down) : up;
            MakerPtr hit = b->hit ? part(*b->hit) : nullptr;
            // Every state is made by its own call, so a button without an over state still gets
            // two separate items from the up maker and not one item in two places. Without a hit
            // state the button receives nullptr.
            return std::make_shared<Maker>([up, over, down, hit, withGrid] {
                auto button = std::make_shared<StateButton>((*up)(), (*over)(), (*down)(), hit ? (*hit)() : nullptr);
                return withGrid(button);
            });
        }
        if (auto* s = std::get_if<MovieShape>(&symbol.body)) {
            auto shared = _shared;
            // The commands are copied once into a shared vector, so copying the maker does not
            // copy them again. Each new shape replays them into its own drawing.
            auto commands = std::make_shared<const std::vector<MovieShapeCommand>>(s->commands);
            return std::make_shared<Maker>([commands, shared, withGrid] {
                auto shape = std::make_shared<Shape>();
                replay(shape->drawing(), *commands, shared->bitmaps);
                return withGrid(shape);
            });
        }
        if (auto* t = std::get_if<MovieText>(&symbol.body)) {
            MovieText text = *t;
            return std::make_shared<Maker>([text] { return std::shared_ptr<DisplayItem>(makeText(text)); });
        }
        if (auto* bm = std::get_if<MovieBitmap>(&symbol.body)) {
            // Every Bitmap made from this symbol is handed the same PixelBuffer, the one that
            // MovieLibrary::bitmap returns.
            std::shared_ptr<PixelBuffer> pixels = _shared->bitmaps.at(name);
            bool smoothing = bm->smoothing;
            return std::make_shared<Maker>([pixels, smoothing] { return std::make_shared<Bitmap>(pixels, smoothing); });
        }
        return nullptr; // sounds are not shown
    }

    // Translates a clip's description into a Timeline in passes: labels and scenes, then instances
    // with their keys, then masks, then frame actions. Makers of the child symbols are built on
    // the way through makerFor.
    std::shared_ptr<Timeline> buildTimeline(const MovieTimeline& t)
    {
        auto tl = std::make_shared<Timeline>(t.frames);
        for (const auto& l : t.labels)
            tl->addLabel(l.name, l.frame);
        for (const auto& s : t.scenes)
            tl->addScene(s.name, s.frames);

        // Runs parallel to t.instances: ids[i] is the timeline's id for instance i, which the mask
        // pass relies on.
        std::vector<int> ids;
        for (const auto& inst : t.instances) {
            MakerPtr child = makerFor(inst.symbol);
            std::optional<Rect> grid = inst.scale9;
            TimelineInstance::Factory factory = [child, grid] {
                auto item = (*child)();
                // An instance's own grid is set after the child's maker has run, so it replaces
                // the one given by the symbol.
                if (item && grid)
                    item->setScale9Grid(*grid);
                return item;
            };
            MovieState state = MovieState{}.after(inst.state);
            int id = tl->addInstance(inst.name, inst.depth, inst.firstFrame, inst.lastFrame.value_or(t.frames),
                                     std::move(factory), instanceStateOf(state));
            for (const auto& key : inst.keys) {
                // Each key builds on the result of the one before it, so the second key yields
                // first.after(k1).after(k2). The keys must therefore be listed in frame order.
                state = state.after(key);
                tl->setInstanceState(id, key.frame, instanceStateOf(state));
            }
            ids.push_back(id);
        }
        std::map<std::string, int> idByName; // a mask's name is unique in its clip
        // Masks need a second pass because an instance may name a mask that comes later in the
        // list and has no id yet during the first. Where names repeat, the last instance wins,
        // which matters only for names used as masks.
        for (size_t i = 0; i < t.instances.size(); ++i)
            idByName[t.instances[i].name] = ids[i];
        for (size_t i = 0; i < t.instances.size(); ++i)
            if (!t.instances[i].mask.empty())
                tl->setInstanceMask(ids[i], idByName.at(t.instances[i].mask));

        // Gathers sounds and actions by frame so that setAction is called once per frame. A sound
        // and two actions on frame 3 become one FrameWork and one callback.
        std::map<int, FrameWork> frames;
        for (const auto& s : t.eventSounds)
            frames[s.frame].sounds.emplace_back(_shared->sounds.at(s.sound), s.loops);
        for (const auto& a : t.actions)
            frames[a.frame].actions.push_back(a);
        auto shared = _shared;
        for (auto& [frame, work] : frames) {
            // The work is moved out of the map, which is not read again, into a shared object;
            // copies of the callback then share it and do not duplicate the lists.
            auto w = std::make_shared<const FrameWork>(std::move(work));
            tl->setAction(frame, [w, shared](Clip& clip) { runFrame(clip, *w, shared); });
        }
        return tl;
    }

    SharedPtr _shared;
    std::map<std::string, MakerPtr>& _makers;
};

} // namespace

// Works in two stages: load and check every asset, then build every maker. A Fault in the first
// stage returns before a library exists, so the caller gets either a complete library or nullptr.
std::shared_ptr<MovieLibrary> MovieLibrary::build(std::shared_ptr<const MovieDocument> document, const Files& files,
                                                  std::string origin, std::string* error,
                                                  std::shared_ptr<MovieSoundSink> sink)
{
    auto shared = std::make_shared<Shared>(std::move(sink));
    shared->document = document;
    shared->origin = origin;
    try {
        for (const auto& [name, symbol] : document->symbols) {
            std::string path = mf::symbolPath(name);
            // Returns a reference into the document or into files, so large assets are not copied
            // just to be checked. Both outlive the loop that uses it.
            auto fileBytes = [&](const MovieAsset& asset) -> const std::string& {
                if (asset.embedded())
                    return asset.data;
                auto it = files.bytes.find(asset.file);
                if (it == files.bytes.end())
                    throw Fault{path + ".file", "the file \"" + asset.file + "\" beside the movie was not read"};
                return it->second;
            };
            if (auto* b = std::get_if<MovieBitmap>(&symbol.body)) {
                const std::string& bytes = fileBytes(b->source);
                std::string at = path + (b->source.embedded() ? ".data" : ".file");
                if (MovieImageDecoder::typeOf(bytes) == MovieImageDecoder::Type::Unknown)
                    throw Fault{at, "is neither a PNG nor a JPEG image"};
                auto size = MovieImageDecoder::headerSize(bytes);
                if (!size)
                    throw Fault{at, "is a damaged image (its size cannot be read)"};
                // The declared size is compared with the header before decoding, so a mismatch
                // costs no pixel memory: a picture of 641 x 480 declared as 640 x 480 ends here.
                if (size->width != b->width || size->height != b->height)
                    throw Fault{at, "is an image of " + std::to_string(size->width) + " x " +
                                        std::to_string(size->height) + ", not the declared " +
                                        std::to_string(b->width) + " x " + std::to_string(b->height)};
                std::string why;
                auto pixels = MovieImageDecoder::decode(bytes, &why);
                if (!pixels)
                    throw Fault{at, "is a damaged image: " + why};
                // Checked again on the result, because until now only the header's word for the
                // size was known.
                if (pixels->width() != b->width || pixels->height() != b->height)
                    throw Fault{at, "decodes to another size than its header states"};
                shared->bitmaps[name] = std::move(pixels);
            } else if (auto* s = std::get_if<MovieSound>(&symbol.body)) {
                auto asset = std::make_shared<MovieSoundAsset>();
                // Origin and symbol name together keep sounds of the same name in movies of
                // different origin apart, as in "a#click" and "b#click".
                asset->key = origin + "#" + name;
                // Embedded data comes first, then a native path, then bytes that were read
                // beforehand. With a native path only the path is stored, and the file's bytes are
                // not looked for.
                if (s->source.embedded()) {
                    asset->bytes = std::make_shared<const std::string>(s->source.data);
                } else if (auto it = files.nativePaths.find(s->source.file); it != files.nativePaths.end()) {
                    asset->nativePath = it->second;
                } else {
                    asset->bytes = std::make_shared<const std::string>(fileBytes(s->source));
                }
                shared->sounds[name] = std::move(asset);
            }
        }
    } catch (const Fault& f) {
        if (error)
            *error = origin + ": " + f.path + ": " + f.message;
        return nullptr;
    }

    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<MovieLibrary> library(new MovieLibrary());
    library->_shared = shared;
    Builder builder(shared, library->_makers);
    // All makers are built now and not on first use, which lets the create methods be const and do
    // no more than a lookup. Symbols already built as children of others are found in the map.
    for (const auto& [name, symbol] : document->symbols)
        if (symbol.isDisplayable())
            builder.makerFor(name);
    return library;
}

// Does not stop any sounds itself. Items that outlive the library keep Shared and its SoundGroup,
// so whoever unloads the movie has to call stopSounds beforehand.
MovieLibrary::~MovieLibrary() = default;

const MovieDocument& MovieLibrary::document() const
{
    return *_shared->document;
}

const std::string& MovieLibrary::origin() const
{
    return _shared->origin;
}

// Asks the makers and not the document, so a symbol that exists but cannot be displayed counts as
// absent.
bool MovieLibrary::hasSymbol(const std::string& symbol) const
{
    return _makers.count(symbol) > 0;
}

std::shared_ptr<DisplayItem> MovieLibrary::createSymbol(const std::string& symbol) const
{
    auto it = _makers.find(symbol);
    return it == _makers.end() ? nullptr : (*it->second)();
}

// True only if the class is listed and its symbol has a maker, the same two conditions under which
// createClass finds something to make.
bool MovieLibrary::exports(const std::string& className) const
{
    auto it = _shared->document->exports.find(className);
    return it != _shared->document->exports.end() && hasSymbol(it->second);
}

std::shared_ptr<DisplayItem> MovieLibrary::createClass(const std::string& className) const
{
    auto it = _shared->document->exports.find(className);
    return it == _shared->document->exports.end() ? nullptr : createSymbol(it->second);
}

std::shared_ptr<DisplayItem> MovieLibrary::createRoot() const
{
    return _shared->document->root.empty() ? nullptr : createSymbol(_shared->document->root);
}

// Hands out the shared buffer itself and not a copy, so drawing into it alters what the movie's
// own items were given.
std::shared_ptr<PixelBuffer> MovieLibrary::bitmap(const std::string& symbol) const
{
    auto it = _shared->bitmaps.find(symbol);
    return it == _shared->bitmaps.end() ? nullptr : it->second;
}

// Stops what is playing now but does not close the group: clips that are still running can start
// new sounds afterwards.
void MovieLibrary::stopSounds()
{
    _shared->group.stopAll();
}

} // namespace qv::platform
