/*
 * Lets the user put shapes, lines, arrows and text over a photo and hands the result to a
 * delegate. The photo comes with the constructor or later through reload(); configureView() then
 * builds the screen once and applyAnnotationDict() turns a saved dictionary into marks once. Tool
 * bar choices arrive in apply(), which adds a mark or changes m_currentResizable, the slot that
 * selected() and deselected() maintain. The marks live in five lists by kind, and
 * createAnnotationDict() reads those lists to find out what changed and what to hand over on Done.
 */
#include "Form/MediaCapture/ImageAnnotationController.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Form/MediaCapture/ResizableArrow.h"
#include "Form/MediaCapture/ResizableCircle.h"
#include "Form/MediaCapture/ResizablePlainLine.h"
#include "Form/MediaCapture/ResizableSquare.h"
#include "Form/MediaCapture/ResizableTextView.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using Kind = ImageAnnotationType::Kind;

namespace {

// A mark's frame reaches half a holder past its shape on each side, which is the margin that
// scaling has to leave alone.
constexpr UIKit::CGFloat kAnnotationHalfHolder = ResizingHolder::side / 2;

// Looks the mark up with isEqual() and erases the first match; a mark that is not in the list
// changes nothing.
template <typename Mark>
void removeMark(std::vector<std::shared_ptr<Mark>>& list, const Resizable& mark) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& held) { return held.get() && held->isEqual(mark); });
    if (found != list.end()) list.erase(found);
}

// A rectangle or circle frame scaled about its holders' margin.
UIKit::CGRect scaledMarkFrame(const UIKit::CGRect& f, UIKit::CGFloat s) {
    // The margin is taken off, the rest scaled, and the margin put back, so the holders keep their
    // size. Were the margin 10, a frame at x 40 and 150 wide scaled by 2 would land at (40 + 10) *
    // 2 - 10 = 90 and be (150 - 20) * 2 + 20 = 280 wide.
    return {(f.origin.x + kAnnotationHalfHolder) * s - kAnnotationHalfHolder,
            (f.origin.y + kAnnotationHalfHolder) * s - kAnnotationHalfHolder,
            (f.size.width - 2 * kAnnotationHalfHolder) * s + 2 * kAnnotationHalfHolder,
            (f.size.height - 2 * kAnnotationHalfHolder) * s + 2 * kAnnotationHalfHolder};
}

// Pairs the key with one entry per mark, in list order, so marks of one kind are restored in the
// order they were added.
template <typename Mark>
AnnotationDictionary::value_type entriesOf(const char* key, const std::vector<std::shared_ptr<Mark>>& list) {
    RIRavaRodidirov::JSONValue::Array entries;
    for (const auto& mark : list) entries.emplace_back(mark->propertyDictionary());
    return {key, std::move(entries)};
}

}  // namespace

ImageAnnotationControllerDelegate::~ImageAnnotationControllerDelegate() = default;
ImageAnnotationCallBackDelegate::~ImageAnnotationCallBackDelegate() = default;

ImageAnnotationController::ImageAnnotationController() = default;

ImageAnnotationController::ImageAnnotationController(std::shared_ptr<UIKit::UIImage> image,
                                                     std::optional<AnnotationDictionary> annotation)
    : m_image(std::move(image)), m_annotationInfo(std::move(annotation)) {}

ImageAnnotationController::~ImageAnnotationController() = default;

// --- Views ------------------------------------------------------------------------------------

