#pragma once
// Private to the layout module: one solver over the constraints of a view
// tree. Each view the constraints reach gets four variables, its frame in
// its superview's bounds (x, y, width, height); a layout guide gets four in
// its owning view's bounds. Constraints between views at different depths
// add up the origins of the views in between. Views that keep their frames
// by autoresizing are held there (following their superview's size where
// their mask says so); other views take the size their content asks for
// through edit variables, held by their hugging and compression priorities.
// Seen from its content, a scroll view's edges are the content's: the
// constraints to them set its content size, which gets a variable per axis.
//
// The host for a whole tree applies the frames it finds; a host measuring
// one view only reads its size. The host of an island (a tree of its own
// inside another) does both: it measures its content view in place, and
// what it found there is where the next layout of the island starts.

#include "ConstraintSolver/Solver.h"
#include "UIKit/LayoutEntryMap.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace UIKit {

class NSLayoutConstraint;
class UILayoutGuide;

namespace layout {

struct ViewLayoutState;

// What kind of view a view is, as far as text that wraps goes: found once
// per view and entry, since its class never changes.
enum class WrappingShape : uint8_t { unknown, other, label, text, stack };

// One thing measuring a view alone read from the views in its subtree (the
// rest, its constraints and subviews, tell when they change): the same
// reads answering the same again mean the same size.
struct MeasuredRead {
    enum class Kind : uint8_t {
        content,  // intrinsic width and height, hugging and resisting (width, height); flag: wraps
        wrapped,  // the height of wrapping text at a width (width, height)
        pinned,   // flag: held where its frame is
        frame,    // a held view's frame and its superview's size
        origin,   // the bounds origin of a view between an item and its constraint's owner
        insets,   // a system guide's insets from its view (top, left, bottom, right, the guide's kind)
        held,  // hugging and resisting (width, height) of wrapping content whose width is held; flag: wraps
    };
    UIView* view;
    Kind kind;
    bool flag = false;
    WrappingShape shape = WrappingShape::unknown;
    CGFloat values[6] = {};
};

// The reads a kept fit answers to, packed: a read has room for six values
// and most carry two or four, priorities among them (kept as the floats
// they are). A page keeps tens of thousands of reads.
class KeptReads {
public:
    KeptReads() = default;
    explicit KeptReads(std::span<const MeasuredRead> reads);
    // Each read as it was noted, in order, while `holds` answers true.
    template <typename Holds>
    bool all(Holds&& holds) const {
        for (std::size_t at = 0; at < m_words.size();) {
            MeasuredRead read{nullptr, MeasuredRead::Kind::pinned};
            at = unpack(at, read);
            if (!holds(std::as_const(read))) return false;
        }
        return true;
    }
    bool empty() const { return m_words.empty(); }

private:
    std::size_t unpack(std::size_t at, MeasuredRead& read) const;
    std::vector<std::uint64_t> m_words;
};

// Where a solution put a view below the one measured.
struct KeptFrame {
    UIView* view;
    CGRect frame;
};

// A size measuring a view alone found, with what it was asked and read.
struct KeptFit {
    CGSize target;
    UILayoutPriority horizontal, vertical;
    UIUserInterfaceLayoutDirection direction;
    UISemanticContentAttribute appearance;
    std::uint64_t textGeneration;
    CGSize size;
    KeptReads reads;
    // The frames of the views inside, where laying the view out at `size`
    // finds the same ones (see layOutFromFit); empty otherwise.
    std::vector<KeptFrame> frames;
};

// A view whose constraints reach one subview only is measured alone by
// arithmetic where it finds the solver's one answer (the same sizes and
// frames). Off: every such view builds a solver. On this thread; on by default.
void setMeasuresByArithmetic(bool on);
// Views measured so on this thread, counted from the start.
std::uint64_t measuredByArithmetic();

class LayoutHost : public std::enable_shared_from_this<LayoutHost> {
public:
    // A host for the tree under `root` (applies frames), or one that
    // measures `root` at a target size with the given priorities.
    static std::shared_ptr<LayoutHost> forTree(UIView& root);
    LayoutHost(UIView& root, bool measuring);
    ~LayoutHost();
    LayoutHost(const LayoutHost&) = delete;
    LayoutHost& operator=(const LayoutHost&) = delete;

    UIView& root() const { return m_root; }

    // --- Constraints --------------------------------------------------------
    // Every constraint installed in the subtree (the root's own first).
    void addSubtree(UIView& top);
    void removeSubtree(UIView& top);
    void addConstraint(NSLayoutConstraint& constraint);
    void removeConstraint(NSLayoutConstraint& constraint);
    void constantDidChange(NSLayoutConstraint& constraint);
    void priorityDidChange(NSLayoutConstraint& constraint);

