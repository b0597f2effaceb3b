#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/text/TextFormat.h"

// The in-memory form of a movie file (docs/movie-format.md): plain data, no
// display items. The parser fills it from a file, the writer from code, and
// MovieLibrary turns its symbols into display items. Field defaults are the
// format's defaults, so a default-made part writes as the shortest JSON.
namespace qv::platform {

struct MovieLimits {
    static constexpr size_t MAX_DOCUMENT_BYTES = size_t(64) * 1024 * 1024;
    static constexpr size_t MAX_ASSET_BYTES = size_t(64) * 1024 * 1024;
    static constexpr size_t MAX_TOTAL_ASSET_BYTES = size_t(256) * 1024 * 1024;
    static constexpr int MAX_JSON_DEPTH = 64;
    static constexpr int MAX_FRAMES = 100000;
    static constexpr int MAX_INSTANCES_PER_FRAME = 10000;
    static constexpr size_t MAX_INSTANCES_PER_TIMELINE = 100000;
    static constexpr size_t MAX_ACTIONS_PER_TIMELINE = 100000;
    static constexpr int MAX_SYMBOL_NESTING = 32;
    // What building one frame of a symbol may take, estimated from the items
    // made and their drawing steps and characters (measured: about 1.6 KB a
    // shape or clip with its timeline slot, 55 bytes a character of text).
    static constexpr int64_t MAX_BUILD_BYTES = int64_t(256) * 1024 * 1024;
    static constexpr int64_t BUILD_ITEM_BYTES = 1600;
    static constexpr int64_t BUILD_STEP_BYTES = 64;
    static constexpr int MAX_BITMAP_SIDE = 16384;
    static constexpr int64_t MAX_BITMAP_PIXELS = int64_t(64) * 1024 * 1024;
    static constexpr int64_t MAX_DOCUMENT_PIXELS = int64_t(256) * 1024 * 1024;
    static constexpr int MAX_SHAPE_COMMANDS = 100000;
    static constexpr int MAX_TEXT_CHARS = 100000;
    static constexpr size_t MAX_NAME_BYTES = 256;
    static constexpr size_t MAX_EVENT_NAME = 64;
    static constexpr size_t MAX_FILE_NAME_BYTES = 512;
    static constexpr double MAX_COORDINATE = 1e6;
};

enum class MovieBlend { Normal, Multiply, Screen, Add, Layer };

struct MovieFilter {
    enum class Type { Blur, Glow, DropShadow, ColorMatrix };
    Type type = Type::Blur;
    double blurX = 4, blurY = 4;
    int quality = 1;
    uint32_t color = 0;
    double alpha = 1;
    double strength = 1;
    double distance = 4;
    double angle = 45;
    std::array<double, 20> matrix{};

    bool operator==(const MovieFilter&) const = default;
    static MovieFilter blur(double blurX = 4, double blurY = 4, int quality = 1);
    static MovieFilter glow(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                            double strength = 2, int quality = 1);
    static MovieFilter dropShadow(double distance = 4, double angle = 45, uint32_t color = 0, double alpha = 1,
                                  double blurX = 4, double blurY = 4, double strength = 1, int quality = 1);
    static MovieFilter colorMatrix(const std::array<double, 20>& matrix);
};

// How an instance looks from one frame on. Unset fields keep the value of the
// key before (or the default on the first).
struct MovieKey {
    int frame = 1;
    std::optional<Matrix> matrix;
    std::optional<double> x, y, scaleX, scaleY, rotation;
    std::optional<double> alpha;
    std::optional<bool> visible;
    std::optional<ColorTransform> colorTransform;
    std::optional<MovieBlend> blendMode;
    std::optional<std::vector<MovieFilter>> filters;

    bool operator==(const MovieKey&) const = default;
    bool hasComponents() const { return x || y || scaleX || scaleY || rotation; }
};

// The state a key leaves, every field resolved.
struct MovieState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    std::optional<Matrix> explicitMatrix; // a key's matrix, until a key names components
    double alpha = 1;
    bool visible = true;
    ColorTransform colorTransform;
    MovieBlend blendMode = MovieBlend::Normal;
    std::vector<MovieFilter> filters;

