/*
 * Runs a map screen with a footer, a column of controls and a list of records. Views are built by
 * accessors on first use, and viewDidLoad places them in an order where later constraints lean on
 * views already in the tree. Taps go to m_presenter, while the visible radius and its unit are
 * kept here. On a phone the list sits in a draggable sheet whose place is one number, the constant
 * of m_recentListHolderTopConstraint, written by the first sizing, the drag and the snap that ends
 * it. On a pad the list is handed to the presenter for a popover.
 */
#include "Maps/MapsReportViewController.h"

#include "Extensions/UIView+Layout.h"
#include "ToolBar/UIButton+Badge.h"

#include "Constants/MapsColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/FormColorConstants.h"
#include "Maps/MapsPresenter.h"
#include "Maps/MapsReportViewHelper.h"
#include "Maps/MapsViewConstants.h"
#include "Maps/MapsViewTypeController.h"
#include "MapsSearch/MapSearchRouter.h"
#include "MapsSearch/MapSearchView.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/UserDefaults.h"
#include "MapKit/MKAnnotationView.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using namespace UIKit;

namespace {

// One of the round controls over the map: its colour, icon, test name and tap.
std::shared_ptr<TintButton> mapControl(const std::optional<UIColor>& background, SharedAssets icon,
                                       const char* name,
                                       const std::shared_ptr<MapsReportViewController>& screen,
                                       void (MapsReportViewController::*tapped)()) {
    auto button = UIView::make<TintButton>();
    // Constraints alone place the button; left on, UIKit would turn the autoresizing mask into
    // constraints of its own that clash with them.
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setBackgroundColor(background);
    button->setImage(templateImage(icon));
    button->setAccessibilityIdentifier(name);
    button->addTarget(screen, tapped, UIControlEvents::touchUpInside);
    return button;
}

// Turns the saved word into a map type. The match is exact, so "hybrid" gives hybrid, while a
// missing value or any other word falls through to the standard map.
MapKit::MKMapType storedMapType() {
    const auto stored = Foundation::UserDefaults::standard().string(mapViewTypeDefaultsKey);
    if (stored == "satellite") return MapKit::MKMapType::satellite;
    if (stored == "hybrid") return MapKit::MKMapType::hybrid;
    return MapKit::MKMapType::standard;
}

// The shadow falls two points down with a blur of two; callers choose colour and strength, 0.2 for
// the box of controls and 0.9 for the record sheet.
void setShadow(CALayer& layer, const std::optional<UIColor>& colour, float opacity) {
    layer.setShadowColor(colour);
    layer.setShadowOffset({0, 2});
    layer.setShadowOpacity(opacity);
    layer.setShadowRadius(2);
}

}  // namespace

// The title list gets lambdas instead of values because the data source and the presenter can be
// set or replaced after construction, and each call reads the current one. The first gives null
// while there is no data source. Both hold a plain this, so they must not be called once the
// screen is gone.
MapsReportViewController::MapsReportViewController()
    : m_titleFilters(std::make_shared<CustomFilterTitleList>(
          *this, [this] { return m_dataSource ? &m_dataSource->mapReport : nullptr; },
          [this] { return m_presenter.get(); })) {}
MapsReportViewController::~MapsReportViewController() = default;

// --- Views made on first use -------------------------------------------------------

const std::shared_ptr<CoreLocation::CLLocationManager>& MapsReportViewController::locationManager() {
    // Creates the manager without starting it, since updateMapRegion may ask for it too; the
    // delegate, the permission request and the updates belong to configureLocationManager.
    if (!m_locationManager) m_locationManager = std::make_shared<CoreLocation::CLLocationManager>();
    return m_locationManager;
}

// Builds the map once and returns a reference to the member itself, so code that has called this
// may use m_mapView directly afterwards, as addMapView does. The other view accessors work the
// same way.
const std::shared_ptr<MapKit::MKMapView>& MapsReportViewController::mapView() {
    if (!m_mapView) {
        m_mapView = UIView::make<MapKit::MKMapView>();
        m_mapView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_mapView->setDelegate(self<MapKit::MKMapViewDelegate>());
        m_mapView->setShowsCompass(false);
        m_mapView->setShowsUserLocation(true);
        m_mapView->setTintColor(FormAddressColorConstants::mapViewTintColor());
        // The saved choice is read once, as the map is made; calling mapView() again does not pick
        // up a later change to it.
        m_mapView->setMapType(storedMapType());
        m_mapView->setAccessibilityIdentifier("maps.map");
    }
    return m_mapView;
}

const std::shared_ptr<MapFooter>& MapsReportViewController::footerView() {
    if (!m_footerView) {
        m_footerView = UIView::make<MapFooter>();
        m_footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_footerView->configure();
        m_footerView->setThemeDelegate(sharedController());
        m_footerView->addTarget(self<MapsReportViewController>(), &MapsReportViewController::footerFetch,
                                UIControlEvents::touchUpInside);
        // This colour is a snapshot of the current theme, which is why traitCollectionDidChange
        // sets it again.
        m_footerView->setTintColor(themeColour());
    }
    return m_footerView;
}

