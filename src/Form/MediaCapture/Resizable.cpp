/*
 * Puts annotation marks on a canvas view and lets pans and taps select, move and reshape them. A
 * gesture's handler finds its mark or handle through the view it is attached to; a handle passes
 * its pan on to the mark through a weak delegate. Marks work in two coordinate systems, the
 * canvas's for frames, limits and stored entries and the mark's own for handles and drawn paths,
 * so much of the code converts between them. Shapes resize their frame directly under a handle,
 * while lines move the handle first and refit the frame when the drag ends. Setters store the
 * value and then run a hook that updates the look.
 */
#include "Form/MediaCapture/Resizable.h"

#include "Extensions/UIView+Layout.h"
#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/StrokedPath.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"

#include <algorithm>

namespace plexora {

namespace {

constexpr UIKit::CGFloat kHalfHolder = ResizingHolder::side / 2;

// A rectangle of the mark's own coordinates in its canvas's (its superview's).
UIKit::CGRect inCanvas(const UIKit::UIView& mark, const UIKit::CGRect& rect) {
    // Only the origin shifts: with the mark at (50, 60), a holder at (0, 0) lies at (50, 60) on
    // the canvas. The result depends on the mark's frame at the time of the call, so convert
    // before moving the mark.
    const auto origin = mark.frame().origin;
    return {rect.origin.x + origin.x, rect.origin.y + origin.y, rect.size.width, rect.size.height};
}

// The inverse of inCanvas, again using the mark's current origin; after a frame change it gives
// positions relative to the new frame.
UIKit::CGRect inMark(const UIKit::UIView& mark, const UIKit::CGRect& rect) {
    const auto origin = mark.frame().origin;
    return {rect.origin.x - origin.x, rect.origin.y - origin.y, rect.size.width, rect.size.height};
}

bool leavesHorizontally(const UIKit::CGRect& rect, const UIKit::CGRect& bounds) {
    // The comparisons are strict, so a rectangle that exactly touches the edge still counts as
    // inside.
    return rect.minX() < bounds.minX() || rect.maxX() > bounds.maxX();
}

bool leavesVertically(const UIKit::CGRect& rect, const UIKit::CGRect& bounds) {
    return rect.minY() < bounds.minY() || rect.maxY() > bounds.maxY();
}

}  // namespace

ResizableDelegate::~ResizableDelegate() = default;
ResizingHolderDelegate::~ResizingHolderDelegate() = default;

std::optional<HolderType> holderTypeFromRawValue(int raw) {
    // The range mirrors the enumerators 0 to 4 and has to grow with them: 3 gives bottomRight, 5
    // or -1 gives none.
    if (raw >= 0 && raw <= 4) return HolderType(raw);
    return std::nullopt;
}

// In the canvas's own coordinates, where marks' frames live. A 300 by 200 canvas gives x from
// -22.5 to 322.5 and y from -22.5 to 222.5.
UIKit::CGRect resizableBounds(const UIKit::UIView& canvas) {
    const auto size = canvas.frame().size;
    return {-kHalfHolder, -kHalfHolder, size.width + 2 * kHalfHolder, size.height + 2 * kHalfHolder};
}

// --- The holder -------------------------------------------------------------------------------

ResizingHolder::ResizingHolder(HolderType holderType) : UIView(UIKit::CGRect{}), type(holderType) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_circleView = UIKit::UIView::make();
    m_circleView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The dot would otherwise be the view hit at the centre of the handle; with interaction off
    // the touch goes to the holder.
    m_circleView->setUserInteractionEnabled(false);
    // Half of the dot's 25-point side, which makes the square a circle.
    m_circleView->layer().setCornerRadius(12.5);
    m_circleView->layer().setBorderColor(UIKit::UIColor::white());
    m_circleView->layer().setBorderWidth(2);
    m_circleView->setBackgroundColor(tintColor());
    addSubview(m_circleView);
    activateConstraints(
        {{widthAnchor().constraintEqualToConstant(side), heightAnchor().constraintEqualTo(widthAnchor()),
          m_circleView->widthAnchor().constraintEqualToConstant(25),
          m_circleView->heightAnchor().constraintEqualTo(m_circleView->widthAnchor())},
         centersEqual(*m_circleView, *this)});
    // The handler captures nothing and finds the holder through the pan's view, so the recognizer
    // holds no reference back to its owner. Locking the delegate keeps the mark alive during the
    // call; once the mark is gone the drag is ignored.
    addGestureRecognizer(std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
        auto* holder = dynamic_cast<ResizingHolder*>(pan.view());
        auto owner = holder ? holder->delegate.lock() : nullptr;
        if (owner) owner->holder(*holder, static_cast<UIKit::UIPanGestureRecognizer&>(pan));
    }));
}

