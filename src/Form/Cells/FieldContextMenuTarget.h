#pragma once
// The context menu of a previewing media cell: a long press on its media
// view asks the form for the menu of the field the cell shows at that moment,
// and a tap on the menu's preview commits it. The cell keeps the target; the
// interaction holds it weakly.

#include "UIKit/UIContextMenuInteraction.h"

namespace plexora {

class FieldCell;

class FieldContextMenuTarget final : public UIKit::UIContextMenuInteractionDelegate {
public:
    explicit FieldContextMenuTarget(FieldCell& cell) : m_cell(cell) {}
    ~FieldContextMenuTarget() override;

    // Puts the interaction on the cell's media view, once per cell.
    static void install(FieldCell& cell, UIKit::UIView& mediaView);

    // The form's menu, with the cell's media content view as its reference.
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteractionConfigurationForMenu(
        UIKit::UIContextMenuInteraction& interaction, UIKit::CGPoint location) override;
    void contextMenuInteractionWillPerformPreviewAction(
        UIKit::UIContextMenuInteraction& interaction,
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator) override;

private:
    FieldCell& m_cell;
};

}  // namespace plexora
