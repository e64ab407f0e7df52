#include "UIKit/UIStackView.h"

#include "UIKit/LayoutEngine.h"
#include "UIKit/LayoutHost.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextLayoutCache.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>

#include <boost/container/small_vector.hpp>

namespace UIKit {

namespace {
constexpr CGFloat systemSpacing = 8;
}

// A stack's content size measures each arranged view with a solver of its
// own; layout asks for it again and again while nothing inside changes.
// Kept per stack until something in it changes (see contentDidChange), its
// direction changes or text measures differently. Not kept where guides of
// the system take part: their insets follow the view's place on screen.
// The arranged views' sizes measured on the way are kept with it: while it
// holds they hold too, and arranging the stack reads them instead of
// measuring each view again.
namespace {
// What an arranged view measured: at no target, or at a fixed width or height.
enum class Fixed : std::uint8_t { none, width, height };
struct MeasuredView {
    const UIView* view;
    Fixed fixed;
    CGFloat length;
    CGSize size;
};
// The sizes measured for one stack, in the order measured. A long stack's
// are looked up by view: a column of a thousand rows asks for each of them
// at every arrangement.
class MeasuredList {
public:
    const MeasuredView* find(const UIView* view, Fixed fixed, CGFloat length) const {
        auto matches = [&](const MeasuredView& m) { return m.fixed == fixed && m.length == length; };
        if (m_list.size() <= indexedFrom) {
            for (const MeasuredView& m : m_list)
                if (m.view == view && matches(m)) return &m;
            return nullptr;
        }
        if (!m_index) {
            m_index = std::make_unique<Index>();
            for (uint32_t i = 0; i < m_list.size(); ++i) m_index->emplace(m_list[i].view, i);
        }
        for (auto [at, end] = m_index->equal_range(view); at != end; ++at)
            if (matches(m_list[at->second])) return &m_list[at->second];
        return nullptr;
    }
    void push_back(const MeasuredView& m) {
        if (m_index) m_index->emplace(m.view, uint32_t(m_list.size()));
        m_list.push_back(m);
    }
    void append(const MeasuredList& other) {
        for (const MeasuredView& m : other.m_list) push_back(m);
    }
    void forget(const UIView& view) {
        m_index.reset();
        std::erase_if(m_list, [&](const MeasuredView& m) { return m.view == &view; });
    }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }

private:
    static constexpr size_t indexedFrom = 16;
    std::vector<MeasuredView> m_list;
    // Made for a long stack only: a page keeps thousands of short ones.
    using Index = std::unordered_multimap<const UIView*, uint32_t>;
    mutable std::unique_ptr<Index> m_index;
};
// Kept for every stack of a page: the small members last, packed together.
struct KeptSize {
    CGSize size;
    std::uint64_t textGeneration;
    MeasuredList measured;
    UIUserInterfaceLayoutDirection direction;
    // False once something inside one arranged view changed: the size is
    // found again, from the sizes of the others, which still hold.
    bool holds = true;
    // Whether it is kept at all (see Kept).
    bool present = false;
};
// The same for the size at a width (text inside wraps), the last width asked.
struct KeptWidthSize {
    CGFloat width;
    KeptSize kept;
};
template <typename T>
auto& present(T& kept) {
    if constexpr (requires { kept.kept; })
        return kept.kept.present;
    else
        return kept.present;
}
// An optional whose flag lives in the padding of what it holds, not after
// it: a page keeps a pair of these for every stack.
template <typename T>
class Kept {
public:
    explicit operator bool() const { return present(m_value); }
    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }
    Kept& operator=(T value) {
        m_value = std::move(value);
        present(m_value) = true;
        return *this;
    }
    void reset() { m_value = T{}; }

private:
    T m_value{};
};
// Both in one entry per stack: a change forgets them together.
struct KeptStack {
    Kept<KeptSize> natural;
    Kept<KeptWidthSize> atWidth;
};
using KeptStacks = std::unordered_map<const UIView*, KeptStack>;
KeptStacks& keptStacks() {
    thread_local KeptStacks kept;
    return kept;
}