ResizingHolder::~ResizingHolder() = default;

void ResizingHolder::configure(UIKit::UIView& view) {
    // This has to come before the constraints: activating one between two views needs them to
    // share an ancestor.
    view.addSubview(sharedView());
    switch (type) {
        case HolderType::topLeft:
            UIKit::NSLayoutConstraint::activate({topAnchor().constraintEqualTo(view.topAnchor()),
                                                 leftAnchor().constraintEqualTo(view.leftAnchor())});
            break;
        case HolderType::topRight:
            UIKit::NSLayoutConstraint::activate({topAnchor().constraintEqualTo(view.topAnchor()),
                                                 rightAnchor().constraintEqualTo(view.rightAnchor())});
            break;
        case HolderType::bottomLeft:
            UIKit::NSLayoutConstraint::activate({bottomAnchor().constraintEqualTo(view.bottomAnchor()),
                                                 leftAnchor().constraintEqualTo(view.leftAnchor())});
            break;
        case HolderType::bottomRight:
            UIKit::NSLayoutConstraint::activate({bottomAnchor().constraintEqualTo(view.bottomAnchor()),
                                                 rightAnchor().constraintEqualTo(view.rightAnchor())});
            break;
        case HolderType::dynamic:
            break;
    }
}

// --- Every mark -------------------------------------------------------------------------------

Resizable::~Resizable() = default;

// The value is stored before the hook runs, because the hook and tellSelection read it back. There
// is no check for an unchanged value, so repeating a selection tells the delegate again if the
// mark's hook does.
void Resizable::setSelected(bool selected) {
    m_selected = selected;
    selectionDidChange();
}

// Meant to be called from a mark's selection hook, after the new state is stored, since that state
// decides which message goes out. Without a living delegate nothing happens.
void Resizable::tellSelection() {
    auto owner = delegate.lock();
    if (!owner) return;
    if (m_selected)
        owner->selected(*this);
    else
        owner->deselected(*this);
}

void Resizable::setLineColor(LineColor color) {
    m_lineColor = color;
    lineColorDidChange();
}

void Resizable::setLineWidth(LineWidth width) {
    m_lineWidth = width;
    lineWidthDidChange();
}

void Resizable::setFontSize(TextSize size) {
    m_fontSize = size;
    fontSizeDidChange();
}

UIKit::CGSize Resizable::referenceSize() const {
    if (auto* onto = canvas()) return onto->frame().size;
    return {100, 40};
}

void Resizable::addLineStyle(AnnotationDictionary& entry) const {
    setValue(entry, ResizableKeys::color, ResizableHelper::colorDictionary(lineColor()));
    setValue(entry, ResizableKeys::thickness, rawValue(lineWidth()));
}

void Resizable::applyLineStyle(const AnnotationDictionary& entry) {
    // Going through the setters, not the fields, runs the hooks that bring the drawn mark up to
    // date.
    setLineColor(ResizableHelper::shapeColor(entry));
    setLineWidth(ResizableHelper::thickness(entry));
}

// Created on first use and then kept, so later calls return the same recognizer. The handler looks
// the mark up by casting the recognizer's view, which works only if it is attached to the mark's
// own view; on another kind of view the tap is dropped.
const std::shared_ptr<UIKit::UITapGestureRecognizer>& Resizable::tapGesture() {
    if (!m_tapGesture)
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& tap) {
            if (auto* mark = dynamic_cast<Resizable*>(tap.view()))
                mark->tapped(static_cast<UIKit::UITapGestureRecognizer&>(tap));
        });
    return m_tapGesture;
}

