// A view measured alone by a host of its own at a target size, and what a
// measure keeps (the reads it made, its host, the script of its solver) so
// that the next measure of the same view can be answered without solving.

#include "UIKit/LayoutHost+Parts.h"

namespace UIKit::layout {

using namespace hosting;

namespace {

// The view's guide of that kind, if it made one.
const UILayoutGuide* systemGuide(const UIView& view, UILayoutGuide::Kind kind) {
    auto* st = findState(view);
    if (!st || !st->guides) return nullptr;
    switch (kind) {
        case UILayoutGuide::Kind::safeArea:
            return st->guides->safeArea.get();
        case UILayoutGuide::Kind::layoutMargins:
            return st->guides->margins.get();
        case UILayoutGuide::Kind::readableContent:
            return st->guides->readable.get();
        case UILayoutGuide::Kind::user:
            break;
    }
    return nullptr;
}

}  // namespace

namespace {
// Views keeping sizes measured alone, on any thread: while none does, a
// change need not walk up looking for them.
std::atomic<long> viewsKeepingFits{0};
// A few targets per view: at no size, and at the width it is shown at.
constexpr size_t keptFitsPerView = 4;
}  // namespace

void LayoutHost::noteRead(UIView& view, MeasuredRead::Kind kind, bool flag,
                          std::initializer_list<CGFloat> values) {
    if (!m_measuring) return;
    MeasuredRead& read = m_reads.emplace_back(MeasuredRead{&view, kind, flag});
    std::copy(values.begin(), values.end(), read.values);
}

// A read is its view, a word of kind, flag and shape, and its values: eight
// bytes each, but two priorities to a word where they are floats exactly.
namespace {
// Calls `f.template operator()<Count, From>()` with the number of values the
// kind carries and where its four priorities start (From + 4 > Count: none).
template <typename F>
auto byKind(MeasuredRead::Kind kind, F&& f) {
    using Kind = MeasuredRead::Kind;
    switch (kind) {
        case Kind::content:
            return f.template operator()<6, 2>();
        case Kind::wrapped:
            return f.template operator()<2, 2>();
        case Kind::pinned:
            return f.template operator()<0, 0>();
        case Kind::frame:
            return f.template operator()<6, 6>();
        case Kind::origin:
            return f.template operator()<2, 2>();
        case Kind::insets:
            return f.template operator()<5, 5>();
        case Kind::held:
            break;
    }
    return f.template operator()<4, 0>();  // held
}

// Whether the read has priorities and each is a float exactly (NaN is not).
bool narrowPriorities(const MeasuredRead& read) {
    return byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
        if constexpr (From + 4 <= Count) {
            for (std::size_t i = From; i < From + 4; ++i)
                if (!(CGFloat(float(read.values[i])) == read.values[i])) return false;
            return true;
        }
        return false;
    });
}

// The words a read takes packed.
std::size_t packedWords(const MeasuredRead& read, bool narrow) {
    return 2 + byKind(read.kind, []<std::size_t Count, std::size_t From>() { return Count; }) -
           (narrow ? 2 : 0);
}

// One read's values in and out of its words, by its kind's counts, so each
// copy is of a size known here.
template <std::size_t Count, std::size_t From>
std::uint64_t* packValues(std::uint64_t* out, const CGFloat* values, bool narrow) {
    if constexpr (From + 4 <= Count) {
        if (narrow) {
            std::memcpy(out, values, From * sizeof(CGFloat));
            out += From;
            for (std::size_t k = From; k < From + 4; k += 2)
                *out++ = std::uint64_t(std::bit_cast<std::uint32_t>(float(values[k]))) |
                         std::uint64_t(std::bit_cast<std::uint32_t>(float(values[k + 1]))) << 32;
            std::memcpy(out, values + From + 4, (Count - From - 4) * sizeof(CGFloat));
            return out + (Count - From - 4);
        }
    }
    std::memcpy(out, values, Count * sizeof(CGFloat));
    return out + Count;
}

