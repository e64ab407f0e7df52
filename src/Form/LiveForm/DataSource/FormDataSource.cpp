#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "Base/RememberedCast.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FieldKinds.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Foundation/IndexPath.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace plexora {

namespace rr = RIRavaRodidirov;
using Kind = rr::FieldAccessPath::Kind;
using Task = rr::FieldTaskType;

FormDataSourceDelegate::~FormDataSourceDelegate() = default;

std::vector<rr::FieldAccessPath> parents(const std::vector<rr::FieldAccessPath>& paths) {
    std::vector<rr::FieldAccessPath> out;
    out.reserve(paths.size());
    for (const auto& path : paths)
        out.push_back(path.kind() == Kind::field ? path : rr::FieldAccessPath::field(path.topLevelLinkName()));
    return out;
}

std::vector<rr::FieldAccessPath> removingOccurances(const std::vector<rr::FieldAccessPath>& paths,
                                                    const std::vector<rr::FieldAccessPath>& other) {
    // Most change sets move no row: nothing to leave out.
    if (other.empty()) return paths;
    std::unordered_set<rr::FieldAccessPath> excluded(other.begin(), other.end());
    std::vector<rr::FieldAccessPath> out;
    for (const auto& path : paths)
        if (!excluded.count(path)) out.push_back(path);
    return out;
}

FormDataSource::FormDataSource(FormUIMode mode, std::weak_ptr<FormDataSourceDelegate> delegate)
    : m_baseViewModel(mode), m_filteredViewModelLibrary(mode), m_delegate(std::move(delegate)) {}

FormDataSource::~FormDataSource() = default;

void FormDataSource::reload(const rr::Form& form, const rr::WorkFlowChangeSet& changeSet, FormUIMode mode,
                            std::weak_ptr<FormDataSourceDelegate> delegate) {
    m_delegate = std::move(delegate);
    auto built = ViewModelConstructor::baseViewModelWithBaseIndices(form, mode, m_cardScannerResults);
    m_baseViewModel.assign(std::move(built.baseViewModel));
    m_baseIndices = std::move(built.baseIndices);
    m_mediaFields = std::move(built.mediaFields);
    m_displayed.remake(m_baseViewModel, std::move(built.shownViewModel), m_filteredViewModelLibrary,
                       std::move(built.shownRows));
    // Records opened for editing get no scan or capture on load.
    if (form.accessType != rr::FormAccessType::editRecord && form.accessType != rr::FormAccessType::bulkEdit) {
        // A long form is walked for them only when some field asks.
        auto onLoad =
            built.scansOrCapturesOnLoad ? getViewModelsForInitialScanningAndCapturing() : OnLoadViewModels{};
        m_onLoadScan = std::move(onLoad.scanning);
        m_onLoadImage = std::move(onLoad.capturing);
    }
    m_isCardScannerEnabled = form.isCardScannerEnabled;
    m_isDraftsAvailable = form.isDraftsEnabled;
    applyInitialChangeSet(changeSet);
}

