/*
 * Describes how a picker selects, built through two factories, of which only the single-selection
 * one takes a dismiss flag.
 */
#pragma once

namespace plexora {

// The selection style of the choice and lookup pickers.
struct SelectionStyle {
    enum class Kind : unsigned char { singleSelection, multiSelection };
    Kind kind = Kind::singleSelection;
    bool onTapDismiss = false;

    static SelectionStyle singleSelection(bool onTapDismiss) { return {Kind::singleSelection, onTapDismiss}; }
    static SelectionStyle multiSelection() { return {Kind::multiSelection, false}; }
    // Two multi-selection styles are equal whatever their onTapDismiss; for single selection it
    // counts.
    bool operator==(const SelectionStyle& other) const {
        return kind == other.kind && (kind == Kind::multiSelection || onTapDismiss == other.onTapDismiss);
    }
};

}  // namespace plexora
