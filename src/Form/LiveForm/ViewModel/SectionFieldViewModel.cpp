/*
 * Builds one section of a form and keeps its parallel views in step: the field list, the columns
 * and the link names. The constructors fill the section's record and call setUp, which stores one
 * shared list that the columns and the names each hold as pending. Either is worked out on its
 * first read, and then lets the list go. Copies of a section share this storage, so a write
 * settles the pending reads first and copies whatever is still shared. The rest compares sections
 * by identity, makes link names and filters hidden fields.
 */
#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <type_traits>

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FieldTypeExtensions.h"
#include "Foundation/Date.h"
#include "Foundation/TimeZone.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using RIRavaRodidirov::FieldType;

// A long form's list of sections grows by moving them: a move that could
// throw would copy every section (its view models' names) at each growth.
static_assert(std::is_nothrow_move_constructible_v<SectionFieldViewModel>);

// The size is taken before the list is moved away, so size() and empty() answer without indexing
// the names.
LinkNameList::LinkNameList(Source viewModels) {
    auto store = std::make_shared<Store>();
    store->size = viewModels ? viewModels->size() : 0;
    store->pending = std::move(viewModels);
    m_store = std::move(store);
}

// Though const, this fills the store behind the shared pointer, so the first lookup through one
// copy serves all copies. A null pending marks the names as indexed.
const RIRavaRodidirov::LinkNameMap<std::size_t>& LinkNameList::built() const {
    Store& store = *m_store;
    if (store.pending) {
        // The names are copied: a handle's name may live in its core field,
        // which the section need not keep.
        const auto& viewModels = *store.pending;
        store.set.reserve(viewModels.size());
        for (std::size_t i = 0; i < viewModels.size(); ++i) store.set.emplace(viewModels[i].linkName(), i);
        store.pending.reset();
    }
    return store.set;
}

SectionFieldViewModel::SectionFieldViewModel(std::string linkName, FieldViewModels viewModels) {
    fieldBase.displayName.clear();
    fieldBase.fieldType = FieldType::section;
    fieldBase.linkName = std::move(linkName);
    fieldBase.reusableIdentifier = cellIdentitifer(FieldType::section);
    setUp(std::move(viewModels));
}

// The record is assigned before setUp, which writes the column count into it; the other way round
// the count would be overwritten.
SectionFieldViewModel::SectionFieldViewModel(const RIRavaRodidirov::SectionField& field, FieldViewModels viewModels) {
    fieldBase = FieldBaseViewModel(field);
    setUp(std::move(viewModels));
    isFieldEnabled = field.isHeaderEnabled;
    isHidden = field.isHidden();
}

// The order matters: the column count and hasOnlySubForm are read before viewModels is moved from,
// numberOfColumns must be set before the columns take it, and the names need the list that
// setFieldsInSection has just stored.
void SectionFieldViewModel::setUp(FieldViewModels viewModels) {
    numberOfColumns = numberOfColumnsFor(viewModels);
    fieldBase.numberOfColumnsInSection = numberOfColumns;
    hasOnlySubForm = viewModels.size() == 1 && viewModels.front().fieldType() == FieldType::subForm;
    setFieldsInSection(modifying(std::move(viewModels), numberOfColumns));
    fieldLinkNames = LinkNameList(fieldsInSection.m_items);
}

// Neither numberOfColumns nor fieldLinkNames is worked out again here: the names stay those the
// section was made with.
void SectionFieldViewModel::setFieldsInSection(FieldViewModels viewModels) {
    fieldsInSection.assign(std::move(viewModels));
    rebuildColumns();
}

void SectionFieldViewModel::rebuildColumns() {
    columns.setUp(fieldsInSection.m_items, numberOfColumns);
}

// A new state replaces the old one instead of changing it, as copies of the section may still read
// the old. A null list becomes an empty one, so that pending is set and the first read still makes
// the empty columns.
void SectionColumns::setUp(LinkNameList::Source fields, int numberOfColumns) {
    auto state = std::make_shared<State>();
    state->count = numberOfColumns < 1 ? 0 : static_cast<std::size_t>(numberOfColumns);
    state->pending = fields ? std::move(fields) : std::make_shared<const FieldViewModels>();
    m_state = std::move(state);
}

