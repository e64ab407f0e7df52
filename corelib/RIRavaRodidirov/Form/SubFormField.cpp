/*
 * Keeps a sub-form's rows, each with values and hidden and disabled flags stored under field
 * paths, beside the fields a row consists of. The rows stand in order in m_entries, and
 * m_rowOfEntry maps an entry id to its index there, so a lookup by id needs no walk over the rows.
 * Code that adds, removes or moves rows has to bring that map up to date before it returns; a
 * change to a row's contents leaves it alone.
 */
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>

namespace RIRavaRodidirov {

namespace {

// Unique in the process and, by its random start, apart from other runs'.
std::string freshEntryId() {
    static std::atomic<std::uint64_t> next{[] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }()};
    // Room for "new-", 16 hex digits and the terminating zero, 21 characters.
    char text[24];
    std::snprintf(text, sizeof text, "new-%016llx", static_cast<unsigned long long>(next++));
    return text;
}

}  // namespace

SubFormEntry SubFormField::createEmptyEntry(
    std::string_view subFormLinkName, const std::vector<FieldPtr>& fields, std::optional<std::string> entryId,
    const std::unordered_map<FieldAccessPath, bool>& onLoadHiddenFields) {
    SubFormEntry entry;
    // Settled before the loop, because the id is part of the paths built there.
    entry.entryId = entryId ? std::move(*entryId) : freshEntryId();
    if (fields.empty()) return entry;
    // Both flag maps are filled here in one pass, each sized for the row's fields.
    auto& hidden = entry.hidden.edit();
    // The entry must not be copied while these two references are in use: a copy would share the
    // stores and see the later writes.
    auto& disabled = entry.disabled.edit();
    hidden.reserve(fields.size());
    disabled.reserve(fields.size());
    const std::string subForm(subFormLinkName);
    for (const auto& field : fields) {
        if (!field) continue;
        auto path = FieldAccessPath::subFormField(subForm, entry.entryId, field->linkName());
        // The field's own flag is the default. An on-load entry, looked up by the field's
        // top-level path and not by the row's, wins either way, so false shows a field that is
        // hidden by itself.
        bool isHidden = field->isHidden();
        if (!onLoadHiddenFields.empty())
            if (const auto onLoad = onLoadHiddenFields.find(FieldAccessPath::field(field->linkName()));
                onLoad != onLoadHiddenFields.end())
                isHidden = onLoad->second;
        hidden.insert_or_assign(path, isHidden);
        disabled.insert_or_assign(std::move(path), field->isDisabled());
    }
    return entry;
}

SubFormField::SubFormField(FieldBase base) : FieldProtocol(FieldType::subForm, std::move(base)) {}

std::shared_ptr<FieldProtocol> SubFormField::clone() const { return std::make_shared<SubFormField>(*this); }

bool SubFormField::isEqual(const FieldProtocol& other) const {
    auto sub = dynamic_cast<const SubFormField*>(&other);
    // The row fields in m_fields take no part in the comparison.
    return sub && base() == sub->base() && m_entries == sub->m_entries;
}

FieldPtr SubFormField::getField(std::string_view linkName) const {
    auto index = getIndex(linkName);
    return index ? m_fields[*index] : nullptr;
}

std::optional<std::size_t> SubFormField::getIndex(std::string_view linkName) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] && m_fields[i]->linkName() == linkName) return i;
    return std::nullopt;
}

bool SubFormField::replaceField(FieldPtr field) {
    if (!field) return false;
    auto index = getIndex(field->linkName());
    if (!index) return false;
    // Swaps the pointer and leaves the old field object as it is, so a clone that holds it does
    // not change.
    m_fields[*index] = std::move(field);
    return true;
}

// The pointer leads into m_entries, so it must not be kept once rows are added, removed or moved.
const SubFormEntry* SubFormField::getEntry(std::string_view entryId) const {
    auto row = getRowNumber(entryId);
    return row ? &m_entries[*row] : nullptr;
}

const SubFormEntry* SubFormField::getEntry(std::size_t row) const {
    return row < m_entries.size() ? &m_entries[row] : nullptr;
}