template <std::size_t Count, std::size_t From>
const std::uint64_t* unpackValues(const std::uint64_t* in, CGFloat* values, bool narrow) {
    if constexpr (From + 4 <= Count) {
        if (narrow) {
            std::memcpy(values, in, From * sizeof(CGFloat));
            in += From;
            for (std::size_t k = From; k < From + 4; k += 2, ++in) {
                values[k] = std::bit_cast<float>(std::uint32_t(*in));
                values[k + 1] = std::bit_cast<float>(std::uint32_t(*in >> 32));
            }
            std::memcpy(values + From + 4, in, (Count - From - 4) * sizeof(CGFloat));
            return in + (Count - From - 4);
        }
    }
    std::memcpy(values, in, Count * sizeof(CGFloat));
    return in + Count;
}
}  // namespace

KeptReads::KeptReads(std::span<const MeasuredRead> reads) {
    // Kept at their own size: counted first, then written in place.
    std::size_t words = 0;
    for (const MeasuredRead& read : reads) words += packedWords(read, narrowPriorities(read));
    m_words.resize(words);
    std::uint64_t* out = m_words.data();
    for (const MeasuredRead& read : reads) {
        const bool narrow = narrowPriorities(read);
        *out++ = std::bit_cast<std::uintptr_t>(read.view);
        *out++ = std::uint64_t(read.kind) | std::uint64_t(read.flag) << 8 | std::uint64_t(read.shape) << 16 |
                 std::uint64_t(narrow) << 24;
        out = byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
            return packValues<Count, From>(out, read.values, narrow);
        });
    }
}

std::size_t KeptReads::unpack(std::size_t at, MeasuredRead& read) const {
    const std::uint64_t* in = m_words.data() + at;
    read.view = std::bit_cast<UIView*>(std::uintptr_t(in[0]));
    const std::uint64_t head = in[1];
    read.kind = MeasuredRead::Kind(head & 0xff);
    read.flag = (head >> 8 & 0xff) != 0;
    read.shape = WrappingShape(head >> 16 & 0xff);
    const bool narrow = (head >> 24 & 0xff) != 0;
    const std::uint64_t* end = byKind(read.kind, [&]<std::size_t Count, std::size_t From>() {
        return unpackValues<Count, From>(in + 2, read.values, narrow);
    });
    return std::size_t(end - m_words.data());
}

bool LayoutHost::readsHold(const std::vector<MeasuredRead>& reads) {
    return std::all_of(reads.begin(), reads.end(), [](const MeasuredRead& read) { return readHolds(read); });
}

bool LayoutHost::readsHold(const KeptReads& reads) {
    return reads.all([](const MeasuredRead& read) { return readHolds(read); });
}

bool LayoutHost::readHolds(const MeasuredRead& read) {
    using Axis = NSLayoutConstraintAxis;
    WrappingShape shape = read.shape;
    UIView& view = *read.view;
    const CGFloat* v = read.values;
    switch (read.kind) {
        case MeasuredRead::Kind::content: {
            const CGSize intrinsic = view.intrinsicContentSize();
            if ((wrappingLabel(view, shape) != nullptr) != read.flag || intrinsic.width != v[0] ||
                intrinsic.height != v[1] || view.contentHuggingPriority(Axis::horizontal) != v[2] ||
                view.contentHuggingPriority(Axis::vertical) != v[3] ||
                view.contentCompressionResistancePriority(Axis::horizontal) != v[4] ||
                view.contentCompressionResistancePriority(Axis::vertical) != v[5])
                return false;
            break;
        }
        case MeasuredRead::Kind::held:
            if ((wrappingLabel(view, shape) != nullptr) != read.flag ||
                view.contentHuggingPriority(Axis::horizontal) != v[0] ||
                view.contentHuggingPriority(Axis::vertical) != v[1] ||
                view.contentCompressionResistancePriority(Axis::horizontal) != v[2] ||
                view.contentCompressionResistancePriority(Axis::vertical) != v[3])
                return false;
            break;
        case MeasuredRead::Kind::wrapped: {
            UIView* wraps = wrappingLabel(view, shape);
            if (!wraps || wraps->sizeThatFits({v[0], 1e6}).height != v[1]) return false;
            break;
        }
        case MeasuredRead::Kind::pinned:
            if (isPinned(view) != read.flag) return false;
            break;
        case MeasuredRead::Kind::frame: {
            const CGRect frame = view.frame();
            const CGSize parentSize = view.superview() ? view.superview()->bounds().size : CGSize{};
            if (!(frame == CGRect(v[0], v[1], v[2], v[3])) || !(parentSize == CGSize(v[4], v[5])))
                return false;
            break;
        }
        case MeasuredRead::Kind::origin:
            if (!(view.bounds().origin == CGPoint(v[0], v[1]))) return false;
            break;
        case MeasuredRead::Kind::insets: {
            const UILayoutGuide* guide = systemGuide(view, UILayoutGuide::Kind(int(v[4])));
            if (!guide || !(guide->systemInsets() == UIEdgeInsets{v[0], v[1], v[2], v[3]})) return false;
            break;
        }
    }
    return true;
}

