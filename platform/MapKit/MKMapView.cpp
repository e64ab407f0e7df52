/*
 * Keeps one region, a centre and a span in degrees, and derives the screen from it: the frames of
 * annotation views, the drawn grid and the conversions between points and coordinates. Code that
 * changes the region places the views again at once, while the delegate hears of changes made by a
 * setter or a finger in a later block on the main queue. Annotations sit in a list of entries,
 * each with a null view until a queued pass asks the delegate for one or builds a default.
 * Gestures work on the same region and entries.
 */
#include "MapKit/MKMapView.h"

#include "MapKit/MKAnnotationView.h"

#include "Base/WeakCallback.h"
#include "CoreLocation/CLLocationManager.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace MapKit {

using namespace UIKit;

// The defaults let a delegate override only what it needs: a null view makes the map build its
// own, and the notifications do nothing.
MKMapViewDelegate::~MKMapViewDelegate() = default;
std::shared_ptr<MKAnnotationView> MKMapViewDelegate::viewFor(MKMapView&,
                                                             const std::shared_ptr<MKAnnotation>&) {
    return nullptr;
}
void MKMapViewDelegate::didAdd(MKMapView&, const std::vector<std::shared_ptr<MKAnnotationView>>&) {}
void MKMapViewDelegate::didSelect(MKMapView&, MKAnnotationView&) {}
void MKMapViewDelegate::didDeselect(MKMapView&, MKAnnotationView&) {}
void MKMapViewDelegate::regionDidChangeAnimated(MKMapView&, bool) {}

namespace {

// Takes degrees. The floor of 1e-6 lets callers divide by the result even at a pole.
double cosineOfLatitude(double latitude) {
    return std::max(1e-6, std::cos(latitude * std::numbers::pi / 180));
}

}  // namespace

MKMapView::MKMapView() {
    // Views of annotations outside the region stay subviews with frames beyond the bounds, so
    // clipping is what hides them.
    setClipsToBounds(true);
    // Closures over this view: the recognisers live and die with it.
    addGestureRecognizer(
        std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer& r) { panned(r); }));
    addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& r) { tapped(r); }));
    addGestureRecognizer(
        std::make_shared<UIPinchGestureRecognizer>([this](UIGestureRecognizer& r) { pinched(r); }));
}

MKMapView::~MKMapView() = default;

void MKMapView::setMapType(MKMapType type) {
    m_mapType = type;
    setNeedsDisplay();
}

// Switching off takes effect before the call returns; switching on only queues a block, so the
// annotation is not yet in the list afterwards.
void MKMapView::setShowsUserLocation(bool shows) {
    m_showsUserLocation = shows;
    if (!shows) {
        if (m_userLocationAdded) {
            auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.annotation == m_userLocation; });
            if (it != m_entries.end()) {
                if (it->view) it->view->removeFromSuperview();
                m_entries.erase(it);
            }
            m_userLocationAdded = false;
        }
        m_userLocation->setLocation(std::nullopt);
        return;
    }
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weakAs<MKMapView>(), [](MKMapView& map) {
        // The switch may have been turned off since the block was queued, or an earlier block may
        // have added the dot already; a second entry for it must not appear.
        if (!map.m_showsUserLocation || map.m_userLocationAdded) return;
        // The map shows the device's dot once the device allows it and knows where it is.
        auto position = CoreLocation::CLLocationManager::devicePosition();
        // Without a position nothing is added, and another call with true is what asks again.
        if (!position) return;
        map.m_userLocation->setCoordinate(position->coordinate());
        map.m_userLocation->setLocation(*position);
        map.m_userLocationAdded = true;
        // Goes in front, so the user location comes first in annotations() and is the first to get
        // its view in the next pass.
        map.m_entries.insert(map.m_entries.begin(), {map.m_userLocation, nullptr});
        map.scheduleViews();
    }));
}

// --- Region ---------------------------------------------------------------

double MKMapView::latitudePerPoint() const {
    // A view without height gives 0 rather than a division by zero; convertToPoint tests for that.
    // A span of 90 degrees over 450 points gives 0.2 degrees per point.
    const CGFloat height = bounds().height();
    return height > 0 ? m_region.span.latitudeDelta / height : 0;
}

double MKMapView::longitudePerPoint() const {
    const CGFloat width = bounds().width();
    return width > 0 ? m_region.span.longitudeDelta / width : 0;
}

