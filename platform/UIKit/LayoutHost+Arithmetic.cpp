// A view whose constraints tie it to one subview only (edges, sizes, lengths
// of its own) is measured without a solver: each axis is one unknown, the
// subview's length, with the view's length and the subview's place fixed
// lines of it through two required equalities (with one, see solveTwo).
// A view holding two subviews, as a column its title and its content, is
// solved the same way over five lengths an axis (see solvePair).
// The same constraints a host
// measuring it alone would take (its own and the engine's: the target, the
// subview's content and its pull towards no size) are met priority by
// priority, each priority's errors summed, as the solver weighs them. Where
// that leaves one length, it is the solver's; where it leaves several, or the
// shape is any other (guides, views placed by their superview, crossings,
// right to left, baselines, ratios across axes), the solver measures.

#include "UIKit/LayoutHost+Parts.h"

namespace UIKit::layout {

using namespace hosting;

namespace {

struct ArithmeticSwitch {
    bool on = true;
    std::uint64_t measured = 0;
};
ArithmeticSwitch& arithmeticSwitch() {
    thread_local ArithmeticSwitch s;
    return s;
}

// a·x + b over the subview's length x.
struct Line {
    double a = 0, b = 0;
    double at(double x) const { return a * x + b; }
};

// A constraint on one axis over (view's length, subview's place, subview's
// length), and the second subview's place and length where there are two.
struct AxisConstraint {
    double length = 0, place = 0, sub = 0, constant = 0;
    cs::Relation relation = cs::Relation::equal;
    double priority = cs::required;
    double secondPlace = 0, secondSub = 0;
};

struct Preference {
    Line line;
    cs::Relation relation;
    double priority;
};

constexpr double flatSlope = 1e-9;

// A view and its subview meet a dozen constraints an axis: kept off the
// heap, as thousands of views are measured so a page.
template <typename T>
using Dozen = boost::container::small_vector<T, 12>;
using Lines = Dozen<std::pair<Line, const AxisConstraint*>>;

// The error a preference leaves at x, and how fast it grows to the right of x.
double slopeAt(const Preference& p, double x) {
    const double r = p.line.at(x);
    switch (p.relation) {
        case cs::Relation::equal:
            return r > 0 ? p.line.a : -p.line.a;
        case cs::Relation::greaterThanOrEqual:
            return r < 0 ? -p.line.a : 0;
        case cs::Relation::lessThanOrEqual:
            return r > 0 ? p.line.a : 0;
    }
    return 0;
}

// The lengths that meet the preferences of one priority best inside
// [lo, hi] (their summed error is convex and piecewise linear); false where
// the answer would hang on rounding. `hull`, where given, adds the largest
// of its lines to the level's error.
bool narrow(const Dozen<Preference>& level, double& lo, double& hi, const Dozen<Line>* hull = nullptr) {
    Dozen<double> points;
    for (const Preference& p : level) {
        if (p.line.a == 0) continue;
        const double x = -p.line.b / p.line.a;
        if (x > lo && x < hi) points.push_back(x);
    }
    if (hull)
        for (size_t i = 0; i < hull->size(); ++i)
            for (size_t j = i + 1; j < hull->size(); ++j) {
                const Line& u = (*hull)[i];
                const Line& v = (*hull)[j];
                if (u.a == v.a) continue;
                const double x = (v.b - u.b) / (u.a - v.a);
                if (!(x > lo && x < hi)) continue;
                // Only where the two lines are the top of the hull does its slope turn.
                const double value = u.at(x);
                bool top = true;
                for (const Line& l : *hull)
                    top = top && l.at(x) <= value + 1e-9 * std::max(1.0, std::abs(value));
                if (top) points.push_back(x);
            }
    std::sort(points.begin(), points.end());
    Dozen<double> edges{lo};
    for (double x : points)
        if (x - edges.back() > 1e-9 * std::max(1.0, std::abs(x))) edges.push_back(x);
    if (edges.size() > 1 && std::isfinite(hi) && hi - edges.back() <= 1e-9 * std::max(1.0, std::abs(hi))) {
        edges.back() = hi;
    } else {
        edges.push_back(hi);
    }
    // Segment i runs from edges[i] to edges[i + 1]; its slope is read inside it.
    auto slopeOf = [&](size_t i) {
        const double from = edges[i], to = edges[i + 1];
        double inside;
        if (std::isinf(from) && std::isinf(to))
            inside = 0;
        else if (std::isinf(from))
            inside = to - 1;
        else if (std::isinf(to))
            inside = from + 1;
        else
            inside = from + (to - from) / 2;
        double slope = 0;
        for (const Preference& p : level) slope += slopeAt(p, inside);
        if (hull && !hull->empty()) {
            const Line* top = &hull->front();
            for (const Line& l : *hull)
                if (l.at(inside) > top->at(inside)) top = &l;
            slope += top->a;
        }
        return slope;
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const double slope = slopeOf(i);
        if (std::abs(slope) < flatSlope) {
            if (slope != 0) return false;
            // A corner of the hull's lines that is not its top leaves it flat on.
            size_t last = i;
            while (last + 2 < edges.size() && slopeOf(last + 1) == 0) ++last;
            lo = edges[i];
            hi = edges[last + 1];
            return true;
        }
        if (slope > 0) {
            lo = hi = edges[i];
            return true;
        }
    }
    lo = hi;
    return true;
}

bool isSizeAttribute(NSLayoutAttribute a) {
    return a == NSLayoutAttribute::width || a == NSLayoutAttribute::height;
}

bool plainAttribute(NSLayoutAttribute a) {
    return isEdge(a) || isSizeAttribute(a) || a == NSLayoutAttribute::centerX ||
           a == NSLayoutAttribute::centerY;
}

// The lengths every required constraint allows; false where none does.
bool hardRange(const Lines& lines, double& lo, double& hi) {
    for (const auto& [line, k] : lines) {
        if (k->priority < cs::required) continue;
        if (std::abs(line.a) < 1e-12) {
            const double r = line.b;
            const bool holds = k->relation == cs::Relation::equal
                                   ? std::abs(r) < 1e-9
                                   : (k->relation == cs::Relation::greaterThanOrEqual ? r > -1e-9 : r < 1e-9);
            if (!holds) return false;
            continue;
        }
        const double x = -line.b / line.a;
        if (k->relation == cs::Relation::equal) {
            lo = std::max(lo, x);
            hi = std::min(hi, x);
        } else if ((k->relation == cs::Relation::greaterThanOrEqual) == (line.a > 0)) {
            lo = std::max(lo, x);
        } else {
            hi = std::min(hi, x);
        }
    }
    return lo <= hi;
}

// The preferences below required met priority by priority while more than
// one length is left; false where the answer would hang on rounding.
bool narrowByPriority(const Lines& lines, double& lo, double& hi) {
    Dozen<double> levels;
    for (const auto& [line, k] : lines)
        if (k->priority < cs::required) levels.push_back(k->priority);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    Dozen<Preference> level;
    for (double priority : levels) {
        if (lo == hi) break;
        level.clear();
        for (const auto& [line, k] : lines)
            if (k->priority == priority) level.push_back({line, k->relation, priority});
        if (!narrow(level, lo, hi)) return false;
    }
    return true;
}

// One axis solved: the subview's place and length, the view's length.
struct AxisFit {
    double length, place, sub;
};

class ArithmeticFit {
public:
    ArithmeticFit(UIView& root, UIView& sub, UIView* second) : m_root(root), m_sub(sub), m_second(second) {}