    // This state with a key's fields applied.
    MovieState after(const MovieKey& key) const;
    Matrix matrix() const;
};

struct MovieInstance {
    std::string symbol;
    std::string name;
    int depth = 0;
    int firstFrame = 1;
    std::optional<int> lastFrame; // none: the clip's last frame
    MovieKey state;               // on firstFrame (its frame field is ignored)
    std::vector<MovieKey> keys;   // later frames, ascending
    std::string mask;             // instance name of the mask, "" for none
    std::optional<Rect> scale9;

    bool operator==(const MovieInstance&) const = default;
    // Builders for code that writes movies; each returns *this.
    MovieInstance& at(double x, double y);
    MovieInstance& span(int first, int last);
    MovieInstance& key(MovieKey k);
};

struct MovieAction {
    enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop, Show, Hide, PlaySound, Dispatch };
    Kind kind = Kind::Stop;
    int frame = 1;
    std::optional<int> toFrame; // goto by number
    std::string toLabel;        // goto by label
    std::string scene;
    std::string child;          // show, hide
    std::string sound;          // playSound
    int loops = 1;
    std::string event;          // dispatch
    bool bubbles = false;

    bool operator==(const MovieAction&) const = default;
    static MovieAction stop(int frame);
    static MovieAction play(int frame);
    static MovieAction gotoFrame(int frame, int to, bool andPlay, std::string scene = {});
    static MovieAction gotoLabel(int frame, std::string label, bool andPlay, std::string scene = {});
    static MovieAction show(int frame, std::string child, bool visible = true);
    static MovieAction playSound(int frame, std::string sound, int loops = 1);
    static MovieAction dispatch(int frame, std::string event, bool bubbles = false);
};

struct MovieLabel {
    std::string name;
    int frame = 1;
    bool operator==(const MovieLabel&) const = default;
};

struct MovieScene {
    std::string name;
    int firstFrame = 1;
    int frames = 1;
    bool operator==(const MovieScene&) const = default;
};

struct MovieStreamSound {
    std::string sound;
    int startFrame = 1;
    std::optional<int> endFrame; // none: the clip's last frame
    bool operator==(const MovieStreamSound&) const = default;
};

struct MovieEventSound {
    std::string sound;
    int frame = 1;
    int loops = 1;
    bool operator==(const MovieEventSound&) const = default;
};

struct MovieTimeline {
    int frames = 1;
    std::optional<double> frameRate; // none: the document's
    std::vector<MovieLabel> labels;
    std::vector<MovieScene> scenes;
    std::vector<MovieInstance> instances;
    std::vector<MovieAction> actions;
    std::vector<MovieStreamSound> streamSounds;
    std::vector<MovieEventSound> eventSounds;

    bool operator==(const MovieTimeline&) const = default;
    // Builders: each returns what it added, valid until the next add.
    MovieInstance& place(std::string symbol, std::string name = {}, int depth = 0);
    void label(std::string name, int frame);
    void scene(std::string name, int firstFrame, int frames);
    void action(MovieAction action);
    void streamSound(std::string sound, int startFrame = 1, std::optional<int> endFrame = std::nullopt);
    void eventSound(std::string sound, int frame, int loops = 1);
};

struct MovieButtonState {
    std::string symbol;
    MovieKey state; // frame ignored
    bool operator==(const MovieButtonState&) const = default;
};

struct MovieButton {
    MovieButtonState up;
    std::optional<MovieButtonState> over, down, hit;
    bool operator==(const MovieButton&) const = default;
};

struct MovieGradientBox {
    double width = 0, height = 0, rotation = 0, x = 0, y = 0;
    bool operator==(const MovieGradientBox&) const = default;
};