std::shared_ptr<UIKit::UITapGestureRecognizer> ImageAnnotationController::makeTap() {
    // The scroll view holds the recogniser and this controller holds the scroll view, so a strong
    // pointer in the callback would close a cycle and keep all three alive. Both recognisers
    // report to tapped(), which tells them apart.
    std::weak_ptr<ImageAnnotationController> weak =
        std::static_pointer_cast<ImageAnnotationController>(sharedController());
    return std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback(
        weak, [](ImageAnnotationController& self, UIKit::UIGestureRecognizer& tap) { self.tapped(tap); }));
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& ImageAnnotationController::tapGesture() {
    if (!m_tapGesture) m_tapGesture = makeTap();
    return m_tapGesture;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& ImageAnnotationController::doubleTapGesture() {
    if (!m_doubleTapGesture) {
        m_doubleTapGesture = makeTap();
        m_doubleTapGesture->setNumberOfTapsRequired(2);
    }
    return m_doubleTapGesture;
}

const std::shared_ptr<UIKit::UIImageView>& ImageAnnotationController::imageView() {
    if (!m_imageView) {
        m_imageView = UIKit::UIView::make<UIKit::UIImageView>(m_image);
        m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The marks are subviews of the photo, so whatever reaches past its edge is cut off.
        m_imageView->setClipsToBounds(true);
        m_imageView->layer().setBorderWidth(1);
        m_imageView->layer().setBorderColor(FormMediaColorConstants::imageAnnotationImageBorderColor());
        m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        // An image view ignores touches by default, and the marks inside it would then get none
        // either.
        m_imageView->setUserInteractionEnabled(true);
        m_imageView->setAccessibilityIdentifier("annotation_canvas");
    }
    return m_imageView;
}

const std::shared_ptr<ImageAnnotationToolBar>& ImageAnnotationController::imageAnnotationToolBar() {
    if (!m_toolBar) {
        m_toolBar = ImageAnnotationToolBar::make({});
        // The tool bar reports to this controller, which needs a shared pointer to itself here;
        // the accessor therefore cannot be used from the constructor.
        m_toolBar->delegate = std::static_pointer_cast<ImageAnnotationController>(sharedController());
    }
    return m_toolBar;
}

const std::shared_ptr<UIKit::UIScrollView>& ImageAnnotationController::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>();
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_scrollView->setDelegate(std::static_pointer_cast<ImageAnnotationController>(sharedController()));
        m_scrollView->setBounces(false);
        m_scrollView->setShowsVerticalScrollIndicator(true);
        m_scrollView->setMinimumZoomScale(1.0);
        m_scrollView->setMaximumZoomScale(10.0);
    }
    return m_scrollView;
}

UIKit::UIView* ImageAnnotationController::viewForZooming(UIKit::UIScrollView&) {
    // The photo itself is zoomed, not the content view around it, so the marks grow with it and a
    // double tap can be measured in the photo's coordinates.
    return imageView().get();
}

// --- Opening ----------------------------------------------------------------------------------

void ImageAnnotationController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // This comes before the photo is checked, so Cancel is there even while the photo is still
    // being fetched; Done waits until there is one.
    configureBarButtons();
    if (m_image) {
        configureView();
        return;
    }
    // Without a photo nothing is laid out yet. The delegate is asked for it, and the loader stays
    // until reload() hides it.
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    if (auto owner = delegate.lock()) owner->downloadAnnotationInfo();
}

void ImageAnnotationController::reload(std::shared_ptr<UIKit::UIImage> image,
                                       std::optional<AnnotationDictionary> annotation) {
    hideContentLoader();
    // The photo has to be stored before the calls below, since the Done button and the layout both
    // depend on m_image being set.
    m_image = std::move(image);
    // An image view that already exists keeps its old picture unless told; one made later takes
    // m_image by itself.
    if (m_imageView) m_imageView->setImage(m_image);
    m_annotationInfo = std::move(annotation);
    configureBarButtons();
    configureView();
    applyAnnotationDict();
}

