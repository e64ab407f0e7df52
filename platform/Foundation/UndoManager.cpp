/*
 * Keeps two stacks of actions, with m_undoing and m_redoing telling registerUndo which one a new
 * action belongs on.
 */
#include "Foundation/UndoManager.h"

#include <utility>

namespace Foundation {

UndoManager::UndoManager() = default;
UndoManager::~UndoManager() = default;

void UndoManager::registerUndo(std::function<void()> action) {
    if (!action) return;
    if (m_undoing) {
        m_redo.push_back(std::move(action));
        return;
    }
    if (!m_redoing) m_redo.clear();
    m_undo.push_back(std::move(action));
}

void UndoManager::undo() {
    // Calls from inside a running action do nothing.
    if (m_undo.empty() || m_undoing || m_redoing) return;
    // Moved off the stack first, so the action can call removeAllActions without destroying the
    // function that is running.
    auto action = std::move(m_undo.back());
    m_undo.pop_back();
    m_undoing = true;
    action();
    m_undoing = false;
}

void UndoManager::redo() {
    if (m_redo.empty() || m_undoing || m_redoing) return;
    auto action = std::move(m_redo.back());
    m_redo.pop_back();
    m_redoing = true;
    action();
    m_redoing = false;
}

void UndoManager::removeAllActions() {
    m_undo.clear();
    m_redo.clear();
}

}  // namespace Foundation
