// An address's location adjuster, opened with the data source's current
// copy of the field, not the cell's. What a tap on a field opens goes
// through the field editor (FieldEditor+Taps.cpp).
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::FieldType;

void FormPresenter::modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) {
    if (!viewModel) return;
    const FieldViewModel current = m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
    const auto* address = current.as<AddressViewModel>();
    if (!address) return;
    m_router->presentMapModifierController(*address, view, fieldEditor());
}

}  // namespace plexora