void ImageAnnotationController::configureBarButtons() {
    auto self = std::static_pointer_cast<ImageAnnotationController>(sharedController());
    if (m_image) {
        auto done = doneItem();
        done->setTarget(self, &ImageAnnotationController::rightBarButtonAction);
        navigationItem().setRightBarButtonItem(done);
    }
    auto cancel = cancelItem(self, &ImageAnnotationController::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
}

void ImageAnnotationController::configureView() {
    // Both viewDidLoad() and reload() lead here, and the flag keeps a second call from adding the
    // views and constraints twice.
    if (!m_image || m_viewConfigured) return;
    m_viewConfigured = true;
    const auto& root = view();
    const auto& scroll = scrollView();
    scroll->addGestureRecognizer(tapGesture());
    scroll->addGestureRecognizer(doubleTapGesture());
    m_contentView = UIKit::UIView::make();
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator = UIKit::UIView::make();
    m_separator->setBackgroundColor(FormMediaColorConstants::imageAnnotationSeparatorColor());
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    const auto& photo = imageView();
    m_contentView->addSubview(photo);
    scroll->addSubview(m_contentView);
    root->addSubview(scroll);
    root->addSubview(m_separator);
    const auto& bar = imageAnnotationToolBar();
    // The bar has to be in the view tree before the constraints are activated, because the
    // separator hangs from its bottom edge and UIKit refuses constraints between views without a
    // common ancestor.
    bar->install(*root);

    const auto size = m_image->size();
    UIKit::CGFloat ratio = size.height / size.width;
    // A picture of width zero gives infinity or not a number, which a constraint cannot take, so a
    // square is used. A photo of 4000 by 3000 gives 0.75, and shown 300 wide it is 225 high.
    if (!std::isfinite(ratio)) ratio = 1.0;
    const auto guide = root->safeAreaLayoutGuide();
    // The content view is exactly as large as the scroll view. The photo is centred in it and kept
    // inside at the top and leading edges, which through the centring holds for the bottom and
    // trailing edges too.
    activateConstraints(
        {horizontalEdgesEqual(*m_separator, *guide),
         {m_separator->topAnchor().constraintEqualTo(bar->bottomAnchor())},
         horizontalEdgesEqual(*scroll, *m_separator),
         {scroll->topAnchor().constraintEqualTo(m_separator->bottomAnchor()),
          scroll->bottomAnchor().constraintEqualTo(guide->bottomAnchor())},
         edgesEqual(*m_contentView, *scroll),
         {m_contentView->heightAnchor().constraintEqualTo(scroll->heightAnchor()),
          m_contentView->widthAnchor().constraintEqualTo(scroll->widthAnchor()),
          photo->topAnchor().constraintGreaterThanOrEqualTo(m_contentView->topAnchor()),
          photo->leadingAnchor().constraintGreaterThanOrEqualTo(m_contentView->leadingAnchor()),
          photo->heightAnchor().constraintEqualTo(photo->widthAnchor(), ratio, 0)},
         centersEqual(*photo, *m_contentView)});
}

void ImageAnnotationController::viewDidAppear(bool animated) {
    CaptureToolTipController::viewDidAppear(animated);
    // Marks for a photo given at construction wait until the view is on screen. For a photo that
    // comes later reload() applies them, and the flag in applyAnnotationDict() stops a repeat.
    if (m_image) applyAnnotationDict();
}

void ImageAnnotationController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // A layer's border holds a fixed colour that does not follow a switch between light and dark,
    // so it is set again.
    if (m_imageView)
        m_imageView->layer().setBorderColor(FormMediaColorConstants::imageAnnotationImageBorderColor());
}

// --- Marks ------------------------------------------------------------------------------------

void ImageAnnotationController::add(const std::shared_ptr<Resizable>& mark) {
    // The delegate is set before the mark is selected, so that a report made during selection can
    // reach this controller.
    mark->delegate = std::static_pointer_cast<ImageAnnotationController>(sharedController());
    mark->setSelected(true);
    imageView()->addSubview(mark->view().sharedView());
}

// A new mark's place, moved and if need be narrowed onto the photo: on a
// small photo its handles would stand past the edge, cut off and out of reach.
UIKit::CGRect ImageAnnotationController::onPhoto(UIKit::CGRect frame) {
    const auto canvas = imageView()->bounds().size;
    // Before the first layout the photo has no size to fit into, and the frame is returned as it
    // came.
    if (canvas.width <= 0 || canvas.height <= 0) return frame;
    // The size is limited before the origin, since std::clamp needs an upper bound not below zero.
    // On a photo 180 wide, a frame at x 50 and 150 wide moves to x 30; on one 120 wide it shrinks
    // to 120 and moves to 0.
    frame.size.width = std::min(frame.size.width, canvas.width);
    frame.size.height = std::min(frame.size.height, canvas.height);
    frame.origin.x = std::clamp<UIKit::CGFloat>(frame.origin.x, 0, canvas.width - frame.size.width);
    frame.origin.y = std::clamp<UIKit::CGFloat>(frame.origin.y, 0, canvas.height - frame.size.height);
    return frame;
}

void ImageAnnotationController::addSquare() {
    // Each of the add methods appends to its own list, and applyAnnotationDict() counts on the new
    // mark being the last one there.
    add(m_squares.emplace_back(
        ResizableSquare::make(onPhoto({50, 50, 150, 150}), ImageAnnotationType::shapes(Shape::square))));
}

