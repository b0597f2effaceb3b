#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace qv {

class DrawShape;

// The undo history of the strokes: one entry per draw, erase or automatic
// removal by the stroke limit, oldest first. The entries from the pointer on
// are the redo tail; recording a change drops it.
class ScratchpadUndoBuffer {
public:
    static constexpr int ERASE = 0;
    static constexpr int DRAW = 1;
    static constexpr int AUTO_REMOVE = 2;

    void storeAction(std::shared_ptr<DrawShape> stroke, int index, int action);
    void storeDrawAction(int index) { storeAction(nullptr, index, DRAW); }
    // Puts the stroke into the entry before the pointer.
    void storeObjectOnly(std::shared_ptr<DrawShape> stroke);
    // -1 when nothing is in effect.
    int getLastAction() const;
    // -1 when the redo tail is empty; otherwise the pointer moves past the entry.
    int getNextAction();
    std::pair<std::shared_ptr<DrawShape>, int> getLastObject() const;
    int getDeleteChildIndex() const;
    void commitUndoAction();
    int pointer() const { return _pointer; }
    int size() const { return static_cast<int>(_actionStore.size()); }
    void clear();

private:
    std::vector<std::shared_ptr<DrawShape>> _objStore;
    std::vector<int> _indexStore;
    std::vector<int> _actionStore;
    int _pointer = 0;
};

} // namespace qv
