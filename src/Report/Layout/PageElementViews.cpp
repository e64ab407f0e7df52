/*
 * Turns a layout panel into a tree of views. PagePanelView stacks the panel's rows from top to
 * bottom, and makeElementView picks a view for each element by its kind, calling itself for the
 * columns of a row, while a column's constructor calls it for the column's children. Texts and
 * images are the leaves and have a fixed height; rows and columns get theirs from what they hold.
 * The whole tree is built during construction, and pictures are set later through setImage.
 */
#include "Report/Layout/PageElementViews.h"

#include "Extensions/UIView+Layout.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"

namespace plexora {

namespace {

constexpr double leafHeight = 30;

std::shared_ptr<UIKit::UIStackView> verticalStack() {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    return stack;
}

void fixHeight(UIKit::UIView& view) {
    // Off before the height constraint becomes active, or the constraints made from the
    // autoresizing mask could contradict it.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    UIKit::NSLayoutConstraint::activate({view.heightAnchor().constraintEqualToConstant(leafHeight)});
}

}  // namespace

TextViewDelegate::~TextViewDelegate() = default;
void TextViewDelegate::textViewDidInteract(TextView&) {}

// The indicator is made for every layout view but put into none here; of the classes below only
// ImageView adds it to its content.
LayoutParentView::LayoutParentView() : m_activityIndicator(UIView::make<UIKit::UIActivityIndicatorView>()) {
    m_activityIndicator->setHidesWhenStopped(true);
}
LayoutParentView::~LayoutParentView() = default;

// Base constructors run first, so TextView and ImageView find the content view in place and
// filling them when they add their own parts.
LayoutBaseView::LayoutBaseView() : m_contentView(UIView::make<UIKit::UIView>()) {
    addSubview(m_contentView);
    fillSuperView(*m_contentView);
}
LayoutBaseView::~LayoutBaseView() = default;

TextView::TextView(OMLKit::LayoutElement textable)
    : m_textable(std::move(textable)), m_textLabel(UIView::make<UIKit::UITextView>()) {
    dynamicBgColor = m_textable.backgroundColor;
    dynamicTextColor = m_textable.textColor;
    m_textLabel->setEditable(false);
    m_textLabel->setUserInteractionEnabled(false);
    // font() reads m_textable, which is already set here because members are initialised before
    // the constructor's body runs.
    m_textLabel->setAttributedText(UIKit::NSAttributedString(m_textable.text, {{std::string(UIKit::NSAttributedStringKey::font), font()}}));
    m_contentView->addSubview(m_textLabel);
    fillSuperView(*m_textLabel);
    fixHeight(*this);
}
TextView::~TextView() = default;

UIKit::UIFont TextView::font() const {
    return UIKit::UIFont::systemFont(m_textable.fontSize, m_textable.fontWeight);
}

ImageView::ImageView(OMLKit::LayoutElement imageProperties)
    : m_imageProperties(std::move(imageProperties)),
      m_imageView(UIView::make<UIKit::UIImageView>()),
      m_textLabel(UIView::make<UIKit::UILabel>()) {
    dynamicBgColor = m_imageProperties.backgroundColor;
    dynamicTextColor = m_imageProperties.textColor;
    m_contentView->addSubview(m_imageView);
    m_contentView->addSubview(m_textLabel);
    m_contentView->addSubview(m_activityIndicator);
    fillSuperView(*m_imageView);
    fillSuperView(*m_textLabel);
    // The label lies over the picture and stays hidden until setImage runs for an image of the
    // caption type.
    m_textLabel->setHidden(true);
    fixHeight(*this);
}
ImageView::~ImageView() = default;

void ImageView::setImage(std::shared_ptr<UIKit::UIImage> image) {
    m_imageView->setImage(image ? std::move(image) : UIKit::UIImage::named("ic_image_template", frameworkBundle()));
    if (m_imageProperties.imageType == OMLKit::LayoutImageType::caption) {
        m_textLabel->setHidden(false);
    } else {
        m_imageView->setHidden(false);
    }
    // The base class set the indicator to hide when stopped, so this also takes it off the
    // picture.
    m_activityIndicator->stopAnimating();
}

PanelColumnView::PanelColumnView(OMLKit::LayoutElement panelColumn)
    : m_panelColumn(std::move(panelColumn)),
      m_bgImageView(UIView::make<UIKit::UIImageView>()),
      m_stack(verticalStack()) {
    dynamicBgColor = m_panelColumn.backgroundColor;
    // Added before the stack, so the background lies behind the column's elements. Without a
    // background image the view still exists, which keeps bgImageView() valid, but it has no
    // superview.
    if (m_panelColumn.backgroundImage) {
        addSubview(m_bgImageView);
        fillSuperView(*m_bgImageView);
    }
    addSubview(m_stack);
    fillSuperView(*m_stack);
    for (const auto& element : m_panelColumn.children) m_stack->addArrangedSubview(makeElementView(element));
}
PanelColumnView::~PanelColumnView() = default;

// Builds depth first: an element's whole subtree exists by the time its view is returned. The
// views copy the element they show, so the panel passed in need not outlive them.
std::shared_ptr<UIKit::UIView> makeElementView(const OMLKit::LayoutElement& element) {
    switch (element.kind) {
        case OMLKit::LayoutElement::Kind::text:
            return UIKit::UIView::make<TextView>(element);
        case OMLKit::LayoutElement::Kind::image:
            return UIKit::UIView::make<ImageView>(element);
        case OMLKit::LayoutElement::Kind::column:
            return UIKit::UIView::make<PanelColumnView>(element);
        case OMLKit::LayoutElement::Kind::row: {
            auto row = UIKit::UIView::make<UIKit::UIStackView>();
            row->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
            // The columns of a row share its width equally: three columns in a row 300 points wide
            // get 100 each.
            row->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
            for (const auto& column : element.children) row->addArrangedSubview(makeElementView(column));
            return row;
        }
    }
    // Reached only when the kind matches none of the cases; a plain empty view keeps callers from
    // adding a null view to their stacks.
    return UIKit::UIView::make<UIKit::UIView>();
}

PagePanelView::PagePanelView(OMLKit::LayoutPanel panel, bool shouldDownloadImage)
    : m_panel(std::move(panel)), m_shouldDownloadImage(shouldDownloadImage), m_stackView(verticalStack()) {
    addSubview(m_stackView);
    fillSuperView(*m_stackView);
    for (const auto& row : m_panel.rows) m_stackView->addArrangedSubview(makeElementView(row));
}
PagePanelView::~PagePanelView() = default;

}  // namespace plexora
