/*
 * Draws the bar under a report by rebuilding its subviews for the state it is given: action
 * buttons with a record total, a selection bar, or a refreshing notice. setState stores the model,
 * clears the bar with resetViews and runs the matching build method. Taps go through press to the
 * delegate. The total can also change without a rebuild: updateTotalCount and showCountFailed edit
 * m_totalButton in place, and m_countFailed carries a failed count over to the next rebuild. While
 * the total is awaited its button pulses, and buildNormal may end by showing an onboarding tip on
 * it.
 */
#include "Report/ViewElements/ReportFooterView.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Constants/Strings.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolBar/UIButton+Badge.h"
#include "ToolTip/PopView.h"
#include "UISDK/OnboardingHandler.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

ReportFooterDelegate::~ReportFooterDelegate() = default;

ReportFooterView::ReportFooterView(CGRect frame) : UIView(frame) {}

ReportFooterView::~ReportFooterView() = default;

std::string ReportFooterView::className() const {
    return "ReportFooterView";
}

namespace {

// The count in the digits of the label's language.
std::string countText(std::optional<int> count, const std::optional<std::string>& language) {
    // An unknown count shows as four hash signs; zero is a known count and goes through
    // Strings::count like the rest.
    return count ? Strings::count(*count, language) : std::string("####");
}

}  // namespace

// The digits follow the language that came with the label, so both halves match. With no count the
// result is the label, a colon and "####".
std::string ReportFooterView::totalString(std::optional<int> count) {
    const auto label = KQLocalizedText("report.label.total");
    return label.text + ": " + countText(count, label.language);
}

// The title of the total while its button is disabled. It is attributed because label and number
// take different colours; the wording is the same as in totalString, so the two have to change
// together.
NSAttributedString ReportFooterView::attributedDisabledTotalString(std::optional<int> count) {
    const UIFont font = ReportUI::Footer::TotalLabel::font();
    const auto label = ReportColor::QuickView::Footer::totalLabel().value_or(UIColor(0, 0, 0));
    const auto number = ReportColor::QuickView::Footer::countLabel().value_or(UIColor(0, 0, 0));
    const auto phrase = KQLocalizedText("report.label.total");
    NSMutableAttributedString text(phrase.text + ": ",
                                   {{std::string(NSAttributedStringKey::font), font},
                                    {std::string(NSAttributedStringKey::foregroundColor), label}});
    text.append(NSAttributedString(countText(count, phrase.language),
                                   {{std::string(NSAttributedStringKey::font), font},
                                    {std::string(NSAttributedStringKey::foregroundColor), number}}));
    return text;
}

void ReportFooterView::press(FooterViewActionType action, UIButton& button) {
    // The delegate is looked up at each tap, and without one the tap does nothing.
    if (auto owner = delegate()) owner->footerViewActionTapped(action, button);
}

// The build methods get a reference into m_state, so they must not call setState themselves: that
// would replace the model they are still reading.
void ReportFooterView::setState(State state) {
    m_state = std::move(state);
    // Clearing comes first, as the build methods only add views.
    resetViews();
    std::visit(
        [this](const auto& look) {
            using T = std::decay_t<decltype(look)>;
            if constexpr (std::is_same_v<T, NormalViewModel>) {
                buildNormal(look);
            } else if constexpr (std::is_same_v<T, SelectionViewModel>) {
                buildSelection(look);
            } else if constexpr (std::is_same_v<T, Refreshing>) {
                buildRefreshing();
            }
        },
        m_state);
}

void ReportFooterView::resetViews() {
    setBackgroundColor(ReportColor::QuickView::Footer::bg());
    // The loop runs over a copy because each removal changes the bar's subviews.
    for (const auto& sub : std::vector<std::shared_ptr<UIView>>(subviews())) sub->removeFromSuperview();
    // The line is made once and kept across states. Removing it from the bar also drops its
    // constraints to the bar, so they are activated anew each time.
    if (!m_seperator) {
        m_seperator = UIView::make();
        m_seperator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_seperator->setBackgroundColor(ReportColor::QuickView::Footer::border());
    }
    addSubview(m_seperator);
    NSLayoutConstraint::activate({m_seperator->leftAnchor().constraintEqualTo(leftAnchor()),
                                  m_seperator->rightAnchor().constraintEqualTo(rightAnchor()),
                                  m_seperator->topAnchor().constraintEqualTo(topAnchor()),
                                  m_seperator->heightAnchor().constraintEqualToConstant(0.5)});
}