FormViewMode FormDataSource::viewMode() const {
    auto owner = m_delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

namespace {
// Whether a field not made yet may still be fetching its file.
bool mayFetchOnLoad(const rr::FieldProtocol& field) {
    if (!isMediaKind(field.fieldType())) return false;
    auto media = Base::rememberedCast<const rr::MediaFieldProtocol>(&field);
    if (!media) return false;
    const auto& source = media->mediaValue().sourcePath;
    return source && !source->empty();
}
}  // namespace

FormDataSource::OnLoadViewModels FormDataSource::getViewModelsForInitialScanningAndCapturing() const {
    OnLoadViewModels out;
    for (const auto& section : m_filteredViewModelLibrary.sections())
        for (const FieldViewModel& vm : section.fieldsInSection) {
            if (const auto* field = vm.unmadeField();
                field && !ViewModelConstructor::mayScanOrCaptureOnLoad(*field))
                continue;
            if (vm->isDisabledOrReadOnly()) continue;
            const rr::UserInputProperties* input = nullptr;
            if (auto text = vm.as<TextValueViewModel>())
                input = &text->userInputProperties;
            else if (auto url = vm.as<URLViewModel>())
                input = &url->userInputProperties;
            if (input && input->scanOnLoad) out.scanning.push_back(vm);
            // Input kind 0 is an image given by address only: nothing to capture.
            if (auto image = vm.as<ImageViewModel>();
                image && image->cameraProperties.captureOnLoad && image->inputType() != 0)
                out.capturing.push_back(vm);
        }
    return out;
}

void FormDataSource::setImageInitialCapturingCompleted(const FieldViewModelProtocol& viewModel) {
    auto it = std::find_if(m_onLoadImage.begin(), m_onLoadImage.end(),
                           [&](const FieldViewModel& vm) { return vm.linkName() == viewModel.linkName(); });
    if (it != m_onLoadImage.end()) m_onLoadImage.erase(it);
}

void FormDataSource::applyInitialChangeSet(const rr::WorkFlowChangeSet& changeSet) {
    const auto& paths = changeSet.fieldAccessPathArray();
    const auto& tasks = changeSet.taskType();
    for (std::size_t i = 0; i < paths.size() && i < tasks.size(); ++i) {
        const rr::FieldAccessPath& path = paths[i];
        if (tasks[i] != Task::addChoices() && tasks[i] != Task::clear()) continue;
        if (path.kind() == Kind::field) {
            auto place = m_baseIndices.find(path.fieldLinkName());
            if (place == m_baseIndices.end()) continue;
            FieldViewModel vm = getViewModel(path);
            auto choice = vm.as<ChoiceViewModelProtocol>();
            auto field = place->second.asField();
            // The workflow set the whole list: nothing more is paged in.
            if (!choice || choice->loadMore == LoadMore::loaded || !field) continue;
            vm.mutateAs<ChoiceViewModelProtocol>()->loadMore = LoadMore::loaded;
            setViewModel(field->section, field->no, vm);
        } else if (path.isRowPath()) {
            auto subFormField =
                std::dynamic_pointer_cast<const rr::SubFormField>(changeSet.alteredForm().getField(path.subFormLinkName()));
            if (!subFormField) continue;
            auto row = subFormField->getRowNumber(path.entryId());
            const rr::SubFormEntry* entry = row ? subFormField->getEntry(*row) : nullptr;
            FieldViewModel subForm = getSubFormViewModel(path);
            if (!entry || !subForm) continue;
            auto* sub = subForm.mutateAs<SubFormViewModel>();
            if (auto value = entry->values.find(path); value != entry->values.end()) {
                bool isChoice = std::holds_alternative<rr::SingleSelectChoiceFieldValue>(value->second) ||
                                std::holds_alternative<rr::MultiSelectChoiceFieldValue>(value->second);
                if (isChoice && sub->recordIndices.count(path.entryId()))
                    sub->updateRecordChoiceInfo(path.entryId(), path, tasks[i]);
            }
            // The screen's row with the entry's id, not the server's row number.
            if (const auto shown = sub->getRowNumber(path.entryId())) {
                sub->updateRecord(*shown, entry->values, true);
                setViewModel(rr::FieldAccessPath::field(path.subFormLinkName()), subForm);
            }
        }
    }
}

FieldViewModel FormDataSource::getViewModel(const rr::FieldAccessPath& path) const {
    bool rowPath = path.isRowPath();
    auto place = m_baseIndices.find(rowPath ? path.subFormLinkName() : path.fieldLinkName());
    if (place == m_baseIndices.end()) return {};
    const ViewModelPosition& position = place->second;
    auto field = position.asField();
    if (!field) {
        if (rowPath) return {};
        auto s = static_cast<std::size_t>(position.sectionIndex());
        return s < m_baseViewModel.sections().size() ? FieldViewModel(m_baseViewModel.sections()[s])
                                                     : FieldViewModel();
    }
    const FieldViewModel* vm = m_baseViewModel.viewModel(position);
    if (!vm) return {};
    if (!rowPath) return *vm;
    auto subForm = vm->as<SubFormViewModel>();
    return subForm ? subForm->getViewModel(path.fieldLinkName()) : FieldViewModel();
}

FieldViewModel FormDataSource::getSubFormViewModel(const rr::FieldAccessPath& path) const {
    FieldViewModel vm = getViewModel(path.isRowPath() ? rr::FieldAccessPath::field(path.subFormLinkName()) : path);
    return vm.as<SubFormViewModel>() ? vm : FieldViewModel();
}

std::optional<FormDataSource::StoredRowValue> FormDataSource::storedRowValue(
    const rr::FieldAccessPath& path) {
    FieldViewModel subForm = getSubFormViewModel(path);
    if (!subForm) return std::nullopt;
    auto* sub = subForm.mutateAs<SubFormViewModel>();
    auto row = sub->getRowNumber(path.entryId());
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= sub->records.size()) return std::nullopt;
    const auto& values = sub->records[static_cast<std::size_t>(*row)].entry.values;
    auto stored = values.find(path);
    if (stored == values.end()) return std::nullopt;
    return StoredRowValue{std::move(subForm), sub, static_cast<std::size_t>(*row), &stored->second};
}

