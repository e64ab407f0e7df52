#include "Report/ViewElements/Grid/UIGridViewHeader.h"

#include "Extensions/UIView+Layout.h"

#include "Constants/ColorConstants.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

UIGridTitleDelegate::~UIGridTitleDelegate() = default;
UIGridViewHeaderDataSource::~UIGridViewHeaderDataSource() = default;
UIGridViewHeaderDelegate::~UIGridViewHeaderDelegate() = default;

namespace {

}  // namespace

// --- Title ------------------------------------------------------------------------------------

std::optional<UIColor> UIGridTitle::ViewFactory::titleColor() {
    static const std::optional<UIColor> colour = [] {
        const auto& label = ColorConstants::label();
        return label ? std::optional<UIColor>(label->withAlphaComponent(0.5)) : std::nullopt;
    }();
    return colour;
}

std::shared_ptr<UILabel> UIGridTitle::ViewFactory::label() {
    auto label = UIView::make<UILabel>();
    label->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    label->setFont(FontManager::shared().customFont(14, UIFontWeight::medium));
    label->setNumberOfLines(1);
    label->setTextColor(titleColor());
    return label;
}

std::shared_ptr<UIImageView> UIGridTitle::ViewFactory::arrowImageView() {
    auto view = UIView::make<UIImageView>();
    if (auto image = UIImage::named("ic_arrow_right", frameworkBundle())) {
        view->setImage(image->withRenderingMode(UIImageRenderingMode::alwaysTemplate)
                           ->imageFlippedForRightToLeftLayoutDirection());
    }
    view->setContentMode(UIViewContentMode::center);
    view->setTintColor(titleColor());
    view->widthAnchor().constraintEqualTo(view->heightAnchor())->setActive(true);
    return view;
}

UIGridTitle::UIGridTitle(std::optional<std::string> title, bool isRightAligned, bool hasTapAction)
    : m_titleLabel(ViewFactory::label()),
      m_arrowImage(ViewFactory::arrowImageView()),
      m_plainView(UIView::make()),
      m_tapGesture(std::make_shared<UITapGestureRecognizer>()) {
    setAxis(NSLayoutConstraintAxis::horizontal);
    setSpacing(3);
    m_titleLabel->setText(title);
    // Named for a screen reader even where the grid shows only a sliver of it.
    if (title) setAccessibilityLabel(*title);
    m_arrowImage->setHidden(true);
    m_tapGesture->setEnabled(false);
    m_tapGesture->setNumberOfTapsRequired(1);
    if (isRightAligned) {
        addArrangedSubview(m_plainView);
        addArrangedSubview(m_titleLabel);
        addArrangedSubview(m_arrowImage);
    } else {
        addArrangedSubview(m_titleLabel);
        addArrangedSubview(m_arrowImage);
        addArrangedSubview(m_plainView);
    }
    // The recogniser lives on this title, so it may call it back directly.
    m_tapGesture->addAction([this](UIGestureRecognizer&) {
        if (auto owner = delegate()) owner->didTapTitle(*this);
    });
    addGestureRecognizer(m_tapGesture);
    m_supportTapAction = hasTapAction;
    m_arrowImage->setHidden(!hasTapAction);
    m_tapGesture->setEnabled(hasTapAction);
}

UIGridTitle::~UIGridTitle() = default;

std::string UIGridTitle::className() const {
    return "UIGridTitle";
}

void UIGridTitle::setEditing(bool editing, bool) {
    m_arrowImage->setHidden(editing || !m_supportTapAction);
    m_tapGesture->setEnabled(!editing && m_supportTapAction);
}

void UIGridTitle::tintColorDidChange() {
    UIStackView::tintColorDidChange();
    auto owner = delegate();
    const auto theme =
        (owner ? owner->theme() : std::nullopt).value_or(RIRavaRodidirov::ThemeInfo::default_());
    const std::optional<UIColor> colour = theme.isSolidTheme()
                                              ? std::optional<UIColor>(getSolidThemeTintColor(theme))
                                              : ViewFactory::titleColor();
    m_titleLabel->setTextColor(colour);
    m_arrowImage->setTintColor(colour);
}

// --- Header -----------------------------------------------------------------------------------

UIGridViewHeader::UIGridViewHeader() : m_accessoryView(UIView::make<UIGridAccessoryView>()) {}

UIGridViewHeader::~UIGridViewHeader() = default;

std::string UIGridViewHeader::className() const {
    return "UIGridViewHeader";
}

void UIGridViewHeader::setNavigationBar(std::weak_ptr<UINavigationBar> bar) {
    m_navigationBar = bar;
    m_accessoryView->setNavigationBar(std::move(bar));
}

void UIGridViewHeader::reloadData() {
    setupViews();
}