const std::shared_ptr<UIButton>& MapsReportViewController::holderView() {
    if (!m_holderView) {
        m_holderView = UIView::make<UIButton>();
        m_holderView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // A finger beside the buttons it holds lands on the box: a screen reader names it too.
        m_holderView->setAccessibilityLabel(KQLocalizedString("maps.label.tools"));
        // The shadow belongs to this outer box because the column inside it clips to its bounds
        // for the rounded corners, and a clipping layer would cut off its own shadow.
        setShadow(m_holderView->layer(), MapsColorConstants::holderViewShadowColor(), 0.2f);
    }
    return m_holderView;
}

const std::shared_ptr<TintButton>& MapsReportViewController::searchIconView() {
    if (!m_searchIconView) {
        m_searchIconView =
            mapControl(MapsColorConstants::searchIconViewBGColor(), SharedAssets::icMapSearch, "maps.search",
                       self<MapsReportViewController>(), &MapsReportViewController::searchTapped);
        // A picture alone says nothing to a screen reader.
        m_searchIconView->setAccessibilityLabel(KQLocalizedString("ui.label.search"));
    }
    return m_searchIconView;
}

const std::shared_ptr<TintButton>& MapsReportViewController::myLocationView() {
    if (!m_myLocationView) {
        m_myLocationView =
            mapControl(MapsColorConstants::myLocationViewBGColor(), SharedAssets::icMapCurrentLocation,
                       "maps.mylocation", self<MapsReportViewController>(),
                       &MapsReportViewController::currentLocationTapped);
        m_myLocationView->setAccessibilityLabel(KQLocalizedString("maps.label.mylocation"));
    }
    return m_myLocationView;
}

const std::shared_ptr<TintButton>& MapsReportViewController::mapViewTypeBtn() {
    if (!m_mapViewTypeBtn) {
        m_mapViewTypeBtn =
            mapControl(MapsColorConstants::mapViewTypeBGColor(), SharedAssets::icMapViewType, "maps.maptype",
                       self<MapsReportViewController>(), &MapsReportViewController::mapViewTypeTapped);
        m_mapViewTypeBtn->setAccessibilityLabel(KQLocalizedString("maps.label.maptype"));
    }
    return m_mapViewTypeBtn;
}

const std::shared_ptr<MapSearchView>& MapsReportViewController::searchView() {
    if (!m_searchView) {
        m_searchView = MapSearchRouter::createMapSearchModules();
        m_searchView->setDelegate(self<MapSearchProtocol>());
        m_searchView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_searchView;
}

const std::shared_ptr<UIView>& MapsReportViewController::blurView() {
    if (!m_blurView) {
        m_blurView = UIView::make();
        m_blurView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_blurView->setBackgroundColor(MapsColorConstants::blurViewBGColor());
        m_blurView->layer().setOpacity(0);
        m_blurView->setAccessibilityIdentifier("maps.dimmed");
        // A tap on it closes the records' sheet over the map.
        m_blurView->setAccessibilityLabel(KQLocalizedString("ui.label.close"));
        // One pair of recognisers for the life of the dimmed area.
        m_blurViewPanGesture = std::make_shared<UIPanGestureRecognizer>();
        // The screen owns this recogniser, so its action holds the screen weakly; a strong
        // reference would close a ring and keep both alive. It also means the view cannot be built
        // in the constructor, where weak_from_this() is still empty. The false tells sheetPanned
        // that the drag began outside the list, so the list's scrolling is left alone.
        m_blurViewPanGesture->addAction(Base::weakCallback<MapsReportViewController>(
            weak_from_this(), [](MapsReportViewController& screen, UIGestureRecognizer& gesture) {
                screen.sheetPanned(gesture, false);
            }));
        m_blurViewPanGesture->setDelegate(self<UIGestureRecognizerDelegate>());
        m_blurViewTapGesture = std::make_shared<UITapGestureRecognizer>();
        m_blurViewTapGesture->addAction(Base::weakCallback<MapsReportViewController>(
            weak_from_this(),
            [](MapsReportViewController& screen, UIGestureRecognizer&) { screen.dismissRecordList(); }));
        m_blurViewTapGesture->setDelegate(self<UIGestureRecognizerDelegate>());
        m_blurView->addGestureRecognizer(m_blurViewPanGesture);
        m_blurView->addGestureRecognizer(m_blurViewTapGesture);
    }
    return m_blurView;
}

const std::shared_ptr<UIView>& MapsReportViewController::recordListerHolder() {
    if (!m_recordListerHolder) {
        m_recordListerHolder = UIView::make();
        m_recordListerHolder->setTranslatesAutoresizingMaskIntoConstraints(false);
        setShadow(m_recordListerHolder->layer(), MapsColorConstants::recordListHolderShadowColor(), 0.9f);
    }
    return m_recordListerHolder;
}

const std::shared_ptr<UIView>& MapsReportViewController::draggingIndicator() {
    if (!m_draggingIndicator) {
        m_draggingIndicator = UIView::make();
        m_draggingIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_draggingIndicator->setBackgroundColor(MapsColorConstants::draggingIndicatorBGColor());
        // Half of the 6-point height given in addIndicatorView, which makes the ends fully round;
        // change the two numbers together.
        m_draggingIndicator->layer().setCornerRadius(3);
    }
    return m_draggingIndicator;
}

const std::shared_ptr<DropDownController>& MapsReportViewController::dropDownController() {
    return m_titleFilters->dropDownController();
}

// Without a theme the result is nullopt, and callers pass that on as the footer's tint instead of
// keeping the previous colour.
std::optional<UIColor> MapsReportViewController::themeColour() {
    auto shown = plexora::theme(*this);
    if (!shown) return std::nullopt;
    return getThemeColour(*shown, false);
}

// --- Life cycle ------------------------------------------------------------------------

void MapsReportViewController::viewDidLoad() {
    // The map must come first: the box of controls hangs from its top edge and the footer from its
    // bottom edge, and constraints can be activated only between views that share an ancestor.
    // Views added later also lie above it. The location manager comes last, when the footer that
    // shows the waiting note is in place.
    ParentViewController::viewDidLoad();
    configureNavigationBar();
    addMapView();
    addPanGestureToMapView();
    addSearchAndMyLocationIcon();
    addFooterView();
    configureLocationManager();
}

void MapsReportViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    // configureNavigationBar sets the same item at load; this repeats it each time the screen
    // appears. With no reserved item the current left button stays.
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
}

void MapsReportViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
}

void MapsReportViewController::viewWillTransition(CGSize size,
                                                  UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    // The platform's orientation change: a phone's sheet would no longer fit.
    didChangeOrientation();
}

void MapsReportViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // Checks the member and does not call footerView(), so a trait change that comes before the
    // footer exists does not build it early.
    if (m_footerView) m_footerView->setTintColor(themeColour());
}

// --- Building the view tree --------------------------------------------------------------

void MapsReportViewController::addMapView() {
    auto& root = *view();
    root.addSubview(mapView());
    // Three edges are fixed here. The bottom one comes from addFooterView, which ties the footer's
    // top to it, so the map has no definite height until that has run.
    activateConstraints({
        horizontalEdgesEqual(*m_mapView, root),
        {m_mapView->topAnchor().constraintEqualTo(root.safeAreaLayoutGuide()->topAnchor())},
    });
}

void MapsReportViewController::addPanGestureToMapView() {
    // An extra recogniser beside the map's own; it moves nothing and serves just to notice that a
    // finger has begun to drag.
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    pan->addAction(Base::weakCallback<MapsReportViewController>(
        weak_from_this(), [](MapsReportViewController& screen, UIGestureRecognizer& gesture) {
            screen.willDragMapView(gesture);
        }));
    pan->setDelegate(self<UIGestureRecognizerDelegate>());
    mapView()->addGestureRecognizer(pan);
}

void MapsReportViewController::willDragMapView(UIGestureRecognizer& gesture) {
    // Raised at the start of a drag and not lowered here. Moving the map from code, as
    // updateMapRegion does, does not pass through this recogniser and leaves the flag as it was.
    if (gesture.state() == UIGestureRecognizerState::began) m_isUserDraggedTheMap = true;
}

void MapsReportViewController::configureLocationManager() {
    footerView()->showWaiting(KQLocalizedString("form.maps.gettinglocation"));
    auto& manager = *locationManager();
    // The delegate is set before permission is asked and updates start, so that the first answer
    // already has a receiver.
    manager.setDelegate(self<CoreLocation::CLLocationManagerDelegate>());
    manager.setDistanceFilter(CoreLocation::kCLDistanceFilterNone);
    manager.setDesiredAccuracy(CoreLocation::kCLLocationAccuracyNearestTenMeters);
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    // A one-shot timer, so that the waiting note does not stand forever when no position arrives.
    // It holds the screen weakly, and a screen closed during the wait is not kept alive by it.
    m_locationWait = Foundation::Timer::scheduledTimer(
        locationWaitSeconds, false,
        Base::weakCallback(weakAs<MapsReportViewController>(), [](MapsReportViewController& screen) {
            // Either value makes the fallback needless: with a position the ordinary fetch can be
            // made, and with a data source there is already a report to show.
            if (!screen.m_location && !screen.m_dataSource)
                screen.fetchWithoutLocation("maps.message.locationunknown");
        }));
}

