#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The list of seams alive, so start-up can check that each one was filled.
class SeamRegistry {
public:
    // Names of the seams alive that nothing has filled yet.
    static std::vector<std::string> unfilled();
    // Names of the seams alive that still hold only their neutral answer:
    // no module filled them.
    static std::vector<std::string> standIns();

    // A seam used before it was filled: a developer build throws
    // std::logic_error; a release build logs once per seam and goes on.
    static void reportEmptyUse(const std::string& name, bool& logged);

    struct Entry {
        const std::string* name;
        const bool* filled;
        const bool* standIn;
    };

private:
    template <class> friend class Seam;
    static void add(const void* key, Entry entry);
    static void remove(const void* key);
};

// One typed hole that a higher layer fills at start-up with its own
// implementation of I. Using it while empty is a fault of the wiring, not of
// the user: it fails loudly where developers see it and never crashes a family.
template <class I>
class Seam {
public:
    explicit Seam(std::string name) : _name(std::move(name))
    {
        SeamRegistry::add(this, {&_name, &_filled, &_standIn});
    }
    ~Seam() { SeamRegistry::remove(this); }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    void fill(std::shared_ptr<I> implementation)
    {
        _impl = std::move(implementation);
        _filled = _impl != nullptr;
        _standIn = false;
    }
    // Fills the seam with an implementation the filler keeps and outlives
    // the seam's use with (it empties the seam before it goes).
    void lend(I* implementation)
    {
        fill(implementation ? std::shared_ptr<I>(implementation, [](I*) {}) : nullptr);
    }
    // Fills the seam with a neutral answer (as if there were no data) that a
    // module replaces with fill when it registers.
    void fillStandIn(std::shared_ptr<I> standIn)
    {
        fill(std::move(standIn));
        _standIn = _filled;
    }
    bool filled() const { return _filled; }
    bool standIn() const { return _standIn; }
    const std::string& name() const { return _name; }

    // The implementation; nullptr (after the report) while empty, so callers
    // write `if (auto* s = seam.get()) s->...` and fall back otherwise.
    I* get() const
    {
        if (!_impl)
            SeamRegistry::reportEmptyUse(_name, _logged);
        return _impl.get();
    }
    // The implementation without reporting; for callers with a fallback of
    // their own before start-up has run.
    I* peek() const { return _impl.get(); }

private:
    std::string _name;
    std::shared_ptr<I> _impl;
    bool _filled = false;
    bool _standIn = false;
    mutable bool _logged = false;
};

} // namespace qv
