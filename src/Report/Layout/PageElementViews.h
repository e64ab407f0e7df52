#pragma once
// The least of the markup page element views that custom record layouts are
// built from (the panel model is the markup kit's, OMLKit/LayoutPanel.h).
// The markup page area replaces these with its full element views.

#include "OMLKit/LayoutPanel.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class UIActivityIndicatorView;
class UIImage;
class UIImageView;
class UILabel;
class UIStackView;
class UITextView;
}  // namespace UIKit

namespace plexora {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate();
    virtual void textViewDidInteract(TextView& view);
};

class LayoutParentView : public UIKit::UIView {
public:
    LayoutParentView();
    ~LayoutParentView() override;
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }

protected:
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
};

class LayoutBaseView : public LayoutParentView {
public:
    LayoutBaseView();
    ~LayoutBaseView() override;
    UIKit::UIView& contentView() const { return *m_contentView; }
    std::optional<UIKit::UIColor> dynamicBgColor;

protected:
    std::shared_ptr<UIKit::UIView> m_contentView;
};

class TextView : public LayoutBaseView {
public:
    explicit TextView(OMLKit::LayoutElement textable);
    ~TextView() override;
    const OMLKit::LayoutElement& textable() const { return m_textable; }
    UIKit::UITextView& textLabel() const { return *m_textLabel; }
    std::optional<UIKit::UIColor> dynamicTextColor;
    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // The font the element's text properties name.
    UIKit::UIFont font() const;

private:
    OMLKit::LayoutElement m_textable;
    std::shared_ptr<UIKit::UITextView> m_textLabel;
    std::weak_ptr<TextViewDelegate> m_delegate;
};

class ImageView : public LayoutBaseView {
public:
    explicit ImageView(OMLKit::LayoutElement imageProperties);
    ~ImageView() override;
    const OMLKit::LayoutElement& imageProperties() const { return m_imageProperties; }
    UIKit::UIImageView& imageView() const { return *m_imageView; }
    UIKit::UILabel& textLabel() const { return *m_textLabel; }
    std::optional<UIKit::UIColor> dynamicTextColor;
    // The image, or the template image when none; then shows the caption or
    // the picture by image type and stops the indicator.
    void setImage(std::shared_ptr<UIKit::UIImage> image);

private:
    OMLKit::LayoutElement m_imageProperties;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

class PanelColumnView : public LayoutParentView {
public:
    explicit PanelColumnView(OMLKit::LayoutElement panelColumn);
    ~PanelColumnView() override;
    const OMLKit::LayoutElement& panelColumn() const { return m_panelColumn; }
    UIKit::UIImageView& bgImageView() const { return *m_bgImageView; }
    std::optional<UIKit::UIColor> dynamicBgColor;

private:
    OMLKit::LayoutElement m_panelColumn;
    std::shared_ptr<UIKit::UIImageView> m_bgImageView;
    std::shared_ptr<UIKit::UIStackView> m_stack;
};

class PagePanelView : public LayoutParentView {
public:
    PagePanelView(OMLKit::LayoutPanel panel, bool shouldDownloadImage);
    ~PagePanelView() override;
    const OMLKit::LayoutPanel& pagePanel() const { return m_panel; }
    bool shouldDownloadImage() const { return m_shouldDownloadImage; }
    UIKit::UIStackView& stackView() const { return *m_stackView; }

private:
    OMLKit::LayoutPanel m_panel;
    bool m_shouldDownloadImage;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
};

// The view of one element of a column.
std::shared_ptr<UIKit::UIView> makeElementView(const OMLKit::LayoutElement& element);

}  // namespace plexora
