#pragma once
// The 57-point accessory at the leading edge of a grid: in the column header
// it shows the show/hide-columns eye or the select-all / deselect-all check
// box; in a row it shows nothing, the row's overflow button or its check
// box. One subview shows at a time, by state.

#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class UIGridAccessoryViewDelegate {
public:
    virtual ~UIGridAccessoryViewDelegate();
    // The argument is the accessory itself, an anchor for a menu.
    virtual void didTapOverflow(UIKit::UIView& view) = 0;
    virtual void didTapShowHide(UIKit::UIButton& button) = 0;
    virtual void didTapSelect(UIKit::UIButton& button) = 0;
    virtual void didTapDeselect(UIKit::UIButton& button) = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
};

class UIGridAccessoryView : public UIKit::UIView {
public:
    enum class State : std::uint8_t { empty = 0, selection, overflow, showHide, selectAll, deselctAll };

    explicit UIGridAccessoryView(UIKit::CGRect frame = {});
    ~UIGridAccessoryView() override;

    State state() const { return m_state; }
    void setState(State state);
    // Selected rows take the colour of the given view's background and a tick.
    void setSelected(bool selected, const UIKit::UIView* with);
    bool isSelected() const { return m_isSelected; }

    std::shared_ptr<UIKit::UINavigationBar> navigationBar() const { return m_navigationBar.lock(); }
    void setNavigationBar(std::weak_ptr<UIKit::UINavigationBar> bar) { m_navigationBar = std::move(bar); }
    std::shared_ptr<UIGridAccessoryViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIGridAccessoryViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    UIKit::UIToolbar& bgBar() const { return *m_bgBar; }
    UIKit::UIView& emptyView() const { return *m_emptyView; }
    UIKit::UIButton& overflowButton() const { return *m_overflowButton; }
    UIKit::UIButton& eyeButton() const { return *m_eyeButton; }
    UIKit::UIImageView& selectionView() const { return *m_selectionView; }
    UIKit::UIButton& selectAllButton() const { return *m_selectAllButton; }
    UIKit::UIButton& deSelectAllButton() const { return *m_deSelectAllButton; }

    void updateColors();
    // A fully transparent colour never replaces the accessory's background.
    void setBackgroundColor(std::optional<UIKit::UIColor> color) override;
    void didMoveToSuperview() override;
    void tintColorDidChange() override;
    std::string className() const override;

private:
    // The theme when the accessory colours itself by it: a navigation bar,
    // a delegate and its theme.
    std::optional<RIRavaRodidirov::ThemeInfo> colouringTheme() const;
    void colourBar();
    void colourSelectionBackgrounds();

    State m_state = State::empty;
    std::weak_ptr<UIKit::UINavigationBar> m_navigationBar;
    std::weak_ptr<UIGridAccessoryViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UIToolbar> m_bgBar;
    std::shared_ptr<UIKit::UIView> m_emptyView;
    std::shared_ptr<UIKit::UIButton> m_overflowButton;
    std::shared_ptr<UIKit::UIButton> m_eyeButton;
    std::shared_ptr<UIKit::UIImageView> m_selectionView;
    std::shared_ptr<UIKit::UIButton> m_selectAllButton;
    std::shared_ptr<UIKit::UIButton> m_deSelectAllButton;
    std::shared_ptr<UIKit::UIImage> m_circleImage;
    bool m_isSelected = false;
};

}  // namespace plexora
