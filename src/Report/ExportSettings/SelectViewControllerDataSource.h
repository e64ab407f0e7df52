#pragma once
// The rows of the list a header or footer position's content is picked
// from: the title (the report's name by default), the date and the page
// number. One row at most is chosen; tapping the chosen row clears it.

#include "Foundation/Forward.h"
#include "Report/ExportSettings/SingleSelectValue.h"
#include "UIKit/Forward.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SelectViewControllerDataSource {
public:
    explicit SelectViewControllerDataSource(const std::string& reportName);

    std::vector<SingleSelectModel> cellModels;
    std::optional<SingleSelectValue> valueForSingleSelect;
    // Called when the chosen row is tapped again, while it still reads as chosen.
    std::function<void()> valueDeselected = [] {};

    // Marks the row of the value's kind chosen, with the value's text; a
    // default value changes nothing.
    void singleSelecteReview(const SingleSelectValue& value);
    void didSelectRowAt(const Foundation::IndexPath& indexPath);
};

}  // namespace plexora
