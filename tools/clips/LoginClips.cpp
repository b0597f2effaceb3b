// Design clips of the login screen (package/clips/login.json):
// "LoginWallpaper", the 960 x 550 movie behind the login forms. Its direct
// children are its clips: the turning sun, two drifting clouds, a bobbing
// balloon and "startMessage", empty on frame 1 and showing the first-run
// start message on frame 2.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "ClipFiles.h"

namespace qv::clips {
namespace {

using platform::MovieKey;
using platform::MovieShape;
using platform::MovieWriter;
using platform::TextAlign;

constexpr uint32_t STUDENT_BLUE = 0x375982;
constexpr uint32_t DARK_BLUE = 0x22385A;
constexpr uint32_t HIGH_SKY = 0xA9D2F2;
constexpr uint32_t SKY = 0xC8E3F8;
constexpr uint32_t LOW_SKY = 0xE2F0FB;
constexpr uint32_t YELLOW = 0xFAC336;
constexpr uint32_t ORANGE = 0xF29A2E;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREEN = 0x7FBF5A;
constexpr uint32_t DARK_GREEN = 0x5E9E43;
constexpr uint32_t RED = 0xE2574C;

constexpr double WIDTH = 960;
constexpr double HEIGHT = 550;
constexpr double PI = 3.14159265358979323846;

MovieKey keyAt(int frame)
{
    MovieKey k;
    k.frame = frame;
    return k;
}

void sky(MovieWriter& w)
{
    auto& s = w.shape("LoginWallpaper_sky");
    s.fill(HIGH_SKY).rect(0, 0, WIDTH, 140).endFill();
    s.fill(SKY).rect(0, 140, WIDTH, 140).endFill();
    s.fill(LOW_SKY).rect(0, 280, WIDTH, HEIGHT - 280).endFill();
}

// The part of a circle that lies inside the design box, as a closed path
// along its arc and the bottom edge, so that nothing spills into the bands
// beside a fitted stage.
platform::MovieShapeCommand hill(double cx, double cy, double r)
{
    std::vector<double> points;
    for (int i = 0; i <= 64; ++i) {
        const double a = PI + i * PI / 64;
        const double x = std::clamp(cx + r * std::cos(a), 0.0, WIDTH);
        const double y = std::min(cy + r * std::sin(a), HEIGHT);
        points.push_back(x);
        points.push_back(y);
    }
    return pathCommand(std::move(points));
}

// Rolling hills along the bottom with the word mark on the front one.
void hills(MovieWriter& w)
{
    auto& back = w.shape("LoginWallpaper_hills");
    back.fill(GREEN).add(hill(160, 700, 300)).endFill();
    back.fill(GREEN).add(hill(820, 720, 330)).endFill();
    back.fill(DARK_GREEN).add(hill(520, 820, 340)).endFill();
    label(w, "LoginWallpaper_mark", "Orvessa", 300, 50, 34, DARK_BLUE, TextAlign::Right, true);
    label(w, "LoginWallpaper_product", "Zed-Uzurovor", 300, 30, 20, DARK_BLUE, TextAlign::Right, true);
}

// The sun: a disc with eight rays that turn once every 48 frames.
void sun(MovieWriter& w)
{
    auto& rays = w.shape("LoginWallpaper_rays");
    rays.fill(YELLOW, 0.8);
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4;
        const double b = a + 0.16;
        const double c = a - 0.16;
        rays.add(pathCommand({std::cos(b) * 54, std::sin(b) * 54, std::cos(a) * 86, std::sin(a) * 86,
                              std::cos(c) * 54, std::sin(c) * 54}));
    }
    rays.endFill();
    auto& disc = w.shape("LoginWallpaper_disc");
    disc.lineStyle(4, ORANGE).fill(YELLOW).circle(0, 0, 46).endFill();