// Something inside the arranged view changed: what was measured of it
// goes, and the stack's sizes with it; what its other arranged views
// measured holds, as each measured alone. Whether any of that is left. A
// long stack forgets all of it: looking through thousands of sizes at each
// change inside one of its views grew with the square of its length.
constexpr size_t keptArrangedToSearch = 64;
bool forgetArranged(KeptStack& stack, const UIView& arranged) {
    auto forget = [&](KeptSize& kept) {
        if (kept.measured.size() > keptArrangedToSearch) return false;
        kept.measured.forget(arranged);
        kept.holds = false;
        return !kept.measured.empty();
    };
    if (stack.natural && !forget(*stack.natural)) stack.natural.reset();
    if (stack.atWidth && !forget(stack.atWidth->kept)) stack.atWidth.reset();
    return stack.natural || stack.atWidth;
}

}  // namespace

namespace {
// Views mark layout again and again on their way to the screen, each time
// from deep in a tree: a walk stops at a view that, with everything above
// it, was found clear since anything was last kept. A view that moves needs
// no new generation: its move walks and clears the chain it joins.
std::atomic<std::uint64_t> keptSizesGenerationValue{1};
}  // namespace

namespace layout {
void keptSizesChanged() {
    keptSizesGenerationValue.fetch_add(1, std::memory_order_relaxed);
}

void contentDidChange(const UIView& view, ContentChange change) {
    KeptStacks& kept = keptStacks();
    const bool anyFits = LayoutHost::keepsMeasurements();
    const bool fits = !change.geometry && anyFits;
    if (kept.empty() && !fits) return;
    const std::uint64_t generation = keptSizesGenerationValue.load(std::memory_order_relaxed);
    const UIView* start = change.ownSize ? &view : view.superview();
    // Nothing runs view code on the way: each view is clear with all above
    // it once the walk ends, as far as what lies on the way down to here
    // goes. A stack still keeping what its other arranged views measured
    // is not clear: a change inside one of those walks through it again.
    const UIView* from = change.ownSize ? nullptr : &view;
    for (const UIView* v = start; v; from = v, v = v->superview()) {
        ViewLayoutState* st = findState(*v);
        if (st && (fits ? st->clearedAll : st->clearedStacks) == generation) break;
        bool keepsOthers = false;
        if (auto it = kept.find(v); it != kept.end()) {
            keepsOthers = from && forgetArranged(it->second, *from);
            if (!keepsOthers) kept.erase(it);
        }
        if (!st) continue;
        if (fits) LayoutHost::forgetMeasurements(*st);
        if (keepsOthers) continue;
        st->clearedStacks = generation;
        if (fits || !anyFits) st->clearedAll = generation;
    }
}
}  // namespace layout

// The arranged views' sizes for one measuring or layout of the stack: read
// from what the stack's kept sizes measured while they hold, else measured
// (and noted, to be kept with the stack's size).
struct UIStackView::ArrangedSizes {
    explicit ArrangedSizes(const UIStackView& stack)
        : stack(stack),
          direction(stack.effectiveUserInterfaceLayoutDirection()),
          textGeneration(detail::textLayoutGeneration()) {}

    CGSize of(UIView& view, bool vertical, std::optional<CGFloat> cross);

    const UIStackView& stack;
    UIUserInterfaceLayoutDirection direction;
    std::uint64_t textGeneration;
    MeasuredList measured;

private:
    const MeasuredView* find(const KeptSize& kept, const MeasuredView& wanted) const;
};

struct UIStackView::Placement {
    UIView* view;
    CGRect frame;
    // Its length along the stack was given to it (a share of the stack, or
    // room left over), not taken from its own content.
    bool lengthGiven = false;
};

// A size kept on this thread for a stack that ended on another is no
// stack's any more.
UIStackView::UIStackView() {
    installConstraintLayoutEngine();
    keptStacks().erase(this);
}
UIStackView::UIStackView(CGRect frame) : UIView(frame) {
    installConstraintLayoutEngine();
    keptStacks().erase(this);
}
UIStackView::UIStackView(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews) {
    installConstraintLayoutEngine();
    keptStacks().erase(this);
    for (const auto& view : arrangedSubviews) addArrangedSubview(view);
}
UIStackView::~UIStackView() {
    keptStacks().erase(this);
}

void UIStackView::arrangementDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

