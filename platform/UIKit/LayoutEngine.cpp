#include "UIKit/LayoutEngine.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace UIKit {

void LayoutGuideAccess::setOwner(UILayoutGuide& guide, UIView* owner) { guide.m_owningView = owner; }
void LayoutGuideAccess::setFrame(UILayoutGuide& guide, CGRect frame) { guide.m_frame = frame; }

namespace layout {

namespace {

const char stateKey = 0;

// Priorities of the solver's own rows: items whose place is known beat
// every constraint; "stay where you are" loses to all of them.
constexpr UILayoutPriority hardPriority = 1e6f;
constexpr UILayoutPriority stayPriority = 1e-3f;
constexpr double epsilon = 1e-7;

struct Row {
    std::vector<double> a;
    double b = 0;
    UILayoutPriority priority = 0;
    NSLayoutRelation relation = NSLayoutRelation::equal;
};

// Equalities taken in priority order; one that contradicts those already
// taken is dropped. Violated inequalities become equalities at their own
// priority and the system is solved again.
std::vector<double> solve(std::vector<Row> rows, size_t n) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& l, const Row& r) { return l.priority > r.priority; });
    std::vector<bool> activated(rows.size(), false);
    std::vector<double> x(n, 0);
    for (size_t round = 0; round <= rows.size(); ++round) {
        struct Pivot {
            std::vector<double> a;
            double b;
            size_t column;
        };
        std::vector<Pivot> pivots;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].relation != NSLayoutRelation::equal && !activated[i]) continue;
            std::vector<double> a = rows[i].a;
            double b = rows[i].b;
            for (const auto& p : pivots) {
                const double f = a[p.column];
                if (f == 0) continue;
                for (size_t j = 0; j < n; ++j) a[j] -= f * p.a[j];
                b -= f * p.b;
            }
            size_t best = n;
            double bestValue = epsilon;
            for (size_t j = 0; j < n; ++j) {
                if (std::abs(a[j]) > bestValue) {
                    bestValue = std::abs(a[j]);
                    best = j;
                }
            }
            if (best == n) continue;  // implied by the rows taken, or contradicting them
            const double scale = a[best];
            for (double& v : a) v /= scale;
            b /= scale;
            for (auto& p : pivots) {
                const double f = p.a[best];
                if (f == 0) continue;
                for (size_t j = 0; j < n; ++j) p.a[j] -= f * a[j];
                p.b -= f * b;
            }
            pivots.push_back({std::move(a), b, best});
        }
        std::fill(x.begin(), x.end(), 0);
        for (const auto& p : pivots) x[p.column] = p.b;
        bool changed = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].relation == NSLayoutRelation::equal || activated[i]) continue;
            double value = -rows[i].b;
            for (size_t j = 0; j < n; ++j) value += rows[i].a[j] * x[j];
            const bool violated = rows[i].relation == NSLayoutRelation::lessThanOrEqual ? value > 1e-6 : value < -1e-6;
            if (violated) {
                activated[i] = true;
                changed = true;
            }
        }
        if (!changed) break;
    }
    return x;
}

double clean(double v) { return std::round(v * 1e6) / 1e6; }

bool isRightToLeft(const UIView* view) {
    return view && view->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

// The attribute as (coefficient of min, coefficient of size).
std::pair<double, double> coefficients(NSLayoutAttribute a, bool rtl) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::top: return {1, 0};
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::bottom:
        case NSLayoutAttribute::firstBaseline:
        case NSLayoutAttribute::lastBaseline: return {1, 1};
        case NSLayoutAttribute::centerX:
        case NSLayoutAttribute::centerY: return {1, 0.5};
        case NSLayoutAttribute::width:
        case NSLayoutAttribute::height: return {0, 1};
        // Mirrored: leading grows leftwards in right-to-left layouts.
        case NSLayoutAttribute::leading: return rtl ? std::pair{-1.0, -1.0} : std::pair{1.0, 0.0};
        case NSLayoutAttribute::trailing: return rtl ? std::pair{-1.0, 0.0} : std::pair{1.0, 1.0};
        case NSLayoutAttribute::notAnAttribute: break;
    }
    return {0, 0};
}

