/*
 * Fits the student password panel to the parent area: the constructor gives the base its prompt,
 * submit event and keyboard source, and layout() changes the header and label texts. Those changes
 * come after build(), because the parts they go to are looked up then.
 */
#include "views/screens/parent/ParentLoginPasswordForm.h"

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "platform/text/TextBox.h"
#include "utils/SoftKeyboardSource.h"

namespace qv {

ParentLoginPasswordForm::ParentLoginPasswordForm(std::shared_ptr<AssetContainer> holder,
                                                 std::shared_ptr<ScreenServices> services)
    : StudentLoginPasswordForm(std::move(holder),
                               Kind{PROMPT, QVEvents::EVENT_VIEW_PARENT_LOGIN_SUBMIT,
                                    SoftKeyboardSource::PARENT_LOGIN_SCREEN, true},
                               std::move(services))
{
}

void ParentLoginPasswordForm::layout()
{
    // A panel that already has a body is left as it is, so a repeated layout() builds nothing
    // twice.
    if (bodyMC)
        return;
    build();
    if (auto header = pageHeader())
        header->show("Welcome to " + Config::PRODUCT_NAME, std::string(UIMessages::BUTTON_BACK));
    setPasswordLabel("Parent Password:");
}

void ParentLoginPasswordForm::setPasswordLabel(const std::string& text)
{
    if (instructions())
        instructions()->setText(text);
}

} // namespace qv