void ImageAnnotationController::addCircle() {
    add(m_circles.emplace_back(
        ResizableCircle::make(onPhoto({50, 50, 150, 150}), ImageAnnotationType::shapes(Shape::circle))));
}

void ImageAnnotationController::addLine() {
    add(m_lines.emplace_back(ResizablePlainLine::make(onPhoto({50, 50, 135, 45}))));
}

void ImageAnnotationController::addArrow() {
    add(m_arrows.emplace_back(ResizableArrow::make(onPhoto({50, 50, 135, 45}))));
}

void ImageAnnotationController::addText() {
    add(m_texts.emplace_back(ResizableTextView::make(onPhoto({50, 50, 100, 50}))));
}

// Returns a fresh list of shared pointers, so a caller can go through it while marks are removed
// from the lists by kind. The order is by kind, not by time of adding.
std::vector<std::shared_ptr<Resizable>> ImageAnnotationController::marks() const {
    std::vector<std::shared_ptr<Resizable>> all;
    all.insert(all.end(), m_squares.begin(), m_squares.end());
    all.insert(all.end(), m_circles.begin(), m_circles.end());
    all.insert(all.end(), m_texts.begin(), m_texts.end());
    all.insert(all.end(), m_lines.begin(), m_lines.end());
    all.insert(all.end(), m_arrows.begin(), m_arrows.end());
    return all;
}

void ImageAnnotationController::apply(const ImageAnnotationType& property) {
    switch (property.kind) {
        // Shapes, lines and text create a new mark, while colour, text size and line width change
        // the current one and do nothing when none is selected.
        case Kind::shapes:
            return property.shape == Shape::square ? addSquare() : addCircle();
        case Kind::lines:
            return property.line == Line::plain ? addLine() : addArrow();
        case Kind::lineColor:
            if (m_currentResizable) m_currentResizable->setLineColor(property.color);
            return;
        case Kind::textSize:
            if (m_currentResizable) m_currentResizable->setFontSize(property.size);
            return;
        case Kind::lineWidth:
            if (m_currentResizable) m_currentResizable->setLineWidth(property.width);
            return;
        case Kind::text:
            return addText();
        case Kind::delete_:
            // Without a current mark this passes null, which delete_() ignores.
            return delete_(m_currentResizable.get());
    }
}

// Keeps at most one mark current. Letting go of the previous one may come back through
// deselected(), which empties the slot and hides the properties, so the new mark is stored and its
// properties shown only after that.
void ImageAnnotationController::selected(Resizable& resizable) {
    // Keep the mark while the previous one lets go of the current slot.
    auto mark = std::dynamic_pointer_cast<Resizable>(resizable.view().sharedView());
    // Selected again, the current mark stays selected.
    if (auto previous = m_currentResizable; previous && !previous->isEqual(resizable))
        previous->setSelected(false);
    m_currentResizable = mark;
    // The bar takes over the mark's values before it shows them, so the previous mark's values do
    // not appear.
    imageAnnotationToolBar()->reloadProperties(resizable);
    imageAnnotationToolBar()->showProperties(resizable.type());
}

void ImageAnnotationController::deselected(Resizable& resizable) {
    // Only the current mark may empty the slot. deselectAll() lets go of all marks, and a report
    // from another one must not hide the properties that belong to the current one.
    if (!m_currentResizable || !m_currentResizable->isEqual(resizable)) return;
    imageAnnotationToolBar()->hideProperties();
    m_currentResizable.reset();
}

void ImageAnnotationController::delete_(Resizable* resizable) {
    if (!resizable) return;
    // The lists may hold the last reference.
    auto keep = resizable->view().sharedView();
    resizable->view().removeFromSuperview();
    const auto& type = resizable->type();
    // The mark's own type names the list that holds it. Left in that list, a mark gone from the
    // screen would still be part of marks() and of the saved dictionary.
    switch (type.kind) {
        case Kind::shapes:
            if (type.shape == Shape::circle)
                removeMark(m_circles, *resizable);
            else
                removeMark(m_squares, *resizable);
            break;
        case Kind::lines:
            if (type.line == Line::arrow)
                removeMark(m_arrows, *resizable);
            else
                removeMark(m_lines, *resizable);
            break;
        case Kind::text:
            removeMark(m_texts, *resizable);
            break;
        default:
            break;
    }
    imageAnnotationToolBar()->hideProperties();
    m_currentResizable.reset();
}