namespace {

// One row of the table in buildNormal. The badge count is read only when badged is true; a badged
// row with a count of 0 still goes through the badge builder.
struct OperationButton {
    bool shown;
    SharedAssets image;
    int badge;
    bool badged;
    const char* identifier;
    FooterViewActionType action;
    const char* nameKey;  // what a screen reader says for the picture
};

}  // namespace

// Fades the view to 0.2 and back without end. The alpha property itself stays at 0.2 meanwhile, so
// stopping takes two steps: remove the layer's animations, then set alpha to 1, as showCountFailed
// and updateTotalCount do.
void ReportFooterView::pulse(UIView& view) {
    std::weak_ptr<UIView> weak = view.sharedView();
    UIView::animate(0.5, 0.2,
                    UIViewAnimationOptions::repeat | UIViewAnimationOptions::autoreverse |
                        UIViewAnimationOptions::curveEaseIn,
                    Base::weakCallback(weak, [](UIView& target) { target.setAlpha(0.2); }));
}

// Builds the row from the leading to the trailing side: the buttons the model permits, a
// stretching gap, then the total if it is wanted.
void ReportFooterView::buildNormal(const NormalViewModel& model) {
    // The bar owns its buttons, so their handlers hold it weakly; a strong hold would form a
    // cycle.
    std::weak_ptr<UIView> weak = sharedView();
    auto wire = [weak](UIButton& button, FooterViewActionType action) {
        button.addHandler(
            Base::weakCallback<ReportFooterView>(weak,
                                                 [action](ReportFooterView& self, UIControl& control) {
                                                     // The cast holds because wire takes a UIButton and
                                                     // adds the handler to that same object.
                                                     self.press(action, static_cast<UIButton&>(control));
                                                 }),
            UIControlEvents::touchUpInside);
    };
    // The order of the rows is the order on screen. Each row ties one flag of the model to its
    // picture, badge, identifier and action, so a new operation needs one row here.
    const OperationButton operations[] = {
        {model.isSearchable, SharedAssets::icFooterSearch, model.searchBadgeCount, true,
         "Report Footer Search", FooterViewActionType::search, "ui.label.search"},
        {model.isFilterable, SharedAssets::icFooterFilter, model.filterBadgeCount, true,
         "Report Footer Filter", FooterViewActionType::filter, "recordlisting.label.filter"},
        {model.isGroupable, SharedAssets::icFooterGroup, model.groupBadgeCount, true, "Report Footer Group",
         FooterViewActionType::group, "recordlisting.label.group"},
        {model.isSortable, SharedAssets::icFooterSort, model.sortBadgeCount, true, "Report Footer Sort",
         FooterViewActionType::sort, "recordlisting.label.sort"},
        {model.canShowHideColumns, SharedAssets::icFooterShowHide, 0, false, "Report Footer ShowHide Column",
         FooterViewActionType::showHideColumn, "report.label.showhide"},
        {model.querySummaryAvailable, SharedAssets::icFooterQuerySummary, 0, false,
         "Report Footer Query Summary", FooterViewActionType::querySummary, "ui.label.summary"},
    };
    std::vector<std::shared_ptr<UIView>> items;
    for (const auto& operation : operations) {
        // A skipped operation leaves no hole, as it never enters the stack.
        if (!operation.shown) continue;
        auto image = UIImage::named(rawValue(operation.image), frameworkBundle());
        std::shared_ptr<TintButton> button;
        if (operation.badged) {
            button = makeBadgeButton<TintButton>(std::nullopt, image, operation.badge);
        } else {
            button = UIView::make<TintButton>(CGRect{});
            button->setImage(image);
            button->setTranslatesAutoresizingMaskIntoConstraints(false);
        }
        button->widthAnchor().constraintEqualToConstant(ReportUI::Footer::buttonWidth)->setActive(true);
        // The identifier is a fixed string whatever the language; the label after it is
        // translated.
        button->setAccessibilityIdentifier(operation.identifier);
        button->setAccessibilityLabel(KQLocalizedString(operation.nameKey));
        wire(*button, operation.action);
        items.push_back(button);
    }
    // The gap between the buttons and the total takes the free width; the
    // fixed-width buttons never do.
    auto gap = UIView::make();
    gap->setContentHuggingPriority(LayoutPriority::fittingSizeLevel, NSLayoutConstraintAxis::horizontal);
    // The gap is added even when no total follows, so the buttons stay at the leading side.
    items.push_back(gap);
    if (model.showTotalRecords) {
        // The stack stretches this container to its full height, while the button inside keeps its
        // own height, centred and tied to the trailing edge.
        auto container = UIView::make();
        container->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_totalButton = UIView::make<TintButton>(CGRect{});
        auto& total = *m_totalButton;
        total.setTranslatesAutoresizingMaskIntoConstraints(false);
        // Both titles are set, as the setEnabled call further down decides which one shows: the
        // plain, tappable one with an aggregate summary, the attributed one without.
        total.setTitle(totalString(model.totalRecordsCount), UIControlState::normal);
        total.setAttributedTitle(attributedDisabledTotalString(model.totalRecordsCount),
                                 UIControlState::disabled);
        wire(total, FooterViewActionType::aggregateSummary);
        total.setContentEdgeInsets({10, 15, 10, 15});
        if (auto* label = total.titleLabel()) label->setFont(ReportUI::Footer::TotalLabel::font());
        total.setAccessibilityIdentifier("Report Footer Total Label");
        total.setEnabled(model.isAggregateSummaryAvailable);
        // A failure noted earlier outlives the rebuild as long as the model has no count. This has
        // to follow the two titles set above, which it overwrites.
        if (m_countFailed && !model.totalRecordsCount) showCountFailed();
        container->addSubview(m_totalButton);
        NSLayoutConstraint::activate(
            {total.topAnchor().constraintGreaterThanOrEqualTo(container->topAnchor()),
             total.centerYAnchor().constraintEqualTo(container->centerYAnchor()),
             total.leadingAnchor().constraintGreaterThanOrEqualTo(container->leadingAnchor()),
             total.bottomAnchor().constraintLessThanOrEqualTo(container->bottomAnchor()),
             total.trailingAnchor().constraintEqualTo(container->trailingAnchor())});
        // Only a count still on its way pulses. No count and no failure gives a pulsing "####"; a
        // count of 0 or a failure stays still.
        if (!model.totalRecordsCount && !m_countFailed) pulse(total);
        items.push_back(container);
    }
    auto stack = UIView::make<UIStackView>(items);
    stack->setAxis(NSLayoutConstraintAxis::horizontal);
    stack->setAlignment(UIStackViewAlignment::fill);
    stack->setDistribution(UIStackViewDistribution::fill);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    stack->setAlpha(0);
    addSubview(stack);
    const auto guide = safeAreaLayoutGuide();
    // The top is the view's own edge and the bottom the safe area's, so these constraints ask for
    // the fixed footer height plus the inset below it: with an inset of 34 points, the view is 34
    // taller than the row.
    activateConstraints({horizontalEdgesEqual(*stack, *guide),
                         {stack->topAnchor().constraintEqualTo(topAnchor()),
                          stack->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
                          stack->heightAnchor().constraintEqualToConstant(ReportUI::Footer::height)}});
    std::weak_ptr<UIView> stackWeak = stack;
    UIView::animate(0.3, Base::weakCallback(stackWeak, [](UIView& shown) { shown.setAlpha(1); }));
    // Comes last because the tip points at the total button built above.
    if (model.showTotalRecords) decideTip(model);
}