std::optional<std::size_t> SubFormField::getRowNumber(std::string_view entryId) const {
    auto it = m_rowOfEntry.find(std::string(entryId));
    if (it == m_rowOfEntry.end()) return std::nullopt;
    return it->second;
}

SubFormEntry* SubFormField::mutableEntry(std::string_view entryId) {
    auto row = getRowNumber(entryId);
    return row ? &m_entries[*row] : nullptr;
}

// Rebuilt whole, as an erase or a move shifts the index of other rows too.
void SubFormField::reindex() {
    m_rowOfEntry.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_rowOfEntry[m_entries[i].entryId] = i;
}

void SubFormField::appendEntry(SubFormEntry entry) {
    // The size is read before the push, so it is the new row's index. With rows a and b, c gets 2;
    // another a finds index 0 and replaces that row in place, which keeps ids unique and the order
    // unchanged.
    const auto [row, added] = m_rowOfEntry.try_emplace(entry.entryId, m_entries.size());
    if (!added) {
        m_entries[row->second] = std::move(entry);
        return;
    }
    m_entries.push_back(std::move(entry));
}

void SubFormField::deleteAllEntries() {
    m_entries.clear();
    m_rowOfEntry.clear();
}

bool SubFormField::deleteEntry(std::string_view entryId) {
    auto row = getRowNumber(entryId);
    if (!row) return false;
    // `entryId` may be a view into the row erased here, so it is not read from this point on.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*row));
    reindex();
    return true;
}

bool SubFormField::moveEntry(std::size_t from, std::size_t to) {
    if (from >= m_entries.size() || to >= m_entries.size()) return false;
    SubFormEntry moved = std::move(m_entries[from]);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(from));
    // `to` counts in the finished order: taking row 0 out of a, b, c, d leaves b, c, d, and
    // inserting at 2 gives b, c, a, d. If `to` was the last index, it is now the end position,
    // where an insert is still allowed.
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    reindex();
    return true;
}

bool SubFormField::updateEntry(std::string_view entryId, const FieldAccessPath& path, FieldValue value) {
    auto row = getRowNumber(entryId);
    return row && updateEntry(*row, path, std::move(value));
}

bool SubFormField::updateEntry(std::size_t row, const FieldAccessPath& path, FieldValue value) {
    if (row >= m_entries.size()) return false;
    // The path is the key as it stands, so it has to carry this row's entry id for lookups by the
    // row's paths to find the value.
    m_entries[row].values.insert_or_assign(path, std::move(value));
    return true;
}

bool SubFormField::deleteFieldValue(const FieldAccessPath& path, std::string_view entryId) {
    SubFormEntry* entry = mutableEntry(entryId);
    return entry && entry->values.erase(path) > 0;
}

bool SubFormField::updateFieldsHiddenEntry(bool isHidden, const FieldAccessPath& path) {
    SubFormEntry* entry = mutableEntry(path.entryId());
    if (!entry) return false;
    entry->hidden[path] = isHidden;
    return true;
}

bool SubFormField::updateFieldsDisabledEntry(bool isDisabled, const FieldAccessPath& path) {
    SubFormEntry* entry = mutableEntry(path.entryId());
    if (!entry) return false;
    entry->disabled[path] = isDisabled;
    return true;
}

void SubFormField::updateHiddenStatusOfAllRows(std::string_view fieldLinkName, bool isHidden) {
    // The path holds the entry id, so a key is built for each row. Rows created later are not
    // covered: createEmptyEntry takes their flags from the fields and the on-load map.
    for (SubFormEntry& entry : m_entries)
        entry.hidden[FieldAccessPath::subFormField(linkName(), entry.entryId, std::string(fieldLinkName))] = isHidden;
}

void SubFormField::updateDisabledStatusOfAllRows(std::string_view fieldLinkName, bool isDisabled) {
    for (SubFormEntry& entry : m_entries)
        entry.disabled[FieldAccessPath::subFormField(linkName(), entry.entryId, std::string(fieldLinkName))] =
            isDisabled;
}

}  // namespace RIRavaRodidirov