void ImageAnnotationController::showLimitReachedAlert(Resizable&) {
    auto alert = std::make_shared<UIKit::UIAlertController>("Limit Reached", "Move",
                                                            UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIKit::UIAlertActionStyle::default_));
    present(alert, true);
}

void ImageAnnotationController::scrollToVisible(UIKit::CGRect rect) {
    scrollView()->scrollRectToVisible(rect, true);
}

void ImageAnnotationController::deselectAll() {
    // Open drop-down lists are closed too, so a single tap on the scroll view clears both the
    // lists and the selection.
    imageAnnotationToolBar()->hideDropDowns();
    // A text box that ends editing empty removes itself meanwhile: the copy keeps it.
    for (const auto& mark : marks()) mark->setSelected(false);
}

void ImageAnnotationController::tapped(UIKit::UIGestureRecognizer& recognizer) {
    // The two recognisers are told apart by address, so a single tap deselects and a double tap
    // zooms.
    if (&recognizer == m_tapGesture.get()) return deselectAll();
    if (&recognizer != m_doubleTapGesture.get()) return;
    const auto& scroll = scrollView();
    // When the photo is zoomed in at all, a double tap goes back to the full view; only from there
    // does it zoom in.
    if (scroll->zoomScale() > scroll->minimumZoomScale()) {
        scroll->setZoomScale(scroll->minimumZoomScale(), true);
        return;
    }
    const auto photo = imageView()->frame();
    const auto at = recognizer.location(imageView().get());
    // The rectangle to fill the screen is the photo's size over the largest zoom, centred on the
    // tap. With a photo of 300 by 400 and a maximum of 10, a tap at (100, 100) asks for 30 by 40
    // at (85, 80).
    const UIKit::CGFloat width = photo.size.width / scroll->maximumZoomScale();
    const UIKit::CGFloat height = photo.size.height / scroll->maximumZoomScale();
    scroll->zoom({at.x - width / 2, at.y - height / 2, width, height}, true);
}

void ImageAnnotationController::applyAnnotationDict() {
    // Without saved marks the flag stays unset, so a later reload() that brings some can still
    // apply them. Once set, it keeps the same marks from being added a second time.
    if (!m_annotationInfo || m_isAnnotationApplied) return;
    m_isAnnotationApplied = true;
    // The photo needs its final size first, because the add methods fit each new frame to its
    // bounds through onPhoto().
    view()->layoutIfNeeded();
    using Adder = void (ImageAnnotationController::*)();
    struct Kinds {
        const char* key;
        Adder add;
    };
    // The order of the table decides the stacking between kinds: each mark is added on top, so
    // text lies lowest and arrows highest.
    const Kinds kinds[] = {
        {ResizableKeys::textViews, &ImageAnnotationController::addText},
        {ResizableKeys::rectangleViews, &ImageAnnotationController::addSquare},
        {ResizableKeys::circleViews, &ImageAnnotationController::addCircle},
        {ResizableKeys::lineViews, &ImageAnnotationController::addLine},
        {ResizableKeys::arrowViews, &ImageAnnotationController::addArrow},
    };
    // Gives the mark that the adder has just appended. It may be called only right after that
    // adder, as back() needs a list that is not empty.
    const auto last = [this](const char* key) -> Resizable* {
        // A string_view compares the characters, where two plain pointers would compare addresses.
        const std::string_view kind = key;
        if (kind == ResizableKeys::textViews) return m_texts.back().get();
        if (kind == ResizableKeys::rectangleViews) return m_squares.back().get();
        if (kind == ResizableKeys::circleViews) return m_circles.back().get();
        if (kind == ResizableKeys::lineViews) return m_lines.back().get();
        return m_arrows.back().get();
    };
    for (const auto& kind : kinds) {
        const auto* held = value(*m_annotationInfo, kind.key);
        const auto* list = held ? held->arrayValue() : nullptr;
        // A kind that is missing from the dictionary, or whose value is not an array, is skipped
        // and the other kinds still load.
        if (!list) continue;
        // A list that is not all entries adds nothing.
        if (!std::all_of(list->begin(), list->end(), [](const auto& entry) { return entry.objectValue(); }))
            continue;
        // Two saved rectangles mean two calls of addSquare(), each followed by its entry, which
        // replaces the default properties of the new mark.
        for (const auto& entry : *list) {
            (this->*kind.add)();
            last(kind.key)->setPropertyDictionary(*entry.objectValue());
        }
    }
    // Adding a mark selects it, so without this the screen would open with a selection the user
    // never made.
    deselectAll();
}