    bool add(const NSLayoutConstraint& c) {
        const double priority = std::min<double>(c.priority(), cs::required);
        // Near required the solver probes what holds a width: left to it.
        if (!(priority > 0) || (priority > cs::required - 1e-2 && priority < cs::required)) return false;
        const LayoutItem& first = c.firstItem();
        const LayoutItem& second = c.secondItem();
        if (first.guide() || second.guide() || !plainAttribute(c.firstAttribute())) return false;
        const bool alone = second.isNull();
        if (alone ? c.secondAttribute() != NSLayoutAttribute::notAnAttribute
                  : !plainAttribute(c.secondAttribute()))
            return false;
        const bool horizontal = isHorizontal(c.firstAttribute());
        if (alone && !isSizeAttribute(c.firstAttribute())) return false;
        if (!alone && isHorizontal(c.secondAttribute()) != horizontal) return false;
        UIView* space = c.owner();
        if (space != &m_root && space != &m_sub && (!m_second || space != m_second)) return false;
        AxisConstraint k;
        k.relation = relationOf(c.relation());
        k.priority = priority;
        k.constant = -c.constant();
        if (!term(k, first, c.firstAttribute(), 1, space)) return false;
        if (!alone && !term(k, second, c.secondAttribute(), -c.multiplier(), space)) return false;
        m_axes[horizontal ? 0 : 1].push_back(k);
        return true;
    }

