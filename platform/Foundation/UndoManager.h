#pragma once
// Undo and redo stacks of actions. An action registered while an undo runs
// goes on the redo stack; one registered while a redo runs, or outside both,
// goes on the undo stack, and outside both it also clears the redo stack.
// Each registration is one step.

#include <functional>
#include <vector>

namespace Foundation {

class UndoManager {
public:
    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    void registerUndo(std::function<void()> action);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }
    void undo();
    void redo();
    void removeAllActions();

private:
    std::vector<std::function<void()>> m_undo;
    std::vector<std::function<void()>> m_redo;
    bool m_undoing = false;
    bool m_redoing = false;
};

}  // namespace Foundation
