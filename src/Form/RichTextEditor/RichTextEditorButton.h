#pragma once
// The toolbar's buttons: one per tool (shown at full opacity while its
// format applies at the caret, half otherwise), and one for a whole group
// that cycles through its tools, showing the one it applied last.

#include "Form/RichTextEditor/RichTextToolGroup.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class RichTextEditorButton final : public UIKit::UIButton {
public:
    // The sides on which the button touches another button of its group.
    enum class InsetType { left = 0, right = 1 };

    static std::shared_ptr<RichTextEditorButton> make(std::shared_ptr<UIKit::UIImage> image,
                                                      RIRavaRodidirov::RichTextTool tool,
                                                      std::function<void()> handler);
    static std::shared_ptr<RichTextEditorButton> make(std::optional<std::string> title,
                                                      RIRavaRodidirov::RichTextTool tool,
                                                      std::function<void()> handler);
    RichTextEditorButton(RIRavaRodidirov::RichTextTool tool, std::function<void()> handler);
    ~RichTextEditorButton() override;

    const std::vector<InsetType>& insetType() const { return m_insetType; }
    void setInsetType(std::vector<InsetType> insetType);
    RIRavaRodidirov::RichTextTool tool() const { return m_tool; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& widthConstraint();

    void setSelected(bool selected) override;
    void buttonWasTapped();
    std::string className() const override { return "RichTextEditorButton"; }

private:
    void setUp();

    std::vector<InsetType> m_insetType;
    RIRavaRodidirov::RichTextTool m_tool;
    std::function<void()> m_actionHandler;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
};

class RichTextEditorGroupButton final : public UIKit::UIButton {
public:
    static std::shared_ptr<RichTextEditorGroupButton> make(
        RichTextToolGroup group, std::function<void(RIRavaRodidirov::RichTextTool)> handler);
    RichTextEditorGroupButton(RichTextToolGroup group,
                              std::function<void(RIRavaRodidirov::RichTextTool)> handler);
    ~RichTextEditorGroupButton() override;

    const RichTextToolGroup& group() const { return m_group; }
    // Shows the tool (when the group holds it) as the current one.
    void setTool(RIRavaRodidirov::RichTextTool tool);
    void buttonWasTapped();
    std::string className() const override { return "RichTextEditorGroupButton"; }

private:
    void configure();
    void reorder();
    void showCurrentTool();

    RichTextToolGroup m_group;
    std::function<void(RIRavaRodidirov::RichTextTool)> m_actionHandler;
};

}  // namespace plexora