void MapsReportViewController::addSearchAndMyLocationIcon() {
    auto& root = *view();
    auto& box = *holderView();
    root.addSubview(m_holderView);
    // The column and its two lines are made once, while the lines below this block add the views
    // and their constraints on each call.
    if (!m_iconsHolderView) {
        m_iconsHolderView = UIView::make<UIButton>();
        m_iconsHolderView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_iconsHolderView->setBackgroundColor(MapsColorConstants::iconHolderViewBGColor());
        m_iconsHolderView->setClipsToBounds(true);
        m_iconsHolderView->layer().setCornerRadius(8);
        // Between its buttons a finger lands on the column itself, named as the box.
        m_iconsHolderView->setAccessibilityLabel(KQLocalizedString("maps.label.tools"));
        m_horizontalSeparatorView = UIView::make();
        m_horizontalSeparatorView2 = UIView::make();
        for (const auto& line : {m_horizontalSeparatorView, m_horizontalSeparatorView2}) {
            line->setTranslatesAutoresizingMaskIntoConstraints(false);
            line->setBackgroundColor(MapsColorConstants::horizontalSeparatorViewBGColor());
        }
    }
    auto& inner = *m_iconsHolderView;
    box.addSubview(m_iconsHolderView);
    // Top to bottom, with separators at the odd places. The accessors called here also create the
    // three buttons.
    const std::shared_ptr<UIView> column[] = {searchIconView(), m_horizontalSeparatorView, myLocationView(),
                                              m_horizontalSeparatorView2, mapViewTypeBtn()};
    // Each item has to be inside the column before the constraints are activated, since they tie
    // it to the column and to its neighbour.
    for (const auto& item : column) inner.addSubview(item);
    auto constraints = joinedConstraints({
        {box.trailingAnchor().constraintEqualTo(root.safeAreaLayoutGuide()->trailingAnchor(), -10),
         box.topAnchor().constraintEqualTo(mapView()->topAnchor(), 10)},
        sizeEqualToConstant(box, {50, 152}),
        edgesEqual(inner, box),
    });
    // Heights for the first four items. The last has none and is pinned to the bottom instead: the
    // box is 152 high, 50 + 1 + 50 + 1 uses 102, and the remaining 50 go to the map type button.
    // When a height changes or an item is added, the box size and the loop bounds must change with
    // it.
    const CGFloat heights[] = {50, 1, 50, 1};
    const UIView* above = nullptr;
    for (size_t i = 0; i < 5; ++i) {
        auto& item = *column[i];
        constraints.push_back(item.leadingAnchor().constraintEqualTo(inner.leadingAnchor()));
        constraints.push_back(item.trailingAnchor().constraintEqualTo(inner.trailingAnchor()));
        // Each item hangs from the one before it; the first, with nothing above, hangs from the
        // column's top.
        constraints.push_back(
            item.topAnchor().constraintEqualTo(above ? above->bottomAnchor() : inner.topAnchor()));
        if (i < 4) {
            constraints.push_back(item.heightAnchor().constraintEqualToConstant(heights[i]));
        } else {
            constraints.push_back(item.bottomAnchor().constraintEqualTo(inner.bottomAnchor()));
        }
        above = &item;
    }
    NSLayoutConstraint::activate(constraints);
}

void MapsReportViewController::addFooterView() {
    auto& root = *view();
    auto& footer = *footerView();
    root.addSubview(m_footerView);
    // Kept in a member so that updateNavigationBar can later fold the footer away by setting it to
    // 0. If the flag was raised before the footer was built, it starts folded. Since the map's
    // bottom is tied to the footer's top, a height of 0 lets the map reach down to the safe area's
    // edge.
    m_footerHeightConstraint = footer.heightAnchor().constraintEqualToConstant(
        m_isFooterRecordCountHidden ? 0 : MapsViewConstants::footerHeight);
    activateConstraints({
        {m_footerHeightConstraint},
        horizontalEdgesEqual(footer, root),
        {footer.topAnchor().constraintEqualTo(mapView()->bottomAnchor()),
         footer.bottomAnchor().constraintEqualTo(root.safeAreaLayoutGuide()->bottomAnchor())},
    });
}

void MapsReportViewController::addSearchView() {
    auto& root = *view();
    auto& panel = *searchView();
    root.addSubview(m_searchView);
    activateConstraints({
        horizontalEdgesEqual(panel, root),
        verticalEdgesEqual(panel, *root.safeAreaLayoutGuide()),
    });
    // Comes last, once the panel is in the tree, because UIKit gives the keyboard only to a view
    // that is in a window.
    panel.showKeyBoard();
}

void MapsReportViewController::removeSearchView() {
    // The panel leaves the tree but m_searchView keeps it, so the next addSearchView shows the
    // same object. Leaving the tree also drops its constraints to the root view, which is what
    // lets addSearchView activate a new set.
    if (m_searchView) m_searchView->removeFromSuperview();
}

void MapsReportViewController::showMapView() {
    mapView()->setHidden(false);
}

void MapsReportViewController::addRecordListHolder() {
    auto& root = *view();
    auto& sheet = *recordListerHolder();
    // A sheet shown again starts afresh: the holder's earlier constraints go with it.
    sheet.removeFromSuperview();
    root.addSubview(m_recordListerHolder);
    // The 15 is a starting value that makes the sheet almost full height;
    // setInitialRecordListerHeight measures the list in that state and then replaces it. As the
    // sheet's bottom is fixed to the root view, changing this constant both moves and resizes the
    // sheet.
    m_recentListHolderTopConstraint = sheet.topAnchor().constraintEqualTo(root.topAnchor(), 15);
    activateConstraints({
        {m_recentListHolderTopConstraint},
        horizontalEdgesEqual(sheet, root),
        {sheet.bottomAnchor().constraintEqualTo(root.bottomAnchor())},
    });
}