bool LayoutHost::keepsMeasurements() {
    return viewsKeepingFits.load(std::memory_order_relaxed) > 0;
}

namespace {
// Hosts kept for measuring a view again, most recent last. A long page
// measures thousands of views alone: only the last ones keep their hosts
// (each holds a solver over the view's subtree); the others keep the sizes
// they found and build a host again should another target come.
struct KeptHost {
    LayoutItem item;  // the view, while it lives
    ViewLayoutState* state;
    const LayoutHost* host;
    std::uint32_t serial;  // the state's keptHostSerial when kept
};
std::uint32_t& lastKeptHostSerial() {
    thread_local std::uint32_t serial = 0;
    return serial;
}
constexpr size_t keptHostsLimit = 128;
std::deque<KeptHost>& keptHosts() {
    thread_local std::deque<KeptHost> kept;
    return kept;
}
}  // namespace

void LayoutHost::keepHost(ViewLayoutState& state, std::unique_ptr<LayoutHost> host) {
    const LayoutHost* kept = host.get();
    state.measuringHost = std::move(host);
    if (!kept) return;
    auto& hosts = keptHosts();
    state.keptHostSerial = ++lastKeptHostSerial();
    hosts.push_back({LayoutItem(*state.node->view), &state, kept, state.keptHostSerial});
    while (hosts.size() > keptHostsLimit) {
        const KeptHost oldest = std::move(hosts.front());
        hosts.pop_front();
        // Gone, or its host since taken out or replaced: nothing to let go.
        if (oldest.item.isNull() || oldest.state->measuringHost.get() != oldest.host) continue;
        // Kept again later in the list: the later entry stands.
        if (oldest.state->keptHostSerial != oldest.serial) continue;
        std::unique_ptr<LayoutHost> ending = std::move(oldest.state->measuringHost);
    }
}

void LayoutHost::forgetMeasurements(const UIView& view) {
    if (auto* st = findState(view)) forgetMeasurements(*st);
}

void LayoutHost::forgetMeasurements(ViewLayoutState& state) {
    state.laidOutFromFit = false;
    state.measuringHost.reset();
    if (state.fits.empty()) return;
    state.fits.clear();
    viewsKeepingFits.fetch_sub(1, std::memory_order_relaxed);
}

namespace {
// What the solvers of hosts just built were asked, by the class of their
// root: views of one class usually ask the same, a row of a list shown
// again always does.
struct KeptScript {
    const std::type_info* type;
    bool measuring;
    std::shared_ptr<const cs::Solver::Script> script;
    size_t bytes;
    std::uint64_t used;
};
struct KeptScripts {
    std::vector<KeptScript> scripts;
    size_t bytes = 0;
    std::uint64_t clock = 0, followed = 0;
    bool on = true;
};
KeptScripts& keptScripts() {
    thread_local KeptScripts kept;
    return kept;
}
// A screenful of rows and the views their stacks measure alone.
constexpr size_t scriptsPerClass = 4;
constexpr size_t scriptBudget = 8u << 20;
}  // namespace

void LayoutHost::followScripts() {
    // Whether or not scripts are followed, so a host solves alike either way.
    m_contentWaits = true;
    if (!keptScripts().on) return;
    std::vector<std::shared_ptr<const cs::Solver::Script>> scripts;
    for (const KeptScript& kept : keptScripts().scripts)
        if (*kept.type == typeid(m_root) && kept.measuring == m_measuring) scripts.push_back(kept.script);
    m_solver.follow(std::move(scripts));
}

