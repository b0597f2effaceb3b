#pragma once

#include "components/component/ModelEvent.h"

namespace qv::mail {

// What a model of the messages module sends on every change: "updated", with
// the update key (data()) that says what changed.
using ModelEvent = component::ModelEvent;

} // namespace qv::mail