MKCoordinateRegion MKMapView::regionThatFits(const MKCoordinateRegion& region) const {
    const CGSize size = bounds().size;
    // Before the view has a size there is no aspect to fit. The region is kept as given, and
    // setFrame or setBounds fits it once a size arrives.
    if (size.width <= 0 || size.height <= 0) return region;
    // Spans in ground distance, so that a square region stays square.
    const double shrink = cosineOfLatitude(region.center.latitude);
    const double wide = region.span.longitudeDelta * shrink;
    const double tall = region.span.latitudeDelta;
    const double aspect = size.width / size.height;
    MKCoordinateRegion fitted = region;
    // Only the span that is too small for the view's shape grows, so the whole requested region
    // stays visible. For a 200 by 100 view (aspect 2) at latitude 60, a span of 10 by 10 degrees
    // counts as 5 wide and 10 tall; 0.5 is below 2, so the longitude span becomes 10 * 2 / 0.5 =
    // 40.
    if (wide / std::max(tall, 1e-12) < aspect) {
        fitted.span.longitudeDelta = tall * aspect / shrink;
    } else {
        fitted.span.latitudeDelta = wide / aspect;
    }
    // The caps come last and win over the aspect: no span exceeds the whole globe.
    fitted.span.latitudeDelta = std::min(fitted.span.latitudeDelta, 180.0);
    fitted.span.longitudeDelta = std::min(fitted.span.longitudeDelta, 360.0);
    return fitted;
}

void MKMapView::setRegion(const MKCoordinateRegion& region, bool animated) {
    // The region must be set before placeAll, which computes the frames from it.
    m_region = regionThatFits(region);
    placeAll();
    setNeedsDisplay();
    scheduleRegionChange(animated);
}

void MKMapView::setCenterCoordinate(CLLocationCoordinate2D center, bool animated) {
    // The span stays as it is; only the centre moves.
    m_region.center = center;
    placeAll();
    setNeedsDisplay();
    scheduleRegionChange(animated);
}

CLLocationCoordinate2D MKMapView::convertToCoordinate(CGPoint point, const UIView* from) const {
    const CGPoint inMap = from ? convertFrom(point, from) : point;
    const CGSize size = bounds().size;
    // Points grow downwards but latitude grows northwards, hence the minus. With the centre at
    // latitude 10 and a span of 20 over 100 points, y = 0 gives 10 + 50 * 0.2 = 20, the top edge.
    return {m_region.center.latitude - (inMap.y - size.height / 2) * latitudePerPoint(),
            m_region.center.longitude + (inMap.x - size.width / 2) * longitudePerPoint()};
}

// The inverse of convertToCoordinate. On an axis where the view has no size the result is 0. A
// null `to` leaves the point in the map's own coordinates.
CGPoint MKMapView::convertToPoint(CLLocationCoordinate2D coordinate, const UIView* to) const {
    const CGSize size = bounds().size;
    const double latPer = latitudePerPoint();
    const double lonPer = longitudePerPoint();
    const CGPoint inMap{
        lonPer > 0 ? size.width / 2 + (coordinate.longitude - m_region.center.longitude) / lonPer : 0,
        latPer > 0 ? size.height / 2 - (coordinate.latitude - m_region.center.latitude) / latPer : 0};
    return to ? convert(inMap, to) : inMap;
}

CGRect MKMapView::annotationVisibleRect() const {
    return bounds();
}

void MKMapView::scheduleRegionChange(bool animated) {
    // Changes made before the report runs share one report, which counts as animated if at least
    // one of them was.
    m_regionChangeAnimated = m_regionChangeAnimated || animated;
    if (m_regionChangeScheduled) return;
    m_regionChangeScheduled = true;
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weakAs<MKMapView>(), [](MKMapView& map) {
        // Cleared before the delegate is called, so that a region change made inside the callback
        // queues a report of its own.
        map.m_regionChangeScheduled = false;
        const bool wasAnimated = std::exchange(map.m_regionChangeAnimated, false);
        if (auto delegate = map.delegate()) delegate->regionDidChangeAnimated(map, wasAnimated);
    }));
}

// --- Annotations ------------------------------------------------------------

MKMapView::Entry* MKMapView::find(const MKAnnotation& annotation) {
    // Matches by identity, not by value: two annotations at the same coordinate are separate
    // entries.
    for (auto& entry : m_entries)
        if (entry.annotation.get() == &annotation) return &entry;
    return nullptr;
}

const MKMapView::Entry* MKMapView::find(const MKAnnotation& annotation) const {
    return const_cast<MKMapView*>(this)->find(annotation);
}