void MapsReportViewController::addBlurView() {
    auto& root = *view();
    auto& dimmed = *blurView();
    dimmed.removeFromSuperview();
    root.addSubview(m_blurView);
    // Tied to the sheet's top edge, so the dimmed area grows and shrinks with every drag without
    // code of its own. The holder must already be in the root view, or the two would have no
    // common ancestor.
    m_blurViewBottomConstraint = dimmed.bottomAnchor().constraintEqualTo(recordListerHolder()->topAnchor());
    activateConstraints({
        {m_blurViewBottomConstraint},
        horizontalEdgesEqual(dimmed, root),
        {dimmed.topAnchor().constraintEqualTo(root.topAnchor())},
    });
}

void MapsReportViewController::addIndicatorView() {
    auto& root = *view();
    auto& handle = *draggingIndicator();
    handle.removeFromSuperview();
    root.addSubview(m_draggingIndicator);
    // The handle is placed by the dimmed area, not the sheet: its lower edge stays 5 points above
    // the sheet's top and follows it.
    activateConstraints({
        {handle.centerXAnchor().constraintEqualTo(blurView()->centerXAnchor())},
        sizeEqualToConstant(handle, {44, 6}),
        {handle.bottomAnchor().constraintEqualTo(blurView()->bottomAnchor(), -5)},
    });
}

// --- The record sheet ---------------------------------------------------------------

void MapsReportViewController::addRecordListView(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    const bool pad = isPadIdiom();
    if (!pad) {
        // The order matters: the dimmed area is tied to the holder, and the handle to the dimmed
        // area. Each needs the one before it in the tree, and the handle, added last, lies above
        // the dimmed area.
        addRecordListHolder();
        addBlurView();
        addIndicatorView();
    }
    // Takes out the former list only when this screen is its parent. On a pad the list is not made
    // a child here, so the test leaves it to whoever presented it.
    if (m_recordLister && m_recordLister->parent().get() == this) {
        m_recordLister->view()->removeFromSuperview();
        m_recordLister->removeFromParent();
    }
    // Every call makes a new list for the given data source; nothing of the previous list, such as
    // its scroll position, carries over.
    m_recordLister = UIViewController::make<MapReportViewController>(UITableViewStyle::grouped, dataSource);
    m_recordLister->setMapReportViewDelegate(self<MapReportViewControllerDelegate>());
    m_recordLister->setBaseReportView(self<BaseReportViewControllerProtocol>());
    if (!pad) {
        addChild(m_recordLister);
        auto list = m_recordLister->view();
        list->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto& sheet = *recordListerHolder();
        sheet.addSubview(list);
        activateConstraints({edgesEqual(*list, sheet)});
        // Made anew for each list because it sits on that list's view, unlike the recognisers of
        // the dimmed area, which last as long as that view.
        m_recordListerPanGesture = std::make_shared<UIPanGestureRecognizer>();
        m_recordListerPanGesture->addAction(Base::weakCallback<MapsReportViewController>(
            weak_from_this(), [](MapsReportViewController& screen, UIGestureRecognizer& gesture) {
                screen.sheetPanned(gesture, true);
            }));
        m_recordListerPanGesture->setDelegate(self<UIGestureRecognizerDelegate>());
        list->addGestureRecognizer(m_recordListerPanGesture);
        // Has to follow the steps above: it measures the cells of a list already laid out in the
        // sheet, and it switches on or off the recogniser just made.
        setInitialRecordListerHeight();
        return;
    }
    m_recordLister->setTitle(dataSource ? dataSource->title() : std::string());
    m_recordLister->navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<MapsReportViewController>(
            weak_from_this(),
            [](MapsReportViewController& screen, UIBarButtonItem&) { screen.iPadDismiss(); })));
    // A popover needs a view to point at. Without a selected view or a presenter the list is built
    // and kept, but this call does not show it.
    if (m_selectedView && m_presenter) m_presenter->showRecordListInPopOver(m_recordLister, m_selectedView);
}

void MapsReportViewController::setInitialRecordListerHeight() {
    if (!m_recordLister || !m_recentListHolderTopConstraint) return;
    // Layout is forced first so that the table has its real size and its visible cells exist. With
    // the sheet still almost full height, those cells cover enough of the screen to tell whether
    // the list fills half of it.
    view()->layoutIfNeeded();
    auto& table = *m_recordLister->tableView();
    table.layoutIfNeeded();
    CGFloat content = 15;
    for (const auto& cell : table.visibleCells()) content += cell->bounds().height();
    if (MapsReportViewHelper::isIphoneX()) content += 20;
    const CGFloat height = view()->bounds().height();
    // On a view 800 high, three cells of 60 give 15 + 180 = 195, or 215 with the extra 20: below
    // 400, so the top goes to 605 or 585 and the sheet just holds its content. Ten such cells give
    // at least 615, so the sheet opens at 400, half the height.
    const bool fits = content < height / 2;
    m_recentListHolderTopConstraint->setConstant(fits ? height - content : height / 2);
    // A sheet that already shows its whole content has nothing to gain from dragging, so both
    // recognisers are off and the handle is hidden. They are switched on again here when a longer
    // list follows.
    if (m_blurViewPanGesture) m_blurViewPanGesture->setEnabled(!fits);
    if (m_recordListerPanGesture) m_recordListerPanGesture->setEnabled(!fits);
    draggingIndicator()->setHidden(fits);
    view()->layoutIfNeeded();
}

