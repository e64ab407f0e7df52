#include "Form/AugmentedReality/ARListCollectionViewFlowLayout.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ARListLayoutConstants::ARListLayoutConstants()
    : titleFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::medium)),
      headerFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::medium)) {}

ARListCollectionViewFlowLayout::ARListCollectionViewFlowLayout() = default;
ARListCollectionViewFlowLayout::~ARListCollectionViewFlowLayout() = default;

void ARListCollectionViewFlowLayout::prepare() {
    auto* view = collectionView();
    if (!view) return UICollectionViewFlowLayout::prepare();
    const auto& c = m_constants;
    const UIKit::CGFloat width = view->bounds().size.width;
    const bool fixedGrid = horizontalSizeClass &&
                           (*horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular || width > 414);
    UIKit::CGSize item;
    if (fixedGrid) {
        item = {c.gridWidth, c.gridWidth + c.titleFont.pointSize() + c.spacing};
    } else {
        const auto columns = UIKit::CGFloat(c.numberOfItemsInRow);
        const UIKit::CGFloat side =
            (width - c.insets.left - c.insets.right - c.itemSpacing * (columns - 1)) / columns;
        item = {side, side + c.titleFont.pointSize() + c.spacing};
    }
    // Each setter invalidates the layout: setting what is already there
    // would ask for another layout pass from inside this one, for ever.
    const UIKit::CGSize header{width, c.headerFont.pointSize() + c.headerInsets.bottom + c.headerInsets.top};
    // Tiles keep clear of a landscape phone's notch; the headers span the
    // width and keep their titles clear by their own safe area.
    using Reference = UIKit::UICollectionViewFlowLayoutSectionInsetReference;
    if (sectionInsetReference() != Reference::fromSafeArea) setSectionInsetReference(Reference::fromSafeArea);
    if (itemSize() != item) setItemSize(item);
    if (minimumInteritemSpacing() != c.itemSpacing) setMinimumInteritemSpacing(c.itemSpacing);
    if (minimumLineSpacing() != c.lineSpacing) setMinimumLineSpacing(c.lineSpacing);
    if (headerReferenceSize() != header) setHeaderReferenceSize(header);
    UICollectionViewFlowLayout::prepare();
}

bool ARListCollectionViewFlowLayout::shouldInvalidateLayout(const UIKit::CGRect&) const {
    return true;
}

ARListCollectionViewHeaderDelegate::~ARListCollectionViewHeaderDelegate() = default;

ARListCollectionViewHeader::ARListCollectionViewHeader() {
    m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_titleLabel->setTextColor(
        FormARColorConstants::arListCellLabelColor().value_or(UIKit::UIColor::black()));
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setContentHuggingPriority(UIKit::LayoutPriority::required,
                                            UIKit::NSLayoutConstraintAxis::vertical);
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_button = UIKit::UIView::make<UIKit::UIButton>();
    m_button->setImage(templateImage(SharedAssets::icArrowDown), UIKit::UIControlState::normal);
    m_button->setImage(templateImage(SharedAssets::icArrowUp), UIKit::UIControlState::selected);
    m_button->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator = UIKit::UIView::make();
    m_separator->setBackgroundColor(FormColorConstants::separatorColor());
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
}

ARListCollectionViewHeader::~ARListCollectionViewHeader() = default;

// Built once it is owned: the button's action holds the header weakly.
void ARListCollectionViewHeader::didMoveToSuperview() {
    UIKit::UICollectionReusableView::didMoveToSuperview();
    if (m_configured || !superview()) return;
    m_configured = true;
    configure();
}

void ARListCollectionViewHeader::configure() {
    addSubview(m_button);
    addSubview(m_titleLabel);
    addSubview(m_separator);
    const ARListLayoutConstants constants;
    m_titleLabel->setFont(constants.headerFont);
    const auto safe = safeAreaLayoutGuide();
    const auto& insets = constants.headerInsets;
    activateConstraints(
        {{m_titleLabel->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), insets.left),
          m_titleLabel->topAnchor().constraintEqualTo(safe->topAnchor(), insets.top),
          m_titleLabel->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -insets.bottom),
          m_button->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -insets.right),
          m_button->leadingAnchor().constraintGreaterThanOrEqualTo(m_titleLabel->trailingAnchor(), 5),
          m_button->centerYAnchor().constraintEqualTo(m_titleLabel->centerYAnchor()),
          m_button->widthAnchor().constraintEqualToConstant(24),
          m_button->heightAnchor().constraintEqualTo(m_button->widthAnchor())},
         horizontalEdgesEqual(*m_separator, *this),
         {m_separator->topAnchor().constraintEqualTo(topAnchor()),
          m_separator->heightAnchor().constraintEqualToConstant(1)}});
    std::weak_ptr<ARListCollectionViewHeader> weak =
        std::static_pointer_cast<ARListCollectionViewHeader>(sharedView());
    m_button->addHandler(
        Base::weakCallback(weak, [](ARListCollectionViewHeader& self, UIKit::UIControl&) { self.tapped(); }),
        UIKit::UIControlEvents::touchUpInside);
}

void ARListCollectionViewHeader::reload(const RIRavaRodidirov::ARSet& arSet,
                                        std::weak_ptr<ARListCollectionViewHeaderDelegate> delegate,
                                        bool collapsed, bool isSeparatorHidden) {
    m_arSet = arSet;
    m_delegate = std::move(delegate);
    m_separator->setHidden(isSeparatorHidden);
    m_button->setSelected(!collapsed);
    nameButton();
    m_titleLabel->setText(arSet.name);
    const bool rightToLeft =
        UIKit::UIView::userInterfaceLayoutDirection(UIKit::UIView::appearance().semanticContentAttribute()) ==
        UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    m_titleLabel->setTextAlignment(rightToLeft ? UIKit::NSTextAlignment::right
                                               : UIKit::NSTextAlignment::left);
}

// The arrow alone says whether the set is open: a screen reader speaks what a tap does.
void ARListCollectionViewHeader::nameButton() {
    m_button->setAccessibilityLabel(
        KQLocalizedString(m_button->isSelected() ? "ui.label.collapse" : "ui.label.expand"));
}

void ARListCollectionViewHeader::tapped() {
    if (!m_arSet) return;
    m_button->setSelected(!m_button->isSelected());
    nameButton();
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    if (m_button->isSelected())
        delegate->expand(*m_arSet);
    else
        delegate->collapse(*m_arSet);
}

}  // namespace plexora