// The content sizes, in the order they came, after the structure.
void LayoutHost::giveWaitingContent() {
    m_contentWaits = false;
    m_solver.markResumePoint();
    for (UIView* view : std::exchange(m_contentWaiting, {})) {
        auto it = m_views.find(view);
        if (it == m_views.end()) continue;
        ViewEntry& entry = it->second;
        for (int axis = 0; axis < 2; ++axis) {
            if (!std::exchange(entry.contentWaiting[axis], false) || !entry.content[axis].isValid()) continue;
            m_solver.suggestValue(entry.content[axis], entry.contentValue[axis]);
        }
    }
}

void LayoutHost::keepScript() {
    auto result = m_solver.finishFollowing();
    if (!result.script || result.calls == 0) return;
    KeptScripts& kept = keptScripts();
    ++kept.clock;
    if (result.followed) {
        ++kept.followed;
        for (KeptScript& k : kept.scripts)
            if (k.script == result.script) k.used = kept.clock;
        return;
    }
    const size_t bytes = cs::Solver::bytes(*result.script);
    if (bytes > scriptBudget / 8) return;
    auto oldest = [&](bool sameClass) {
        auto found = kept.scripts.end();
        size_t count = 0;
        for (auto it = kept.scripts.begin(); it != kept.scripts.end(); ++it) {
            if (sameClass && (*it->type != typeid(m_root) || it->measuring != m_measuring)) continue;
            ++count;
            if (found == kept.scripts.end() || it->used < found->used) found = it;
        }
        return std::pair{found, count};
    };
    auto drop = [&](std::vector<KeptScript>::iterator it) {
        kept.bytes -= it->bytes;
        kept.scripts.erase(it);
    };
    if (auto [it, count] = oldest(true); count >= scriptsPerClass) drop(it);
    while (!kept.scripts.empty() && kept.bytes + bytes > scriptBudget) drop(oldest(false).first);
    kept.scripts.push_back({&typeid(m_root), m_measuring, std::move(result.script), bytes, kept.clock});
    kept.bytes += bytes;
}

std::uint64_t LayoutHost::scriptsFollowed() {
    return keptScripts().followed;
}

void LayoutHost::forgetScripts() {
    keptScripts().scripts.clear();
    keptScripts().bytes = 0;
}

}  // namespace UIKit::layout

namespace UIKit {

void setLayoutReplaysSolvers(bool on) {
    layout::keptScripts().on = on;
    if (!on) layout::LayoutHost::forgetScripts();
}

std::uint64_t layoutSolvesReplayed() {
    return layout::LayoutHost::scriptsFollowed();
}

void keepLayoutRoom() {
    ConstraintSolver::Solver::keepRoom();
}

}  // namespace UIKit

