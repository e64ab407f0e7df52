/*
 * Holds the state of one AR viewer (model, scene, visual, tracking mode, marker images) and
 * derives the header, the footer and the child screen from it. Control starts in initiate, which
 * lays out the container and calls fetchInitially; data comes back through the host delegate as
 * promises, is stored in the fields, and the reload methods then redraw from them. Taps, segment
 * changes and updateModel follow the same pattern, so fields have to be set before a reload method
 * is called. The object must be owned by a shared_ptr and have its view controller set before
 * initiate runs.
 */
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"

#include "Alert/MediaPermissions.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARImageValidator.h"
#include "Form/AugmentedReality/ARView/ARMarkerTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARObjectViewController.h"
#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARSceneParser.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewHeaderManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARViewButton.h"
#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "ToolBar/CustomToolBarView.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Services.h"

#include "ARKit/ARAnchor.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using Promises::Promise;
using SceneKit::SCNNode;
using SceneKit::SCNScene;

// The two results of one load, kept together so that the scene and its tags reach fetchInitially
// in a single step.
struct ARViewDataSource::LoadedModel {
    std::shared_ptr<SCNScene> scene;
    ARModelTagsAndDetails details;
};

namespace {

// No host or no viewer to ask with.
Base::Error requestError() {
    // Also used when the downloaded data yields no scene, and when the data source has gone before
    // the tags could be asked for.
    return Base::makeError<RR::PlexoraError::CommonError>(RR::PlexoraError::CommonError::Case::request, 0,
                                                          std::string("The AR viewer has no host to ask."));
}

// Marker images are printed 20 cm wide.
constexpr UIKit::CGFloat kMarkerPhysicalWidth = 0.2;

}  // namespace

// Wiring that needs a pointer to this object waits for initiate, because weak_from_this is still
// empty inside a constructor.
ARViewDataSource::ARViewDataSource(std::vector<RR::ARSet> sets, std::optional<RR::ARModel> model,
                                   ARViewMode viewMode, bool shouldAnnotate)
    : m_sets(std::move(sets)),
      m_viewMode(viewMode),
      m_model(std::move(model)),
      m_shouldAnnotate(shouldAnnotate),
      m_containerGuide(std::make_shared<UIKit::UILayoutGuide>()),
      m_headerManager(std::make_shared<ARViewHeaderManager>()),
      m_footerManager(std::make_shared<ARViewFooterManager>()),
      m_tagManager(std::make_shared<ARViewTagManager>()) {
    // The visual becomes the camera picture here but m_tracking stays at plane, so the first
    // reloadVisual finds neither a session nor a node and shows no child until the marker images
    // have arrived. With a model the viewer starts on the object, whether or not there are
    // markers.
    if (!m_model && !markerUrlStrings(m_sets).empty()) m_visual = ARVisual::ar;
}

ARViewDataSource::~ARViewDataSource() = default;

// Without a view controller this returns at once, and nothing is built or loaded.
void ARViewDataSource::initiate() {
    auto controller = viewController();
    if (!controller) return;
    auto self = weak_from_this();
    // The footer comes before the guide because the guide's bottom edge is tied to the footer's
    // tool bar.
    m_footerManager->configure(self, controller);
    auto& view = *controller->view();
    // The guide has to belong to the view before the constraints are activated, since Auto Layout
    // needs a common ancestor. addChild later pins the child screens to this guide.
    view.addLayoutGuide(m_containerGuide);
    UIKit::NSLayoutConstraint::activate({
        m_containerGuide->leadingAnchor().constraintEqualTo(view.leadingAnchor()),
        m_containerGuide->trailingAnchor().constraintEqualTo(view.trailingAnchor()),
        m_containerGuide->topAnchor().constraintEqualTo(view.topAnchor()),
        m_containerGuide->bottomAnchor().constraintEqualTo(m_footerManager->toolBarView().topAnchor()),
    });
    m_headerManager->configure(self, controller);
    m_tagManager->setViewController(controller);
    m_tagManager->setDataSource(self);
    fetchInitially();
    // These three calls draw what is known before loading ends. With a model still on its way, the
    // footer has just its title and the header has close, expand or collapse, plus done in write
    // mode.
    reloadNavigationButtons();
    reloadFooterButtons();
    reloadVisual();
}