FormDataSource::Position FormDataSource::storeRowValue(StoredRowValue& stored,
                                                       const rr::FieldAccessPath& path,
                                                       rr::FieldValue value) {
    stored.sub->updateRecord(stored.row, path, std::move(value), true);
    auto own = rr::FieldAccessPath::field(stored.sub->linkName());
    setViewModel(own, stored.subForm);
    return shownPosition(own);
}

std::vector<rr::FieldAccessPath> FormDataSource::downloadInfo() const {
    // Only a media field fetches: the rest of a long form is not walked.
    std::vector<rr::FieldAccessPath> out;
    for (const auto& position : m_mediaFields) {
        const FieldViewModel* vm =
            m_baseViewModel.viewModel(ViewModelPosition::field(position.section, position.no));
        if (!vm) continue;
        if (const auto* field = vm->unmadeField(); field && !mayFetchOnLoad(*field)) continue;
        if (auto media = vm->as<MediaFieldViewModelProtocol>();
            media && media->dataState == MediaDataState::fetching)
            out.push_back(rr::FieldAccessPath::field(vm->linkName()));
    }
    return out;
}

const FieldViewModel* FormDataSource::filteredAt(const Foundation::IndexPath& indexPath) const {
    const auto& sections = m_filteredViewModelLibrary.sections();
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= sections.size()) return nullptr;
    const auto& fields = sections[static_cast<std::size_t>(indexPath.section)].fieldsInSection;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= fields.size()) return nullptr;
    return &fields[row];
}

double FormDataSource::estimatedHeightForHeader(int, FormViewMode mode) const {
    return mode == FormViewMode::compact ? 35 : 45;
}

bool FormDataSource::canFooterBeShown(int section) const {
    if (!m_delegate.lock() || viewMode() == FormViewMode::compact) return false;
    const auto& sections = m_filteredViewModelLibrary.sections();
    auto next = static_cast<std::size_t>(section) + 1;
    if (section < 0 || next >= sections.size()) return false;
    return !sections[next].fieldsInSection.empty() || sections[next].isFieldEnabled;
}

FieldViewModel FormDataSource::cellForRowAtIndexPath(const Foundation::IndexPath& indexPath) const {
    const FieldViewModel* vm = filteredAt(indexPath);
    return vm ? *vm : FieldViewModel();
}

namespace {
// A row not made yet sizes itself (only a measured note has a height of its
// own) and is estimated as a simple field cell, without making its view model.
double unmadeEstimate(const rr::FieldProtocol& field) {
    return field.description().type == rr::DescriptionType::helpText ? 40 : 30;
}
double estimated(const FieldViewModel& vm, FormViewMode mode) {
    if (const auto* field = vm.unmadeField()) return unmadeEstimate(*field);
    return vm->estimatedHeight(mode);
}
}  // namespace

double FormDataSource::heightForRowAtIndexPath(const Foundation::IndexPath& indexPath) const {
    const FieldViewModel* vm = filteredAt(indexPath);
    if (!vm || !vm->isMade()) return automaticDimension;
    return (*vm)->height();
}

double FormDataSource::estimatedHeightForRowAtIndexPath(const Foundation::IndexPath& indexPath,
                                                        FormViewMode mode) const {
    constexpr double minimum = 44;
    if (mode == FormViewMode::compact) {
        const FieldViewModel* vm = filteredAt(indexPath);
        return vm ? estimated(*vm, FormViewMode::compact) : minimum;
    }
    // Regular: a section is one row whose columns stand side by side.
    const auto& sections = m_filteredViewModelLibrary.sections();
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= sections.size()) return minimum;
    double tallest = minimum;
    for (const FieldViewModels& column : sections[static_cast<std::size_t>(indexPath.section)].columns) {
        double sum = 0;
        for (const FieldViewModel& vm : column) sum += estimated(vm, FormViewMode::regular);
        tallest = std::max(tallest, sum);
    }
    return tallest;
}

}  // namespace plexora
