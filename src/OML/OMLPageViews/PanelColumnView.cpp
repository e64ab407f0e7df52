/*
 * Draws one column of a panel: either a stack of rows or a single element, over a background
 * colour and an optional picture. The column's model is immutable and shared with the views made
 * from it; update() swaps in a new model and configure() rebuilds the content from it, so a
 * changed column shows its new rows after both calls. Taps and picture requests go out through the
 * page delegate, which is held weakly and may be gone. The column also serves its background view
 * as the source of picture data.
 */
#include "OML/OMLPageViews/PanelColumnView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/OMLPageViews/BaseView.h"
#include "OML/OMLPageViews/ButtonView.h"
#include "OML/OMLPageViews/ImageView.h"
#include "OML/OMLPageViews/PageViewHelper.h"
#include "OML/OMLPageViews/PanelRowView.h"
#include "OML/OMLPageViews/TextView.h"
#include "OML/OMLPageViews/UIView+PageLayout.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "Foundation/URL.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace plexora {

// Moves the value into shared ownership first, so that both constructors end with a model the
// child views can share.
PanelColumnView::PanelColumnView(OMLKit::PanelColumn panelColumn, bool shouldDownloadImage,
                                 std::weak_ptr<PageDelegate> pageDelegate)
    : PanelColumnView(std::make_shared<const OMLKit::PanelColumn>(std::move(panelColumn)),
                      shouldDownloadImage, std::move(pageDelegate)) {}

PanelColumnView::PanelColumnView(std::shared_ptr<const OMLKit::PanelColumn> panelColumn,
                                 bool shouldDownloadImage, std::weak_ptr<PageDelegate> pageDelegate)
    : PageParentView(std::move(pageDelegate)),
      m_panelColumn(std::move(panelColumn)),
      m_shouldDownloadImage(shouldDownloadImage) {}

PanelColumnView::~PanelColumnView() = default;

const std::shared_ptr<UIKit::UIImageView>& PanelColumnView::bgImageView() {
    if (!m_bgImageView) {
        m_bgImageView = UIView::make<UIKit::UIImageView>();
        m_bgImageView->setClipsToBounds(true);
        m_bgImageView->setBackgroundColor(UIKit::UIColor::clear());
        m_bgImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_bgImageView;
}

const std::shared_ptr<PanelBackgroundImageView>& PanelColumnView::panelBGImgView() {
    if (!m_panelBGImgView) {
        m_panelBGImgView = UIView::make<PanelBackgroundImageView>(m_panelColumn->backgroundImage);
        m_panelBGImgView->setClipsToBounds(true);
        m_panelBGImgView->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Passed on as a weak pointer: the column owns this view, so a strong one back would form
        // a cycle.
        m_panelBGImgView->setImageFetchingDelegate(sharedAs<PanelColumnView>());
    }
    return m_panelBGImgView;
}

const std::shared_ptr<UIKit::UIStackView>& PanelColumnView::panelColumnView() {
    if (!m_panelColumnView) {
        m_panelColumnView = PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::vertical,
                                                      UIKit::UIStackViewAlignment::center, 0);
    }
    return m_panelColumnView;
}

// The colour is worked out on the first call and kept for later ones; a background value that
// yields no colour counts as clear.
const UIKit::UIColor& PanelColumnView::dynamicBgColor() {
    if (!m_dynamicBgColor)
        m_dynamicBgColor = dynamicPageColor(m_panelColumn->bgColor).value_or(UIKit::UIColor::clear());
    return *m_dynamicBgColor;
}

// Makes the view for the element's kind, or returns null when the part belonging to that kind is
// missing; configure() then leaves the stack empty.
std::shared_ptr<UIKit::UIView> PanelColumnView::makeElementView(
    const OMLKit::PanelColumnViewProperties& element) {
    using Kind = OMLKit::PanelColumnViewProperties::Kind;
    switch (element.kind) {
        case Kind::text: {
            if (!element.text) return nullptr;
            // This pointer aims at the text inside the column but shares ownership of the whole
            // column. The text therefore stays valid for its view even after update() has replaced
            // the column's model.
            auto text = PageParentView::make<TextView>(
                std::shared_ptr<const OMLKit::PageText>(m_panelColumn, &*element.text), weakPageDelegate());
            text->configureObserver();
            return text;
        }
        case Kind::button: {
            if (!element.button) return nullptr;
            auto button = PageParentView::make<ButtonView>(*element.button, weakPageDelegate());
            button->configureObserver();
            return button;
        }
        case Kind::image:
            if (!element.image) return nullptr;
            return PageParentView::make<ImageView>(*element.image, m_shouldDownloadImage, weakPageDelegate());
        case Kind::blank:
            return UIView::make();
    }
    return nullptr;
}

