#pragma once
// Dragging content out of a view: the interaction a view puts on itself to
// be asked, when a long press lifts it, for the items it offers and for the
// preview that follows the finger. The interaction holds its delegate
// weakly; a view keeps the interactions added to it until they are removed.

#include "UIKit/Geometry.h"
#include "UIKit/UIDropInteraction.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UIView;
class UIDragInteraction;

// The picture of a lifted or returning item: a view, placed at `center` in
// the coordinates of `container`.
struct UITargetedDragPreview {
    std::shared_ptr<UIView> view;
    std::weak_ptr<UIView> container;
    CGPoint center;
};

class UIDragInteractionDelegate {
public:
    virtual ~UIDragInteractionDelegate();
    // What a lift offers; nothing means no drag starts.
    virtual std::vector<UIDragItem> dragInteractionItemsForBeginning(UIDragInteraction& interaction) = 0;
    // None leaves the preview to the system.
    virtual std::optional<UITargetedDragPreview> dragInteractionPreviewForLifting(
        UIDragInteraction& interaction, const UIDragItem& item);
    virtual std::optional<UITargetedDragPreview> dragInteractionPreviewForCancelling(
        UIDragInteraction& interaction, const UIDragItem& item);
};

class UIDragInteraction {
public:
    explicit UIDragInteraction(std::weak_ptr<UIDragInteractionDelegate> delegate);
    ~UIDragInteraction();
    std::shared_ptr<UIDragInteractionDelegate> delegate() const { return m_delegate.lock(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The view it is on; none before it is added and after it is removed.
    UIView* view() const { return m_view; }

    static void add(UIView& view, std::shared_ptr<UIDragInteraction> interaction);
    static void remove(UIView& view, const std::shared_ptr<UIDragInteraction>& interaction);
    static std::vector<std::shared_ptr<UIDragInteraction>> interactions(const UIView& view);

    // What the system does when a long press lifts the view: the nearest
    // view up from it with an enabled interaction is asked for its items,
    // and for the lift preview of the first.
    struct Lift {
        std::vector<UIDragItem> items;
        std::optional<UITargetedDragPreview> preview;
    };
    static Lift lift(UIView& view);

private:
    std::weak_ptr<UIDragInteractionDelegate> m_delegate;
    UIView* m_view = nullptr;
    bool m_enabled = true;
};

}  // namespace UIKit
