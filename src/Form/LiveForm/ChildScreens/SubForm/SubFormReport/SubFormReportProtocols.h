#pragma once
// How the parts of the sub-form rows listing talk: the presenter to its
// screen and its router. Row i of the sub-form is table section i, which
// holds one row.

#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "UIKit/Forward.h"

#include "Foundation/IndexPath.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SubFormCallBackDelegate;
class SubFormDelegate;

class SubFormReportViewProtocol {
public:
    virtual ~SubFormReportViewProtocol();
    virtual FormViewMode viewMode() const = 0;
    virtual void reloadLayoutChanges() = 0;
    virtual void reloadData() = 0;
    virtual void reloadRows(const std::vector<Foundation::IndexPath>& indexPaths) = 0;
    virtual void reloadSections(const std::vector<int>& sections) = 0;
    virtual void insertSections(const std::vector<int>& sections) = 0;
    virtual void deleteSections(const std::vector<int>& sections) = 0;
    virtual void beginUpdates() = 0;
    virtual void endUpdates() = 0;
    // Measures the rows again; while a presented screen covers the listing,
    // once when the listing shows again.
    virtual void remeasureRows(bool animated) = 0;
    virtual void scroll(const Foundation::IndexPath& indexPath, bool animated) = 0;
    virtual void scroll(const std::shared_ptr<UIKit::UIView>& view, bool animated) = 0;
    virtual void reloadInlineCell(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) = 0;
    virtual void showNoContentView() = 0;
    virtual void hideNoContentView() = 0;
    virtual void disableRightBarButtons() = 0;
    virtual void enableRightBarButtons() = 0;
    virtual void configureToolTipTap() = 0;
    virtual void setNavigationTitle(const std::string& title, const std::optional<std::string>& subTitle) = 0;
    virtual void showPop(const std::optional<std::string>& text, std::optional<double> duration) = 0;
    virtual void hidePop() = 0;
    // A drag in progress stops without moving anything.
    virtual void cancelReorder() = 0;
};

class SubFormReportRouterProtocol {
public:
    virtual ~SubFormReportRouterProtocol();
    virtual std::shared_ptr<UIKit::UIViewController> viewController() const = 0;
    // Presents the row editor for a row; answers its callback role.
    virtual std::weak_ptr<SubFormCallBackDelegate> presentSubForm(
        const SubFormRecordViewModel& record, const SubFormViewModel& subForm,
        RIRavaRodidirov::FormLayoutType layoutType, bool showsToolTip,
        std::weak_ptr<SubFormDelegate> delegate) = 0;
    virtual void showLimitReachedAlert() = 0;
};

}  // namespace plexora
