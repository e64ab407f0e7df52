/*
 * Holds the parts of the row models that need more than a line: the making of ids, the choice of
 * operators and the reading of dates. A date row takes its format from its picker type and uses it
 * to turn the value's text into the date for the picker. Operators come from the row's override or
 * from the column's type and property.
 */
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "Foundation/DateFormatter.h"

#include <cstdio>
#include <random>

namespace plexora {

namespace RR = RIRavaRodidirov;

std::string newRowIdentifier() {
    // Seeded once, on the first call, and shared by all later ones.
    static std::mt19937_64 generator{std::random_device{}()};
    const auto high = generator();
    const auto low = generator();
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    char text[37];
    // The fixed 4 marks a random UUID (version 4), and 0x8000 with 14 random bits keeps the fourth
    // group between 8000 and BFFF, the standard variant. For example, top bits of FFFF in low are
    // masked to 3FFF and give BFFF. The last group takes the lower 48 bits of low.
    std::snprintf(text, sizeof text, "%08X-%04X-4%03X-%04X-%012llX", unsigned(high >> 32),
                  unsigned((high >> 16) & 0xFFFF), unsigned(high & 0x0FFF),
                  unsigned(0x8000 | ((low >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

IPadConditionCellModel::~IPadConditionCellModel() = default;
IPadSearchValueCellModel::~IPadSearchValueCellModel() = default;
IPadSearchColumnCellViewModel::~IPadSearchColumnCellViewModel() = default;
IPadSearchCompositeColumnCellViewModel::~IPadSearchCompositeColumnCellViewModel() = default;
IPadSearchOperatorCellViewModel::~IPadSearchOperatorCellViewModel() = default;
IPadSearchOperatorPickerCellViewModel::~IPadSearchOperatorPickerCellViewModel() = default;
IPadSearchTextViewCellViewModel::~IPadSearchTextViewCellViewModel() = default;
IPadSearchDecisionCellViewModel::~IPadSearchDecisionCellViewModel() = default;
IPadSearchModeSelectionCellViewModel::~IPadSearchModeSelectionCellViewModel() = default;
IPadSearchDatePickerTableCellViewModel::~IPadSearchDatePickerTableCellViewModel() = default;
IPadSearchAddValueCellViewModel::~IPadSearchAddValueCellViewModel() = default;

std::vector<RR::SearchOperator> IPadSearchOperatorPickerCellViewModel::operatorList() const {
    if (overrideOperatorList) return *overrideOperatorList;
    return RR::operatorList(columnType, property);
}

std::string IPadSearchDatePickerType::formatString() const {
    switch (kind) {
        case Kind::date:
            return "dd-MMM-yyyy";
        case Kind::dateTime:
            return "dd-MMM-yyyy HH:mm:ss";
        case Kind::time:
            // With a 24-hour clock and no seconds this gives "HH:mm"; the 12-hour forms use hh and
            // add the day half with a.
            if (format.is24HourFormat) return format.showSeconds ? "HH:mm:ss" : "HH:mm";
            return format.showSeconds ? "hh:mm:ss a" : "hh:mm a";
    }
    return "";
}

IPadSearchDatePickerTableCellViewModel::IPadSearchDatePickerTableCellViewModel(
    IPadSearchDatePickerType pickerMode_, bool showPicker_, IPadSearchValue value, bool showSeparator_,
    std::optional<std::string> mappedToSubColumn)
    : IPadSearchValueCellModel(std::move(mappedToSubColumn)),
      pickerMode(std::move(pickerMode_)),
      showPicker(showPicker_),
      isSeparatorShown(showSeparator_) {
    // Runs after pickerMode is set, which setValue needs for its format. The class is final, so
    // the virtual call made here reaches this class's own version.
    setValue(value);
}

void IPadSearchDatePickerTableCellViewModel::setValue(const IPadSearchValue& value) {
    m_value = value;
    // The text is kept as given even when it cannot be read as a date; in that case the picker's
    // date alone falls back to the present moment.
    selectedDateString = value.text;
    Foundation::DateFormatter reader;
    reader.setDateFormat(pickerMode.formatString());
    selectedDate = reader.date(value.text).value_or(Foundation::Date::now());
}

}  // namespace plexora