namespace UIKit::layout {

CGSize LayoutHost::measureAlone(UIView& view, CGSize target, UILayoutPriority horizontal,
                                UILayoutPriority vertical) {
    const UIUserInterfaceLayoutDirection direction = view.effectiveUserInterfaceLayoutDirection();
    const UISemanticContentAttribute appearance =
        PlatformSettings::current().appearanceSemanticContentAttribute;
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    auto asked = [&](const KeptFit& fit) {
        return fit.target == target && fit.horizontal == horizontal && fit.vertical == vertical &&
               fit.direction == direction && fit.appearance == appearance &&
               fit.textGeneration == textGeneration;
    };
    // The host goes with the sizes: out of the view while they are.
    std::unique_ptr<LayoutHost> host;
    if (auto* st = findState(view)) {
        auto& fits = st->fits;
        if (auto it = std::find_if(fits.begin(), fits.end(), asked); it != fits.end()) {
            // Out of the list while its reads are asked again: they run view code.
            KeptFit fit = std::move(*it);
            fits.erase(it);
            if (fits.empty()) {
                host = std::move(st->measuringHost);
                viewsKeepingFits.fetch_sub(1, std::memory_order_relaxed);
            }
            if (readsHold(fit.reads)) {
                const CGSize size = fit.size;
                auto& again = state(view);
                if (again.fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
                again.fits.push_back(std::move(fit));
                if (host) keepHost(again, std::move(host));
                keptSizesChanged();
                return size;
            }
        }
        if (!host) host = std::move(findState(view)->measuringHost);
    }
    if (auto fit = fitByArithmetic(view, target, horizontal, vertical)) {
        fit->target = target;
        fit->horizontal = horizontal;
        fit->vertical = vertical;
        fit->direction = direction;
        fit->appearance = appearance;
        fit->textGeneration = textGeneration;
        const CGSize size = fit->size;
        auto& st = state(view);
        if (st.fits.size() >= keptFitsPerView) st.fits.erase(st.fits.begin());
        if (st.fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
        st.fits.push_back(std::move(*fit));
        if (host) keepHost(st, std::move(host));
        keptSizesChanged();
        return size;
    }
    // Another target for the same content: the host that measured it last
    // moves its targets and solves from where it was, instead of taking in
    // every constraint again.
    const bool reusable = host && host->m_direction == direction && host->m_appearance == appearance &&
                          host->m_textGeneration == textGeneration && readsHold(host->m_reads);
    if (!reusable) {
        host = std::make_unique<LayoutHost>(view, true);
        host->m_direction = direction;
        host->m_appearance = appearance;
        host->m_textGeneration = textGeneration;
        host->addSubtree(view);
        host->followScripts();
    }
    const CGSize size = host->measure(target, horizontal, vertical);
    if (!reusable) host->keepScript();
    auto& st = state(view);
    auto& fits = st.fits;
    if (fits.size() >= keptFitsPerView) fits.erase(fits.begin());
    if (fits.empty()) viewsKeepingFits.fetch_add(1, std::memory_order_relaxed);
    fits.push_back({target, horizontal, vertical, direction, appearance, textGeneration, size,
                    KeptReads(host->m_reads), host->lentFrames()});
    keepHost(st, std::move(host));
    keptSizesChanged();
    return size;
}

std::vector<KeptFrame> LayoutHost::lentFrames() const {
    std::vector<KeptFrame> frames;
    // Where a host laying the root out alone would hold other views or
    // constraints (guides, scroll content, views inside arranged views,
    // islands), or break one this host broke, it is left to that host.
    if (!m_measuring || m_tookPlacedContent || m_guides.size() != 0 || !m_broken.empty()) return frames;
    bool lends = true;
    m_views.forEach([&](const UIView& view, const ViewEntry& entry) {
        if (!lends) return;
        if (entry.extent[0].isValid() || entry.extent[1].isValid()) lends = false;
        for (const UIView* v = &view; lends && v && v != &m_root; v = v->superview()) {
            const ViewLayoutState* st = findState(*v);
            if (st && (st->island || st->holdsRows)) lends = false;
        }
        if (lends && &view != &m_root && !entry.pinned)
            frames.push_back({const_cast<UIView*>(&view), frameFromSolver(entry)});
    });
    // A view held where its frame is (an arranged view, one placed by
    // autoresizing) moves as its superview's code places it, maybe only
    // after the fit's frames are put; a host holding it would follow it
    // there. Nor does a view's bounds origin wait.
    for (const MeasuredRead& read : m_reads)
        if (read.kind == MeasuredRead::Kind::frame || read.kind == MeasuredRead::Kind::origin) lends = false;
    if (!lends) frames.clear();
    return frames;
}

namespace {
// Frames put by layOutFromFit: no host holds the views they move.
thread_local bool s_puttingKeptFrames = false;
}  // namespace

bool puttingKeptFrames() {
    return s_puttingKeptFrames;
}

bool LayoutHost::layOutFromFit(UIView& view) {
    ViewLayoutState* st = findState(view);
    const CGSize size = view.bounds().size;
    // At a size it was not measured at (a row's share of a stack), a view
    // arithmetic measures is laid out by it too: held at its size, as the
    // host built for its layout holds it.
    auto byArithmetic = [&] {
        auto fit = fitByArithmetic(view, size, LayoutPriority::required, LayoutPriority::required);
        if (!fit || !(fit->size == size)) return false;
        // As below: laid out, the view needs no frames found at its other sizes.
        auto& laid = state(view);
        for (KeptFit& kept : laid.fits) kept.frames = {};
        laid.measuringHost.reset();
        laid.laidOutFromFit = true;
        keptSizesChanged();
        const bool was = std::exchange(s_puttingKeptFrames, true);
        for (const KeptFrame& kept : fit->frames) putFrame(*kept.view, kept.frame);
        s_puttingKeptFrames = was;
        return true;
    };
    if (!st || st->fits.empty()) return byArithmetic();
    const UIUserInterfaceLayoutDirection direction = view.effectiveUserInterfaceLayoutDirection();
    const UISemanticContentAttribute appearance =
        PlatformSettings::current().appearanceSemanticContentAttribute;
    const std::uint64_t textGeneration = detail::textLayoutGeneration();
    auto it = std::find_if(st->fits.begin(), st->fits.end(), [&](const KeptFit& fit) {
        return !fit.frames.empty() && fit.size == size && fit.direction == direction &&
               fit.appearance == appearance && fit.textGeneration == textGeneration;
    });
    if (it == st->fits.end()) return byArithmetic();
    // Taken whether or not they hold: laid out once, the views are there.
    // The reads run view code, which may measure the view again.
    const std::vector<KeptFrame> frames = std::exchange(it->frames, {});
    const KeptReads reads = it->reads;
    if (!readsHold(reads)) return false;
    for (const KeptFrame& kept : frames)
        if (!kept.view->isDescendant(&view)) return false;
    st = &state(view);
    // Laid out, the view needs the frames found at its other sizes no more,
    // nor the host that found them: a long page laid out so would keep the
    // last hundred-odd solvers for nothing.
    for (KeptFit& fit : st->fits) fit.frames = {};
    st->measuringHost.reset();
    st->laidOutFromFit = true;
    keptSizesChanged();
    const bool was = std::exchange(s_puttingKeptFrames, true);
    for (const KeptFrame& kept : frames) putFrame(*kept.view, kept.frame);
    s_puttingKeptFrames = was;
    return true;
}

void LayoutHost::setFittingTargets(UIView& view, ViewEntry& entry, CGSize target, UILayoutPriority horizontal,
                                   UILayoutPriority vertical) {
    // The last target gives way; one of the same priority only moves.
    const UILayoutPriority priorities[2] = {horizontal, vertical};
    const double values[2] = {target.width, target.height};
    for (int axis = 0; axis < 2; ++axis) {
        cs::Constraint& t = m_targets[axis];
        if (t.isValid() && m_targetPriority[axis] == priorities[axis]) {
            setOwnConstant(t, -values[axis]);
            continue;
        }
        removeOwn(t);
        m_targetPriority[axis] = priorities[axis];
        if (priorities[axis] <= 0) continue;
        t = addOwn(cs::Expression(-values[axis]).add(axis == 0 ? entry.w : entry.h), cs::Relation::equal,
                   priorities[axis],
                   {nullptr, &view, nullptr, axis == 0 ? "width (fitting)" : "height (fitting)"});
    }
}

CGSize LayoutHost::measure(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
    auto found = m_views.find(&m_root);
    ViewEntry& entry = found != m_views.end() ? found->second : track(m_root);
    // A width held now and not at the last target (or the other way round)
    // is asked again, as a host built for this target asks it.
    if (m_targetPriority[0] != horizontal) {
        for (UIView* view : m_wrapping) {
            auto it = view ? m_views.find(view) : m_views.end();
            if (it == m_views.end() || it->second.widthProbe != 2 || it->second.widthHeld) continue;
            it->second.widthProbe = 1;
            m_contentDeferred.push_back(view);
        }
    }
    setFittingTargets(m_root, entry, target, horizontal, vertical);
    m_dirty = true;
    update();
    return CGSize(std::max(0.0, clean(valueOf(entry.w))), std::max(0.0, clean(valueOf(entry.h))));
}

}  // namespace UIKit::layout

namespace UIKit::layout {

std::optional<CGSize> LayoutHost::measureContent(UIView& content, CGSize target, UILayoutPriority horizontal,
                                                 UILayoutPriority vertical) {
    if (m_measuring || m_measuringNow || m_updating || content.superview() != &m_root ||
        !content.translatesAutoresizingMaskIntoConstraints())
        return std::nullopt;
    auto keep = shared_from_this();
    if (m_measuredContent && m_measuredContent != &content) finishMeasuring();
    const bool widthByPin = horizontal >= cs::required;
    if (!m_measuredContent) setAsideFor(content, widthByPin);
    ViewEntry& entry = m_views.at(&content);
    if (widthByPin && entry.pins[1].isValid()) {
        // A required width: the pin that holds it is moved there rather than
        // taken out for a target and put back (each reaching every row
        // the width is in).
        const double share = entry.pinShare[1];
        const double constant =
            target.width - (share != 0 ? share * valueOf(m_views.at(entry.pinParent).w) : 0.0);
        if (constant != entry.pinConstant[1]) {
            entry.pinConstant[1] = constant;
            setOwnConstant(entry.pins[1], -constant);
        }
        setFittingTargets(content, entry, target, 0, vertical);
    } else {
        restoreChildPreferences(content);
        removeOwn(entry.pins[1]);
        setFittingTargets(content, entry, target, horizontal, vertical);
    }
    m_measuringNow = true;
    m_dirty = true;
    update();
    m_measuringNow = false;
    // What was measured stays in the solver until the next update, which
    // starts from it.
    markDirty();
    return CGSize(std::max(0.0, clean(valueOf(entry.w))), std::max(0.0, clean(valueOf(entry.h))));
}

// What outside the content view could reach it waits, in activation order,
// and the content view's size is let go of its autoresizing (all but the
// width's pin when `keepWidth`: measuring moves that pin instead). One in
// the solver that reaches nothing inside stays: with the root held at its
// bounds it moves nothing inside, and taking it out and back in cost more
// than the measure.
void LayoutHost::setAsideFor(UIView& content, bool keepWidth) {
    auto reaches = [&](const NSLayoutConstraint& c) {
        for (const LayoutItem* item : {&c.firstItem(), &c.secondItem()}) {
            const UIView* view = item->owningView();
            if (view && view->isDescendant(&content)) return true;
        }
        return false;
    };
    std::vector<NSLayoutConstraint*> outside;
    auto collect = [&](auto& self, UIView& view) -> void {
        if (&view == &content) return;
        if (auto* st = findState(view))
            for (const auto& c : st->installed) outside.push_back(c.get());
        for (const auto& sub : view.subviews()) self(self, *sub);
    };
    collect(collect, m_root);
    std::sort(outside.begin(), outside.end(), [](const NSLayoutConstraint* a, const NSLayoutConstraint* b) {
        return LayoutConstraintAccess::activation(*a) < LayoutConstraintAccess::activation(*b);
    });
    for (NSLayoutConstraint* c : outside) {
        auto it = m_constraints.find(c);
        if (it == m_constraints.end()) continue;
        ConstraintEntry& entry = it->second;
        const auto was = entry.state;
        if (was == ConstraintEntry::State::aside) continue;
        if (was == ConstraintEntry::State::held && !entry.queued && !reaches(*c)) continue;
        if (was == ConstraintEntry::State::held) releaseRetained(*c, entry);
        if (was == ConstraintEntry::State::broken) std::erase(m_broken, c);
        if (entry.queued) {
            std::erase(m_pending, c);
            entry.queued = false;
        }
        entry.state = ConstraintEntry::State::aside;
        m_aside.emplace_back(c, uint8_t(was));
    }
    ViewEntry& entry = track(content);
    restoreChildPreferences(content);
    // The edges' pins stay: what is inside follows the content view's edges
    // alone, so where it sits changes no size.
    if (!keepWidth) removeOwn(entry.pins[1]);
    removeOwn(entry.pins[3]);
    m_measuredContent = &content;
}

// Back from measuring: the content view held where its frame is (which the
// measured size usually already is), then what was set aside.
void LayoutHost::finishMeasuring() {
    UIView& content = *std::exchange(m_measuredContent, nullptr);
    for (auto& t : m_targets) removeOwn(t);
    pinFrame(content, m_views.at(&content));
    release(content);
    restoreAside();
    markDirty();
}

void LayoutHost::restoreAside() {
    const auto aside = std::exchange(m_aside, {});
    for (const auto& [c, was] : aside) {
        auto it = m_constraints.find(c);
        if (it == m_constraints.end()) continue;
        ConstraintEntry& entry = it->second;
        entry.constantStale = false;
        if (ConstraintEntry::State(was) == ConstraintEntry::State::broken) {
            entry.state = ConstraintEntry::State::broken;
            m_broken.push_back(c);
            continue;
        }
        entry.state = ConstraintEntry::State::pending;
        entry.returning = ConstraintEntry::State(was) == ConstraintEntry::State::held
                              ? ConstraintEntry::Return::yields
                              : ConstraintEntry::Return::yieldsToNewer;
        queue(*c, entry);
    }
}

}  // namespace UIKit::layout
