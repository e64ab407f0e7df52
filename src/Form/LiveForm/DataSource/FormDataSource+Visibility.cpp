#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;
using Kind = rr::FieldAccessPath::Kind;
using Task = rr::FieldTaskType;

namespace {

enum class SubFieldFlag { hidden, disabled };

bool& flagOf(SubFieldViewModel& sub, SubFieldFlag flag) {
    auto& base = std::visit([](auto& s) -> SubFieldViewModelProtocol& { return s; }, sub);
    return flag == SubFieldFlag::hidden ? base.isHidden : base.isDisabled;
}

}  // namespace

// Sets a composite sub-field's flag; false when there is no such sub-field
// or it already holds the state.
static bool setSubFieldFlag(TrackedLibrary& library, const LinkNameIndex& indices,
                            const rr::FieldAccessPath& path, SubFieldFlag flag, bool value) {
    auto place = indices.find(path.fieldLinkName());
    if (place == indices.end() || !place->second.asField()) return false;
    const FieldViewModel* current = library.viewModel(place->second);
    auto composite = current ? current->as<CompositeFieldViewProtocol>() : nullptr;
    if (!composite) return false;
    auto index = composite->getSubView(path.subFieldLinkName());
    if (!index) return false;
    SubFieldViewModel sub = composite->subFieldViewModels()[*index];
    if (flagOf(sub, flag) == value) return false;
    flagOf(sub, flag) = value;
    FieldViewModel copy = *current;
    copy.mutateAs<CompositeFieldViewProtocol>()->setSubFieldViewModel(*index, std::move(sub));
    return library.setViewModel(place->second, std::move(copy));
}

bool FormDataSource::isHiddenChanges(bool value, rr::FieldTaskType taskType, const rr::FieldAccessPath& path) {
    // A hide entry whose field is shown (or a show entry whose field is
    // hidden) was overtaken by a later workflow step.
    if ((taskType == Task::hide() && !value) || (taskType == Task::show() && value)) return false;
    if (path.kind() == Kind::subField)
        return setSubFieldFlag(m_baseViewModel, m_baseIndices, path, SubFieldFlag::hidden, value);
    if (path.kind() != Kind::field) return false;
    auto place = m_baseIndices.find(path.fieldLinkName());
    if (place == m_baseIndices.end()) return false;
    if (!place->second.asField()) {
        const auto index = static_cast<std::size_t>(place->second.sectionIndex());
        if (m_baseViewModel.sections()[index].isHidden == value) return false;
        m_baseViewModel.section(index).isHidden = value;
        return true;
    }
    const FieldViewModel* current = m_baseViewModel.viewModel(place->second);
    if (!current || (*current)->fieldBase.isHidden == value) return false;
    FieldViewModel copy = *current;
    copy.mutate().fieldBase.isHidden = value;
    return m_baseViewModel.setViewModel(place->second, std::move(copy));
}

bool FormDataSource::isDisabledChanges(bool value, const rr::FieldAccessPath& path) {
    if (path.kind() == Kind::subField)
        return setSubFieldFlag(m_baseViewModel, m_baseIndices, path, SubFieldFlag::disabled, value);
    if (path.kind() != Kind::field) return false;
    auto place = m_baseIndices.find(path.fieldLinkName());
    if (place == m_baseIndices.end()) return false;
    if (!place->second.asField()) {
        m_baseViewModel.section(static_cast<std::size_t>(place->second.sectionIndex())).isFieldEnabled =
            value;
        return true;
    }
    const FieldViewModel* current = m_baseViewModel.viewModel(place->second);
    if (!current) return false;
    FieldViewModel copy = *current;
    if (auto lumo = copy.mutateAs<LumoViewModel>(); lumo && lumo->isCustomLumoField && lumo->customLumoFieldViewModel)
        lumo->customLumoFieldViewModel.mutate().fieldBase.isDisabled = value;
    copy.mutate().fieldBase.isDisabled = value;
    // Counted as a change even when the state was already so.
    return m_baseViewModel.setViewModel(place->second, std::move(copy));
}

}  // namespace plexora
