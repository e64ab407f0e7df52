#pragma once
// What every field view model offers: its common record, its row heights,
// the text a sub-form row shows for it, and its cell's reuse identifier.
// View models are values; FieldViewModel (below) holds any of them with
// copy-on-write sharing.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "Base/RememberedCast.h"
#include "Form/LiveForm/ViewModel/FieldBaseViewModel.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class FieldViewModelProtocol {
public:
    FieldBaseViewModel fieldBase;

    virtual ~FieldViewModelProtocol();
    virtual std::unique_ptr<FieldViewModelProtocol> clone() const = 0;

    // The row height the table uses; most rows size themselves.
    virtual double height() const;
    virtual double estimatedHeight(FormViewMode mode) const = 0;
    // The text a sub-form row shows for this field, read from the row's values.
    virtual std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                   const std::string& entryId,
                                                   const std::string& subFormLinkName) const = 0;

    const std::string& displayName() const { return fieldBase.displayName; }
    RIRavaRodidirov::FieldType fieldType() const { return fieldBase.fieldType; }
    const std::string& linkName() const { return fieldBase.linkName; }
    int fieldColumn() const { return fieldBase.fieldColumn; }
    // The description, when it is shown as a tool tip.
    std::optional<std::string> toolTip() const;
    bool isDisabledOrReadOnly() const { return fieldBase.isDisabled || fieldBase.isReadOnly; }
    // Whether the cell is drawn in its disabled look.
    virtual bool shouldDisableDisplay() const;
    // One cell per field: the base identifier, "_" and the link name.
    std::string nonReusableIdentifier() const;
    std::string modernReusableIdentifier() const;
    // The identifier of the cell that shows this field in a layout mode.
    virtual std::string reusableIdentifier(FormViewMode mode) const;

protected:
    FieldViewModelProtocol() = default;
    explicit FieldViewModelProtocol(FieldBaseViewModel base) : fieldBase(std::move(base)) {}
    FieldViewModelProtocol(const FieldViewModelProtocol&) = default;
    FieldViewModelProtocol& operator=(const FieldViewModelProtocol&) = default;
    // Declared, so a view model moved (into a list, a list growing) moves its
    // base's strings instead of copying them.
    FieldViewModelProtocol(FieldViewModelProtocol&&) noexcept = default;
    FieldViewModelProtocol& operator=(FieldViewModelProtocol&&) noexcept = default;
    // This field's value in a sub-form row as a Value; none when the row
    // holds none or one of another kind.
    template <class Value>
    const Value* valueInRow(const RIRavaRodidirov::FieldValueDictionary& values, const std::string& entryId,
                            const std::string& subFormLinkName) const;
};