std::vector<std::shared_ptr<MKAnnotation>> MKMapView::annotations() const {
    std::vector<std::shared_ptr<MKAnnotation>> all;
    all.reserve(m_entries.size());
    for (const auto& entry : m_entries) all.push_back(entry.annotation);
    return all;
}

void MKMapView::addAnnotation(const std::shared_ptr<MKAnnotation>& annotation) {
    // Null and annotations already on the map are ignored, so an annotation has at most one entry
    // and one view.
    if (!annotation || find(*annotation)) return;
    m_entries.push_back({annotation, nullptr});
    scheduleViews();
}

void MKMapView::addAnnotations(const std::vector<std::shared_ptr<MKAnnotation>>& annotations) {
    for (const auto& annotation : annotations) addAnnotation(annotation);
}

void MKMapView::removeAnnotation(const std::shared_ptr<MKAnnotation>& annotation) {
    // The user location leaves only through setShowsUserLocation(false), which also resets the
    // flag that goes with its entry.
    if (!annotation || annotation == m_userLocation) return;
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.annotation == annotation; });
    if (it == m_entries.end()) return;
    if (it->view) {
        // Others may still hold the view after it leaves the map, so its pointer back to the map
        // is cleared first.
        it->view->m_map = nullptr;
        it->view->removeFromSuperview();
    }
    m_entries.erase(it);
}

void MKMapView::removeAnnotations(const std::vector<std::shared_ptr<MKAnnotation>>& annotations) {
    for (const auto& annotation : annotations) removeAnnotation(annotation);
}

std::shared_ptr<MKAnnotationView> MKMapView::viewFor(const MKAnnotation& annotation) const {
    const Entry* entry = find(annotation);
    // Null means either that the annotation is not on the map or that its view has not been made
    // yet.
    return entry ? entry->view : nullptr;
}

void MKMapView::scheduleViews() {
    if (m_viewsScheduled) return;
    m_viewsScheduled = true;
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weakAs<MKMapView>(), &MKMapView::makeViews));
}

void MKMapView::makeViews() {
    // Cleared first, so that an annotation the delegate adds during this pass schedules another
    // one; the copy walked below does not contain it.
    m_viewsScheduled = false;
    std::vector<std::shared_ptr<MKAnnotationView>> added;
    auto delegate = this->delegate();
    // The delegate may add or remove annotations while asked: walk a copy.
    for (const auto& annotation : annotations()) {
        // An earlier delegate call in this loop may have removed this annotation, though the copy
        // still lists it.
        Entry* entry = find(*annotation);
        if (!entry || entry->view) continue;
        std::shared_ptr<MKAnnotationView> view = delegate ? delegate->viewFor(*this, annotation) : nullptr;
        // Looked up again because the delegate may have changed m_entries during the call, which
        // can leave the earlier pointer dangling.
        entry = find(*annotation);
        if (!entry || entry->view) continue;
        if (!view) {
            if (annotation == m_userLocation) {
                view = std::make_shared<MKUserLocationView>(annotation, "MKUserLocation");
            } else {
                view = std::make_shared<MKMarkerAnnotationView>(annotation, "MKMarkerAnnotationView");
            }
        }
        const CGSize size = view->preferredSize();
        // Gives the view its size at the origin; place() then moves it to its coordinate before it
        // becomes a subview.
        view->setFrame({0, 0, size.width, size.height});
        view->m_map = this;
        entry->view = view;
        place(*view);
        // Markers stay above the device's dot.
        if (annotation == m_userLocation) {
            insertSubview(view, 0);
        } else {
            addSubview(view);
        }
        added.push_back(view);
    }
    // One call covers the whole pass, made when the new views are already subviews and viewFor can
    // return them.
    if (!added.empty() && delegate) delegate->didAdd(*this, added);
}

void MKMapView::place(MKAnnotationView& view) const {
    if (!view.annotation()) return;
    const CGPoint at = convertToPoint(view.annotation()->coordinate(), nullptr);
    const CGPoint anchor = view.anchorPoint();
    const CGSize size = view.preferredSize();
    // The anchor is an offset in points from the view's top left corner, and that spot lands on
    // the coordinate. A coordinate at (100, 80) with an anchor of (10, 30) puts the origin at (90,
    // 50).
    view.setFrame({at.x - anchor.x, at.y - anchor.y, size.width, size.height});
}

