#pragma once
// The bar of tool buttons that rides on the editor's keyboard: one button
// per tool, group after group in toolbar order with a short line between
// groups, the alignments sharing one cycling button; it scrolls sideways
// when the buttons do not fit. The bold, italic, underline, strikethrough,
// subscript and superscript buttons show whether their format applies at
// the caret, as the page answers after building, after a tap on such a tool
// and whenever the page reports a touch end or focus.

#include "Form/RichTextEditor/RichTextToolGroup.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <map>
#include <memory>
#include <vector>

namespace plexora {

class RichTextEditorGroupButton;
class RichTextEditorView;

class RichTextEditorToolbarDelegate {
public:
    virtual ~RichTextEditorToolbarDelegate();
    virtual void richEditorToolbarPressed(RIRavaRodidirov::RichTextTool tool) = 0;
};

class RichTextEditorToolbar final : public UIKit::UIView {
public:
    static std::shared_ptr<RichTextEditorToolbar> make(UIKit::CGRect frame);
    explicit RichTextEditorToolbar(UIKit::CGRect frame);
    ~RichTextEditorToolbar() override;

    std::weak_ptr<RichTextEditorToolbarDelegate> delegate;
    std::weak_ptr<RichTextEditorView> editor;
    std::vector<RIRavaRodidirov::RichTextTool> options;
    std::vector<RichTextToolGroup> groups;

    const std::map<RichTextToolGroup::Type, std::shared_ptr<RichTextEditorGroupButton>>& groupButtons()
        const {
        return m_groupButtons;
    }
    const std::shared_ptr<UIKit::UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIKit::UIStackView>& stackView() const { return m_stackView; }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }

    // Rebuilds the buttons from `groups`, then asks the page for their states.
    void updateToolbar();
    // A flat bar with a hairline along its top, or a rounded bar inset from the edges.
    void setCompact();
    void setRegular();
    void touchDidEnd();
    void focus();

    std::string className() const override { return "RichTextEditorToolbar"; }
    void layoutSubviews() override;

private:
    void configure();
    void refreshStates();
    void reloadAlignment();
    void reloadAlignment(std::size_t index);
    void reloadAttribute(RIRavaRodidirov::RichTextTool tool);
    void reloadSubSupers();
    // Asks the page whether the tool's format applies and shows the answer.
    void queryState(RIRavaRodidirov::RichTextTool tool);
    void enable(bool selected, RIRavaRodidirov::RichTextTool tool);

    std::map<RichTextToolGroup::Type, std::shared_ptr<RichTextEditorGroupButton>> m_groupButtons;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_scrollLeadingConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_scrollTrailingConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_scrollBottomConstraint;
    UIKit::CGFloat m_laidOutRow = -1;  // the row width the offset was last set for
};

// A tap on a tool's button: the tool's editor operation (the tools that open
// a screen have none), then the toolbar's delegate hears of the tool.
void action(RIRavaRodidirov::RichTextTool tool, RichTextEditorToolbar& toolbar);

}  // namespace plexora
