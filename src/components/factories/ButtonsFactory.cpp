/*
 * Turns a string key into a finished button by looking up a maker function and calling it. The
 * constructor turns a table of labelled buttons into closures held by the instance, while the
 * plain buttons and the toggle sit in two static maps built on first use. Labelled makers load a
 * design clip and hand it to getDynamicButton; plain ones end in getAssetButton or getFlat, which
 * pair the state art with a hit area. Parent mode is read when a labelled maker runs, so it must
 * be set before getDynamic is called.
 */
#include "components/factories/ButtonsFactory.h"

#include <stdexcept>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/EBookUIButton.h"
#include "components/ui/Toggle.h"
#include "constants/Colors.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

using platform::Clip;
using platform::DisplayItem;
using platform::StateButton;

namespace {

constexpr const char* kWrongInput = "Buttons factory error! Wrong input";
constexpr uint32_t kHitFill = 0xEEEEEE;

// The rectangle starts at 0,0 of its own space. Alpha alone separates a see-through face (0) from
// a solid hit area (1); the fill colour is the same for both.
std::shared_ptr<platform::Shape> filledRect(double w, double h, double alpha)
{
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().beginFill(kHitFill, alpha);
    shape->drawing().drawRect(0, 0, w, h);
    shape->drawing().endFill();
    return shape;
}

// AsDesigned makes neither the stroke() nor the removeStroke() call, so the button keeps whatever
// outline its constructor left.
enum class Outline { AsDesigned, Shown, Hidden };

// The labelled buttons by key. A colour of nullopt with parentAware set takes
// the student or parent tint when the button is made.
struct DynamicDesc {
    const char* key;
    const char* clip;
    ButtonsFactory::DynamicKind kind;
    double scale;
    const char* label;
    std::optional<ColorData> color;
    bool parentAware;
    bool vivid;
    Outline outline;
};

using Kind = ButtonsFactory::DynamicKind;
// One row fully describes a labelled button. GOT_IT, for instance, loads "ebook4_UIbutton" at
// scale 2.1, is dyed red without the vivid step and has its outline removed. Rows with nullopt and
// parentAware false, such as REWIND, are not dyed at all. REWIND, FORWARD and GO also appear among
// the icon buttons below, but the two tables feed separate maps, so getDynamic and getButton give
// different buttons for the same key.
const DynamicDesc kDynamicDescs[] = {
    {ButtonsKeys::PRINT, "ebook4_UIbutton", Kind::Button, 1.6, "Print", Colors::COLORDATA_STUDENT_HEADER_BUTTON,
     false, true, Outline::AsDesigned},
    {ButtonsKeys::MENU, "ebook4_UIbutton", Kind::Button, 1.6, "Menu", Colors::COLORDATA_STUDENT_HEADER_BUTTON, false,
     true, Outline::AsDesigned},
    {ButtonsKeys::BACK, "ebook4_UIbutton", Kind::Button, 1.6, "Back", Colors::COLORDATA_STUDENT_HEADER_BUTTON, false,
     true, Outline::Shown},
    {ButtonsKeys::CLOSE, "ebook4_UIbutton", Kind::Button, 1.4, "Close", Colors::COLORDATA_STUDENT_HEADER_BUTTON,
     false, true, Outline::Shown},
    {ButtonsKeys::ARCHIVE, "ebook4_UIbutton", Kind::Button, 1.4, "Archive message",
     Colors::COLORDATA_STUDENT_HEADER_BUTTON, false, true, Outline::Shown},
    {ButtonsKeys::ROTATE, "ebook4_UIbutton", Kind::Button, 1.4, "See front", Colors::COLORDATA_STUDENT_HEADER_BUTTON,
     false, true, Outline::Shown},
    {ButtonsKeys::RESTORE, "ebook4_UIbutton", Kind::Button, 1.4, "Restore message",
     Colors::COLORDATA_STUDENT_HEADER_BUTTON, false, true, Outline::Shown},
    {ButtonsKeys::GOT_IT, "ebook4_UIbutton", Kind::Button, 2.1, "GOT IT", Colors::COLORDATA_RED_BUTTON, false, false,
     Outline::Hidden},
    {ButtonsKeys::CANCEL, "ebook4_UIbutton", Kind::Button, 0.5, "Cancel", Colors::COLORDATA_RED_BUTTON, false, false,
     Outline::Hidden},
    {ButtonsKeys::GO, "ebook4_UIbutton_circle", Kind::Static, 1, "GO", Colors::COLORDATA_LIGHT_GREEN_BUTTON, false,
     false, Outline::AsDesigned},
    {ButtonsKeys::PREVIOUS, "ebook4_UIbutton_leftarrow", Kind::LeftArrow, 1, "Previous", std::nullopt, true, false,
     Outline::AsDesigned},
    {ButtonsKeys::NEXT, "ebook4_UIbutton_rightarrow", Kind::RightArrow, 1, "Next", std::nullopt, true, false,
     Outline::AsDesigned},
    {ButtonsKeys::REWIND, "ebook4_rewind_dyn", Kind::Static, 1, "", std::nullopt, false, false, Outline::AsDesigned},
    {ButtonsKeys::FORWARD, "ebook4_forward_dyn", Kind::Static, 1, "", std::nullopt, false, false,
     Outline::AsDesigned},
};

// Plain buttons made of one icon class each.
const std::pair<const char*, const char*> kIconButtons[] = {
    {ButtonsKeys::ARROW_UP, "ebook4_scroll_up"},
    {ButtonsKeys::ARROW_DOWN, "ebook4_scroll_down"},
    {ButtonsKeys::ARROW_LEFT, "ebook4_scroll_left"},
    {ButtonsKeys::ARROW_RIGHT, "ebook4_scroll_right"},
    {ButtonsKeys::ZOOM_IN, "ebook4_zoom_in"},
    {ButtonsKeys::ZOOM_OUT, "ebook4_zoom_out"},
    {ButtonsKeys::MAGNIFY, "ebook4_magnify"},
    {ButtonsKeys::INPUT_CROSS, "ebook4_input_cross"},
    {ButtonsKeys::REWIND, "ebook4_rewind"},
    {ButtonsKeys::FORWARD, "ebook4_forward"},
    {ButtonsKeys::FULL_SCREEN, "ebook4_full_screen"},
    {ButtonsKeys::COLOR_TRASH, "ebook4_color_picker_trash"},
    {ButtonsKeys::GO, "ebook4_go_button"},
};

// An unknown key is not an error: it yields the "default" entry. A map without that entry makes
// at() throw std::out_of_range, so each map given to this function has to define it. The result is
// a reference into the map, which must outlive its use.
template <typename Map>
const typename Map::mapped_type& lookup(const Map& map, const std::string& key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : map.at(ButtonsKeys::DEFAULT);
}

} // namespace