void MKMapView::placeAll() {
    for (const auto& entry : m_entries)
        if (entry.view) place(*entry.view);
}

// No list of selected annotations is kept: the views' own flags are the only record, so an
// annotation without a view never counts as selected.
std::vector<std::shared_ptr<MKAnnotation>> MKMapView::selectedAnnotations() const {
    std::vector<std::shared_ptr<MKAnnotation>> selected;
    for (const auto& entry : m_entries)
        if (entry.view && entry.view->isSelected()) selected.push_back(entry.annotation);
    return selected;
}

// At most one annotation stays selected through this path: the others are deselected first, so the
// delegate hears didDeselect before didSelect. Selecting one that is already selected, or that has
// no view yet, does nothing and reports nothing.
void MKMapView::selectAnnotation(const std::shared_ptr<MKAnnotation>& annotation, bool animated) {
    if (!annotation) return;
    Entry* entry = find(*annotation);
    if (!entry || !entry->view || entry->view->isSelected()) return;
    for (const auto& other : selectedAnnotations()) deselectAnnotation(other, animated);
    auto view = entry->view;
    view->setSelected(true, animated);
    bringSubviewToFront(view.get());
    if (auto delegate = this->delegate()) delegate->didSelect(*this, *view);
}

void MKMapView::deselectAnnotation(const std::shared_ptr<MKAnnotation>& annotation, bool animated) {
    if (!annotation) return;
    Entry* entry = find(*annotation);
    if (!entry || !entry->view || !entry->view->isSelected()) return;
    // A copy of the pointer keeps the view alive if the delegate removes the annotation, and with
    // it the entry, during didDeselect.
    auto view = entry->view;
    view->setSelected(false, animated);
    if (auto delegate = this->delegate()) delegate->didDeselect(*this, *view);
}

void MKMapView::selectView(MKAnnotationView& view) {
    if (!view.isEnabled() || !view.annotation()) return;
    selectAnnotation(view.annotation(), true);
}

void MKMapView::tapped(UIGestureRecognizer& recognizer) {
    const CGPoint point = recognizer.location(this);
    // The topmost annotation view under the finger, else the bare map.
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
        // Subviews of other kinds are passed over. The walk runs from the last subview, which is
        // drawn on top, to the first.
        auto* view = dynamic_cast<MKAnnotationView*>(it->get());
        if (view && !view->isHidden() && view->frame().contains(point)) {
            // Holds the view through the selection, since the delegate may remove it from the map
            // meanwhile.
            auto keep = view->sharedView();
            selectView(*view);
            // Stops even when selectView refused a disabled view, so a tap on one leaves the
            // current selection alone.
            return;
        }
    }
    // The loop walks a separate list, so changes to the entries while deselecting do not disturb
    // it.
    for (const auto& annotation : selectedAnnotations()) deselectAnnotation(annotation, true);
}

void MKMapView::movedByFinger() {
    placeAll();
    setNeedsDisplay();
    // A finger's change is not animated in itself, but it does not clear an animated flag still
    // waiting to be reported.
    scheduleRegionChange(false);
}

void MKMapView::panned(UIGestureRecognizer& recognizer) {
    auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
    switch (pan.state()) {
        case UIGestureRecognizerState::began:
            // The translation counts from the start of the gesture, so each step is applied to
            // this saved centre; adding it to the current centre would count earlier movement
            // again.
            m_panStart = m_region.center;
            break;
        case UIGestureRecognizerState::changed:
        case UIGestureRecognizerState::ended: {
            const CGPoint moved = pan.translation(this);
            // The ground follows the finger.
            m_region.center = {std::clamp(m_panStart.latitude + moved.y * latitudePerPoint(), -90.0, 90.0),
                               m_panStart.longitude - moved.x * longitudePerPoint()};
            // Runs on every step, yet steps that arrive before the queued block runs reach the
            // delegate as one report.
            movedByFinger();
            break;
        }
        default:
            break;
    }
}

void MKMapView::pinched(UIGestureRecognizer& recognizer) {
    auto& pinch = static_cast<UIPinchGestureRecognizer&>(recognizer);
    switch (pinch.state()) {
        case UIGestureRecognizerState::began:
            // The scale is relative to the start of the pinch, so the span is saved here and
            // divided afresh on each step.
            m_pinchStart = m_region.span;
            break;
        case UIGestureRecognizerState::changed:
        case UIGestureRecognizerState::ended: {
            // A scale of zero or less would give an infinite or negative span.
            if (pinch.scale() <= 0) break;
            // Fingers spreading apart zoom in: the span shrinks by the scale, about the same centre.
            MKCoordinateRegion zoomed = m_region;
            zoomed.span = {m_pinchStart.latitudeDelta / pinch.scale(),
                           m_pinchStart.longitudeDelta / pinch.scale()};
            // With a starting span of 10 degrees, a scale of 2 gives 5 and a scale of 0.5 gives
            // 20; fitting also caps how far out a pinch can go.
            m_region = regionThatFits(zoomed);
            movedByFinger();
            break;
        }
        default:
            break;
    }
}