void MapsReportViewController::sheetPanned(UIGestureRecognizer& gesture, bool onList) {
    // The cast is unchecked, so this method may be attached to pan recognisers only, as both of
    // its users do.
    auto& pan = static_cast<UIPanGestureRecognizer&>(gesture);
    const CGPoint velocity = pan.velocity(view().get());
    // Mainly sideways movement is ignored, and so is an exact diagonal: (300, 100) returns here,
    // (100, 300) goes on. Zero velocity is let through, so that lifting a finger that has come to
    // rest still reaches the ended case.
    if (std::abs(velocity.x) >= std::abs(velocity.y) && (velocity.x != 0 || velocity.y != 0)) return;
    // Measured in the root view, which stays still; in the sheet's own coordinates the value would
    // shift as the sheet moves under the finger.
    const CGFloat y = pan.location(view().get()).y;
    switch (pan.state()) {
        case UIGestureRecognizerState::began: {
            const CGFloat top =
                m_recentListHolderTopConstraint ? m_recentListHolderTopConstraint->constant() : 0;
            // Remembers how far below the sheet's top the finger took hold, so the sheet does not
            // jump to it. Finger at 450 with the top at 400 gives 50; when the finger reaches 380,
            // the top becomes 330.
            m_diff = y - top;
            // The list may scroll only when the sheet is fully open; lower down, the same drag
            // moves the sheet, and scrolling as well would make both move at once. The exact
            // comparison with 0 works because moveToTop sets exactly that. animateHeight turns
            // scrolling on again.
            if (onList && m_recordLister)
                m_recordLister->tableView()->setScrollEnabled(m_recentListHolderTopConstraint && top == 0);
            break;
        }
        case UIGestureRecognizerState::changed: {
            const CGFloat top = y - m_diff;
            // Positions at or above the upper edge are skipped, so a drag cannot push the sheet
            // off the top; the snap at the end sets exactly 0.
            if (top > 0 && m_recentListHolderTopConstraint) {
                m_recentListHolderTopConstraint->setConstant(top);
                view()->layoutIfNeeded();
            }
            break;
        }
        case UIGestureRecognizerState::ended:
            animateHeight(velocity);
            break;
        default:
            break;
    }
}

// Chooses where a released sheet comes to rest. On a view 800 high, with the top at 250, a speed
// of -300 or 0 opens it fully, 900 takes it to the middle and 2500 sends it down. From 450 it goes
// down whatever the speed, and at exactly 400 it stays.
void MapsReportViewController::animateHeight(CGPoint velocity) {
    if (m_recordLister) m_recordLister->tableView()->setScrollEnabled(true);
    // Finishes any pending layout now, so that the animation that follows covers just the move to
    // the resting place.
    view()->layoutIfNeeded();
    const CGFloat top = m_recentListHolderTopConstraint ? m_recentListHolderTopConstraint->constant() : 0;
    const CGFloat middle = view()->bounds().height() / 2;
    if (top < middle) {
        if (velocity.y <= 0) {
            moveToTop();
        } else if (velocity.y <= 2000) {
            moveToMiddle();
        } else {
            moveToBottom();
        }
    } else if (top > middle) {
        moveToBottom();
    }
}

void MapsReportViewController::moveToTop() {
    if (m_recentListHolderTopConstraint) m_recentListHolderTopConstraint->setConstant(0);
    // Setting the constant moves nothing by itself; the layout pass inside the block is what gets
    // animated. The block holds the root view, not the screen.
    UIView::animate(duration, [root = view()] { root->layoutIfNeeded(); });
}

void MapsReportViewController::moveToMiddle() {
    if (m_recentListHolderTopConstraint)
        m_recentListHolderTopConstraint->setConstant(view()->bounds().height() / 2);
    UIView::animate(duration, [root = view()] { root->layoutIfNeeded(); });
}

void MapsReportViewController::moveToBottom() {
    // Clears the selection on the map along with the sheet. This method itself leaves the views in
    // the tree; on a phone the next addRecordListView takes them out and sets them up afresh.
    deselectFirstAnnotation();
    if (m_recentListHolderTopConstraint)
        m_recentListHolderTopConstraint->setConstant(view()->bounds().height() + 15);
    UIView::animate(duration, [root = view(), dimmed = blurView()] {
        dimmed->layer().setOpacity(0);
        root->layoutIfNeeded();
    });
}

void MapsReportViewController::deselectFirstAnnotation() {
    // Checks the member so that closing a sheet does not build a map. With nothing selected it
    // does nothing.
    if (!m_mapView) return;
    const auto selected = m_mapView->selectedAnnotations();
    if (!selected.empty()) m_mapView->deselectAnnotation(selected.front(), true);
}

void MapsReportViewController::dismissRecordList() {
    if (isPadIdiom()) {
        iPadDismiss();
        return;
    }
    deselectFirstAnnotation();
    // The list stops being a child but m_recordLister keeps it until addRecordListView replaces
    // it. Its view leaves the screen together with the holder. Members are tested here instead of
    // calling accessors, so nothing is created just to be removed.
    if (m_recordLister) m_recordLister->removeFromParent();
    if (m_recordListerHolder) m_recordListerHolder->removeFromSuperview();
    if (m_draggingIndicator) m_draggingIndicator->removeFromSuperview();
    UIView::animate(0.4, 0, 0.7, 0.4, UIViewAnimationOptions::curveEaseOut,
                    [dimmed = blurView()] { dimmed->layer().setOpacity(0); });
    // The dimmed area goes with the sheet, so that it catches no later tap.
    if (m_blurView) m_blurView->removeFromSuperview();
}

