/*
 * Builds the mailbox screen in two stages and then acts as a thin shell around its panel.
 * beforeAnnounce makes the holder; init fills it with the form, repeats the form's events under
 * the same names from the screen, and announces that the screen is initialized. enable, shade and
 * unshade go straight to the form and do nothing until init has made it.
 */
#include "views/MessagesView2.h"

#include "constants/EmbedAssets.h"
#include "constants/QVEvents.h"
#include "platform/shell/LayoutGroup.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/MessagesForm2.h"

namespace qv {

MessagesView2::MessagesView2()
    : PanelScreenView(TITLE, "MessagesView2", std::string(QVEvents::EVENT_VIEW_MESSAGES_CREATION_COMPLETE))
{
}

MessagesView2::~MessagesView2() = default;

void MessagesView2::onCreationComplete()
{
    try {
        PanelScreenView::onCreationComplete();
    } catch (const std::exception& e) {
        Debug::msg(std::string("MessagesView2: no online indicator: ") + e.what());
    }
}

// The holder is made on the first activation and shown once the panel is in it.
void MessagesView2::beforeAnnounce()
{
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
}

void MessagesView2::init(bool demo)
{
    // Without a holder the form has no place to go, and a second call would build and listen to
    // another form.
    if (!_assetForm || _form)
        return;
    if (auto picture = EmbedAssets::systemWallpaper.newDisplay())
        _wallpaper->addChild(picture);
    _form = std::make_shared<MessagesForm2>(_assetForm, demo);
    _form->useServices(sharedServices());
    for (auto event : {QVEvents::EVENT_VIEW_MESSAGES_LOADING, QVEvents::EVENT_VIEW_MESSAGES_LOADED,
                       QVEvents::EVENT_VIEW_MESSAGES_ARCHIVED, QVEvents::EVENT_VIEW_MESSAGES_RESTORED,
                       QVEvents::EVENT_VIEW_MESSAGES_SORTED}) {
        // The listener keeps its own copy of the name, because it runs long after the loop has
        // ended.
        const std::string name(event);
        _formListeners.listen(*_form, name, [this, name](platform::Event&) { dispatch(name); });
    }
    _form->layout();
    _screenContent->addElement(_assetForm);
    // Sent last, so that a listener finds the form laid out and the holder on the screen.
    dispatch(std::string(QVEvents::EVENT_VIEW_MESSAGES_INITIALIZED));
}

void MessagesView2::enable(bool flag)
{
    if (!_form)
        return;
    if (flag)
        _form->enable();
    else
        _form->disable();
}

void MessagesView2::shade()
{
    if (_form)
        _form->shade();
}

void MessagesView2::unshade()
{
    if (_form)
        _form->unshade();
}

} // namespace qv