// Built and resolved like the tap recognizer, so it too must be attached to the mark's own view.
const std::shared_ptr<UIKit::UIPanGestureRecognizer>& Resizable::panGesture() {
    if (!m_panGesture)
        m_panGesture = std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
            if (auto* mark = dynamic_cast<Resizable*>(pan.view()))
                mark->panned(static_cast<UIKit::UIPanGestureRecognizer&>(pan));
        });
    return m_panGesture;
}

void Resizable::resizable(UIKit::UIPanGestureRecognizer& pan) {
    // Selection comes before the state check, so the mark is selected as soon as the pan begins,
    // before it has moved.
    if (!isSelected()) setSelected(true);
    if (pan.state() != UIKit::UIGestureRecognizerState::changed) return;
    auto& mark = view();
    const auto t = pan.translation(&mark);
    const auto frame = mark.frame();
    UIKit::CGRect moved{frame.origin.x + t.x, frame.origin.y + t.y, frame.size.width, frame.size.height};
    // Each axis is tested alone, and a step that would cross the limit is dropped, not shortened.
    // With the left limit at -22.5, a mark at x = -20 dragged by -5 stays at -20 while its
    // vertical step still applies.
    if (auto* onto = canvas()) {
        const auto bounds = resizableBounds(*onto);
        // Against an edge the mark keeps sliding along it.
        if (leavesHorizontally(moved, bounds)) moved.origin.x = frame.origin.x;
        if (leavesVertically(moved, bounds)) moved.origin.y = frame.origin.y;
    }
    mark.setFrame(moved);
    // Zeroing the translation makes the next event report only the movement since this one.
    // Otherwise a drag reported as 10 and then 15 would move the mark by 25.
    pan.setTranslation({0, 0}, &mark);
}

// --- Rectangles and circles -------------------------------------------------------------------

void ResizableShape::configueHolders() {
    resizingHolders.clear();
    auto& mark = view();
    // The mark owns its holders and they refer back only weakly, so no ownership cycle forms.
    auto self = std::dynamic_pointer_cast<ResizingHolderDelegate>(mark.sharedView());
    // The order matters: configure takes index 0 as the top-left holder and index 3 as the
    // bottom-right one.
    for (auto type :
         {HolderType::topLeft, HolderType::topRight, HolderType::bottomLeft, HolderType::bottomRight}) {
        auto holder = UIKit::UIView::make<ResizingHolder>(type);
        holder->configure(mark);
        holder->delegate = self;
        holder->setHidden(!isSelected());
        resizingHolders.push_back(std::move(holder));
    }
}

void ResizableShape::configure(const std::shared_ptr<UIKit::UIView>& areaView) {
    // The holders have to exist first, since the area's constraints are tied to their centres.
    configueHolders();
    auto& mark = view();
    mark.addSubview(areaView);
    // Added last, the area would lie over the holders and cover them.
    mark.sendSubviewToBack(areaView.get());
    const auto& topLeft = *resizingHolders[0];
    const auto& bottomRight = *resizingHolders[3];
    // Tying the area to the holders' centres insets it by 22.5 points a side, so a 200-point-wide
    // mark shows a 155-point-wide shape that follows each resize by itself.
    UIKit::NSLayoutConstraint::activate({
        areaView->leftAnchor().constraintEqualTo(topLeft.centerXAnchor()),
        areaView->topAnchor().constraintEqualTo(topLeft.centerYAnchor()),
        areaView->rightAnchor().constraintEqualTo(bottomRight.centerXAnchor()),
        areaView->bottomAnchor().constraintEqualTo(bottomRight.centerYAnchor()),
    });
    mark.addGestureRecognizer(panGesture());
    mark.addGestureRecognizer(tapGesture());
}

void ResizableShape::tapped(UIKit::UITapGestureRecognizer&) {
    setSelected(!isSelected());
}

