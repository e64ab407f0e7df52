/*
 * Builds the cell reuse identifiers of field view models and runs the handle that makes a view
 * model late and shares it until it is changed. A deferred handle starts with a record of the core
 * field and format details; the first full read goes through makeDeferred(), which stores the
 * result in the record for its other holders and in the handle itself. Reads of link name, type,
 * column and hidden state take whichever source exists at that moment. mutate() leaves the record
 * behind and clones a view model that others still hold. DeferredRecords packs the records of one
 * pass into counted chunks.
 */
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "Base/Fatal.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/FieldProtocol.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plexora {

using RIRavaRodidirov::DescriptionType;
using RIRavaRodidirov::FieldType;

FieldViewModelProtocol::~FieldViewModelProtocol() = default;

double FieldViewModelProtocol::height() const { return automaticDimension; }

std::optional<std::string> FieldViewModelProtocol::toolTip() const {
    if (fieldBase.descriptionType != DescriptionType::toolTip) return std::nullopt;
    return fieldBase.descriptionValue;
}

bool FieldViewModelProtocol::shouldDisableDisplay() const { return isDisabledOrReadOnly(); }

std::string FieldViewModelProtocol::nonReusableIdentifier() const {
    return fieldBase.reusableIdentifier + "_" + fieldBase.linkName;
}

std::string FieldViewModelProtocol::modernReusableIdentifier() const { return fieldBase.reusableIdentifier + "modern"; }

// Cells whose layout differs need different identifiers, or a table would reuse a cell built for
// another layout; the mode, the columns or the field's own link name are added where they matter.
std::string FieldViewModelProtocol::reusableIdentifier(FormViewMode mode) const {
    using RIRavaRodidirov::FieldType;
    const std::string& base = fieldBase.reusableIdentifier;
    FieldType kind = fieldBase.fieldType;
    // A custom assistant field follows the rules of the kind it stands for; its base identifier
    // was already taken from that kind when fieldBase was filled.
    if (auto lumo = dynamic_cast<const LumoViewModel*>(this); lumo && lumo->isCustomLumoField) kind = lumo->baseFieldType;
    bool regular = mode == FormViewMode::regular;
    switch (kind) {
        case FieldType::richText:
        case FieldType::notes:
            return nonReusableIdentifier();
        case FieldType::radio:
        case FieldType::checkbox:
            // An inline choice gets a cell per field and column count: a radio with link name
            // Color and three columns gives "radio_Color_3" in regular mode and "radio_Color_1"
            // otherwise.
            if (auto choice = dynamic_cast<const ChoiceViewModelProtocol*>(this); choice && choice->isInline())
                return nonReusableIdentifier() + "_" + std::to_string(regular ? choice->allowedNumberOfColumns(mode) : 1);
            return base;
        case FieldType::decisionBox:
        case FieldType::subForm:
            return regular ? modernReusableIdentifier() : base;
        case FieldType::url:
            if (auto url = dynamic_cast<const URLViewModel*>(this)) return url->urlCellReuseIdentifier(base);
            return base;
        case FieldType::image:
        case FieldType::fileUpload:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video:
            if (auto media = dynamic_cast<const MediaFieldViewModelProtocol*>(this))
                return reusableIdentifer(media->dataState, *media, mode);
            return base;
        case FieldType::name:
        case FieldType::address:
            return regular ? modernReusableIdentifier() : nonReusableIdentifier();
        case FieldType::ar:
            if (auto ar = dynamic_cast<const ARViewModel*>(this)) {
                // Without a model the placeholder is the same in both modes, so this test comes
                // before the mode is looked at.
                if (!ar->model) return base + "_placeholder";
                return regular ? base + "_modern" : base;
            }
            return base;
        default:
            return base;
    }
}

std::string reusableIdentifer(MediaDataState state, const MediaFieldViewModelProtocol& viewModel, FormViewMode mode) {
    std::string identifier;
    writeReusableIdentifer(identifier, state, viewModel, mode);
    return identifier;
}

