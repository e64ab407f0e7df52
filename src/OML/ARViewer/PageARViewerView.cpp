/*
 * Shows an AR viewer inside a page: it loads the sets named by the markup and places one
 * ARHolderView in its container. configure() leads to fetchARAssets(), which follows either the
 * direct-input or the marker path; both end in place(). While loading, the container is hidden
 * behind a spinner, and a failed fetch puts a red message into it. Viewers on a page coordinate by
 * notification: the one whose camera is enabled posts its identifier, and those with another
 * identifier switch off. The page is looked up anew at each step, since it may be gone by then.
 */
#include "OML/ARViewer/PageARViewerView.h"

#include "Alert/MediaPermissions.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/PageConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"
#include "Utilities/ZipArchiveExtractor.h"

#include "Base/WeakCallback.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <charconv>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

const Foundation::Notification::Name& activeARViewName() {
    static const Foundation::Notification::Name name(PageARViewerView::activeARViewNotification);
    return name;
}

const Foundation::Notification::Name& orientationName() {
    static const Foundation::Notification::Name name("UIDeviceOrientationDidChangeNotification");
    return name;
}

// The identifier text as a decimal integer; 0 when it is none.
std::string directInputModelId(const std::optional<std::string>& text) {
    long value = 0;
    if (text && !text->empty()) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be a number: "42" stays "42" and "007" becomes "7", but "12a" stops
        // at the "a" and gives "0" rather than "12". A value too large for long also gives "0".
        if (error != std::errc() || end != text->data() + text->size()) value = 0;
    }
    return std::to_string(value);
}

// Builds the model from the markup alone, with absent texts and markers becoming empty. Details
// are set only when the markup gives a camera position, so a missing position stays distinct from
// one at the origin.
RR::ARModel directInputARModel(const OMLKit::DirectInputModel& input) {
    RR::ARModel model;
    model.id = directInputModelId(input.identifier);
    model.name = input.name.value_or("");
    model.fileURL = input.modelPath.value_or("");
    model.thumbnailFilePath = input.thumbnailFilePath.value_or("");
    model.markerFilePaths = input.markerFilePaths.value_or(std::vector<std::string>{});
    if (input.cameraPosition) {
        model.details = RR::ARModelDetails{
            "", RR::ARPosition{input.cameraPosition->x, input.cameraPosition->y, input.cameraPosition->z}};
    }
    return model;
}

}  // namespace

PageARViewerView::PageARViewerView(OMLKit::PageARViewer model, std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_arViewerModel(std::move(model)) {}

PageARViewerView::~PageARViewerView() {
    // Removes by plain identity, because a shared pointer to this object can no longer be obtained
    // during destruction.
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
}

// An empty markup ID counts as missing. This value is both what the viewer posts when its camera
// starts and what it compares incoming identifiers with, so it has to be distinct among the
// viewers of a page.
std::string PageARViewerView::identifier() const {
    return m_arViewerModel.markupId && !m_arViewerModel.markupId->empty() ? *m_arViewerModel.markupId
                                                                          : m_arViewerModel.componentId;
}

// Made on first use and then kept, so the loader, the label and the holder all work on the same
// view whichever asks first.
const std::shared_ptr<UIKit::UIView>& PageARViewerView::containerView() {
    if (!m_containerView) {
        m_containerView = UIKit::UIView::make();
        m_containerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_containerView;
}

// Carries no text until a fetch fails, so it can sit in the container from the start without
// showing.
const std::shared_ptr<UIKit::UILabel>& PageARViewerView::failureLabel() {
    if (!m_failureLabel) {
        m_failureLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_failureLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_failureLabel->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::regular));
        m_failureLabel->setTextColor(hexString("#FF0000", 1));
    }
    return m_failureLabel;
}

void PageARViewerView::configure() {
    PageParentView::configure();
    fetchARAssets();
}

