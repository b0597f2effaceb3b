/*
 * Keeps an ordered list of shared children, moves whole subtrees on and off the stage with them,
 * and finds which item a point hits. Adding links the child and gives its subtree the stage before
 * its added events go out; removing sends its events first and unlinks last, through detach.
 * Listeners run inside both paths and may change the tree, so the code works on snapshots that
 * hold the items and checks parent or stage again afterwards. Changes to the list are reported to
 * the stage and through childAreaChanged, which drops kept bounds and cached pictures.
 */
#include "platform/display/Container.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace qv::platform {

namespace {

// The item and everything below it, parents before children.
void collectTree(const std::shared_ptr<DisplayItem>& item, std::vector<std::shared_ptr<DisplayItem>>& out)
{
    out.push_back(item);
    if (auto* c = dynamic_cast<Container*>(item.get()))
        for (const auto& child : c->children())
            collectTree(child, out);
}

} // namespace

Container::Container() = default;

Container::~Container()
{
    leaveStageTree();
    // Other owners may keep a child alive after this container, so its parent pointer must not be
    // left behind.
    for (auto& child : _children)
        child->_parent = nullptr;
}

void Container::leaveStageTree()
{
    // The whole subtree, not only the children: a grandchild that still named
    // the stage would reach it from its own destructor after the stage is gone.
    for (auto& child : _children) {
        if (!child->_stage)
            continue;
        std::vector<std::shared_ptr<DisplayItem>> tree;
        collectTree(child, tree);
        for (auto& item : tree)
            item->setStageTree(nullptr);
    }
}

DisplayItem* Container::addChild(std::shared_ptr<DisplayItem> child)
{
    return addChildAt(std::move(child), numChildren());
}

DisplayItem* Container::addChildAt(std::shared_ptr<DisplayItem> child, int index)
{
    if (!child || child.get() == this)
        return nullptr;
    if (auto* self = dynamic_cast<const Container*>(child.get()); self && self->contains(this))
        return nullptr; // would make a cycle
    // A child already here is only reordered, with no events and no change of stage. It counts in
    // numChildren itself, so the last index is one less.
    if (child->_parent == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    if (child->_parent)
        child->_parent->removeChild(child.get());
    if (child->_parent) // a removal listener put it somewhere else; take it anyway
        child->_parent->detach(child.get());

    // Clamped only now, since listeners to the removal above may have added or removed children
    // here.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    if (Stage* st = stage())
        st->treeChanged();
    childAdded(child.get());
    childAreaChanged(*child, false);

    std::vector<std::shared_ptr<DisplayItem>> tree;
    Stage* st = stage();
    // The whole subtree gets its stage before the first event, so a listener on one item finds the
    // others on the stage too.
    if (st) {
        collectTree(child, tree);
        for (auto& item : tree)
            item->setStageTree(st);
    }

    Event added(DisplayEvents::ADDED, true);
    child->dispatchEvent(added);

    for (auto& item : tree) {
        // A listener may have taken part of the tree off the stage again.
        if (item->_stage != st)
            continue;
        Event e(DisplayEvents::ADDED_TO_STAGE);
        item->dispatchEvent(e);
    }
    return child.get();
}

std::shared_ptr<DisplayItem> Container::removeChild(DisplayItem* child)
{
    if (!child || child->_parent != this)
        return nullptr;
    // Erasing the child from the list may drop its last owner; this keeps it alive for the events
    // and the caller.
    std::shared_ptr<DisplayItem> keep = child->sharedSelf();

    Event removed(DisplayEvents::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->_parent != this)
        return keep; // a listener moved it already

    if (Stage* st = stage()) {
        std::vector<std::shared_ptr<DisplayItem>> tree;
        collectTree(keep, tree);
        std::vector<DisplayItem*> marked;
        for (auto& item : tree) {
            // An item already on its way off (a nested removal) hears it once.
            if (item->_stage != st || item->_leavingStage)
                continue;
            item->_leavingStage = true;
            marked.push_back(item.get());
            Event e(DisplayEvents::REMOVED_FROM_STAGE);
            item->dispatchEvent(e);
        }
        for (auto* item : marked)
            item->_leavingStage = false;
        if (child->_parent != this)
            return keep;
    }
    detach(child);
    return keep;
}

void Container::detach(DisplayItem* child)
{
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
    if (it == _children.end())
        return;
    std::shared_ptr<DisplayItem> keep = *it;
    _children.erase(it);
    child->_parent = nullptr;
    if (Stage* st = stage())
        st->treeChanged();
    childAreaChanged(*child, true);
    childRemoved(child);
    // The stage is cleared last, so childAreaChanged and childRemoved run while the child still
    // has it.
    if (child->_stage) {
        std::vector<std::shared_ptr<DisplayItem>> tree;
        collectTree(keep, tree);
        for (auto& item : tree)
            item->setStageTree(nullptr);
    }
}

std::shared_ptr<DisplayItem> Container::removeChildAt(int index)
{
    auto child = childAt(index);
    return child ? removeChild(child.get()) : nullptr;
}

void Container::removeChildren()
{
    // Listeners may change _children during the loop. removeChild skips an entry that has already
    // left, and a child added meanwhile stays.
    auto snapshot = _children;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        removeChild(it->get());
}

std::shared_ptr<DisplayItem> Container::childAt(int index) const
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    return _children[index];
}