// The same value again changes nothing: stacks are made by the thousand,
// each told its axis, alignment, distribution and spacing.
void UIStackView::setAxis(NSLayoutConstraintAxis axis) {
    if (m_axis == axis) return;
    m_axis = axis;
    arrangementDidChange();
}
void UIStackView::setSpacing(CGFloat spacing) {
    if (m_spacing == spacing) return;
    m_spacing = spacing;
    arrangementDidChange();
}
void UIStackView::setDistribution(UIStackViewDistribution distribution) {
    if (m_distribution == distribution) return;
    m_distribution = distribution;
    setNeedsLayout();
}
void UIStackView::setAlignment(UIStackViewAlignment alignment) {
    if (m_alignment == alignment) return;
    m_alignment = alignment;
    arrangementDidChange();
}
void UIStackView::setLayoutMarginsRelativeArrangement(bool on) {
    m_marginsRelative = on;
    arrangementDidChange();
}

void UIStackView::addArrangedSubview(std::shared_ptr<UIView> view) { insertArrangedSubview(std::move(view), m_arranged.size()); }

void UIStackView::insertArrangedSubview(std::shared_ptr<UIView> view, size_t index) {
    if (!view) return;
    auto existing = std::find(m_arranged.begin(), m_arranged.end(), view);
    if (existing != m_arranged.end()) m_arranged.erase(existing);
    index = std::min(index, m_arranged.size());
    m_arranged.insert(m_arranged.begin() + long(index), view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (view->superview() != this) {
        // Subview order follows the arrangement where the view is new.
        const UIView* next = index + 1 < m_arranged.size() ? m_arranged[index + 1].get() : nullptr;
        if (next && next->superview() == this) {
            insertSubviewBelow(view, next);
        } else {
            addSubview(view);
        }
    }
    // The stack sets its arranged views' frames; constraints read them. Only
    // now: a view leaving another stack was just released by it.
    layout::setPlacedBySuperview(*view, true);
    arrangementDidChange();
}

void UIStackView::removeArrangedSubview(const UIView* view) {
    auto it = std::find_if(m_arranged.begin(), m_arranged.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_arranged.end()) return;
    auto removed = *it;
    m_arranged.erase(it);
    if (m_customSpacing) m_customSpacing->erase(view);
    layout::setPlacedBySuperview(*removed, false);
    arrangementDidChange();
}

void UIStackView::willRemoveSubview(UIView* subview) {
    UIView::willRemoveSubview(subview);
    removeArrangedSubview(subview);
}

void UIStackView::setCustomSpacing(CGFloat spacing, const UIView* after) {
    if (!m_customSpacing) m_customSpacing = std::make_unique<std::unordered_map<const UIView*, CGFloat>>();
    (*m_customSpacing)[after] = spacing;
    arrangementDidChange();
}

CGFloat UIStackView::customSpacing(const UIView* after) const {
    if (!m_customSpacing) return spacingUseDefault;
    auto it = m_customSpacing->find(after);
    return it == m_customSpacing->end() ? spacingUseDefault : it->second;
}

CGFloat UIStackView::gapAfter(const UIView* view) const {
    const CGFloat custom = customSpacing(view);
    if (custom == spacingUseDefault) return m_spacing;
    if (custom == spacingUseSystem) return systemSpacing;
    return custom;
}

namespace {

// A stack arranges a few views: their lengths and places stay off the heap.
template <typename T>
using Few = boost::container::small_vector<T, 4>;

// The size a view asks for, optionally at a fixed length across the stack.
CGSize naturalSize(UIView& view, bool vertical, std::optional<CGFloat> cross) {
    CGSize target{0, 0};
    UILayoutPriority h = LayoutPriority::fittingSizeLevel, v = LayoutPriority::fittingSizeLevel;
    if (cross) {
        (vertical ? target.width : target.height) = *cross;
        (vertical ? h : v) = LayoutPriority::required;
    }
    return view.systemLayoutSizeFitting(target, h, v);
}

Fixed fixedBy(bool vertical, std::optional<CGFloat> cross) {
    if (!cross) return Fixed::none;
    return vertical ? Fixed::width : Fixed::height;
}

// The length along the stack that a required (or almost required) constraint
// ties the view to: a share of the stack's own length ("view.width ==
// stack.width × m + c"). At 999 the share may go unmet while the stack is
// too small for it (a negative constant at zero width) instead of breaking
// what sizes the stack; `required` tells which.
std::optional<CGFloat> sharedLength(const UIView& view, const UIView& stack, bool vertical,
                                    CGFloat stackLength, bool* required = nullptr) {
    const auto attribute = vertical ? NSLayoutAttribute::height : NSLayoutAttribute::width;
    // A constraint between the view and its stack is installed on the stack,
    // their nearest common view: the views above need not be read.
    const layout::ViewLayoutState* st = layout::findState(stack);
    if (!st) return std::nullopt;
    for (const auto& constraint : st->installed) {
        if (constraint->priority() < LayoutPriority::required - 1 ||
            constraint->relation() != NSLayoutRelation::equal || constraint->firstItem().view() != &view ||
            constraint->firstAttribute() != attribute || constraint->secondItem().view() != &stack ||
            constraint->secondAttribute() != attribute)
            continue;
        if (required) *required = constraint->priority() >= LayoutPriority::required;
        return std::max<CGFloat>(0, stackLength * constraint->multiplier() + constraint->constant());
    }
    return std::nullopt;
}

// Whether a required (or almost required) constraint installed on the stack
// ties two of its views to one length along it ("b.width == a.width").
bool tiedToOneLength(const UIView& stack, const UIView& a, const UIView& b, bool vertical) {
    const auto attribute = vertical ? NSLayoutAttribute::height : NSLayoutAttribute::width;
    const layout::ViewLayoutState* st = layout::findState(stack);
    if (!st) return false;
    for (const auto& c : st->installed) {
        if (c->priority() < LayoutPriority::required - 1 || c->relation() != NSLayoutRelation::equal ||
            c->firstAttribute() != attribute || c->secondAttribute() != attribute || c->multiplier() != 1 ||
            c->constant() != 0)
            continue;
        const UIView* first = c->firstItem().view();
        const UIView* second = c->secondItem().view();
        if ((first == &a && second == &b) || (first == &b && second == &a)) return true;
    }
    return false;
}

// The length along the stack a required ratio of the view's own sides
// ("image.width == image.height") gives it at the breadth the stack gives.
std::optional<CGFloat> aspectLength(const UIView& view, bool vertical, CGFloat breadth) {
    const layout::ViewLayoutState* st = layout::findState(view);
    if (!st) return std::nullopt;
    const auto along = vertical ? NSLayoutAttribute::height : NSLayoutAttribute::width;
    const auto across = vertical ? NSLayoutAttribute::width : NSLayoutAttribute::height;
    for (const auto& c : st->installed) {
        if (c->priority() < LayoutPriority::required || c->relation() != NSLayoutRelation::equal ||
            c->firstItem().view() != &view || c->secondItem().view() != &view)
            continue;
        if (c->firstAttribute() == along && c->secondAttribute() == across)
            return std::max<CGFloat>(0, breadth * c->multiplier() + c->constant());
        if (c->firstAttribute() == across && c->secondAttribute() == along && c->multiplier() != 0)
            return std::max<CGFloat>(0, (breadth - c->constant()) / c->multiplier());
    }
    return std::nullopt;
}

// The length along the stack a required constraint of the view's own holds
// it at ("button.width == 54"): the view takes it, and the room the stack
// has over or lacks goes to the others.
std::optional<CGFloat> ownLength(const UIView& view, bool vertical) {
    const layout::ViewLayoutState* st = layout::findState(view);
    if (!st) return std::nullopt;
    const auto attribute = vertical ? NSLayoutAttribute::height : NSLayoutAttribute::width;
    for (const auto& c : st->installed) {
        if (c->priority() >= LayoutPriority::required && c->relation() == NSLayoutRelation::equal &&
            c->firstItem().view() == &view && c->firstAttribute() == attribute &&
            c->secondAttribute() == NSLayoutAttribute::notAnAttribute)
            return std::max<CGFloat>(0, c->constant());
    }
    return std::nullopt;
}

// Whether a view hugs (growing) or resists (shrinking) its content at the
// required level: it keeps its length, and the others give or take.
bool keepsOwnLength(const UIView& view, NSLayoutConstraintAxis axis, bool growing) {
    const auto priority =
        growing ? view.contentHuggingPriority(axis) : view.contentCompressionResistancePriority(axis);
    return priority >= LayoutPriority::required;
}

}  // namespace

const MeasuredView* UIStackView::ArrangedSizes::find(const KeptSize& kept, const MeasuredView& wanted) const {
    if (kept.direction != direction || kept.textGeneration != textGeneration) return nullptr;
    return kept.measured.find(wanted.view, wanted.fixed, wanted.length);
}

CGSize UIStackView::ArrangedSizes::of(UIView& view, bool vertical, std::optional<CGFloat> cross) {
    const MeasuredView wanted{&view, fixedBy(vertical, cross), cross.value_or(0), {}};
    if (const MeasuredView* m = measured.find(wanted.view, wanted.fixed, wanted.length)) return m->size;
    if (auto it = keptStacks().find(&stack); it != keptStacks().end()) {
        const KeptStack& kept = it->second;
        if (const MeasuredView* m = kept.natural ? find(*kept.natural, wanted) : nullptr) return m->size;
        if (const MeasuredView* m = kept.atWidth ? find(kept.atWidth->kept, wanted) : nullptr) return m->size;
    }
    MeasuredView made = wanted;
    made.size = naturalSize(view, vertical, cross);
    measured.push_back(made);
    return made.size;
}

std::vector<UIStackView::Placement> UIStackView::arrange(CGSize size, ArrangedSizes& sizes,
                                                         const std::function<CGFloat()>& rowHeight,
                                                         bool crossOfOwnHeight) const {
    const bool vertical = m_axis == NSLayoutConstraintAxis::vertical;
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const UIEdgeInsets margins = m_marginsRelative ? layoutMargins() : UIEdgeInsets{};
    // A row's height, where it comes from measuring the row, is found only
    // once a view needs it: a row of one view, or of views that take their
    // own height at their width, measures nothing at no width.
    std::optional<CGRect> knownBox;
    auto box = [&]() -> const CGRect& {
        if (!knownBox)
            knownBox = margins.inset(CGRect({0, 0}, {size.width, rowHeight ? rowHeight() : size.height}));
        return *knownBox;
    };
    if (vertical) box();
    const CGRect across = margins.inset(CGRect({0, 0}, {size.width, 0}));
    const CGFloat mainLength = vertical ? box().height() : across.width();
    auto crossLength = [&] { return vertical ? box().width() : box().height(); };

    Few<UIView*> views;
    for (const auto& v : m_arranged) {
        if (!v->isHidden()) views.push_back(v.get());
    }
    const size_t n = views.size();
    if (n == 0) return {};

    Few<CGFloat> main(n, 0), gaps(n, 0);
    Few<std::optional<CGFloat>> cross(n);
    // Tied below required to a share of the stack: it keeps the share as
    // long as the others leave room for it, as the solver would.
    Few<bool> fixed(n, false), given(n, false), tied(n, false);
    // The length across the view takes before the wrap below.
    auto crossOf = [&](size_t i) {
        if (cross[i]) return *cross[i];
        if (m_alignment == UIStackViewAlignment::fill) {
            cross[i] = crossLength();
        } else if (const auto shared = sharedLength(*views[i], *this, !vertical, crossLength())) {
            // A view tied to a share of the stack's breadth takes it whatever the alignment.
            cross[i] = *shared;
        } else {
            const CGSize natural = sizes.of(*views[i], vertical, std::nullopt);
            cross[i] = std::min(vertical ? natural.width : natural.height, crossLength());
        }
        return *cross[i];
    };
    // One view filling the stack, at the stack's own alignment, takes its
    // length whatever it would ask for (fill below).
    const bool takesAll = n == 1 && m_distribution == UIStackViewDistribution::fill &&
                          m_alignment == UIStackViewAlignment::fill;
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 < n) gaps[i] = gapAfter(views[i]);
        bool required = true;
        if (const auto shared = sharedLength(*views[i], *this, vertical, mainLength, &required)) {
            main[i] = *shared;
            (required ? fixed : tied)[i] = true;
            given[i] = true;
            continue;
        }
        if (takesAll) continue;
        if (const auto own = ownLength(*views[i], vertical)) {
            main[i] = *own;
            fixed[i] = true;
            continue;
        }
        // Filling the stack's breadth, a view whose sides keep a ratio takes its length from it.
        if (m_alignment == UIStackViewAlignment::fill) {
            if (const auto aspect = aspectLength(*views[i], vertical, crossOf(i))) {
                main[i] = *aspect;
                fixed[i] = true;
                continue;
            }
        }
        // Text that wraps is as wide as its lines unwrapped: at a fixed
        // height it could narrow to any width that holds it.
        const bool freeWidth = !vertical && layout::holdsWrappingText(*views[i]);
        const CGSize natural =
            sizes.of(*views[i], vertical, freeWidth ? std::nullopt : std::optional(crossOf(i)));
        main[i] = vertical ? natural.height : natural.width;
    }
    const CGFloat gapTotal = std::accumulate(gaps.begin(), gaps.end(), CGFloat(0));
    const CGFloat naturalTotal = std::accumulate(main.begin(), main.end(), CGFloat(0));
    const NSLayoutConstraintAxis axis = m_axis;

    // Fill: the least hugging view takes the room left; the least resistant
    // views give up room first when there is too little. A view tied to a
    // share of the stack keeps its length while another can give or take;
    // one tied below required gives or takes only after views whose hugging
    // or resistance is lower than its tie.
    auto fill = [&] {
        CGFloat extra = mainLength - naturalTotal - gapTotal;
        Few<size_t> order;
        for (size_t i = 0; i < n; ++i)
            if (!fixed[i] && !keepsOwnLength(*views[i], axis, extra > 0)) order.push_back(i);
        if (order.empty()) return;
        const auto held = [&](size_t i, UILayoutPriority own) {
            return tied[i] ? std::max(own, LayoutPriority::required - 1) : own;
        };
        if (extra > 0) {
            auto it = std::min_element(order.begin(), order.end(), [&](size_t a, size_t b) {
                return held(a, views[a]->contentHuggingPriority(axis)) <
                       held(b, views[b]->contentHuggingPriority(axis));
            });
            // Views tied to its length share the room with it, each as long.
            Few<size_t> group{*it};
            for (size_t i : order)
                if (i != *it && tiedToOneLength(*this, *views[*it], *views[i], vertical)) group.push_back(i);
            CGFloat total = extra;
            for (size_t i : group) total += main[i];
            for (size_t i : group) {
                main[i] = total / CGFloat(group.size());
                given[i] = true;
            }
        } else if (extra < 0) {
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return held(a, views[a]->contentCompressionResistancePriority(axis)) <
                       held(b, views[b]->contentCompressionResistancePriority(axis));
            });
            for (size_t i : order) {
                const CGFloat take = std::min(main[i], -extra);
                main[i] -= take;
                if (take > 0) given[i] = true;
                extra += take;
                if (extra >= 0) break;
            }
        }
    };

    Few<CGFloat> position(n, 0);
    auto stackUp = [&] {
        CGFloat p = 0;
        for (size_t i = 0; i < n; ++i) {
            position[i] = p;
            p += main[i] + gaps[i];
        }
    };
    switch (m_distribution) {
        case UIStackViewDistribution::fill:
            fill();
            stackUp();
            break;
        case UIStackViewDistribution::fillEqually:
            std::fill(main.begin(), main.end(), std::max<CGFloat>(0, (mainLength - gapTotal) / CGFloat(n)));
            std::fill(given.begin(), given.end(), true);
            stackUp();
            break;
        case UIStackViewDistribution::fillProportionally: {
            const CGFloat room = std::max<CGFloat>(0, mainLength - gapTotal);
            for (size_t i = 0; i < n; ++i) main[i] = naturalTotal > 0 ? main[i] * room / naturalTotal : room / CGFloat(n);
            std::fill(given.begin(), given.end(), true);
            stackUp();
            break;
        }
        case UIStackViewDistribution::equalSpacing: {
            const CGFloat free = mainLength - naturalTotal;
            if (n > 1 && free > gapTotal) {
                for (size_t i = 0; i + 1 < n; ++i) gaps[i] = free / CGFloat(n - 1);
            } else if (free < gapTotal) {
                fill();
            }
            stackUp();
            break;
        }
        case UIStackViewDistribution::equalCentering: {
            if (naturalTotal + gapTotal > mainLength || n == 1) {
                fill();
                stackUp();
                break;
            }
            const CGFloat first = main[0] / 2, last = mainLength - main[n - 1] / 2;
            const CGFloat step = (last - first) / CGFloat(n - 1);
            for (size_t i = 0; i < n; ++i) position[i] = first + CGFloat(i) * step - main[i] / 2;
            break;
        }
    }

    for (size_t i = 0; i < n; ++i) given[i] = given[i] || fixed[i];
    // A row's text that wraps is as tall as it is at the width it was given;
    // a view as wide as its own content keeps the height it asked for.
    Few<bool> wrapped(n, false);
    Few<CGFloat> wrapHeight(n, 0);
    if (!vertical && m_alignment != UIStackViewAlignment::fill) {
        for (size_t i = 0; i < n; ++i) {
            if (!given[i] || !layout::holdsWrappingText(*views[i]) || sharedLength(*views[i], *this, true, 0))
                continue;
            wrapped[i] = true;
            wrapHeight[i] = sizes.of(*views[i], true, main[i]).height;
        }
    }

    std::vector<Placement> placements;
    placements.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Its length across is read from its own height at its width (see
        // sizeThatFits): nothing else needs the row's height.
        const bool ownHeight = m_alignment == UIStackViewAlignment::fill || (given[i] && wrapped[i]);
        if (!vertical && !crossOfOwnHeight && ownHeight) {
            CGRect frame(across.minX() + position[i], 0, main[i], 0);
            if (rtl) frame.origin.x = across.minX() + across.maxX() - frame.maxX();
            placements.push_back({views[i], frame, given[i]});
            continue;
        }
        const CGFloat length = crossLength();
        const CGFloat breadth = wrapped[i] ? std::min(wrapHeight[i], length) : crossOf(i);
        CGFloat offset = 0;
        switch (m_alignment) {
            case UIStackViewAlignment::center:
                offset = (length - breadth) / 2;
                break;
            case UIStackViewAlignment::trailing:
            case UIStackViewAlignment::lastBaseline:
                offset = length - breadth;
                break;
            default: break;
        }
        const CGRect& b = box();
        CGRect frame = vertical ? CGRect(b.minX() + offset, b.minY() + position[i], breadth, main[i])
                                : CGRect(b.minX() + position[i], b.minY() + offset, main[i], breadth);
        // Rows run from the leading edge; columns line up to it.
        const bool mirror = rtl && (!vertical || m_alignment != UIStackViewAlignment::fill);
        if (mirror) frame.origin.x = b.minX() + b.maxX() - frame.maxX();
        placements.push_back({views[i], frame, given[i]});
    }
    return placements;
}