    // The view's size, the subviews' frames and what was read on the way.
    std::optional<CGSize> measure(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical,
                                  std::vector<MeasuredRead>& reads, CGRect (&frames)[2]) {
        using Axis = NSLayoutConstraintAxis;
        const UILayoutPriority priorities[2] = {horizontal, vertical};
        const double targets[2] = {target.width, target.height};
        for (int axis = 0; axis < 2; ++axis) {
            const double p = std::min<double>(priorities[axis], cs::required);
            if (p > cs::required - 1e-2 && p < cs::required) return std::nullopt;
            if (p > 0) m_axes[axis].push_back({1, 0, 0, -targets[axis], cs::Relation::equal, p});
        }
        // The root's own content, hugged and resisted at its priorities (text
        // that wraps is left to the solver).
        WrappingShape shape = WrappingShape::unknown;
        if (wrappingLabel(m_root, shape) || shape != WrappingShape::other) return std::nullopt;
        const CGSize own = m_root.intrinsicContentSize();
        const UILayoutPriority ownHug[2] = {m_root.contentHuggingPriority(Axis::horizontal),
                                            m_root.contentHuggingPriority(Axis::vertical)};
        const UILayoutPriority ownResist[2] = {m_root.contentCompressionResistancePriority(Axis::horizontal),
                                               m_root.contentCompressionResistancePriority(Axis::vertical)};
        read(reads, m_root, MeasuredRead::Kind::content, false, shape,
             {own.width, own.height, ownHug[0], ownHug[1], ownResist[0], ownResist[1]});
        for (int axis = 0; axis < 2; ++axis) {
            const double value = axis == 0 ? own.width : own.height;
            if (value == UIViewNoIntrinsicMetric || value < 0) continue;
            m_axes[axis].push_back({1, 0, 0, -value, cs::Relation::greaterThanOrEqual,
                                    std::min<double>(ownResist[axis], cs::required)});
            m_axes[axis].push_back({1, 0, 0, -value, cs::Relation::lessThanOrEqual,
                                    std::min<double>(ownHug[axis], cs::required)});
        }
        if (m_second) return measurePair(reads, frames);
        read(reads, m_sub, MeasuredRead::Kind::pinned, false, WrappingShape::unknown, {});

        WrappingShape subShape = WrappingShape::unknown;
        UIView* wraps = wrappingLabel(m_sub, subShape);
        const UILayoutPriority hug[2] = {m_sub.contentHuggingPriority(Axis::horizontal),
                                         m_sub.contentHuggingPriority(Axis::vertical)};
        const UILayoutPriority resist[2] = {m_sub.contentCompressionResistancePriority(Axis::horizontal),
                                            m_sub.contentCompressionResistancePriority(Axis::vertical)};
        // A stack holding wrapping text whose width the required constraints
        // hold is measured at that width only (as the host's width probe finds).
        const bool probes = wraps && subShape == WrappingShape::stack && hug[0] < widthProbePriority &&
                            resist[0] < widthProbePriority;
        std::optional<double> heldWidth;
        if (probes) {
            Lines lines;
            if (!linesOf(0, lines)) return std::nullopt;
            double lo = -INFINITY, hi = INFINITY;
            if (!hardRange(lines, lo, hi)) return std::nullopt;
            if (lo == hi) heldWidth = lo;
        }
        CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
        if (heldWidth) {
            read(reads, m_sub, MeasuredRead::Kind::held, true, subShape,
                 {hug[0], hug[1], resist[0], resist[1]});
        } else {
            content = m_sub.intrinsicContentSize();
            read(reads, m_sub, MeasuredRead::Kind::content, wraps != nullptr, subShape,
                 {content.width, content.height, hug[0], hug[1], resist[0], resist[1]});
        }
        const auto width = solve(0, content.width, hug[0], resist[0]);
        if (!width) return std::nullopt;
        double height = content.height;
        // Wrapping text is as tall as it is at the width it was given; held
        // at no width, it keeps none.
        const double at = clean(heldWidth ? *heldWidth : width->sub);
        if (wraps && (height != UIViewNoIntrinsicMetric || heldWidth) && at >= 0) {
            height = wraps->sizeThatFits({at, 1e6}).height;
            read(reads, m_sub, MeasuredRead::Kind::wrapped, false, subShape, {CGFloat(at), CGFloat(height)});
        } else if (heldWidth) {
            height = UIViewNoIntrinsicMetric;
        }
        const auto tall = solve(1, height, hug[1], resist[1]);
        if (!tall) return std::nullopt;
        // Halfway between two values the frames keep, the solver's rounding
        // and this one's may part: it answers there.
        for (double v : {width->length, width->place, width->sub, tall->length, tall->place, tall->sub, at}) {
            const double scaled = v * 1e6;
            if (std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3) return std::nullopt;
        }
        frames[0] = CGRect(clean(width->place), clean(tall->place), std::max(0.0, clean(width->sub)),
                           std::max(0.0, clean(tall->sub)));
        return CGSize(std::max(0.0, clean(width->length)), std::max(0.0, clean(tall->length)));
    }

private:
    static void read(std::vector<MeasuredRead>& reads, UIView& view, MeasuredRead::Kind kind, bool flag,
                     WrappingShape shape, std::initializer_list<CGFloat> values) {
        MeasuredRead& r = reads.emplace_back(MeasuredRead{&view, kind, flag, shape});
        std::copy(values.begin(), values.end(), r.values);
    }

    // The item's attribute in the owner's bounds, as the host writes it.
    bool term(AxisConstraint& k, const LayoutItem& item, NSLayoutAttribute attribute, double factor,
              UIView* space) {
        UIView* view = item.view();
        const auto [edge, size] = coefficients(attribute, false);
        if (view == &m_root) {
            if (space != &m_root) return false;
            k.length += factor * size;
            return true;
        }
        if (space != &m_root && space != view) return false;
        if (view == &m_sub) {
            k.sub += factor * size;
            if (edge != 0 && space != &m_sub) k.place += factor * edge;
            return true;
        }
        if (!m_second || view != m_second) return false;
        k.secondSub += factor * size;
        if (edge != 0 && space != m_second) k.secondPlace += factor * edge;
        return true;
    }

    // Two required equalities give the view's length and the subview's place
    // as lines of the subview's length; every constraint of the axis becomes
    // a line of it.
    bool linesOf(int axis, Lines& lines) const {
        const auto& all = m_axes[axis];
        const AxisConstraint* pair[2] = {nullptr, nullptr};
        double det = 0;
        for (size_t i = 0; i < all.size() && !pair[0]; ++i) {
            if (all[i].priority < cs::required || all[i].relation != cs::Relation::equal) continue;
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (all[j].priority < cs::required || all[j].relation != cs::Relation::equal) continue;
                det = all[i].length * all[j].place - all[i].place * all[j].length;
                if (std::abs(det) > 1e-9) {
                    pair[0] = &all[i];
                    pair[1] = &all[j];
                    break;
                }
            }
        }
        if (!pair[0]) return false;
        // length·L + place·P = −(sub·x + constant), for both.
        const AxisConstraint& u = *pair[0];
        const AxisConstraint& v = *pair[1];
        m_length = {(-u.sub * v.place + v.sub * u.place) / det,
                    (-u.constant * v.place + v.constant * u.place) / det};
        m_place = {(-v.sub * u.length + u.sub * v.length) / det,
                   (-v.constant * u.length + u.constant * v.length) / det};
        for (const AxisConstraint& k : all) {
            if (&k == pair[0] || &k == pair[1]) continue;
            lines.push_back({Line{k.length * m_length.a + k.place * m_place.a + k.sub,
                                  k.length * m_length.b + k.place * m_place.b + k.constant},
                             &k});
        }
        return true;
    }

