/*
 * Builds the toolbar's buttons and works out their widths from their image insets. The factories
 * first create the object under a shared pointer and then run a set-up step, which registers the
 * button as the target of its own taps. A tap ends in the handler passed in: a single tool's
 * handler takes no argument, while a group's handler gets the tool that the tap has moved to the
 * front. The front of the group's list is the shared state that taps, setTool and the icon follow.
 */
#include "Form/RichTextEditor/RichTextEditorButton.h"

#include "Constants/ColorConstants.h"
#include "Form/RichTextEditor/RichTextTool+Options.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using RIRavaRodidirov::RichTextTool;

namespace {
constexpr UIKit::CGFloat kOuterInset = 28;
constexpr UIKit::CGFloat kInnerInset = 14;
constexpr UIKit::CGFloat kImageWidth = 24;

// The width is both side insets plus the icon: 28 + 28 + 24 = 80 with two outer sides, 14 + 28 +
// 24 = 66 with one inner side. The absolute values keep a negative inset from narrowing the
// button.
UIKit::CGFloat widthFor(const UIKit::UIEdgeInsets& insets) {
    return std::abs(insets.left) + std::abs(insets.right) + kImageWidth;
}
}  // namespace

// --- One tool -------------------------------------------------------------------------------------

RichTextEditorButton::RichTextEditorButton(RichTextTool tool, std::function<void()> handler)
    : UIButton(UIKit::CGRect{}), m_tool(tool), m_actionHandler(std::move(handler)) {}

RichTextEditorButton::~RichTextEditorButton() = default;

std::shared_ptr<RichTextEditorButton> RichTextEditorButton::make(std::shared_ptr<UIKit::UIImage> image,
                                                                 RichTextTool tool,
                                                                 std::function<void()> handler) {
    auto button = std::make_shared<RichTextEditorButton>(tool, std::move(handler));
    button->setImage(std::move(image));
    button->setUp();
    return button;
}

std::shared_ptr<RichTextEditorButton> RichTextEditorButton::make(std::optional<std::string> title,
                                                                 RichTextTool tool,
                                                                 std::function<void()> handler) {
    auto button = std::make_shared<RichTextEditorButton>(tool, std::move(handler));
    button->setTitle(std::move(title));
    button->setUp();
    return button;
}

// Runs after construction, because it needs a shared pointer to this button and none exists yet
// inside the constructor.
void RichTextEditorButton::setUp() {
    setTintColor(ColorConstants::black());
    setAccessibilityIdentifier(std::string(RIRavaRodidirov::rawValue(m_tool)));
    addTarget(std::static_pointer_cast<RichTextEditorButton>(sharedView()),
              &RichTextEditorButton::buttonWasTapped, UIKit::UIControlEvents::touchUpInside);
    // Starts at full opacity; a tool whose state is not queried stays that way.
    setSelected(true);
}

// Made on first use and left inactive; setInsetType sets its constant to match the insets and
// turns it on.
const std::shared_ptr<UIKit::NSLayoutConstraint>& RichTextEditorButton::widthConstraint() {
    if (!m_widthConstraint)
        m_widthConstraint = widthAnchor().constraintEqualToConstant(widthFor(imageEdgeInsets()));
    return m_widthConstraint;
}

void RichTextEditorButton::setInsetType(std::vector<InsetType> insetType) {
    m_insetType = std::move(insetType);
    const auto holds = [&](InsetType side) {
        return std::find(m_insetType.begin(), m_insetType.end(), side) != m_insetType.end();
    };
    auto insets = imageEdgeInsets();
    // An inner side gets 14, so two neighbours leave 14 + 14 = 28 between their icons, the same as
    // one outer inset.
    insets.left = holds(InsetType::left) ? kInnerInset : kOuterInset;
    insets.right = holds(InsetType::right) ? kInnerInset : kOuterInset;
    setImageEdgeInsets(insets);
    if (auto* imageView_ = imageView()) imageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    widthConstraint()->setConstant(widthFor(insets));
    widthConstraint()->setActive(true);
}

void RichTextEditorButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    setAlpha(selected ? 1.0 : 0.5);
}

void RichTextEditorButton::buttonWasTapped() {
    if (m_actionHandler) m_actionHandler();
}

// --- A group ------------------------------------------------------------------------------------------

RichTextEditorGroupButton::RichTextEditorGroupButton(RichTextToolGroup group,
                                                     std::function<void(RichTextTool)> handler)
    : UIButton(UIKit::CGRect{}), m_group(std::move(group)), m_actionHandler(std::move(handler)) {}

RichTextEditorGroupButton::~RichTextEditorGroupButton() = default;

std::shared_ptr<RichTextEditorGroupButton> RichTextEditorGroupButton::make(
    RichTextToolGroup group, std::function<void(RichTextTool)> handler) {
    auto button = std::make_shared<RichTextEditorGroupButton>(std::move(group), std::move(handler));
    button->configure();
    return button;
}

void RichTextEditorGroupButton::configure() {
    setTintColor(ColorConstants::black());
    setAccessibilityIdentifier("alignments");
    addTarget(std::static_pointer_cast<RichTextEditorGroupButton>(sharedView()),
              &RichTextEditorGroupButton::buttonWasTapped, UIKit::UIControlEvents::touchUpInside);
    auto insets = imageEdgeInsets();
    insets.left = kOuterInset;
    insets.right = kOuterInset;
    setImageEdgeInsets(insets);
    if (auto* imageView_ = imageView()) imageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    widthAnchor().constraintEqualToConstant(widthFor(insets))->setActive(true);
    if (!m_group.tools.empty()) {
        showCurrentTool();
        setTitle(std::nullopt);
    }
}

void RichTextEditorGroupButton::showCurrentTool() {
    setImage(m_group.tools.empty() ? nullptr : plexora::image(m_group.tools.front()));
}

// Moves the front tool to the back, so [a, b, c] becomes [b, c, a]. The empty check comes first
// because begin() + 1 would be out of range.
void RichTextEditorGroupButton::reorder() {
    if (m_group.tools.empty()) return;
    std::rotate(m_group.tools.begin(), m_group.tools.begin() + 1, m_group.tools.end());
}

// Steps to the next tool and applies that one, so a tap on [a, b, c] applies b, not a. A group of
// one applies the same tool again.
void RichTextEditorGroupButton::buttonWasTapped() {
    reorder();
    if (m_group.tools.empty()) return;
    if (m_actionHandler) m_actionHandler(m_group.tools.front());
    showCurrentTool();
}

// Rotates until the tool is in front without calling the handler, so showing a state applies no
// format. The membership test is what makes the loop end: with a missing tool it would rotate
// forever.
void RichTextEditorGroupButton::setTool(RichTextTool tool) {
    if (std::find(m_group.tools.begin(), m_group.tools.end(), tool) == m_group.tools.end()) return;
    while (m_group.tools.front() != tool) reorder();
    showCurrentTool();
}

}  // namespace plexora
