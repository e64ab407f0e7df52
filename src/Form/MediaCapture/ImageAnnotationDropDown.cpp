/*
 * Builds and drives a list of choice buttons that opens by swapping one height constraint for
 * another. The static factory constructs the view and fills it; `install` then places it in the
 * view hierarchy, after which `show` and `hide` animate it. A tap moves the selected mark, turns
 * the button back into an annotation value and passes that to the delegate. The mark is held as a
 * raw pointer to a button that the stack view owns, so entries must stay in the stack as long as
 * the list lives.
 */
#include "Form/MediaCapture/ImageAnnotationDropDown.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/MediaCapture/ImageAnnotationButton.h"
#include "Form/MediaCapture/ImageAnnotationSubTypeButtons.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {

// Shared by the closed height, the spacer and the stack's top inset. The three must agree, or the
// closed list would show part of an entry or leave a gap below the anchor.
constexpr UIKit::CGFloat kDropDownLip = 4;

// The value an entry stands for; none for a button of another kind.
std::optional<ImageAnnotationType> entryValue(const UIKit::UIButton& button) {
    // The value is recovered from the button's dynamic type, so a new kind of entry needs its own
    // branch here; without one its taps are dropped and it is never marked.
    if (auto* entry = dynamic_cast<const ShapeButton*>(&button))
        return ImageAnnotationType::shapes(entry->shape);
    if (auto* entry = dynamic_cast<const LineButton*>(&button))
        return ImageAnnotationType::lines(entry->line);
    if (auto* entry = dynamic_cast<const LineColorButton*>(&button))
        return ImageAnnotationType::lineColor(entry->lineColor);
    if (auto* entry = dynamic_cast<const LineWidthButton*>(&button))
        return ImageAnnotationType::lineWidth(entry->lineWidth);
    if (auto* entry = dynamic_cast<const TextSizeButton*>(&button))
        return ImageAnnotationType::textSize(entry->textSize);
    return std::nullopt;
}

bool matches(const UIKit::UIButton& button, const ImageAnnotationType& type) {
    using Kind = ImageAnnotationType::Kind;
    // These two kinds are turned away before any entry is looked at, so a list of either kind
    // starts with no mark.
    if (type.kind == Kind::text || type.kind == Kind::delete_) return false;
    const auto value = entryValue(button);
    return value && *value == type;
}

}  // namespace

ImageAnnotationDropDownDelegate::~ImageAnnotationDropDownDelegate() = default;

// Filling the list is a separate step because it needs a weak pointer to the view, which exists
// only once a shared pointer owns it.
std::shared_ptr<ImageAnnotationDropDown> ImageAnnotationDropDown::make(const ImageAnnotationType& type) {
    auto list = std::make_shared<ImageAnnotationDropDown>(type);
    list->configure();
    return list;
}

ImageAnnotationDropDown::ImageAnnotationDropDown(const ImageAnnotationType& listType)
    : UIView(UIKit::CGRect{}), type(listType) {}

ImageAnnotationDropDown::~ImageAnnotationDropDown() = default;