void MapsReportViewController::iPadDismiss() {
    deselectFirstAnnotation();
    // The cast gives null both when nothing is presented and when it is not a navigation
    // controller. Together with the popover test this keeps the call from closing some other
    // screen that happens to be presented.
    auto shown = std::dynamic_pointer_cast<UINavigationController>(presentedViewController());
    if (shown && shown->modalPresentationStyle() == UIModalPresentationStyle::popover) shown->dismiss(true);
}

void MapsReportViewController::didChangeOrientation() {
    // The superview test limits this to a phone whose sheet is in the tree, since the holder
    // outlives its removal. A pad's popover is left open.
    if (!isPadIdiom() && m_recordListerHolder && m_recordListerHolder->superview()) dismissRecordList();
}

// --- Navigation bar -----------------------------------------------------------------------

void MapsReportViewController::configureNavigationBar() {
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
    // The component's name, or an empty title without a component, stands in until
    // updateNavigationBar has a report to take the title from.
    const std::string title = m_component ? m_component->displayName() : std::string();
    setTitle(title);
    setNavigationTitle(title, std::string(), dropDownController(), false);
}

void MapsReportViewController::updateNavigationBar(const MapsDatasource& dataSource) {
    const auto& report = dataSource.mapReport;
    std::string title = report.meta.displayName;
    // A chosen custom filter puts its name in place of the report's.
    if (report.queryItems && report.queryItems->selectedCustomFilter)
        title = report.queryItems->selectedCustomFilter->name;
    setTitle(title);
    setNavigationTitle(title, std::string(), dropDownController(), false);

    // The cast gives null for a missing presenter as well as for one of another type. Either way
    // there are no embed properties, and the ordinary bar below is built without the add button.
    auto* presenter = dynamic_cast<MapsPresenter*>(m_presenter.get());
    const OMLKit::EmbedProperties* embed = presenter ? presenter->embedProperties() : nullptr;
    if (embed) {
        const auto& flags = embed->reportEmbedProperties();
        // The flag and the constraint are both needed: the constraint folds a footer already on
        // screen, the flag makes addFooterView start folded if it runs later. Nothing in this
        // method unfolds it again.
        if (!flags.isShown("kq_MobileViewRecCount")) {
            m_isFooterRecordCountHidden = true;
            if (m_footerHeightConstraint) m_footerHeightConstraint->setConstant(0);
        }
        // For an embedded report the buttons are gathered for the page that hosts it, and this
        // screen's own right-hand items are not touched; hence the return at the end of the block.
        std::vector<PageComponentBarButtonItem> items;
        if (flags.isShown("kq_MobileViewHeaderMenu") && presenter) {
            for (const auto& action : presenter->headerActions(std::nullopt)) {
                (void)action;
                items.emplace_back(
                    templateImage(SharedAssets::icAdd),
                    Base::weakCallback<MapsReportViewController>(
                        weak_from_this(), [](MapsReportViewController& screen, PageComponentBarButtonItem&) {
                            screen.addTapped();
                        }));
            }
        }
        if (flags.isShown("kq_MobileViewAutoFilter")) {
            PageComponentBarButtonItem filter(
                templateImage(SharedAssets::icFooterShowHide),
                Base::weakCallback<MapsReportViewController>(
                    weak_from_this(), [](MapsReportViewController& screen, PageComponentBarButtonItem&) {
                        screen.filterTapped();
                    }));
            filter.badge = dataSource.filterBadgeCount();
            items.push_back(std::move(filter));
        }
        // The host is held weakly and may be gone by now, in which case the gathered buttons are
        // dropped.
        auto page = m_componentUIDelegate.lock();
        if (!page) return;
        page->updateRightBarButtons(std::move(items));
        if (flags.isShown("kq_MobileViewTitle"))
            page->updateTitleItem(PageComponentTitleItem{title, std::nullopt, false, {}});
        return;
    }
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    if (presenter && !presenter->headerActions(std::nullopt).empty()) {
        auto add = UIBarButtonItem::withImage(
            templateImage(SharedAssets::icAdd), UIBarButtonItemStyle::plain,
            Base::weakCallback<MapsReportViewController>(
                weak_from_this(),
                [](MapsReportViewController& screen, UIBarButtonItem&) { screen.addTapped(); }));
        add->setAccessibilityIdentifier("maps.add");
        add->setAccessibilityLabel(KQLocalizedString("report.label.add"));
        items.push_back(add);
    }
    // The ordinary bar offers the filter only for a report that has filters, whereas the embedded
    // one above goes by its flag.
    if (report.baseReport && !report.baseReport->filters.empty()) {
        auto filter = makeBadgeBarButton(templateImage(SharedAssets::icFooterShowHide),
                                         dataSource.filterBadgeCount(), {30, 30});
        filter.button->addTarget(std::static_pointer_cast<MapsReportViewController>(sharedController()),
                                 &MapsReportViewController::filterTapped, UIControlEvents::touchUpInside);
        filter.item->setAccessibilityIdentifier("maps.filter");
        filter.button->setAccessibilityLabel(KQLocalizedString("recordlisting.label.filter"));
        items.push_back(filter.item);
    }
    // Replaces the whole set, so an empty list also clears buttons left from an earlier report.
    navigationItem().setRightBarButtonItems(items);
}