// Replaces whatever the string held, so a caller can pass the same string again and reuse its
// capacity.
void writeReusableIdentifer(std::string& identifier, MediaDataState state,
                            const MediaFieldViewModelProtocol& viewModel, FormViewMode mode) {
    using RIRavaRodidirov::FieldType;
    const std::string& base = viewModel.fieldBase.reusableIdentifier;
    bool regular = mode == FormViewMode::regular;
    // Outside regular mode such an image names its own cell, and its data state plays no part.
    if (!regular)
        if (auto image = viewModelAs<ImageViewModel>(viewModel); image && image->inputType() == 0) {
            identifier = image->urlCellReuseIdentifier(base);
            return;
        }
    identifier = base;
    bool aspect = viewModel.heightMultiplier().has_value();
    switch (state) {
        // An empty cell also depends on how many input types it offers: an image with two gives
        // "imageemptyregular_2" in regular mode and "imageempty" otherwise. Signature and audio
        // stop at "empty" in both modes. These returns, like the one for fetching, skip the
        // "regular" added at the end.
        case MediaDataState::empty:
            identifier += "empty";
            if (viewModel.fieldBase.fieldType == FieldType::signature || viewModel.fieldBase.fieldType == FieldType::audio)
                return;
            if (regular) {
                identifier += "regular_";
                identifier += std::to_string(viewModel.mediaInputTypes.size());
            }
            return;
        case MediaDataState::fetching:
            identifier += "fetching";
            return;
        case MediaDataState::image:
            identifier += aspect ? "image_aspect" : "image";
            break;
        case MediaDataState::native:
            // With a height multiplier, native and image states share one identifier, and so one
            // kind of cell.
            identifier += aspect ? "image_aspect" : "native";
            break;
        case MediaDataState::corrupted:
            identifier += "corrupted";
            break;
    }
    if (regular) identifier += "regular";
}

RIRavaRodidirov::FieldAccessPath rowPath(const std::string& subFormLinkName, const std::string& entryId,
                                         const std::string& fieldLinkName) {
    return RIRavaRodidirov::FieldAccessPath::subFormField(subFormLinkName, entryId, fieldLinkName);
}

std::optional<std::string> rowTextValue(const RIRavaRodidirov::FieldValueDictionary& values,
                                        const RIRavaRodidirov::FieldAccessPath& path) {
    const auto* text = rowValue<RIRavaRodidirov::TextFieldValue>(values, path);
    if (!text || text->value.empty()) return std::nullopt;
    return text->value;
}

bool showsErrorOrHelpText(const FieldBaseViewModel& base) {
    return base.error.has_value() || base.descriptionType == DescriptionType::helpText;
}

double simpleCellEstimatedHeight(const FieldBaseViewModel& base) { return showsErrorOrHelpText(base) ? 40 : 30; }

// Only stores the sources. Whether the field really makes a view model is checked at the first
// read, in makeDeferred().
FieldViewModel FieldViewModel::deferred(std::shared_ptr<const RIRavaRodidirov::FieldProtocol> field,
                                        std::shared_ptr<const FormatDetails> details) {
    FieldViewModel out;
    out.m_deferred = std::make_shared<DeferredViewModel>();
    out.m_deferred->field = std::move(field);
    out.m_deferred->details = std::move(details);
    return out;
}

struct DeferredRecords::Chunk {
    static constexpr std::size_t kBytes = 8 * 1024;
    // The bytes are left as they are: each record is made where it lands.
    Chunk() {}
    // Aligned for any ordinary type, so an offset rounded to a type's alignment gives an aligned
    // address.
    alignas(std::max_align_t) std::byte bytes[kBytes];
    std::size_t used = 0;
    // The pass that fills the chunk and each record taken from it: the chunk
    // goes with the last. Counted once a record, as it is taken and given
    // back, not as the allocator is copied while the record is made.
    std::atomic<std::size_t> holders{1};
    // Relaxed is enough to add a holder, because the caller already has one and the chunk cannot
    // go meanwhile.
    void hold() { holders.fetch_add(1, std::memory_order_relaxed); }
    static void release(Chunk* chunk) {
        // The release half publishes this holder's last use and the acquire half lets the last
        // holder see the others' before it deletes.
        if (chunk->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete chunk;
    }
};

namespace {

// Takes a record's block from the chunk it holds, or from the heap when the
// chunk has no room left; gives nothing back to a chunk, which goes whole.
// Each block taken holds the chunk until it is given back.
template <typename T>
struct ChunkAllocator {
    using value_type = T;
    DeferredRecords::Chunk* chunk;

