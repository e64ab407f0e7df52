/*
 * Builds a scrolling row of tool buttons and keeps their look in step with the editor.
 * updateToolbar turns the groups into buttons, and a tap goes through action to the editor and
 * then to the delegate. State comes back the other way: the bar asks the editor for style values,
 * and the answers arrive in callbacks that light or dim a button or move the alignment button to
 * the matching tool. The queries run after a rebuild, after taps on some tools, and on a touch end
 * or focus notification.
 */
#include "Form/RichTextEditor/RichTextEditorToolbar.h"

#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "Form/RichTextEditor/RichTextEditorButton.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextTool+Options.h"

#include "Base/WeakCallback.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::RichTextTool;

RichTextEditorToolbarDelegate::~RichTextEditorToolbarDelegate() = default;

// --- Tools' taps --------------------------------------------------------------------------------

void action(RichTextTool tool, RichTextEditorToolbar& toolbar) {
    // Tools that open an input screen skip the switch, as does any tool once the editor has gone;
    // both still reach the delegate below.
    if (auto editor = toolbar.editor.lock(); editor && !opensInputScreen(tool)) {
        switch (tool) {
            case RichTextTool::bold:
                editor->bold();
                break;
            case RichTextTool::italic:
                editor->italic();
                break;
            case RichTextTool::underline:
                editor->underline();
                break;
            case RichTextTool::strikethrough:
                editor->strikethrough();
                break;
            case RichTextTool::outdent:
                editor->outdent();
                break;
            case RichTextTool::indent:
                editor->indent();
                break;
            case RichTextTool::removeformat:
                editor->removeFormat();
                break;
            case RichTextTool::justifyleft:
                editor->alignLeft();
                break;
            case RichTextTool::justifyright:
                editor->alignRight();
                break;
            case RichTextTool::justifyfull:
                editor->alignJustify();
                break;
            case RichTextTool::justifycenter:
                editor->alignCenter();
                break;
            case RichTextTool::inserthorizontalrule:
                editor->insertHorizontalRule();
                break;
            case RichTextTool::insertunorderedlist:
                editor->unorderedList();
                break;
            case RichTextTool::insertorderedlist:
                editor->orderedList();
                break;
            case RichTextTool::subscript:
                editor->subscriptText();
                break;
            case RichTextTool::superscript:
                editor->superscript();
                break;
            case RichTextTool::code:
                editor->insertCode();
                break;
            case RichTextTool::quote:
                editor->insertQuote();
                break;
            default:
                break;
        }
    }
    if (auto delegate = toolbar.delegate.lock()) delegate->richEditorToolbarPressed(tool);
}

// --- The bar -----------------------------------------------------------------------------------------

std::shared_ptr<RichTextEditorToolbar> RichTextEditorToolbar::make(UIKit::CGRect frame) {
    // configure needs a shared pointer to the bar for its observers and handlers, so it runs here
    // and not in the constructor.
    auto toolbar = std::make_shared<RichTextEditorToolbar>(frame);
    toolbar->configure();
    return toolbar;
}

RichTextEditorToolbar::RichTextEditorToolbar(UIKit::CGRect frame) : UIView(frame) {}

RichTextEditorToolbar::~RichTextEditorToolbar() = default;