void ResizableShape::panned(UIKit::UIPanGestureRecognizer& pan) {
    resizable(pan);
}

void ResizableShape::holder(ResizingHolder& holder, UIKit::UIPanGestureRecognizer& pan) {
    if (pan.state() != UIKit::UIGestureRecognizerState::changed) return;
    auto& mark = view();
    const auto t = pan.translation(&mark);
    const auto f = mark.frame();
    // Candidates for every edge are worked out up front and the holder's type picks among them
    // below. L and T move the origin and change the size the opposite way: x = 100, width 200 and
    // a drag of 30 give xL = 130 and wL = 170, so the right edge stays at 300. R and B change the
    // size only.
    UIKit::CGFloat xL = f.origin.x + t.x, wL = f.size.width - t.x, wR = f.size.width + t.x;
    UIKit::CGFloat yT = f.origin.y + t.y, hT = f.size.height - t.y, hB = f.size.height + t.y;
    if (wL < minimumSide) {
        xL = f.origin.x;
        wL = minimumSide;
    }
    if (hT < minimumSide) {
        yT = f.origin.y;
        hT = minimumSide;
    }
    // The origin does not move for these holders, so a width of 100 dragged by -30 simply stops at
    // 90.
    if (wR < minimumSide) wR = minimumSide;
    if (hB < minimumSide) hB = minimumSide;
    if (auto* onto = canvas()) {
        const auto b = resizableBounds(*onto);
        if (xL < b.minX()) {
            xL = b.minX();
            wL = wR = f.size.width;
        }
        if (yT < b.minY()) {
            yT = b.minY();
            hT = hB = f.size.height;
        }
        if (xL + wL > b.maxX()) wL = b.maxX() - xL;
        if (yT + hT > b.maxY()) hT = b.maxY() - yT;
        // A right or bottom holder leaves the left and top edges where they
        // are, so its limit counts from them.
        if (f.origin.x + wR > b.maxX()) wR = b.maxX() - f.origin.x;
        if (f.origin.y + hB > b.maxY()) hB = b.maxY() - f.origin.y;
    }
    auto frame = f;
    // A corner takes one horizontal and one vertical candidate; the values not chosen are
    // discarded. A dynamic holder leaves the frame as it was.
    switch (holder.type) {
        case HolderType::topLeft:
            frame.size.width = wL;
            frame.origin.x = xL;
            frame.size.height = hT;
            frame.origin.y = yT;
            break;
        case HolderType::topRight:
            frame.size.width = wR;
            frame.size.height = hT;
            frame.origin.y = yT;
            break;
        case HolderType::bottomLeft:
            frame.size.width = wL;
            frame.origin.x = xL;
            frame.size.height = hB;
            break;
        case HolderType::bottomRight:
            frame.size.width = wR;
            frame.size.height = hB;
            break;
        case HolderType::dynamic:
            break;
    }
    mark.setFrame(frame);
    // The frame already includes this step, so the translation starts again from zero for the next
    // event.
    pan.setTranslation({0, 0}, &mark);
}

std::optional<UIKit::CGRect> ResizableShape::propertyRect() const {
    if (!canvas()) return std::nullopt;
    // Where the area view's constraints put it, laid out or not.
    const auto f = view().frame();
    return UIKit::CGRect{f.origin.x + m_margin, f.origin.y + m_margin, f.size.width - 2 * m_margin,
                         f.size.height - 2 * m_margin};
}

UIKit::CGRect ResizableShape::paddedRect(const UIKit::CGRect& rect) const {
    // The inverse of propertyRect: with a margin of 10, a stored (30, 40, 100, 50) becomes the
    // frame (20, 30, 120, 70), and insetting that gives the stored rectangle back.
    return {rect.origin.x - m_margin, rect.origin.y - m_margin, rect.size.width + 2 * m_margin,
            rect.size.height + 2 * m_margin};
}

