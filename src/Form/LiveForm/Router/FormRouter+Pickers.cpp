// A choice field's picker: the static picker in its frame, inside the
// draggable sheet anchored on the tapped value; the router keeps the
// picker's call-back weakly so that workflow changes reach it while open.
#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionViewController.h"
#include "Form/LiveForm/ChildScreens/CountrySelection/CountrySelectionViewController.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionRouter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "UIKit/UITableView.h"

namespace plexora {

namespace {

// A pick rebuilds the field's row, and with it the tapped view: the sheet is
// anchored instead on the outermost list holding the row, at the value's
// place there, which stays while the row is rebuilt.
std::pair<std::shared_ptr<UIKit::UIView>, std::optional<UIKit::CGRect>> lastingAnchor(
    const std::shared_ptr<UIKit::UIView>& tapped) {
    if (!tapped) return {tapped, std::nullopt};
    UIKit::UIView* list = nullptr;
    for (auto* above = tapped->superview(); above; above = above->superview())
        if (dynamic_cast<UIKit::UITableView*>(above)) list = above;
    if (!list) return {tapped, std::nullopt};
    return {list->sharedView(), tapped->convert(tapped->bounds(), list)};
}

}  // namespace

void FormRouter::presentChoicePicker(const FieldViewModel& viewModel,
                                     const std::shared_ptr<UIKit::UIView>& referenceView,
                                     std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field) return;
    std::shared_ptr<ChoiceSelectionTableAdapter> root;
    if (field->isLookupfield) {
        auto [screen, callBack] = LookUpChoiceSelectionRouter::createModule(viewModel, std::move(delegate));
        setLookupChoiceSelectionCallBackDelegate(callBack);
        root = screen;
    } else {
        auto [screen, callBack] = ChoiceSelectionRouter::createModule(viewModel, std::move(delegate));
        setChoiceSelectionCallBackDelegate(callBack);
        root = screen;
    }
    root->setTitle(field->displayTitleName());
    auto frame = ChoiceSelectionNavigationController::wrap(root);
    // Only a multiple choice stays open while its row is rebuilt; any other sheet keeps its
    // field's own view, which its keyboard and its arrow follow.
    auto [anchor, rect] = field->isMultiSelect() && !field->isLookupfield
                              ? lastingAnchor(referenceView)
                              : std::pair<std::shared_ptr<UIKit::UIView>, std::optional<UIKit::CGRect>>{
                                    referenceView, std::nullopt};
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(frame, anchor, rect);
    present(sheet, true);
}

void FormRouter::presentSubFieldChoicePicker(const ChoiceSubFieldViewModel& subField,
                                             const FieldViewModel& viewModel,
                                             const std::shared_ptr<UIKit::UIView>& referenceView,
                                             std::weak_ptr<CountrySelectionDelegate> countryDelegate,
                                             std::weak_ptr<PrefixSelectionDelegate> prefixDelegate) {
    std::shared_ptr<ChoiceSelectionTableAdapter> picker;
    if (subField.type == SubFieldViewType::country)
        picker = UIKit::UIViewController::make<CountrySelectionViewController>(subField, viewModel,
                                                                               std::move(countryDelegate));
    else if (subField.type == SubFieldViewType::prefix)
        picker = UIKit::UIViewController::make<PrefixSelectionViewController>(subField, viewModel,
                                                                              std::move(prefixDelegate));
    if (!picker) return;
    auto frame = ChoiceSelectionNavigationController::wrap(picker);
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(frame, referenceView);
    present(sheet, true);
}

}  // namespace plexora
