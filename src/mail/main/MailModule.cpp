/*
 * Hands the facade's seam one record of references to the three shared factories; this must come
 * before a facade's init, which otherwise builds nothing.
 */
#include "mail/main/MailModule.h"

#include <memory>

#include "components/factories/ButtonsFactory.h"
#include "mail/factories/DataFactory.h"
#include "mail/factories/UIFactory.h"
#include "mail/main/Mail.h"
#include "mail/main/MailFactories.h"

namespace qv::mail {

void MailModule::registerWith()
{
    Mail::factories().fill(std::make_shared<MailFactories>(
        MailFactories{UIFactory::getInstance(), DataFactory::getInstance(), ButtonsFactory::getInstance()}));
}

} // namespace qv::mail