// The minimum is a floor for both kinds of height. An automatic height is a share of the window's
// height, or just the minimum while there is no key window; a fixed one from the markup is raised
// if too small, so 120 with a minimum of 200 would give 200.
UIKit::CGFloat PageARViewerView::getHeight() const {
    const UIKit::CGFloat minimum = PageConstants::defaultMinimumARViewerHeight();
    if (m_arViewerModel.automaticHeight) {
        const auto* window = UIKit::UIApplication::shared().keyWindow();
        if (!window) return minimum;
        return std::max(minimum,
                        window->bounds().height() * PageConstants::defaultARViewHeightMultiplicationFactor());
    }
    if (!m_arViewerModel.height) return minimum;
    return std::max(minimum, UIKit::CGFloat(*m_arViewerModel.height));
}

void PageARViewerView::configureViews() {
    const auto& container = containerView();
    addSubview(container);
    fillSuperView(*container);
    const auto& label = failureLabel();
    container->addSubview(label);
    // The label is centred and its edges may only lie inside the container, so a long message
    // cannot run past it. Both views must already be in one hierarchy when the constraints are
    // activated, hence the addSubview calls first.
    activateConstraints({
        centersEqual(*label, *container),
        {label->topAnchor().constraintGreaterThanOrEqualTo(container->topAnchor()),
         label->leadingAnchor().constraintGreaterThanOrEqualTo(container->leadingAnchor()),
         label->bottomAnchor().constraintLessThanOrEqualTo(container->bottomAnchor()),
         label->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor())},
    });
}

void PageARViewerView::configureObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // fetchARAssets() runs again on every update action. Removing both observations before adding
    // them keeps one of each; otherwise a single notification would be handled several times.
    center.removeObserver(Foundation::ObjectIdentity(this), activeARViewName());
    center.removeObserver(Foundation::ObjectIdentity(this), orientationName());
    // Needs the view to be owned by a shared pointer already, so this cannot be called from the
    // constructor.
    auto self = std::static_pointer_cast<PageARViewerView>(sharedView());
    center.addObserver(self, activeARViewName(), nullptr, &PageARViewerView::observe);
    center.addObserver(self, orientationName(), nullptr, &PageARViewerView::rotated);
}

void PageARViewerView::rotated(const Foundation::Notification&) {
    // An automatic height depends on the window's height, which changes with rotation. The
    // existing constraint is adjusted in place; before the first fetch there is none and nothing
    // needs doing.
    if (m_heightConstraint) m_heightConstraint->setConstant(getHeight());
}

void PageARViewerView::fetchARAssets() {
    // The base configure() dropped the observations: take them again.
    configureObserver();
    configureRelationshipObserver();
    configureViews();
    // On a repeated fetch the old height must be switched off first, or two fixed heights would
    // conflict.
    if (m_heightConstraint) m_heightConstraint->setActive(false);
    m_heightConstraint = heightAnchor().constraintEqualToConstant(getHeight());
    m_heightConstraint->setActive(true);
    setBackgroundColor(ColorConstants::secondaryBackground());
    // Has to come before the fetch, whose completion takes the loader down again.
    showLoader();
    const bool hasSets = m_arViewerModel.arSetIds && !m_arViewerModel.arSetIds->empty();
    if (!m_arViewerModel.directInput) {
        // Without sets a marker viewer has nothing to show: its loader keeps turning.
        if (hasSets) fetchSets(false);
        return;
    }
    // Direct input names its model in the markup, so without sets there is nothing to wait for and
    // the viewer is built at once.
    if (!hasSets) {
        hideLoader();
        return configureARViewForDirectInput();
    }
    fetchSets(true);
}

// Callers must have checked that arSetIds is present, since it is dereferenced here. The flag is
// captured so that the completion knows which of the two viewers to build. The callback refers to
// the view weakly, so a pending request does not keep it alive.
void PageARViewerView::fetchSets(bool directInput) {
    auto page = pageDelegate();
    auto data = page ? page->arViewerData() : nullptr;
    if (!data) return;
    data->getARSetDetails(
        *m_arViewerModel.arSetIds,
        Base::weakCallback<PageARViewerView>(
            std::weak_ptr<UIKit::UIView>(sharedView()),
            [directInput](PageARViewerView& self, RR::Result<std::vector<RR::ARSet>> result) {
                // The failure path takes down the loader itself and leaves previously fetched sets
                // as they were.
                if (!result) return self.configureARViewForAPIFailure();
                self.hideLoader();
                // Stored before either configure method runs, because both read the sets from this
                // member, as does the later marker download.
                self.m_marketInputSetDetailsArray = std::move(result).value();
                if (directInput) return self.configureARViewForDirectInput();
                self.configureARViewForMarkerInput();
            }));
}