// Can be run again: the earlier picture view, rows and tap recogniser are removed before new ones
// are made. Rows take precedence, so an element is drawn just when the model has no rows.
void PanelColumnView::configure() {
    if (m_bgImageView) m_bgImageView->removeFromSuperview();
    auto& stack = *panelColumnView();
    removeAllArrangedSubviews(stack);
    PageParentView::configure();
    m_elementView.reset();

    if (m_panelColumn->rows) {
        std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> widths;
        for (const auto& row : *m_panelColumn->rows) {
            // As with the text element, the row pointer keeps the whole column alive, so the rows
            // are shared and not copied.
            auto view =
                UIView::make<PanelRowView>(std::shared_ptr<const OMLKit::PanelRow>(m_panelColumn, &row),
                                           m_shouldDownloadImage, weakPageDelegate());
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            stack.addArrangedSubview(view);
            if (row.width.kind == OMLKit::SizeValue::Kind::fill) {
                // Just below required: it yields while the stack is placed, not what places it.
                widths.push_back(view->widthAnchor().constraintEqualTo(stack.widthAnchor()));
                widths.back()->setPriority(UIKit::LayoutPriority::required - 1);
            }
        }
        // Activated after the rows are in the stack, because a width tied to the stack needs both
        // views in one tree. Rows without a fill width get no constraint here and are placed by
        // the stack's alignment.
        UIKit::NSLayoutConstraint::activate(widths);
    } else if (m_panelColumn->element) {
        m_elementView = makeElementView(*m_panelColumn->element);
        if (m_elementView) {
            m_elementView->setTranslatesAutoresizingMaskIntoConstraints(false);
            stack.addArrangedSubview(m_elementView);
        }
    }

    addSubview(panelColumnView());
    const auto& insets = m_panelColumn->insets;
    // The stack spans the column between its side insets in each vertical mode; the switch below
    // decides just its vertical place.
    auto constraints = horizontalEdgesEqual(stack, *this, insets.left, insets.right);
    using Vertical = OMLKit::PanelColumn::VerticalAlignment;
    switch (m_panelColumn->verticalAlignment) {
        case Vertical::top:
            // The top is fixed and the bottom is a limit, so a short stack leaves its spare room
            // below, while a tall one pushes the column to at least its height plus both insets.
            constraints.push_back(stack.topAnchor().constraintEqualTo(topAnchor(), insets.top));
            constraints.push_back(
                stack.bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -insets.bottom));
            break;
        case Vertical::center:
            // Centres the stack in the area within the insets, not in the whole column. With
            // insets of 20 above and 10 below, a column 100 high has its area from 20 to 90, whose
            // middle is 55: the column's centre at 50 plus (20 - 10) * 0.5.
            constraints.push_back(
                stack.centerYAnchor().constraintEqualTo(centerYAnchor(), (insets.top - insets.bottom) * 0.5));
            constraints.push_back(stack.topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), insets.top));
            constraints.push_back(
                stack.bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -insets.bottom));
            break;
        case Vertical::bottom:
            // The mirror of the top case, with the spare room above the stack.
            constraints.push_back(stack.bottomAnchor().constraintEqualTo(bottomAnchor(), -insets.bottom));
            constraints.push_back(stack.topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), insets.top));
            break;
    }
    UIKit::NSLayoutConstraint::activate(constraints);

    using Horizontal = OMLKit::PanelColumn::HorizontalAlignment;
    switch (m_panelColumn->horizontalAlignment) {
        case Horizontal::left:
            stack.setAlignment(UIKit::UIStackViewAlignment::leading);
            break;
        case Horizontal::center:
            stack.setAlignment(UIKit::UIStackViewAlignment::center);
            break;
        case Horizontal::right:
            stack.setAlignment(UIKit::UIStackViewAlignment::trailing);
            break;
    }

    const auto borderColor =
        m_panelColumn->borderColor ? hexString(*m_panelColumn->borderColor, 1) : std::nullopt;
    // Needs both a readable colour and a width. The border is set on the stack, so it runs inside
    // the column's insets and not along the column's edge.
    if (borderColor && m_panelColumn->borderWidth)
        setBorder(stack, {1, 1, 1, 1}, *m_panelColumn->borderWidth, *borderColor);

    setBackgroundColor(hexString(m_panelColumn->bgColor, 1));

    // Without this, a second configure() would leave two recognisers on the view and one tap would
    // perform the action twice.
    if (m_tap && m_tap->view()) m_tap->view()->removeGestureRecognizer(m_tap.get());
    m_tap.reset();
    if (m_panelColumn->action) {
        setUserInteractionEnabled(true);
        m_tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        m_tap->addTarget(sharedAs<PanelColumnView>(), &PanelColumnView::contentViewTapped);
        addGestureRecognizer(m_tap);
    }
    // Comes after the stack has been added, so that sending the picture to the back puts it
    // beneath the content.
    configurePanelBGImage();
}

