/*
 * Builds button skins from a table that gives each name its pictures and states. A lookup by name
 * finds the table row, and the constructor copies its settings into a map keyed by state. State
 * changes then run through the base class, which calls leaveState() and enterState() here to swap
 * the picture and set the alpha.
 */
#include "skins/ImageButtonSkin.h"

#include <array>

#include "constants/EmbedAssets.h"
#include "platform/display/Bitmap.h"

namespace qv {
namespace {

using Shape = ImageButtonSkin::Shape;
using Desc = ImageButtonSkin::Desc;

constexpr double DISABLED_ALPHA = 0.5;

// The row keeps the picture's address, so the asset must outlive the table.
Desc onePicture(std::string_view name, const EmbeddedAsset& picture)
{
    return {name, Shape::OnePicture, &picture,
            {{"up", {&picture}}, {"over", {&picture}}, {"down", {&picture}},
             {"disabled", {&picture, DISABLED_ALPHA}}}};
}

// "over" shows the up picture; "disabled" keeps the base (up) picture.
Desc twoPictures(std::string_view name, const EmbeddedAsset& up, const EmbeddedAsset& down)
{
    return {name, Shape::TwoPictures, &up,
            {{"up", {&up}}, {"over", {&up}}, {"down", {&down}}, {"disabled", {nullptr, DISABLED_ALPHA}}}};
}

// The null entries fall back to the base, which is the unselected up picture: "overAndSelected"
// and "disabledAndSelected" show that one, not selUp.
Desc toggle(std::string_view name, const EmbeddedAsset& up, const EmbeddedAsset& down, const EmbeddedAsset& selUp,
            const EmbeddedAsset& selDown)
{
    return {name, Shape::Toggle, &up,
            {{"up", {&up}},
             {"over", {&up}},
             {"down", {&down}},
             {"disabled", {nullptr, DISABLED_ALPHA}},
             {"upAndSelected", {&selUp}},
             {"overAndSelected", {nullptr}},
             {"downAndSelected", {&selDown}},
             {"disabledAndSelected", {nullptr, DISABLED_ALPHA}}}};
}

// Built on the first call and kept for the rest of the run, so references to its rows stay valid.
// A new button needs a row here to be found by create() and listed by skinNames().
const std::vector<Desc>& descs()
{
    using E = EmbedAssets;
    static const std::vector<Desc> table = {
        twoPictures("playBtn", E::playBtnUpCls, E::playBtnDownCls),
        twoPictures("pauseBtn", E::pauseBtnUpCls, E::pauseBtnDownCls),
        twoPictures("rewindBtn", E::rewindBtnUpCls, E::rewindBtnDownCls),
        onePicture("ffBtn", E::ffBtnCls),
        onePicture("ffBarBtn", E::ffBarBtnCls),
        twoPictures("gradebookBtn", E::gradebookBtnUpCls, E::gradebookBtnDownCls),
        twoPictures("textbookBtn", E::textbookBtnUpCls, E::textbookBtnDownCls),
        twoPictures("normalViewBtn", E::normalViewBtnUpCls, E::normalViewBtnDownCls),
        twoPictures("printBtn", E::printBtnUpCls, E::printBtnDownCls),
        twoPictures("parentHomeBtn", E::parentHomeBtnUpCls, E::parentHomeBtnDownCls),
        onePicture("pageBtn1", E::pageBtn1Cls),
        onePicture("pageBtn2", E::pageBtn2Cls),
        onePicture("pageBtn3", E::pageBtn3Cls),
        onePicture("pageBtn4", E::pageBtn4Cls),
        onePicture("pageBtn5", E::pageBtn5Cls),
        onePicture("pageBtn6", E::pageBtn6Cls),
        toggle("mutePetBtn", E::mutePetUpCls, E::mutePetDownCls, E::mutePetSelectedUpCls,
               E::mutePetSelectedDownCls),
    };
    return table;
}

// Gives the base class the same states that the row has settings for, so each state it accepts has
// a look.
std::vector<std::string> stateNamesOf(const Desc& desc)
{
    std::vector<std::string> names;
    for (const auto& [name, setting] : desc.states)
        names.emplace_back(name);
    return names;
}

} // namespace

ImageButtonSkin::ImageButtonSkin(const Desc& desc)
    : Skin(stateNamesOf(desc), "up"), _skinName(desc.name), _shape(desc.shape), _base(desc.base)
{
    for (const auto& [name, setting] : desc.states)
        _settings.emplace(std::string(name), setting);
    setName(_skinName);
    setMinSize(MIN_WIDTH, MIN_HEIGHT);
    // The holder must exist before enterState() below, because show() writes to it.
    _image = make<platform::Bitmap>(nullptr, true);
    _image->setName("imageDisplay");
    // The base constructor only records "up" as current, and setCurrentState("up") would return
    // early as unchanged, so the first look is applied directly.
    enterState("up");
}

ImageButtonSkin::~ImageButtonSkin() = default;

// Names must match exactly; an unknown one gives nullptr. Each call makes a new skin.
std::shared_ptr<ImageButtonSkin> ImageButtonSkin::create(std::string_view skinName)
{
    for (const auto& desc : descs())
        if (desc.name == skinName)
            return std::make_shared<ImageButtonSkin>(desc);
    return nullptr;
}

// Names come in table order. The views point at string literals, so they outlast the returned
// vector.
std::vector<std::string_view> ImageButtonSkin::skinNames()
{
    std::vector<std::string_view> names;
    for (const auto& desc : descs())
        names.push_back(desc.name);
    return names;
}

const std::vector<std::string>& ImageButtonSkin::pushStates()
{
    static const std::vector<std::string> names = {"up", "over", "down", "disabled"};
    return names;
}

const std::vector<std::string>& ImageButtonSkin::toggleStates()
{
    static const std::vector<std::string> names = {"up", "over", "down", "disabled", "upAndSelected",
                                                   "overAndSelected", "downAndSelected", "disabledAndSelected"};
    return names;
}

void ImageButtonSkin::enterState(const std::string& name)
{
    // A state without settings leaves picture and alpha as they are.
    auto it = _settings.find(name);
    if (it == _settings.end())
        return;
    // A null picture means the base: a disabled playBtn shows its up picture at alpha 0.5.
    show(it->second.picture ? it->second.picture : _base);
    setAlpha(it->second.alpha);
}

// Back to the look outside every state: the base picture at full alpha.
void ImageButtonSkin::leaveState(const std::string&)
{
    // Resetting the alpha matters when "disabled" is left, since it would otherwise stay at 0.5
    // until another state set it.
    show(_base);
    setAlpha(1);
}

void ImageButtonSkin::show(const EmbeddedAsset* picture)
{
    // Assets are compared by address, so going from "up" to "over" with the same picture does not
    // set the pixels again.
    if (_shown == picture)
        return;
    _shown = picture;
    _image->setPixels(picture ? picture->picture() : nullptr);
}

} // namespace qv