    // --- Views ----------------------------------------------------------------
    // Inside a layout pass the pass's end picks up what moved; outside one
    // the tree asks for a pass.
    void geometryDidChange(UIView& view, bool duringLayoutPass);
    void placementDidChange(UIView& view);
    void intrinsicSizeDidChange(UIView& view);
    // The same, read when the host next solves: changes that come one after
    // another inside the view's subviews measure it once.
    void intrinsicSizeMayHaveChanged(UIView& view);
    // Something inside the view changed size; a view whose height follows
    // its width from the text it holds is measured again.
    void wrappingContentDidChange(UIView& view);
    // Before a view lays out its subviews: its guides' insets and its
    // children's content sizes, read again.
    void refresh(UIView& view);

    // --- Solving ----------------------------------------------------------
    bool hasChanges() const { return m_dirty; }
    // Brings wrapping text to the widths found, then (for a tree) moves the
    // views whose frames changed.
    void update();
    // Puts the view's constrained children and guides where the solver has them.
    void applyChildren(UIView& view);
    // Puts every view and guide it holds where the solver has them (a host
    // built again, whose solver moved nothing yet).
    void applyAll();
    // At the end of a layout pass: says which constraints are still broken
    // (once each, until they fit again).
    void reportBroken();
    // Measuring: the root's size at the target.
    CGSize measure(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical);
    // The view's size at the target, measured by a host of its own over its
    // subtree; layout asks again and again while nothing inside changes. The
    // last sizes found are kept on the view and answer while what they read
    // reads the same and no constraint or subview below changed (see
    // contentDidChange). The insets of the system guides that took part
    // follow the view's place on screen: they are among the reads. While
    // they are kept, so is the host that found the last: another target is
    // solved there, from the last solution, if all it read still holds.
    static CGSize measureAlone(UIView& view, CGSize target, UILayoutPriority horizontal,
                               UILayoutPriority vertical);
    // Whether any view keeps such sizes, and forgetting a view's.
    static bool keepsMeasurements();
    static void forgetMeasurements(const UIView& view);
    static void forgetMeasurements(ViewLayoutState& state);
    // Keeps the host on the view for its next measuring (the last few only).
    static void keepHost(ViewLayoutState& state, std::unique_ptr<LayoutHost> host);
    // A view laying out alone, given a size it was measured at while
    // nothing it read changed since: the solution found then is the one a
    // host built for its layout would find (the same constraints, its size
    // held at the same value), so its views go where that one put them and
    // no host is built. The views below it need no host either until its
    // subtree is laid out (see ViewLayoutState::laidOutFromFit).
    static bool layOutFromFit(UIView& view);
    // A tree's host: the size of `content` (a subview of the root held by
    // autoresizing) at the target, solved with only the constraints inside
    // it, as a host measuring it alone would; the root's other constraints
    // wait meanwhile. Nothing moves. Nothing when the host is busy.
    std::optional<CGSize> measureContent(UIView& content, CGSize target, UILayoutPriority horizontal,
                                         UILayoutPriority vertical);
    // At the end of a layout pass under `top`: the islands inside it that
    // changed are brought up to date and say what broke.
    static void finishIslands(UIView& top);

    // Takes the host's marks off the views it tracks (the root joins another tree).
    void discard();
    // `top` leaves its superview and this host's tree: every constraint the
    // host holds that reaches a view or guide inside it goes, and with them
    // the views and guides they held. For a host that holds part of the
    // subtree without being the one the leaving view's tree answers to.
    void letGoOf(UIView& top);
    bool tracks(const UIView& view) const;

    // A host built just now, its solver asked nothing yet: until keepScript,
    // the solver follows what the solvers of earlier hosts over a root of the
    // same class were asked (ConstraintSolver::Solver::follow). Where this
    // host asks the same, it takes their solution instead of solving; the
    // answers are the same either way. keepScript keeps what it asked for
    // the next such host (the last few per class, within a budget). Such a
    // host hands its views' content sizes to the solver only once its first
    // constraints and preferences are in, after a resume point: rows of one
    // class ask alike up to there whatever their texts measure, and a row
    // whose sizes differ resumes from the state kept there.
    void followScripts();
    void keepScript();
    // Measures answered so (on this thread), and forgetting what is kept.
    static std::uint64_t scriptsFollowed();
    static void forgetScripts();