void ARViewDataSource::showLoader() {
    if (auto controller = viewController())
        controller->showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

void ARViewDataSource::hideLoader() {
    if (auto controller = viewController()) controller->hideContentLoader();
}

// A resource of the device that cannot be used (a data folder that cannot be
// written to) says its reason; any other failure stays unsaid.
void ARViewDataSource::showFailure(const Base::Error& error) {
    if (auto controller = viewController())
        controller->showContentMessage(
            configuration(error).message.value_or(KQLocalizedString("commonerror.erroroccured")));
}

// There are two ways to start. With a model, its file and tags load first and the marker images
// follow quietly; without one, the marker images are the main load and the viewer goes to
// scanning. With neither a model nor marker paths, nothing is requested and no loader appears.
void ARViewDataSource::fetchInitially() {
    std::weak_ptr<ARViewDataSource> weak = weak_from_this();
    if (m_model) {
        showLoader();
        fetchAssetWithAnnotation(*m_model)
            .done(Base::weakCallback(weak,
                                     [weak](ARViewDataSource& self, LoadedModel loaded) {
                                         self.m_scene = loaded.scene;
                                         // An SCNNode has one parent at a time, so the camera
                                         // sessions get a clone while the object viewer keeps the
                                         // scene with its own root.
                                         self.m_sceneNode = loaded.scene->rootNode()->clone();
                                         if (self.m_model)
                                             self.m_model->details = loaded.details.modelDetails;
                                         self.m_tagManager->set(loaded.details.tags);
                                         self.reloadNavigationButtons();
                                         self.reloadFooterButtons();
                                         self.reloadVisual();
                                         // The marker load is not returned to the outer chain, so
                                         // the loader goes away without waiting for the images.
                                         // The scan button depends on them, which is why the
                                         // header is redrawn when they arrive.
                                         if (markerUrlStrings(self.m_sets).empty()) return;
                                         // A failure here only means there is nothing to scan for.
                                         self.fetchMarkers()
                                             .done(Base::weakCallback(
                                                 weak,
                                                 [](ARViewDataSource& again, ARReferenceImages images) {
                                                     again.m_trackingImages = std::move(images);
                                                     again.reloadNavigationButtons();
                                                 }))
                                             .catch_([](const Base::Error&) {});
                                     }))
            .catch_(Base::weakCallback(
                weak, [](ARViewDataSource& self, const Base::Error& error) { self.showFailure(error); }))
            .finally(Base::weakCallback(weak, [](ARViewDataSource& self) { self.hideLoader(); }));
        return;
    }
    if (markerUrlStrings(m_sets).empty()) return;
    showLoader();
    fetchMarkers()
        .done(Base::weakCallback(weak,
                                 [](ARViewDataSource& self, ARReferenceImages images) {
                                     self.m_trackingImages = std::move(images);
                                     self.m_visual = ARVisual::ar;
                                     // Tracking turns to marker only now, which lets the
                                     // reloadVisual below create the marker session.
                                     self.m_tracking = ARTracking::marker;
                                     self.reloadNavigationButtons();
                                     self.reloadFooterButtons();
                                     self.reloadVisual();
                                 }))
        .catch_(Base::weakCallback(
            weak, [](ARViewDataSource& self, const Base::Error& error) { self.showFailure(error); }))
        .finally(Base::weakCallback(weak, [](ARViewDataSource& self) { self.hideLoader(); }));
}

// Asks for the tags only after the file has been downloaded and parsed; a failure of either step
// rejects the whole. The inner callback holds the scene until the tags arrive.
Promise<ARViewDataSource::LoadedModel> ARViewDataSource::fetchAssetWithAnnotation(RR::ARModel model) {
    std::weak_ptr<ARViewDataSource> weak = weak_from_this();
    return fetchAsset(model).then([weak, model](std::shared_ptr<SCNScene> scene) -> Promise<LoadedModel> {
        auto self = weak.lock();
        if (!self) return Promise<LoadedModel>::error(requestError());
        return self->fetchAnnotation(model).then([scene](ARModelTagsAndDetails details) {
            return LoadedModel{scene, std::move(details)};
        });
    });
}

// Wraps the host's callback in a promise. It rejects when the host or the view controller is gone,
// when the download fails and when parsing gives no scene, so a fulfilled promise carries a
// non-null scene and callers use rootNode without a check.
Promise<std::shared_ptr<SCNScene>> ARViewDataSource::fetchAsset(RR::ARModel model) {
    auto self = shared_from_this();
    return Promise<std::shared_ptr<SCNScene>>(
        [self, model](Promises::Resolver<std::shared_ptr<SCNScene>> resolver) {
            auto delegate = self->viewDelegate();
            auto controller = self->viewController();
            if (!delegate || !controller) return resolver.reject(requestError());
            delegate->arViewControllerDownloadAssetForModel(
                *controller, model, [self, resolver, model](RR::Result<Foundation::Data> result) {
                    if (!result) return resolver.reject(result.error());
                    auto scene = ARSceneParser().parse(result.value(), model);
                    if (!scene) return resolver.reject(requestError());
                    resolver.fulfill(std::move(scene));
                });
        });
}

// Passes the host's answer on unchanged. During the first load a failure here also keeps the model
// off the screen, even though its file has already been parsed.
Promise<ARModelTagsAndDetails> ARViewDataSource::fetchAnnotation(RR::ARModel model) {
    auto self = shared_from_this();
    return Promise<ARModelTagsAndDetails>([self, model](Promises::Resolver<ARModelTagsAndDetails> resolver) {
        auto delegate = self->viewDelegate();
        auto controller = self->viewController();
        if (!delegate || !controller) return resolver.reject(requestError());
        delegate->arViewControllerDetailsForModel(*controller, model,
                                                  [resolver](RR::Result<ARModelTagsAndDetails> result) {
                                                      if (!result) return resolver.reject(result.error());
                                                      resolver.fulfill(std::move(result).value());
                                                  });
    });
}

// Downloads the marker files, decodes them into reference images and hands those to a validator.
// The promise is settled from the validator's callback, not when the download ends.
Promise<ARReferenceImages> ARViewDataSource::fetchMarkers() {
    auto self = shared_from_this();
    return Promise<ARReferenceImages>([self](Promises::Resolver<ARReferenceImages> resolver) {
        auto delegate = self->viewDelegate();
        auto controller = self->viewController();
        if (!delegate || !controller) return resolver.reject(requestError());
        delegate->arViewControllerDownloadMarkers(
            *controller, [self, resolver](RR::Result<std::map<std::string, Foundation::Data>> result) {
                if (!result) return resolver.reject(result.error());
                ARReferenceImages images;
                for (const auto& [name, data] : result.value()) {
                    auto image = UIKit::imageWithData(data);
                    // Data that does not decode is left out and the rest go on. If nothing
                    // decodes, the validator receives an empty list.
                    if (!image) continue;
                    auto reference = std::make_shared<ARKit::ARReferenceImage>(
                        image, ARKit::CGImagePropertyOrientation::up, kMarkerPhysicalWidth);
                    // ARKit hands the reference image back with a detected anchor, so the name
                    // leads from the anchor to the marker's entry in the map.
                    reference->name = name;
                    images.push_back(std::move(reference));
                }
                // The validator is owned by this object and is given the callback, so a strong
                // pointer in that callback could tie the two together in a cycle.
                std::weak_ptr<ARViewDataSource> weak = self;
                self->m_validator = std::make_shared<ARImageValidator>(
                    std::move(images), [weak, resolver](RR::Result<ARReferenceImages> validated) {
                        if (auto again = weak.lock()) again->m_validator = nullptr;
                        if (!validated) return resolver.reject(validated.error());
                        resolver.fulfill(std::move(validated).value());
                    });
                // Validation starts in a later turn of the main queue, outside the host's
                // callback.
                Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](ARViewDataSource& again) {
                    if (!again.m_validator) return;
                    // The validator's callback clears m_validator, possibly while validate is
                    // still running; this copy keeps the validator alive until the call returns.
                    auto validator = again.m_validator;
                    validator->validate();
                }));
            });
    });
}

