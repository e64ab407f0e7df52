#pragma once
// How a selection list behaves: single selection (optionally closing on the
// tap) or multiple, the table style, extra rules and whether the list shows
// the table's editing-mode selection marks.

#include "UIKit/UITableView.h"

#include <vector>

namespace plexora {

struct SelectionConfiguration {
    struct Style {
        enum class Kind : unsigned char { singleSelect, multiSelect };
        Kind kind = Kind::singleSelect;
        bool dismissOnTap = false;

        static Style singleSelect(bool dismissOnTap) { return {Kind::singleSelect, dismissOnTap}; }
        static Style multiSelect() { return {Kind::multiSelect, false}; }
        bool operator==(const Style&) const = default;
    };
    enum class Configurations : unsigned char { disableApplyIfEmpty };

    Style selectionStyle;
    UIKit::UITableViewStyle tableStyle = UIKit::UITableViewStyle::plain;
    std::vector<Configurations> otherConfigurations;
    bool isSetEditingEnabled = false;

    // An apply button unless a tap closes the list.
    bool showsApplyButton() const { return !(selectionStyle == Style::singleSelect(true)); }
    bool allowsMultipleSelection() const { return selectionStyle.kind == Style::Kind::multiSelect; }
};

}  // namespace plexora