    // Moves whenever something the content's size follows may have changed
    // (a constraint, a subview, a content size, a frame held by code below
    // the root's children), never for the root's own frame or its children's:
    // an island reading the same twice measures the same. Never the same
    // for two hosts.
    std::uint64_t inputsVersion() const { return m_inputs; }

private:
    struct ViewEntry;
    struct GuideEntry;
    struct ConstraintEntry;
    struct Retained;
    enum class Component : uint8_t { x, y, width, height };
    struct VariableOwner {
        UIView* view = nullptr;
        UILayoutGuide* guide = nullptr;
    };
    // What a solver constraint stands for: a view's constraint, or one the
    // engine made to hold a view (for the diagnostic message).
    struct Origin {
        NSLayoutConstraint* constraint = nullptr;
        UIView* view = nullptr;
        UILayoutGuide* guide = nullptr;
        const char* what = "";
    };

    ViewEntry& track(UIView& view);
    void release(UIView& view);
    GuideEntry& track(UILayoutGuide& guide);
    void release(UILayoutGuide& guide);
    ConstraintSolver::Variable newVariable(VariableOwner owner);

    void place(UIView& view, ViewEntry& entry);
    void unplace(UIView& view, ViewEntry& entry);
    static bool isPinned(const UIView& view);
    static bool readHolds(const MeasuredRead& read);
    static bool readsHold(const std::vector<MeasuredRead>& reads);
    static bool readsHold(const KeptReads& reads);
    void noteRead(UIView& view, MeasuredRead::Kind kind, bool flag, std::initializer_list<CGFloat> values);
    void pinFrame(UIView& view, ViewEntry& entry);
    void addPin(UIView& view, ViewEntry& entry, int i, double constant);
    // Holds `view` at the target size (measure and measureContent share it).
    void setFittingTargets(UIView& view, ViewEntry& entry, CGSize target, UILayoutPriority horizontal,
                           UILayoutPriority vertical);
    void updateIntrinsic(UIView& view, ViewEntry& entry);
    // Stacks holding wrapping text whose content waits for the constraints
    // to be in: where those hold the width, the stack is measured at it only.
    void settleDeferredContent();
    bool widthIsHeld(UIView& view, ViewEntry& entry);
    bool widthHeldByParent(UIView& view, int depth);
    void listWrapping(UIView& view, ViewEntry& entry);
    void unlistWrapping(ViewEntry& entry);
    void closeWrappingGaps();
    void tieContent(UIView& view, ViewEntry& entry, int axis, UILayoutPriority hug, UILayoutPriority resist);
    void addPreferences(UIView& view, ViewEntry& entry);
    void addPendingPreferences();
    bool fixedByParent(UIView& view, ViewEntry& entry);
    void removePreferences(ViewEntry& entry);
    void skipPreferences(ViewEntry& entry);
    void restorePreferences(UIView& view, ViewEntry& entry);
    void restoreChildPreferences(UIView& view);
    void placeGuide(UILayoutGuide& guide, GuideEntry& entry);
    void unplaceGuide(GuideEntry& entry);
    void updateGuideInsets(UILayoutGuide& guide, GuideEntry& entry);

    ConstraintSolver::Expression expressionFor(const NSLayoutConstraint& c, Retained& retained);
    // `fromInside`: the constraint ties the item to a view inside it.
    void addTerm(ConstraintSolver::Expression& e, const LayoutItem& item, NSLayoutAttribute attribute,
                 double factor, UIView* space, bool fromInside, Retained& retained);
    // A scroll view's content size from constraints to its edges.
    static bool sizesContent(UIView& view, ViewEntry& entry);
    ConstraintSolver::Variable contentExtent(UIView& scroll, ViewEntry& entry, int axis);
    void holdContentSize(UIView& view, ViewEntry& entry);
    void applyContentSize(UIView& view, ViewEntry& entry);
    void addPath(ConstraintSolver::Expression& e, UIView* from, UIView* space, bool horizontal, double factor,
                 Retained& retained);
    void queue(NSLayoutConstraint& c, ConstraintEntry& entry);
    void flush();
    void flushConstraints();
    bool insertUserConstraint(NSLayoutConstraint& c, ConstraintEntry& entry, bool yields);
    NSLayoutConstraint* latestUserConstraint(const ConstraintSolver::Conflict& conflict,
                                             const NSLayoutConstraint* except) const;
    void setUserConstant(NSLayoutConstraint& c, ConstraintEntry& entry);
    void releaseRetained(NSLayoutConstraint& c, ConstraintEntry& entry);
    void breakConstraint(NSLayoutConstraint& c, ConstraintEntry& entry, std::string conflict);
    std::string describeAll(const ConstraintSolver::Conflict& conflict) const;
    // The engine's own constraints: never broken; user constraints in their way are.
    ConstraintSolver::Constraint addOwn(const ConstraintSolver::Expression& e,
                                        ConstraintSolver::Relation relation, double priority, Origin origin);
    void setOwnConstant(ConstraintSolver::Constraint c, double constant);
    void removeOwn(ConstraintSolver::Constraint& c);
    bool breakUserConstraint(const ConstraintSolver::Conflict& conflict, const std::string& with);
    static std::string describe(const Origin& origin);
    void setOrigin(ConstraintSolver::Constraint c, const Origin& origin);
    void clearOrigin(ConstraintSolver::Constraint c);
    const Origin* originOf(ConstraintSolver::Constraint c) const;
    std::string describe(ConstraintSolver::Constraint c) const;
    void markDirty();
    void inputsChanged();
    void refreshOnce(UIView& view);