// Rebuilds the whole list from the state and sorts it by enum value, so the order of the pushes
// does not matter. For example, an embedded viewer that is not expanded, in write mode, with a
// loaded model and marker images, pushes expand (3), scan (2), viewSegment (1) and done (5); the
// header receives viewSegment, scan, expand, done.
void ARViewDataSource::reloadNavigationButtons() {
    using B = ARViewNavigationButton;
    std::vector<B> buttons;
    auto controller = viewController();
    if (!controller || !controller->animator().embeddedView())
        buttons.push_back(B::close);
    else
        buttons.push_back(controller->animator().expanded() ? B::collapse : B::expand);
    // Scanning leads from a loaded model back to the search for markers, so the button is absent
    // while no model is set.
    if (!m_trackingImages.empty() && !markerUrlStrings(m_sets).empty() && m_model && m_scene)
        buttons.push_back(B::scan);
    if (m_model && m_scene) buttons.push_back(B::viewSegment);
    if (m_viewMode == ARViewMode::write) buttons.push_back(B::done);
    std::sort(buttons.begin(), buttons.end());
    m_headerManager->setNavigationButtons(std::move(buttons));
}

// The list goes on in the order of the pushes, without the sort used for the header. Once the
// scene exists, write mode gives title, help, reset, undo, redo for the object visual, and the
// same without reset in the camera picture.
void ARViewDataSource::reloadFooterButtons() {
    using B = ARViewFooterButton;
    std::vector<B> buttons;
    if (m_model) {
        buttons.push_back(B::title);
        if (m_scene) {
            buttons.push_back(B::help);
            if (m_visual == ARVisual::object) buttons.push_back(B::reset);
            if (m_viewMode == ARViewMode::write) {
                buttons.push_back(B::undo);
                buttons.push_back(B::redo);
            }
        }
    }
    m_footerManager->setFooterButtons(std::move(buttons));
}