// The instance is built on the first call and shared from then on, so a parent mode set by one
// caller holds for the others too.
ButtonsFactory& ButtonsFactory::getInstance()
{
    static ButtonsFactory factory;
    return factory;
}

ButtonsFactory::ButtonsFactory()
{
    for (const auto& desc : kDynamicDescs) {
        // Capturing desc by reference is sound because the table has static storage and outlives
        // the closures. Capturing this ties each closure to this instance, which is one reason the
        // class must stay non-copyable: a copied map would still read the first object's isParent.
        dynamicHash[desc.key] = [this, &desc] {
            std::optional<ColorData> color = desc.color;
            // Evaluated on each call, not at construction. After setParentMode(true),
            // getDynamic(NEXT) takes the parent colour; a button made earlier keeps its student
            // colour.
            if (desc.parentAware)
                color = isParent ? Colors::COLORDATA_PARENT_BUTTON : Colors::COLORDATA_STUDENT_BUTTON;
            auto record = getDynamicButton(designClip(desc.clip), desc.scale, desc.kind, desc.label, color, desc.vivid);
            if (desc.outline == Outline::Shown)
                record.button->stroke();
            else if (desc.outline == Outline::Hidden)
                record.button->removeStroke();
            return record;
        };
    }
    // Copies the maker, so it must follow the loop: before it, operator[] would insert an empty
    // function under PRINT and the copy would throw when called. An unknown key therefore yields a
    // "Print" button.
    dynamicHash[ButtonsKeys::DEFAULT] = dynamicHash[ButtonsKeys::PRINT];
}