bool hasConstrainedContent(const UIView& view) {
    if (dynamic_cast<const UIScrollView*>(&view)) return false;  // scroll content never sizes its scroll view
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); });
}

CGFloat intrinsicSize(UIView& view, NSLayoutConstraintAxis axis, std::optional<CGFloat> width);

// One constraint problem: the direct subviews (and code-added guides) of
// one view, with everything they are tied to.
class Problem {
public:
    Problem(UIView& root, bool fitting) : m_root(root), m_fitting(fitting) {}

    enum class Role { fixed, free, linked, excluded };
    struct Slot {
        Role role = Role::fixed;
        UIView* view = nullptr;
        UILayoutGuide* guide = nullptr;
        CGRect fixedFrame;
        int base = -1;        // linked: the slot it follows
        UIEdgeInsets insets;  // linked: kept from the base's edges
        bool rtl = false;
    };

    // Gathers the constraints that position the root's children (or, when
    // fitting, the root itself); false when there is nothing to do.
    bool gather() {
        m_rootSlot = slotFor(&m_root, nullptr);
        auto take = [&](const UIView& v) {
            if (auto* st = findState(v)) {
                for (const auto& c : st->installed) consider(c);
            }
        };
        take(m_root);
        for (const auto& child : m_root.subviews()) take(*child);
        if (!m_fitting) {
            for (UIView* v = m_root.superview(); v; v = v->superview()) take(*v);
        }
        for (const auto& child : m_root.subviews()) {
            if (!child->translatesAutoresizingMaskIntoConstraints()) slotFor(child.get(), nullptr);
        }
        if (auto* st = findState(m_root)) {
            for (const auto& g : st->guides) slotFor(nullptr, g.get());
        }
        const bool anyFree = std::any_of(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.role == Role::free; });
        if (m_fitting) {
            return !m_constraints.empty() || anyFree ||
                   m_root.intrinsicContentSize().width != UIViewNoIntrinsicMetric ||
                   m_root.intrinsicContentSize().height != UIViewNoIntrinsicMetric;
        }
        return anyFree;
    }

    // Solves both axes; widths first, so heights can follow them.
    void run(CGSize target = {}, UILayoutPriority hPriority = 0, UILayoutPriority vPriority = 0) {
        m_x = solveAxis(true, target.width, hPriority);
        m_y = solveAxis(false, target.height, vPriority);
        const bool widthFromHeight = std::any_of(m_constraints.begin(), m_constraints.end(), [](const auto& c) {
            return isHorizontal(c->firstAttribute()) && !c->secondItem().isNull() && !isHorizontal(c->secondAttribute());
        });
        if (widthFromHeight) {
            m_x = solveAxis(true, target.width, hPriority);
            m_y = solveAxis(false, target.height, vPriority);
        }
    }

    CGRect frameOf(size_t slot) const {
        return CGRect(clean(m_x[2 * slot]), clean(m_y[2 * slot]), std::max(0.0, clean(m_x[2 * slot + 1])),
                      std::max(0.0, clean(m_y[2 * slot + 1])));
    }

    void apply() {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            const Slot& s = m_slots[i];
            if (s.role != Role::free) continue;
            const CGRect frame = frameOf(i);
            if (s.guide) {
                LayoutGuideAccess::setFrame(*s.guide, frame);
            } else if (s.view->transform().isIdentity()) {
                if (!(s.view->frame() == frame)) s.view->setFrame(frame);
            } else {
                const CGRect b = s.view->bounds();
                s.view->setBounds(CGRect(b.origin, frame.size));
                s.view->setCenter({frame.midX(), frame.midY()});
            }
        }
    }

    CGSize rootSize() const { return frameOf(size_t(m_rootSlot)).size; }