// Follows UIKit's order for leaving a parent: willMove with null, the view out, then
// removeFromParent. Null is accepted, so callers need not check their fields first.
void ARViewDataSource::removeChild(const std::shared_ptr<UIKit::UIViewController>& child) {
    if (!child) return;
    child->willMove(nullptr);
    // Asking for view() would load a view that was never shown, hence the test.
    if (child->isViewLoaded()) child->view()->removeFromSuperview();
    child->removeFromParent();
}

void ARViewDataSource::removeTrackingSession() {
    removeChild(m_trackingViewController);
    m_trackingViewController = nullptr;
    // The tag manager has to let go too, or later tag changes would still be aimed at the old
    // session.
    m_tagManager->setTrackingViewController({});
}

// Brings the child screen in line with m_visual and m_tracking. Repeated calls are harmless to a
// running session: a screen that already fits is kept, and addChild ignores one that is in place.
void ARViewDataSource::reloadVisual() {
    if (m_visual == ARVisual::object) {
        removeTrackingSession();
        // The viewer is built from the scene once and then reused, so it has to be dropped before
        // another model takes over; the scan button does this.
        if (!m_objectViewController && m_scene) {
            m_objectViewController =
                UIKit::UIViewController::make<ARObjectViewController>(m_scene, weak_from_this());
            m_tagManager->setObjectViewController(m_objectViewController);
        }
        if (m_objectViewController) addChild(m_objectViewController);
        return;
    }
    // The object viewer leaves the screen but stays for a switch back.
    removeChild(m_objectViewController);
    if (m_tracking == ARTracking::marker) {
        // A plane session, or none, is replaced by a marker session. An existing marker session
        // stays, so it keeps running when updateModel reloads for the model it recognised.
        if (!std::dynamic_pointer_cast<ARMarkerTrackingViewController>(m_trackingViewController)) {
            removeTrackingSession();
            m_trackingViewController =
                UIKit::UIViewController::make<ARMarkerTrackingViewController>(m_sets, weak_from_this());
            m_tagManager->setTrackingViewController(m_trackingViewController);
        }
        addChild(m_trackingViewController);
        return;
    }
    // Plane tracking has four cases. A plane session is kept; a marker session stays while there
    // is no node to place; with neither session nor node nothing is shown; and once a node exists,
    // a marker session or an empty slot gives way to a new plane session.
    const bool isMarker =
        std::dynamic_pointer_cast<ARMarkerTrackingViewController>(m_trackingViewController) != nullptr;
    if (m_trackingViewController && !isMarker) return addChild(m_trackingViewController);
    if (isMarker && !m_sceneNode) return addChild(m_trackingViewController);
    if (!m_trackingViewController && !m_sceneNode) return;
    removeTrackingSession();
    m_trackingViewController =
        UIKit::UIViewController::make<ARPlaneTrackingViewController>(m_sceneNode, weak_from_this());
    m_tagManager->setTrackingViewController(m_trackingViewController);
    addChild(m_trackingViewController);
}