// Kinds without marks get no key, and no marks at all give nullopt rather than an empty
// dictionary. rightBarButtonAction() reads that nullopt as a removal.
std::optional<AnnotationDictionary> ImageAnnotationController::createAnnotationDict() const {
    AnnotationDictionary made;
    if (!m_circles.empty()) made.push_back(entriesOf(ResizableKeys::circleViews, m_circles));
    if (!m_squares.empty()) made.push_back(entriesOf(ResizableKeys::rectangleViews, m_squares));
    if (!m_lines.empty()) made.push_back(entriesOf(ResizableKeys::lineViews, m_lines));
    if (!m_arrows.empty()) made.push_back(entriesOf(ResizableKeys::arrowViews, m_arrows));
    if (!m_texts.empty()) made.push_back(entriesOf(ResizableKeys::textViews, m_texts));
    if (made.empty()) return std::nullopt;
    return made;
}

bool ImageAnnotationController::marksChanged() const {
    // The marks as they stand are compared with the dictionary given at opening. With nothing
    // saved and nothing drawn both sides are nullopt.
    return !(AnnotationInfo(createAnnotationDict()) == AnnotationInfo(m_annotationInfo));
}

// --- Done and Cancel --------------------------------------------------------------------------

void ImageAnnotationController::close() {
    // The completion runs after the dismissal, when this controller may already be gone, so it
    // holds the delegate weakly and does not touch the controller.
    std::weak_ptr<ImageAnnotationControllerDelegate> owner = delegate;
    dismiss(true, Base::weakCallback(
                      owner, [](ImageAnnotationControllerDelegate& alive) { alive.completedAnnotating(); }));
}

void ImageAnnotationController::rightBarButtonAction() {
    // Three outcomes: no difference only closes, changed marks are uploaded, and marks that were
    // all deleted are reported as removed. Opening with one arrow and deleting it gives nullopt
    // against a saved entry, hence a removal.
    const auto current = createAnnotationDict();
    if (!(AnnotationInfo(current) == AnnotationInfo(m_annotationInfo))) {
        if (current)
            upload(*current);
        else
            removeAnnotation();
    }
    // The delegate gets the result before it hears, through close(), that annotating is over.
    close();
}

void ImageAnnotationController::upload(const AnnotationDictionary& annotation) {
    // Selection and text editing end first, so that the picture is taken of the marks at rest.
    deselectAll();
    view()->endEditing(true);
    const auto& photo = imageView();
    // The border is part of the photo's layer and would otherwise be drawn into the picture.
    photo->layer().setBorderColor(UIKit::UIColor::clear());
    // The picture is taken from the photo at its unzoomed size.
    scrollView()->setZoomScale(scrollView()->minimumZoomScale(), true);
    photo->layoutIfNeeded();
    // The image view's own hierarchy in its bounds, as opaque as it is, at the screen's scale.
    std::shared_ptr<UIKit::UIImage> rendered;
    // Without an area there is nothing to render; the picture then stays null and the delegate is
    // not called.
    if (photo->bounds().size.width > 0 && photo->bounds().size.height > 0) {
        UIKit::UIGraphicsImageRendererFormat format;
        format.opaque = photo->isOpaque();
        rendered = UIKit::UIGraphicsImageRenderer(photo->bounds().size, format)
                       .image([&photo](UIKit::CGContext& context) { photo->layer().renderIn(context); });
    }
    auto owner = delegate.lock();
    // The delegate receives the flattened picture together with the untouched photo and the
    // dictionary, so the marks can be edited again later.
    if (rendered && m_image && owner) owner->annotatedImage(rendered, m_image, annotation);
}

void ImageAnnotationController::removeAnnotation() {
    if (auto owner = delegate.lock()) owner->annotationRemoved();
}