    std::optional<AxisFit> solve(int axis, double content, UILayoutPriority hug, UILayoutPriority resist) {
        auto& all = m_axes[axis];
        if (content != UIViewNoIntrinsicMetric && content >= 0) {
            all.push_back({0, 0, 1, -content, cs::Relation::greaterThanOrEqual,
                           std::min<double>(resist, cs::required)});
            all.push_back(
                {0, 0, 1, -content, cs::Relation::lessThanOrEqual, std::min<double>(hug, cs::required)});
        }
        all.push_back({0, 0, 1, 0, cs::Relation::equal, compactPriority});
        Lines lines;
        if (!linesOf(axis, lines)) return solveTwo(axis);
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(lines, lo, hi) || !narrowByPriority(lines, lo, hi)) return std::nullopt;
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        return AxisFit{m_length.at(lo), m_place.at(lo), lo};
    }

    // One required equality on the axis: it gives one of the view's length
    // and the subview's place (`gone`) by the other (`kept`) and the
    // subview's length x. What is left holds where required constraints
    // bound kept by inequalities only and no priority has more than one
    // constraint on kept: at such a priority kept takes the value that meets
    // it best between its bounds, which leaves an error convex in x (the
    // largest of a few lines); met all over what is left of x, it bounds
    // kept from there on; once x is one length, kept is found alone.
    std::optional<AxisFit> solveTwo(int axis) const {
        const auto& all = m_axes[axis];
        // The subview's place goes where it can: the view's length is more often wanted.
        const AxisConstraint* pivot = nullptr;
        for (const bool byPlace : {true, false}) {
            for (const AxisConstraint& k : all) {
                if (k.priority < cs::required || k.relation != cs::Relation::equal) continue;
                if (byPlace ? k.place != 0 : k.length != 0) {
                    pivot = &k;
                    break;
                }
            }
            if (pivot) break;
        }
        if (!pivot) return std::nullopt;
        // gone = g·kept + h·x + c.
        const bool placeGoes = pivot->place != 0;
        const double by = placeGoes ? pivot->place : pivot->length;
        const double g = -(placeGoes ? pivot->length : pivot->place) / by;
        const double h = -pivot->sub / by, c = -pivot->constant / by;
        // Each constraint as y·kept + line(x).
        struct Reduced {
            double y;
            Line line;
            const AxisConstraint* k;
        };
        Dozen<Reduced> reduced;
        for (const AxisConstraint& k : all) {
            if (&k == pivot) continue;
            const double onGone = placeGoes ? k.place : k.length;
            const double onKept = placeGoes ? k.length : k.place;
            Reduced r{onKept + onGone * g, Line{k.sub + onGone * h, k.constant + onGone * c}, &k};
            if (std::abs(r.y) < 1e-12) r.y = 0;
            reduced.push_back(r);
        }
        // kept ≥ every floor, ≤ every ceiling: lines of x.
        Dozen<Line> floors, ceilings;
        Lines hard;
        Dozen<const Reduced*> wanted;
        // y·kept + line(x) against zero, as a bound on kept.
        auto bound = [&](const Line& line, double y, cs::Relation relation) {
            const Line b{-line.a / y, -line.b / y};
            const bool equal = relation == cs::Relation::equal;
            const bool above = relation == cs::Relation::greaterThanOrEqual;
            if (equal || above == (y > 0)) floors.push_back(b);
            if (equal || above != (y > 0)) ceilings.push_back(b);
        };
        for (const Reduced& r : reduced) {
            if (r.y == 0) {
                hard.push_back({r.line, r.k});
            } else if (r.k->priority < cs::required) {
                wanted.push_back(&r);
            } else {
                if (r.k->relation == cs::Relation::equal) return std::nullopt;
                bound(r.line, r.y, r.k->relation);
            }
        }
        static const AxisConstraint apart{0, 0, 0, 0, cs::Relation::greaterThanOrEqual, cs::required};
        auto keepApart = [&](size_t fromFloor, size_t fromCeiling) {
            for (size_t f = 0; f < floors.size(); ++f)
                for (size_t u = 0; u < ceilings.size(); ++u)
                    if (f >= fromFloor || u >= fromCeiling)
                        hard.push_back(
                            {Line{ceilings[u].a - floors[f].a, ceilings[u].b - floors[f].b}, &apart});
        };
        keepApart(0, 0);
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(hard, lo, hi)) return std::nullopt;
        // The error a constraint on kept leaves at kept's best, by x: the
        // largest of a few lines.
        auto hullOf = [&](const Reduced& w) {
            Dozen<Line> hull{Line{0, 0}};
            // w's expression runs from ends[0] to ends[1] as kept goes from floor to ceiling.
            const Dozen<Line>* ends[2] = {&floors, &ceilings};
            if (w.y < 0) std::swap(ends[0], ends[1]);
            auto at = [&](const Line& b) { return Line{w.y * b.a + w.line.a, w.y * b.b + w.line.b}; };
            if (w.k->relation != cs::Relation::greaterThanOrEqual)
                for (const Line& b : *ends[0]) hull.push_back(at(b));
            if (w.k->relation != cs::Relation::lessThanOrEqual)
                for (const Line& b : *ends[1]) {
                    const Line l = at(b);
                    hull.push_back({-l.a, -l.b});
                }
            return hull;
        };
        // No line of the hull above zero anywhere between lo and hi.
        auto zeroOver = [](const Dozen<Line>& hull, double from, double to) {
            return std::all_of(hull.begin(), hull.end(), [&](const Line& l) {
                const bool fromHolds = std::isinf(from) ? l.a > 0 || (l.a == 0 && l.b <= 0) : l.at(from) <= 0;
                const bool toHolds = std::isinf(to) ? l.a < 0 || (l.a == 0 && l.b <= 0) : l.at(to) <= 0;
                return fromHolds && toHolds;
            });
        };
        Dozen<double> levels;
        for (const auto& [line, k] : hard)
            if (k->priority < cs::required) levels.push_back(k->priority);
        for (const Reduced* w : wanted) levels.push_back(w->k->priority);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        // Priority by priority while x is open; a constraint on kept met all
        // over what is left of x becomes one of its bounds.
        Dozen<const Reduced*> open;
        Dozen<Preference> level;
        for (double priority : levels) {
            const Reduced* w = nullptr;
            for (const Reduced* r : wanted) {
                if (r->k->priority != priority) continue;
                if (w) return std::nullopt;
                w = r;
            }
            if (lo == hi) {
                if (w) open.push_back(w);
                continue;
            }
            level.clear();
            for (const auto& [line, k] : hard)
                if (k->priority == priority) level.push_back({line, k->relation, priority});
            const Dozen<Line> hull = w ? hullOf(*w) : Dozen<Line>{};
            if (!narrow(level, lo, hi, w ? &hull : nullptr)) return std::nullopt;
            if (!w) continue;
            if (zeroOver(hull, lo, hi)) {
                const size_t f = floors.size(), u = ceilings.size();
                bound(w->line, w->y, w->k->relation);
                keepApart(f, u);
            } else if (lo == hi) {
                open.push_back(w);
            } else {
                return std::nullopt;
            }
        }
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        const double x = lo;
        // x found: kept alone, between its bounds, priority by priority.
        double kept = -INFINITY, ceiling = INFINITY;
        for (const Line& f : floors) kept = std::max(kept, f.at(x));
        for (const Line& u : ceilings) ceiling = std::min(ceiling, u.at(x));
        if (kept > ceiling) return std::nullopt;
        for (size_t i = 0; i < open.size() && kept != ceiling; ++i) {
            level.clear();
            level.push_back(
                {Line{open[i]->y, open[i]->line.at(x)}, open[i]->k->relation, open[i]->k->priority});
            if (!narrow(level, kept, ceiling)) return std::nullopt;
        }
        if (kept != ceiling || std::isinf(kept)) return std::nullopt;
        const double gone = g * kept + h * x + c;
        return placeGoes ? AxisFit{kept, gone, x} : AxisFit{gone, kept, x};
    }

    // Two subviews: five lengths an axis, the view's and each subview's
    // place and length, in this order.
    static constexpr int lengths = 5;
    static constexpr int placeOf[2] = {1, 3}, subOf[2] = {2, 4};
    struct Affine {
        double c[lengths] = {};
        double k = 0;
    };
    static Affine affineOf(const AxisConstraint& k) {
        return {{k.length, k.place, k.sub, k.secondPlace, k.secondSub}, k.constant};
    }

    // The required equalities of an axis solved for the view's length and
    // the places first: what is left open is at most two lengths, each
    // bounded by the required constraints that touch it alone.
    struct PairAxis {
        Affine of[lengths];
        bool open[lengths] = {true, true, true, true, true};
        double lo[lengths], hi[lengths];
        Dozen<std::pair<Affine, const AxisConstraint*>> rest;

        Affine reduce(const Affine& a) const {
            Affine r;
            r.k = a.k;
            for (int j = 0; j < lengths; ++j) {
                if (a.c[j] == 0) continue;
                for (int i = 0; i < lengths; ++i) r.c[i] += a.c[j] * of[j].c[i];
                r.k += a.c[j] * of[j].k;
            }
            for (double& c : r.c)
                if (std::abs(c) < 1e-12) c = 0;
            return r;
        }
        // The lengths of `r` still open (not held at one value).
        int touching(const Affine& r, int& which) const {
            int count = 0;
            for (int j = 0; j < lengths; ++j)
                if (open[j] && r.c[j] != 0 && lo[j] != hi[j]) {
                    which = j;
                    ++count;
                }
            return count;
        }
        // r with the lengths held at one value put in.
        Affine fixed(Affine r) const {
            for (int j = 0; j < lengths; ++j)
                if (open[j] && r.c[j] != 0 && lo[j] == hi[j]) {
                    r.k += r.c[j] * lo[j];
                    r.c[j] = 0;
                }
            return r;
        }
        double value(int j) const {
            double v = of[j].k;
            for (int i = 0; i < lengths; ++i)
                if (of[j].c[i] != 0) v += of[j].c[i] * lo[i];
            return v;
        }
    };

    bool pairAxis(int axis, PairAxis& p) const {
        for (int j = 0; j < lengths; ++j) {
            p.of[j].c[j] = 1;
            p.lo[j] = -INFINITY;
            p.hi[j] = INFINITY;
        }
        static const int pivotOrder[lengths] = {0, 1, 3, 2, 4};
        for (const AxisConstraint& k : m_axes[axis]) {
            if (k.priority < cs::required || k.relation != cs::Relation::equal) {
                p.rest.push_back({affineOf(k), &k});
                continue;
            }
            const Affine r = p.reduce(affineOf(k));
            int pivot = -1;
            for (int j : pivotOrder)
                if (p.open[j] && std::abs(r.c[j]) > 1e-9) {
                    pivot = j;
                    break;
                }
            if (pivot < 0) {
                if (std::abs(r.k) > 1e-9) return false;
                continue;
            }
            Affine e;
            for (int i = 0; i < lengths; ++i)
                if (i != pivot) e.c[i] = -r.c[i] / r.c[pivot];
            e.k = -r.k / r.c[pivot];
            for (Affine& a : p.of) {
                const double f = a.c[pivot];
                if (f == 0) continue;
                a.c[pivot] = 0;
                for (int i = 0; i < lengths; ++i) a.c[i] += f * e.c[i];
                a.k += f * e.k;
            }
            p.open[pivot] = false;
        }
        if (std::count(std::begin(p.open), std::end(p.open), true) > 2) return false;
        for (auto& [r, k] : p.rest) r = p.reduce(r);
        // Each required constraint left bounds one length; one binding both is the solver's.
        for (int j = 0; j < lengths; ++j) {
            if (!p.open[j]) continue;
            Lines hard;
            for (const auto& [r, k] : p.rest) {
                if (k->priority < cs::required) continue;
                const Affine f = p.fixed(r);
                int which = -1;
                const int count = p.touching(f, which);
                if (count > 1) return false;
                if (count == 1 && which == j) hard.push_back({Line{f.c[j], f.k}, k});
            }
            if (!hardRange(hard, p.lo[j], p.hi[j])) return false;
        }
        Lines still;
        for (const auto& [r, k] : p.rest) {
            if (k->priority < cs::required) continue;
            const Affine f = p.fixed(r);
            int which = -1;
            if (p.touching(f, which) == 0) still.push_back({Line{0, f.k}, k});
        }
        double lo = -INFINITY, hi = INFINITY;
        return hardRange(still, lo, hi);
    }

    // Priority by priority: each preference that touches one open length
    // narrows it alone (the errors of lengths apart add up apart); one that
    // touches both while both are open is left to the solver.
    bool solvePair(int axis, PairAxis& p) const {
        if (!pairAxis(axis, p)) return false;
        Dozen<double> levels;
        for (const auto& [r, k] : p.rest)
            if (k->priority < cs::required) levels.push_back(k->priority);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        Dozen<Preference> level[lengths];
        for (double priority : levels) {
            for (auto& l : level) l.clear();
            bool anyOpen = false;
            for (int j = 0; j < lengths; ++j) anyOpen = anyOpen || (p.open[j] && p.lo[j] != p.hi[j]);
            if (!anyOpen) break;
            for (const auto& [r, k] : p.rest) {
                if (k->priority != priority) continue;
                const Affine f = p.fixed(r);
                int which = -1;
                const int count = p.touching(f, which);
                if (count > 1) return false;
                if (count == 1) level[which].push_back({Line{f.c[which], f.k}, k->relation, priority});
            }
            for (int j = 0; j < lengths; ++j)
                if (!level[j].empty() && !narrow(level[j], p.lo[j], p.hi[j])) return false;
        }
        for (int j = 0; j < lengths; ++j)
            if (p.open[j] && (p.lo[j] != p.hi[j] || std::isinf(p.lo[j]))) return false;
        return true;
    }

    // Two subviews, each one's content and pull towards no size as for one;
    // widths first, as wrapping text is as tall as it is at its width.
    // Not inlined, as fitOwnContent: a deep page nests these once a level.
    [[gnu::noinline]] std::optional<CGSize> measurePair(std::vector<MeasuredRead>& reads,
                                                        CGRect (&frames)[2]) {
        using Axis = NSLayoutConstraintAxis;
        struct Part {
            UIView* view;
            WrappingShape shape = WrappingShape::unknown;
            UIView* wraps = nullptr;
            UILayoutPriority hug[2], resist[2];
            bool probes = false;
            std::optional<double> heldWidth;
            CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
        };
        Part parts[2] = {{&m_sub}, {m_second}};
        for (Part& part : parts) {
            UIView& v = *part.view;
            read(reads, v, MeasuredRead::Kind::pinned, false, WrappingShape::unknown, {});
            part.wraps = wrappingLabel(v, part.shape);
            for (const Axis a : {Axis::horizontal, Axis::vertical}) {
                part.hug[int(a)] = v.contentHuggingPriority(a);
                part.resist[int(a)] = v.contentCompressionResistancePriority(a);
            }
            part.probes = part.wraps && part.shape == WrappingShape::stack &&
                          part.hug[0] < widthProbePriority && part.resist[0] < widthProbePriority;
        }
        if (parts[0].probes || parts[1].probes) {
            // Content the other takes at a required priority would hold the
            // width too, or not, by the order the host takes the two in.
            for (const Part& part : parts)
                if (!part.probes &&
                    (part.hug[0] >= widthProbePriority || part.resist[0] >= widthProbePriority))
                    return std::nullopt;
            PairAxis hard;
            if (!pairAxis(0, hard)) return std::nullopt;
            for (int i = 0; i < 2; ++i) {
                if (!parts[i].probes) continue;
                const Affine& x = hard.of[subOf[i]];
                bool held = true;
                for (int j = 0; j < lengths; ++j) held = held && (x.c[j] == 0 || hard.lo[j] == hard.hi[j]);
                if (held) parts[i].heldWidth = hard.value(subOf[i]);
            }
        }
        auto pull = [&](int axis, int i, double content, UILayoutPriority hug, UILayoutPriority resist) {
            AxisConstraint k;
            (i == 0 ? k.sub : k.secondSub) = 1;
            if (content != UIViewNoIntrinsicMetric && content >= 0) {
                k.constant = -content;
                k.relation = cs::Relation::greaterThanOrEqual;
                k.priority = std::min<double>(resist, cs::required);
                m_axes[axis].push_back(k);
                k.relation = cs::Relation::lessThanOrEqual;
                k.priority = std::min<double>(hug, cs::required);
                m_axes[axis].push_back(k);
            }
            k.constant = 0;
            k.relation = cs::Relation::equal;
            k.priority = compactPriority;
            m_axes[axis].push_back(k);
        };
        for (int i = 0; i < 2; ++i) {
            Part& part = parts[i];
            if (part.heldWidth) {
                read(reads, *part.view, MeasuredRead::Kind::held, true, part.shape,
                     {part.hug[0], part.hug[1], part.resist[0], part.resist[1]});
            } else {
                part.content = part.view->intrinsicContentSize();
                read(reads, *part.view, MeasuredRead::Kind::content, part.wraps != nullptr, part.shape,
                     {part.content.width, part.content.height, part.hug[0], part.hug[1], part.resist[0],
                      part.resist[1]});
            }
            pull(0, i, part.content.width, part.hug[0], part.resist[0]);
        }
        PairAxis width, tall;
        if (!solvePair(0, width)) return std::nullopt;
        double at[2];
        for (int i = 0; i < 2; ++i) {
            Part& part = parts[i];
            double height = part.content.height;
            at[i] = clean(part.heldWidth ? *part.heldWidth : width.value(subOf[i]));
            if (part.wraps && (height != UIViewNoIntrinsicMetric || part.heldWidth) && at[i] >= 0) {
                height = part.wraps->sizeThatFits({at[i], 1e6}).height;
                read(reads, *part.view, MeasuredRead::Kind::wrapped, false, part.shape,
                     {CGFloat(at[i]), CGFloat(height)});
            } else if (part.heldWidth) {
                height = UIViewNoIntrinsicMetric;
            }
            pull(1, i, height, part.hug[1], part.resist[1]);
        }
        if (!solvePair(1, tall)) return std::nullopt;
        double values[2][lengths];
        for (int j = 0; j < lengths; ++j) {
            values[0][j] = width.value(j);
            values[1][j] = tall.value(j);
        }
        // As for one subview: halfway between two kept values is the solver's.
        auto halfway = [](double v) {
            const double scaled = v * 1e6;
            return std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3;
        };
        for (const auto& axis : values)
            for (double v : axis)
                if (halfway(v)) return std::nullopt;
        if (halfway(at[0]) || halfway(at[1])) return std::nullopt;
        for (int i = 0; i < 2; ++i)
            frames[i] =
                CGRect(clean(values[0][placeOf[i]]), clean(values[1][placeOf[i]]),
                       std::max(0.0, clean(values[0][subOf[i]])), std::max(0.0, clean(values[1][subOf[i]])));
        return CGSize(std::max(0.0, clean(values[0][0])), std::max(0.0, clean(values[1][0])));
    }

    UIView& m_root;
    UIView& m_sub;
    UIView* m_second;
    Dozen<AxisConstraint> m_axes[2];
    mutable Line m_length, m_place;
};