// --- Layout and drawing -------------------------------------------------------

void MKMapView::setBounds(const CGRect& rect) {
    // Read before the base class changes it. Only a new size calls for fitting and placing again,
    // and the delegate is not told of a region altered this way.
    const CGSize before = bounds().size;
    UIView::setBounds(rect);
    if (bounds().size != before) {
        m_region = regionThatFits(m_region);
        placeAll();
    }
}

void MKMapView::setFrame(const CGRect& rect) {
    const CGSize before = bounds().size;
    UIView::setFrame(rect);
    if (bounds().size != before) {
        m_region = regionThatFits(m_region);
        placeAll();
    }
}

void MKMapView::layoutSubviews() {
    UIView::layoutSubviews();
    // Comes after the base layout, so the frames computed from coordinates are the ones that
    // remain.
    placeAll();
}

void MKMapView::draw(CGRect) {
    auto* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect box = bounds();
    const bool imagery = m_mapType != MKMapType::standard;
    context->setFillColor(imagery ? UIColor(0.25, 0.33, 0.22) : UIColor(0.96, 0.95, 0.92));
    context->fill(box);
    // Satellite shows plain ground only; hybrid goes on to draw the grid over the same ground
    // colour.
    if (m_mapType == MKMapType::satellite) return;
    // Streets: a grid in whole steps of the span, so that panning moves it.
    const double span = std::max(m_region.span.latitudeDelta, 1e-9);
    // The largest power of ten that fits at least four times into the span, which gives 4 to just
    // under 40 steps over the height. A span of 90 gives 90 / 4 = 22.5 and so a step of 10; a span
    // of 0.02 gives 0.001.
    const double step = std::pow(10.0, std::floor(std::log10(span / 4)));
    context->setFillColor(imagery ? UIColor(1, 0.85, 0.4, 0.8) : UIColor(1, 1, 1));
    // The top left corner holds the greatest latitude and the smallest longitude, so the loops
    // below run from the bottom edge up and from the left edge to the right.
    const auto topLeft = convertToCoordinate({0, 0}, nullptr);
    const auto bottomRight = convertToCoordinate({box.width(), box.height()}, nullptr);
    int lines = 0;
    for (double lat = std::floor(bottomRight.latitude / step) * step; lat <= topLeft.latitude && lines < 200;
         lat += step, ++lines) {
        const CGFloat y = convertToPoint({lat, m_region.center.longitude}, nullptr).y;
        context->fill({0, y - 1, box.width(), 2});
    }
    // Widens the step as meridians draw together, so that cells look square in a fitted region: at
    // latitude 60 a step of 10 becomes 20 degrees of longitude.
    const double lonStep = step / cosineOfLatitude(m_region.center.latitude);
    for (double lon = std::floor(topLeft.longitude / lonStep) * lonStep;
         lon <= bottomRight.longitude && lines < 400; lon += lonStep, ++lines) {
        // The line counter carries on from the first loop, so the limit of 400 covers both
        // directions together.
        const CGFloat x = convertToPoint({m_region.center.latitude, lon}, nullptr).x;
        context->fill({x - 1, 0, 2, box.height()});
    }
}

std::vector<std::string> MKMapView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    // Indexed by the enum's value, so the names must keep the order of MKMapType and grow with it.
    static const char* const types[] = {"standard", "satellite", "hybrid"};
    attributes.push_back(std::string("type=") + types[int(m_mapType)]);
    char text[96];
    std::snprintf(text, sizeof text, "center=%.5f,%.5f", m_region.center.latitude, m_region.center.longitude);
    attributes.emplace_back(text);
    std::snprintf(text, sizeof text, "span=%.5f,%.5f", m_region.span.latitudeDelta,
                  m_region.span.longitudeDelta);
    attributes.emplace_back(text);
    return attributes;
}

std::string MKMapView::className() const {
    return "MKMapView";
}

}  // namespace MapKit
