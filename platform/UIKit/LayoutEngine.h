#pragma once
// Private to the layout module: the per-view constraint state and the
// engine that turns active constraints into frames. Each view tree (a window,
// or a view with no superview) that uses constraints gets one layout host:
// one incremental solver over every constraint of the tree, whatever the
// depth of the views it ties. An island (a table row, placed by its table's
// code) keeps a host of its own inside a tree while no constraint from
// outside reaches into it and it holds no other island: it measures in that
// host and lays out from what the measuring found. Measuring any other view
// builds a short-lived host over that view's subtree.

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class NSLayoutConstraint;

namespace layout {

class LayoutHost;
struct KeptFit;

// Kept on each view that takes part in constraint layout.
struct ViewLayoutState {
    ViewLayoutState();
    ~ViewLayoutState();
    ViewLayoutState(const ViewLayoutState&) = delete;
    ViewLayoutState& operator=(const ViewLayoutState&) = delete;

    // What the view's layout items point at (held by them past the view).
    detail::LayoutItemNode* node;
    // Active constraints whose nearest common ancestor is this view.
    std::vector<std::shared_ptr<NSLayoutConstraint>> installed;
    // Its layout guides, made with the first: most views have none.
    struct Guides {
        std::shared_ptr<UILayoutGuide> safeArea, margins, readable;
        std::vector<std::shared_ptr<UILayoutGuide>> added;  // by code
    };
    std::unique_ptr<Guides> guides;
    Guides& madeGuides() {
        if (!guides) guides = std::make_unique<Guides>();
        return *guides;
    }
    // The host of the tree this view is the root of, once it needs one.
    std::shared_ptr<LayoutHost> host;
    // The host whose solver holds this view's place, while it does.
    std::weak_ptr<LayoutHost> trackedBy;
    LayoutHost* trackedHost = nullptr;  // trackedBy's, read without taking a share
    // Sizes measuring the view alone found (LayoutHost::measureAlone), and
    // the host that found the last of them: while they are kept, the next
    // target is measured there instead of in a host built again.
    std::vector<KeptFit> fits;
    std::unique_ptr<LayoutHost> measuringHost;
    // The generation of kept sizes (keptSizesGeneration) at which this view
    // and every view above it were last found keeping no stack sizes, and
    // no fits either: a change below walks no further up than here.
    std::uint64_t clearedStacks = 0, clearedAll = 0;
    // Whether text that wraps or a system guide lies at or below the view:
    // found when first asked of a view with subviews and kept until the
    // subtree changes (subtreeDidChange). 0: not known, 1: no, 2: yes.
    std::uint8_t wrapsBelow = 0, guidesBelow = 0;
    // The view's WrappingShape (its class as far as wrapping text goes), once found.
    std::uint8_t wrappingShape = 0;
    // The flags below are bits beside the bytes above: a page holds tens of
    // thousands of these states.
    // Placed by its superview's own code (a stack view's arranged views):
    // constraints read its frame and never set it.
    bool placedBySuperview : 1 = false;
    // Placed so, and some constraint from outside reaches inside it (see
    // laysOutAlone): found when it is placed and when such a constraint
    // comes, and kept while it stays placed.
    bool reachedFromOutside : 1 = false;
    // Placed so inside an island (a table row): it lays out in the island's
    // host with the row's other views, as a row shows few views and lays
    // out again and again (see laysOutAlone). Found when it is placed and
    // when it comes into an island, and kept while it stays placed.
    bool inIsland : 1 = false;
    // Its subtree's constraints are solved by a host of its own (see above).
    bool island : 1 = false;
    // Came to hold an island (a table in a row): the rows below it are not islands.
    bool holdsRows : 1 = false;
    // Laid out alone from a kept fit (LayoutHost::layOutFromFit) and its
    // subtree not laid out yet: the views below it are where the fit put
    // them. Gone with the fits, at a change below, or once the subtree is
    // laid out.
    bool laidOutFromFit : 1 = false;
    // Which of the kept hosts' entries for measuringHost is the latest.
    std::uint32_t keptHostSerial = 0;
};

ViewLayoutState& state(const UIView& view);
ViewLayoutState* findState(const UIView& view);

// The nearest view that holds both (either may be null: the other answers).
UIView* commonAncestor(UIView* a, UIView* b);

// The topmost view above (or at) the view.
UIView& rootOf(const UIView& view);

// The root of the host the view's constraints go to: the island at or above
// it, else the topmost view.
UIView& hostRootOf(const UIView& view);

// Makes the view an island (see above).
void setIsland(UIView& view);
bool isIsland(const UIView& view);
// Whether rows below the view lay out in its tree's host (see holdsRows).
bool rowsStayInTree(const UIView& view);
// A constraint from outside reaches into the island: its constraints join
// the host of the tree around it for good.
void dissolveIsland(UIView& view);

// The content view's size at the target, measured in the island's own host
// with only the constraints inside the content view (the island's other
// constraints set aside meanwhile); nothing when the island cannot measure
// that way now.
std::optional<CGSize> measureInIsland(UIView& island, UIView& content, CGSize target,
                                      UILayoutPriority horizontal, UILayoutPriority vertical);

// What the island's content measures from, as a version that moves when any
// of it may have changed (LayoutHost::inputsVersion); nothing while the view
// is no island or has not measured in a host of its own.
std::optional<std::uint64_t> islandInputsVersion(const UIView& island);

// The host of the view's tree, or null while it has none.
LayoutHost* hostOf(const UIView& view);

// Whether the attribute lies along the horizontal axis.
bool isHorizontal(NSLayoutAttribute attribute);

void setPlacedBySuperview(UIView& view, bool placed);

// A view its stack places outside an island, that no constraint from
// outside reaches inside (its own frame aside): nothing inside it moves
// anything outside, so the
// host of the tree around it holds only its frame, and its subtree lays out
// in a host of its own, built when it lays out and let go once its subtree
// is laid out; at a size its measuring found, while nothing that measuring
// read changed, it takes the frames found then and builds no host (see
// LayoutHost::layOutFromFit). A page of a thousand rows is a thousand small
// solves, not one solver holding every view; what changes inside a row
// marks it for layout, and the row is solved again from its constraints.
bool laysOutAlone(const UIView& view);
bool laysOutAlone(const ViewLayoutState& state);
// The constraint is about to join the view tree: views placed by a stack
// that it reaches inside from outside lay out with the tree around them
// from now on.
void constraintWillJoin(const NSLayoutConstraint& constraint, UIView& owner);
// A constraint installed on the view came, went or changed: the stack that
// places the view or one above it measures it again, and so do the views
// sized by that stack.
void constraintsDidChangeInside(UIView& owner);

// Whether text at or inside the view wraps to the width it is given (a
// label of more than one line, a text view that does not scroll), so the
// view's height follows its width.
bool holdsWrappingText(const UIView& view);

// Whether the view or one below it has a system guide (safe area, margins
// or readable content).
bool usesSystemGuides(const UIView& view);

// A view joined or left the view's subtree, text at or below it changed how
// it wraps, or a system guide was made there: what holdsWrappingText and
// usesSystemGuides kept for it and the views above it is found again. The
// walk up stops at a view that kept neither: nothing above it read below.
void subtreeDidChange(const UIView& view);

// Something in or at the view changed that can change how big the views
// around it measure: the stack views above it measure again, and the view
// itself when its own content size changed (or a constraint it holds).
// Sizes found by measuring a view alone are forgotten too, unless only a
// frame changed: those check what they read from frames when asked again.
struct ContentChange {
    bool ownSize = false;
    bool geometry = false;
};
void contentDidChange(const UIView& view, ContentChange change = {});
// Sizes were kept somewhere: what contentDidChange last found clear may not
// be any more.
void keptSizesChanged();

// Frames are being put from a kept fit (LayoutHost::layOutFromFit).
bool puttingKeptFrames();

// Reports what the engine could not satisfy.
void reportDiagnostic(const std::string& message);

class ConstraintLayoutEngine final : public UIViewLayoutEngine {
public:
    ~ConstraintLayoutEngine() override;
    void layoutSubviews(UIView& view) override;
    std::optional<CGSize> fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal,
                                      UILayoutPriority vertical) override;
    void viewWillLeaveSuperview(UIView& view) override;
    void intrinsicContentSizeDidChange(UIView& view) override;
    void viewDidChange(UIView& view, LayoutChange change) override;

private:
    int m_passDepth = 0;  // layout passes under way
};

}  // namespace layout
}  // namespace UIKit

namespace UIKit {
// Friends of the guide and constraint classes for the layout module.
struct LayoutGuideAccess {
    static void setOwner(UILayoutGuide& guide, UIView* owner);
    static void setFrame(UILayoutGuide& guide, CGRect frame);
};
struct LayoutConstraintAccess {
    static void setOwner(NSLayoutConstraint& constraint, UIView* owner);
    // Activation order: earlier constraints win required conflicts.
    static uint64_t activation(const NSLayoutConstraint& constraint);
};
}  // namespace UIKit
