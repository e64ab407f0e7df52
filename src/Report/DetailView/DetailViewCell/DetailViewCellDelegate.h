#pragma once
// What a row of a record summary page asks of the screen that shows it. Rows
// hold the screen weakly; once it is gone their requests have no effect.

#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIAlertController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DetailViewCellDelegate {
public:
    virtual ~DetailViewCellDelegate();
    // The screen that presents what a link opens; none by default.
    virtual std::shared_ptr<UIKit::UIViewController> presentingController();
    virtual void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                               const RIRavaRodidirov::Reports::Record& record);
    // A file value's local copy was tapped.
    virtual void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                                       const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;
    virtual void previewARData(const RIRavaRodidirov::Reports::ARData& data);
    virtual void showToolTip(const std::string& message, UIKit::UIView& on);
    // The row (when it is a table row) asks to reveal its encrypted value.
    virtual void decryptValue(UIKit::UITableViewCell* cell, const RIRavaRodidirov::Column& column) = 0;
    virtual void showSummaryForCrmWithURL(const Foundation::URL& url) = 0;
    virtual void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) = 0;
    virtual void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions,
                           UIKit::UIAlertControllerStyle preferredStyle, UIKit::CGRect sourceRect,
                           UIKit::UIView& sourceView) = 0;
    // A row changed its height: the screen reloads a moment later.
    virtual void refreshTable();
};

}  // namespace plexora