    double valueOf(ConstraintSolver::Variable v) const;
    CGRect frameFromSolver(const ViewEntry& entry) const;
    void applyFrame(UIView& view, const ViewEntry& entry);
    void applySolved(UIView& view);
    void applySolved(UILayoutGuide& guide, const GuideEntry& entry);
    bool followWrappingText();
    // What the solver moved, kept until the frames are applied.
    void gatherChanges();
    void restoreAside();
    void setAsideFor(UIView& content, bool keepWidth);
    void finishMeasuring();
    void updateOnce();
    // Measuring: the frames of the views inside, when a host laying the
    // root out alone would hold the same views and constraints.
    std::vector<KeptFrame> lentFrames() const;
    // The size measuring the view alone finds, with its reads and the
    // subview's frame, where one subview is all its constraints reach and
    // arithmetic finds the one answer; nothing otherwise.
    static std::optional<KeptFit> fitByArithmetic(UIView& view, CGSize target, UILayoutPriority horizontal,
                                                  UILayoutPriority vertical);

    UIView& m_root;
    bool m_measuring;
    bool m_island;
    bool m_alone;  // a tree's host for a view laying out alone (laysOutAlone)
    bool m_dirty = false;
    bool m_measuringNow = false;  // measureContent under way: no frames move
    bool m_updating = false;
    bool m_listed = false;  // among the islands that changed
    bool m_tookPlacedContent = false;  // measuring: took in views inside arranged views
    // Measured by measureContent and not updated since: the view and what held its size.
    UIView* m_measuredContent = nullptr;
    ConstraintSolver::Constraint m_targets[2];
    UILayoutPriority m_targetPriority[2] = {};
    bool m_flushing = false;
    // Content sizes wait for the first flush's end (see followScripts).
    bool m_contentWaits = false;
    std::vector<UIView*> m_contentWaiting;
    void giveWaitingContent();
    ConstraintSolver::Solver m_solver;
    EntryMap<UIView, ViewEntry> m_views;
    EntryMap<UILayoutGuide, GuideEntry> m_guides;
    EntryMap<NSLayoutConstraint, ConstraintEntry> m_constraints;
    std::vector<NSLayoutConstraint*> m_pending;  // to add, or with a changed constant
    std::vector<NSLayoutConstraint*> m_broken;
    // Set aside while measuring, in activation order, with the state each was in.
    std::vector<std::pair<NSLayoutConstraint*, uint8_t>> m_aside;
    std::vector<VariableOwner> m_owners;             // by variable id
    std::vector<std::optional<Origin>> m_origins;    // by solver constraint id
    std::vector<UIView*> m_wrapping;                 // views whose height follows their width (null: left)
    size_t m_wrappingGaps = 0;
    std::vector<UIView*> m_wrappingDue;                 // to measure at the next sweep whatever their width
    std::vector<UIView*> m_contentDue;                  // content sizes to read at the next solve
    std::vector<UIView*> m_contentDeferred;             // see settleDeferredContent
    std::vector<UIView*> m_widthsHeld;  // views measured at a held width only (may hold gone ones)
    std::vector<ConstraintSolver::Variable> m_changes;  // moved, not yet applied
    size_t m_changesSeen = 0;                           // of m_changes, read by the sweep
    std::vector<UIView*> m_preferencesPending;       // tracked during a flush (place)
    // Measuring: what was read from the views, and under what the host was built.
    std::vector<MeasuredRead> m_reads;
    UIUserInterfaceLayoutDirection m_direction{};
    UISemanticContentAttribute m_appearance{};
    std::uint64_t m_textGeneration = 0;
    std::uint64_t m_inputs;
};

}  // namespace layout
}  // namespace UIKit