void RichTextEditorToolbar::configure() {
    setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    setBackgroundColor(FormRichTextEditorColorConstants::toolbarCompactBackground());
    m_scrollView = std::make_shared<UIKit::UIScrollView>();
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_stackView = std::make_shared<UIKit::UIStackView>();
    m_stackView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_stackView->setSpacing(0);
    m_contentView = std::make_shared<UIKit::UIView>();
    m_separator = std::make_shared<UIKit::UIView>();
    m_separator->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
    // Without this the views' autoresizing masks would add constraints that clash with those
    // below.
    for (const auto& view :
         std::vector<std::shared_ptr<UIKit::UIView>>{m_scrollView, m_stackView, m_contentView, m_separator})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_scrollView);
    addSubview(m_separator);
    m_scrollView->addSubview(m_contentView);
    m_contentView->addSubview(m_stackView);

    activateConstraints(
        {{m_separator->topAnchor().constraintEqualTo(topAnchor())},
         horizontalEdgesEqual(*m_separator, *this),
         {m_separator->heightAnchor().constraintEqualToConstant(1),
          m_contentView->leadingAnchor().constraintEqualTo(m_scrollView->leadingAnchor())},
         verticalEdgesEqual(*m_contentView, *m_scrollView),
         {m_contentView->trailingAnchor().constraintLessThanOrEqualTo(m_scrollView->trailingAnchor()),
          m_contentView->heightAnchor().constraintEqualTo(m_scrollView->heightAnchor())},
         edgesEqual(*m_stackView, *m_contentView)});
    // Kept in members because setCompact and setRegular change their constants; setCompact is
    // therefore called after they exist.
    m_scrollLeadingConstraint = m_scrollView->leadingAnchor().constraintEqualTo(leadingAnchor());
    m_scrollTrailingConstraint = m_scrollView->trailingAnchor().constraintEqualTo(trailingAnchor());
    m_scrollBottomConstraint = m_scrollView->bottomAnchor().constraintEqualTo(bottomAnchor());
    UIKit::NSLayoutConstraint::activate({m_scrollLeadingConstraint, m_scrollTrailingConstraint,
                                         m_scrollBottomConstraint,
                                         m_scrollView->topAnchor().constraintEqualTo(topAnchor())});
    updateToolbar();
    setCompact();

    auto self = std::static_pointer_cast<RichTextEditorToolbar>(sharedView());
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // The centre gets a weak pointer, so being registered does not keep the bar alive.
    center.addObserver(
        std::weak_ptr<RichTextEditorToolbar>(self), RichTextEditorView::touchEndNotification(), nullptr,
        [](RichTextEditorToolbar& toolbar, const Foundation::Notification&) { toolbar.touchDidEnd(); });
    center.addObserver(
        std::weak_ptr<RichTextEditorToolbar>(self), RichTextEditorView::focusNotification(), nullptr,
        [](RichTextEditorToolbar& toolbar, const Foundation::Notification&) { toolbar.focus(); });
}

void RichTextEditorToolbar::updateToolbar() {
    // Goes over a copy because removal changes the stack view's own list. Removing an arranged
    // view does not take it out of the view tree, so removeFromSuperview is needed as well.
    for (const auto& arranged :
         std::vector<std::shared_ptr<UIKit::UIView>>(m_stackView->arrangedSubviews())) {
        m_stackView->removeArrangedSubview(arranged.get());
        arranged->removeFromSuperview();
    }
    // The bar owns its buttons through the stack view, and they own their handlers; a strong
    // pointer in a handler would close that circle and keep the bar alive for good.
    std::weak_ptr<RichTextEditorToolbar> weakSelf =
        std::static_pointer_cast<RichTextEditorToolbar>(sharedView());
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const auto& group = groups[index];
        if (group.type == RichTextToolGroup::Type::alignments) {
            auto button = RichTextEditorGroupButton::make(
                group, Base::weakCallback(weakSelf, [](RichTextEditorToolbar& toolbar, RichTextTool tool) {
                    action(tool, toolbar);
                }));
            // Remembered so that reloadAlignment can reach it. With two alignment groups the later
            // button would take the entry.
            m_groupButtons[RichTextToolGroup::Type::alignments] = button;
            m_stackView->addArrangedSubview(button);
        } else {
            for (std::size_t position = 0; position < group.tools.size(); ++position) {
                const RichTextTool tool = group.tools[position];
                auto handler = Base::weakCallback(weakSelf, [tool](RichTextEditorToolbar& toolbar) {
                    // The command goes first, so that the query asks about the state after it.
                    // Tools other than the four text styles are ignored by reloadAttribute.
                    action(tool, toolbar);
                    toolbar.reloadAttribute(tool);
                    if (tool == RichTextTool::subscript || tool == RichTextTool::superscript)
                        toolbar.reloadSubSupers();
                });
                auto icon = image(tool);
                auto button =
                    icon ? RichTextEditorButton::make(std::move(icon), tool, std::move(handler))
                         : RichTextEditorButton::make(std::optional<std::string>(), tool, std::move(handler));
                using Inset = RichTextEditorButton::InsetType;
                const std::size_t last = group.tools.size() - 1;
                // Sides facing a neighbour get the narrow inset. For three tools the widths are 28
                // + 14 + 24 = 66, 14 + 14 + 24 = 52 and 66 again; a lone tool gets 80.
                if (group.tools.size() == 1) {
                    button->setInsetType({});
                } else if (position == 0) {
                    button->setInsetType({Inset::right});
                } else if (position == last) {
                    button->setInsetType({Inset::left});
                } else {
                    button->setInsetType({Inset::right, Inset::left});
                }
                m_stackView->addArrangedSubview(button);
            }
        }
        // No line follows the last group. The second test covers leading groups without tools,
        // which leave no button in the row to attach a line to.
        if (index + 1 < groups.size() && !m_stackView->arrangedSubviews().empty()) {
            const auto& lastButton = m_stackView->arrangedSubviews().back();
            auto line = std::make_shared<UIKit::UIView>();
            line->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
            line->setTranslatesAutoresizingMaskIntoConstraints(false);
            // As a child of the button the line takes no width in the row, and it goes away with
            // the button on the next rebuild.
            lastButton->addSubview(line);
            activateConstraints({{line->centerYAnchor().constraintEqualTo(lastButton->centerYAnchor()),
                                  line->leadingAnchor().constraintEqualTo(lastButton->trailingAnchor())},
                                 sizeEqualToConstant(*line, {1, 25})});
        }
    }
    // New single-tool buttons start at full opacity whatever the caret's format is, so the states
    // are asked for straight away.
    refreshStates();
}