const std::map<std::string, ButtonsFactory::ButtonMaker>& ButtonsFactory::buttonsHash()
{
    static const std::map<std::string, ButtonMaker> hash = [] {
        std::map<std::string, ButtonMaker> made;
        for (const auto& [key, className] : kIconButtons) {
            // The name is copied into a string that the closure owns. These makers ignore size and
            // colour; the size comes from the art.
            std::string name = className;
            made[key] = [name](double, double, std::optional<uint32_t>) { return getAssetButton(name); };
        }
        made[ButtonsKeys::FLAT] = [](double w, double h, std::optional<uint32_t>) { return getFlat(w, h); };
        // A missing colour becomes 0, which paints the swatch black.
        made[ButtonsKeys::COLOR_ITEM] = [](double w, double h, std::optional<uint32_t> color) {
            return getColorItem(w, h, color.value_or(0));
        };
        // Must come after the icon loop, since it copies the finished ARROW_UP maker.
        made[ButtonsKeys::DEFAULT] = made[ButtonsKeys::ARROW_UP];
        return made;
    }();
    return hash;
}

const std::map<std::string, ButtonsFactory::ToggleMaker>& ButtonsFactory::toggleHash()
{
    static const std::map<std::string, ToggleMaker> hash = [] {
        std::map<std::string, ToggleMaker> made;
        // The toggle pairs two separate plain buttons, the full-screen one first and the
        // low-screen one second. Both are created when the maker runs, so toggles share no display
        // objects.
        made[ButtonsKeys::FULL_SCREEN] = [] {
            return std::make_shared<Toggle>(getButton(ButtonsKeys::FULL_SCREEN), getAssetButton("ebook4_low_screen"));
        };
        made[ButtonsKeys::DEFAULT] = made[ButtonsKeys::FULL_SCREEN];
        return made;
    }();
    return hash;
}

// Never returns null: an unknown class, or one that is not a Clip, throws std::runtime_error
// naming the class, with the library's own message appended when there is one. Callers can use the
// result unchecked.
std::shared_ptr<Clip> ButtonsFactory::designClip(const std::string& className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(className, &error);
    if (!clip)
        throw std::runtime_error("Buttons factory: no design clip " + className + (error.empty() ? "" : ": " + error));
    return clip;
}

ButtonsFactory::DynamicRecord ButtonsFactory::getExistingDynamic(const std::string&, std::shared_ptr<Clip> clip,
                                                                 bool stroke, std::optional<ColorData> color,
                                                                 bool vivid)
{
    // The scale of 1 is written to the clip by getDynamicButton, so it replaces any scale the
    // caller had set. The label is set to an empty text as well; callers put their own text on the
    // returned button.
    auto record = getDynamicButton(std::move(clip), 1, DynamicKind::Button, "", color, vivid);
    if (stroke)
        record.button->stroke();
    else
        record.button->removeStroke();
    return record;
}

ButtonsFactory::DynamicRecord ButtonsFactory::getDynamic(const std::string& key, double, double)
{
    return lookup(dynamicHash, key)();
}

std::shared_ptr<StateButton> ButtonsFactory::getButton(const std::string& key, double width, double height,
                                                       std::optional<uint32_t> color)
{
    return lookup(buttonsHash(), key)(width, height, color);
}

std::shared_ptr<Toggle> ButtonsFactory::getToggle(const std::string& key, double, double)
{
    return lookup(toggleHash(), key)();
}

