#pragma once
// What one position of a printed page's header or footer shows (the date,
// the page number or the title, each with its text, or nothing), and one
// row of the list it is picked from.

#include "UIKit/NSAttributedString.h"

#include <optional>
#include <string>

namespace plexora {

struct SingleSelectValue {
    enum class Kind { date, pageNumber, title, default_ };
    Kind kind = Kind::default_;
    std::string text;

    static SingleSelectValue date(std::string value) { return {Kind::date, std::move(value)}; }
    static SingleSelectValue pageNumber(std::string value) { return {Kind::pageNumber, std::move(value)}; }
    static SingleSelectValue title(std::string titleValue) { return {Kind::title, std::move(titleValue)}; }
    static SingleSelectValue default_() { return {}; }

    // Whether the value carries a text (every kind but default).
    bool carriesText() const { return kind != Kind::default_; }
    bool operator==(const SingleSelectValue& other) const {
        return kind == other.kind && (kind == Kind::default_ || text == other.text);
    }
};

// The text a header or footer position shows: "Date • " or "Page number # • "
// then the value in a lighter colour, the title alone; none for default.
std::optional<UIKit::NSAttributedString> attributtedString(const SingleSelectValue& value);

enum class SelectCellType { normal, title };
enum class TitleValueState { on, off };

struct SingleSelectModel {
    std::string title;
    SelectCellType cellType = SelectCellType::normal;
    SingleSelectValue valueType;
    TitleValueState choiceTitleEnabled = TitleValueState::off;
    bool isSelected = false;
    std::optional<std::string> reportName;
    bool operator==(const SingleSelectModel&) const = default;
};

}  // namespace plexora
