// The child screens a field's own taps open: a rich text field's editor, a
// sub-form's rows listing (when it has rows or may get one) and a CRM
// field's picker or record page, and an address's location adjuster. Each
// opens with the data source's current copy of the field, not the cell's.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::FieldType;

bool FormPresenter::openChildScreen(FieldRef viewModel, const View& view) {
    if (!viewModel) return false;
    const FieldType kind = viewModel->fieldType();
    if (kind != FieldType::richText && kind != FieldType::subForm && kind != FieldType::crm) return false;
    const FieldViewModel current = m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
    if (!current) return true;
    auto self = shared_from_this();
    if (const auto* richText = current.as<RichTextViewModel>()) {
        m_router->presentRichTextEditor(*richText,
                                        std::static_pointer_cast<RichTextEditorViewControllerDelegate>(self));
    } else if (const auto* subForm = current.as<SubFormViewModel>()) {
        // Nothing to list and nothing to add: the listing would be empty for good.
        if (subForm->records.empty() && !subForm->shouldShowAddEntry) return true;
        m_router->pushSubFormReportController(*subForm, layoutType(),
                                              std::static_pointer_cast<SubFormReportDelegate>(self));
    } else if (const auto* crm = current.as<CRMViewModel>()) {
        m_router->presentCRMChoiceController(*crm, view,
                                             std::static_pointer_cast<CRMChoiceRecordPageDelegate>(self));
    }
    return true;
}

void FormPresenter::modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) {
    if (!viewModel) return;
    const FieldViewModel current = m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
    const auto* address = current.as<AddressViewModel>();
    if (!address) return;
    m_router->presentMapModifierController(
        *address, view, std::static_pointer_cast<AddressLocationModifierDelegate>(shared_from_this()));
}

}  // namespace plexora
