#pragma once
// The drop interaction of a field cell: on its content view, asking the
// drop manager about the field the cell shows at that moment, so what a
// cell takes follows its field's kind and state, not its class. The cell
// keeps the target; the interaction holds it weakly.

#include "UIKit/UIDropInteraction.h"

namespace plexora {

class FieldCell;

class FieldDropTarget final : public UIKit::UIDropInteractionDelegate {
public:
    explicit FieldDropTarget(FieldCell& cell) : m_cell(cell) {}
    ~FieldDropTarget() override;

    // Puts the interaction on the cell's content view, once.
    static void install(FieldCell& cell);

    bool dropInteractionCanHandle(UIKit::UIDropInteraction& interaction,
                                  const UIKit::UIDropSession& session) override;
    // Copy when the field takes the items, else cancel.
    UIKit::UIDropProposal dropInteractionSessionDidUpdate(UIKit::UIDropInteraction& interaction,
                                                          const UIKit::UIDropSession& session) override;
    void dropInteractionPerformDrop(UIKit::UIDropInteraction& interaction,
                                    const std::shared_ptr<UIKit::UIDropSession>& session) override;

private:
    FieldCell& m_cell;
};

}  // namespace plexora
