#pragma once
// The platform removes listeners itself.
inline void detach(Source& s, Id id) { s.removeEventListener(id); }