// With 2 columns and fields in columns 0, 1, 0, 5 the sizes become 2 and 1 and the rows 0, 0, 1,
// -1; the last field is dealt nowhere.
void SectionColumns::deal(State& state) {
    // One pass reads each field's column (from its core field while it is
    // not made), then the columns are sized and dealt, as generateColumns does.
    const auto& fields = *state.pending;
    const std::size_t count = state.count;
    std::vector<int> rows(fields.size(), -1);
    std::vector<int> columnOf(fields.size(), -1);
    std::vector<std::size_t> sizes(count, 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int c = fields[i].fieldColumn();
        if (c < 0 || static_cast<std::size_t>(c) >= count) continue;
        columnOf[i] = c;
        rows[i] = static_cast<int>(sizes[std::size_t(c)]++);
    }
    FieldViewModelColumns dealt(count);
    for (std::size_t c = 0; c < count; ++c) dealt[c].reserve(sizes[c]);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (columnOf[i] >= 0) dealt[std::size_t(columnOf[i])].push_back(fields[i]);
    state.columns = std::move(dealt);
    state.rowInColumn = std::move(rows);
    // Released last, because `fields` refers to this list; the null also tells state() that the
    // dealing is done.
    state.pending.reset();
}

SectionColumns::State& SectionColumns::writable() {
    if (!m_state) m_state = std::make_shared<State>();
    // Dealt before the copy below, so that sections sharing this state get the result too and the
    // copy holds no pending list.
    state();
    if (m_state.use_count() > 1) m_state = std::make_shared<State>(*m_state);
    return *m_state;
}

namespace {
// Compares handles by storage, so equal view models held apart count as different.
bool sectionSharesViewModels(const FieldViewModels& a, const FieldViewModels& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].sharesStorageWith(b[i])) return false;
    return true;
}
}  // namespace

bool SectionFieldViewModel::sharesRecordWith(const SectionFieldViewModel& other) const {
    return numberOfColumns == other.numberOfColumns && isFieldEnabled == other.isFieldEnabled &&
           isHidden == other.isHidden && hasOnlySubForm == other.hasOnlySubForm &&
           fieldLinkNames.sharesStorageWith(other.fieldLinkNames) &&
           (columns.sharesStorageWith(other.columns) || columns.rows() == other.columns.rows()) &&
           columns.size() == other.columns.size() && fieldBase == other.fieldBase;
}

bool SectionFieldViewModel::sharesContentWith(const SectionFieldViewModel& other) const {
    if (!(fieldsInSection.sharesStorageWith(other.fieldsInSection) ||
          sectionSharesViewModels(fieldsInSection.list(), other.fieldsInSection.list())) ||
        !sharesRecordWith(other))
        return false;
    // Equal row numbers do not tell which column a field is in, so the columns are compared too.
    // sharesRecordWith has found the same number of columns, which keeps other.columns[c] in
    // range.
    if (columns.sharesStorageWith(other.columns)) return true;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (!sectionSharesViewModels(columns[c], other.columns[c])) return false;
    return true;
}

// An empty view model is refused like a bad index. The column count is not worked out again, so a
// view model whose new column is at or beyond numberOfColumns ends up in no column.
bool SectionFieldViewModel::setFieldViewModel(std::size_t index, FieldViewModel viewModel) {
    if (index >= fieldsInSection.size() || !viewModel) return false;
    // The names still to be read from this list are read before it changes
    // (and the list is no longer held for them, so it may change in place).
    if (fieldLinkNames.reads(fieldsInSection.m_items.get())) fieldLinkNames.index();
    // So are the columns still to be dealt from it.
    columns.state();
    FieldViewModel& old = fieldsInSection.writable()[index];
    // Read before `old` is overwritten, as it decides between patching one place and dealing
    // again.
    int column = old.fieldColumn();
    // Unless the field moves to another column only its one place changes.
    if (viewModel.fieldColumn() != column) {
        old = std::move(viewModel);
        rebuildColumns();
        return true;
    }
    // A row of -1 means the field is in no column, so only the list changes; otherwise the row
    // gives its exact place without a search.
    int row = columns.rows()[index];
    if (row >= 0)
        columns.writable().columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
            viewModel;
    old = std::move(viewModel);
    return true;
}