void PageARViewerView::removeHolder() {
    // Called before each new placement, so there is at most one holder; with none yet it does
    // nothing. The holder is disabled while still in the view tree, then emptied from its last
    // subview down, detached and released.
    if (!m_arHolderView) return;
    m_arHolderView->disable();
    while (!m_arHolderView->subviews().empty()) m_arHolderView->subviews().back()->removeFromSuperview();
    m_arHolderView->removeFromSuperview();
    m_arHolderView.reset();
}

void PageARViewerView::place(std::shared_ptr<ARHolderView> holder) {
    const auto& container = containerView();
    holder->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The holder needs a superview before it can be pinned to one. The explicit frame gives it the
    // container's present size straight away, without waiting for a layout pass. The member is
    // assigned last, as the move empties the parameter.
    container->addSubview(holder);
    fillSuperView(*holder);
    holder->setFrame({{0, 0}, container->bounds().size});
    m_arHolderView = std::move(holder);
}

// This view takes both delegate roles, for the controller and for the holder. Whether the camera
// starts by itself is left to the caller, as the two paths differ in that.
ARHolderView::Settings PageARViewerView::readOnlySettings(std::shared_ptr<UIKit::UIViewController> parent) {
    auto self = sharedAs<PageARViewerView>();
    ARHolderView::Settings settings;
    settings.viewMode = ARViewMode::read;
    settings.delegate = std::static_pointer_cast<ARViewControllerDelegate>(self);
    settings.holderDelegate = std::static_pointer_cast<ARHolderViewDelegate>(self);
    settings.embeddedViewController = std::move(parent);
    return settings;
}

void PageARViewerView::configureARViewForDirectInput() {
    auto page = pageDelegate();
    auto parent = page ? page->parentController() : nullptr;
    // Checked before removeHolder(), so an existing viewer stays in place when there is no parent
    // controller to embed a new one in.
    if (!parent || !m_arViewerModel.directInput) return;
    removeHolder();
    auto settings = readOnlySettings(std::move(parent));
    // Direct input starts enabled regardless of which viewer the page names for activation. The
    // fetched sets are passed along, or an empty list when the markup named none.
    settings.shouldBeEnabledByDefault = true;
    place(UIKit::UIView::make<ARHolderView>(directInputARModel(*m_arViewerModel.directInput),
                                            m_marketInputSetDetailsArray.value_or(std::vector<RR::ARSet>{}),
                                            settings));
}

void PageARViewerView::configureARViewForMarkerInput() {
    auto page = pageDelegate();
    auto parent = page ? page->parentController() : nullptr;
    // A parent can only have come from a page, so passing this check also makes the later use of
    // page valid.
    if (!m_marketInputSetDetailsArray || !parent) return;
    removeHolder();
    auto settings = readOnlySettings(std::move(parent));
    // Only the page's viewer to activate opens its camera without a tap.
    settings.shouldBeEnabledByDefault = page->idOfARViewerToActivate() == identifier();
    place(UIKit::UIView::make<ARHolderView>(*m_marketInputSetDetailsArray, settings));
}

void PageARViewerView::configureARViewForAPIFailure() {
    // The label lives inside the container that showLoader() hid, so the container must be shown
    // again for the message to be seen.
    hideLoader();
    failureLabel()->setText(KQLocalizedString("ar.viewer.unabletoload"));
}

void PageARViewerView::showLoader() {
    containerView()->setHidden(true);
    activityIndicator().startAnimating();
}

void PageARViewerView::hideLoader() {
    containerView()->setHidden(false);
    activityIndicator().stopAnimating();
}

// Only replaces the model; the caller has to fetch again to show it. A node that does not parse,
// or parses to another kind of element, leaves the current model in force.
void PageARViewerView::update(const OMLKit::XMLNode& node) {
    const auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (const auto* viewer = parsed ? std::get_if<OMLKit::PageARViewer>(&*parsed) : nullptr)
        m_arViewerModel = *viewer;
}