void UIStackView::layoutSubviews() {
    UIView::layoutSubviews();
    ArrangedSizes sizes(*this);
    const auto placements = arrange(bounds().size, sizes);
    // Measured now, as nothing inside moved since the kept size: kept with it.
    if (auto it = keptStacks().find(this);
        it != keptStacks().end() && it->second.natural && !sizes.measured.empty()) {
        KeptSize& kept = *it->second.natural;
        if (kept.direction == sizes.direction && kept.textGeneration == sizes.textGeneration)
            kept.measured.append(sizes.measured);
    }
    for (const auto& p : placements) {
        if (!(p.view->frame() == p.frame)) p.view->setFrame(p.frame);
    }
}

CGSize UIStackView::intrinsicContentSize() const {
    const auto direction = effectiveUserInterfaceLayoutDirection();
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    ArrangedSizes sizes(*this);
    if (auto it = keptStacks().find(this); it != keptStacks().end() && it->second.natural) {
        KeptSize& kept = *it->second.natural;
        if (kept.direction == direction && kept.textGeneration == textGeneration) {
            if (kept.holds) return kept.size;
            sizes.measured = std::move(kept.measured);
        }
        it->second.natural.reset();
    }
    const auto measure = [&] {
        const bool vertical = m_axis == NSLayoutConstraintAxis::vertical;
        CGFloat main = 0, cross = 0;
        const UIView* last = nullptr;
        for (const auto& v : m_arranged) {
            if (v->isHidden()) continue;
            if (last) main += gapAfter(last);
            const CGSize natural = sizes.of(*v, vertical, std::nullopt);
            main += vertical ? natural.height : natural.width;
            cross = std::max(cross, vertical ? natural.width : natural.height);
            last = v.get();
        }
        const UIEdgeInsets margins = m_marginsRelative ? layoutMargins() : UIEdgeInsets{};
        return vertical ? CGSize{cross + margins.horizontal(), main + margins.vertical()}
                        : CGSize{main + margins.horizontal(), cross + margins.vertical()};
    };
    const CGSize size = measure();
    if (!m_marginsRelative && !layout::usesSystemGuides(*this)) {
        keptStacks()[this].natural = KeptSize{.size = size,
                                              .textGeneration = textGeneration,
                                              .measured = std::move(sizes.measured),
                                              .direction = direction};
        layout::keptSizesChanged();
    }
    return size;
}

