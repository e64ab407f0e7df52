/*
 * Builds the table cells and section headers of the component lists, one cell family drawing its
 * icon as an image and the other as a font glyph. The base cell creates the name label, a subclass
 * adds its icon and lays both out, and refreshView() fills them for a row. The sliding pane cells
 * extend these with a theme colour that setSelected() paints. Cells and headers are reused, so
 * every refresh overwrites what the previous row left behind.
 */
#include "Shell/ComponentList/ComponentListCells.h"

#include "Constants/ComponentIconConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeColorConstant.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/ComponentList/SectionListColorConstant.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

ComponentCellProtocol::~ComponentCellProtocol() = default;
ComponentListHeaderViewProtocol::~ComponentListHeaderViewProtocol() = default;
SlidingPaneListComponentCellProtocol::~SlidingPaneListComponentCellProtocol() = default;

namespace {

// The user's text size is an offset added to the base size, read at the moment of the call. A
// label follows a changed preference only when its font is set again, as refreshName() and
// setTitle() do.
UIKit::UIFont listFont(double size, UIKit::UIFontWeight weight) {
    return FontManager::shared().customFont(size + preferredTextSize(), weight);
}

// Icon at 17 from the leading edge, the name from 52 to 10 before the trailing edge.
void constructLayoutForContainerView(UIKit::UIView& container, const std::shared_ptr<UIKit::UIView>& icon,
                                     const std::shared_ptr<UIKit::UILabel>& name) {
    // Only the icon is switched to Auto Layout here; the name label already was in
    // ComponentCellViewFactory::titleLabel().
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Both views must be in the container before the constraints are activated, since UIKit raises
    // an exception for constraints between views without a common ancestor.
    container.addSubview(icon);
    container.addSubview(name);
    // No width or height is set, so the icon takes its size from its image or glyph.
    UIKit::NSLayoutConstraint::activate({
        icon->centerYAnchor().constraintEqualTo(container.centerYAnchor()),
        icon->leadingAnchor().constraintEqualTo(container.leadingAnchor(), 17),
    });
    // The name is tied to the container and not to the icon. It starts 52 - 17 = 35 points after
    // the icon's leading edge whatever the icon's width, so names line up across rows.
    activateConstraints({{name->centerYAnchor().constraintEqualTo(container.centerYAnchor())},
                         horizontalEdgesEqual(*name, container, 52, 10)});
}

void constructHeaderViewLayoutForContainerView(UIKit::UIView& container, const std::shared_ptr<UIKit::UILabel>& title,
                                               bool isPlain) {
    container.addSubview(title);
    // Pinning all four edges lets the title's height determine the header's. The vertical insets
    // add 7.5 + 7.5 = 15 points for a plain header and 25 + 10 = 35 for a grouped one.
    activateConstraints({edgesEqual(*title, container, {isPlain ? 7.5 : 25, 15, isPlain ? 7.5 : 10, 15})});
}

// Alignment and font go in before the attributed text, because setting either on a UILabel
// afterwards would restyle the whole string and override its own attributes.
void refreshName(UIKit::UILabel& label, const ComponentViewModel& data) {
    label.setTextAlignment(appLayoutIsRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left);
    label.setFont(listFont(14, UIKit::UIFontWeight::regular));
    label.setAttributedText(data.componentName);
}

// Selected rows take the theme colour behind white text; others go back to the list colours.
void paintSelection(UIKit::UITableViewCell& cell, UIKit::UILabel& name, bool selected,
                    const std::optional<UIKit::UIColor>& selectedBackground,
                    const std::function<void(const UIKit::UIColor&)>& paintIcon) {
    // One colour serves both name and icon, so the two cannot differ within a row.
    const auto& text = selected ? SectionListColorConstant::slidingPaneListCellSelectStateColor()
                                : SectionListColorConstant::slidingPaneListCellDeselectStateColor();
    name.setTextColor(text);
    // Left to the caller, because a glyph label is coloured through its text colour and an image
    // view through its tint.
    paintIcon(text);
    if (selected) {
        // Without a theme colour the selected row is transparent, and only the text and icon
        // colours mark it.
        cell.contentView().setBackgroundColor(selectedBackground ? *selectedBackground : UIKit::UIColor::clear());
    } else {
        cell.contentView().setBackgroundColor(SectionListColorConstant::slidingPaneListCellDeselectBgColor());
    }
}

}  // namespace