// A view no constraint ties to a subview (a stack whose arranged views it
// places itself): each axis is its own length alone, held by its own
// constraints, the target and its content; text it holds is as tall as it
// is at the width found, or, where the required constraints hold that
// width, at that width only (as the host's width probe finds).
[[gnu::noinline]] std::optional<CGSize> fitOwnContent(UIView& view,
                                                      std::span<NSLayoutConstraint* const> found,
                                                      CGSize target, UILayoutPriority horizontal,
                                                      UILayoutPriority vertical,
                                                      std::vector<MeasuredRead>& reads) {
    using Axis = NSLayoutConstraintAxis;
    for (const auto& sub : view.subviews())
        if (!isPlacedBySuperview(*sub) && !sub->translatesAutoresizingMaskIntoConstraints())
            return std::nullopt;
    // Each constraint as a line of the axis's length, kept with its relation and priority.
    Dozen<AxisConstraint> own[2];
    auto add = [&](int axis, double a, double b, cs::Relation relation, double priority) {
        own[axis].push_back({a, 0, 0, b, relation, priority});
    };
    for (const NSLayoutConstraint* c : found) {
        const double priority = std::min<double>(c->priority(), cs::required);
        if (!(priority > 0) || (priority > cs::required - 1e-2 && priority < cs::required))
            return std::nullopt;
        const NSLayoutAttribute first = c->firstAttribute(), second = c->secondAttribute();
        if (c->owner() != &view || c->firstItem().view() != &view || !isSizeAttribute(first))
            return std::nullopt;
        const int axis = first == NSLayoutAttribute::width ? 0 : 1;
        double a = 1;
        if (!c->secondItem().isNull()) {
            if (c->secondItem().view() != &view || second != first) return std::nullopt;
            a -= c->multiplier();
        } else if (second != NSLayoutAttribute::notAnAttribute) {
            return std::nullopt;
        }
        add(axis, a, -c->constant(), relationOf(c->relation()), priority);
    }
    const UILayoutPriority priorities[2] = {horizontal, vertical};
    const double targets[2] = {target.width, target.height};
    for (int axis = 0; axis < 2; ++axis) {
        const double p = std::min<double>(priorities[axis], cs::required);
        if (p > cs::required - 1e-2 && p < cs::required) return std::nullopt;
        if (p > 0) add(axis, 1, -targets[axis], cs::Relation::equal, p);
    }
    WrappingShape shape = WrappingShape::unknown;
    UIView* wraps = wrappingLabel(view, shape);
    const UILayoutPriority hug[2] = {view.contentHuggingPriority(Axis::horizontal),
                                     view.contentHuggingPriority(Axis::vertical)};
    const UILayoutPriority resist[2] = {view.contentCompressionResistancePriority(Axis::horizontal),
                                        view.contentCompressionResistancePriority(Axis::vertical)};
    auto solveAxis = [&](int axis, double content) -> std::optional<double> {
        if (content != UIViewNoIntrinsicMetric && content >= 0) {
            add(axis, 1, -content, cs::Relation::greaterThanOrEqual,
                std::min<double>(resist[axis], cs::required));
            add(axis, 1, -content, cs::Relation::lessThanOrEqual, std::min<double>(hug[axis], cs::required));
        }
        Lines all;
        for (const AxisConstraint& k : own[axis]) all.push_back({Line{k.length, k.constant}, &k});
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(all, lo, hi) || !narrowByPriority(all, lo, hi)) return std::nullopt;
        if (lo != hi || std::isinf(lo)) return std::nullopt;
        return lo;
    };
    std::optional<double> heldWidth;
    if (wraps && shape == WrappingShape::stack && hug[0] < widthProbePriority &&
        resist[0] < widthProbePriority) {
        Lines hard;
        for (const AxisConstraint& k : own[0]) hard.push_back({Line{k.length, k.constant}, &k});
        double lo = -INFINITY, hi = INFINITY;
        if (!hardRange(hard, lo, hi)) return std::nullopt;
        if (lo == hi) heldWidth = lo;
    }
    CGSize content{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    auto note = [&](MeasuredRead::Kind kind, bool flag, std::initializer_list<CGFloat> values) {
        MeasuredRead& r = reads.emplace_back(MeasuredRead{&view, kind, flag, shape});
        std::copy(values.begin(), values.end(), r.values);
    };
    if (heldWidth) {
        note(MeasuredRead::Kind::held, true, {hug[0], hug[1], resist[0], resist[1]});
    } else {
        content = view.intrinsicContentSize();
        note(MeasuredRead::Kind::content, wraps != nullptr,
             {content.width, content.height, hug[0], hug[1], resist[0], resist[1]});
    }
    const auto width = solveAxis(0, content.width);
    if (!width) return std::nullopt;
    double height = content.height;
    const double at = clean(*width);
    if (wraps && (height != UIViewNoIntrinsicMetric || heldWidth) && at >= 0) {
        height = wraps->sizeThatFits({at, 1e6}).height;
        note(MeasuredRead::Kind::wrapped, false, {CGFloat(at), CGFloat(height)});
    } else if (heldWidth) {
        height = UIViewNoIntrinsicMetric;
    }
    const auto tall = solveAxis(1, height);
    if (!tall) return std::nullopt;
    for (double v : {*width, *tall, at}) {
        const double scaled = v * 1e6;
        if (std::abs(scaled - std::floor(scaled) - 0.5) < 1e-3) return std::nullopt;
    }
    return CGSize(std::max(0.0, clean(*width)), std::max(0.0, clean(*tall)));
}

}  // namespace