AnnotationDictionary ResizableShape::propertyDictionary() const {
    AnnotationDictionary entry;
    // The frame entry is built together with the canvas size, so off a canvas the dictionary
    // carries only colour and thickness.
    if (auto rect = propertyRect(); rect && canvas())
        setValue(entry, ResizableKeys::frame,
                 ResizableHelper::shapeDictionary(*rect, canvas()->frame().size));
    addLineStyle(entry);
    return entry;
}

void ResizableShape::setPropertyDictionary(const AnnotationDictionary& entry) {
    applyLineStyle(entry);
    view().setFrame(paddedRect(ResizableHelper::shapeFrame(entry, referenceSize())));
}

// --- Lines and arrows -------------------------------------------------------------------------

void ResizableLine::configure() {
    auto& layer = view().layer();
    // The highlight goes in first so that it lies under the line, and both layers go in before the
    // holders so that the handles draw on top. The holders are placed from the mark's current
    // width, so its frame should be set before this runs.
    layer.addSublayer(lineHighLightLayer());
    layer.addSublayer(lineLayer());
    configueHolders();
    view().addGestureRecognizer(panGesture());
    view().addGestureRecognizer(tapGesture());
}

const std::shared_ptr<UIKit::CAShapeLayer>& ResizableLine::lineLayer() {
    // Created on first use with the colour and width of that moment; later changes reach the layer
    // through the change hooks. It asks the virtual fillsLine, so it cannot be called from the
    // base constructor.
    if (!m_lineLayer) {
        m_lineLayer = UIKit::CAShapeLayer::layer();
        m_lineLayer->setLineWidth(rawValue(lineWidth()));
        m_lineLayer->setFillColor(fillsLine() ? std::optional(color(lineColor())) : std::nullopt);
        m_lineLayer->setStrokeColor(color(lineColor()));
    }
    return m_lineLayer;
}

const std::shared_ptr<UIKit::CAShapeLayer>& ResizableLine::lineHighLightLayer() {
    if (!m_lineHighLightLayer) {
        m_lineHighLightLayer = UIKit::CAShapeLayer::layer();
        // Two points more than the line, which shows as one point of white on either side.
        m_lineHighLightLayer->setLineWidth(rawValue(lineWidth()) + 2);
        m_lineHighLightLayer->setFillColor(fillsLine() ? std::optional(UIKit::UIColor::white())
                                                       : std::nullopt);
        m_lineHighLightLayer->setStrokeColor(UIKit::UIColor::white());
    }
    return m_lineHighLightLayer;
}

void ResizableLine::configureLine() {
    if (resizingHolders.empty()) return;
    // Holder frames and the path are both in the mark's coordinates, so no conversion is needed.
    // Holders at x = 0 and x = 155, both at y = 0, give a line from (22.5, 22.5) to (177.5, 22.5).
    const auto start = resizingHolders.front()->frame(), end = resizingHolders.back()->frame();
    auto path = std::make_shared<const UIKit::UIBezierPath>(
        linePath({start.midX(), start.midY()}, {end.midX(), end.midY()}));
    // Both layers share one path, so the highlight cannot drift from the line. The same path is
    // what hits tests against.
    lineLayer()->setPath(path);
    lineHighLightLayer()->setPath(path);
}

bool ResizableLine::hits(UIKit::CGPoint point) {
    const auto& path = lineLayer()->path();
    if (!path) return false;
    // A 40-point stroke reaches 20 points to each side of the path, and the round cap carries that
    // reach past its ends, so thin lines remain easy to touch.
    return UIKit::StrokedPath(*path, 40, UIKit::CAShapeLayerLineCap::round).contains(point);
}

void ResizableLine::tapped(UIKit::UITapGestureRecognizer& tap) {
    // Deselecting works from a tap anywhere on the mark, while selecting needs a tap near the
    // line, because the mark's frame can cover much empty canvas around a diagonal.
    if (isSelected()) {
        setSelected(false);
        return;
    }
    if (hits(tap.location(&view()))) setSelected(true);
}