// --- The title's custom filters -----------------------------------------------------------

void MapsReportViewController::toolbarTitleViewTapped() {
    showToolbarActionSheet(dropDownController());
}

// --- Actions ----------------------------------------------------------------------------------

void MapsReportViewController::footerFetch() {
    // In ShowRecord mode a tap on the footer fetches nothing.
    if (!m_presenter || footerView()->footerMode() == MapFooter::MapFooterType::ShowRecord) return;
    // The person has done what the note on a missing position asked.
    m_locationNote.reset();
    // Must come before the fetch: m_radius otherwise still describes the map as it was when last
    // measured. The search is centred on the middle of the visible map, not on the person's
    // position.
    updateVisibleRadius();
    const auto centre = mapView()->centerCoordinate();
    m_presenter->onViewRefresh(RIRavaRodidirov::Reports::Location{centre.latitude, centre.longitude},
                               m_radius);
}

void MapsReportViewController::addTapped() {
    // As in the handlers after it, a tap does nothing while no presenter is set.
    if (m_presenter) m_presenter->showLiveForm();
}

void MapsReportViewController::filterTapped() {
    if (m_presenter) m_presenter->onFilterTap();
}

void MapsReportViewController::searchTapped() {
    if (m_presenter) m_presenter->onSearchTap();
}

void MapsReportViewController::currentLocationTapped() {
    if (m_presenter) m_presenter->currentLocationTapped();
}

void MapsReportViewController::mapViewTypeTapped() {
    if (m_presenter) m_presenter->showMapViewType(mapViewTypeBtn());
}

// --- Region ------------------------------------------------------------------------------------

double MapsReportViewController::radiusInMeters() const {
    // Every unit other than Mile counts as kilometres: a radius of 5 gives 8046.7 metres in miles
    // and 5000 otherwise.
    return m_radius * (m_unit == MapDistanceUnit::Mile ? 1609.34 : 1000.0);
}

double MapsReportViewController::convertCLLocationDistanceToComponentUnit(
    double radiusInCLLocationDistance) const {
    // The way back from metres: 5000 gives 5 kilometres or about 3.107 miles. The two mile factors
    // are rounded separately, so a value taken there and back may differ slightly.
    return radiusInCLLocationDistance * (m_unit == MapDistanceUnit::Mile ? 0.00062137119 : 0.001);
}

void MapsReportViewController::updateVisibleRadius() {
    auto& map = *mapView();
    const auto centre = map.centerCoordinate();
    // Layout is settled before the frame is read, because the width and the conversion from point
    // to coordinate depend on the map's current size.
    map.layoutIfNeeded();
    view()->layoutIfNeeded();
    // The middle of the map's top edge. Its distance from the centre is the radius, so the circle
    // spans the visible height, and on a map taller than it is wide it reaches past the sides. An
    // edge 3000 metres away gives 3 kilometres or about 1.864 miles.
    const auto edge = map.convertToCoordinate({map.frame().width() / 2, 0}, &map);
    const double metres = CoreLocation::CLLocation(centre.latitude, centre.longitude)
                              .distance(CoreLocation::CLLocation(edge.latitude, edge.longitude));
    m_radius = convertCLLocationDistanceToComponentUnit(metres);
}

void MapsReportViewController::updateMapRegion(const CoreLocation::CLLocation& location, double mapRadius) {
    const double limit = locationManager()->maximumRegionMonitoringDistance();
    // The value is in metres and becomes the full height and width of the region, so 4000 reaches
    // about 2000 each way from the location. Larger values are cut to the location manager's
    // limit.
    const double distance = std::min(mapRadius, limit);
    const auto region = MapKit::MKCoordinateRegionMakeWithDistance(location.coordinate(), distance, distance);
    auto& map = *mapView();
    // The region asked for is square; regionThatFits adjusts it to the shape of the map view, so
    // one side may show more than was asked.
    map.setRegion(map.regionThatFits(region), true);
}

// --- The record list's hosts ----------------------------------------------------------------------

void MapsReportViewController::didInteract(const ReportInteraction& interaction) {
    if (m_presenter) m_presenter->didInteract(interaction);
}

void MapsReportViewController::performRecordAction(const ReportAction& action,
                                                   const RIRavaRodidirov::Reports::Record& record) {
    if (m_presenter) m_presenter->didPerformRecordAction(action, record);
}

void MapsReportViewController::updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>&) {
    // The filter's badge follows the next answer's data source.
}

void MapsReportViewController::showActionLoading(const std::optional<std::string>&) {
    // The text passed in is not used; the loader is shown without it.
    showActionLoader();
}

}  // namespace plexora
