#pragma once
// Previews, context menus and table batches of a cell: peek-and-pop
// registration and screens, a field's context menu and its commit, and the
// begin and end of a batch of row updates. Every operation does nothing,
// and answers nothing, unless overridden.

#include "Form/Cells/FormCellRole.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

// Previews are only passed through; menus are UIKit/UIContextMenuInteraction.h.

namespace plexora {

class FormCellPreviewDelegate : public FormCellRole {
public:
    virtual ~FormCellPreviewDelegate();

    virtual std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate, const View& sourceView);
    virtual void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context);
    virtual std::shared_ptr<UIKit::UIViewController> previewviewingController(FieldRef viewModel);
    virtual void commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                                FieldRef viewModel);
    virtual void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator, FieldRef viewModel);
    virtual std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
        FieldRef viewModel, const View& referenceView);
    virtual void beginUpdates();
    virtual void endUpdates();
};

}  // namespace plexora