void ImageAnnotationController::leftBarButtonAction() {
    // Unchanged marks close at once; the question is asked only when there is something to lose.
    if (!marksChanged()) return close();
    auto alert = std::make_shared<UIKit::UIAlertController>(
        KQLocalizedString("form.photoannotation.cancelconformation"),
        KQLocalizedString("form.photoannotation.changesdiscarded.message"),
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
    // The alert keeps its handlers, so the Yes action holds the controller weakly. No has no
    // handler and leaves the marks as they are.
    std::weak_ptr<ImageAnnotationController> weak =
        std::static_pointer_cast<ImageAnnotationController>(sharedController());
    alert->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("ui.label.yes"), UIKit::UIAlertActionStyle::default_,
        Base::weakCallback(weak,
                           [](ImageAnnotationController& self, UIKit::UIAlertAction&) { self.close(); })));
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.no"), UIKit::UIAlertActionStyle::cancel));
    present(alert, true);
}

// --- Rotation, keyboard --------------------------------------------------------------------

void ImageAnnotationController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    // The width has to be read now, since after the rotation the old one is gone. The marks have
    // plain frames inside the photo, so they must be scaled by hand once it has its new size.
    const UIKit::CGFloat before = m_imageView ? m_imageView->frame().size.width : 0;
    std::weak_ptr<ImageAnnotationController> weak =
        std::static_pointer_cast<ImageAnnotationController>(sharedController());
    coordinator.animate(nullptr,
                        Base::weakCallback(weak, [before](ImageAnnotationController& self,
                                                          UIKit::UIViewControllerTransitionCoordinator&) {
                            // Without a photo view or an earlier width there is no ratio to scale
                            // by.
                            if (!self.m_imageView || before <= 0) return;
                            self.view()->layoutIfNeeded();
                            // A photo that grows from 300 to 450 wide scales the marks by 1.5. The
                            // layout is forced just before, so that the new width is the final
                            // one.
                            self.scale(self.m_imageView->frame().size.width / before);
                        }));
    ParentViewController::viewWillTransition(size, coordinator);
}

void ImageAnnotationController::scale(UIKit::CGFloat s) {
    // Rectangles and circles need only a new frame, while lines and arrows also have holders to be
    // put back at their ends.
    for (const auto& mark : m_squares) mark->setFrame(scaledMarkFrame(mark->frame(), s));
    for (const auto& mark : m_circles) mark->setFrame(scaledMarkFrame(mark->frame(), s));
    const auto rescaleLine = [s](ResizableLine& line) {
        // The anchors are asked for before the frame changes, so they tell at which edges the
        // holders stood until now.
        const auto anchors = line.holdersAnchors();
        auto& mark = line.view();
        mark.setFrame(scaledMarkFrame(mark.frame(), s));
        const auto size = mark.frame().size;
        // Bounded by both lists, so a holder without anchors is left where it is.
        for (std::size_t i = 0; i < line.resizingHolders.size() && i < anchors.size(); ++i) {
            auto& holder = *line.resizingHolders[i];
            auto frame = holder.frame();
            // Holder frames are in the mark's own space. In a mark of 200 by 80, a holder of 20 by
            // 20 anchored right and bottom goes to (180, 60); an axis without an anchor keeps its
            // old value.
            for (auto edge : anchors[i]) {
                switch (edge) {
                    case HolderAnchor::left:
                        frame.origin.x = 0;
                        break;
                    case HolderAnchor::right:
                        frame.origin.x = size.width - frame.size.width;
                        break;
                    case HolderAnchor::top:
                        frame.origin.y = 0;
                        break;
                    case HolderAnchor::bottom:
                        frame.origin.y = size.height - frame.size.height;
                        break;
                }
            }
            holder.setFrame(frame);
        }
        // This comes last, when each anchored holder is in its new place.
        line.configureLine();
    };
    for (const auto& mark : m_lines) rescaleLine(*mark);
    for (const auto& mark : m_arrows) rescaleLine(*mark);
}

void ImageAnnotationController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                            double duration, const Foundation::UserInfo*) {
    // The inset goes to the scroll view alone; the tool bar and the separator are outside it.
    adjustBottomInsetForKeyboard(scrollView(), isShowing, keyboardFrame, duration);
}

}  // namespace plexora
