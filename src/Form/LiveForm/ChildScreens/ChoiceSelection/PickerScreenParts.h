#pragma once
// What every picker screen in the sheet shows alike: the search bar in its
// frame's bar, the message over an empty list ("No results found.", "Loading"),
// and a dismissal that takes the whole sheet, not just the screen.

#include "RIRavaRodidirov/Form/FieldType.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionCell;
class ChoiceSelectionTableAdapter;
struct ChoiceModel;

class PickerSearchBar {
public:
    static constexpr UIKit::CGFloat height = 56;

    // Made on first use, with the screen as its delegate, the "Search"
    // placeholder and the application's font.
    const std::shared_ptr<UIKit::UISearchBar>& bar(UIKit::UIViewController& screen);
    // None until made.
    const std::shared_ptr<UIKit::UISearchBar>& existing() const { return m_bar; }
    // In the bar of the screen's frame; nothing without a frame.
    void install(ChoiceSelectionTableAdapter& screen);
    void unInstall(ChoiceSelectionTableAdapter& screen);

private:
    std::shared_ptr<UIKit::UISearchBar> m_bar;
};

class PickerMessage {
public:
    // Behind the table's rows, hidden, one row high.
    void install(UIKit::UITableView& table, UIKit::CGFloat rowHeight);
    void show(const std::string& message);
    // A failure's message, with a "Retry" button under it that runs `retry`.
    void showFailure(const std::string& message, std::function<void()> retry);
    void hide();
    const std::optional<std::string>& text() const { return m_text; }
    // Shown under a failure's message; none before the first failure.
    const std::shared_ptr<UIKit::UIButton>& retryButton() const { return m_retryButton; }

private:
    void retryTapped();
    std::shared_ptr<UIKit::UIView> m_background;
    std::shared_ptr<UIKit::UILabel> m_label;
    std::shared_ptr<UIKit::UIButton> m_retryButton;
    std::optional<std::string> m_text;
    std::function<void()> m_retry;
    UIKit::CGFloat m_rowHeight = 0;
};

// The field's tool tip in the shared hint under the bar of the screen's
// frame, for three seconds; a tap on the bar hides a showing hint or asks
// for the tip again.
class PickerToolTip {
public:
    static constexpr double duration = 3.0;

    // Only a compact form shows it: a regular one shows the tip beside the field.
    static void show(ChoiceSelectionTableAdapter& screen, const std::optional<std::string>& tip,
                     bool compact);
    static bool isShowing();
    static void hide();
    // Once per screen, however often it appears; nothing without a frame.
    void installTap(ChoiceSelectionTableAdapter& screen, std::function<void()> tapped);

private:
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tap;
};

// The side a choice row's icon stands on: right for a drop-down field.
const std::string& choiceRowReuseIdentifier(RIRavaRodidirov::FieldType type);
// A choice row shows the value (the search words bold and underlined while a
// search stands outside the selection-results mode) and a radio icon for a
// radio field, a tick for the others.
void showChoiceRow(ChoiceSelectionCell& cell, const ChoiceModel& choice,
                   const std::optional<std::string>& search, bool selectionResultsMode,
                   RIRavaRodidirov::FieldType type);

// Dismisses the sheet the screen sits in.
void dismissPickerSheet(UIKit::UIViewController& screen, std::function<void()> completion = nullptr);

}  // namespace plexora
