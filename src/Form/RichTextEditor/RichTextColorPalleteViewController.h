#pragma once
// A keyboard-sized panel at the bottom of the editor screen from which the
// selection takes a text or background colour: a fixed palette of 32
// colours, or as a second page the colours the document already uses. It
// marks the selection's colour and applies a tapped one at once; its toggle
// or a tap above it closes it.

#include "Form/RichTextEditor/RichTextKeyboardPanelController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class RichTextEditorView;

// One colour of the panel: a round swatch, or the colour's ring icon when it
// is the selection's colour.
class RichTextColorPalleteCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    explicit RichTextColorPalleteCollectionViewCell(std::string reuseIdentifier = {});
    ~RichTextColorPalleteCollectionViewCell() override;

    const std::shared_ptr<UIKit::UIImageView>& iconView();
    const std::string& color() const { return m_color; }
    void setColor(std::string color);
    void setSelected(bool selected) override;
    // Shows the colour as the selected state asks.
    void redraw();
    void layoutSubviews() override;
    std::string className() const override { return "RichTextColorPalleteCollectionViewCell"; }

private:
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
    std::string m_color;
};

class RichTextColorPalleteViewController final : public RichTextKeyboardPanelController,
                                                 public UIKit::UICollectionViewDataSource,
                                                 public UIKit::UICollectionViewDelegateFlowLayout {
public:
    enum class Mode { all, used };

    static constexpr UIKit::CGFloat compactBorderPadding = 20;
    static constexpr UIKit::CGFloat regularBorderPadding = 40;
    static constexpr long palletePerRow = 8;
    static constexpr long palletePerColumn = 4;
    static constexpr UIKit::CGFloat palleteWidth = 25;

    RichTextColorPalleteViewController();
    ~RichTextColorPalleteViewController() override;

    // Set before the editor: the colour the panel sets.
    RIRavaRodidirov::RichTextTool tool = RIRavaRodidirov::RichTextTool::fontcolor;
    // Setting it asks the page for the selection's colour.
    void setEditor(const std::shared_ptr<RichTextEditorView>& editor);

    Mode mode() const { return m_mode; }
    const std::vector<std::string>& allColors() const { return m_allColors; }
    const std::vector<std::string>& usedColors() const { return m_usedColors; }
    const std::optional<std::string>& selectedColor() const { return m_selectedColor; }

    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    const std::shared_ptr<UIKit::UIButton>& palleteButton();
    const std::shared_ptr<UIKit::UIButton>& usedButton();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "RichTextColorPalleteViewController"; }

    void palletePressed();
    void usedPressed();

    // UICollectionViewDataSource
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const UIKit::IndexPath& indexPath) override;
    // UICollectionViewDelegateFlowLayout
    void didSelectItem(UIKit::UICollectionView& collectionView, const UIKit::IndexPath& indexPath) override;
    UIKit::CGFloat minimumLineSpacingForSection(UIKit::UICollectionView& collectionView,
                                                UIKit::UICollectionViewFlowLayout& layout,
                                                long section) override;
    UIKit::CGFloat minimumInteritemSpacingForSection(UIKit::UICollectionView& collectionView,
                                                     UIKit::UICollectionViewFlowLayout& layout,
                                                     long section) override;

private:
    void configureView();
    // The grid's width first: the screen's width less the safe area and margins, at most 380.
    void configureViewMode() override;
    void selectColorText(const std::string& text);
    const std::vector<std::string>& shownColors() const;
    std::shared_ptr<UIKit::UIButton> makePageButton(const char* key);
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraintsWith(UIKit::CGFloat margin,
                                                                            UIKit::CGFloat bottom);

    std::weak_ptr<RichTextEditorView> m_editor;
    Mode m_mode = Mode::all;
    std::vector<std::string> m_allColors;
    std::vector<std::string> m_usedColors;
    std::optional<std::string> m_selectedColor;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    std::shared_ptr<UIKit::UIButton> m_palleteButton;
    std::shared_ptr<UIKit::UIButton> m_usedButton;
    std::shared_ptr<UIKit::UIStackView> m_buttonStackView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewWidthConstraint;
};

}  // namespace plexora