private:
    int slotFor(UIView* view, UILayoutGuide* guide) {
        const void* key = view ? static_cast<const void*>(view) : static_cast<const void*>(guide);
        if (auto it = m_index.find(key); it != m_index.end()) return it->second;
        Slot slot = classify(view, guide);
        const int index = int(m_slots.size());
        m_slots.push_back(slot);
        m_index.emplace(key, index);
        return index;
    }

    Slot classify(UIView* view, UILayoutGuide* guide) {
        Slot s;
        s.view = view;
        s.guide = guide;
        UIView* owner = view ? view : guide->owningView();
        s.rtl = isRightToLeft(owner);
        if (!owner) {
            s.role = Role::excluded;
            return s;
        }
        const CGRect rootRect({0, 0}, m_root.bounds().size);
        if (view == &m_root) {
            s.role = m_fitting ? Role::free : Role::fixed;
            s.fixedFrame = rootRect;
            return s;
        }
        if (guide && owner == &m_root) {
            if (guide->kind() == UILayoutGuide::Kind::user) {
                s.role = Role::free;
                s.fixedFrame = guide->layoutFrame();
            } else if (m_fitting) {
                s.role = Role::linked;
                s.base = m_rootSlot;
                s.insets = guide->systemInsets();
            } else {
                s.fixedFrame = guide->layoutFrame();
            }
            return s;
        }
        // Which child of the root holds the item, if any.
        UIView* child = nullptr;
        for (UIView* v = owner; v; v = v->superview()) {
            if (v->superview() == &m_root) {
                child = v;
                break;
            }
        }
        if (!child) {
            if (m_fitting) {
                s.role = Role::excluded;
            } else {
                s.fixedFrame = view ? view->convert(view->bounds(), &m_root)
                                    : owner->convert(guide->layoutFrame().offsetBy(owner->bounds().origin.x,
                                                                                   owner->bounds().origin.y),
                                                     &m_root);
            }
            return s;
        }
        const bool childFree = !child->translatesAutoresizingMaskIntoConstraints();
        if (view == child) {
            s.role = childFree ? Role::free : Role::fixed;
            s.fixedFrame = child->frame();
            return s;
        }
        if (guide && owner == child && guide->kind() != UILayoutGuide::Kind::user && childFree) {
            s.role = Role::linked;
            s.base = slotFor(child, nullptr);
            s.insets = guide->systemInsets();
            return s;
        }
        // Inside a child: that child's own layout places it.
        s.role = Role::excluded;
        return s;
    }

    void consider(const NSLayoutConstraint::Pointer& c) {
        const LayoutItem* items[2] = {&c->firstItem(), &c->secondItem()};
        bool touchesUnknown = false;
        for (const LayoutItem* item : items) {
            if (item->isNull()) continue;
            const int slot = slotFor(item->view(), item->guide());
            const Slot& s = m_slots[size_t(slot)];
            if (s.role == Role::excluded) return;
            if (s.role == Role::free || s.role == Role::linked) touchesUnknown = true;
        }
        if (touchesUnknown) m_constraints.push_back(c);
    }

    std::vector<double> solveAxis(bool horizontal, CGFloat target, UILayoutPriority targetPriority) {
        const size_t n = 2 * m_slots.size();
        std::vector<Row> rows;
        auto row = [&](UILayoutPriority priority, NSLayoutRelation relation, double b) -> Row& {
            rows.push_back(Row{std::vector<double>(n, 0), b, priority, relation});
            return rows.back();
        };
        auto pick = [horizontal](const CGRect& r) { return horizontal ? std::pair{r.minX(), r.width()} : std::pair{r.minY(), r.height()}; };
        const NSLayoutConstraintAxis axis = horizontal ? NSLayoutConstraintAxis::horizontal : NSLayoutConstraintAxis::vertical;

        for (size_t i = 0; i < m_slots.size(); ++i) {
            const Slot& s = m_slots[i];
            const size_t mn = 2 * i, sz = 2 * i + 1;
            const auto [min, size] = pick(s.fixedFrame);
            switch (s.role) {
                case Role::excluded: break;
                case Role::fixed:
                    row(hardPriority, NSLayoutRelation::equal, min).a[mn] = 1;
                    row(hardPriority, NSLayoutRelation::equal, size).a[sz] = 1;
                    break;
                case Role::linked: {
                    const size_t bmn = 2 * size_t(s.base), bsz = bmn + 1;
                    const CGFloat lo = horizontal ? s.insets.left : s.insets.top;
                    const CGFloat hi = horizontal ? s.insets.right : s.insets.bottom;
                    Row& r1 = row(hardPriority, NSLayoutRelation::equal, lo);
                    r1.a[mn] = 1;
                    r1.a[bmn] = -1;
                    Row& r2 = row(hardPriority, NSLayoutRelation::equal, -(lo + hi));
                    r2.a[sz] = 1;
                    r2.a[bsz] = -1;
                    break;
                }
                case Role::free: {
                    if (s.view == &m_root) {
                        row(hardPriority, NSLayoutRelation::equal, 0).a[mn] = 1;
                        if (targetPriority > 0) row(targetPriority, NSLayoutRelation::equal, target).a[sz] = 1;
                    } else {
                        row(stayPriority, NSLayoutRelation::equal, min).a[mn] = 1;
                    }
                    row(stayPriority / 2, NSLayoutRelation::equal, size).a[sz] = 1;
                    if (s.view) {
                        std::optional<CGFloat> width;
                        if (!horizontal) width = m_x[sz];
                        // The measured view itself offers only its intrinsic size.
                        const CGFloat content = s.view == &m_root ? intrinsicSize(*s.view, axis, width)
                                                                  : contentSize(*s.view, axis, width);
                        if (content != UIViewNoIntrinsicMetric) {
                            row(s.view->contentCompressionResistancePriority(axis), NSLayoutRelation::greaterThanOrEqual,
                                content)
                                .a[sz] = 1;
                            row(s.view->contentHuggingPriority(axis), NSLayoutRelation::lessThanOrEqual, content).a[sz] = 1;
                        }
                    }
                    break;
                }
            }
        }

        for (const auto& c : m_constraints) {
            if (isHorizontal(c->firstAttribute()) != horizontal) continue;
            // A size tied to the other axis's size (an aspect ratio) reads
            // that axis's last solution as a constant.
            const bool crossAxis = !c->secondItem().isNull() && isHorizontal(c->secondAttribute()) != horizontal;
            const std::vector<double>& other = horizontal ? m_y : m_x;
            if (crossAxis && other.empty()) continue;
            Row& r = row(c->priority(), c->relation(), c->constant());
            auto add = [&](const LayoutItem& item, NSLayoutAttribute attribute, double factor) {
                const size_t slot = size_t(slotFor(item.view(), item.guide()));
                const auto [cm, cs] = coefficients(attribute, m_slots[slot].rtl);
                r.a[2 * slot] += factor * cm;
                r.a[2 * slot + 1] += factor * cs;
            };
            if (crossAxis) {
                const size_t slot = size_t(slotFor(c->secondItem().view(), c->secondItem().guide()));
                const auto [cm, cs] = coefficients(c->secondAttribute(), m_slots[slot].rtl);
                r.b += c->multiplier() * (cm * other[2 * slot] + cs * other[2 * slot + 1]);
                add(c->firstItem(), c->firstAttribute(), 1);
                continue;
            }
            add(c->firstItem(), c->firstAttribute(), 1);
            if (!c->secondItem().isNull()) add(c->secondItem(), c->secondAttribute(), -c->multiplier());
        }
        return solve(std::move(rows), n);
    }

    UIView& m_root;
    bool m_fitting;
    int m_rootSlot = -1;
    std::vector<Slot> m_slots;
    std::unordered_map<const void*, int> m_index;
    std::vector<NSLayoutConstraint::Pointer> m_constraints;
    std::vector<double> m_x, m_y;
};

}  // namespace