// Sets up one of two kinds of background. The backgroundImage properties win; the plain bgImageURL
// is considered just when they are absent.
void PanelColumnView::configurePanelBGImage() {
    if (m_panelColumn->backgroundImage) {
        auto& background = *panelBGImgView();
        addSubview(panelBGImgView());
        sendSubviewToBack(&background);
        // Pinned after being added, as the edges refer to the superview.
        fillSuperView(background);
        background.addSubview(background.imageView());
        if (const auto& overlay = m_panelColumn->backgroundImage->overlayColor) {
            background.overLayView()->setBackgroundColor(getColorFrom(*overlay));
            // When configure() runs again, adding the image view once more moves it to the front,
            // so the overlay has to be raised above it to keep tinting the picture.
            background.bringSubviewToFront(background.overLayView().get());
        }
        // Asked for last, when the image view is already in the tree that the layout pass will
        // constrain.
        background.fetchImage();
        return;
    }
    if (!m_panelColumn->bgImageURL) return;
    addSubview(bgImageView());
    fillSuperView(*bgImageView());
    sendSubviewToBack(bgImageView().get());
    auto delegate = pageDelegate();
    // Text that does not form a URL is not requested; the picture view then stays in place without
    // a new picture.
    if (!delegate || !Foundation::URL::make(*m_panelColumn->bgImageURL)) return;
    delegate->downloadImage(
        *m_panelColumn->bgImageURL,
        Base::weakCallback(std::weak_ptr<PanelColumnView>(sharedAs<PanelColumnView>()),
                           [](PanelColumnView& view, RIRavaRodidirov::Result<Foundation::Data> result) {
                               // A failed download clears the picture here, whereas the background
                               // view above keeps its earlier one.
                               view.bgImageView()->setImage(result ? UIKit::imageWithData(*result) : nullptr);
                           }));
}

void PanelColumnView::contentViewTapped(UIKit::UIGestureRecognizer&) {
    auto delegate = pageDelegate();
    // The action is checked again at tap time, because update() may have replaced the model with
    // one that has no action while the recogniser is still attached.
    if (m_panelColumn->action && delegate) delegate->performOnTap(*m_panelColumn->action);
}

// Passes the request of the background view on to the page. If the page delegate is gone, the
// completion is dropped uncalled and the view keeps what it shows.
void PanelColumnView::fetchImageWithFileName(
    const std::string& fileName, RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    if (auto delegate = pageDelegate()) delegate->downloadImageForFileName(fileName, std::move(completion));
}

void PanelColumnView::fetchImage(const std::string& url,
                                 RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    if (auto delegate = pageDelegate()) delegate->downloadImage(url, std::move(completion));
}

// Replaces the model and draws nothing; the caller runs configure() to rebuild the rows or the
// element. A node that fails to parse, or that parses to something other than a column, leaves the
// present model untouched.
void PanelColumnView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    if (auto* column = std::get_if<OMLKit::PanelColumn>(&*parsed))
        m_panelColumn = std::make_shared<const OMLKit::PanelColumn>(std::move(*column));
}

// Hides the stack and the plain picture view, while the column itself stays visible and keeps its
// place in the layout. The getters make either view if it does not exist yet, so the flag is
// already set on a view that is added later.
void PanelColumnView::hideContent() {
    panelColumnView()->setHidden(true);
    bgImageView()->setHidden(true);
}

// Undoes hideContent() on the same two views without rebuilding them.
void PanelColumnView::showContent() {
    panelColumnView()->setHidden(false);
    bgImageView()->setHidden(false);
}

}  // namespace plexora
