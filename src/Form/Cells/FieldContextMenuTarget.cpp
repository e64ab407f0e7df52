/*
 * Ties a media view's long press to the cell's delegate through a small object stored on the cell,
 * which looks up the delegate and the field at each callback instead of keeping them, so a cell
 * that moves on to another field answers for the new one.
 */
#include "Form/Cells/FieldContextMenuTarget.h"

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/FormCellDelegate.h"

#include "UIKit/UIView.h"

namespace plexora {

namespace {
// Only the address counts, as the key the target is stored under; the value is not read.
const char kFieldContextMenuTargetKey = 0;
}

FieldContextMenuTarget::~FieldContextMenuTarget() = default;

void FieldContextMenuTarget::install(FieldCell& cell, UIKit::UIView& mediaView) {
    // A second call stops here even for a different media view, so the interaction stays on the
    // first one.
    if (cell.associatedObject(&kFieldContextMenuTargetKey)) return;
    auto target = std::make_shared<FieldContextMenuTarget>(cell);
    UIKit::UIContextMenuInteraction::add(mediaView,
                                         std::make_shared<UIKit::UIContextMenuInteraction>(target));
    // Without this the target would die when install returns, as the interaction does not own it.
    cell.setAssociatedObject(&kFieldContextMenuTargetKey, std::move(target));
}

std::shared_ptr<UIKit::UIContextMenuConfiguration>
FieldContextMenuTarget::contextMenuInteractionConfigurationForMenu(
    UIKit::UIContextMenuInteraction& interaction, UIKit::CGPoint location) {
    auto owner = m_cell.delegate();
    if (!owner) return nullptr;
    // Holds the cell, and with it the target it keeps, until the form has answered, even if the
    // form lets go of the cell meanwhile.
    auto keep = m_cell.sharedView();
    return owner->contextMenuInteraction(interaction.shared_from_this(), location, m_cell.viewModel(),
                                         m_cell.inputContentView());
}

void FieldContextMenuTarget::contextMenuInteractionWillPerformPreviewAction(
    UIKit::UIContextMenuInteraction&, const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator) {
    // With no delegate left, the commit is dropped.
    if (auto owner = m_cell.delegate())
        owner->commitContextConfiguration(configuration, animator, m_cell.viewModel());
}

}  // namespace plexora
