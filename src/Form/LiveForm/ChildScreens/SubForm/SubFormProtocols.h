#pragma once
// How the parts of a sub-form row editor talk: the screen to its presenter,
// the presenter to its screen and to its router. The owner's side
// (SubFormDelegate) and the callbacks into an open editor
// (SubFormCallBackDelegate) are declared with the form's child screens.

#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditorScreen.h"
#include "Form/LiveForm/HeaderFooterViews/FormFooterViewDelegate.h"
#include "Form/LiveForm/Interactor/FormAnalyticsInfo.h"
#include "UIKit/Forward.h"

#include "Foundation/IndexPath.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FieldEditor;
class FormRouter;

class SubFormViewProtocol {
public:
    virtual ~SubFormViewProtocol();
    // The mode the screen's own traits make (regular only on a tablet at
    // regular width).
    virtual FormViewMode traitsViewMode() const = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() const = 0;
    virtual std::shared_ptr<UIKit::UIView> rootView() const = 0;
    virtual std::shared_ptr<UIKit::UITableView> table() = 0;
    virtual bool isInline() const = 0;
    virtual void setLayoutType(RIRavaRodidirov::FormLayoutType layoutType) = 0;

    virtual void reloadData() = 0;
    virtual void reloadViewMode() = 0;
    virtual void reloadContentInset(bool animated) = 0;
    virtual void reloadRows(const std::vector<Foundation::IndexPath>& indexPaths, bool animated) = 0;
    virtual void reloadLoaderForCells(const std::vector<Foundation::IndexPath>& indexPaths) = 0;
    virtual void reloadProgressForCells(const std::vector<Foundation::IndexPath>& indexPaths) = 0;
    // The screen's disabled-field banner, dismissing itself after a while when asked.
    virtual void showDisabledBanner(bool animated, std::optional<double> autoDismissIn) = 0;
    virtual void hideDisabledBanner(bool animated) = 0;
    // The cells' own disabled banners, but the one at the index path.
    virtual void hideDisabledBanner(const Foundation::IndexPath& except) = 0;
    // Ends editing in the whole screen (the keyboard goes).
    virtual void endEditing() = 0;
    virtual void dismiss() = 0;
    virtual void showPop(const std::optional<std::string>& text, std::optional<double> duration) = 0;
    virtual void hidePop() = 0;
    // Adds the tap that toggles the tool tip to the bar, once per screen.
    virtual void addNavigationBarTap() = 0;
    // The toast that says augmented reality needs a newer system here.
    virtual void showARLimitationBanner() = 0;
    // Hides a presented editor at once while a capture screen covers it;
    // shows it again fading in. An inline editor is never hidden.
    virtual void setHiddenForCapture(bool hidden) = 0;
};

class SubFormPresenterProtocol : public FieldEditorScreen,
                                 public FormFooterViewDelegate,
                                 public SubFormDataSourceDelegate {
public:
    ~SubFormPresenterProtocol() override;
    // One answer for the cells and the data source.
    FormViewMode viewMode() const override = 0;
    virtual const std::shared_ptr<SubFormDataSource>& dataSource() const = 0;
    // The one delegate of the row's cells and media managers.
    virtual std::shared_ptr<FieldEditor> fieldEditor() = 0;
    virtual void viewDidLoad() = 0;
    virtual void viewDidAppear() = 0;
    virtual void viewWillDisappear() = 0;
    virtual void showToolTip() = 0;
    virtual void submit() = 0;
    virtual double estimatedHeightForFooter(int section) const = 0;
    virtual MaskType maskType(const Foundation::IndexPath& indexPath) const = 0;
    using FieldEditorScreen::maskType;
};

class SubFormRouterProtocol {
public:
    virtual ~SubFormRouterProtocol();
    virtual std::shared_ptr<UIKit::UIViewController> viewController() const = 0;
    // Opens the pickers, editors, maps and media inputs of the row's fields
    // over the editor, with one input manager per kind, and keeps the open
    // pickers' call-backs weakly.
    virtual FormRouter& fieldScreens() = 0;
};

}  // namespace plexora