    constexpr int frames = 48;
    auto& clip = w.clip("LoginWallpaper_sun", frames);
    auto& turning = clip.place("LoginWallpaper_rays", "rays", 1);
    for (int f = 2; f <= frames; ++f) {
        MovieKey k = keyAt(f);
        k.rotation = (f - 1) * 360.0 / frames;
        turning.key(k);
    }
    clip.place("LoginWallpaper_disc", "disc", 2);
}

// A cloud that drifts right and back over 96 frames.
void cloud(MovieWriter& w, const std::string& symbol, double scale, double drift)
{
    auto& puff = w.shape(symbol + "_puff");
    // One fill per part: overlapping parts of one fill would cut holes.
    puff.fill(WHITE).circle(40, 40, 30).endFill();
    puff.fill(WHITE).circle(80, 28, 38).endFill();
    puff.fill(WHITE).circle(122, 42, 28).endFill();
    puff.fill(WHITE).rect(40, 40, 82, 30).endFill();

    constexpr int frames = 96;
    auto& clip = w.clip(symbol, frames);
    auto& moving = clip.place(symbol + "_puff", "puff", 1);
    MovieKey first;
    first.scaleX = scale;
    first.scaleY = scale;
    moving.state = first;
    for (int f = 3; f <= frames; f += 2) {
        MovieKey k = keyAt(f);
        k.x = drift * std::sin((f - 1) * 2 * PI / frames);
        k.scaleX = scale;
        k.scaleY = scale;
        moving.key(k);
    }
}

// A balloon that rises and sinks a little over 48 frames.
void balloon(MovieWriter& w)
{
    auto& body = w.shape("LoginWallpaper_balloonBody");
    body.lineStyle(2, DARK_BLUE).add(pathCommand({0, 44, -4, 90, 0, 130}, false));
    body.add([] {
        platform::MovieShapeCommand none;
        none.op = platform::MovieShapeCommand::Op::NoLine;
        return none;
    }());
    body.fill(RED).circle(0, 0, 40).endFill();
    body.fill(WHITE, 0.45).circle(-14, -14, 10).endFill();

    constexpr int frames = 48;
    auto& clip = w.clip("LoginWallpaper_balloon", frames);
    auto& bobbing = clip.place("LoginWallpaper_balloonBody", "body", 1);
    for (int f = 2; f <= frames; ++f) {
        MovieKey k = keyAt(f);
        k.y = 10 * std::sin((f - 1) * 2 * PI / frames);
        bobbing.key(k);
    }
}

// "startMessage": nothing on frame 1; on frame 2 the banner that invites the
// parent to tap. Both frames stop.
void startMessage(MovieWriter& w)
{
    auto& banner = w.shape("LoginWallpaper_banner");
    banner.lineStyle(4, DARK_BLUE).fill(STUDENT_BLUE);
    roundRect(banner, 0, 0, 440, 86, 24);
    banner.endFill();
    label(w, "LoginWallpaper_startText", "Tap anywhere to start", 420, 44, 30, WHITE, TextAlign::Center, true);

    auto& clip = w.clip("LoginWallpaper_startMessage", 2);
    clip.place("LoginWallpaper_banner", "banner", 1).span(2, 2);
    clip.place("LoginWallpaper_startText", "startText", 2).span(2, 2).at(10, 20);
    clip.action(platform::MovieAction::stop(1));
    clip.action(platform::MovieAction::stop(2));
}

void loginWallpaper(MovieWriter& w)
{
    sky(w);
    hills(w);
    sun(w);
    cloud(w, "LoginWallpaper_cloud1", 1.2, 40);
    cloud(w, "LoginWallpaper_cloud2", 0.8, -30);
    balloon(w);
    startMessage(w);

    auto& clip = w.clip("LoginWallpaper");
    clip.place("LoginWallpaper_sky", "sky", 1);
    clip.place("LoginWallpaper_sun", "sun", 2).at(830, 110);
    clip.place("LoginWallpaper_cloud1", "cloud1", 3).at(90, 70);
    clip.place("LoginWallpaper_cloud2", "cloud2", 4).at(600, 170);
    clip.place("LoginWallpaper_balloon", "balloon", 5).at(110, 270);
    clip.place("LoginWallpaper_hills", "hills", 6);
    clip.place("LoginWallpaper_mark", "mark", 7).at(630, 460);
    clip.place("LoginWallpaper_product", "product", 8).at(630, 504);
    clip.place("LoginWallpaper_startMessage", "startMessage", 9).at(260, 400);
    w.exportClass("LoginWallpaper", "LoginWallpaper");
}

const RegisterClipFile login{"login.json", [](MovieWriter& w) { loginWallpaper(w); }};

} // namespace
} // namespace qv::clips
