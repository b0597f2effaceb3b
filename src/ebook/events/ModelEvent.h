#pragma once

#include "components/component/ModelEvent.h"

namespace qv::ebook {

// The one event of the reader's models: "updated", carrying the update key.
using ModelEvent = component::ModelEvent;

} // namespace qv::ebook
