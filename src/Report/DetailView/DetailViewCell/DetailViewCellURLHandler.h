#pragma once
// What a link in a record detail value does when it is tapped, pressed or
// previewed: links of the value rendering's own forms open the linked record
// or reveal an encrypted value, a CRM column opens the CRM record's summary,
// an address offers the maps applications, and any other link (web, e-mail,
// telephone) goes to the platform. Each row of a summary page holds one
// handler over its text view; the handler reads the row's value at the
// moment of the event.

#include "Report/DetailView/DetailViewCell/DetailViewCellDelegate.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DetailViewCellURLHandler final : public UIKit::UITextViewDelegate {
public:
    using RecordValue = RIRavaRodidirov::Reports::RecordValue;
    using Record = RIRavaRodidirov::Reports::Record;
    using Value = RIRavaRodidirov::Reports::Value;

    // value: the row's own value, or none for a row that shows several
    // (links then name their column with a "linkName" query item).
    DetailViewCellURLHandler(std::optional<RecordValue> value, std::optional<Record> record,
                             std::weak_ptr<DetailViewCellDelegate> delegate);
    ~DetailViewCellURLHandler() override;

    // The text view that shows the value; the address sheets point at it.
    void setValueView(std::weak_ptr<UIKit::UIView> view) { m_valueView = std::move(view); }
    // A reused row's handler reads its newest value.
    void setValue(std::optional<RecordValue> value, std::optional<Record> record) {
        m_value = std::move(value);
        m_record = std::move(record);
    }
    void setDelegate(std::weak_ptr<DetailViewCellDelegate> delegate) { m_delegate = std::move(delegate); }
    // The row a reveal names.
    void setCell(std::weak_ptr<UIKit::UITableViewCell> cell) { m_cell = std::move(cell); }

    // True when the platform should handle the link itself.
    bool text(const std::string& text, const std::string& url, Foundation::NSRange range,
              UIKit::UITextItemInteraction interaction);
    bool shouldHandle(const std::string& url, const RecordValue* recordValue, const Value* value);
    void showNormalChoicesForAddressValue(const Value& value);
    void showDetailChoicesForAddressValue(const Value& value);

    // The value of the first query item with this name, if it has one.
    static std::optional<std::string> queryItem(const std::string& url, const std::string& name);

    bool textViewShouldInteractWith(UIKit::UITextView& textView, const std::string& url,
                                    Foundation::NSRange characterRange,
                                    UIKit::UITextItemInteraction interaction) override;

private:
    void showAddressChoices(const Value& value, bool detailed);

    std::optional<RecordValue> m_value;
    std::optional<Record> m_record;
    std::weak_ptr<DetailViewCellDelegate> m_delegate;
    std::weak_ptr<UIKit::UIView> m_valueView;
    std::weak_ptr<UIKit::UITableViewCell> m_cell;
};

}  // namespace plexora