struct MovieShapeCommand {
    enum class Op {
        Fill, GradientFill, BitmapFill, EndFill, LineStyle, NoLine,
        MoveTo, LineTo, CurveTo, CubicTo, Rect, RoundRect, Circle, Ellipse, Path,
    };
    enum class Gradient { Linear, Radial };
    enum class Spread { Pad, Reflect, Repeat };

    Op op = Op::EndFill;
    // The op's numbers in the order of the format's table; a path's points;
    // roundRect without an ellipse height has five.
    std::vector<double> args;
    uint32_t color = 0;  // fill, lineStyle
    double alpha = 1;    // fill, lineStyle
    // gradientFill
    Gradient gradient = Gradient::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    std::optional<MovieGradientBox> box;
    Spread spread = Spread::Pad;
    double focalPointRatio = 0;
    // gradientFill and bitmapFill
    std::optional<Matrix> matrix;
    // bitmapFill
    std::string bitmap;
    bool repeat = true;
    bool smooth = false;
    // path
    bool closed = false;

    bool operator==(const MovieShapeCommand&) const = default;
};

struct MovieShape {
    std::vector<MovieShapeCommand> commands;
    bool operator==(const MovieShape&) const = default;

    // Builders.
    MovieShape& fill(uint32_t rgb, double alpha = 1);
    MovieShape& endFill();
    MovieShape& lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);
    MovieShape& rect(double x, double y, double w, double h);
    MovieShape& circle(double x, double y, double radius);
    MovieShape& add(MovieShapeCommand command);
};

struct MovieText {
    enum class AutoSize { None, Left, Center, Right };
    double width = 100, height = 100;
    std::string text;
    bool html = false;
    TextFormat format; // the fields the file sets
    AutoSize autoSize = AutoSize::None;
    bool multiline = false;
    bool wordWrap = false;
    bool isStatic = false;
    bool input = false;
    bool selectable = true;
    int maxChars = 0;
    std::optional<std::string> restrict;
    bool password = false;

    bool operator==(const MovieText&) const = default;
};

// A bitmap or sound: a file beside the movie, or bytes carried in it.
struct MovieAsset {
    std::string file;  // relative name, "" when embedded
    std::string data;  // the decoded bytes when embedded
    bool operator==(const MovieAsset&) const = default;
    bool embedded() const { return file.empty(); }
};

struct MovieBitmap {
    MovieAsset source;
    int width = 1, height = 1;
    bool smoothing = false;
    bool operator==(const MovieBitmap&) const = default;
};

struct MovieSound {
    MovieAsset source;
    bool operator==(const MovieSound&) const = default;
};

enum class MovieSymbolKind { Clip, Button, Shape, Text, Bitmap, Sound };

struct MovieSymbol {
    std::variant<MovieTimeline, MovieButton, MovieShape, MovieText, MovieBitmap, MovieSound> body;
    std::optional<Rect> scale9; // clips, buttons and shapes

    bool operator==(const MovieSymbol&) const = default;
    MovieSymbolKind kind() const { return static_cast<MovieSymbolKind>(body.index()); }
    // Whether the symbol becomes a display item (every kind but sound).
    bool isDisplayable() const { return kind() != MovieSymbolKind::Sound; }
};

struct MovieDocument {
    static constexpr const char* FORMAT = "orvessa-movie";
    static constexpr int VERSION = 1;

    int version = VERSION;
    double frameRate = 24;
    double stageWidth = 960, stageHeight = 550;
    std::string root; // "" for a library
    std::map<std::string, std::string> exports; // class name -> symbol
    std::map<std::string, MovieSymbol> symbols;

    bool operator==(const MovieDocument&) const = default;
    const MovieSymbol* symbol(const std::string& name) const;
    // The frame rate a timeline's stream sounds count in.
    double frameRateOf(const MovieTimeline& timeline) const { return timeline.frameRate.value_or(frameRate); }
};

const char* movieSymbolKindName(MovieSymbolKind kind);

} // namespace qv::platform
