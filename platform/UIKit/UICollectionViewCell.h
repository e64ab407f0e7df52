#pragma once
// Reusable views of a collection view: supplementary views (headers,
// footers) and item cells with a content view and selection state.

#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace UIKit {

class UICollectionReusableView : public UIView {
public:
    explicit UICollectionReusableView(std::string reuseIdentifier = {});
    ~UICollectionReusableView() override;
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse();
    // Self-sizing: the attributes the layout proposes (the estimated size),
    // answered with the size the content asks for.
    virtual UICollectionViewLayoutAttributes preferredLayoutAttributesFitting(
        const UICollectionViewLayoutAttributes& attributes);
    std::string className() const override;

private:
    std::string m_reuseIdentifier;
};

class UICollectionViewCell : public UICollectionReusableView {
public:
    explicit UICollectionViewCell(std::string reuseIdentifier = {});
    ~UICollectionViewCell() override;

    UIView& contentView() const { return *m_contentView; }
    const std::shared_ptr<UIView>& contentViewPtr() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view) { m_selectedBackgroundView = std::move(view); }

    void layoutSubviews() override;
    // Self-sizing: the content view's constraints at the target.
    CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal = LayoutPriority::fittingSizeLevel,
                                   UILayoutPriority vertical = LayoutPriority::fittingSizeLevel) override;
    std::string className() const override;

private:
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UIView> m_backgroundView, m_selectedBackgroundView;
    bool m_selected = false;
    bool m_highlighted = false;
};

}  // namespace UIKit
