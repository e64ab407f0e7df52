/*
 * Builds the tab strip from view models and turns taps into delegate calls. A view model becomes
 * an item, each item gets a view with an icon and a title, and the bar lays these out side by side
 * with a tap recognizer on each. A tap climbs from the tapped view to the bar, which tells its
 * delegate first and restyles the views afterwards. Selection set from code comes in through
 * setSelectedItem and reaches no delegate.
 */
#include "Shell/CustomTabBar/CustomTabBar.h"

#include "Constants/ComponentIconConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/ComponentList/SectionListColorConstant.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

CustomTabBarDelegate::~CustomTabBarDelegate() = default;

// An asset item carries an image and leaves iconValue empty; other items carry the icon as text
// with its font. The view picks its icon by iconValue but its colouring by isImageCell, so the two
// have to stay in step.
CustomTabBarItem::CustomTabBarItem(const ComponentViewModel& viewModel, std::string itemKey)
    : title(viewModel.componentName.string()), key(std::move(itemKey)) {
    if (viewModel.iconType == ComponentViewModel::IconType::asset) {
        isImageCell = true;
        // When no image is made for the component type, image stays null and the tab shows its
        // title under an empty icon view.
        if (auto made = iconTemplateImage(viewModel.componentType)) {
            image = made->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
        }
    } else {
        iconValue = viewModel.iconName;
        font = viewModel.font;
    }
}

CustomTabBarItemView::CustomTabBarItemView(std::shared_ptr<CustomTabBarItem> item)
    : m_item(std::move(item)),
      m_titleLabel(UIKit::UIView::make<UIKit::UILabel>()),
      m_iconImageView(UIKit::UIView::make<UIKit::UIImageView>()),
      m_iconLabel(UIKit::UIView::make<UIKit::UILabel>()) {
    m_titleLabel->setFont(FontManager::shared().customFont(11, UIKit::UIFontWeight::regular));
    m_titleLabel->setTextColor(SectionListColorConstant::tabBarItemElementsColor());
    m_titleLabel->setNumberOfLines(1);
    m_titleLabel->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_iconImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_iconImageView->setTintColor(SectionListColorConstant::componentListTextColor());
    m_iconImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_iconLabel->setFont(ComponentIconConstants::fontAwesomeIcon());
    m_iconLabel->setTextColor(SectionListColorConstant::componentListTextColor());
    m_iconLabel->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_iconLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    configureView();
}

CustomTabBarItemView::~CustomTabBarItemView() = default;

void CustomTabBarItemView::configureView() {
    m_titleLabel->setText(m_item->title);
    std::shared_ptr<UIKit::UIView> icon;
    // Just one of the two icon views enters the hierarchy; the other exists, but its settings have
    // no visible effect.
    if (m_item->iconValue) {
        m_iconLabel->setText(*m_item->iconValue);
        m_iconLabel->setFont(m_item->font);
        icon = m_iconLabel;
    } else {
        m_iconImageView->setImage(m_item->image);
        icon = m_iconImageView;
    }
    setBackgroundColor(SectionListColorConstant::tabBarItemBackgroundColor());
    addSubview(icon);
    addSubview(m_titleLabel);
    // The title fills the bottom 20 points; the icon keeps its own size above it.
    UIKit::NSLayoutConstraint::activate({
        m_titleLabel->topAnchor().constraintEqualTo(bottomAnchor(),
                                                    -SectionListConstants::tabBarItemTitleTopPadding),
        m_titleLabel->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });
    activateConstraints(
        {horizontalEdgesEqual(*m_titleLabel, *this, SectionListConstants::tabBarItemTitleSidePading),
         {icon->centerXAnchor().constraintEqualTo(centerXAnchor()),
          icon->topAnchor().constraintEqualTo(topAnchor(), m_item->iconValue ? 9 : 6)}});
}

// m_isSelected is stored first because updateColor reads it. Deselecting an image tab also puts
// the item's image back, which picks up one changed on the item in the meantime.
void CustomTabBarItemView::setSelectedStyle(bool selected) {
    m_isSelected = selected;
    if (!selected && m_item->isImageCell) m_iconImageView->setImage(m_item->image);
    updateColor();
}