std::shared_ptr<DisplayItem> Container::childByName(std::string_view name) const
{
    for (const auto& child : _children)
        if (child->name() == name)
            return child;
    return nullptr;
}

int Container::childIndex(const DisplayItem* child) const
{
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == child)
            return i;
    return -1;
}

void Container::setChildIndex(DisplayItem* child, int index)
{
    int from = childIndex(child);
    if (from < 0)
        return;
    // index is the place after the move: in A B C D, moving A to 2 first leaves B C D and then
    // gives B C A D.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index)
        return;
    auto keep = _children[from];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, keep);
    if (Stage* st = stage())
        st->treeChanged();
    childAreaChanged(*keep, false);
}

void Container::swapChildren(DisplayItem* a, DisplayItem* b)
{
    int ia = childIndex(a), ib = childIndex(b);
    if (ia < 0 || ib < 0 || ia == ib)
        return;
    std::swap(_children[ia], _children[ib]);
    if (Stage* st = stage())
        st->treeChanged();
    childAreaChanged(*a, false);
    childAreaChanged(*b, false);
}

bool Container::contains(const DisplayItem* item) const
{
    for (const DisplayItem* p = item; p; p = p->parent())
        if (p == this)
            return true;
    return false;
}

DisplayItem::Pick Container::pick(Point local)
{
    if (!visible() || isMask() || !maskAllows(local))
        return {};
    bool passed = false;
    // A hit test may run code that changes the tree: each child is held while
    // it is asked, without copying a long list of them for every pick.
    // A long list's rows far from the point pass by their kept bounds (a
    // shape takes hits half a point past its edge).
    const std::vector<Rect>* kept = keptChildBounds(true);
    // Read after keptChildBounds, which may rebuild the summary and raise its generation itself.
    const uint64_t keptAt = keptChildBoundsGeneration();
    for (size_t i = _children.size(); i-- > 0;) {
        // The list can shrink during a test: with i at 8 and 5 children left, i becomes 5 and the
        // walk goes on at index 4.
        if (i >= _children.size()) {
            i = _children.size();
            continue;
        }
        if (kept && keptChildBoundsGeneration() != keptAt)
            kept = nullptr; // the tree changed under the test
        if (kept && kept->size() == _children.size()) {
            const Rect& b = (*kept)[i];
            // An empty rectangle rules nothing out, so that child is still asked. With a right
            // edge at 20, x = 20.8 is asked and 21.5 is passed over.
            if (!b.isEmpty() && (local.x < b.x - 1 || local.y < b.y - 1 || local.x > b.right() + 1 ||
                                 local.y > b.bottom() + 1))
                continue;
        }
        const std::shared_ptr<DisplayItem> child = _children[i];
        if (!child->visible() || child->isMask())
            continue;
        auto inv = child->matrix().inverted();
        if (!inv)
            continue;
        Pick p = child->pick(inv->apply(local));
        switch (p.kind) {
        case PickKind::Hit:
            if (_mouseChildren)
                return p;
            return selfPick();
        // A child that is not interactive offers the hit to this container. If the container is
        // not interactive either, or its mouse is off, the search goes on among the children
        // below.
        case PickKind::Content: {
            Pick self = selfPick();
            if (self.kind == PickKind::Hit)
                return self;
            passed = true;
            break;
        }
        case PickKind::Pass:
            passed = true;
            break;
        case PickKind::Miss:
            break;
        }
    }
    // No child took the hit, but one under the point let it through or this container's own
    // content lies there, so it answers for itself.
    if (passed || hitContent(local))
        return selfPick();
    return {};
}

} // namespace qv::platform