void ResizableLine::panned(UIKit::UIPanGestureRecognizer& pan) {
    using State = UIKit::UIGestureRecognizerState;
    // The cancellation of a pan that missed the line is no move either.
    if (m_cancellingMiss) return;
    // The line is tested only where the pan begins; once accepted, a drag goes on however far the
    // finger strays. With no path drawn yet there is nothing to miss, so the pan is let through.
    if (pan.state() == State::began && lineLayer()->path() && !hits(pan.location(&view()))) {
        // Disabling a recognizer cancels its current gesture and enabling it readies it for the
        // next touch. The flag covers both calls, since a cancellation handled in between would
        // otherwise reach resizable and select the mark.
        m_cancellingMiss = true;
        pan.setEnabled(false);
        pan.setEnabled(true);
        m_cancellingMiss = false;
        return;
    }
    resizable(pan);
}

void ResizableLine::selectionDidChange() {
    // The highlight layer stays in place and only its stroke turns clear, so its path and width
    // are kept up to date while the mark is not selected.
    lineHighLightLayer()->setStrokeColor(isSelected() ? UIKit::UIColor::white() : UIKit::UIColor::clear());
    for (const auto& holder : resizingHolders) holder->setHidden(!isSelected());
    // Told last, so the delegate finds the mark already in its new look.
    tellSelection();
}

void ResizableLine::lineColorDidChange() {
    lineLayer()->setStrokeColor(color(lineColor()));
    // Plain lines have no fill and must keep it that way; only marks that fill their path take the
    // colour here.
    if (fillsLine()) lineLayer()->setFillColor(color(lineColor()));
}

void ResizableLine::lineWidthDidChange() {
    lineLayer()->setLineWidth(rawValue(lineWidth()));
    lineHighLightLayer()->setLineWidth(rawValue(lineWidth()) + 2);
}

void ResizableLine::configueHolders() {
    resizingHolders.clear();
    auto& mark = view();
    auto self = std::dynamic_pointer_cast<ResizingHolderDelegate>(mark.sharedView());
    // Start at the top left, end at the top right: in a 200-point-wide mark the second holder sits
    // at x = 155. Other methods rely on the first being the start and the last the end.
    const UIKit::CGRect places[] = {
        {0, 0, ResizingHolder::side, ResizingHolder::side},
        {mark.frame().size.width - ResizingHolder::side, 0, ResizingHolder::side, ResizingHolder::side}};
    for (const auto& place : places) {
        auto holder = UIKit::UIView::make<ResizingHolder>(HolderType::dynamic);
        // The holder's constructor turns this off for corner pinning. These holders are moved by
        // setting their frames, which Auto Layout would not keep without it.
        holder->setTranslatesAutoresizingMaskIntoConstraints(true);
        holder->configure(mark);
        holder->delegate = self;
        holder->setHidden(!isSelected());
        holder->setFrame(place);
        resizingHolders.push_back(std::move(holder));
    }
}

void ResizableLine::holder(ResizingHolder& holder, UIKit::UIPanGestureRecognizer& pan) {
    using State = UIKit::UIGestureRecognizerState;
    auto& mark = view();
    switch (pan.state()) {
        // Nothing has moved yet, and falling into the default case would refit the frame for no
        // reason.
        case State::began:
            return;
        case State::changed: {
            const auto t = pan.translation(&mark);
            const auto current = holder.frame();
            UIKit::CGRect moved{current.origin.x + t.x, current.origin.y + t.y, current.size.width,
                                current.size.height};
            if (auto* onto = canvas()) {
                const auto bounds = resizableBounds(*onto);
                // The limits are in canvas coordinates and the holder's frame is in the mark's, so
                // the test uses a converted copy while the move itself stays in the mark's.
                const auto there = inCanvas(mark, moved);
                if (leavesHorizontally(there, bounds)) moved.origin.x = current.origin.x;
                if (leavesVertically(there, bounds)) moved.origin.y = current.origin.y;
            }
            // During the drag only the holder moves, possibly beyond the mark's frame, which stays
            // put so the other end does not shift. The holder must be placed before configureLine,
            // which reads its frame.
            holder.setFrame(moved);
            pan.setTranslation({0, 0}, &mark);
            configureLine();
            return;
        }
        default:
            // Any state other than began and changed, cancellation included, ends up here, so the
            // mark's frame is refitted however the drag finishes.
            configureFrame();
    }
}

