#pragma once
// What every root adapter does alike, whatever its content: the frame's bar
// shows the screen's title, hides it in a tablet's pop-over unless the
// screen prefers it, the view takes the sheet's colour, and a list stops
// where the finger lifts while the sheet can still grow.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>

namespace plexora {

class ChoiceSelectionNavigationProtocol;
class DraggableViewController;

struct ChoiceSelectionAdapterSteps {
    ChoiceSelectionAdapterSteps() = delete;
    // After the screen's title changed: the frame's bar shows it.
    static void titleChanged(UIKit::UIViewController& screen, const ChoiceSelectionNavigationProtocol& root);
    // Inside the size change: the bar's title shows or hides for the new mode.
    static void titleFollowsTransition(UIKit::UIViewController& screen,
                                       UIKit::UIViewControllerTransitionCoordinator& coordinator);
    static void reconfigureTitle(const ChoiceSelectionNavigationProtocol& root,
                                 const std::shared_ptr<DraggableViewController>& sheet,
                                 bool prefersPopOverTitle);
    static void reloadBackgroundColor(UIKit::UIViewController& screen,
                                      const std::shared_ptr<DraggableViewController>& sheet);
    // A list that may not coast on: its target offset becomes where it is.
    static void holdFling(const std::shared_ptr<DraggableViewController>& sheet,
                          UIKit::UIScrollView& scrollView, UIKit::CGPoint& targetContentOffset);
    // A list in the sheet does not bounce and drops the keyboard when dragged.
    static void configureList(UIKit::UIScrollView& scrollView);
    // A list rests at its content height and the insets' top and bottom;
    // at `empty` when that is not positive.
    static UIKit::CGFloat restingHeight(const UIKit::UIScrollView& list, UIKit::UIEdgeInsets insets,
                                        UIKit::CGFloat empty);
};

}  // namespace plexora
