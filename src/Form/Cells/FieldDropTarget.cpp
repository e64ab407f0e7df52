/*
 * Lets a field take dropped items by handing the drop callbacks to FormDropManager with the view
 * model the cell has at that moment. UIKit first asks whether the session can be handled, then
 * asks for a proposal as the drag moves, and performs the drop only if the proposal allowed it.
 * The target remembers nothing between these steps.
 */
#include "Form/Cells/FieldDropTarget.h"

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/Managers/FormDropManager.h"

#include "UIKit/UIView.h"

namespace plexora {

namespace {
// The address is the key, so it does not clash with the context menu's key on the same cell,
// though both hold zero.
const char kFieldDropTargetKey = 0;
}

FieldDropTarget::~FieldDropTarget() = default;

void FieldDropTarget::install(FieldCell& cell) {
    if (cell.associatedObject(&kFieldDropTargetKey)) return;
    auto target = std::make_shared<FieldDropTarget>(cell);
    UIKit::UIDropInteraction::add(cell.contentView(), std::make_shared<UIKit::UIDropInteraction>(target));
    // Stored last, once the interaction has its pointer; this is what keeps the target alive after
    // install returns.
    cell.setAssociatedObject(&kFieldDropTargetKey, std::move(target));
}

bool FieldDropTarget::dropInteractionCanHandle(UIKit::UIDropInteraction&,
                                               const UIKit::UIDropSession& session) {
    return FormDropManager::canHandle(session, m_cell.viewModel());
}

UIKit::UIDropProposal FieldDropTarget::dropInteractionSessionDidUpdate(UIKit::UIDropInteraction&,
                                                                       const UIKit::UIDropSession& session) {
    // Decided anew on each update: a field that stops taking the items during the drag turns from
    // copy to cancel, and UIKit then performs no drop.
    return {FormDropManager::canHandle(session, m_cell.viewModel()) ? UIKit::UIDropOperation::copy
                                                                    : UIKit::UIDropOperation::cancel};
}

void FieldDropTarget::dropInteractionPerformDrop(UIKit::UIDropInteraction& interaction,
                                                 const std::shared_ptr<UIKit::UIDropSession>& session) {
    FormDropManager::dropInteraction(&interaction, session, m_cell.delegate(), m_cell.viewModel());
}

}  // namespace plexora