void RichTextEditorToolbar::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
    // In right-to-left writing the first tool is at the row's right end: a
    // row shorter than the bar stands against the right (a left inset), and
    // the row opens at that end.
    const bool rightToLeft = m_scrollView->effectiveUserInterfaceLayoutDirection() ==
                             UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    const UIKit::CGFloat row = m_scrollView->contentSize().width;
    auto inset = m_scrollView->contentInset();
    // A row of 300 in a scroll view 400 wide gets a left inset of 100; a row of 500 gets 0 and
    // scrolls.
    inset.left = rightToLeft ? std::max<UIKit::CGFloat>(0, m_scrollView->bounds().width() - row) : 0;
    // With the row width and inset unchanged the pass stops here. Otherwise each layout pass in
    // right-to-left writing would throw the user's scroll position back to the opening end.
    if (row == m_laidOutRow && inset == m_scrollView->contentInset()) return;
    m_laidOutRow = row;
    m_scrollView->setContentInset(inset);
    if (rightToLeft) m_scrollView->setContentOffset({m_scrollView->maximumContentOffset().x, 0});
}

// The row fills the bar from edge to edge under the separator. Just the frame's height changes, to
// 54; its origin and width are kept.
void RichTextEditorToolbar::setCompact() {
    m_scrollBottomConstraint->setConstant(0);
    m_scrollLeadingConstraint->setConstant(0);
    m_scrollTrailingConstraint->setConstant(0);
    m_scrollView->layer().setCornerRadius(0);
    m_scrollView->setBackgroundColor(UIKit::UIColor::clear());
    setBackgroundColor(FormRichTextEditorColorConstants::toolbarCompactBackground());
    m_separator->setHidden(false);
    auto box = frame();
    box.size.height = 54;
    setFrame(box);
}

// The scroll view becomes a rounded panel with a margin of 5 at both sides and the bottom, while
// its top stays at the bar's top. The trailing and bottom constants are negative because they move
// those edges inward: a bar of 400 by 64 holds a panel of 390 by 59.
void RichTextEditorToolbar::setRegular() {
    auto box = frame();
    box.size.height = 64;
    setFrame(box);
    m_scrollBottomConstraint->setConstant(-5);
    m_scrollLeadingConstraint->setConstant(5);
    m_scrollTrailingConstraint->setConstant(-5);
    m_scrollView->layer().setCornerRadius(10);
    m_scrollView->setBackgroundColor(FormRichTextEditorColorConstants::toolbarRegularBackground());
    setBackgroundColor(UIKit::UIColor::clear());
    m_separator->setHidden(true);
}