// The size passed in is reduced by 2 before the user's offset is added: 16 becomes 14, the same
// base size that refreshName() sets later.
std::shared_ptr<UIKit::UILabel> ComponentCellViewFactory::titleLabel(double size, UIKit::UIFontWeight weight,
                                                                     const std::optional<UIKit::UIColor>& titleColor) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setFont(listFont(size - 2, weight));
    label->setTextColor(titleColor);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // 250 is below UIKit's default compression resistance of 750, so a long name is truncated
    // before its neighbours are squeezed.
    label->setContentCompressionResistancePriority(250, UIKit::NSLayoutConstraintAxis::horizontal);
    return label;
}

std::shared_ptr<UIKit::UILabel> ComponentCellViewFactory::componentListHeaderTitleLabel(
    const std::optional<UIKit::UIColor>& titleColor) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    // Zero means no line limit, so a long section title wraps and the header grows with it.
    label->setNumberOfLines(0);
    label->setTextColor(titleColor);
    label->setFont(listFont(12, UIKit::UIFontWeight::regular));
    // 1000 is the required priority: the title may not be narrowed below its natural width by
    // weaker constraints.
    label->setContentCompressionResistancePriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

// The label is created here but not added to the cell. Each direct subclass does that in its
// constructor, together with its own icon view.
ComponentListCell::ComponentListCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      m_componentName(ComponentCellViewFactory::titleLabel(
          16, UIKit::UIFontWeight::regular, SectionListColorConstant::componentListTextColor())) {}

ComponentListCell::~ComponentListCell() = default;

ComponentListIconImageCell::ComponentListIconImageCell(UIKit::UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : ComponentListCell(style, reuseIdentifier),
      m_defaultComponentIcon(UIKit::UIView::make<UIKit::UIImageView>()) {
    m_defaultComponentIcon->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    // The tint has an effect because refreshView() turns the image into a template, which is drawn
    // in the tint colour.
    m_defaultComponentIcon->setTintColor(SectionListColorConstant::componentListTextColor());
    // The base constructor has already run at this point, so componentName() returns a finished
    // label.
    constructLayoutForContainerView(contentView(), m_defaultComponentIcon, componentName());
}

ComponentListIconImageCell::~ComponentListIconImageCell() = default;

void ComponentListIconImageCell::refreshView(const ComponentViewModel& data) {
    refreshName(*componentName(), data);
    auto image = iconTemplateImage(data.componentType);
    // A type without an image sets null, which removes the icon a reused cell still shows from its
    // previous row.
    m_defaultComponentIcon->setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate)
                                           : nullptr);
}

std::string ComponentListIconImageCell::className() const { return "ComponentListIconImageCell"; }

ComponentListIconLabelCell::ComponentListIconLabelCell(UIKit::UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : ComponentListCell(style, reuseIdentifier), m_componentIcon(UIKit::UIView::make<UIKit::UILabel>()) {
    // A starting font only; refreshView() replaces it with the font that belongs to the row's
    // glyph.
    m_componentIcon->setFont(ComponentIconConstants::fontAwesomeIcon());
    m_componentIcon->setTextColor(SectionListColorConstant::componentListTextColor());
    // Required hugging keeps the icon label at the width of its glyph instead of letting it
    // stretch.
    m_componentIcon->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    constructLayoutForContainerView(contentView(), m_componentIcon, componentName());
}

ComponentListIconLabelCell::~ComponentListIconLabelCell() = default;

void ComponentListIconLabelCell::refreshView(const ComponentViewModel& data) {
    refreshName(*componentName(), data);
    // Glyph and font are used only as a pair, since a glyph code drawn in another font may show a
    // different sign or none. If either is missing, both come from the default icon.
    if (data.iconName && data.font) {
        m_componentIcon->setText(*data.iconName);
        m_componentIcon->setFont(*data.font);
        return;
    }
    // Never an empty icon: the database glyph stands in.
    auto [glyph, font] = ComponentViewModel::defaultIcon();
    m_componentIcon->setText(glyph);
    m_componentIcon->setFont(font);
}

std::string ComponentListIconLabelCell::className() const { return "ComponentListIconLabelCell"; }

// The two subclasses differ in title colour and in isPlain, which selects the insets. The label is
// built in the initializer list, so it exists when the layout is made.
ComponentListHeaderView::ComponentListHeaderView(std::string reuseIdentifier,
                                                 const UIKit::UIColor& titleColor, bool isPlain)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)),
      m_titleLabel(ComponentCellViewFactory::componentListHeaderTitleLabel(titleColor)) {
    constructHeaderViewLayoutForContainerView(contentView(), m_titleLabel, isPlain);
}