bool isHorizontal(NSLayoutAttribute a) {
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::leading:
        case NSLayoutAttribute::trailing:
        case NSLayoutAttribute::centerX:
        case NSLayoutAttribute::width: return true;
        default: return false;
    }
}

ViewLayoutState::ViewLayoutState() : node(std::make_shared<detail::LayoutItemNode>()) {}

ViewLayoutState::~ViewLayoutState() {
    // The view is going: its constraints and guides no longer belong anywhere.
    for (auto& c : installed) LayoutConstraintAccess::setOwner(*c, nullptr);
    for (auto* g : {&safeArea, &margins, &readable}) {
        if (*g) LayoutGuideAccess::setOwner(**g, nullptr);
    }
    for (auto& g : guides) LayoutGuideAccess::setOwner(*g, nullptr);
}

ViewLayoutState& state(const UIView& view) {
    auto* host = const_cast<UIView*>(&view);
    if (auto existing = host->associated<ViewLayoutState>(&stateKey)) return *existing;
    auto created = std::make_shared<ViewLayoutState>();
    created->node->view = host;
    host->setAssociatedObject(&stateKey, created);
    return *created;
}

ViewLayoutState* findState(const UIView& view) { return view.associated<ViewLayoutState>(&stateKey).get(); }

UIView* commonAncestor(UIView* a, UIView* b) {
    if (!a) return b;
    if (!b) return a;
    for (UIView* v = a; v; v = v->superview()) {
        if (b->isDescendant(v)) return v;
    }
    return nullptr;
}