// Common last step of the labelled buttons. It changes the given clip in place and returns that
// same clip beside its driver, so the record's asset is the object to place on screen.
ButtonsFactory::DynamicRecord ButtonsFactory::getDynamicButton(std::shared_ptr<Clip> clip, double scale,
                                                               DynamicKind kind, const std::string& label,
                                                               std::optional<ColorData> color, bool vivid)
{
    // The scale is set before the driver is constructed, so the driver's constructor already sees
    // the clip at its final scale.
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    std::shared_ptr<DynamicButton2> button;
    // The kind picks the driver class. A new DynamicKind needs its own case here; without one,
    // button stays null and the say() call below dereferences it.
    switch (kind) {
    case DynamicKind::Button: button = std::make_shared<EBookUIButton>(clip); break;
    case DynamicKind::LeftArrow: button = std::make_shared<EBookUIButtonLeftArrow>(clip); break;
    case DynamicKind::RightArrow: button = std::make_shared<EBookUIButtonRightArrow>(clip); break;
    case DynamicKind::Static: button = std::make_shared<EBookUIButtonStatic>(clip); break;
    }
    button->say(label);
    // Without a colour the dye step is skipped and the design's colours stay. The vivid step is
    // separate and runs after the dye.
    if (color)
        button->dye(*color);
    if (vivid)
        button->vivid();
    // The driver received a copy of the shared pointer above, so moving clip here leaves the
    // driver's hold on it intact.
    return {std::move(clip), std::move(button)};
}

// Accepts a class name or ready items and puts both through the same checks, so a state that could
// not be created fails just like a null item passed in. Items after the third are ignored.
std::shared_ptr<StateButton> ButtonsFactory::getAssetButton(const AssetSource& source)
{
    std::vector<std::shared_ptr<DisplayItem>> states;
    if (const auto* className = std::get_if<std::string>(&source)) {
        if (!platform::ClassLibrary::instance().isDefined(*className))
            throw std::invalid_argument(kWrongInput);
        // Three separate instances are needed, since the over state is shifted below and a shared
        // object would shift in the up and down states too.
        for (int i = 0; i < 3; ++i)
            states.push_back(platform::ClassLibrary::instance().create(*className));
    } else {
        states = std::get<std::vector<std::shared_ptr<DisplayItem>>>(source);
    }
    if (states.size() < 3 || !states[0] || !states[1] || !states[2])
        throw std::invalid_argument(kWrongInput);
    // Lifts the inner "mc" by one unit while the pointer is over, so an mc at y 5 sits at 4. Art
    // without such a child is left as it is.
    if (auto* over = dynamic_cast<platform::Container*>(states[1].get()))
        if (auto inner = over->childByName("mc"))
            inner->setY(inner->y() - 1);
    // The hit area takes the up state's size, so a 40 by 20 icon reacts over its whole 40 by 20
    // box, gaps in the drawing included.
    auto hit = filledRect(states[0]->width(), states[0]->height(), 1);
    return std::make_shared<StateButton>(states[0], states[1], states[2], hit);
}

// An invisible button: one transparent face serves as up, over and down, which works because
// nothing alters a single state. The hit area is a separate opaque shape of the same size.
std::shared_ptr<StateButton> ButtonsFactory::getFlat(double width, double height)
{
    auto face = filledRect(width, height, 0);
    return std::make_shared<StateButton>(face, face, face, filledRect(width, height, 1));
}

// Builds one swatch per state and tints only the nested "shape", so the rest of the design keeps
// its colours. Width and height are unused; the swatch keeps its design size. A design without mc
// or shape throws instead of giving an untinted button.
std::shared_ptr<StateButton> ButtonsFactory::getColorItem(double, double, uint32_t color)
{
    std::vector<std::shared_ptr<DisplayItem>> states;
    for (int i = 0; i < 3; ++i) {
        auto swatch = designClip("ebook4_color_picker_color");
        auto mc = swatch->childAs<platform::Container>("mc");
        auto shape = mc ? mc->childByName("shape") : nullptr;
        if (!shape)
            throw std::runtime_error("Buttons factory: the colour swatch has no \"mc\" > \"shape\"");
        shape->setColorTransform(platform::ColorTransform::solid(color));
        states.push_back(swatch);
    }
    return getAssetButton(states);
}

} // namespace qv