// Does nothing for a child that is already in place, so its view is not inserted again and its
// constraints are not doubled.
void ARViewDataSource::addChild(const std::shared_ptr<UIKit::UIViewController>& child) {
    auto controller = viewController();
    if (!controller || !child) return;
    const auto& children = controller->children();
    if (std::find(children.begin(), children.end(), child) != children.end()) return;
    controller->addChild(child);
    auto view = child->view();
    // Index 0 puts the screen behind the subviews already there, so the controls stay on top of
    // it.
    controller->view()->insertSubview(view, 0);
    child->didMove(controller.get());
    // Left on, the autoresizing mask would add its own constraints, which can clash with the
    // pinned edges.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints({edgesEqual(*view, *m_containerGuide)});
}

void ARViewDataSource::askCamera(std::function<void(bool)> answer) {
    auto controller = viewController();
    canOpenCamera(CaptureMediaType::video, std::move(answer), controller.get());
}

void ARViewDataSource::tapped(ARViewButton& button) {
    auto controller = viewController();
    std::weak_ptr<ARViewDataSource> weak = weak_from_this();
    switch (button.type()) {
        case ARViewNavigationButton::close:
            if (controller) controller->dismiss(true);
            return;
        // The segment control reports its changes through viewSegmentChanged, so a tap needs no
        // action here.
        case ARViewNavigationButton::viewSegment:
            return;
        case ARViewNavigationButton::scan:
            // Nothing is touched until the camera is granted; a refusal leaves the current model
            // on screen.
            askCamera(Base::weakCallback(weak, [](ARViewDataSource& self, bool granted) {
                if (!granted) return;
                self.m_model.reset();
                self.m_scene = nullptr;
                self.m_sceneNode = nullptr;
                self.m_visual = ARVisual::ar;
                self.m_tracking = ARTracking::marker;
                if (auto shell = self.viewController()) shell->hideContentMessage();
                // reloadVisual would keep a marker session it finds, so the old one is removed
                // here to make scanning begin with a new session.
                self.removeTrackingSession();
                self.removeChild(self.m_objectViewController);
                // reloadVisual only takes the object viewer off the screen and keeps it for a
                // switch back. Clearing the field makes the next model get a viewer built from its
                // own scene.
                self.m_objectViewController = nullptr;
                self.m_tagManager->setObjectViewController({});
                // Without a model updateModel always answers with an error after it has reset the
                // viewer, so the error is expected and dropped.
                self.updateModel(std::nullopt).catch_([](const Base::Error&) {});
            }));
            return;
        case ARViewNavigationButton::expand:
            if (controller) controller->animator().expand();
            return;
        case ARViewNavigationButton::collapse:
            if (controller) controller->animator().collapse();
            return;
        case ARViewNavigationButton::done:
            // Hands over the tags as the tag manager holds them now, including edits made since
            // loading. Without a model there is nothing to select and the tap has no effect.
            if (auto delegate = viewDelegate(); controller && delegate && m_model)
                delegate->arViewControllerDidSelectModel(*controller, *m_model, m_tagManager->tags());
            return;
    }
}