// Supplies clone() for a concrete view model.
template <typename Derived, typename Base = FieldViewModelProtocol>
class ClonableViewModel : public Base {
public:
    using Base::Base;
    std::unique_ptr<FieldViewModelProtocol> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The path of a field in a sub-form row.
RIRavaRodidirov::FieldAccessPath rowPath(const std::string& subFormLinkName, const std::string& entryId,
                                         const std::string& fieldLinkName);
// The row's value for a field at the path as a Value; none when the row
// holds none there or one of another kind.
template <class Value>
const Value* rowValue(const RIRavaRodidirov::FieldValueDictionary& values,
                      const RIRavaRodidirov::FieldAccessPath& path) {
    const auto it = values.find(path);
    return it == values.end() ? nullptr : std::get_if<Value>(&it->second);
}
template <class Value>
const Value* FieldViewModelProtocol::valueInRow(const RIRavaRodidirov::FieldValueDictionary& values,
                                                const std::string& entryId,
                                                const std::string& subFormLinkName) const {
    return rowValue<Value>(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}
// The row's text for a field: a non-empty text value at the path, else none.
std::optional<std::string> rowTextValue(const RIRavaRodidirov::FieldValueDictionary& values,
                                        const RIRavaRodidirov::FieldAccessPath& path);
// 40 points when the field shows an error or help text, else 30: the
// estimate of the simple field cells.
double simpleCellEstimatedHeight(const FieldBaseViewModel& base);
bool showsErrorOrHelpText(const FieldBaseViewModel& base);

// The view model as a T, as dynamic_cast answers, remembered per thread by
// the view model's own type: a form asks each of its view models what it is
// several times while it opens.
template <typename T>
const T* viewModelAs(const FieldViewModelProtocol& viewModel) {
    return Base::rememberedCast<const T>(&viewModel);
}

struct FormatDetails;
class FieldViewModel;

// What a view model not made yet is made from: its core field, the form's
// date and time conventions and its section's column count. The view model
// made from it is kept here, so every handle that shares the record shares
// the one view model.
struct DeferredViewModel {
    std::shared_ptr<const RIRavaRodidirov::FieldProtocol> field;
    std::shared_ptr<const FormatDetails> details;
    int numberOfColumnsInSection = 1;
    // Made without its hidden sub-fields, as the displayed library holds it:
    // from the whole view model of `whole` when set, so a composite both
    // shown and walked is made from its core field once.
    bool withoutHiddenSubFields = false;
    std::shared_ptr<DeferredViewModel> whole;
    std::shared_ptr<FieldViewModelProtocol> made;
};

// The deferred records of one pass over a form, made in chunks of a few
// kilobytes rather than one allocation each. Each record keeps its own count
// (a handle still sees whether another shares its record); a chunk goes once
// the last record in it does, so a record kept long holds one chunk only.
class DeferredRecords {
public:
    std::shared_ptr<DeferredViewModel> make();
    struct Chunk;

private:
    std::shared_ptr<Chunk> m_chunk;
};

// Any field view model, shared until changed: copies are cheap and a change
// through mutate() copies the view model first when another holder shares it.
// A handle may hold a view model not made yet (deferred): it is made when it
// is first read, so a long form makes only what is shown or walked. Its link
// name, type, column and hidden state read the core field and make nothing.
// Handles are read on the main thread only.
class FieldViewModel {
public:
    FieldViewModel() = default;
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<FieldViewModelProtocol, std::decay_t<T>>>>
    FieldViewModel(T&& viewModel) : m_ptr(std::make_shared<std::decay_t<T>>(std::forward<T>(viewModel))) {}
    explicit FieldViewModel(std::unique_ptr<FieldViewModelProtocol> viewModel) : m_ptr(std::move(viewModel)) {}
    // A view model made where it is kept, with its count in the same block.
    template <typename T, typename... Args>
    static FieldViewModel make(Args&&... args) {
        FieldViewModel made;
        made.m_ptr = std::make_shared<T>(std::forward<Args>(args)...);
        return made;
    }
    // The view model of a core field, made when first read. The field must
    // make one (ViewModelConstructor::makesViewModel).
    static FieldViewModel deferred(std::shared_ptr<const RIRavaRodidirov::FieldProtocol> field,
                                   std::shared_ptr<const FormatDetails> details);
    // The same, its record made among the pass's records.
    static FieldViewModel deferred(std::shared_ptr<const RIRavaRodidirov::FieldProtocol> field,
                                   std::shared_ptr<const FormatDetails> details, DeferredRecords& records);

    explicit operator bool() const { return m_ptr != nullptr || m_deferred != nullptr; }
    const FieldViewModelProtocol& operator*() const { return *made(); }
    const FieldViewModelProtocol* operator->() const { return made(); }
    const FieldViewModelProtocol* get() const { return made(); }
    template <typename T>
    const T* as() const {
        const auto* viewModel = made();
        return viewModel ? viewModelAs<T>(*viewModel) : nullptr;
    }

    // Read without making the view model.
    bool isMade() const { return m_ptr != nullptr || (m_deferred && m_deferred->made); }
    const std::string& linkName() const;
    RIRavaRodidirov::FieldType fieldType() const;
    int fieldColumn() const;
    bool isHidden() const;
    // The core field a deferred view model is made from; null once made.
    const RIRavaRodidirov::FieldProtocol* unmadeField() const;
    // Sets the section's column count in the record, or in what it is made from.
    void setNumberOfColumnsInSection(int count);
    // A composite's hidden sub-fields left out: now when it is made, else
    // when the copy is made.
    FieldViewModel withoutHiddenSubFields() const;

    // The view model for changing; unshared first.
    FieldViewModelProtocol& mutate();
    template <typename T>
    T* mutateAs() {
        if (!as<T>()) return nullptr;
        return dynamic_cast<T*>(&mutate());
    }
    bool sharesStorageWith(const FieldViewModel& other) const;

private:
    const FieldViewModelProtocol* made() const {
        if (!m_ptr && m_deferred) makeDeferred();
        return m_ptr.get();
    }
    void makeDeferred() const;
    const FieldViewModelProtocol* madeSoFar() const {
        return m_ptr ? m_ptr.get() : m_deferred ? m_deferred->made.get() : nullptr;
    }

    // Once a deferred view model is made, the handle holds it here too.
    mutable std::shared_ptr<FieldViewModelProtocol> m_ptr;
    std::shared_ptr<DeferredViewModel> m_deferred;
};

}  // namespace plexora