CGSize UIStackView::sizeThatFits(CGSize size) const {
    if (!(size.width > 0 && size.width < 1e6)) return intrinsicContentSize();
    const auto direction = effectiveUserInterfaceLayoutDirection();
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    ArrangedSizes sizes(*this);
    if (auto it = keptStacks().find(this); it != keptStacks().end() && it->second.atWidth) {
        KeptWidthSize& k = *it->second.atWidth;
        if (k.width == size.width && k.kept.direction == direction &&
            k.kept.textGeneration == textGeneration) {
            if (k.kept.holds) return k.kept.size;
            sizes.measured = std::move(k.kept.measured);
        }
        it->second.atWidth.reset();
    }
    // At a width: each arranged view as tall as it is at the breadth the
    // stack gives it, so text inside wraps as it will be shown.
    const bool vertical = m_axis == NSLayoutConstraintAxis::vertical;
    const UIEdgeInsets margins = m_marginsRelative ? layoutMargins() : UIEdgeInsets{};
    CGFloat height = 0;
    if (vertical) {
        const CGFloat breadth = std::max<CGFloat>(0, size.width - margins.horizontal());
        const UIView* last = nullptr;
        for (const auto& v : m_arranged) {
            if (v->isHidden()) continue;
            if (last) height += gapAfter(last);
            CGFloat cross = breadth;
            if (m_alignment != UIStackViewAlignment::fill) {
                const auto shared = sharedLength(*v, *this, false, breadth);
                cross = shared ? *shared : std::min(sizes.of(*v, true, std::nullopt).width, breadth);
            }
            height += sizes.of(*v, true, cross).height;
            last = v.get();
        }
    } else {
        // The row's own height only where a view needs it (arrange).
        const auto rowHeight = [&] { return intrinsicContentSize().height - margins.vertical(); };
        for (const auto& p : arrange({size.width, 0}, sizes, rowHeight, false)) {
            // Only text that wraps is taller at its width than on its own;
            // filling the row, a view is as tall as it asks at its width, not
            // as the row measured at no width (where its text wrapped early).
            const bool ownHeight = m_alignment == UIStackViewAlignment::fill ||
                                   (p.lengthGiven && layout::holdsWrappingText(*p.view));
            const CGFloat tall =
                ownHeight ? sizes.of(*p.view, true, p.frame.size.width).height : p.frame.size.height;
            height = std::max(height, tall);
        }
    }
    const CGSize fitted{size.width, height + margins.vertical()};
    if (!m_marginsRelative && !layout::usesSystemGuides(*this)) {
        keptStacks()[this].atWidth = KeptWidthSize{size.width,
                                                   {.size = fitted,
                                                    .textGeneration = textGeneration,
                                                    .measured = std::move(sizes.measured),
                                                    .direction = direction}};
        layout::keptSizesChanged();
    }
    return fitted;
}

std::vector<std::string> UIStackView::debugAttributes() const {
    return {std::string("axis=") + (m_axis == NSLayoutConstraintAxis::vertical ? "vertical" : "horizontal"),
            "arranged=" + std::to_string(m_arranged.size())};
}

std::string UIStackView::className() const { return "UIStackView"; }

}  // namespace UIKit