// Shows the aggregate summary tip if the summary is available, its trigger is allowed, it has not
// been shown before and the button is in place under a parent. If one of these fails, an open pop
// is closed instead, so a rebuild can also take the tip away.
void ReportFooterView::decideTip(const NormalViewModel& model) {
    auto& onboarding = OnboardingHandler::current();
    const auto allowed = onboarding.allowedTriggers();
    const bool triggerAllowed = std::find(allowed.begin(), allowed.end(),
                                          OnboardingHandler::Trigger::aggregateSummary) != allowed.end();
    const auto& meta = onboarding.onboardingMeta();
    const auto shown = meta.find("aggregatesummary");
    // A missing entry counts as not shown yet, just like an entry of false.
    const bool alreadyShown = shown != meta.end() && shown->second;
    if (!model.isAggregateSummaryAvailable || !triggerAllowed || alreadyShown || !m_totalButton ||
        !m_totalButton->titleLabel() || !superview()) {
        if (PopView::isPopShowing()) PopView::hide(false);
        return;
    }
    std::weak_ptr<UIView> weak = sharedView();
    // The wait is as long as the row's fade-in, so the tip does not come up on a button that is
    // still half visible.
    Dispatch::DispatchQueue::main().asyncAfter(
        0.3, Base::weakCallback<ReportFooterView>(weak, [](ReportFooterView& self) {
            // The bar may have left its parent during the wait. Then nothing is shown and
            // didOnboard is not reached, so the tip is not marked as seen.
            if (!self.m_totalButton || !self.superview()) return;
            UINotificationFeedbackGenerator().notificationOccurred(UINotificationFeedbackType::success);
            PopView::showPop(KQLocalizedString("report.aggregate.onboarding"), self.m_totalButton,
                             self.superview()->sharedView(), PopUpType::center, PopUpAdjustType::auto_,
                             PopUpAppearanceType::custom, 5.0, true, std::nullopt,
                             PopView::defaultReferenceEdgeInsets, self.tintColor());
            OnboardingHandler::current().didOnboard(OnboardingHandler::Trigger::aggregateSummary);
        }));
}