namespace {
CGFloat intrinsicSize(UIView& view, NSLayoutConstraintAxis axis, std::optional<CGFloat> width) {
    const bool horizontal = axis == NSLayoutConstraintAxis::horizontal;
    const CGSize intrinsic = view.intrinsicContentSize();
    const CGFloat value = horizontal ? intrinsic.width : intrinsic.height;
    if (value != UIViewNoIntrinsicMetric && !horizontal && width) {
        // Wrapping text grows taller as it gets narrower.
        if (auto* label = dynamic_cast<UILabel*>(&view); label && label->numberOfLines() != 1) {
            return label->sizeThatFits({*width, 1e6}).height;
        }
    }
    return value;
}
}  // namespace

CGFloat contentSize(UIView& view, NSLayoutConstraintAxis axis, std::optional<CGFloat> width) {
    const bool horizontal = axis == NSLayoutConstraintAxis::horizontal;
    if (const CGFloat value = intrinsicSize(view, axis, width); value != UIViewNoIntrinsicMetric) return value;
    if (!hasConstrainedContent(view)) return UIViewNoIntrinsicMetric;
    Problem problem(view, true);
    if (!problem.gather()) return UIViewNoIntrinsicMetric;
    if (width) {
        problem.run({*width, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel);
    } else {
        problem.run({0, 0}, LayoutPriority::fittingSizeLevel, LayoutPriority::fittingSizeLevel);
    }
    return horizontal ? problem.rootSize().width : problem.rootSize().height;
}

ConstraintLayoutEngine::~ConstraintLayoutEngine() = default;

void ConstraintLayoutEngine::layoutSubviews(UIView& view) {
    const bool constrained = std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& s) {
        return !s->translatesAutoresizingMaskIntoConstraints();
    });
    auto* st = findState(view);
    if (!constrained && !(st && !st->guides.empty())) return;
    Problem problem(view, false);
    if (!problem.gather()) return;
    problem.run();
    problem.apply();
}

std::optional<CGSize> ConstraintLayoutEngine::fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal,
                                                          UILayoutPriority vertical) {
    Problem problem(view, true);
    if (!problem.gather()) return std::nullopt;
    problem.run(target, horizontal, vertical);
    return problem.rootSize();
}

void ConstraintLayoutEngine::viewWillLeaveSuperview(UIView& view) {
    std::vector<NSLayoutConstraint::Pointer> reaching;
    for (UIView* v = view.superview(); v; v = v->superview()) {
        auto* st = findState(*v);
        if (!st) continue;
        for (const auto& c : st->installed) {
            for (const LayoutItem* item : {&c->firstItem(), &c->secondItem()}) {
                UIView* owner = item->owningView();
                if (owner && owner->isDescendant(&view)) {
                    reaching.push_back(c);
                    break;
                }
            }
        }
    }
    NSLayoutConstraint::deactivate(reaching);
}

void ConstraintLayoutEngine::intrinsicContentSizeDidChange(UIView& view) {
    // Containers sized by their content may change all the way up.
    for (UIView* v = view.superview(); v; v = v->superview()) v->setNeedsLayout();
}

}  // namespace layout
}  // namespace UIKit