// Switching to the object happens at once, while switching to the camera picture waits for
// permission. The fields change only after a grant, so until then the viewer goes on showing the
// object.
void ARViewDataSource::viewSegmentChanged(ModernSegmentControl& segment) {
    const long index = segment.selectedIndex();
    const long current = m_visual == ARVisual::ar ? 1 : 0;
    // Stops an index other than 0 and 1, and a choice of what is already shown. With the camera
    // picture on screen current is 1, so index 1 ends here and a model standing on a marker is not
    // moved to a plane.
    if ((index != 0 && index != 1) || index == current) return;
    if (index == 0) {
        m_visual = ARVisual::object;
        m_tracking = ARTracking::plane;
        reloadFooterButtons();
        reloadVisual();
        return;
    }
    std::weak_ptr<ARViewDataSource> weak = weak_from_this();
    std::weak_ptr<UIKit::UIView> control = segment.sharedView();
    askCamera(Base::weakCallback(weak, [control](ARViewDataSource& self, bool granted) {
        if (!granted) {
            // Read again from the state rather than taken from the call above, because the visual
            // may have changed while the question was open.
            const long previous = self.m_visual == ARVisual::ar ? 1 : 0;
            // The control is held weakly; if it has gone, the cast gives null and there is nothing
            // to put back.
            if (auto view = std::static_pointer_cast<ModernSegmentControl>(control.lock());
                view && view->selectedIndex() != previous)
                view->select(previous, false);
            return;
        }
        self.m_visual = ARVisual::ar;
        self.m_tracking = ARTracking::plane;
        self.reloadFooterButtons();
        self.reloadVisual();
    }));
}

// Replaces the current model and answers with its node. Tags are flushed at once, before the new
// file arrives, so those of the previous model do not carry over. Only the file is fetched here,
// not the tags or details.
Promise<std::shared_ptr<SCNNode>> ARViewDataSource::updateModel(std::optional<RR::ARModel> model) {
    m_model = model;
    m_tagManager->flush();
    std::weak_ptr<ARViewDataSource> weak = weak_from_this();
    if (!model) {
        m_scene = nullptr;
        m_sceneNode = nullptr;
        m_visual = ARVisual::ar;
        m_tracking = ARTracking::marker;
        reloadNavigationButtons();
        reloadFooterButtons();
        reloadVisual();
        if (auto controller = viewController()) controller->hideContentMessage();
        // The reset above is complete by now; the error just tells the caller that there is no
        // node to hang under a marker.
        return Promise<std::shared_ptr<SCNNode>>::error(Base::makeError<RR::PlexoraError::FormError>(
            RR::PlexoraError::FormError::Case::invalidForm, "Nil model"));
    }
    showLoader();
    auto chain = fetchAsset(*model).then([weak](std::shared_ptr<SCNScene> scene) -> std::shared_ptr<SCNNode> {
        auto self = weak.lock();
        // With the data source gone there is no state to update, but the caller still gets a
        // usable node.
        if (!self) return scene->rootNode();
        self->m_scene = scene;
        self->m_sceneNode = scene->rootNode()->clone();
        self->reloadNavigationButtons();
        self->reloadFooterButtons();
        self->reloadVisual();
        // The caller gets the same clone that m_sceneNode holds, so both refer to one node and not
        // to two copies.
        return self->m_sceneNode;
    });
    // Watches the outcome for the viewer's own cleanup, while the caller receives the chain itself
    // and still sees the error.
    chain.tap(Base::weakCallback(weak, [](ARViewDataSource& self, const auto& result) {
        if (!result) {
            RR::printOnDebug(result.error()->localizedDescription());
            // A model that fails to load sends the viewer back to scanning, in the same state as
            // updateModel without a model. The reason is printed for debugging and not shown on
            // screen.
            self.m_model.reset();
            self.m_scene = nullptr;
            self.m_sceneNode = nullptr;
            self.m_tagManager->flush();
            self.m_visual = ARVisual::ar;
            self.m_tracking = ARTracking::marker;
            self.reloadNavigationButtons();
            self.reloadFooterButtons();
            self.reloadVisual();
        }
        if (auto controller = self.viewController()) controller->hideContentMessage();
        self.hideLoader();
    }));
    return chain;
}

void ARViewDataSource::animatorDidChangeState() {
    // The expand and collapse buttons take each other's place, and the header learns of the change
    // only through this call.
    reloadNavigationButtons();
}

}  // namespace plexora
