// A lookup picker's pages: its requests go to the engine by start index;
// a plain page takes its place in the field's choices and goes to the open
// picker with the whole list, a search page goes to it alone.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::fetchChoices(int startIndex, const FieldViewModel& viewModel) {
    if (m_interactor && viewModel)
        m_interactor->loadMoreChoice(FieldAccessPath::field(viewModel->linkName()), "", startIndex);
}

// A search text that is empty would have its answer handled as a plain page, because choicesFor
// tells the two apart by emptiness alone.
void FormPresenter::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                       const std::string& searchString) {
    if (m_interactor && viewModel)
        m_interactor->loadMoreChoice(FieldAccessPath::field(viewModel->linkName()), searchString, startIndex);
}

void FormPresenter::choicesFor(const FieldAccessPath& fieldAccessPath,
                               const std::vector<RIRavaRodidirov::Choice>& choices,
                               const std::string& searchString, int startIndex) {
    // The field is read again when the answer arrives, since the form may have changed after the
    // request. A field that is gone or offers no choices drops the page.
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    if (!current.as<ChoiceViewModelProtocol>()) return;
    const auto page = makeChoiceModels(choices, {.allowsDeselection = true});
    auto picker = m_router->lookupChoiceSelectionCallBackDelegate();
    if (searchString.empty()) {
        // A negative start index becomes 0 before the cast; without that, -1 would turn into a
        // huge unsigned position.
        const auto change = m_dataSource->updateChoiceChanges(
            fieldAccessPath, page, static_cast<std::size_t>(std::max(0, startIndex)));
        if (!change.viewModel) return;
        // The picker gets the updated field even when the change has no position; only the cell's
        // redraw depends on one.
        if (picker) picker->fetchedChoices(change.viewModel);
        if (auto screen = m_view.lock(); screen && change.position) screen->reload({*change.position}, true);
        return;
    }
    // Search results go into a local view model and no data source update follows, so the field's
    // own choices are not replaced by a search. The type check above is what makes the unchecked
    // pointer below valid.
    FieldViewModel results = current;
    auto* choice = results.mutateAs<ChoiceViewModelProtocol>();
    choice->setChoiceModels(page);
    // A page shorter than the fetch limit is taken as the last. Were the limit 20, 19 choices
    // would end the loading, while exactly 20 would allow one more request, even if that one finds
    // nothing.
    choice->loadMore = static_cast<int>(choices.size()) < RIRavaRodidirov::CoreConstants::choiceFetchLimit
                           ? LoadMore::loaded
                           : LoadMore::canLoad;
    if (picker) picker->fetchedSearchChoices(results, searchString);
}

// A failed plain page hands the picker the field with the choices it already has; a failed search
// hands it a copy with none, so earlier choices do not pass for results. Without an open picker
// the failure changes nothing.
void FormPresenter::failedToLoadChoicesFor(const FieldAccessPath& fieldAccessPath,
                                           const std::string& searchString) {
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    if (!current.as<ChoiceViewModelProtocol>()) return;
    auto picker = m_router->lookupChoiceSelectionCallBackDelegate();
    if (!picker) return;
    if (searchString.empty()) return picker->failedToFetchChoices(current);
    FieldViewModel emptied = current;
    emptied.mutateAs<ChoiceViewModelProtocol>()->setChoiceModels({});
    picker->failedToFetchSearchChoices(emptied, searchString);
}

void FormPresenter::didPress(SubFieldRef subField, FieldRef viewModel, const View& view) {
    if (!subField || !viewModel) return;
    // The field's error goes before its picker opens.
    auto screen = m_view.lock();
    // clearError stands first in the condition so that the error goes from the data source even
    // when the screen is gone. The update pair runs only if there was an error to clear.
    if (m_dataSource->clearError(FieldAccessPath::subField(viewModel->linkName(), subField->linkName)) &&
        screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    auto self = shared_from_this();
    // The calling code has a picker of its own and needs the whole phone field. This branch
    // returns for other fields too, so a country code never reaches the sub-field search below.
    if (subField->type == SubFieldViewType::countryCode) {
        if (const auto* phone = viewModel.as<PhoneNumberViewModel>())
            m_router->presentPhoneCodePicker(*phone, view, self);
        return;
    }
    const auto* composite = viewModel.as<CompositeFieldViewProtocol>();
    if (!composite) return;
    // The pressed sub-field as the field holds it, when it offers choices.
    const ChoiceSubFieldViewModel* choice = nullptr;
    for (const auto& held : composite->subFieldViewModels())
        if (const auto* offered = std::get_if<ChoiceSubFieldViewModel>(&held);
            offered && offered->linkName == subField->linkName)
            choice = offered;
    // A text box, or a link name the field does not hold, finds no match and opens no picker,
    // though its error is already cleared.
    if (!choice) return;
    m_router->presentSubFieldChoicePicker(*choice, FieldViewModel(viewModel), view, self, self);
}

}  // namespace plexora