// Puts one select or deselect button on the leading side and the selected count on the trailing
// side. The choice between the two is made once, here, so a changed selection needs a new
// setState.
void ReportFooterView::buildSelection(const SelectionViewModel& model) {
    std::weak_ptr<UIView> weak = sharedView();
    // A system button: its title takes the tint, as every other bar control does.
    auto button = UIButton::button(UIButtonType::system);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    // 1000 or more rows selected (the cap) or every loaded one: deselect all.
    const bool deselect =
        model.selectedCount >= SelectAllUI::maxLimit || model.selectedCount == model.loadedRecordCount;
    // With the limit at 1000, 1000 selected of 3000 loaded offers deselect, and so does 20 of 20,
    // while 20 of 50 offers select. Title, identifier and the action captured by the handler all
    // come from the same flag, so they cannot drift apart.
    const auto action = deselect ? FooterViewActionType::deselectAll : FooterViewActionType::selectAll;
    button->setTitle(KQLocalizedString(deselect ? "ui.label.deselect.all" : "export.selectall"));
    button->setAccessibilityIdentifier(deselect ? "Report Footer Deselect All" : "Report Footer Select All");
    button->setContentEdgeInsets({5, 15, 5, 15});
    // The title sits 15 points in from the bar's leading edge, not in the
    // middle of the width the label leaves the button.
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
    if (auto* label = button->titleLabel())
        label->setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    button->addHandler(
        Base::weakCallback<ReportFooterView>(weak,
                                             [action](ReportFooterView& self, UIControl& control) {
                                                 self.press(action, static_cast<UIButton&>(control));
                                             }),
        UIControlEvents::touchUpInside);
    auto label = UIView::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The total is only for display and may be unknown; the button's choice compares with the
    // loaded rows instead.
    label->setText(Strings::recordsummaryLabelSelectedOf(
        model.selectedCount, model.totalCount ? std::optional<long>(*model.totalCount) : std::nullopt));
    label->setFont(ReportUI::Footer::SelectedLabel::font());
    label->setTextColor(ColorConstants::label().value_or(UIColor(0, 0, 0)));
    label->setTextAlignment(NSTextAlignment::right);
    label->setAccessibilityIdentifier("Report Footer Selection Label");
    auto container = UIView::make();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(button);
    container->addSubview(label);
    container->setAlpha(0);
    addSubview(container);
    const auto guide = safeAreaLayoutGuide();
    // The button's trailing edge meets the label's leading edge, so together they fill the width,
    // up to 15 points before the trailing end.
    activateConstraints({verticalEdgesEqual(*button, *container),
                         verticalEdgesEqual(*label, *button),
                         horizontalEdgesEqual(*container, *guide),
                         {button->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
                          button->trailingAnchor().constraintEqualTo(label->leadingAnchor()),
                          label->trailingAnchor().constraintEqualTo(container->trailingAnchor(), -15),
                          container->topAnchor().constraintEqualTo(topAnchor()),
                          container->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
                          container->heightAnchor().constraintEqualToConstant(ReportUI::Footer::height)}});
    std::weak_ptr<UIView> shownWeak = container;
    UIView::animate(0.3, Base::weakCallback(shownWeak, [](UIView& shown) { shown.setAlpha(1); }));
}

