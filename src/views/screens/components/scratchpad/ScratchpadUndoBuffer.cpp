/*
 * Keeps undo and redo steps in three parallel vectors that grow and shrink together, with _pointer
 * counting the entries in effect. An undo reads the entry before the pointer and then calls
 * commitUndoAction to step back; getNextAction steps forward again.
 */
#include "views/screens/components/scratchpad/ScratchpadUndoBuffer.h"

#include "views/screens/components/scratchpad/DrawShape.h"

namespace qv {

void ScratchpadUndoBuffer::storeAction(std::shared_ptr<DrawShape> stroke, int index, int action)
{
    // With three entries and the pointer at 1, the last two are cut, the new one becomes the
    // second and the pointer ends at 2.
    _objStore.resize(_pointer);
    _indexStore.resize(_pointer);
    _actionStore.resize(_pointer);
    _objStore.push_back(std::move(stroke));
    _indexStore.push_back(index);
    _actionStore.push_back(action);
    _pointer = size();
}

void ScratchpadUndoBuffer::storeObjectOnly(std::shared_ptr<DrawShape> stroke)
{
    if (_pointer > 0)
        _objStore[_pointer - 1] = std::move(stroke);
}

int ScratchpadUndoBuffer::getLastAction() const { return _pointer > 0 ? _actionStore[_pointer - 1] : -1; }

int ScratchpadUndoBuffer::getNextAction()
{
    if (_pointer >= size())
        return -1;
    return _actionStore[_pointer++];
}

std::pair<std::shared_ptr<DrawShape>, int> ScratchpadUndoBuffer::getLastObject() const
{
    if (_pointer <= 0)
        return {nullptr, 0};
    return {_objStore[_pointer - 1], _indexStore[_pointer - 1]};
}

int ScratchpadUndoBuffer::getDeleteChildIndex() const { return _pointer > 0 ? _indexStore[_pointer - 1] : 0; }

void ScratchpadUndoBuffer::commitUndoAction()
{
    if (_pointer > 0)
        --_pointer;
}

void ScratchpadUndoBuffer::clear()
{
    _objStore.clear();
    _indexStore.clear();
    _actionStore.clear();
    _pointer = 0;
}

} // namespace qv