void RichTextEditorToolbar::touchDidEnd() {
    refreshStates();
}

void RichTextEditorToolbar::focus() {
    refreshStates();
}

// Starts the queries; the buttons change as the answers arrive. Tools outside these queries, such
// as indent or the lists, keep the full opacity they were made with.
void RichTextEditorToolbar::refreshStates() {
    reloadAlignment();
    for (const auto tool :
         {RichTextTool::bold, RichTextTool::italic, RichTextTool::underline, RichTextTool::strikethrough})
        reloadAttribute(tool);
    reloadSubSupers();
}

namespace {
// The order matters if more than one would be answered with true: the first in this list wins.
constexpr RichTextTool kAlignmentQueries[] = {RichTextTool::justifyleft, RichTextTool::justifyright,
                                              RichTextTool::justifycenter, RichTextTool::justifyfull};
}  // namespace

void RichTextEditorToolbar::reloadAlignment() {
    reloadAlignment(0);
}

// One query after another, until the page answers true for one.
void RichTextEditorToolbar::reloadAlignment(std::size_t index) {
    // None of the four was answered with true, so the group button keeps the tool it shows.
    if (index >= std::size(kAlignmentQueries)) return;
    auto editor_ = editor.lock();
    if (!editor_) return;
    std::weak_ptr<RichTextEditorToolbar> weakSelf =
        std::static_pointer_cast<RichTextEditorToolbar>(sharedView());
    const RichTextTool tool = kAlignmentQueries[index];
    editor_->getStyleValue(
        tool, Base::weakCallback(
                  weakSelf, [tool, index](RichTextEditorToolbar& toolbar, const WebKit::JSValue& value,
                                          const std::optional<Base::Error>&) {
                      // An answer without a boolean value counts like false and the chain moves on
                      // to the next tool; the error argument is not looked at.
                      if (value.boolValue() == std::optional<bool>(true)) {
                          const auto found = toolbar.m_groupButtons.find(RichTextToolGroup::Type::alignments);
                          if (found != toolbar.m_groupButtons.end()) found->second->setTool(tool);
                          return;
                      }
                      toolbar.reloadAlignment(index + 1);
                  }));
}

// The tap handler passes in whatever tool was tapped, and this filter lets the four text styles
// through. Subscript and superscript take their own path through reloadSubSupers.
void RichTextEditorToolbar::reloadAttribute(RichTextTool tool) {
    if (tool != RichTextTool::bold && tool != RichTextTool::italic && tool != RichTextTool::underline &&
        tool != RichTextTool::strikethrough)
        return;
    queryState(tool);
}

void RichTextEditorToolbar::queryState(RichTextTool tool) {
    auto editor_ = editor.lock();
    if (!editor_) return;
    std::weak_ptr<RichTextEditorToolbar> weakSelf =
        std::static_pointer_cast<RichTextEditorToolbar>(sharedView());
    editor_->getStyleValue(tool, Base::weakCallback(weakSelf, [tool](RichTextEditorToolbar& toolbar,
                                                                     const WebKit::JSValue& value,
                                                                     const std::optional<Base::Error>&) {
                               // An answer without a boolean value shows the tool as off.
                               toolbar.enable(value.boolValue() == std::optional<bool>(true), tool);
                           }));
}

// Asks for both, so that the two buttons are up to date after a tap on either.
void RichTextEditorToolbar::reloadSubSupers() {
    queryState(RichTextTool::subscript);
    queryState(RichTextTool::superscript);
}

// The cast passes over the group button, which is of another class. The search ends at the first
// match, so a tool listed in two groups would show its state on the first button alone; a tool
// that is not in the row changes nothing.
void RichTextEditorToolbar::enable(bool selected, RichTextTool tool) {
    for (const auto& arranged : m_stackView->arrangedSubviews()) {
        auto* button = dynamic_cast<RichTextEditorButton*>(arranged.get());
        if (button && button->tool() == tool) {
            button->setSelected(selected);
            return;
        }
    }
}

}  // namespace plexora