    explicit ChunkAllocator(DeferredRecords::Chunk* held) : chunk(held) {}
    template <typename U>
    ChunkAllocator(const ChunkAllocator<U>& other) : chunk(other.chunk) {}

    T* allocate(std::size_t n) {
        // Rounds the offset up to the type's alignment: with used = 20 and an alignment of 8, (20
        // + 7) / 8 * 8 gives 24.
        const std::size_t at = (chunk->used + alignof(T) - 1) / alignof(T) * alignof(T);
        if (at + n * sizeof(T) > DeferredRecords::Chunk::kBytes) {
            T* block = std::allocator<T>().allocate(n);
            // A heap block holds the chunk too, since deallocate() reads the chunk's address range
            // and releases one hold for either sort of block.
            chunk->hold();
            return block;
        }
        chunk->used = at + n * sizeof(T);
        chunk->hold();
        return reinterpret_cast<T*>(chunk->bytes + at);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        // The address alone tells where the block came from: outside the chunk's bytes, it is a
        // heap block and goes back there.
        const auto* place = reinterpret_cast<const std::byte*>(p);
        if (place < chunk->bytes || place >= chunk->bytes + DeferredRecords::Chunk::kBytes)
            std::allocator<T>().deallocate(p, n);
        // Must come last, as it may delete the chunk that holds both the block and the range just
        // compared.
        DeferredRecords::Chunk::release(chunk);
    }
    template <typename U>
    bool operator==(const ChunkAllocator<U>& other) const {
        return chunk == other.chunk;
    }
};

}  // namespace

std::shared_ptr<DeferredViewModel> DeferredRecords::make() {
    // Room for a record with its count and its allocator, with some to spare.
    constexpr std::size_t kRecordRoom = sizeof(DeferredViewModel) + 128;
    // A new chunk starts with one holder, this object. Replacing m_chunk, or destroying it, runs
    // release() rather than delete, so a filled chunk stays while records in it live.
    if (!m_chunk || Chunk::kBytes - m_chunk->used < kRecordRoom)
        m_chunk = std::shared_ptr<Chunk>(new Chunk, &Chunk::release);
    return std::allocate_shared<DeferredViewModel>(ChunkAllocator<DeferredViewModel>(m_chunk.get()));
}

FieldViewModel FieldViewModel::deferred(std::shared_ptr<const RIRavaRodidirov::FieldProtocol> field,
                                        std::shared_ptr<const FormatDetails> details,
                                        DeferredRecords& records) {
    FieldViewModel out;
    out.m_deferred = records.make();
    out.m_deferred->field = std::move(field);
    out.m_deferred->details = std::move(details);
    return out;
}

// Reached through made() with a record and no m_ptr yet. It can be const because it fills only the
// mutable m_ptr and the shared record.
void FieldViewModel::makeDeferred() const {
    DeferredViewModel& deferred = *m_deferred;
    // Another handle on the same record may have made the view model already; then it is only
    // picked up.
    if (!deferred.made) {
        FieldViewModel made;
        // A temporary handle on the whole record makes that one first, or finds it made, and
        // stores it there. The complete library and the reduced copy thus start from one
        // construction.
        if (deferred.whole) {
            FieldViewModel whole;
            whole.m_deferred = deferred.whole;
            whole.made();
            made.m_ptr = whole.m_ptr;
            deferred.whole.reset();
        } else {
            made = ViewModelConstructor::viewModel(*deferred.field, *deferred.details);
        }
        Base::precondition(made.m_ptr != nullptr, "FieldViewModel: a deferred field makes no view model");
        // Goes through mutate(), so a view model still held by the whole record is cloned and
        // keeps its own column count.
        if (made.m_ptr->fieldBase.numberOfColumnsInSection != deferred.numberOfColumnsInSection)
            made.mutate().fieldBase.numberOfColumnsInSection = deferred.numberOfColumnsInSection;
        // The handle is made by now, so this takes the branch that filters sub-fields, not the one
        // that defers again.
        if (deferred.withoutHiddenSubFields) made = made.withoutHiddenSubFields();
        deferred.made = std::move(made.m_ptr);
        // What it was made from is not needed again.
        deferred.field.reset();
        deferred.details.reset();
    }
    m_ptr = deferred.made;
}

// Needs a handle that is not empty. The reference points into the view model or, before it is
// made, into the core field, which the record lets go once made; do not keep it across the first
// full read.
const std::string& FieldViewModel::linkName() const {
    if (const auto* viewModel = madeSoFar()) return viewModel->linkName();
    return m_deferred->field->linkName();
}

FieldType FieldViewModel::fieldType() const {
    if (const auto* viewModel = madeSoFar()) return viewModel->fieldType();
    return m_deferred->field->fieldType();
}

int FieldViewModel::fieldColumn() const {
    if (const auto* viewModel = madeSoFar()) return viewModel->fieldColumn();
    // As FieldBaseViewModel takes it: counted from 1, below 1 the first.
    return std::max(m_deferred->field->fieldColumn() - 1, 0);
}

bool FieldViewModel::isHidden() const {
    if (const auto* viewModel = madeSoFar()) return viewModel->fieldBase.isHidden;
    return m_deferred->field->isHidden();
}

// Null for an empty handle as well as for a made one.
const RIRavaRodidirov::FieldProtocol* FieldViewModel::unmadeField() const {
    return madeSoFar() ? nullptr : m_deferred ? m_deferred->field.get() : nullptr;
}

void FieldViewModel::setNumberOfColumnsInSection(int count) {
    if (isMade() || !m_deferred) {
        if (m_ptr || m_deferred) {
            // Compared before mutate(), so an unchanged count neither clones the view model nor
            // parts the handle from its record.
            if (made()->fieldBase.numberOfColumnsInSection != count)
                mutate().fieldBase.numberOfColumnsInSection = count;
        }
        return;
    }
    // An equal count returns before the copy below, which keeps the record shared and its view
    // model made only once.
    if (m_deferred->numberOfColumnsInSection == count) return;
    // Another handle shares the record: this one takes a record of its own.
    if (m_deferred.use_count() > 1) m_deferred = std::make_shared<DeferredViewModel>(*m_deferred);
    m_deferred->numberOfColumnsInSection = count;
}

FieldViewModel FieldViewModel::withoutHiddenSubFields() const {
    // With nothing to leave out, the result shares this handle's storage.
    if (!hidesSubFields(*this)) return *this;
    // The copied record keeps the column count and the core field, so the cheap reads work on the
    // copy. A record that is itself reduced, or already has a whole one, is not used as the
    // source; the copy has then inherited the right settings.
    if (!isMade()) {
        FieldViewModel out;
        out.m_deferred = std::make_shared<DeferredViewModel>(*m_deferred);
        out.m_deferred->withoutHiddenSubFields = true;
        // Made from this one's record, which the complete library shares.
        if (!m_deferred->withoutHiddenSubFields && !m_deferred->whole) out.m_deferred->whole = m_deferred;
        return out;
    }
    // This handle still holds the view model, so mutateAs() clones it and the filtering leaves
    // this one as it was.
    FieldViewModel out = *this;
    auto* composite = out.mutateAs<CompositeFieldViewProtocol>();
    if (!composite) return out;
    SubFieldViewModels kept;
    for (const auto& sub : composite->subFieldViewModels())
        if (!common(sub).isHidden) kept.push_back(sub);
    composite->setSubFieldViewModels(std::move(kept));
    return out;
}

// Write through the reference before copying the handle: a copy made afterwards shares the same
// object and would change with it.
FieldViewModelProtocol& FieldViewModel::mutate() {
    made();
    Base::precondition(m_ptr != nullptr, "FieldViewModel: mutate() on an empty handle");
    // Changed, the view model is this handle's own: the record (and the
    // holders that share it) keep the one made.
    m_deferred.reset();
    // Counted only after the record is dropped. The record holds the view model too, so counting
    // earlier would clone it even when this handle is the sole user.
    if (m_ptr.use_count() > 1) m_ptr = std::shared_ptr<FieldViewModelProtocol>(m_ptr->clone());
    return *m_ptr;
}

bool FieldViewModel::sharesStorageWith(const FieldViewModel& other) const {
    if (m_deferred && m_deferred == other.m_deferred) return true;
    const auto* mine = madeSoFar();
    const auto* theirs = other.madeSoFar();
    // Different records can still lead to one view model, so the pointers decide; a made one and
    // an unmade one do not match.
    if (mine || theirs) return mine == theirs;
    // Two empty handles count as sharing; two unmade ones with different records do not.
    return !m_deferred && !other.m_deferred;
}

}  // namespace plexora