void UIGridViewHeader::setupViews() {
    auto self = std::static_pointer_cast<UIGridViewHeader>(sharedView());
    m_accessoryView->setDelegate(std::static_pointer_cast<UIGridAccessoryViewDelegate>(self));
    auto source = dataSource();
    const long count = source ? source->numberOfColumns(*this) : 0;
    std::vector<ColumnInfo> infos;
    infos.reserve(std::size_t(std::max(count, 0L)));
    for (long c = 0; c < count; ++c) infos.push_back(source->columnInfo(*this, c));
    // Every page reloads the grid; the same columns keep their titles and widths.
    if (!m_titleViews.empty() && infos == m_columnInfos) {
        setEditing(m_isEditing, false);
        return;
    }

    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews()))
        subview->removeFromSuperview();
    m_titleViews.clear();
    m_columnInfos = infos;
    for (const auto& info : infos) {
        auto title = UIView::make<UIGridTitle>(info.title, info.isRightAligned, info.hasActions);
        title->setTranslatesAutoresizingMaskIntoConstraints(false);
        title->setDelegate(std::static_pointer_cast<UIGridTitleDelegate>(self));
        addSubview(title);
        m_titleViews.push_back(title);
    }
    setEditing(m_isEditing, false);
    if (count < 1) {
        m_accessoryView->removeFromSuperview();
        return;
    }

    const auto guide = safeAreaLayoutGuide();
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    for (std::size_t i = 0; i < m_titleViews.size(); ++i) {
        const auto& title = m_titleViews[i];
        // The row sits below the bars, so only its sides follow the safe area:
        // a guide measured before the grid took its place would squeeze the
        // titles to nothing.
        constraints = joinedConstraints({constraints,
                                         verticalEdgesEqual(*title, *this, 10),
                                         {title->widthAnchor().constraintEqualToConstant(titleWidth)}});
        if (i == 0) {
            constraints.push_back(
                title->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), firstTitleLeading));
        } else {
            constraints.push_back(
                title->leadingAnchor().constraintEqualTo(m_titleViews[i - 1]->trailingAnchor(), titleGap));
            if (i + 1 == m_titleViews.size()) {
                constraints.push_back(
                    title->trailingAnchor().constraintLessThanOrEqualTo(guide->trailingAnchor(), -20));
            }
        }
    }
    NSLayoutConstraint::activate(constraints);
    pinAccessory();

    layoutIfNeeded();
    std::vector<CGFloat> widths;
    widths.reserve(m_titleViews.size());
    for (const auto& title : m_titleViews) widths.push_back(title->frame().size.width);
    if (auto owner = delegate()) owner->didUpdateColumnWidths(*this, widths);
}

void UIGridViewHeader::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    pinAccessory();
}

void UIGridViewHeader::pinAccessory() {
    auto scroller = headerScrollView();
    if (!superview() || m_titleViews.empty() || !scroller || !scroller->superview()) return;
    UIView& grid = *scroller->superview();
    if (m_accessoryView->superview() == &grid) return;
    // On the grid above the titles' strip, not in it: right to left the
    // grid's leading edge lies past the scrolled row's bounds, where a
    // button of the row takes no touch.
    m_accessoryView->removeFromSuperview();
    grid.insertSubviewAbove(m_accessoryView, scroller.get());
    m_accessoryView->setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints({sizeEqualToConstant(*m_accessoryView, {accessoryWidth, height}),
                         {m_accessoryView->centerYAnchor().constraintEqualTo(centerYAnchor()),
                          m_accessoryView->leadingAnchor().constraintEqualTo(grid.leadingAnchor())}});
}

void UIGridViewHeader::setEditing(bool editing, bool animated) {
    m_isEditing = editing;
    for (const auto& title : m_titleViews) title->setEditing(editing, animated);
    using State = UIGridAccessoryView::State;
    m_accessoryView->setState(editing                 ? State::selectAll
                              : m_offersColumnChooser ? State::showHide
                                                      : State::empty);
}

void UIGridViewHeader::setOffersColumnChooser(bool offers) {
    m_offersColumnChooser = offers;
    if (!m_isEditing) setEditing(false, false);
}

void UIGridViewHeader::updateSelectedCount(int selected, int total) {
    if (!m_isEditing) return;
    // The same cap as the footer's and the tablet screen's: at 1000 the selection is full.
    const bool whole = selected >= selectionCap || selected == total;
    m_accessoryView->setState(whole ? UIGridAccessoryView::State::deselctAll
                                    : UIGridAccessoryView::State::selectAll);
}

void UIGridViewHeader::didTapShowHide(UIButton& button) {
    if (auto owner = delegate()) owner->didTapShowHide(*this, button);
}

void UIGridViewHeader::didTapSelect(UIButton& button) {
    if (auto owner = delegate()) owner->didTapSelectAll(*this, button);
}

void UIGridViewHeader::didTapDeselect(UIButton& button) {
    if (auto owner = delegate()) owner->didTapDeSelectAll(*this, button);
}

std::optional<RIRavaRodidirov::ThemeInfo> UIGridViewHeader::theme() {
    auto source = dataSource();
    return source ? source->theme() : std::nullopt;
}

void UIGridViewHeader::didTapTitle(UIGridTitle& title) {
    for (std::size_t i = 0; i < m_titleViews.size(); ++i) {
        if (m_titleViews[i].get() != &title) continue;
        if (auto owner = delegate()) owner->didSelectColumn(*this, title.titleLabel(), long(i));
        return;
    }
}

}  // namespace plexora