const std::shared_ptr<UIKit::UIStackView>& ImageAnnotationDropDown::stackView() {
    if (!m_stackView) {
        m_stackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
        m_stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_stackView;
}

void ImageAnnotationDropDown::configure() {
    layer().setCornerRadius(4);
    layer().setBorderWidth(0.5);
    layer().setBorderColor(FormMediaColorConstants::imageAnnotationSeparatorColor());
    setBackgroundColor(FormMediaColorConstants::imageAnnotationTabBackgroundColor());
    setClipsToBounds(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    std::weak_ptr<ImageAnnotationDropDown> weak =
        std::static_pointer_cast<ImageAnnotationDropDown>(sharedView());
    const auto& stack = stackView();
    for (auto& button : type.subTypeButtons()) {
        UIKit::UIButton* entry = button.get();
        // The list owns the button and the button owns this action, so the action holds the list
        // weakly to avoid a cycle. The raw entry pointer is good because the action runs from that
        // very button.
        button->addAction(
            UIKit::UIAction::make(
                "", nullptr, {}, UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                Base::weakCallback(weak, [entry](ImageAnnotationDropDown& self,
                                                 UIKit::UIAction&) { self.subButtonTapped(*entry); })),
            UIKit::UIControlEvents::touchUpInside);
        if (matches(*button, type)) m_previousSelectedButton = button.get();
        // As wide as the list, which is as wide as its tool button.
        auto width = button->widthAnchor().constraintEqualToConstant(ImageAnnotationButton::side);
        // Below required priority, so the width gives way without a conflict when the list's
        // pinned edges demand another.
        width->setPriority(UIKit::LayoutPriority::defaultHigh);
        width->setActive(true);
        stack->addArrangedSubview(button);
        auto separator = UIKit::UIView::make();
        separator->setBackgroundColor(FormMediaColorConstants::imageAnnotationSeparatorColor());
        separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
        stack->addArrangedSubview(separator);
    }
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(true);
    addSubview(stack);
    // Open, the list is as high as its stack plus the inset: a stack of 120 points gives 124. Only
    // the closed height is activated below, since both at once would conflict.
    m_showConstraint = heightAnchor().constraintEqualTo(stack->heightAnchor(), kDropDownLip);
    m_hideConstraint = heightAnchor().constraintEqualToConstant(kDropDownLip);
    activateConstraints(
        {horizontalEdgesEqual(*stack, *this),
         {stack->topAnchor().constraintEqualTo(topAnchor(), kDropDownLip), m_hideConstraint}});
}

void ImageAnnotationDropDown::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    // A layer's colour does not follow the appearance by itself.
    layer().setBorderColor(FormMediaColorConstants::imageAnnotationSeparatorColor());
}

void ImageAnnotationDropDown::install(UIKit::UIView& view, UIKit::UIView& anchor,
                                      std::weak_ptr<ImageAnnotationDropDownDelegate> listDelegate) {
    delegate = std::move(listDelegate);
    auto spacer = UIKit::UIView::make();
    spacer->setBackgroundColor(view.backgroundColor());
    spacer->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto owner = delegate.lock();
    auto* toolBar = owner ? owner->anchorToolBar() : nullptr;
    // The tool bar must already be a direct subview of the view, because both insertions are made
    // relative to it.
    if (!toolBar || toolBar->superview() != &view) return;
    view.insertSubviewBelow(sharedView(), toolBar);
    // Inserted second, the spacer lands between list and tool bar and covers the list's top 4
    // points. The list's top is tied to the spacer's, so the entries begin exactly at the anchor's
    // bottom edge.
    view.insertSubviewBelow(spacer, toolBar);
    activateConstraints({horizontalEdgesEqual(*spacer, anchor),
                         {spacer->bottomAnchor().constraintEqualTo(anchor.bottomAnchor()),
                          spacer->heightAnchor().constraintEqualToConstant(kDropDownLip)},
                         horizontalEdgesEqual(*this, *spacer),
                         {topAnchor().constraintEqualTo(spacer->topAnchor())}});
}

// Separators fail the cast and are skipped. If nothing matches, the earlier mark stays, which is
// why `reload` clears it first.
void ImageAnnotationDropDown::configureSelection(const ImageAnnotationType& shown) {
    for (const auto& view : stackView()->arrangedSubviews())
        if (auto* entry = dynamic_cast<UIKit::UIButton*>(view.get()); entry && matches(*entry, shown))
            m_previousSelectedButton = entry;
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(true);
}

void ImageAnnotationDropDown::reload(const ImageAnnotationType& shown) {
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(false);
    m_previousSelectedButton = nullptr;
    configureSelection(shown);
}

// Turns true as soon as `show` swaps the constraints, before the animation ends.
bool ImageAnnotationDropDown::isShown() const {
    return m_showConstraint && m_showConstraint->isActive();
}

void ImageAnnotationDropDown::layOutContainer() {
    auto* container = superview();
    if (!container) return;
    auto keep = container->sharedView();
    // The container is laid out because the list's own frame has to change, and the captured
    // shared pointer keeps it alive for the block.
    UIKit::UIView::animate(0.2, [keep] { keep->layoutIfNeeded(); });
}

void ImageAnnotationDropDown::show() {
    // The old height is released before the new one is activated, so the two required constraints
    // never clash; `hide` keeps the same order.
    m_hideConstraint->setActive(false);
    m_showConstraint->setActive(true);
    layOutContainer();
}

void ImageAnnotationDropDown::hide() {
    m_showConstraint->setActive(false);
    m_hideConstraint->setActive(true);
    layOutContainer();
}

void ImageAnnotationDropDown::subButtonTapped(UIKit::UIButton& sender) {
    // Clearing before setting also lets a second tap on the marked entry leave it selected. The
    // mark moves even when no delegate is left to tell, and the list stays open until `hide` is
    // called.
    if (m_previousSelectedButton) m_previousSelectedButton->setSelected(false);
    m_previousSelectedButton = &sender;
    sender.setSelected(true);
    const auto value = entryValue(sender);
    auto owner = delegate.lock();
    if (!value || !owner) return;
    owner->didSelect(*value);
}

}  // namespace plexora