// Columns 0 and 2 give 3, with column 1 left empty; if every field has column -1 the result is 0.
int SectionFieldViewModel::numberOfColumnsFor(const FieldViewModels& viewModels) {
    if (viewModels.empty()) return 1;
    int greatest = viewModels.front().fieldColumn();
    for (const auto& vm : viewModels) greatest = std::max(greatest, vm.fieldColumn());
    return greatest + 1;
}

FieldViewModelColumns SectionFieldViewModel::generateColumns(const FieldViewModels& viewModels, int count) {
    if (count < 1) return {};
    // Each column sized first: a large section's columns grew step by step.
    std::vector<std::size_t> sizes(static_cast<std::size_t>(count), 0);
    for (const auto& vm : viewModels) {
        int c = vm.fieldColumn();
        if (c >= 0 && c < count) ++sizes[static_cast<std::size_t>(c)];
    }
    FieldViewModelColumns out(static_cast<std::size_t>(count));
    for (std::size_t c = 0; c < out.size(); ++c) out[c].reserve(sizes[c]);
    for (const auto& vm : viewModels) {
        int c = vm.fieldColumn();
        if (c >= 0 && c < count) out[static_cast<std::size_t>(c)].push_back(vm);
    }
    return out;
}

// The clock's time in the current zone as ddMMyyyyHHmmssSSSS, written out
// here: a date formatter made for it cost a process's first form more than
// all its sections did.
std::string SectionFieldViewModel::generateLinkName() {
    const Foundation::Date now = Foundation::Date::now();
    const double local = now.timeIntervalSince1970 + Foundation::TimeZone::current().secondsFromGMT(now);
    const double whole = std::floor(local);
    const auto seconds = static_cast<long long>(whole);
    // Four digits of the second, cut and not rounded: .98765 gives 9876. The clamp keeps the value
    // within the four places printed.
    const int fraction = std::clamp(static_cast<int>((local - whole) * 10000), 0, 9999);
    // Rounds down before 1970 as well, so ofDay stays within 0..86399: second -1 is day -1 and
    // 86399 seconds into it.
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const auto ofDay = static_cast<int>(seconds - days * 86400);
    // Days since 1970-01-01 to the civil date (proleptic Gregorian).
    const long long shifted = days + 719468;
    // Years are counted from 1 March in eras of 400 years (146097 days), which puts the leap day
    // last in its year. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
    // monthIndex 10: day 1, month 1. January and February belong to the next calendar year, hence
    // the 1 added for 1970.
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(shifted - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%02u%02u%04lld%02d%02d%02d%04d", day, month, year, ofDay / 3600,
                  ofDay / 60 % 60, ofDay % 60, fraction);
    // Seeded once per thread and then kept, so names made within the same fraction of a second
    // still draw different places in the sequence.
    static thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> below(0, 999998);
    return stamp + std::to_string(below(engine)) + "_LinkName";
}

FieldViewModels SectionFieldViewModel::modifying(FieldViewModels viewModels, int numberOfColumnsInSection) {
    for (auto& vm : viewModels)
        if (vm) vm.setNumberOfColumnsInSection(numberOfColumnsInSection);
    return viewModels;
}

double SectionFieldViewModel::estimatedHeight(FormViewMode mode) const {
    return mode == FormViewMode::regular ? 45 : 35;
}

FieldViewModel filtered(FieldViewModel viewModel) {
    return viewModel.withoutHiddenSubFields();
}

// Empty handles are dropped along with hidden view models. A composite that is not hidden itself
// is kept, whatever its sub-fields are.
FieldViewModels filtered(const FieldViewModels& viewModels) {
    FieldViewModels kept;
    kept.reserve(viewModels.size());
    for (const auto& vm : viewModels)
        if (vm && !vm.isHidden()) kept.push_back(filtered(vm));
    return kept;
}

}  // namespace plexora