void CustomTabBarItemView::updateColor() {
    // tintColor() is inherited from the views above, so a selected tab follows the tint of
    // whatever holds the bar; tintColorDidChange comes back here when that tint changes.
    const UIKit::UIColor colour = m_isSelected ? tintColor() : SectionListColorConstant::tabBarItemElementsColor();
    if (m_item->isImageCell) {
        m_iconImageView->setTintColor(colour);
    } else {
        m_iconLabel->setTextColor(colour);
    }
    m_titleLabel->setTextColor(colour);
}

void CustomTabBarItemView::tintColorDidChange() {
    UIView::tintColorDidChange();
    updateColor();
}

std::string CustomTabBarItemView::className() const { return "CustomTabBarItemView"; }

CustomTabBar::CustomTabBar(std::vector<std::shared_ptr<CustomTabBarItem>> customTabBarItems, long selectedIndex)
    : m_items(std::move(customTabBarItems)), m_selectedIndex(selectedIndex) {
    configureView();
}

CustomTabBar::~CustomTabBar() = default;

// Runs once, from the constructor: a second run would add another stack and append every pair to
// m_tabItemViewInfo again.
void CustomTabBar::configureView() {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    stack->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
    stack->setAlignment(UIKit::UIStackViewAlignment::fill);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto itemView = UIKit::UIView::make<CustomTabBarItemView>(m_items[i]);
        auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        // The bar is found from the tapped view: it is not owned yet while it builds its items.
        tap->addAction([](UIKit::UIGestureRecognizer& recognizer) {
            for (auto* view = recognizer.view(); view; view = view->superview()) {
                if (auto* bar = dynamic_cast<CustomTabBar*>(view)) {
                    bar->didSelectItem(recognizer);
                    return;
                }
            }
        });
        itemView->addGestureRecognizer(tap);
        // An index that matches no item, such as -1, or 3 with three items, leaves all tabs
        // unselected.
        itemView->setSelectedStyle(long(i) == m_selectedIndex);
        m_tabItemViewInfo.emplace_back(m_items[i], itemView);
        stack->addArrangedSubview(itemView);
    }
    addSubview(stack);
    fillSuperView(*stack);
}

// Matches by key, so an item from an earlier bar can still find its tab. With no match nothing is
// highlighted and m_selectedIndex keeps its value; if two items share a key, both light up and the
// later index is stored.
void CustomTabBar::setSelectedItem(const std::shared_ptr<CustomTabBarItem>& item) {
    if (!item) {
        deSelectAll();
        return;
    }
    for (std::size_t i = 0; i < m_tabItemViewInfo.size(); ++i) {
        const bool match = m_tabItemViewInfo[i].first->key == item->key;
        if (match) m_selectedIndex = long(i);
        m_tabItemViewInfo[i].second->setSelectedStyle(match);
    }
}

// m_selectedIndex stays as it was, so a tap on that same tab still counts as a repeat tap in
// didSelectItem.
void CustomTabBar::deSelectAll() {
    for (auto& pair : m_tabItemViewInfo) pair.second->setSelectedStyle(false);
}

void CustomTabBar::didSelectItem(UIKit::UIGestureRecognizer& recognizer) {
    auto* tapped = dynamic_cast<CustomTabBarItemView*>(recognizer.view());
    if (!tapped) return;
    // Kept alive: the delegate may replace this bar.
    auto self = shared_from_this();
    // Item and delegate are held as shared pointers, so both outlast whatever the first callback
    // replaces.
    auto item = tapped->customTabBarItem();
    auto delegate = m_delegate.lock();
    if (delegate) delegate->didSelectTabBar(*this, item);
    for (std::size_t i = 0; i < m_tabItemViewInfo.size(); ++i) {
        auto& view = *m_tabItemViewInfo[i].second;
        if (&view == tapped) {
            // Compared before the index is overwritten: with tab 1 selected, a tap on 1 brings
            // didSelectTabBar and then refreshSelected, while a tap on 2 brings didSelectTabBar
            // alone and stores 2.
            if (long(i) == m_selectedIndex && delegate) delegate->refreshSelected(item, *this);
            m_selectedIndex = long(i);
            view.setSelectedStyle(true);
        } else {
            view.setSelectedStyle(false);
        }
    }
}

std::string CustomTabBar::className() const { return "CustomTabBar"; }

}  // namespace plexora