void PageARViewerView::observe(const Foundation::Notification& notification) {
    // Two kinds of object arrive under this one name. A string is the identifier of the viewer
    // that became active: a match enables this viewer, any other disables it. Otherwise it may be
    // a page action; further types are ignored.
    if (const auto active = notification.object.as<std::string>()) {
        if (*active == identifier()) return activateArView();
        return deactivateArView();
    }
    const auto action = notification.object.as<PageNotificationActionType>();
    if (!action) return;
    switch (action->kind) {
        case PageNotificationActionType::Kind::showLoader:
            return showLoader();
        case PageNotificationActionType::Kind::hideLoader:
            return hideLoader();
        case PageNotificationActionType::Kind::update:
            // Without a node the current model is kept, and the update amounts to a reload.
            if (action->node) update(*action->node);
            return fetchARAssets();
    }
}

void PageARViewerView::activateArView() {
    // While the sets are still loading there is no holder, and the request is dropped.
    if (m_arHolderView) m_arHolderView->enable();
}

void PageARViewerView::deactivateArView() {
    if (m_arHolderView) m_arHolderView->disable();
}

void PageARViewerView::enabledCamera(ARHolderView&) {
    auto page = pageDelegate();
    if (!page) return;
    // Reaches every observing viewer, this one included. If "ar1" posts, "ar1" finds its own
    // identifier and stays enabled, while "ar2" sees a foreign one and disables its camera.
    Foundation::NotificationCenter::defaultCenter().post(
        activeARViewName(), Foundation::AnyObject(std::make_shared<std::string>(identifier())));
}

void PageARViewerView::arViewControllerDownloadAssetForModel(ARViewController&, const RR::ARModel& model,
                                                             DataCompletion completion) {
    auto page = pageDelegate();
    auto data = page ? page->arViewerData() : nullptr;
    if (!data) return;
    // The second argument is the file URL from the markup, which only direct input has; a model
    // from a set passes an empty string. This view acts as the cacher's delegate for the download.
    data->getARModelAssets(
        model.modelPath(),
        m_arViewerModel.directInput ? m_arViewerModel.directInput->modelFileURL.value_or("") : "",
        std::static_pointer_cast<RR::ARCacherDelegate>(
            std::static_pointer_cast<PageARViewerView>(sharedView())),
        [completion](RR::Result<Foundation::Data> result) {
            if (completion) completion(std::move(result));
        });
}

void PageARViewerView::arViewControllerDownloadMarkers(ARViewController&, MarkersCompletion completion) {
    auto page = pageDelegate();
    // Asks for the fetched sets as well as their IDs, since both are dereferenced further down.
    // When either or the page is missing, the requester gets a form error through its completion.
    const bool hasSets = m_arViewerModel.arSetIds && m_marketInputSetDetailsArray;
    if (!page || !hasSets) {
        if (completion) {
            completion(Base::makeUnexpected(
                Base::makeError<RR::PlexoraError::FormError>(RR::PlexoraError::FormError::Case::submitFailed,
                                                             KQLocalizedString("commonerror.erroroccured"))));
        }
        return;
    }
    auto data = page->arViewerData();
    if (!data) return;
    data->getARMarkerDetails(*m_arViewerModel.arSetIds, *m_marketInputSetDetailsArray,
                             std::static_pointer_cast<RR::ARCacherDelegate>(
                                 std::static_pointer_cast<PageARViewerView>(sharedView())),
                             [completion](RR::Result<std::map<std::string, Foundation::Data>> result) {
                                 if (completion) completion(std::move(result));
                             });
}

void PageARViewerView::arViewControllerDetailsForModel(ARViewController&, const RR::ARModel& model,
                                                       DetailsCompletion completion) {
    // A page's model carries no saved tags: only the camera its markup or its set gives.
    if (completion) completion(ARModelTagsAndDetails{{}, model.details});
}

Base::Expected<Base::Unit, Base::Error> PageARViewerView::unzipFile(
    const std::string& archive, const std::string& destination, bool overwrite,
    const std::optional<std::string>& password) {
    // Passes everything through unchanged, so an extraction error reaches the caller as the
    // extractor reported it.
    return ZipArchiveExtractor::unzip(archive, destination, overwrite, password);
}

}  // namespace plexora
