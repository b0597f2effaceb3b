/*
 * Keeps the living seams in one map keyed by their address. Entries point at each seam's own name
 * and flags, so the queries see a later fill without a new registration.
 */
#include "utils/Seam.h"

#include <map>
#include <stdexcept>

#include "testing/Debug.h"

namespace qv {

namespace {
// Made on first use, so a seam constructed during static initialisation in another source file
// finds it ready.
std::map<const void*, SeamRegistry::Entry>& entries()
{
    static std::map<const void*, SeamRegistry::Entry> all;
    return all;
}
} // namespace

void SeamRegistry::add(const void* key, Entry entry) { entries()[key] = entry; }

void SeamRegistry::remove(const void* key) { entries().erase(key); }

std::vector<std::string> SeamRegistry::unfilled()
{
    std::vector<std::string> names;
    for (const auto& [key, entry] : entries())
        if (!*entry.filled)
            names.push_back(*entry.name);
    return names;
}

std::vector<std::string> SeamRegistry::standIns()
{
    std::vector<std::string> names;
    for (const auto& [key, entry] : entries())
        if (*entry.standIn)
            names.push_back(*entry.name);
    return names;
}

void SeamRegistry::reportEmptyUse(const std::string& name, bool& logged)
{
#ifndef NDEBUG
    throw std::logic_error("seam used before it was filled: " + name);
#else
    // The flag belongs to the seam, so each seam logs separately.
    if (!logged) {
        logged = true;
        Debug::msg("seam used before it was filled: " + name);
    }
#endif
}

} // namespace qv
