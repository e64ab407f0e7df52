#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"

#include "Form/Cells/DefaultProtocol.h"

#include "Extensions/String+Utilities.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

const std::shared_ptr<UIKit::UISearchBar>& PickerSearchBar::bar(UIKit::UIViewController& screen) {
    if (!m_bar) {
        m_bar = UIKit::UIView::make<UIKit::UISearchBar>();
        m_bar->setPlaceholder(KQLocalizedString("ui.label.search"));
        updateFont(*m_bar);
        m_bar->setDelegate(std::dynamic_pointer_cast<UIKit::UISearchBarDelegate>(screen.sharedController()));
    }
    return m_bar;
}

void PickerSearchBar::install(ChoiceSelectionTableAdapter& screen) {
    auto frame = screen.choiceSelectionNavigationController();
    if (!frame) return;
    const auto& searchBar = bar(screen);
    if (frame->searchBar() == searchBar) return;
    searchBar->setFrame({{0, 0}, {searchBar->frame().width(), height}});
    frame->setSearchBar(searchBar);
}

void PickerSearchBar::unInstall(ChoiceSelectionTableAdapter& screen) {
    if (auto frame = screen.choiceSelectionNavigationController()) frame->setSearchBar(nullptr);
}

void PickerMessage::install(UIKit::UITableView& table, UIKit::CGFloat rowHeight) {
    m_rowHeight = rowHeight;
    m_background = UIKit::UIView::make<UIKit::UIView>();
    m_background->setFrame({{0, 0}, {table.bounds().size.width, rowHeight}});
    m_label = UIKit::UIView::make<UIKit::UILabel>();
    m_label->setHidden(!m_text);
    m_label->setText(m_text.value_or(""));
    m_label->setTextAlignment(UIKit::NSTextAlignment::center);
    m_background->addSubview(m_label);
    fillSuperView(*m_label);
    table.setBackgroundView(m_background);
    if (m_retry) showFailure(*m_text, std::move(m_retry));
}

void PickerMessage::show(const std::string& message) {
    m_text = message;
    m_retry = nullptr;
    if (m_retryButton) m_retryButton->setHidden(true);
    if (!m_label) return;
    m_label->setText(message);
    m_label->setHidden(false);
}

void PickerMessage::showFailure(const std::string& message, std::function<void()> retry) {
    show(message);
    m_retry = std::move(retry);
    if (!m_background) return;
    if (!m_retryButton) {
        m_retryButton = UIKit::UIView::make<TintButton>();
        m_retryButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_retryButton->setTitle(KQLocalizedString("ui.label.retry"));
        m_retryButton->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                       UIKit::UIMenuElementState::off,
                                                       [this](UIKit::UIAction&) { retryTapped(); }),
                                 UIKit::UIControlEvents::touchUpInside);
        m_background->addSubview(m_retryButton);
        // Under the message's line, which stands in the middle.
        activateConstraints(
            {{m_retryButton->centerXAnchor().constraintEqualTo(m_background->centerXAnchor()),
              m_retryButton->topAnchor().constraintEqualTo(m_background->centerYAnchor(), m_rowHeight / 2)}});
    }
    m_retryButton->setHidden(false);
}

void PickerMessage::retryTapped() {
    auto retry = std::exchange(m_retry, nullptr);
    if (m_retryButton) m_retryButton->setHidden(true);
    if (retry) retry();
}

void PickerMessage::hide() {
    m_text.reset();
    m_retry = nullptr;
    if (m_label) m_label->setHidden(true);
    if (m_retryButton) m_retryButton->setHidden(true);
}

const std::string& choiceRowReuseIdentifier(RIRavaRodidirov::FieldType type) {
    return type == RIRavaRodidirov::FieldType::dropdown ? DefaultChoiceSelectionCell::rightReuseIdentifier
                                                        : DefaultChoiceSelectionCell::leftReuseIdentifier;
}

void showChoiceRow(ChoiceSelectionCell& cell, const ChoiceModel& choice,
                   const std::optional<std::string>& search, bool selectionResultsMode,
                   RIRavaRodidirov::FieldType type) {
    cell.setDelegate({});
    if (search && !search->empty() && !selectionResultsMode)
        cell.setViewModel(UIKit::NSAttributedString(boldAndUnderline(choice.value, *search, 16, true)));
    else
        cell.setViewModel(choice.value);
    cell.reloadChoiceContentView();
    cell.setIconType(type == RIRavaRodidirov::FieldType::radio
                         ? ChoiceSelectionCell::AccessoryIconType::radio(choice.selected)
                         : ChoiceSelectionCell::AccessoryIconType::checkmark(choice.selected));
    cell.setAccessibilityIdentifier(choice.selected ? "choice_selected" : "choice");
    if (auto* row = dynamic_cast<DefaultChoiceSelectionCell*>(&cell))
        row->choiceLabel().setTextAlignment(isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right
                                                                      : UIKit::NSTextAlignment::left);
}

void PickerToolTip::show(ChoiceSelectionTableAdapter& screen, const std::optional<std::string>& tip,
                         bool compact) {
    auto frame = screen.choiceSelectionNavigationController();
    if (!tip || !compact || !frame) return;
    showPopUnder(*frame->view(), frame->navigationBar(), tip, duration);
}

bool PickerToolTip::isShowing() {
    return Pop::shared()->superview() != nullptr;
}

void PickerToolTip::hide() {
    hidePop();
}

void PickerToolTip::installTap(ChoiceSelectionTableAdapter& screen, std::function<void()> tapped) {
    auto frame = screen.choiceSelectionNavigationController();
    if (m_tap || !frame) return;
    m_tap = std::make_shared<UIKit::UITapGestureRecognizer>(
        [tapped = std::move(tapped)](UIKit::UIGestureRecognizer&) { tapped(); });
    frame->navigationBar().addGestureRecognizer(m_tap);
}

void dismissPickerSheet(UIKit::UIViewController& screen, std::function<void()> completion) {
    std::shared_ptr<UIKit::UIViewController> top = screen.sharedController();
    while (top->parent()) top = top->parent();
    top->dismiss(true, [completion = std::move(completion)] {
        if (completion) completion();
    });
}

}  // namespace plexora