std::optional<KeptFit> LayoutHost::fitByArithmetic(UIView& view, CGSize target, UILayoutPriority horizontal,
                                                   UILayoutPriority vertical) {
    if (!arithmeticSwitch().on || isRightToLeft(&view) || dynamic_cast<UIScrollView*>(&view))
        return std::nullopt;
    // The constraints a host measuring the view alone takes in (addSubtree):
    // a few a view, off the heap, as views are measured thousands of times a page.
    boost::container::small_vector<NSLayoutConstraint*, 16> found;
    bool placedInside = false;
    auto walk = [&](auto& self, UIView& v) -> void {
        if (&v != &view && isPlacedBySuperview(v)) {
            placedInside = true;
            return;
        }
        if (auto* st = findState(v))
            for (const auto& c : st->installed) found.push_back(c.get());
        for (size_t i = 0; i < v.subviews().size(); ++i) self(self, *v.subviews()[i]);
    };
    walk(walk, view);
    const std::span<NSLayoutConstraint* const> all(found.data(), found.size());
    if (placedInside && reachesPlacedContent(all, view)) return std::nullopt;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const NSLayoutConstraint* c) { return sharesStackLength(*c); }),
                found.end());
    // One subview, or two (a title above its content).
    UIView* subs[2] = {nullptr, nullptr};
    for (const NSLayoutConstraint* c : found) {
        for (const LayoutItem* item : {&c->firstItem(), &c->secondItem()}) {
            UIView* v = item->view();
            if (!v || v == &view || v == subs[0] || v == subs[1]) continue;
            if (v->superview() != &view || subs[1]) return std::nullopt;
            subs[subs[0] ? 1 : 0] = v;
        }
    }
    // The reads are gathered with room to spare and kept at their own size:
    // a page keeps thousands of fits.
    std::vector<MeasuredRead> reads;
    reads.reserve(8);
    if (!subs[0]) {
        KeptFit kept;
        const auto size =
            fitOwnContent(view, {found.data(), found.size()}, target, horizontal, vertical, reads);
        if (!size) return std::nullopt;
        kept.size = *size;
        kept.reads = KeptReads(reads);
        ++arithmeticSwitch().measured;
        return kept;
    }
    for (UIView* sub : subs) {
        if (!sub) continue;
        if (isPinned(*sub) || isRightToLeft(sub)) return std::nullopt;
        if (const ViewLayoutState* st = findState(*sub); st && (st->island || st->holdsRows))
            return std::nullopt;
    }
    // On the heap: measuring nests once a level of a deep page, and the
    // fit's lines would stay on the stack through every level below.
    auto fit = std::make_unique<ArithmeticFit>(view, *subs[0], subs[1]);
    for (const NSLayoutConstraint* c : found)
        if (!fit->add(*c)) return std::nullopt;
    KeptFit kept;
    CGRect frames[2];
    const auto size = fit->measure(target, horizontal, vertical, reads, frames);
    if (!size) return std::nullopt;
    kept.size = *size;
    kept.reads = KeptReads(reads);
    kept.frames.reserve(subs[1] ? 2 : 1);
    for (int i = 0; i < 2; ++i)
        if (subs[i]) kept.frames.push_back({subs[i], frames[i]});
    ++arithmeticSwitch().measured;
    return kept;
}

void setMeasuresByArithmetic(bool on) {
    arithmeticSwitch().on = on;
}

std::uint64_t measuredByArithmetic() {
    return arithmeticSwitch().measured;
}

}  // namespace UIKit::layout