// Shows a spinner and a message with nothing to tap. Unlike the other two looks it appears at
// once, without a fade-in.
void ReportFooterView::buildRefreshing() {
    auto indicator = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium);
    indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    indicator->startAnimating();
    auto label = UIView::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(ReportUI::Footer::RefreshingLabel::font());
    label->setTextColor(ColorConstants::label().value_or(UIColor(0, 0, 0)));
    label->setText(KQLocalizedString("caching.refreshing.message"));
    label->setAccessibilityIdentifier("Refreshing Cache");
    auto container = UIView::make();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(label);
    container->addSubview(indicator);
    addSubview(container);
    const auto guide = safeAreaLayoutGuide();
    // The container takes its width from the spinner, a 15 point space and the text, and is
    // centred as one piece. The two inequalities keep a long text inside the safe area.
    NSLayoutConstraint::activate(
        {indicator->centerYAnchor().constraintEqualTo(container->centerYAnchor()),
         indicator->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
         label->centerYAnchor().constraintEqualTo(container->centerYAnchor()),
         label->leadingAnchor().constraintEqualTo(indicator->trailingAnchor(), 15),
         label->trailingAnchor().constraintEqualTo(container->trailingAnchor()),
         container->topAnchor().constraintEqualTo(topAnchor()),
         container->centerXAnchor().constraintEqualTo(centerXAnchor()),
         container->leadingAnchor().constraintGreaterThanOrEqualTo(guide->leadingAnchor()),
         container->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
         container->trailingAnchor().constraintLessThanOrEqualTo(guide->trailingAnchor()),
         container->heightAnchor().constraintEqualToConstant(ReportUI::Footer::height)});
}

void ReportFooterView::showCountFailed() {
    // Set before the check below, so a failure that arrives while there is no button is kept for
    // buildNormal to show.
    m_countFailed = true;
    if (!m_totalButton) return;
    const std::string text = KQLocalizedString("report.label.total.failed");
    m_totalButton->setTitle(text, UIControlState::normal);
    m_totalButton->setAttributedTitle(
        NSAttributedString(text,
                           {{std::string(NSAttributedStringKey::font), ReportUI::Footer::TotalLabel::font()},
                            {std::string(NSAttributedStringKey::foregroundColor),
                             ReportColor::QuickView::Footer::totalLabel().value_or(UIColor(0, 0, 0))}}),
        UIControlState::disabled);
    m_totalButton->layer().removeAllAnimations();
    m_totalButton->setAlpha(1);
}

// The count goes to the button only, not into m_state, so the next setState has to bring it along
// in its model.
void ReportFooterView::updateTotalCount(std::optional<int> count) {
    if (!m_totalButton) return;
    // No count yet after a failed one: the failure stays said.
    if (!count && m_countFailed) return showCountFailed();
    // After a failure, a missing count keeps the failure text; a count of 42 clears the flag and
    // shows the number; a later missing count then shows "####" and pulses again.
    m_countFailed = false;
    m_totalButton->setTitle(totalString(count), UIControlState::normal);
    m_totalButton->setAttributedTitle(attributedDisabledTotalString(count), UIControlState::disabled);
    if (!count) {
        pulse(*m_totalButton);
    } else {
        m_totalButton->layer().removeAllAnimations();
        m_totalButton->setAlpha(1);
    }
}

}  // namespace plexora
