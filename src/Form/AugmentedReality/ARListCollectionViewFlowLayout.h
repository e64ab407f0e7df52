#pragma once
// The model library's sizes and fonts, its grid layout (three columns on a
// compact screen, fixed 115-point items on a regular or wide one), and the
// section header of a model set with its collapse arrow.

#include "UIKit/Forward.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <memory>
#include <optional>

namespace plexora {

struct ARListLayoutConstants {
    ARListLayoutConstants();
    UIKit::UIFont titleFont;
    UIKit::CGFloat spacing = 10;
    UIKit::CGFloat gridWidth = 115;
    UIKit::CGFloat itemSpacing = 15;
    UIKit::CGFloat lineSpacing = 15;
    UIKit::UIEdgeInsets insets{0, 15, 15, 15};
    UIKit::UIEdgeInsets collapsedInsets{0, 15, 0, 15};
    int numberOfItemsInRow = 3;
    UIKit::UIFont headerFont;
    UIKit::UIEdgeInsets headerInsets{15, 15, 15, 15};
};

class ARListCollectionViewFlowLayout final : public UIKit::UICollectionViewFlowLayout {
public:
    ARListCollectionViewFlowLayout();
    ~ARListCollectionViewFlowLayout() override;

    const ARListLayoutConstants& arListLayoutConstants() const { return m_constants; }
    std::optional<UIKit::UIUserInterfaceSizeClass> horizontalSizeClass;

    void prepare() override;
    // Every bounds change (rotation, split view) sizes the items again.
    bool shouldInvalidateLayout(const UIKit::CGRect& newBounds) const override;

private:
    ARListLayoutConstants m_constants;
};

class ARListCollectionViewHeaderDelegate {
public:
    virtual ~ARListCollectionViewHeaderDelegate();
    virtual void expand(const RIRavaRodidirov::ARSet& arSet) = 0;
    virtual void collapse(const RIRavaRodidirov::ARSet& arSet) = 0;
};

class ARListCollectionViewHeader final : public UIKit::UICollectionReusableView {
public:
    ARListCollectionViewHeader();
    ~ARListCollectionViewHeader() override;

    void reload(const RIRavaRodidirov::ARSet& arSet,
                std::weak_ptr<ARListCollectionViewHeaderDelegate> delegate, bool collapsed,
                bool isSeparatorHidden);
    UIKit::UILabel& titleLabel() { return *m_titleLabel; }
    UIKit::UIButton& button() { return *m_button; }
    UIKit::UIView& separator() { return *m_separator; }
    const std::optional<RIRavaRodidirov::ARSet>& arSet() const { return m_arSet; }
    void tapped();
    void nameButton();
    void didMoveToSuperview() override;
    std::string className() const override { return "ARListCollectionViewHeader"; }

private:
    void configure();

    std::weak_ptr<ARListCollectionViewHeaderDelegate> m_delegate;
    std::optional<RIRavaRodidirov::ARSet> m_arSet;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIButton> m_button;
    std::shared_ptr<UIKit::UIView> m_separator;
    bool m_configured = false;
};

}  // namespace plexora