ComponentListHeaderView::~ComponentListHeaderView() = default;

void ComponentListHeaderView::setTitle(const std::optional<std::string>& title) {
    // Set again with each title, so that a reused header picks up the current text size.
    m_titleLabel->setFont(listFont(12, UIKit::UIFontWeight::regular));
    m_titleLabel->setText(title);
}

ComponentListGroupedHeaderView::ComponentListGroupedHeaderView(std::string reuseIdentifier)
    : ComponentListHeaderView(std::move(reuseIdentifier),
                              SectionListColorConstant::componentListGroupedTitleColor(), false) {}

ComponentListGroupedHeaderView::~ComponentListGroupedHeaderView() = default;

std::string ComponentListGroupedHeaderView::className() const { return "ComponentListGroupedHeaderView"; }

ComponentListPlainHeaderView::ComponentListPlainHeaderView(std::string reuseIdentifier)
    : ComponentListHeaderView(std::move(reuseIdentifier),
                              SectionListColorConstant::componentListPlainTitleColor(), true),
      m_sectionBackgroundView(UIKit::UIView::make()) {
    m_sectionBackgroundView->setBackgroundColor(SectionListColorConstant::componentListHeaderBackgroundColor());
    // The colour goes on the header's background view, behind the content view that holds the
    // title, so it fills the header without taking part in the title's layout.
    setBackgroundView(m_sectionBackgroundView);
}

ComponentListPlainHeaderView::~ComponentListPlainHeaderView() = default;

std::string ComponentListPlainHeaderView::className() const { return "ComponentListPlainHeaderView"; }

// The default theme colour applies until setOneColumnData() supplies another.
SlidingPaneListIconCell::SlidingPaneListIconCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : ComponentListIconLabelCell(style, reuseIdentifier), m_selectedBackgroundColor(ThemeColorConstant::themeOne()) {}

SlidingPaneListIconCell::~SlidingPaneListIconCell() = default;

// An empty theme colour replaces the default as well, and a selected row then becomes transparent.
// Nothing is repainted here: the new colour shows from the next setSelected() call.
void SlidingPaneListIconCell::setOneColumnData(const ComponentViewModel& data,
                                               const std::optional<UIKit::UIColor>& themeColor) {
    refreshView(data);
    m_selectedBackgroundColor = themeColor;
}

// The base class records the selection state first, then the list's own colours are applied over
// it. The animated flag reaches only the base; the colours here are set directly.
void SlidingPaneListIconCell::setSelected(bool selected, bool animated) {
    ComponentListIconLabelCell::setSelected(selected, animated);
    paintSelection(*this, *componentName(), selected, m_selectedBackgroundColor,
                   [this](const UIKit::UIColor& colour) { componentIcon()->setTextColor(colour); });
}

std::string SlidingPaneListIconCell::className() const { return "SlidingPaneListIconCell"; }

SlidingPaneListImageCell::SlidingPaneListImageCell(UIKit::UITableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : ComponentListIconImageCell(style, reuseIdentifier), m_selectedBackgroundColor(ThemeColorConstant::themeOne()) {}

SlidingPaneListImageCell::~SlidingPaneListImageCell() = default;

void SlidingPaneListImageCell::setOneColumnData(const ComponentViewModel& data,
                                                const std::optional<UIKit::UIColor>& themeColor) {
    refreshView(data);
    m_selectedBackgroundColor = themeColor;
}

// Follows the glyph cell's order, but colours the icon through its tint. That works only on
// template images, so refreshView() must keep the alwaysTemplate rendering mode.
void SlidingPaneListImageCell::setSelected(bool selected, bool animated) {
    ComponentListIconImageCell::setSelected(selected, animated);
    paintSelection(*this, *componentName(), selected, m_selectedBackgroundColor,
                   [this](const UIKit::UIColor& colour) { defaultComponentIcon()->setTintColor(colour); });
}

std::string SlidingPaneListImageCell::className() const { return "SlidingPaneListImageCell"; }

}  // namespace plexora