void ResizableLine::configureFrame() {
    if (resizingHolders.empty()) return;
    const auto& mark = view();
    // Both frames are converted before the mark moves, as its old origin is needed. With the mark
    // at (100, 100), a start at (0, 0) and an end dragged to (-30, 80) lie at (100, 100) and (70,
    // 180) on the canvas.
    spanHolders(inCanvas(mark, resizingHolders.front()->frame()),
                inCanvas(mark, resizingHolders.back()->frame()));
}

void ResizableLine::spanHolders(const UIKit::CGRect& start, const UIKit::CGRect& end) {
    auto& mark = view();
    // The mark's frame has to be set first, because inMark subtracts the new origin. Holders at
    // (100, 100) and (70, 180) give the frame (70, 100, 75, 125), and they land at (30, 0) and (0,
    // 80) inside it.
    mark.setFrame(start.unionWith(end));
    if (resizingHolders.empty()) return;
    resizingHolders.front()->setFrame(inMark(mark, start));
    resizingHolders.back()->setFrame(inMark(mark, end));
}

std::vector<std::vector<HolderAnchor>> ResizableLine::holdersAnchors() const {
    std::vector<std::vector<HolderAnchor>> anchors;
    const auto size = view().frame().size;
    // The edges match because spanHolders fits the mark tightly around its holders. In a 75 by 125
    // mark, a start at (30, 0) touches top and right and an end at (0, 80) left and bottom. On a
    // level line both holders touch top and bottom at once.
    for (const auto& holder : resizingHolders) {
        const auto frame = holder->frame();
        RIRavaRodidirov::printOnDebug(UIKit::toString(frame));
        std::vector<HolderAnchor> edges;
        if (frame.minX() == 0) edges.push_back(HolderAnchor::left);
        if (frame.minY() == 0) edges.push_back(HolderAnchor::top);
        if (frame.maxX() == size.width) edges.push_back(HolderAnchor::right);
        if (frame.maxY() == size.height) edges.push_back(HolderAnchor::bottom);
        anchors.push_back(std::move(edges));
    }
    return anchors;
}

std::optional<LinePoints> ResizableLine::propertyPoints() const {
    if (resizingHolders.empty()) return std::nullopt;
    const auto& mark = view();
    // The centres, not the corners, are the line's ends, matching what configureLine draws.
    const auto start = inCanvas(mark, resizingHolders.front()->frame());
    const auto end = inCanvas(mark, resizingHolders.back()->frame());
    return LinePoints{{start.midX(), start.midY()}, {end.midX(), end.midY()}};
}

AnnotationDictionary ResizableLine::propertyDictionary() const {
    AnnotationDictionary entry;
    // Points can be worked out without a canvas but are stored together with its size, so off a
    // canvas only the line style is written.
    if (auto points = propertyPoints(); points && canvas())
        setValue(entry, ResizableKeys::frame,
                 ResizableHelper::positionsDictionary(*points, canvas()->frame().size));
    addLineStyle(entry);
    return entry;
}

void ResizableLine::setPropertyDictionary(const AnnotationDictionary& entry) {
    applyLineStyle(entry);
    const auto [start, end] = ResizableHelper::points(entry, referenceSize());
    // Each point becomes a holder frame centred on it: (100, 50) gives an origin of (77.5, 27.5),
    // from which propertyPoints reads (100, 50) again.
    const UIKit::CGRect r1{start.x - kHalfHolder, start.y - kHalfHolder, ResizingHolder::side,
                           ResizingHolder::side};
    const UIKit::CGRect r2{end.x - kHalfHolder, end.y - kHalfHolder, ResizingHolder::side,
                           ResizingHolder::side};
    spanHolders(r1, r2);
    // Different ends can share one bounding box, for instance when start and end swap places, so
    // the frame alone may not change and layout is requested explicitly.
    if (!resizingHolders.empty()) view().setNeedsLayout();
}

}  // namespace plexora
