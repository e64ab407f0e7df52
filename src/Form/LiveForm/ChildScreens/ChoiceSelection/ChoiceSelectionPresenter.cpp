#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionPresenter.h"

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/FieldType.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "Base/WeakCallback.h"
#include "Foundation/StringUtils.h"

#include <algorithm>
#include <numeric>

namespace plexora {

namespace {

// From 11 choices on (the other row counts) the list can be searched.
constexpr std::size_t kSearchableChoices = 11;

bool holdsMatch(const ChoiceModels& models, const ChoiceModel& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

}  // namespace

ChoiceSelectionViewProtocol::~ChoiceSelectionViewProtocol() = default;
ChoiceSelectionDelegate::~ChoiceSelectionDelegate() = default;
std::optional<RIRavaRodidirov::LookUpAPIConfiguration> ChoiceSelectionDelegate::lookupAssistant(
    const FieldViewModel&) const {
    return std::nullopt;
}

ChoiceSelectionPresenter::ChoiceSelectionPresenter(std::weak_ptr<ChoiceSelectionViewProtocol> view,
                                                   const FieldViewModel& viewModel)
    : m_view(std::move(view)) {
    adopt(viewModel);
}

ChoiceSelectionPresenter::~ChoiceSelectionPresenter() = default;

const ChoiceViewModelProtocol& ChoiceSelectionPresenter::choiceViewModel() const {
    return *m_working.as<ChoiceViewModelProtocol>();
}

ChoiceViewModelProtocol& ChoiceSelectionPresenter::working() {
    return *m_working.mutateAs<ChoiceViewModelProtocol>();
}

// The working copy: the field's choices, and the other row last when the
// field offers it, selected exactly when the field holds an other text.
void ChoiceSelectionPresenter::adopt(const FieldViewModel& viewModel) {
    m_initial = viewModel;
    m_working = viewModel;
    const auto& field = choiceViewModel();
    m_style = RIRavaRodidirov::isSingleSelectField(field.fieldType()) ? SelectionStyle::singleSelection(true)
                                                                      : SelectionStyle::multiSelection();
    auto& copy = working();
    if (copy.manager.otherChoiceInfo.allow && copy.canAllowOtherChoice()) {
        ChoiceModel other;
        other.isOtherChoice = true;
        other.allowsDeselection = true;
        other.key = ChoiceModel::OTHER_CHOICE_KEY();
        other.value = copy.otherChoiceFieldValue().value_or("");
        other.selected = copy.otherChoiceFieldValue().has_value();
        auto models = copy.choiceModels();
        models.push_back(other);
        copy.setChoiceModels(std::move(models));
    }
    copy.setSelectedChoiceModels(copy.selectedChoiceModels());
    m_keyIndex.clear();
    std::vector<std::size_t> every(copy.choiceModels().size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    list(every);
}

void ChoiceSelectionPresenter::list(const std::vector<std::size_t>& indices) {
    const auto& models = choiceViewModel().choiceModels();
    m_filtered.clear();
    m_filtered.reserve(indices.size());
    m_listedRow.assign(models.size(), -1);
    for (const std::size_t i : indices) {
        m_listedRow[i] = static_cast<long>(m_filtered.size());
        m_filtered.push_back(models[i]);
    }
}

const ChoiceModels& ChoiceSelectionPresenter::rows() const {
    return m_selectionResultsMode ? choiceViewModel().selectedChoiceModels() : m_filtered;
}

// --- Set-up ------------------------------------------------------------------------------

void ChoiceSelectionPresenter::viewDidLoad() {
    initialSetUp();
}

void ChoiceSelectionPresenter::viewDidAppear() {
    showToolTip();
}

void ChoiceSelectionPresenter::viewWillDisappear() {
    if (!choiceViewModel().toolTip()) return;
    if (auto view = m_view.lock()) view->hidePop();
}

void ChoiceSelectionPresenter::initialSetUp() {
    reloadSelectionButton();
    configureSearch();
    auto view = m_view.lock();
    const bool empty = choiceViewModel().choiceModels().empty();
    if (view) {
        if (empty)
            view->showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
        else
            view->hideContentMessage();
    }
    m_showsSelectAll = m_style.kind == SelectionStyle::Kind::multiSelection && !empty;
    if (view) view->setSelectAllButton(m_showsSelectAll, m_selectAllText);
}

void ChoiceSelectionPresenter::configureSearch() {
    auto view = m_view.lock();
    if (m_selectionResultsMode) {
        m_searchBarInstalled = false;
        if (view) view->unInstallSearchBar();
        return;
    }
    m_floatingSelected = false;
    if (view) view->setFloatingButtonSelected(false);
    if (choiceViewModel().choiceModels().size() >= kSearchableChoices) {
        m_searchBarInstalled = true;
        if (view) view->installSearchBar();
    }
}

void ChoiceSelectionPresenter::setSelectionResultsMode(bool on) {
    m_selectionResultsMode = on;
    configureSearch();
    m_selectAllText = selectAllButtonTextForSelectedChoices();
    if (auto view = m_view.lock()) view->setSelectAllButton(m_showsSelectAll, m_selectAllText);
}

// --- Rows ----------------------------------------------------------------------------------

long ChoiceSelectionPresenter::numberOfRows() const {
    return static_cast<long>(rows().size());
}

std::optional<ChoiceModel> ChoiceSelectionPresenter::cellForRow(long row) const {
    const auto& list = rows();
    if (row < 0 || row >= static_cast<long>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(row)];
}

double ChoiceSelectionPresenter::heightForFooter() const {
    return m_style.kind == SelectionStyle::Kind::multiSelection ? 65 : 1;
}

namespace {

bool sameChoice(const ChoiceModel& a, const ChoiceModel& b) {
    return a.empty == b.empty && a.key == b.key;
}

// The one choice a tap adds at the end or takes out, when that is all that
// changed; none otherwise.
const ChoiceModel* singleDifference(const ChoiceModels& before, const ChoiceModels& after) {
    const bool added = after.size() == before.size() + 1;
    if (!added && before.size() != after.size() + 1) return nullptr;
    const ChoiceModels& longer = added ? after : before;
    const ChoiceModels& shorter = added ? before : after;
    std::size_t i = 0;
    while (i < shorter.size() && sameChoice(shorter[i], longer[i])) ++i;
    const ChoiceModel& odd = longer[i];
    for (; i < shorter.size(); ++i)
        if (!sameChoice(shorter[i], longer[i + 1])) return nullptr;
    // A key held twice may stay selected through its other entry.
    for (const auto& model : shorter)
        if (sameChoice(model, odd)) return nullptr;
    return &odd;
}

}  // namespace

// Only the choices whose keys the new selection adds or drops change their
// flags, in the working copy and in the listed rows; a tap on a long list
// touches one or two choices instead of every one.
void ChoiceSelectionPresenter::writeSelection(ChoiceModels selection) {
    const auto& models = choiceViewModel().choiceModels();
    if (m_keyIndex.empty())
        for (std::size_t i = 0; i < models.size(); ++i) m_keyIndex.emplace(models.key(i), i);
    const auto& before = choiceViewModel().selectedChoiceModels();
    std::vector<std::size_t> changed;
    auto touch = [&](const ChoiceModel& model) {
        const auto [first, last] = m_keyIndex.equal_range(model.key);
        for (auto it = first; it != last; ++it) changed.push_back(it->second);
    };
    if (const auto one = singleDifference(before, selection)) {
        touch(*one);
    } else {
        const ChoiceModelSet held(before), wanted(selection);
        for (const auto& model : selection)
            if (!held.contains(model)) touch(model);
        for (const auto& model : before)
            if (!wanted.contains(model)) touch(model);
    }
    working().reselectChoiceModels(std::move(selection), changed);
    // Read again: the first write gives the working copy its own storage.
    const auto& flags = choiceViewModel().choiceModels();
    for (const std::size_t i : changed)
        if (const long row = m_listedRow[i]; row >= 0)
            m_filtered[static_cast<std::size_t>(row)].selected = flags.isSelected(i);
}

void ChoiceSelectionPresenter::didSelectRow(long row) {
    auto view = m_view.lock();
    ChoiceModels selection = choiceViewModel().selectedChoiceModels();
    const bool single = m_style.kind == SelectionStyle::Kind::singleSelection;
    bool dismissing = false;
    auto dismissSheet = [&] {
        dismissing = true;
        if (view)
            view->dismiss(Base::weakCallback(
                weak_from_this(), [](ChoiceSelectionPresenter& self) { self.reloadSelectionButton(); }));
    };

    if (m_selectionResultsMode) {
        if (row < 0 || row >= static_cast<long>(selection.size())) return;
        if (single) {
            selection.clear();
            dismissSheet();
        } else {
            selection.erase(selection.begin() + row);
        }
        writeSelection(std::move(selection));
        if (choiceViewModel().selectedChoiceModels().empty()) setSelectionResultsMode(false);
        if (view) view->reloadData();
        if (!dismissing) reloadSelectionButton();
        callBackDelegates();
        return;
    }

    if (row < 0 || row >= static_cast<long>(m_filtered.size())) return;
    ChoiceModel tapped = m_filtered[static_cast<std::size_t>(row)];
    tapped.selected = true;
    const auto found = std::find(selection.begin(), selection.end(), tapped);
    if (single) {
        if (found != selection.end())
            selection.clear();
        else
            selection = {tapped};
    } else if (found != selection.end()) {
        selection.erase(found);
    } else {
        selection.push_back(tapped);
    }
    const bool otherPicked = tapped.isOtherChoice && holdsMatch(selection, tapped);
    // The other row stays open for its text.
    if (single && !otherPicked) dismissSheet();
    writeSelection(std::move(selection));
    if (view) view->reloadData();
    if (!dismissing) reloadSelectionButton();
    if (otherPicked) {
        if (view) view->makeOtherTextFieldFirstResponder();
        return;
    }
    callBackDelegates();
}

// --- Search ------------------------------------------------------------------------------------

void ChoiceSelectionPresenter::updateSearchResults(const std::optional<std::string>& text) {
    m_searchString = text;
    const auto& models = choiceViewModel().choiceModels();
    std::vector<std::size_t> listed;
    listed.reserve(models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (!text || text->empty()) {
            listed.push_back(i);
            continue;
        }
        if (models.isOtherChoice(i) || Foundation::Strings::localizedStandardContains(models.value(i), *text))
            listed.push_back(i);
    }
    list(listed);
    if (auto view = m_view.lock()) {
        if (m_filtered.empty())
            view->showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
        else
            view->hideContentMessage();
    }
    reloadSelectionButton();
    if (auto view = m_view.lock()) view->reloadData();
}

// --- The other choice ---------------------------------------------------------------------------

void ChoiceSelectionPresenter::textDidChange(const std::string& text) {
    ChoiceModels selection = choiceViewModel().selectedChoiceModels();
    auto other = std::find_if(selection.begin(), selection.end(),
                              [](const ChoiceModel& m) { return m.isOtherChoice; });
    if (other == selection.end()) return;
    other->value = text;
    writeSelection(std::move(selection));
}

void ChoiceSelectionPresenter::refurbishSelectedChoices() {
    const auto& selection = choiceViewModel().selectedChoiceModels();
    auto other = std::find_if(selection.begin(), selection.end(),
                              [](const ChoiceModel& m) { return m.isOtherChoice; });
    if (other == selection.end()) return;
    if (other->value.empty()) {
        writeSelection({});
        if (auto view = m_view.lock()) view->reloadData();
    }
    callBackDelegates();
}

// --- Buttons ------------------------------------------------------------------------------------------

void ChoiceSelectionPresenter::floatingButtonSelected() {
    m_floatingSelected = !m_floatingSelected;
    setSelectionResultsMode(m_floatingSelected);
    // The button's own look says which list shows: with every choice chosen the rows stay the same.
    if (auto view = m_view.lock()) view->setFloatingButtonSelected(m_floatingSelected);
    if (auto view = m_view.lock()) view->reloadData();
}

void ChoiceSelectionPresenter::selectAllChoicesButtonTapped() {
    if (m_selectAllText == KQLocalizedString("form.label.selectall"))
        selectAllChoiceModels();
    else
        deSelectAllChoiceModels();
}

void ChoiceSelectionPresenter::selectAllChoiceModels() {
    ChoiceModels selection = choiceViewModel().selectedChoiceModels();
    const ChoiceModelSet held(selection);
    for (auto model : m_filtered) {
        model.selected = true;
        if (!held.contains(model)) selection.push_back(model);
    }
    writeSelection(std::move(selection));
    if (auto view = m_view.lock()) view->reloadData();
    reloadSelectionButton();
    callBackDelegates();
}

void ChoiceSelectionPresenter::deSelectAllChoiceModels() {
    ChoiceModels selection = choiceViewModel().selectedChoiceModels();
    const bool results = m_selectionResultsMode;
    if (results)
        selection.clear();
    else
        std::erase_if(selection, [listed = ChoiceModelSet(m_filtered)](const ChoiceModel& m) {
            return listed.contains(m);
        });
    writeSelection(std::move(selection));
    if (results) setSelectionResultsMode(false);
    if (auto view = m_view.lock()) view->reloadData();
    reloadSelectionButton();
    callBackDelegates();
}

std::string ChoiceSelectionPresenter::selectAllButtonTextForSelectedChoices() const {
    if (m_selectionResultsMode) return KQLocalizedString("form.label.deselectall");
    // The listed rows' flags follow the selection.
    const bool someUnselected =
        std::any_of(m_filtered.begin(), m_filtered.end(), [](const ChoiceModel& m) { return !m.selected; });
    return KQLocalizedString(someUnselected ? "form.label.selectall" : "form.label.deselectall");
}

void ChoiceSelectionPresenter::reloadSelectionButton() {
    m_floatingText.clear();
    m_selectAllText.clear();
    if (m_style.kind == SelectionStyle::Kind::multiSelection) {
        const auto count = choiceViewModel().selectedChoiceModels().size();
        if (count > 0)
            m_floatingText = std::to_string(count) + " " + KQLocalizedString("form.label.selected");
        m_selectAllText = selectAllButtonTextForSelectedChoices();
    }
    if (auto view = m_view.lock()) {
        view->setFloatingButton(!m_floatingText.empty(), m_floatingText);
        view->setSelectAllButton(m_showsSelectAll, m_selectAllText);
    }
}

void ChoiceSelectionPresenter::showToolTip() {
    const auto tip = choiceViewModel().toolTip();
    auto delegate = m_delegate.lock();
    if (!tip || !delegate || delegate->viewMode() != FormViewMode::compact) return;
    if (auto view = m_view.lock()) view->showPop(*tip, 3.0);
}

// --- Reports -------------------------------------------------------------------------------------------

void ChoiceSelectionPresenter::callBackDelegates() {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    const auto& selection = choiceViewModel().selectedChoiceModels();
    if (m_style.kind == SelectionStyle::Kind::multiSelection) {
        delegate->didSelectChoices(selection, m_initial);
        return;
    }
    delegate->didSelectChoice(
        selection.empty() ? std::nullopt : std::optional<ChoiceModel>(selection.front()), m_initial);
}

void ChoiceSelectionPresenter::reload(const FieldViewModel& viewModel) {
    if (!viewModel || !viewModel.as<ChoiceViewModelProtocol>() ||
        viewModel->linkName() != choiceViewModel().linkName())
        return;
    adopt(viewModel);
    initialSetUp();
    if (choiceViewModel().selectedChoiceModels().empty()) setSelectionResultsMode(false);
    reloadSelectionButton();
    if (auto view = m_view.lock()) view->reloadData();
}

}  // namespace plexora
